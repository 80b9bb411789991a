/*
 * Drives coroutines and delayed calls from passes over two lists held by World. A started routine
 * runs at once to its first suspension, where Suspend stores what it waits for and the frame
 * number; a later pass tests that wait and resumes it. Stopping or cancelling only sets a flag,
 * and the passes erase flagged entries at their end, so the indexes they walk by stay valid while
 * running code adds or stops things. Owners are held through lifelines, and a null target counts
 * as an owner that is gone.
 */
#include <algorithm>

#include "platform/core/world.h"
#include "platform/core/world_queues.h"

namespace platform {

namespace {
// Half a microsecond of slack, so that 100 frames of 0.02 s count as 2 s.
constexpr double kTimeSlack = 5e-7;
} // namespace

// An exception ends the sequence here instead of leaving resume(). Marking it finished lets
// ResumeRoutine wake a waiting parent just as after a normal end.
void Routine::promise_type::unhandled_exception() {
    state->finished = true;
    try {
        // Rethrown only to recover the type, so that the message can be logged when there is one.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Step sequence failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Step sequence failed");
    }
}

// The child takes over the parent's owner and runs its first step inside this call. The parent is
// still marked running, so a child that finishes at once does not resume it from within.
Routine::promise_type::StartedChild Routine::promise_type::await_transform(Routine child) {
    state->startedChild = World::Current().StartRoutine(state->owner, std::move(child)).state();
    return {state.get()};
}

Routine::~Routine() {
    // Never started: nobody else will free the frame.
    if (state_ && !state_->registered && state_->handle) state_->handle.destroy();
}

namespace detail {
void Suspend(RoutineCoroutine h, RoutineWait wait) {
    RoutineState& state = *h.promise().state;
    state.wait = std::move(wait);
    // RunRoutines wants a later frame than this one: a routine suspended in frame 7 is tested from
    // frame 8 on. End-of-frame waits ignore the number.
    state.suspendedFrame = World::Current().time().frameCount;
}
double ScaledNow() { return World::Current().time().time; }
double RealNow() { return World::Current().time().unscaledTime; }
} // namespace detail

RoutineHandle World::StartRoutine(Component& owner, Routine routine) { return StartRoutine(owner.lifeline(), std::move(routine)); }

RoutineHandle World::StartRoutine(const std::shared_ptr<Lifeline>& owner, Routine routine) {
    std::shared_ptr<RoutineState> state = routine.state();
    // An empty or already started routine yields an empty handle, so a frame is never entered in
    // the list twice.
    if (!state || state->registered) return {};
    state->owner = owner;
    state->registered = true;
    // Listed before its first step, so that a StopRoutines call made during that step finds it.
    routines_.push_back(state);
    ResumeRoutine(*state);
    return RoutineHandle(state);
}

void World::ResumeRoutine(RoutineState& state) {
    state.running = true;
    // Cleared before resuming, because the routine writes its next wait while it runs.
    state.wait = {};
    state.handle.resume();
    state.running = false;
    if (!state.finished) return;
    // Whoever waits on this routine goes on at once, as if the child had returned.
    const std::size_t count = routines_.size();
    // Waking can chain: if C ends, B waiting on it goes on, and if B ends too, A follows in the
    // same call. The loop uses an index because woken routines may start others and grow the list.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& other = *routines_[i];
        if (!other.over() && !other.running && other.wait.kind == RoutineWait::Kind::Routine &&
            other.wait.awaited.get() == &state) {
            ResumeRoutine(other);
        }
    }
}

void World::StopRoutine(const RoutineHandle& routine) {
    // The frame is freed later by RunRoutines, so a routine may stop itself and still run on to
    // its next suspension.
    if (routine.state()) routine.state()->stopped = true;
}

void World::StopRoutines(const Object& owner) {
    const Lifeline* line = owner.lifeline().get();
    for (auto& r : routines_) {
        if (r->owner.get() == line) r->stopped = true;
    }
}

namespace {
bool OwnerGone(const RoutineState& r) {
    // A routine without a lifeline has no owner to lose and goes on until it ends or is stopped.
    if (!r.owner) return false;
    const Object* target = r.owner->target;
    if (!target) return true;
    const auto* component = dynamic_cast<const Component*>(target);
    return component && !component->gameObject().activeInHierarchy();
}
} // namespace

