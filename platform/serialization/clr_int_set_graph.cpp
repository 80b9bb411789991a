/*
 * Translates a set of ints to and from its class object in the graph. Writing adds the comparer
 * and the element array as nodes of their own and refers to them; reading checks the sizes against
 * the caller's limit and lets ClrIntSet::Restore rebuild the table. A damaged set and an empty one
 * both come back as an empty set, so callers have to ask the reader whether it failed.
 */
#include "platform/serialization/clr_int_set_graph.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_type_names.h"

namespace platform::nrbf {
namespace {

ClassType ComparerType() { return {std::string{kIntComparerTypeName}, {}}; }

// Searches the nodes already in the graph, so the first set adds the comparer and later ones find
// it, at the cost of a pass over the graph per set.
NodeId SharedComparer(Graph& graph) {
    const ClassType type = ComparerType();
    for (NodeId id = 0; id < graph.size(); ++id) {
        const auto* object = graph.As<ClassObject>(id);
        if (object && object->layout && object->layout->type == type) return id;
    }
    return ClassBuilder(graph, type).Add();
}

} // namespace

MemberType IntSetMemberType() {
    return MemberType::OfClass({std::string{kIntSetTypeName}, std::string{kCollectionsLibrary}});
}

NodeId AddIntSet(Graph& graph, const ClrIntSet& set) {
    const NodeId comparer = SharedComparer(graph);
    ClassBuilder builder(graph, IntSetMemberType().classType);
    builder.Int32("Version", set.version())
        .Reference("Comparer", MemberType::OfClass(ComparerType()), comparer)
        .Int32("Capacity", set.capacity());
    // A set without a table ends after "Capacity", so its layout is one member shorter. A table
    // without elements still gets an array, an empty one.
    if (set.capacity() != 0) {
        PrimitiveArray elements{PrimitiveType::Int32, std::pmr::vector<Value>(graph.arena())};
        for (std::int32_t value : set.Elements()) elements.values.emplace_back(value);
        builder.Reference("Elements", MemberType::PrimitiveArray(PrimitiveType::Int32), graph.Add(std::move(elements)));
    }
    return builder.Add();
}

std::optional<ClrIntSet> ReadIntSet(GraphReader& reader, std::optional<NodeId> node, std::int32_t maxElements) {
    if (!node) return std::nullopt;
    ClassView set = reader.Class(node, kIntSetTypeName);
    const std::int32_t version = set.Int32("Version");
    reader.Class(set.Reference("Comparer"), kIntComparerTypeName);
    const std::int32_t capacity = set.Int32("Capacity");
    // A full table grows to a prime at or above twice its count, so this bounds what maxElements
    // can need: 100 gives ClrHashPrime(200), which is 239. Capping at half the limit before
    // doubling keeps the product from overflowing.
    const std::int32_t maxCapacity = ClrHashPrime(std::min(maxElements, ClrIntSet::kMaxRestoredCapacity / 2) * 2);
    if (capacity > maxCapacity) {
        reader.Fail("a set's table of " + std::to_string(capacity) + " is larger than a set of " +
                    std::to_string(maxElements) + " needs");
        return ClrIntSet{};
    }
    std::vector<std::int32_t> elements;
    if (capacity != 0 && !reader.failed()) {
        if (const PrimitiveArray* array = reader.PrimitiveArrayAt(set.Reference("Elements"), PrimitiveType::Int32)) {
            // Checked before anything is copied. Duplicates count here too, although Restore would
            // drop them.
            if (array->values.size() > static_cast<std::size_t>(maxElements)) {
                reader.Fail("a set holds " + std::to_string(array->values.size()) + " elements, more than the " +
                            std::to_string(maxElements) + " allowed");
                return ClrIntSet{};
            }
            for (const Value& value : array->values) {
                const auto* element = std::get_if<std::int32_t>(&value);
                if (!element) {
                    reader.Fail("a set of ints holds something else");
                    break;
                }
                elements.push_back(*element);
            }
        }
    }
    // Stops a failure from any read above, including the loop that breaks off with elements half
    // filled, before partial data reaches Restore.
    if (reader.failed()) return ClrIntSet{};
    auto restored = ClrIntSet::Restore(capacity, elements, version);
    // Still needed after the check above: negative capacities pass that one, and with the default
    // maxElements its bound is 1162687, more than the 1048576 Restore accepts.
    if (!restored) {
        reader.Fail("a set's capacity " + std::to_string(capacity) + " is out of range");
        return ClrIntSet{};
    }
    return restored;
}

} // namespace platform::nrbf
