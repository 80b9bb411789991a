#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/persistent_listener.h"

namespace platform {

namespace detail {
// The value an event hands to scene-bound listeners that take it: events of one bool, int,
// float or text carry one.
template <class... Args>
struct EventValue {
    static constexpr OperationArgKind kind = OperationArgKind::None;
    static OperationArg Of(const Args&...) { return {}; }
};

template <class A>
struct EventValue<A> {
    using D = std::decay_t<A>;
    static constexpr OperationArgKind kind = std::is_same_v<D, bool>          ? OperationArgKind::Bool
                                             : std::is_same_v<D, int>         ? OperationArgKind::Int
                                             : std::is_same_v<D, float>       ? OperationArgKind::Float
                                             : std::is_same_v<D, std::string> ? OperationArgKind::Text
                                                                              : OperationArgKind::None;
    static OperationArg Of(const A& value) {
        if constexpr (kind == OperationArgKind::None) return {};
        else return OperationArg(std::in_place_type<D>, value);
    }
};
} // namespace detail

// The event of a UI control, with listeners in two tiers: those bound in scene data
// (`persistent`, see persistent_listener.h), which stay, and those added by code, which
// RemoveAllListeners removes. A copy (a cloned control) keeps the persistent ones only.
// In data the field is an array of listeners: "onClick": [listener, ...].
template <class... Args>
class UiEvent {
public:
    std::vector<PersistentListener> persistent;

    EventToken AddListener(std::function<void(Args...)> listener) { return runtime_.Subscribe(std::move(listener)); }
    // Ends with its owner.
    EventToken AddListener(const Object& owner, std::function<void(Args...)> listener) {
        return runtime_.Subscribe(owner, std::move(listener));
    }
    void RemoveListener(EventToken token) { runtime_.Unsubscribe(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t runtimeListenerCount() const { return runtime_.listenerCount(); }

    // The persistent listeners in data order, then those added by code in the order added;
    // changes made by a listener take effect from the next Invoke.
    void Invoke(Args... args) {
        if (!persistent.empty()) {
            const OperationArg value = detail::EventValue<Args...>::Of(args...);
            const auto listeners = persistent;
            for (const PersistentListener& listener : listeners) listener.Invoke(value);
        }
        runtime_.Raise(args...);
    }

private:
    Event<Args...> runtime_;
};

} // namespace platform
