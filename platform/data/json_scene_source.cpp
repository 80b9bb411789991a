#include "platform/data/json_scene_source.h"

#include "platform/data/data_library.h"
#include "platform/data/json_file.h"
#include "platform/data/object_reader.h"

namespace platform {

namespace {
struct PreparedJsonScene : PreparedScene {
    std::string file;
    Json json;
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
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        library_.ReportError(prepared->file + ": expected {\"objects\": [...]}");
        return nullptr;
    }
    prepared->json = std::move(*json);
    return prepared;
}

void JsonSceneSource::Build(World& world, PreparedScene& prepared) {
    auto& scene = static_cast<PreparedJsonScene&>(prepared);
    ObjectReader reader(world, library_, scene.file);
    for (const Json& object : scene.json["objects"]) reader.ReadObject(object, nullptr);
    reader.Finish();
}

} // namespace platform
