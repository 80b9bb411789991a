#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/asset.h"

namespace platform {

// The designer data of one world: scenes, templates and resources read from a data folder.
//   scenes.json                  {"scenes": ["Launch", "Home", "Store"]}: the build list
//   scenes/NAME.json             {"objects": [object, ...]}
//   templates/NAME.json          one object, the template's root; NAME may have folders
//                                ("Boxes/Small") and the root's name defaults to the file stem
//   resources/FOLDER/NAME.json   {"type": "TypeName", field: value, ...}
// An object is {"name", "tag", "layer", "active", "position", "rotation", "scale",
// "components": [{"type": "TypeName", "enabled": bool, field: value, ...}], "children": [...]},
// or a placed template: {"template": "NAME", "name", transform, "active",
// "overrides": {"TypeName": {field: value}}}.
class DataLibrary {
public:
    DataLibrary(World& world, std::filesystem::path root);

    // Installs the library on the world: its scene source, its build list and Resources.
    static DataLibrary& Install(World& world, const std::filesystem::path& root);
    static DataLibrary* Of(World& world);

    const std::filesystem::path& root() const { return root_; }

    // The template's root object, loaded on first use; null (with an error) when it fails.
    GameObject* Template(std::string_view name);
    // Every template below templates/FOLDER/, ordered by path whatever the file system lists first.
    std::vector<GameObject*> TemplatesIn(std::string_view folder);
    Asset* Resource(std::string_view path);
    std::vector<Asset*> ResourcesIn(std::string_view folder);

    // Problems found while reading, each naming the file, the object and the field: errors for
    // what cannot be built, warnings for values refused (the field keeps what it had).
    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }
    void ReportError(const std::string& message);
    void ReportWarning(const std::string& message);

private:
    // Data paths below kind/folder/ ("resources", "templates"), sorted, without the extension.
    std::vector<std::string> FilesIn(std::string_view kind, std::string_view folder);

    World& world_;
    std::filesystem::path root_;
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> resources_;
    std::map<std::string, bool, std::less<>> failed_;
    int errors_ = 0;
    int warnings_ = 0;
};

// Static view of the current world's data library.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        DataLibrary* library = DataLibrary::Of(World::Current());
        return library ? dynamic_cast<T*>(library->Resource(path)) : nullptr;
    }
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        if (DataLibrary* library = DataLibrary::Of(World::Current())) {
            for (Asset* a : library->ResourcesIn(folder)) {
                if (auto* t = dynamic_cast<T*>(a)) found.push_back(t);
            }
        }
        return found;
    }
    // The T component of the root of every template in a folder that has one.
    template <class T>
    static std::vector<T*> LoadAllTemplates(std::string_view folder) {
        std::vector<T*> found;
        if (DataLibrary* library = DataLibrary::Of(World::Current())) {
            for (GameObject* root : library->TemplatesIn(folder)) {
                if (auto* t = root->GetComponent<T>()) found.push_back(t);
            }
        }
        return found;
    }
};

} // namespace platform
