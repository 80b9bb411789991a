/*
 * Loads a scene in two steps: Prepare reads and checks the file without touching the world, and
 * Build creates the objects from the prepared document. A file that cannot be used is reported and
 * gives null, so Build starts from a root with an "objects" array.
 */
#include "platform/data/json_scene_source.h"

#include "platform/data/data_library.h"
#include "platform/data/json_file.h"
#include "platform/data/object_reader.h"

namespace platform {

namespace {
struct PreparedJsonScene : PreparedScene {
    std::string file;
    JsonDocument document;
};
} // namespace

std::unique_ptr<PreparedScene> JsonSceneSource::Prepare(World&, const std::string& name) {
    auto prepared = std::make_unique<PreparedJsonScene>();
    prepared->file = "scenes/" + name + ".json";
    std::string error;
    auto json = ReadJsonFile(library_.root() / prepared->file, error);
    if (!json) {
        library_.ReportError(error);
        return nullptr;
    }
    const Json& root = json->root;
    // The order matters: reading a missing key of a const Json with [] is not allowed, so contains
    // is asked first.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        library_.ReportError(prepared->file + ": expected {\"objects\": [...]}");
        return nullptr;
    }
    prepared->document = std::move(*json);
    return prepared;
}

void JsonSceneSource::Build(World& world, PreparedScene& prepared) {
    // The cast is unchecked, so the scene must come from this class's Prepare.
    auto& scene = static_cast<PreparedJsonScene&>(prepared);
    ObjectReader reader(world, library_, scene.file, scene.document);
    reader.CheckKeys(scene.document.root);
    for (const Json& object : scene.document.root["objects"]) reader.ReadObject(object, nullptr);
    // References may point to objects later in the file, so they wait until the loop is done.
    reader.Finish();
}

} // namespace platform
