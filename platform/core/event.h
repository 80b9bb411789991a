#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace platform {

using EventToken = std::uint64_t;

// Multicast event. Listeners run in subscription order over a snapshot taken when the raise
// begins: adding or removing listeners during a raise changes only later raises. A listener
// tied to an owner ends with it.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copied object starts with no listeners of its own.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventToken Subscribe(Listener fn) { return Add(nullptr, std::move(fn)); }
    EventToken Subscribe(const Object& owner, Listener fn) { return Add(owner.lifeline(), std::move(fn)); }

    void Unsubscribe(EventToken token) {
        std::erase_if(entries_, [token](const auto& e) { return e->token == token; });
    }
    void UnsubscribeOwner(const Object& owner) {
        const auto* line = owner.lifeline().get();
        std::erase_if(entries_, [line](const auto& e) { return e->owner.get() == line; });
    }
    void Clear() { entries_.clear(); }

    std::size_t listenerCount() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        std::erase_if(entries_, [](const auto& e) { return e->ownerDead(); });
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->ownerDead()) e->fn(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Lifeline> owner;
        Listener fn;
        bool ownerDead() const { return owner && owner->target == nullptr; }
    };

    EventToken Add(std::shared_ptr<Lifeline> owner, Listener fn) {
        const EventToken token = ++nextToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(owner), std::move(fn)}));
        return token;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 0;
};

} // namespace platform
