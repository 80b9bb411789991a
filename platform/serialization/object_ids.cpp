/*
 * Tracks each stream id as unclaimed, claimed but not yet bound, or bound to a node. Claim, Bind
 * and Find work on one slot per id, which lies in a growing table or in a map.
 */
#include "platform/serialization/object_ids.h"

#include <algorithm>

namespace platform::nrbf {

// 1, -1, 2, -2, ... take 0, 1, 2, 3, ...
std::optional<std::size_t> ObjectIds::Index(std::int32_t id) {
    const std::int64_t wide = id;
    if (wide == 0 || wide > kTabled || wide < -kTabled) return std::nullopt;
    // Id 3 gives 2 * 2 = 4 and id -3 gives 2 * 2 + 1 = 5.
    return static_cast<std::size_t>(wide > 0 ? 2 * (wide - 1) : 2 * (-wide - 1) + 1);
}

NodeId& ObjectIds::Slot(std::int32_t id) {
    const auto index = Index(id);
    if (!index) return others_.try_emplace(id, kUnclaimed).first->second;
    if (*index >= table_.size()) {
        const std::size_t grown = std::max<std::size_t>(*index + 1, 2 * table_.size());
        // The highest index, for -kTabled, is 2 * kTabled - 1, so the cap still leaves room for
        // it.
        table_.resize(std::min<std::size_t>(grown, 2 * kTabled), kUnclaimed);
    }
    return table_[*index];
}

NodeId ObjectIds::Get(std::int32_t id) const {
    const auto index = Index(id);
    if (!index) {
        const auto found = others_.find(id);
        return found == others_.end() ? kUnclaimed : found->second;
    }
    return *index < table_.size() ? table_[*index] : kUnclaimed;
}

bool ObjectIds::Claim(std::int32_t id) {
    NodeId& slot = Slot(id);
    if (slot != kUnclaimed) return false;
    slot = kUnbound;
    return true;
}

void ObjectIds::Bind(std::int32_t id, NodeId node) { Slot(id) = node; }

std::optional<NodeId> ObjectIds::Find(std::int32_t id) const {
    const NodeId node = Get(id);
    // A claimed id without a node looks the same to the caller as an unknown one.
    if (node == kUnclaimed || node == kUnbound) return std::nullopt;
    return node;
}

} // namespace platform::nrbf
