/*
 * Walks the JSON of one data file depth first and creates its game objects, components and field
 * values in the world. Plain objects are built key by key, while placed templates are instantiated
 * and then adjusted. On the way, location_ and fieldPath_ track the current place for messages,
 * and byPath_ collects the objects by path. Work that needs other objects is queued through Defer,
 * so Finish must run after the last object is read. Most problems cost only the value, component
 * or object concerned, and reading goes on.
 */
#include "platform/data/object_reader.h"

#include <algorithm>
#include <utility>

#include "platform/data/data_library.h"

namespace platform {

namespace {
// The keys a plain object accepts; ReadPlacedTemplate narrows the list further.
const std::vector<std::string> kObjectKeys{"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};
// ReadComponents handles these two itself, so ReadFields is told to skip them rather than look for
// fields of that name.
const std::vector<std::string> kComponentKeys{"type", "enabled"};

bool Known(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Null means the key is absent. A key holding a JSON null still gives a pointer, so "tag": null is
// warned about instead of being taken as left out.
const Json* Member(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}
} // namespace

ObjectReader::ObjectReader(World& world, DataLibrary& library, std::string file, JsonDocument& document)
    : world_(world), library_(library), file_(std::move(file)), document_(document) {}

std::string ObjectReader::ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The work sits in ReadObjectHere so that its early returns all come back through the line that
// restores fieldPath_. A null result means the object was refused.
GameObject* ObjectReader::ReadObject(const Json& json, Transform* parent) {
    // A child's fields are named from its own object, not from its parent's "children".
    const std::string outerField = std::exchange(fieldPath_, std::string());
    GameObject* go = ReadObjectHere(json, parent);
    fieldPath_ = outerField;
    return go;
}

GameObject* ObjectReader::ReadObjectHere(const Json& json, Transform* parent) {
    // On entry location_ is still the parent's path, or empty for a root.
    const std::string parentPath = location_;
    if (!json.is_object()) {
        Error("an object must be a JSON object");
        return nullptr;
    }
    // The key's presence alone decides, so {"template": 5} goes this way too and is refused there
    // as naming no template.
    if (json.contains("template")) return ReadPlacedTemplate(json, parent, parentPath);
    const std::string name = ReadName(json, parentPath, "GameObject");
    GameObject* go = world_.CreateObject(name, parent);
    return ReadInto(*go, json, ChildPath(parentPath, name));
}

// The given name serves only when the JSON has none of its own. Paths start at the template's
// root, so a child "Leg" of "Table" is found as "Table/Leg".
GameObject* ObjectReader::ReadTemplateRoot(const Json& json, const std::string& name) {
    if (!json.is_object()) {
        Error("a template must be one JSON object");
        return nullptr;
    }
    GameObject* go = world_.CreateTemplate(ReadName(json, "", name));
    return ReadInto(*go, json, go->name());
}

std::string ObjectReader::ReadName(const Json& json, const std::string& parentPath, const std::string& fallback) {
    const Json* name = Member(json, "name");
    if (!name) return fallback;
    if (name->is_string()) return name->get<std::string>();
    const std::string outer = location_;
    // The object has no path of its own yet, so the warning borrows the one it will get under the
    // fallback name.
    location_ = ChildPath(parentPath, fallback);
    FieldScope field(*this, "name");
    Warn("expected a text, found " + detail::JsonKind(*name) + "; the object is named '" + fallback + "'");
    location_ = outer;
    return fallback;
}

// Sets location_ before the first check so that messages name this object, and puts it back at the
// end because the caller may go on with a sibling. An unknown key is reported, but the remaining
// keys are still read.
GameObject* ObjectReader::ReadInto(GameObject& go, const Json& json, const std::string& path) {
    const std::string outer = location_;
    location_ = path;
    CheckKeys(json);
    RegisterPath(go, path);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!Known(kObjectKeys, it.key())) Error("unknown key '" + it.key() + "'");
    }
    ReadTagAndLayer(go, json);
    ReadTransform(go, json);
    ReadComponents(go, json);
    if (const Json* children = Member(json, "children")) {
        FieldScope field(*this, "children");
        if (!children->is_array()) Warn("expected an array, found " + detail::JsonKind(*children));
        else
            for (const Json& child : *children) ReadObject(child, &go.transform());
    }
    // Read last, so SetActive is called on an object that already has its components and children.
    ReadActive(go, json);
    location_ = outer;
    return &go;
}

void ObjectReader::ReadTagAndLayer(GameObject& go, const Json& json) {
    if (const Json* tag = Member(json, "tag")) {
        FieldScope field(*this, "tag");
        if (tag->is_string()) go.setTag(tag->get<std::string>());
        else Warn("expected a text, found " + detail::JsonKind(*tag));
    }
    if (const Json* layer = Member(json, "layer")) {
        FieldScope field(*this, "layer");
        // Whole numbers only: 0 and 31 pass, while 32, -1 and 3.0 are refused. An unsigned number
        // too large for 64 signed bits turns negative in the conversion and fails the first bound.
        if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 && layer->get<std::int64_t>() < 32)
            go.setLayer(layer->get<int>());
        else Warn("expected a number from 0 to 31, found " + layer->dump());
    }
}

