#pragma once

#include <cstdint>
#include <span>

#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_result.h"
#include "platform/serialization/type_policy.h"

namespace platform::nrbf {

// Bounds on what one stream may ask of memory, beyond what its own bytes can carry.
struct ReadLimits {
    // Each byte can grow into a few dozen of the graph's; the game's saves are far smaller.
    std::size_t maxStreamBytes = 64 << 20;
    std::int32_t maxMembers = 256;
    std::int32_t maxArrayLength = 1 << 20;
    // All object arrays of one stream together: a short null-run record can stand for many slots.
    std::int64_t maxArraySlots = 1 << 21;
    int maxInlineDepth = 16;
    std::size_t maxNameBytes = 1024;
};

struct ReadOptions {
    TypePolicy types = TypePolicy::Game();
    ReadLimits limits;
};

// Reads one stream into a graph. Records may come in any order the format allows (references
// to objects written later included); ClassWithId records take their members from the record
// they name. Fails, never throws, on anything else: a cut-off or damaged stream, a record or
// class outside the closed set we write, a reference to a missing object or of the wrong type,
// objects that refer to each other in a cycle, or bytes after the end record.
Result<Graph> ReadStream(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

} // namespace platform::nrbf
