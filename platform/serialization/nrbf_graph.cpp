/*
 * Stores an object graph's nodes and decides whether a node or value fits a declared member type.
 * A node's id is its index in the node vector, so ids rise in the order of Add and stay valid
 * while the graph grows. Of the two Conforms overloads, the one for values settles primitives and
 * null, then hands a reference's target to the one for nodes.
 */
#include "platform/serialization/nrbf_graph.h"


namespace platform::nrbf {
namespace {

bool ConformsPrimitive(const Value& value, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return std::holds_alternative<bool>(value);
    case PrimitiveType::Decimal: return std::holds_alternative<DecimalText>(value);
    case PrimitiveType::Int32: return std::holds_alternative<std::int32_t>(value);
    case PrimitiveType::Int64: return std::holds_alternative<std::int64_t>(value);
    case PrimitiveType::Single: return std::holds_alternative<float>(value);
    }
    return false;
}

bool ConformsClass(const Node& node, const ClassType& type) {
    if (const auto* object = std::get_if<ClassObject>(&node)) return object->layout && object->layout->type == type;
    if (const auto* array = std::get_if<ObjectArray>(&node)) {
        const ClassType& element = array->elementType.classType;
        // With the length fixed, the start and end tests together mean "element name plus []": for
        // an element "Foo" only "Foo[]" fits, since 5 is 3 + 2.
        return type.library == element.library && type.name.size() == element.name.size() + 2 &&
               type.name.starts_with(element.name) && type.name.ends_with("[]");
    }
    return false;
}

} // namespace

std::optional<std::size_t> ClassLayout::Find(std::string_view memberName, std::size_t from) const {
    for (std::size_t i = from; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return i;
    }
    // Covers the members before `from`, so that each name is compared at most once.
    for (std::size_t i = 0; i < from && i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return i;
    }
    return std::nullopt;
}

SharedLayout MakeLayout(ClassType type, std::initializer_list<Member> members) {
    auto layout = std::make_shared<ClassLayout>();
    layout->type = std::move(type);
    layout->memberNames.reserve(members.size());
    layout->memberTypes.reserve(members.size());
    for (const Member& member : members) {
        layout->memberNames.emplace_back(member.name);
        layout->memberTypes.push_back(member.type);
    }
    return layout;
}

Graph::Graph() : storage_(std::make_unique<Storage>()) {}

void Graph::Reserve(std::size_t nodes) {
    // A graph that was moved from has no storage left.
    if (storage_) storage_->nodes.reserve(nodes);
}

std::pmr::memory_resource* Graph::arena() const {
    return storage_ ? &storage_->arena : std::pmr::get_default_resource();
}

NodeId Graph::Add(Node node) {
    // May reallocate the vector, so a Node pointer or reference taken earlier must be looked up
    // again by id.
    storage_->nodes.push_back(std::move(node));
    return static_cast<NodeId>(storage_->nodes.size() - 1);
}

bool Conforms(const Graph& graph, NodeId id, const MemberType& type) {
    const Node* node = graph.Find(id);
    if (!node) return false;
    switch (type.binary) {
    // Primitives are held in the Value itself, never as a node.
    case BinaryType::Primitive: return false;
    case BinaryType::String: return std::holds_alternative<StringObject>(*node);
    case BinaryType::PrimitiveArray: {
        const auto* array = std::get_if<PrimitiveArray>(node);
        return array && array->type == type.primitive;
    }
    case BinaryType::SystemClass:
    case BinaryType::Class: return ConformsClass(*node, type.classType);
    }
    return false;
}

bool Conforms(const Graph& graph, const Value& value, const MemberType& type) {
    if (type.binary == BinaryType::Primitive) return ConformsPrimitive(value, type.primitive);
    // Null fits every type but a primitive, which was settled above.
    if (std::holds_alternative<Null>(value)) return true;
    const Ref* ref = std::get_if<Ref>(&value);
    return ref && Conforms(graph, ref->node, type);
}

} // namespace platform::nrbf