void ObjectReader::ReadActive(GameObject& go, const Json& json) {
    if (const Json* active = Member(json, "active")) {
        FieldScope field(*this, "active");
        if (active->is_boolean()) go.SetActive(active->get<bool>());
        else Warn("expected true or false, found " + detail::JsonKind(*active));
    }
}

// Creates a copy of a template and applies what the scene says about it. Keys left out keep the
// template's values. Components and children cannot be added here; fields are changed through
// "overrides".
GameObject* ObjectReader::ReadPlacedTemplate(const Json& json, Transform* parent, const std::string& parentPath) {
    const Json& templateField = json["template"];
    // A "template" that is not a text becomes an empty name, so both cases end in the same error
    // below.
    const std::string templateName = templateField.is_string() ? templateField.get<std::string>() : "";
    const std::string name = ReadName(json, parentPath, templateName.empty() ? "GameObject" : templateName);
    const std::string outer = location_;
    location_ = ChildPath(parentPath, name);
    CheckKeys(json);
    GameObject* result = nullptr;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!Known(kObjectKeys, it.key()) || it.key() == "components" || it.key() == "children")
            Error("key '" + it.key() + "' cannot be set on a placed template");
    }
    if (templateName.empty()) {
        FieldScope field(*this, "template");
        Error("'template' must name a template");
    } else if (GameObject* source = FindTemplate(templateName)) {
        result = world_.Instantiate(*source, parent);
        // The copy is renamed to match location_, the path under which it and its children are
        // then registered. A "Table" placed as "Desk" makes its leg "Desk/Leg".
        result->setName(name);
        ReadTagAndLayer(*result, json);
        ReadTransform(*result, json);
        RegisterPaths(*result, location_);
        if (const Json* overrides = Member(json, "overrides")) ApplyOverrides(*result, *overrides);
        ReadActive(*result, json);
    }
    location_ = outer;
    return result;
}

void ObjectReader::RegisterPath(GameObject& go, const std::string& path) {
    // The first object keeps the path, since emplace does not overwrite. Children are registered
    // separately: if only the second "Room/Chair" has a "Cushion", "Room/Chair/Cushion" still
    // finds it.
    if (byPath_.emplace(path, &go).second) return;
    const std::string outer = location_;
    location_ = path;
    FieldScope field(*this, "name");
    Warn("another object at this path has the same name; references and look-ups by name find the first");
    location_ = outer;
}

// The children of an instantiated template did not pass through ReadInto, so their paths are
// entered here, down the whole tree.
void ObjectReader::RegisterPaths(GameObject& go, const std::string& path) {
    RegisterPath(go, path);
    for (Transform* child : go.transform().children()) RegisterPaths(child->gameObject(), ChildPath(path, child->gameObject().name()));
}

