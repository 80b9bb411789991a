#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf_graph.h"

namespace platform::nrbf {

class ClassView;

// Maps a graph onto the game's records. Every accessor gives a default value on a mismatch
// (a missing member, another type, another class) and keeps the first error, so mapping code
// reads straight through and checks failed() once at the end.
class GraphReader {
public:
    explicit GraphReader(const Graph& graph) : graph_(graph) {}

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
    const Graph& graph_;
    std::optional<std::string> error_;
};

// One class object of the graph, read by member name.
class ClassView {
public:
    bool Boolean(std::string_view member);
    std::int32_t Int32(std::string_view member);
    std::int64_t Int64(std::string_view member);
    float Single(std::string_view member);
    DecimalText Decimal(std::string_view member);
    // None for null.
    std::optional<std::string> String(std::string_view member);
    // The object a class, list, set or array member holds; none for null.
    std::optional<NodeId> Reference(std::string_view member);
    // The inline value (a struct) that the member holds.
    ClassView Inline(std::string_view member, std::string_view className);

private:
    friend class GraphReader;
    ClassView(GraphReader& reader, const ClassObject* object) : reader_(&reader), object_(object) {}

    const Value* Find(std::string_view member, bool reference);
    template <class T>
    T Primitive(std::string_view member);

    GraphReader* reader_;
    const ClassObject* object_;
};

} // namespace platform::nrbf
