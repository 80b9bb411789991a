#pragma once

#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

namespace detail {

// Half a microsecond of slack, as the step sequences have: 25 frames of 0.02 s make 0.5 s.
inline constexpr double kTweenSlack = 5e-7;

// The shared state of one tween or sequence: settings, clock, callbacks. Handles point at it
// and it outlives the tween's run, so a handle can still ask whether it completed.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float delay = 0;
    // -1: endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaledTime = false;
    bool speedBased = false;
    // Null when the tween has no target; otherwise it ends silently once the target is gone.
    std::shared_ptr<Lifeline> target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // One loop, in seconds; a speed-based tween keeps its speed here until it starts.
    double duration = 0;
    // Seconds since it began, its delay included.
    double time = 0;
    long createdFrame = 0;
    bool active = true;
    bool started = false;
    bool complete = false;
    // Inside a sequence, which plays it; the world's list no longer does.
    bool nested = false;
    std::weak_ptr<TweenCore> parent;

    bool Active() const;
    // What a step sequence waiting for it asks: completed, killed or dropped.
    bool Done() const { return complete || !Active(); }
    double FullDuration() const;
    virtual bool TargetsAlive() const;
    // Whether it moves the target, itself or through a tween it holds.
    virtual bool Moves(const Lifeline* line) const { return target.get() == line; }

    // Moves to `t` seconds since it began, firing the callbacks on the way.
    void Goto(double t);
    // Jumps to its end (the end of the current loop when endless) and completes.
    void Finish();
    // Back to its start without callbacks, when the sequence holding it starts a new loop.
    virtual void Reset() = 0;

protected:
    // Once, when its delay has passed: start values are read now.
    virtual void Startup() {}
    // Shows `position` seconds into loop `loop`.
    virtual void Render(int loop, double position) = 0;
    // The linear progress through one loop, turned around on the way back of a yoyo.
    double Progress(int loop, double position) const;
};

// A tween of one value: reads its start when it starts, then writes eased values.
class Tweener final : public TweenCore {
public:
    struct Track {
        // Reads the start value.
        std::function<void()> capture;
        // From the start value to the end value, for speed-based tweens.
        std::function<float()> distance;
        // Writes the value at an eased progress: 0 is the start, 1 the end.
        std::function<void(float)> apply;
    };

    explicit Tweener(Track track) : track_(std::move(track)) {}

    void Reset() override;

protected:
    void Startup() override;
    void Render(int loop, double position) override;

private:
    Track track_;
};

} // namespace detail
} // namespace platform