void World::RunRoutines(bool endOfFrame) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive and reachable even if the list reallocates
        // during the resume.
        const std::shared_ptr<RoutineState> r = routines_[i];
        if (r->over() || r->running) continue;
        if (OwnerGone(*r)) {
            // Deactivating the owner's object ends the routine for good; it does not pause it.
            r->stopped = true;
            continue;
        }
        const RoutineWait& wait = r->wait;
        bool ready = false;
        if (endOfFrame) {
            ready = wait.kind == RoutineWait::Kind::EndOfFrame;
        } else if (wait.kind != RoutineWait::Kind::EndOfFrame && time_.frameCount > r->suspendedFrame) {
            switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame: ready = true; break;
            // If summed steps give 1.9999996 for a wait until 2, the slack lifts it to 2.0000001
            // and the wait ends in this frame.
            case RoutineWait::Kind::Seconds: ready = time_.time + kTimeSlack >= wait.until; break;
            case RoutineWait::Kind::RealSeconds: ready = time_.unscaledTime + kTimeSlack >= wait.until; break;
            case RoutineWait::Kind::Until: ready = wait.condition(); break;
            // Also covers a child that was stopped, which wakes nobody through ResumeRoutine.
            case RoutineWait::Kind::Routine: ready = !wait.awaited || wait.awaited->over(); break;
            case RoutineWait::Kind::EndOfFrame: break;
            }
        }
        // Checked again because a wait condition is outside code and may have stopped this very
        // routine.
        if (ready && !r->over()) ResumeRoutine(*r);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) {
        // A frame must be suspended to be destroyed, so a running one stays listed for a later
        // pass.
        if (!r->over() || r->running) return false;
        if (r->handle) {
            auto handle = r->handle;
            r->handle = nullptr;
            handle.destroy();
        }
        return true;
    });
}

void World::ResumeRoutines(const std::function<bool(const RoutineWait&)>& ready) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> r = routines_[i];
        // Skips routines whose owner is gone without flagging them; that and the erasing are left
        // to RunRoutines. The frame number is not looked at either.
        if (r->over() || r->running || OwnerGone(*r)) continue;
        if (ready(r->wait)) ResumeRoutine(*r);
    }
}

void World::Schedule(Component& owner, std::string name, float delay, float rate, std::function<void()> action) {
    scheduled_.push_back(std::make_unique<Scheduled>(
        Scheduled{owner.lifeline(), std::move(name), time_.time + delay, rate, time_.frameCount, std::move(action)}));
}

void World::CancelScheduled(const Object& owner, std::string_view name) {
    const Lifeline* line = owner.lifeline().get();
    for (auto& s : scheduled_) {
        if (s->owner.get() == line && (name.empty() || s->name == name)) s->cancelled = true;
    }
}

bool World::IsScheduled(const Object& owner, std::string_view name) const {
    const Lifeline* line = owner.lifeline().get();
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& s) {
        return !s->cancelled && s->owner.get() == line && (name.empty() || s->name == name);
    });
}

void World::RunScheduled() {
    const std::size_t count = scheduled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Scheduled& s = *scheduled_[i];
        if (s.cancelled || !s.owner->target) {
            s.cancelled = true;
            continue;
        }
        // Even a zero delay waits for a frame after the one it was scheduled in.
        if (time_.frameCount <= s.frame || time_.time + kTimeSlack < s.due) continue;
        // Set before the action runs, so a cancel from inside it holds. Due times advance from the
        // old due time: a call due at 1.0 with rate 0.1 that runs at 1.35 is next due at 1.1, so
        // it catches up one run per pass.
        if (s.rate > 0) s.due += s.rate;
        else s.cancelled = true;
        // The action may schedule more; take a copy, the list may grow under us.
        auto action = s.action;
        action();
    }
    std::erase_if(scheduled_, [](const auto& s) { return s->cancelled; });

    const auto due = [this](const auto& d) { return time_.time + kTimeSlack >= d.second; };
    std::vector<std::shared_ptr<Lifeline>> ripe;
    for (const auto& d : delayedDestroys_) {
        if (due(d)) ripe.push_back(d.first);
    }
    // Ripe entries leave the list before any Destroy call, so the list is not being walked while
    // objects go.
    std::erase_if(delayedDestroys_, due);
    for (const auto& line : ripe) Destroy(line->target);
}

} // namespace platform
