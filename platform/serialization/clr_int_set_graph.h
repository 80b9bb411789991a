#pragma once

#include <cstdint>
#include <optional>

#include "platform/serialization/clr_int_set.h"
#include "platform/serialization/graph_reader.h"

namespace platform::nrbf {

// A set of ints in the stream: the collections library's HashSet`1 with "Version", "Comparer"
// (the class library's default comparer of ints, one object shared by every set of a graph),
// "Capacity" and, only when the capacity is not 0, "Elements" (an array of ints in storage order).
MemberType IntSetMemberType();
NodeId AddIntSet(Graph& graph, const ClrIntSet& set);

// None for a null set; on a damaged set, or one of more than maxElements (or a table larger than
// such a set grows to), the reader fails and the result is empty.
std::optional<ClrIntSet> ReadIntSet(GraphReader& reader, std::optional<NodeId> node,
                                    std::int32_t maxElements = ClrIntSet::kMaxRestoredCapacity);

} // namespace platform::nrbf
