#include "platform/data/object_reader.h"

#include "platform/data/data_library.h"

namespace platform {

namespace {
const std::vector<std::string> kObjectKeys{"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};
const std::vector<std::string> kComponentKeys{"type", "enabled"};

bool Known(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

ObjectReader::ObjectReader(World& world, DataLibrary& library, std::string file)
    : world_(world), library_(library), file_(std::move(file)) {}

std::string ObjectReader::ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

GameObject* ObjectReader::ReadObject(const Json& json, Transform* parent) {
    const std::string parentPath = location_;
    if (!json.is_object()) {
        Error("an object must be a JSON object");
        return nullptr;
    }
    if (json.contains("template")) return ReadPlacedTemplate(json, parent, parentPath);
    const std::string name = json.value("name", std::string("GameObject"));
    GameObject* go = world_.CreateObject(name, parent);
    return ReadInto(*go, json, ChildPath(parentPath, name));
}

GameObject* ObjectReader::ReadTemplateRoot(const Json& json, const std::string& name) {
    if (!json.is_object()) {
        Error("a template must be one JSON object");
        return nullptr;
    }
    GameObject* go = world_.CreateTemplate(json.value("name", name));
    return ReadInto(*go, json, go->name());
}

GameObject* ObjectReader::ReadInto(GameObject& go, const Json& json, const std::string& path) {
    const std::string outer = location_;
    location_ = path;
    byPath_.emplace(path, &go);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!Known(kObjectKeys, it.key())) Error("unknown key '" + it.key() + "'");
    }
    if (json.contains("tag")) {
        if (json["tag"].is_string()) go.setTag(json["tag"].get<std::string>());
        else Error("'tag' must be a text");
    }
    if (json.contains("layer")) {
        if (json["layer"].is_number_integer() && json["layer"].get<int>() >= 0 && json["layer"].get<int>() < 32)
            go.setLayer(json["layer"].get<int>());
        else Error("'layer' must be a number from 0 to 31");
    }
    ReadTransform(go, json);
    ReadComponents(go, json);
    if (json.contains("children")) {
        if (!json["children"].is_array()) Error("'children' must be an array");
        else
            for (const Json& child : json["children"]) ReadObject(child, &go.transform());
    }
    if (json.contains("active")) {
        if (json["active"].is_boolean()) go.SetActive(json["active"].get<bool>());
        else Error("'active' must be true or false");
    }
    location_ = outer;
    return &go;
}

GameObject* ObjectReader::ReadPlacedTemplate(const Json& json, Transform* parent, const std::string& parentPath) {
    const std::string templateName = json["template"].is_string() ? json["template"].get<std::string>() : "";
    const std::string name = json.value("name", templateName);
    const std::string outer = location_;
    location_ = ChildPath(parentPath, name);
    GameObject* result = nullptr;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!Known(kObjectKeys, it.key()) || it.key() == "components" || it.key() == "children")
            Error("key '" + it.key() + "' cannot be set on a placed template");
    }
    if (GameObject* source = templateName.empty() ? nullptr : FindTemplate(templateName)) {
        result = world_.Instantiate(*source, parent);
        result->setName(name);
        if (json.contains("tag") && json["tag"].is_string()) result->setTag(json["tag"].get<std::string>());
        if (json.contains("layer") && json["layer"].is_number_integer()) result->setLayer(json["layer"].get<int>());
        ReadTransform(*result, json);
        RegisterPaths(*result, location_);
        if (json.contains("overrides")) ApplyOverrides(*result, json["overrides"]);
        if (json.contains("active") && json["active"].is_boolean()) result->SetActive(json["active"].get<bool>());
    } else if (templateName.empty()) {
        Error("'template' must name a template");
    }
    location_ = outer;
    return result;
}

void ObjectReader::RegisterPaths(GameObject& go, const std::string& path) {
    byPath_.emplace(path, &go);
    for (Transform* child : go.transform().children()) RegisterPaths(child->gameObject(), ChildPath(path, child->gameObject().name()));
}

void ObjectReader::ReadTransform(GameObject& go, const Json& json) {
    Transform& t = go.transform();
    if (json.contains("position")) {
        Vector3 p = t.localPosition();
        FieldCodec<Vector3>::Read(json["position"], p, *this);
        t.SetLocalPosition(p);
    }
    if (json.contains("rotation")) {
        Quaternion q = t.localRotation();
        FieldCodec<Quaternion>::Read(json["rotation"], q, *this);
        t.SetLocalRotation(q);
    }
    if (json.contains("scale")) {
        Vector3 s = t.localScale();
        FieldCodec<Vector3>::Read(json["scale"], s, *this);
        t.SetLocalScale(s);
    }
}

void ObjectReader::ReadComponents(GameObject& go, const Json& json) {
    if (!json.contains("components")) return;
    if (!json["components"].is_array()) return Error("'components' must be an array");
    for (const Json& entry : json["components"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error("a component needs a \"type\"");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->create || !type->self) {
            Error("unknown component type '" + typeName + "'");
            continue;
        }
        std::unique_ptr<Object> created = type->create();
        auto* component = dynamic_cast<Component*>(created.get());
        if (!component) {
            Error("'" + typeName + "' is not a component");
            continue;
        }
        created.release();
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) component->SetEnabled(entry["enabled"].get<bool>());
            else Error("'enabled' must be true or false");
        }
        ReadFields(*component, *type, entry, kComponentKeys);
        go.AddComponent(std::unique_ptr<Component>(component));
    }
}

void ObjectReader::ReadFields(Object& target, const TypeInfo& type, const Json& json, const std::vector<std::string>& skip) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (Known(skip, it.key())) continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type.FindField(it.key(), &owner);
        if (!field) {
            Error("unknown field '" + it.key() + "' of " + type.name);
            continue;
        }
        field->read(owner->self(target), it.value(), *this);
    }
}

void ObjectReader::ApplyOverrides(GameObject& go, const Json& overrides) {
    if (!overrides.is_object()) return Error("'overrides' must be an object of component types");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const TypeInfo* wanted = TypeRegistry::Get().Find(it.key());
        Component* match = nullptr;
        for (const auto& c : go.components()) {
            const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
            if (wanted && type && type->IsA(*wanted)) {
                match = c.get();
                break;
            }
        }
        if (!match) {
            Error("no " + it.key() + " component to override");
            continue;
        }
        ReadFields(*match, *TypeRegistry::Get().TypeOf(*match), it.value(), {});
    }
}

void ObjectReader::Finish() {
    // Fixups may defer more (a template loaded on the way); run until none are left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        location_ = deferred_[i].first;
        auto fixup = std::move(deferred_[i].second);
        fixup();
    }
    deferred_.clear();
}

void ObjectReader::Defer(std::function<void()> fixup) { deferred_.emplace_back(location_, std::move(fixup)); }

GameObject* ObjectReader::FindObject(std::string_view path) {
    const auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    Error("no object at path '" + std::string(path) + "'");
    return nullptr;
}

GameObject* ObjectReader::FindTemplate(std::string_view name) {
    GameObject* found = library_.Template(name);
    if (!found) Error("no template named '" + std::string(name) + "'");
    return found;
}

Object* ObjectReader::FindResource(std::string_view path) {
    Asset* found = library_.Resource(path);
    if (!found) Error("no resource at '" + std::string(path) + "'");
    return found;
}

void ObjectReader::Error(const std::string& message) {
    library_.ReportError(file_ + (location_.empty() ? "" : ", object '" + location_ + "'") + ": " + message);
}

} // namespace platform
