#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace platform {

class Transform;

// The running tweens of one world, advanced in the tween phase of each frame in creation
// order. A tween starts advancing in the frame after the one it was created in, so that it
// runs for its whole duration of game time from the moment it was made.
class TweenService {
public:
    explicit TweenService(World& world) : world_(world) {}

    // The world's service, created (and hooked into the frame) on first use.
    static TweenService& Of(World& world);

    // Registers a new tween; it is created in the current frame.
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    // Kills the running tweens (delayed ones too) whose target this is; returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    int KillTweensOf(const Transform& target, bool complete = false);
    // Whether a running tween, or a tween inside a running sequence, moves the target.
    bool IsTweening(const Object& target) const;
    bool IsTweening(const Transform& target) const;
    int activeCount() const;

private:
    void Update(float scaledDelta);
    int KillTweensOf(const Lifeline* target, bool complete);
    bool IsTweening(const Lifeline* target) const;

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

} // namespace platform
