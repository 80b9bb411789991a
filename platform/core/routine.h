#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace platform {

class World;

// What a suspended step sequence is waiting for. It lives in the routine's state, so it owns the
// condition: the awaitables that record it only point at what they were given.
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
    // The child started by `co_await Child()`, held here until the await is over.
    std::shared_ptr<RoutineState> startedChild;
    long suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool registered = false;

    bool over() const { return stopped || finished; }
};

// An awaitable must be trivially destructible: g++ 12 destroys some temporaries of a `co_await`
// twice, which frees whatever they own twice. So awaitables only point at what they wait for,
// and what must be owned goes into the routine's state when it suspends.
template <class A>
concept SafeAwaitable = std::is_trivially_destructible_v<A>;

class RoutineHandle;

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
        struct AwaitedRoutine;
        AwaitedRoutine await_transform(const RoutineHandle& routine) const;
        template <class A>
            requires(!std::is_same_v<std::remove_cvref_t<A>, RoutineHandle>)
        A&& await_transform(A&& awaitable) {
            static_assert(SafeAwaitable<std::remove_cvref_t<A>>,
                          "awaitables must be trivially destructible; keep what they own in the routine");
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

// A started step sequence. Reads as done once it has finished or been stopped. Awaiting it
// resumes once it is done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool done() const { return !state_ || state_->over(); }
    explicit operator bool() const { return !done(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

using RoutineCoroutine = std::coroutine_handle<Routine::promise_type>;

namespace detail {
// Records what the suspending routine waits for.
void Suspend(RoutineCoroutine h, RoutineWait wait);
double ScaledNow();
double RealNow();
} // namespace detail

// Points at the awaiting routine's own state, which holds the child.
struct Routine::promise_type::StartedChild {
    RoutineState* parent;
    bool await_ready() const { return !parent->startedChild || parent->startedChild->over(); }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Routine, 0, {}, parent->startedChild});
    }
    void await_resume() const { parent->startedChild.reset(); }
};

// Points at the handle, which outlives the await: it is named or a temporary of the await.
struct Routine::promise_type::AwaitedRoutine {
    const RoutineHandle* routine;
    bool await_ready() const { return routine->done(); }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Routine, 0, {}, routine->state()});
    }
    void await_resume() const {}
};

inline Routine::promise_type::AwaitedRoutine Routine::promise_type::await_transform(const RoutineHandle& routine) const {
    return {&routine};
}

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

namespace detail {
// Copying it owns nothing, so an awaitable may keep it by value.
template <class Condition>
constexpr bool kOwnsNothing =
    std::is_trivially_copy_constructible_v<Condition> && std::is_trivially_destructible_v<Condition>;

// A condition as an awaitable keeps it: by value when it owns nothing, else by address.
template <class Condition>
class HeldCondition {
public:
    explicit HeldCondition(const Condition& condition) : held_(Hold(condition)) {}
    const Condition& get() const {
        if constexpr (kOwnsNothing<Condition>) return held_;
        else return *held_;
    }

private:
    static auto Hold(const Condition& condition) {
        if constexpr (kOwnsNothing<Condition>) return condition;
        else return &condition;
    }
    std::conditional_t<kOwnsNothing<Condition>, Condition, const Condition*> held_;
};
} // namespace detail

// Checked once a frame, from the frame after the wait began; the routine's state keeps a copy
// of the condition while it waits. A condition that owns memory (captures a text, a list, a
// std::function) must be named in the routine, `co_await WaitUntil{ready};`: as a temporary of
// the await g++ 12 would free it twice.
template <class Condition>
class WaitUntil {
public:
    WaitUntil(const Condition& condition) : condition_(condition) {}
    WaitUntil(Condition&&)
        requires(!detail::kOwnsNothing<Condition>)
    = delete;

    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Until, 0, std::function<bool()>(condition_.get())});
    }
    void await_resume() const {}

private:
    detail::HeldCondition<Condition> condition_;
};

template <class Condition>
class WaitWhile {
public:
    WaitWhile(const Condition& condition) : condition_(condition) {}
    WaitWhile(Condition&&)
        requires(!detail::kOwnsNothing<Condition>)
    = delete;

    bool await_ready() const { return false; }
    void await_suspend(RoutineCoroutine h) const {
        detail::Suspend(h, {RoutineWait::Kind::Until, 0, [c = condition_.get()] { return !c(); }});
    }
    void await_resume() const {}

private:
    detail::HeldCondition<Condition> condition_;
};

static_assert(SafeAwaitable<WaitForSeconds> && SafeAwaitable<WaitForSecondsRealtime> && SafeAwaitable<NextFrame> &&
              SafeAwaitable<WaitForEndOfFrame> && SafeAwaitable<Routine::promise_type::StartedChild> &&
              SafeAwaitable<Routine::promise_type::AwaitedRoutine> && SafeAwaitable<WaitUntil<std::function<bool()>>> &&
              SafeAwaitable<WaitWhile<std::function<bool()>>>);

} // namespace platform
