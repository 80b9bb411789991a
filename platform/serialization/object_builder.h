#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/serialization/nrbf_graph.h"

namespace platform::nrbf {

// Fills one object of a layout made once for its class (MakeLayout): the values come in the
// layout's order and the names stay in the layout, so building an object allocates nothing but
// its values, in the graph's arena. Writing checks each value against the layout's member type.
class ObjectBuilder {
public:
    ObjectBuilder(Graph& graph, SharedLayout layout);
    // A value type (a struct such as a 3-float location), written in place where it is held.
    static ObjectBuilder InlineValue(Graph& graph, SharedLayout layout);

    ObjectBuilder& Boolean(bool value) { return Push(value); }
    ObjectBuilder& Int32(std::int32_t value) { return Push(value); }
    ObjectBuilder& Int64(std::int64_t value) { return Push(value); }
    ObjectBuilder& Single(float value) { return Push(value); }
    ObjectBuilder& Decimal(DecimalText value) { return Push(std::move(value)); }
    // None is written as null.
    ObjectBuilder& String(std::optional<std::string_view> text);
    // An inline value made with InlineValue.
    ObjectBuilder& Inline(NodeId value) { return Push(Ref{value}); }
    // A member of a class, list, set or array type; none is written as null.
    ObjectBuilder& Reference(std::optional<NodeId> target);

    NodeId Add();

private:
    ObjectBuilder& Push(Value value);

    Graph& graph_;
    ClassObject object_;
};

} // namespace platform::nrbf
