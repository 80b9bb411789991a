#pragma once

#include <cstdint>
#include <vector>

#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_result.h"

namespace platform::nrbf {

// Writes the graph from its root as one stream, in the order the class library's writer uses:
// the root (id 1), then every referenced object in the order its first reference was written.
// Ids come from one counter shared with libraries; a library is announced just before the first
// record that needs it; the first object of a class carries the full class record, later ones a
// ClassWithId; strings are written where first met; inline values get negative ids. Fails on a
// graph whose values do not fit their member types.
Result<std::vector<std::uint8_t>> WriteStream(const Graph& graph);

} // namespace platform::nrbf