// Each codec starts from the current value, and that value is written back, so a refused one
// leaves the transform as it was. On a placed template the current value is the template's.
void ObjectReader::ReadTransform(GameObject& go, const Json& json) {
    Transform& t = go.transform();
    if (const Json* position = Member(json, "position")) {
        FieldScope field(*this, "position");
        Vector3 p = t.localPosition();
        FieldCodec<Vector3>::Read(*position, p, *this);
        t.SetLocalPosition(p);
    }
    if (const Json* rotation = Member(json, "rotation")) {
        FieldScope field(*this, "rotation");
        Quaternion q = t.localRotation();
        FieldCodec<Quaternion>::Read(*rotation, q, *this);
        t.SetLocalRotation(q);
    }
    if (const Json* scale = Member(json, "scale")) {
        FieldScope field(*this, "scale");
        Vector3 s = t.localScale();
        FieldCodec<Vector3>::Read(*scale, s, *this);
        t.SetLocalScale(s);
    }
}

// Walks from the type up through its bases and returns the first single kind that a component
// already has. If a base is single, two different types derived from it exclude each other.
// Components whose type is not registered are passed over.
const TypeInfo* ObjectReader::SingleKindTaken(const GameObject& go, const TypeInfo& type) const {
    for (const TypeInfo* kind = &type; kind; kind = kind->base) {
        if (!kind->single) continue;
        const bool taken = std::any_of(go.components().begin(), go.components().end(), [&](const auto& c) {
            const TypeInfo* other = TypeRegistry::Get().TypeOf(*c);
            return other && other->IsA(*kind);
        });
        if (taken) return kind;
    }
    return nullptr;
}

void ObjectReader::ReadComponents(GameObject& go, const Json& json) {
    const Json* components = Member(json, "components");
    if (!components) return;
    if (!components->is_array()) {
        FieldScope field(*this, "components");
        return Warn("expected an array, found " + detail::JsonKind(*components));
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        const Json& entry = (*components)[i];
        const Json* typeField = entry.is_object() ? Member(entry, "type") : nullptr;
        if (!typeField || !typeField->is_string()) {
            FieldScope field(*this, "components[" + std::to_string(i) + "]");
            // A "type" given twice has been removed from the entry, which leads here; this call
            // tells the reader of the log why it is missing.
            if (entry.is_object()) CheckKeys(entry);
            Error("a component needs a \"type\"");
            continue;
        }
        const std::string typeName = typeField->get<std::string>();
        FieldScope field(*this, typeName);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // A type can be registered and still lack the functions to create or reach it; it is then
        // reported like an unknown one.
        if (!type || !type->create || !type->self) {
            Error("unknown component type '" + typeName + "'");
            continue;
        }
        // Tested before anything is created, so a refused component leaves nothing to undo.
        if (const TypeInfo* taken = SingleKindTaken(go, *type)) {
            Warn("a second " + taken->name + " is left out: an object has one at most");
            continue;
        }
        std::unique_ptr<Object> created = type->create();
        auto* component = dynamic_cast<Component*>(created.get());
        if (!component) {
            Error("'" + typeName + "' is not a component");
            continue;
        }
        // Until the cast has succeeded, created owns the object and destroys it on the way out;
        // from here the raw pointer carries it to AddComponent.
        created.release();
        if (const Json* enabled = Member(entry, "enabled")) {
            FieldScope part(*this, "enabled");
            if (enabled->is_boolean()) component->SetEnabled(enabled->get<bool>());
            else Warn("expected true or false, found " + detail::JsonKind(*enabled));
        }
        // Fields are filled before the component joins the object, so AddComponent receives it
        // with the file's values set, apart from any deferred ones.
        ReadFields(*component, *type, entry, kComponentKeys);
        go.AddComponent(std::unique_ptr<Component>(component));
    }
}

