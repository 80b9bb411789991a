/*
 * Steps the registered timeline players and animators of a world from a single frame hook.
 * Components register themselves, and handles whose object is gone are dropped at the end of each
 * update.
 */
#include "platform/animation/animation_service.h"

#include "platform/animation/animator.h"
#include "platform/animation/timeline_player.h"
#include "platform/core/world.h"

namespace platform {

// The hook is added only when the service is created, so repeated calls for one world don't
// advance it twice per frame.
AnimationService& AnimationService::Of(World& world) {
    if (AnimationService* existing = world.service<AnimationService>()) return *existing;
    AnimationService& service = world.AddService(std::make_shared<AnimationService>(world));
    world.AddFrameHook(FramePhase::Tweens, [&service](float delta) { service.Update(delta); });
    return service;
}

void AnimationService::Register(Animator& animator) { animators_.emplace_back(&animator); }
void AnimationService::Register(TimelinePlayer& player) { players_.emplace_back(&player); }

void AnimationService::Update(float deltaTime) {
    const long frame = world_.time().frameCount;
    // Lists may grow while they run (an event activates an object): new entries wait a frame.
    const std::size_t players = players_.size();
    // Indexing, unlike iterators, survives a list that reallocates when a callback registers
    // something.
    for (std::size_t i = 0; i < players; ++i) {
        TimelinePlayer* p = players_[i].get();
        if (p && p->isActiveAndEnabled()) p->Advance(deltaTime, frame);
    }
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->Advance(deltaTime);
    }
    // Removed only after both loops, since erasing earlier would shift the indices in use.
    std::erase_if(players_, [](const auto& h) { return !h; });
    std::erase_if(animators_, [](const auto& h) { return !h; });
}

} // namespace platform
