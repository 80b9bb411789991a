#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/serialization/nrbf_graph.h"

namespace platform::nrbf {

// The object ids a stream has claimed, and the node each one that references can name became.
// Writers number objects from 1 up (inline values from -1 down), so small ids index a table;
// the rest, which only an odd stream holds, go to a map.
class ObjectIds {
public:
    // False when the id was claimed before.
    bool Claim(std::int32_t id);
    // The claimed id stands for the node.
    void Bind(std::int32_t id, NodeId node);
    std::optional<NodeId> Find(std::int32_t id) const;

private:
    // Ids up to a million each way, a table of 8 MB at most however a stream numbers them.
    static constexpr std::int64_t kTabled = 1 << 20;
    static constexpr NodeId kUnclaimed = 0xFFFFFFFF;
    static constexpr NodeId kUnbound = 0xFFFFFFFE;

    static std::optional<std::size_t> Index(std::int32_t id);
    NodeId& Slot(std::int32_t id);
    NodeId Get(std::int32_t id) const;

    std::vector<NodeId> table_;
    std::unordered_map<std::int32_t, NodeId> others_;
};

} // namespace platform::nrbf
