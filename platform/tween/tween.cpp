/*
 * Implements the handle through which callers configure, query and kill a tween. Every setter
 * writes to the shared core and returns the handle for chaining; on an empty handle it does
 * nothing. Delay and speed mode are fixed once the tween has started, while the other settings can
 * still be written.
 */
#include "platform/tween/tween.h"

#include <algorithm>

namespace platform {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    // Any negative count means endless, and 0 is raised to 1.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    // Endless loops inside a sequence would never let it end.
    if (core_->nested && core_->loops < 0) core_->loops = 1;
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (core_ && !core_->started) core_->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (core_) core_->target = target.lifeline();
    return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
    if (core_) core_->onStart = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (core_) core_->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->Active()) return;
    // Keep the tween alive through its own callbacks, which may drop the last other handle.
    const auto core = core_;
    // Finishing comes before the flag is cleared, because Goto stops early on an inactive tween.
    // With a destroyed target the completion is skipped.
    if (complete && core->TargetsAlive()) core->Finish();
    core->active = false;
}

bool Tween::IsActive() const { return core_ && core_->Active(); }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const {
    // Until such a tween starts, its duration field holds a speed, not seconds. Inside a sequence
    // it is never converted, so it can be reported as it is.
    if (!core_ || (core_->speedBased && !core_->started && !core_->nested)) return 0;
    return static_cast<float>(core_->duration);
}

} // namespace platform
