#pragma once

#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_core.h"

namespace platform {

// The condition a step sequence waits on for a tween; the tween service knows it by its type
// and resumes such waits in the frame the tween completes.
struct TweenDone {
    std::shared_ptr<detail::TweenCore> core;
    bool operator()() const { return !core || core->Done(); }
};

// `co_await tween.WaitForCompletion()`: resumes once the tween has completed or been killed.
// It points at the handle's share of the tween (awaitables own nothing; see SafeAwaitable), so
// await it in the expression that makes it; the waiting routine's state then holds the tween.
struct TweenCompletion {
    const std::shared_ptr<detail::TweenCore>* core;
    bool await_ready() const { return TweenDone{*core}(); }
    void await_suspend(RoutineCoroutine h) const { detail::Suspend(h, {RoutineWait::Kind::Until, 0, TweenDone{*core}}); }
    void await_resume() const {}
};
static_assert(SafeAwaitable<TweenCompletion>);

// A handle to a running tween. Copies share the tween; a handle stays valid after the tween
// has ended (IsActive is false then). Settings take effect until the tween starts.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given becomes a speed in units (or degrees) per second; the duration is
    // then the distance from the start value over that speed. Ignored inside a sequence.
    Tween& SetSpeedBased(bool speedBased = true);
    // Real time instead of scaled game time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // What KillTweensOf and IsTweening find it by; the tween ends silently when it is destroyed.
    Tween& SetTarget(const Object& target);
    Tween& OnStart(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    Tween& OnComplete(std::function<void()> action);

    // Ends it now; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    // Not yet completed, killed or dropped.
    bool IsActive() const;
    bool IsComplete() const;
    // One loop, in seconds; 0 for a speed-based tween until it starts.
    float Duration() const;
    TweenCompletion WaitForCompletion() const { return {&core_}; }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace platform
