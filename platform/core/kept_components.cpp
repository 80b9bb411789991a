/*
 * Keeps components sorted by object id and then component id, so that entering and leaving can use
 * a binary search. Leaving only empties an entry, and items() rebuilds its plain list when the
 * version has moved since the last build.
 */
#include "platform/core/kept_components.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

std::uint64_t KeptComponents::NextVersion() {
    // The first version given out is 1, so a new list's itemsVersion_ of 0 matches none and the
    // first items() builds.
    static std::uint64_t next = 0;
    return ++next;
}

KeptComponents::Entry KeptComponents::KeyOf(const Component& c) {
    return {c.gameObject().instanceId(), c.instanceId(), nullptr};
}

void KeptComponents::Enter(Component& c) {
    Entry key = KeyOf(c);
    key.live = &c;
    // Most enter at the end: objects just made, in the order they were made.
    if (entries_.empty() || entries_.back() < key) {
        entries_.push_back(key);
    } else {
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), key);
        if (at != entries_.end() && *at == key) {
            // Entering twice changes nothing, so the version stays and the built list remains
            // valid.
            if (at->live) return;
            at->live = &c;
            --left_;
        } else {
            entries_.insert(at, key);
        }
    }
    version_ = NextVersion();
}

void KeptComponents::Leave(const Component& c) {
    const Entry key = KeyOf(c);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key);
    if (at == entries_.end() || !(*at == key) || at->live != &c) return;
    at->live = nullptr;
    version_ = NextVersion();
    // A whole scene going leaves many gaps at once; close them in one pass.
    if (++left_ > entries_.size() / 2) {
        // With 10 entries this runs at the sixth gap.
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        left_ = 0;
    }
}

const std::vector<Component*>& KeptComponents::items() const {
    if (itemsVersion_ == version_) return items_;
    items_.clear();
    for (const Entry& e : entries_) {
        if (e.live) items_.push_back(e.live);
    }
    itemsVersion_ = version_;
    return items_;
}

} // namespace platform
