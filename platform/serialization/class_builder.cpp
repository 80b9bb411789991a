/*
 * Gathers a class object's layout and its values side by side, one member per call, and turns them
 * into one graph node at the end. The typed methods only choose the member type and wrap the
 * value; Member appends name, type and value together, so the three lists stay equally long and an
 * index means the same member in each.
 */
#include "platform/serialization/class_builder.h"

#include <utility>

namespace platform::nrbf {

ClassBuilder::ClassBuilder(Graph& graph, ClassType type)
    : graph_(graph), layout_(std::make_shared<ClassLayout>()), values_(graph.arena()) {
    layout_->type = std::move(type);
}

ClassBuilder ClassBuilder::InlineValue(Graph& graph, ClassType type) {
    ClassBuilder builder(graph, std::move(type));
    // The flag only rides along until Add puts it into the class object; members are collected as
    // for any other class.
    builder.inlineValue_ = true;
    return builder;
}

ClassBuilder& ClassBuilder::Member(std::string name, MemberType type, Value value) {
    layout_->memberNames.push_back(std::move(name));
    layout_->memberTypes.push_back(std::move(type));
    values_.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::Boolean(std::string name, bool value) {
    return Member(std::move(name), MemberType::Primitive(PrimitiveType::Boolean), value);
}

ClassBuilder& ClassBuilder::Int32(std::string name, std::int32_t value) {
    return Member(std::move(name), MemberType::Primitive(PrimitiveType::Int32), value);
}

ClassBuilder& ClassBuilder::Int64(std::string name, std::int64_t value) {
    return Member(std::move(name), MemberType::Primitive(PrimitiveType::Int64), value);
}

ClassBuilder& ClassBuilder::Single(std::string name, float value) {
    return Member(std::move(name), MemberType::Primitive(PrimitiveType::Single), value);
}

ClassBuilder& ClassBuilder::Decimal(std::string name, DecimalText value) {
    return Member(std::move(name), MemberType::Primitive(PrimitiveType::Decimal), std::move(value));
}

ClassBuilder& ClassBuilder::String(std::string name, std::optional<std::string_view> text) {
    Value value = Null{};
    // The characters are copied into the graph's arena, so the caller's view need not outlive the
    // call. An empty text still gets a string object; only a missing one stays null.
    if (text) value = Ref{graph_.Add(StringObject{std::pmr::string(*text, graph_.arena())})};
    return Member(std::move(name), MemberType::String(), std::move(value));
}

ClassBuilder& ClassBuilder::Inline(std::string name, NodeId value) {
    // The member type comes from the layout of the node itself, so the inline value has to be in
    // the graph before this call.
    const auto* object = graph_.As<ClassObject>(value);
    // A node that is no class gets no class type, so that writing reports the mismatch.
    MemberType type = object && object->layout ? MemberType::OfClass(object->layout->type) : MemberType{};
    return Member(std::move(name), std::move(type), Ref{value});
}

ClassBuilder& ClassBuilder::Reference(std::string name, MemberType type, std::optional<NodeId> target) {
    Value value = Null{};
    if (target) value = Ref{*target};
    return Member(std::move(name), std::move(type), std::move(value));
}

// Moves the layout and the values out, so this is the last call on a builder: layout_ is null
// afterwards and Member would dereference it.
NodeId ClassBuilder::Add() { return graph_.Add(ClassObject{std::move(layout_), std::move(values_), inlineValue_}); }

} // namespace platform::nrbf
