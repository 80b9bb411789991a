#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf_graph.h"

namespace platform::nrbf {

class ClassView;

// Maps a graph onto the game's records. Every accessor gives a default value on a mismatch
// (a missing member, another type, another class) and keeps the first error, so mapping code
// reads straight through and checks failed() once at the end.
// Records form a tree: an object with members, or an array, reached a second time fails the
// read, since mapping it again for each reference would let a small stream stand for a huge one. A text may be
// shared, but its copies beyond the first count against a fixed budget.
class GraphReader {
public:
    static constexpr std::size_t kRepeatedTextBudget = 1 << 20;

    explicit GraphReader(const Graph& graph) : graph_(graph), reached_(graph.size(), false) {}

    const Graph& graph() const { return graph_; }

    // The object must exist and be of that class (by full type name).
    ClassView Class(std::optional<NodeId> node, std::string_view className);
    ClassView Root(std::string_view className);
    const ObjectArray* ObjectArrayAt(std::optional<NodeId> node);
    const PrimitiveArray* PrimitiveArrayAt(std::optional<NodeId> node, PrimitiveType type);

    void Fail(std::string message);
    bool failed() const { return error_.has_value(); }
    const std::string& error() const { return *error_; }

private:
    friend class ClassView;
    // False, with the reader failed, when the node was reached before.
    bool Reach(NodeId node);
    // False, with the reader failed, when the text's copies exceed the budget.
    bool ReachText(NodeId node, std::size_t bytes);

    const Graph& graph_;
    std::vector<bool> reached_;
    std::size_t repeatedTextBytes_ = 0;
    std::optional<std::string> error_;
};

// One class object of the graph, read by member name.
class ClassView {
public:
    bool Boolean(std::string_view member) { return Primitive<bool>(member); }
    std::int32_t Int32(std::string_view member) { return Primitive<std::int32_t>(member); }
    std::int64_t Int64(std::string_view member) { return Primitive<std::int64_t>(member); }
    float Single(std::string_view member) { return Primitive<float>(member); }
    DecimalText Decimal(std::string_view member) { return Primitive<DecimalText>(member); }
    // None for null.
    std::optional<std::string> String(std::string_view member);
    // The object a class, list, set or array member holds; none for null.
    std::optional<NodeId> Reference(std::string_view member);
    // The inline value (a struct) that the member holds.
    ClassView Inline(std::string_view member, std::string_view className);

private:
    friend class GraphReader;
    ClassView(GraphReader& reader, const ClassObject* object) : reader_(&reader), object_(object) {}

    // Readers ask for members in the file's order, so the member after the last one found is
    // nearly always the one asked for: that case is checked inline, the rest searched.
    const Value* Find(std::string_view member, bool reference) {
        if (!object_) return nullptr;
        const ClassLayout& layout = *object_->layout;
        if (next_ < object_->values.size() && next_ < layout.memberTypes.size() &&
            next_ < layout.memberNames.size() && layout.memberTypes[next_].isReference() == reference) {
            const std::string& name = layout.memberNames[next_];
            if (name.size() == member.size() && std::memcmp(name.data(), member.data(), member.size()) == 0)
                return &object_->values[next_++];
        }
        return Search(member, reference);
    }
    const Value* Search(std::string_view member, bool reference);

    template <class T>
    T Primitive(std::string_view member) {
        const Value* value = Find(member, false);
        if (!value) return T{};
        if (const T* held = std::get_if<T>(value)) return *held;
        OtherPrimitive(member);
        return T{};
    }
    void OtherPrimitive(std::string_view member);

    GraphReader* reader_;
    const ClassObject* object_;
    // Where the member after the last one found is.
    std::size_t next_ = 0;
};

} // namespace platform::nrbf
