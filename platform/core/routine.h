#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/object.h"

namespace platform {

class World;

// What a suspended step sequence is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Routine };

    RoutineWait(Kind kind = Kind::None, double until = 0, std::function<bool()> condition = {},
                std::shared_ptr<struct RoutineState> awaited = {})
        : kind(kind), until(until), condition(std::move(condition)), awaited(std::move(awaited)) {}

    Kind kind;
    double until;
    std::function<bool()> condition;
    std::shared_ptr<struct RoutineState> awaited;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    std::shared_ptr<Lifeline> owner;
    RoutineWait wait;
    long suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool registered = false;

    bool over() const { return stopped || finished; }
};

// The coroutine type of a step sequence. Created suspended; Component::StartCoroutine runs it
// synchronously up to its first wait and then the world resumes it frame by frame.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        // Awaiting a routine that was never started starts it with the same owner.
        struct StartedChild;
        StartedChild await_transform(Routine child);
        template <class A>
        A&& await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
    };

    Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
    Routine(const Routine&) = delete;
    ~Routine();

    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

// A started step sequence. Reads as done once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool done() const { return !state_ || state_->over(); }
    explicit operator bool() const { return !done(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) const;
    void await_resume() const {}

private:
    std::shared_ptr<RoutineState> state_;
};

struct Routine::promise_type::StartedChild {
    RoutineHandle child;
    bool await_ready() const { return child.await_ready(); }
    void await_suspend(std::coroutine_handle<promise_type> h) const { child.await_suspend(h); }
    void await_resume() const {}
};

using RoutineCoroutine = std::coroutine_handle<Routine::promise_type>;

namespace detail {
// Records what the suspending routine waits for.
void Suspend(RoutineCoroutine h, RoutineWait wait);
double ScaledNow();
double RealNow();
} // namespace detail

// Awaitables.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Seconds, detail::ScaledNow() + seconds});
    }
    void await_resume() const {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::RealSeconds, detail::RealNow() + seconds});
    }
    void await_resume() const {}
};

// `co_await NextFrame{}` resumes in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const { detail::Suspend(h, {RoutineWait::Kind::NextFrame}); }
    void await_resume() const {}
};

struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const { detail::Suspend(h, {RoutineWait::Kind::EndOfFrame}); }
    void await_resume() const {}
};

// Checked once a frame, from the frame after the wait began.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const { detail::Suspend(h, {RoutineWait::Kind::Until, 0, condition}); }
    void await_resume() const {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Until, 0, [c = condition] { return !c(); }});
    }
    void await_resume() const {}
};

} // namespace platform
