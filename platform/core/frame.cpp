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
        RunPhase(fixedUpdaters_, &Component::wantsFixedUpdate_, &Component::FixedUpdate);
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

void World::RunUpdates() { RunPhase(updaters_, &Component::wantsUpdate_, &Component::Update); }

void World::RunLateUpdates() { RunPhase(lateUpdaters_, &Component::wantsLateUpdate_, &Component::LateUpdate); }

void World::RunPhase(std::vector<Component*>& list, bool Component::*wants, void (Component::*call)()) {
    // Those registered by a call wait for the next frame; the list is only appended to meanwhile.
    const std::size_t count = list.size();
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started_ || !(c->*wants) || !c->isActiveAndEnabled()) continue;
        (c->*call)();
        dropped = dropped || !(c->*wants);
    }
    if (dropped) std::erase_if(list, [wants](Component* c) { return !(c->*wants); });
}

void World::RunHooks(FramePhase phase, float delta) {
    for (const auto& hook : hooks_[static_cast<int>(phase)]) hook(delta);
}

} // namespace platform
