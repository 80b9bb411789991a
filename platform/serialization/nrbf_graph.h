#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serialization/decimal_text.h"
#include "platform/serialization/member_type.h"

namespace platform::nrbf {

// The object graph that a stream carries, independent of any game type. Nodes have identity:
// a node reached twice is written once and referred to after, as the format does for objects.
using NodeId = std::uint32_t;

struct Null {
    bool operator==(const Null&) const = default;
};
struct Ref {
    NodeId node = 0;
    bool operator==(const Ref&) const = default;
};

// A member's value: a primitive of the member's primitive type, or, for a member of any other
// binary type, Null or a Ref to the node it holds (for a String member, a StringObject).
using Value = std::variant<Null, bool, std::int32_t, std::int64_t, float, DecimalText, Ref>;

// A class's name and members, shared by every object of the class that a stream carries.
struct ClassLayout {
    ClassType type;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    // Looks from `from` on first, then from the start: readers mostly ask in the file's order.
    std::optional<std::size_t> Find(std::string_view memberName, std::size_t from = 0) const;
};

// A layout made once and shared by every object of its class.
using SharedLayout = std::shared_ptr<const ClassLayout>;
struct Member {
    std::string_view name;
    MemberType type;
};
SharedLayout MakeLayout(ClassType type, std::initializer_list<Member> members);

// The containers below take their memory from the graph's arena when the graph makes them
// (Graph::arena()); made elsewhere, as tests do, they use the heap and work alike.
struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::pmr::vector<Value> values;
    // A value type: written in place wherever it is held, under an id that nothing refers to.
    bool inlineValue = false;
};

struct StringObject {
    std::pmr::string text;
};

struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Int32;
    std::pmr::vector<Value> values;
};

// A one-dimensional array of class objects; an empty slot is null.
struct ObjectArray {
    MemberType elementType;
    std::pmr::vector<std::optional<NodeId>> elements;
};

using Node = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;

// Every node, and what the nodes hold, is allocated in one arena that lives as long as the graph
// and is released at once: a save's thousands of small objects cost no heap call each.
class Graph {
public:
    Graph();

    NodeId Add(Node node);
    void Reserve(std::size_t nodes);
    // Where a node's containers should take their memory from.
    std::pmr::memory_resource* arena() const;

    std::size_t size() const { return storage_ ? storage_->nodes.size() : 0; }
    const Node* Find(NodeId id) const { return id < size() ? &storage_->nodes[id] : nullptr; }
    Node* FindMutable(NodeId id) { return id < size() ? &storage_->nodes[id] : nullptr; }
    template <class T>
    const T* As(NodeId id) const {
        const Node* node = Find(id);
        return node ? std::get_if<T>(node) : nullptr;
    }

    std::optional<NodeId> root() const { return root_; }
    void setRoot(NodeId id) { root_ = id; }

private:
    // One allocation, so that moving the graph keeps every node where its arena is.
    struct Storage {
        std::pmr::monotonic_buffer_resource arena;
        std::pmr::vector<Node> nodes{&arena};
    };

    std::unique_ptr<Storage> storage_;
    std::optional<NodeId> root_;
};

// Whether the node may stand where the type expects one: a string for String, an array of that
// primitive for PrimitiveArray, an object of exactly that class (or, for "T[]", an array of T)
// for SystemClass and Class.
bool Conforms(const Graph& graph, NodeId node, const MemberType& type);
bool Conforms(const Graph& graph, const Value& value, const MemberType& type);

// Calls visit(NodeId) for every node that this node refers to.
template <class Visit>
void ForEachChild(const Node& node, Visit&& visit) {
    if (const auto* object = std::get_if<ClassObject>(&node)) {
        for (const Value& value : object->values) {
            if (const Ref* ref = std::get_if<Ref>(&value)) visit(ref->node);
        }
    } else if (const auto* array = std::get_if<ObjectArray>(&node)) {
        for (const auto& element : array->elements) {
            if (element) visit(*element);
        }
    }
}

} // namespace platform::nrbf
