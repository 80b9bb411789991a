#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_list.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/object_builder.h"

namespace platform::nrbf {

// A list in the stream: the class library's List`1 with "_items" (the backing array, as long as
// the capacity, null after the last entry), "_size" and "_version".
inline MemberType ListMemberType(const ClassType& element) { return MemberType::OfClass(ListType(element)); }

// The list class of one element type, made once for every list of that type a graph holds.
struct ListShape {
    SharedLayout list;
    MemberType element;

    static ListShape Of(const ClassType& element);
};

// write(Graph&, const T&) adds one entry's object and gives its node.
template <class T, class WriteEntry>
NodeId AddList(Graph& graph, const ClrList<T>& list, const ListShape& shape, WriteEntry&& write) {
    ObjectArray items{shape.element, std::pmr::vector<std::optional<NodeId>>(graph.arena())};
    items.elements.reserve(list.capacity());
    for (const T& entry : list) items.elements.emplace_back(write(graph, entry));
    items.elements.resize(list.capacity());
    const NodeId array = graph.Add(std::move(items));
    return ObjectBuilder(graph, shape.list).Reference(array).Int32(list.count()).Int32(list.version()).Add();
}

template <class T, class WriteEntry>
NodeId AddList(Graph& graph, const ClrList<T>& list, const ClassType& element, WriteEntry&& write) {
    return AddList(graph, list, ListShape::Of(element), write);
}

// read(ClassView) maps one entry. None for a null list; on a damaged list, or one whose backing
// array is longer than maxLength, the reader fails and the result is empty.
template <class T, class ReadEntry>
std::optional<ClrList<T>> ReadList(GraphReader& reader, std::optional<NodeId> node, const ListShape& shape,
                                   ReadEntry&& read, std::int32_t maxLength = std::numeric_limits<std::int32_t>::max()) {
    if (!node) return std::nullopt;
    const ClassType& element = shape.element.classType;
    ClassView list = reader.Class(node, shape.list->type.name);
    const ObjectArray* items = reader.ObjectArrayAt(list.Reference("_items"));
    const std::int32_t size = list.Int32("_size");
    const std::int32_t version = list.Int32("_version");
    if (!items || reader.failed()) return ClrList<T>{};
    if (items->elements.size() > static_cast<std::size_t>(maxLength)) {
        reader.Fail("a list of " + element.name + " has room for " + std::to_string(items->elements.size()) +
                    " entries, more than the " + std::to_string(maxLength) + " allowed");
        return ClrList<T>{};
    }
    if (size < 0 || static_cast<std::size_t>(size) > items->elements.size()) {
        reader.Fail("a list's size exceeds its backing array");
        return ClrList<T>{};
    }
    std::vector<T> entries;
    entries.reserve(size);
    for (std::int32_t i = 0; i < size; ++i) entries.push_back(read(reader.Class(items->elements[i], element.name)));
    auto restored = ClrList<T>::Restore(std::move(entries), static_cast<std::int32_t>(items->elements.size()), version);
    return restored ? std::move(*restored) : ClrList<T>{};
}

template <class T, class ReadEntry>
std::optional<ClrList<T>> ReadList(GraphReader& reader, std::optional<NodeId> node, const ClassType& element,
                                   ReadEntry&& read, std::int32_t maxLength = std::numeric_limits<std::int32_t>::max()) {
    return ReadList<T>(reader, node, ListShape::Of(element), read, maxLength);
}

// A list of ints: "_items" is an array of ints, zero after the last entry.
NodeId AddInt32List(Graph& graph, const ClrList<std::int32_t>& list);
std::optional<ClrList<std::int32_t>> ReadInt32List(GraphReader& reader, std::optional<NodeId> node);
MemberType Int32ListMemberType();

} // namespace platform::nrbf
