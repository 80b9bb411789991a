#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/world.h"

namespace platform {

class DataLibrary;

// Builds objects, their components and fields from one data file. References are resolved
// in Finish, once every object of the file exists; every problem names the file and the
// object's path.
class ObjectReader : public FieldContext {
public:
    ObjectReader(World& world, DataLibrary& library, std::string file);

    // A scene object (parent null: a root of the scene being built), or the root of a template.
    GameObject* ReadObject(const Json& json, Transform* parent);
    GameObject* ReadTemplateRoot(const Json& json, const std::string& name);
    // Fields of a resource or of any registered object.
    void ReadFields(Object& target, const TypeInfo& type, const Json& json, const std::vector<std::string>& skip);
    void Finish();

    void Defer(std::function<void()> fixup) override;
    GameObject* FindObject(std::string_view path) override;
    GameObject* FindTemplate(std::string_view name) override;
    Object* FindResource(std::string_view path) override;
    void Error(const std::string& message) override;

    void SetLocation(std::string path) { location_ = std::move(path); }

private:
    GameObject* ReadInto(GameObject& go, const Json& json, const std::string& path);
    GameObject* ReadPlacedTemplate(const Json& json, Transform* parent, const std::string& parentPath);
    void ReadTransform(GameObject& go, const Json& json);
    void ReadComponents(GameObject& go, const Json& json);
    void ApplyOverrides(GameObject& go, const Json& overrides);
    void RegisterPaths(GameObject& go, const std::string& path);
    static std::string ChildPath(const std::string& parentPath, const std::string& name);

    World& world_;
    DataLibrary& library_;
    std::string file_;
    std::string location_;
    std::map<std::string, GameObject*, std::less<>> byPath_;
    std::vector<std::pair<std::string, std::function<void()>>> deferred_;
};

} // namespace platform
