/*
 * Turns a single int or text into a complete stream and back. The writers build a one-node graph,
 * make that node the root and pass it to WriteStream. The readers parse with ReadStream, hand on
 * its error if that fails, and then check what kind of root came out.
 */
#include "platform/serialization/nrbf_roots.h"

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"

namespace platform::nrbf {

Result<std::vector<std::uint8_t>> WriteInt32Root(std::int32_t value) {
    Graph graph;
    graph.setRoot(
        ClassBuilder(graph, {std::string{kInt32TypeName}, {}}).Int32(std::string{kInt32ValueMember}, value).Add());
    return WriteStream(graph);
}

Result<std::vector<std::uint8_t>> WriteStringRoot(std::string_view text) {
    Graph graph;
    graph.setRoot(graph.Add(StringObject{std::pmr::string(text, graph.arena())}));
    return WriteStream(graph);
}

Result<std::int32_t> ReadInt32Root(std::span<const std::uint8_t> bytes) {
    auto graph = ReadStream(bytes);
    if (!graph) return Error{graph.error()};
    GraphReader reader(*graph);
    // A mismatch is remembered in the reader and does not stop the read, so the value means
    // nothing until failed() has been checked.
    const std::int32_t value = reader.Root(kInt32TypeName).Int32(kInt32ValueMember);
    if (reader.failed()) return Error{"the stream holds no 32-bit integer: " + reader.error()};
    return value;
}

Result<std::string> ReadStringRoot(std::span<const std::uint8_t> bytes) {
    auto graph = ReadStream(bytes);
    if (!graph) return Error{graph.error()};
    const auto* text = graph->As<StringObject>(*graph->root());
    if (!text) return Error{"the stream holds no text"};
    // Copied out, because the graph that owns the characters ends with this function.
    return std::string{text->text};
}

} // namespace platform::nrbf
