#include <algorithm>

#include "platform/core/world.h"

namespace platform {

// One frame, in this order:
//   input, with its hooks (UI pointer events) -> physics steps (fixed step, with their
//   callbacks) -> start steps -> Update -> timed invocations and step sequences -> tweens ->
//   LateUpdate -> draw ->
//   end-of-frame waits -> scene loads -> removal of destroyed objects.
void World::Step(float unscaledDelta) {
    World* const outer = current_;
    current_ = this;

    const float unscaled = std::clamp(unscaledDelta, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    RunHooks(FramePhase::Input, time_.deltaTime);
    RunFixedSteps(time_.deltaTime);
    RunStarts();
    RunUpdates();
    RunScheduled();
    RunRoutines(false);
    RunHooks(FramePhase::Tweens, time_.deltaTime);
    RunLateUpdates();
    RunHooks(FramePhase::Draw, time_.deltaTime);
    RunRoutines(true);
    RunPendingLoads();
    RemoveDestroyed();

    current_ = outer;
}

void World::RunFixedSteps(float delta) {
    fixedAccumulator_ += delta;
    const double step = time_.fixedDeltaTime;
    // Half a microsecond of slack: a 0.02 s frame is one physics step despite float rounding.
    while (fixedAccumulator_ + 5e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = behaviours_[i];
            if (c->started_ && c->wantsFixedUpdate_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        RunHooks(FramePhase::Physics, static_cast<float>(step));
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::RunStarts() {
    // Starts queued by other starts run in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void World::RunUpdates() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->wantsUpdate_ && c->isActiveAndEnabled()) c->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->wantsLateUpdate_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void World::RunHooks(FramePhase phase, float delta) {
    for (const auto& hook : hooks_[static_cast<int>(phase)]) hook(delta);
}

} // namespace platform
