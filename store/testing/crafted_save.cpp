/*
 * Builds a small save that claims a huge list, and sets the time allowed for refusing one. The
 * data is written by the normal writer and read back into a graph of nodes, the matching arrays
 * and lists are altered in place, and the graph is written out again.
 */
#include "store/testing/crafted_save.h"

#include <string>

#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "store/state/game_data_stream.h"

namespace Velmora::Brimstall::testing {

std::vector<std::uint8_t> SharingFirst(const GameData& data, std::string_view element, std::int32_t references) {
    using namespace platform::nrbf;
    const ClassType record = GameClass(element);
    const std::string list = ListType(record).name;
    auto graph = ReadStream(*WriteGameDataStream(data));
    for (NodeId id = 0; graph && id < graph->size(); ++id) {
        Node& node = *graph->FindMutable(id);
        if (auto* array = std::get_if<ObjectArray>(&node); array && array->elementType.classType == record) {
            array->elements.assign(static_cast<std::size_t>(references), array->elements.front());
        }
        if (auto* object = std::get_if<ClassObject>(&node); object && object->layout->type.name == list) {
            // The list's own count has to agree with the length of its array.
            object->values[*object->layout->Find("_size")] = references;
        }
    }
    // A stream that could not be read gives an empty result, as does a failed write.
    if (!graph) return {};
    auto bytes = WriteStream(*graph);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

double RefusalBudget() {
#if defined(__SANITIZE_ADDRESS__)
    return 5.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Asked in a nested condition, because a compiler without __has_feature could not parse the
    // call.
    return 5.0;
#else
    return 1.0;
#endif
#else
    return 1.0;
#endif
}

} // namespace Velmora::Brimstall::testing
