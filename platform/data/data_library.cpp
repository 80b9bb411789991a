/*
 * Turns names and paths into templates and resources for one world, reading each from a JSON file
 * below the data root on first use and serving it from a map afterwards. Install attaches the
 * library to a world, gives that world a scene source built on it and sets the build list. The
 * folder functions list files and pass the resulting paths to the single-item loaders, so both
 * ways in yield the same pointers. Problems found on the way are counted and written to the
 * world's log, and the caller gets null or a shorter list.
 */
#include "platform/data/data_library.h"

#include <algorithm>

#include "platform/data/json_file.h"
#include "platform/data/json_scene_source.h"
#include "platform/data/object_reader.h"

namespace platform {

namespace {
// Data paths come from data files; keep them inside the data folder.
bool SafeRelative(std::string_view path) {
    // An empty path is refused too, so asking for the folder "" gives an error and no files.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes because no part of it
    // equals "..".
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
} // namespace

DataLibrary::DataLibrary(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {}

DataLibrary& DataLibrary::Install(World& world, const std::filesystem::path& root) {
    DataLibrary& library = world.AddService(std::make_shared<DataLibrary>(world, root));
    world.SetSceneSource(std::make_shared<JsonSceneSource>(library));
    std::string error;
    const auto list = ReadJsonFile(root / "scenes.json", error);
    std::vector<std::string> names;
    // Stays null when the file could not be read, its root is not an object or the key is absent;
    // all of these end in the error branch below.
    const Json* scenes = list && list->root.is_object() && list->root.contains("scenes") ? &list->root["scenes"] : nullptr;
    if (scenes && scenes->is_array()) {
        for (const Json& name : *scenes) {
            if (name.is_string()) names.push_back(name.get<std::string>());
            else library.ReportWarning("scenes.json: a scene name must be a text, found " + name.dump());
        }
    } else {
        // An empty `error` here means the file was read but does not have the expected shape.
        library.ReportError(error.empty() ? "scenes.json: expected {\"scenes\": [names]}" : error);
    }
    // Set after a failure as well, which leaves the world with an empty build list.
    world.SetBuildScenes(std::move(names));
    return library;
}

DataLibrary* DataLibrary::Of(World& world) { return world.service<DataLibrary>(); }

void DataLibrary::ReportError(const std::string& message) {
    ++errors_;
    world_.log().Write(LogLevel::Error, message, world_.time().frameCount);
}

void DataLibrary::ReportWarning(const std::string& message) {
    ++warnings_;
    world_.log().Write(LogLevel::Warning, message, world_.time().frameCount);
}

GameObject* DataLibrary::Template(std::string_view name) {
    // Finished and failed names are both answered before the disk is touched, so a bad template is
    // reported on the first request and later ones get null without a new message.
    if (const auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    const std::string key(name);
    if (!SafeRelative(name)) {
        ReportError("template name '" + key + "' is not a plain name");
        failed_[key] = true;
        return nullptr;
    }
    const std::string file = "templates/" + key + ".json";
    // A missing file is an answer, not an error: whoever asked decides what it means.
    if (!std::filesystem::exists(root_ / file)) {
        failed_[key] = true;
        return nullptr;
    }
    std::string error;
    auto json = ReadJsonFile(root_ / file, error);
    if (!json) {
        ReportError(error);
        failed_[key] = true;
        return nullptr;
    }
    ObjectReader reader(world_, *this, file, *json);
    // The file stem is the root's default name: "Boxes/Small" is read from
    // templates/Boxes/Small.json and gives "Small".
    GameObject* root = reader.ReadTemplateRoot(json->root, std::filesystem::path(key).filename().string());
    if (!root) {
        failed_[key] = true;
        return nullptr;
    }
    // Cached before its references resolve, so that a template may refer to itself.
    templates_[key] = root;
    reader.Finish();
    return root;
}

Asset* DataLibrary::Resource(std::string_view path) {
    if (const auto it = resources_.find(path); it != resources_.end()) return it->second.get();
    if (failed_.count(path)) return nullptr;
    const std::string key(path);
    // Recorded as failed up front so that the early returns below need no bookkeeping of their
    // own; the entry is erased once the asset exists.
    failed_[key] = true;
    if (!SafeRelative(path)) {
        ReportError("resource path '" + key + "' is not inside the data folder");
        return nullptr;
    }
    const std::string file = "resources/" + key + ".json";
    // A missing file gives null without an error, as for templates.
    if (!std::filesystem::exists(root_ / file)) return nullptr;
    std::string error;
    auto document = ReadJsonFile(root_ / file, error);
    if (!document) {
        ReportError(error);
        return nullptr;
    }
    const Json& json = document->root;
    ObjectReader reader(world_, *this, file, *document);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        reader.Error("a resource needs a \"type\"");
        reader.Finish();
        return nullptr;
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // An unknown type, a type without a create function and a type that is not an Asset all end as
    // a null `asset`. In the last case `created` still owns the object and deletes it on return.
    std::unique_ptr<Object> created = type && type->create ? type->create() : nullptr;
    auto* asset = dynamic_cast<Asset*>(created.get());
    if (!asset) {
        reader.Error("unknown resource type '" + typeName + "'");
        reader.Finish();
        return nullptr;
    }
    // Ownership is given up only after the cast has succeeded; the map takes it over a few lines
    // down.
    created.release();
    asset->path_ = key;
    asset->setName(std::filesystem::path(key).filename().string());
    Asset* raw = asset;
    // Entered before the fields are read, so a request for this same path made during reading gets
    // this object instead of starting a second load. Its fields may still be incomplete at that
    // moment.
    resources_[key] = std::unique_ptr<Asset>(asset);
    failed_.erase(key);
    reader.ReadFields(*raw, *type, json, {"type"});
    reader.Finish();
    return raw;
}

std::vector<std::string> DataLibrary::FilesIn(std::string_view kind, std::string_view folder) {
    std::vector<std::string> paths;
    if (!SafeRelative(folder)) {
        ReportError(std::string(kind) + " folder '" + std::string(folder) + "' is not inside the data folder");
        return paths;
    }
    const auto base = root_ / std::string(kind);
    const auto dir = base / std::string(folder);
    std::error_code ec;
    // A folder that does not exist gives an empty list, not an error.
    if (!std::filesystem::is_directory(dir, ec)) return paths;
    // An error while opening or advancing the walk ends it, and the paths found so far are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Relative to the kind's folder, not to `dir`, so the result can go straight to Resource
        // or Template: folder "Things" yields "Things/Mint". The generic form has forward slashes
        // on each platform, which SafeRelative needs because it refuses backslashes.
        auto relative = std::filesystem::relative(it->path(), base, ec);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // A stable order, whatever the file system lists first.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<Asset*> DataLibrary::ResourcesIn(std::string_view folder) {
    std::vector<Asset*> found;
    for (const auto& path : FilesIn("resources", folder)) {
        // A file that does not load is left out of the result, so the list can be shorter than the
        // folder.
        if (Asset* a = Resource(path)) found.push_back(a);
    }
    return found;
}

std::vector<GameObject*> DataLibrary::TemplatesIn(std::string_view folder) {
    std::vector<GameObject*> found;
    for (const auto& path : FilesIn("templates", folder)) {
        if (GameObject* t = Template(path)) found.push_back(t);
    }
    return found;
}

} // namespace platform
