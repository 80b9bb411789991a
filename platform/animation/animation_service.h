#pragma once

#include <vector>

#include "platform/core/object.h"

namespace platform {

class Animator;
class TimelinePlayer;
class World;

// Advances a world's timeline players, then its animators, once a frame in the tween phase
// (after Update and the step sequences, before LateUpdate), each list in the order they woke.
class AnimationService {
public:
    explicit AnimationService(World& world) : world_(world) {}

    static AnimationService& Of(World& world);

    void Register(Animator& animator);
    void Register(TimelinePlayer& player);

private:
    void Update(float deltaTime);

    World& world_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<TimelinePlayer>> players_;
};

} // namespace platform
