#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/data/json_file.h"

namespace platform {

class DataLibrary;

// Builds objects, their components and fields from one data file. References are resolved
// in Finish, once every object of the file exists; every problem names the file, the
// object's path and the field. A value the reader refuses leaves the field as it was.
class ObjectReader : public FieldContext {
public:
    ObjectReader(World& world, DataLibrary& library, std::string file, JsonDocument& document);

    // A scene object (parent null: a root of the scene being built), or the root of a template.
    GameObject* ReadObject(const Json& json, Transform* parent);
    GameObject* ReadTemplateRoot(const Json& json, const std::string& name);
    // Fields of a resource or of any registered object, each named below the current field.
    void ReadFields(Object& target, const TypeInfo& type, const Json& json, const std::vector<std::string>& skip);
    // Resolves the references and says what the parser left out that no reader reached.
    void Finish();

    void Defer(std::function<void()> fixup) override;
    GameObject* FindObject(std::string_view path) override;
    GameObject* FindTemplate(std::string_view name) override;
    Object* FindResource(std::string_view path) override;
    void Error(const std::string& message) override;
    void Warn(const std::string& message) override;
    void CheckKeys(const Json& object) override;

private:
    struct Fixup {
        std::string location;
        std::string field;
        std::function<void()> run;
    };

    GameObject* ReadObjectHere(const Json& json, Transform* parent);
    GameObject* ReadInto(GameObject& go, const Json& json, const std::string& path);
    GameObject* ReadPlacedTemplate(const Json& json, Transform* parent, const std::string& parentPath);
    // The object's "name", or the fallback (with a warning when the name is not a text).
    std::string ReadName(const Json& json, const std::string& parentPath, const std::string& fallback);
    void ReadTagAndLayer(GameObject& go, const Json& json);
    void ReadActive(GameObject& go, const Json& json);
    void ReadTransform(GameObject& go, const Json& json);
    void ReadComponents(GameObject& go, const Json& json);
    // The kind of the type that must be single and that the object already has, or null.
    const TypeInfo* SingleKindTaken(const GameObject& go, const TypeInfo& type) const;
    void ApplyOverrides(GameObject& go, const Json& overrides);
    void RegisterPath(GameObject& go, const std::string& path);
    void RegisterPaths(GameObject& go, const std::string& path);
    std::string Where() const;
    static std::string ChildPath(const std::string& parentPath, const std::string& name);

    World& world_;
    DataLibrary& library_;
    std::string file_;
    JsonDocument& document_;
    std::string location_;
    std::map<std::string, GameObject*, std::less<>> byPath_;
    std::vector<Fixup> deferred_;
};

} // namespace platform