void ObjectReader::ReadFields(Object& target, const TypeInfo& type, const Json& json, const std::vector<std::string>& skip) {
    if (!json.is_object()) return Warn("expected an object of fields, found " + detail::JsonKind(json));
    CheckKeys(json);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (Known(skip, it.key())) continue;
        FieldScope field(*this, it.key());
        const TypeInfo* owner = nullptr;
        // The field may belong to a base type. FindField also gives that owner, whose self turns
        // the target into the pointer the field's read expects.
        const FieldInfo* info = type.FindField(it.key(), &owner);
        if (!info) {
            Error("unknown field '" + it.key() + "' of " + type.name);
            continue;
        }
        try {
            info->read(owner->self(target), it.value(), *this);
        } catch (const Json::exception& e) {
            // Codecs check shapes before reading; this keeps one that does not from stopping the game.
            Warn(std::string("cannot be read: ") + e.what());
        }
    }
}

// Changes fields of components the template brought along. A key may name a base type, and the
// first component of that kind is taken, so with two alike only the first can be reached. An
// unknown type name matches nothing and gets the same error.
void ObjectReader::ApplyOverrides(GameObject& go, const Json& overrides) {
    FieldScope field(*this, "overrides");
    if (!overrides.is_object()) return Warn("expected an object of component types, found " + detail::JsonKind(overrides));
    CheckKeys(overrides);
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        FieldScope part(*this, it.key());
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
        // The component's actual type is used, so fields of a derived type can be set under its
        // base's name. Nothing is skipped here: "enabled" is looked up as a field like any other
        // key.
        ReadFields(*match, *TypeRegistry::Get().TypeOf(*match), it.value(), {});
    }
}

// Reports what the parser removed from this object. The look-up goes by address, so it needs the
// object inside the document itself; a copy would find nothing. A value that is not an object is
// ignored.
void ObjectReader::CheckKeys(const Json& object) {
    const auto* map = object.get_ptr<const Json::object_t*>();
    const auto found = map ? document_.keyProblems.find(map) : document_.keyProblems.end();
    if (found == document_.keyProblems.end()) return;
    // Taken out of the map before reporting, so a second call says nothing and Finish lists only
    // objects that were not visited.
    const auto problems = std::move(found->second);
    document_.keyProblems.erase(found);
    for (const JsonKeyProblem& problem : problems) {
        FieldScope field(*this, problem.key);
        Warn("'" + problem.key + "' " + problem.problem);
    }
}

void ObjectReader::Finish() {
    // Fixups may defer more (a template loaded on the way); run until none are left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // The place saved by Defer comes back, so an error in a fixup names the field that asked
        // for it.
        location_ = deferred_[i].location;
        fieldPath_ = deferred_[i].field;
        // Moved out before the call: a fixup that defers another can make deferred_ reallocate,
        // which would destroy the function while it runs.
        auto fixup = std::move(deferred_[i].run);
        fixup();
    }
    deferred_.clear();
    // The leftover problems carry their own place in the file, so the last fixup's object and
    // field must not appear in front of them.
    location_.clear();
    fieldPath_.clear();
    for (const auto& [object, problems] : document_.keyProblems) {
        for (const JsonKeyProblem& problem : problems) Warn("in " + problem.where + ", '" + problem.key + "' " + problem.problem);
    }
    document_.keyProblems.clear();
}

void ObjectReader::Defer(std::function<void()> fixup) { deferred_.push_back({location_, fieldPath_, std::move(fixup)}); }

// Takes the full path from the root, such as "Room/Chair". Objects not yet read are missing from
// the map, so a reference to a later one must go through Defer.
GameObject* ObjectReader::FindObject(std::string_view path) {
    const auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    Error("no object at path '" + std::string(path) + "'");
    return nullptr;
}

// A missing template is reported here, so callers need only handle null.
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

// Builds the start of a message, for example "scenes/Home.json, object 'Room/Chair', field
// 'layer'". Empty parts are left out.
std::string ObjectReader::Where() const {
    return file_ + (location_.empty() ? "" : ", object '" + location_ + "'") +
           (fieldPath_.empty() ? "" : ", field '" + fieldPath_ + "'");
}

void ObjectReader::Error(const std::string& message) { library_.ReportError(Where() + ": " + message); }

void ObjectReader::Warn(const std::string& message) { library_.ReportWarning(Where() + ": " + message); }

} // namespace platform
