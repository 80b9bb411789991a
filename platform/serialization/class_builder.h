#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf_graph.h"

namespace platform::nrbf {

// Builds one class object member by member, in the order the file carries them, and adds it
// to the graph. Texts become string objects of their own; referenced objects are added first.
class ClassBuilder {
public:
    ClassBuilder(Graph& graph, ClassType type);
    // A value type (a struct such as a 3-float location), written in place where it is held.
    static ClassBuilder InlineValue(Graph& graph, ClassType type);

    ClassBuilder& Boolean(std::string name, bool value);
    ClassBuilder& Int32(std::string name, std::int32_t value);
    ClassBuilder& Int64(std::string name, std::int64_t value);
    ClassBuilder& Single(std::string name, float value);
    ClassBuilder& Decimal(std::string name, DecimalText value);
    // None is written as null.
    ClassBuilder& String(std::string name, std::optional<std::string_view> text);
    // An inline value made with InlineValue; the member's type is that value's class.
    ClassBuilder& Inline(std::string name, NodeId value);
    // A member of a class, list, set or array type; none is written as null.
    ClassBuilder& Reference(std::string name, MemberType type, std::optional<NodeId> target);

    NodeId Add();

private:
    ClassBuilder& Member(std::string name, MemberType type, Value value);

    Graph& graph_;
    std::shared_ptr<ClassLayout> layout_;
    std::pmr::vector<Value> values_;
    bool inlineValue_ = false;
};

} // namespace platform::nrbf
