/*
 * Collects one object's values in layout order, then hands the finished object to the graph and
 * returns its node id for others to refer to. A string becomes a node of its own as soon as it is
 * pushed, so it enters the graph before the object that holds it.
 */
#include "platform/serialization/object_builder.h"

#include <utility>

namespace platform::nrbf {

ObjectBuilder::ObjectBuilder(Graph& graph, SharedLayout layout)
    : graph_(graph), object_{std::move(layout), std::pmr::vector<Value>(graph.arena()), false} {
    // The parameter was moved from above, so the layout is read through object_; a null layout
    // skips the reservation.
    if (object_.layout) object_.values.reserve(object_.layout->memberTypes.size());
}

ObjectBuilder ObjectBuilder::InlineValue(Graph& graph, SharedLayout layout) {
    ObjectBuilder builder(graph, std::move(layout));
    builder.object_.inlineValue = true;
    return builder;
}

ObjectBuilder& ObjectBuilder::Push(Value value) {
    object_.values.push_back(std::move(value));
    return *this;
}

ObjectBuilder& ObjectBuilder::String(std::optional<std::string_view> text) {
    if (!text) return Push(Null{});
    return Push(Ref{graph_.Add(StringObject{std::pmr::string(*text, graph_.arena())})});
}

ObjectBuilder& ObjectBuilder::Reference(std::optional<NodeId> target) {
    if (!target) return Push(Null{});
    return Push(Ref{*target});
}

NodeId ObjectBuilder::Add() { return graph_.Add(std::move(object_)); }

} // namespace platform::nrbf
