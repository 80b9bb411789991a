/*
 * Writes and reads lists of ints as a list object over a primitive array, and builds the layout
 * that lists of class objects share. The array is as long as the capacity and "_size" says how
 * many of its values are entries, so the capacity has no member of its own and is recovered from
 * the array's length.
 */
#include "platform/serialization/clr_list_graph.h"

namespace platform::nrbf {
namespace {

ClassType Int32Type() { return {std::string{kInt32TypeName}, {}}; }

} // namespace

MemberType Int32ListMemberType() { return ListMemberType(Int32Type()); }

// The member order has to match AddList in the header, which supplies array, count and version to
// the ObjectBuilder by position, without names.
ListShape ListShape::Of(const ClassType& element) {
    return {MakeLayout(ListType(element), {{"_items", MemberType::OfClass(ArrayType(element))},
                                           {"_size", MemberType::Primitive(PrimitiveType::Int32)},
                                           {"_version", MemberType::Primitive(PrimitiveType::Int32)}}),
            MemberType::OfClass(element)};
}

NodeId AddInt32List(Graph& graph, const ClrList<std::int32_t>& list) {
    PrimitiveArray items{PrimitiveType::Int32, std::pmr::vector<Value>(graph.arena())};
    items.values.reserve(list.capacity());
    for (std::int32_t entry : list) items.values.emplace_back(entry);
    // Fills the spare room with zeros: 5 entries with a capacity of 8 end in three zeros. The
    // capacity is never below the count, so this cannot cut entries off.
    items.values.resize(list.capacity(), std::int32_t{0});
    const NodeId array = graph.Add(std::move(items));
    return ClassBuilder(graph, ListType(Int32Type()))
        .Reference("_items", MemberType::PrimitiveArray(PrimitiveType::Int32), array)
        .Int32("_size", list.count())
        .Int32("_version", list.version())
        .Add();
}

std::optional<ClrList<std::int32_t>> ReadInt32List(GraphReader& reader, std::optional<NodeId> node) {
    if (!node) return std::nullopt;
    ClassView list = reader.Class(node, ListType(Int32Type()).name);
    const PrimitiveArray* items = reader.PrimitiveArrayAt(list.Reference("_items"), PrimitiveType::Int32);
    const std::int32_t size = list.Int32("_size");
    const std::int32_t version = list.Int32("_version");
    // Has to come before the size check, which dereferences items.
    if (!items || reader.failed()) return ClrList<std::int32_t>{};
    if (size < 0 || static_cast<std::size_t>(size) > items->values.size()) {
        reader.Fail("a list's size exceeds its backing array");
        return ClrList<std::int32_t>{};
    }
    std::vector<std::int32_t> entries;
    entries.reserve(size);
    // Values from size onwards are spare room and are not looked at, so their content cannot make
    // the read fail.
    for (std::int32_t i = 0; i < size; ++i) {
        const auto* entry = std::get_if<std::int32_t>(&items->values[i]);
        if (!entry) {
            reader.Fail("a list of ints holds something else");
            return ClrList<std::int32_t>{};
        }
        entries.push_back(*entry);
    }
    // The array's full length becomes the capacity, so writing the list again gives an array of
    // the same length.
    auto restored =
        ClrList<std::int32_t>::Restore(std::move(entries), static_cast<std::int32_t>(items->values.size()), version);
    return restored ? std::move(*restored) : ClrList<std::int32_t>{};
}

} // namespace platform::nrbf
