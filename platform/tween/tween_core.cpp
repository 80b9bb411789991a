/*
 * Turns a time into a loop and a position within it, and fires the callbacks in order. Goto is the
 * single way forward: it waits out the delay, calls Startup once, then Render, onUpdate and
 * onComplete, and stops as soon as a callback kills the tween or its target is gone. Tweener fills
 * in these steps for a single value.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::detail {

bool TweenCore::Active() const {
    if (!active) return false;
    if (!nested) return true;
    // A nested tween lives only as long as every sequence above it; an expired parent counts as
    // ended.
    const auto holder = parent.lock();
    return holder && holder->Active();
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

bool TweenCore::TargetsAlive() const { return !target || target->target != nullptr; }

double TweenCore::Progress(int loop, double position) const {
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double linear = duration > 0 ? position / duration : 1;
    return back ? 1 - linear : linear;
}

void TweenCore::Goto(double t) {
    time = t;
    if (!started) {
        if (t + kTweenSlack < delay) return;
        started = true;
        Startup();
        if (onStart) onStart();
        if (!Active() || !TargetsAlive()) return;
    }
    const double into = std::max(0.0, t - delay);
    int loop = 0;
    double position = duration;
    bool finished = false;
    if (loops >= 0 && (duration <= 0 || into + kTweenSlack >= duration * loops)) {
        // The position stays at the full duration, so the last frame shows the end of the last
        // loop and not the start of another.
        loop = std::max(loops, 1) - 1;
        finished = true;
    } else if (duration > 0) {
        loop = static_cast<int>(std::floor((into + kTweenSlack) / duration));
        // The slack can round up into the next loop: 0.9999998 s of a 1 s loop gives loop 1 and a
        // slightly negative position, clamped to 0.
        position = std::clamp(into - loop * duration, 0.0, duration);
    }
    Render(loop, position);
    if (!Active() || !TargetsAlive()) return;
    if (onUpdate) onUpdate();
    if (!finished) {
        complete = false;
    } else if (!complete) {
        complete = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::Finish() {
    if (loops < 0) {
        const double into = std::max(0.0, time - delay);
        // An endless tween 2.5 s into loops of 1 s gets 3 loops and so ends at 3 s.
        loops = duration > 0 ? static_cast<int>(std::floor(into / duration)) + 1 : 1;
    }
    Goto(FullDuration());
}

void Tweener::Reset() {
    time = 0;
    complete = false;
    // Before the start there is no captured value to write back.
    if (started) track_.apply(0);
}

void Tweener::Startup() {
    track_.capture();
    if (!speedBased || nested) return;
    const double speed = duration;
    duration = speed > 0 ? track_.distance() / speed : 0;
}

void Tweener::Render(int loop, double position) {
    track_.apply(Evaluate(ease, static_cast<float>(Progress(loop, position))));
}

} // namespace platform::detail
