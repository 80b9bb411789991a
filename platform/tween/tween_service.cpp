/*
 * Owns the list of a world's tweens and advances it once per frame. Add stamps a tween with the
 * current frame, and Update skips it until a later one, moves the others through Goto, drops the
 * ended and nested ones, and finally resumes the routines that waited on them. Callbacks can add
 * or kill tweens at any point of this, so the loops work on a fixed count or a snapshot.
 */
#include "platform/tween/tween_service.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace platform {

TweenService& TweenService::Of(World& world) {
    if (TweenService* existing = world.service<TweenService>()) return *existing;
    TweenService& service = world.AddService(std::make_shared<TweenService>(world));
    // The hook is added only where the service is created, so repeated calls to Of do not advance
    // the tweens twice in a frame.
    world.AddFrameHook(FramePhase::Tweens, [&service](float delta) { service.Update(delta); });
    return service;
}

Tween TweenService::Add(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = world_.time().frameCount;
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenService::Update(float scaledDelta) {
    const long frame = world_.time().frameCount;
    const float unscaledDelta = world_.time().unscaledDeltaTime;
    // Tweens made by callbacks during this pass join the list behind and start next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive and stays valid when a callback adds a tween and the
        // vector reallocates.
        const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (!tween->active || tween->nested || tween->createdFrame == frame) continue;
        if (!tween->TargetsAlive()) {
            tween->active = false;
            continue;
        }
        tween->Goto(tween->time + (tween->unscaledTime ? unscaledDelta : scaledDelta));
        // The complete flag stays set, so a handle can tell a finished tween from a killed one.
        if (tween->complete) tween->active = false;
    }
    // Removal waits until the pass is over, since erasing inside the loop would shift the indexes.
    std::erase_if(tweens_, [](const auto& t) { return !t->active || t->nested; });
    // Step sequences waiting for tweens that ended here go on now, in the order they started.
    world_.ResumeRoutines([](const RoutineWait& wait) {
        if (wait.kind != RoutineWait::Kind::Until) return false;
        // Yields null for a wait on any other kind of condition, which is then left alone.
        const TweenDone* done = wait.condition.target<TweenDone>();
        return done && (*done)();
    });
}

int TweenService::KillTweensOf(const Lifeline* target, bool complete) {
    int killed = 0;
    // Completions may start or kill other tweens: walk a snapshot.
    const auto snapshot = tweens_;
    for (const auto& core : snapshot) {
        // Checked anew for each entry, as an earlier completion may have killed this one. A
        // sequence is matched by its own target only, whereas IsTweening also looks at the tweens
        // inside it.
        if (core->nested || !core->active || core->target.get() != target) continue;
        Tween(core).Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenService::IsTweening(const Lifeline* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& core) {
        return !core->nested && core->active && core->TargetsAlive() && core->Moves(target);
    });
}

int TweenService::KillTweensOf(const Object& target, bool complete) { return KillTweensOf(target.lifeline().get(), complete); }
int TweenService::KillTweensOf(const Transform& target, bool complete) {
    return KillTweensOf(target.gameObject().lifeline().get(), complete);
}
bool TweenService::IsTweening(const Object& target) const { return IsTweening(target.lifeline().get()); }
bool TweenService::IsTweening(const Transform& target) const { return IsTweening(target.gameObject().lifeline().get()); }

int TweenService::activeCount() const {
    // Ended tweens can stay in the list until the next Update, so the size of the list would be
    // too high.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active && !t->nested; }));
}

} // namespace platform
