/*
 * Reads listeners from JSON, checks them against the type registry, and re-points their references
 * when a scene object is cloned. Names of types and operations are checked at once, and the
 * operation found decides which kind of argument is accepted. Lookups of scene objects and
 * templates are deferred through the context. Once all listeners of an event are read, a last
 * check compares the ones that take the event's value with the kind it carries.
 */
#include "platform/ui/persistent_listener_codec.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

namespace {

// The names carry their own article, to fit before "argument" in messages: "takes a whole-number
// argument".
const char* KindName(OperationArgKind kind) {
    switch (kind) {
    case OperationArgKind::None: return "no";
    case OperationArgKind::Int: return "a whole-number";
    case OperationArgKind::Float: return "a number";
    case OperationArgKind::Text: return "a text";
    case OperationArgKind::Bool: return "a true/false";
    case OperationArgKind::Object: return "an object";
    }
    return "an unknown";
}

// Tries "resource", then "template", then "object"; the first that holds a non-empty text wins. A
// null leaves the handle empty, which is a valid argument.
void ReadObjectArgument(const Json& json, PersistentListener& listener, FieldContext& context) {
    if (json.is_null()) return;
    // Gives an empty text for a missing key or a value that isn't a text, so malformed input falls
    // through to the error below.
    const auto text = [&](const char* key) {
        return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
    };
    if (const std::string path = text("resource"); !path.empty()) {
        listener.objectArgument = context.FindResource(path);
        return;
    }
    if (const std::string name = text("template"); !name.empty()) {
        // The listener and the context are captured by reference: both must stay where they are
        // until the deferred call runs. The name is copied because it is local.
        context.Defer([&listener, &context, name] { listener.objectArgument = context.FindTemplate(name); });
        return;
    }
    const std::string path = text("object");
    if (path.empty()) {
        return context.Error("a listener's object argument is {\"object\": path}, {\"template\": name}, "
                             "{\"resource\": path} or null");
    }
    const std::string componentName = text("component");
    // The type is looked up now, as it doesn't depend on the scene; only the object and its
    // component have to wait.
    const TypeInfo* type = componentName.empty() ? nullptr : TypeRegistry::Get().Find(componentName);
    if (!componentName.empty() && !type) return context.Error("unknown component type '" + componentName + "'");
    context.Defer([&listener, &context, path, type] {
        GameObject* go = context.FindObject(path);
        if (!go) return;
        if (!type) {
            listener.objectArgument = go;
        } else if (Component* found = FindComponentOfType(*go, *type)) {
            listener.objectArgument = found;
        } else {
            context.Error("'" + path + "' has no " + type->name + " component");
        }
    });
}

// Stores the fixed argument if the JSON has the kind the operation takes. Otherwise it reports an
// error and leaves the argument as it was.
void ReadArgument(const Json& json, PersistentListener& listener, FieldContext& context) {
    const auto wrong = [&] {
        context.Error("'" + listener.operation + "' takes " + KindName(listener.kind) + " argument, found " +
                      detail::JsonKind(json));
    };
    switch (listener.kind) {
    case OperationArgKind::None: return wrong();
    case OperationArgKind::Int:
        // A number such as 2.5 is refused rather than cut to 2.
        if (!json.is_number_integer()) return wrong();
        listener.argument = json.get<int>();
        return;
    case OperationArgKind::Float:
        // Whole numbers pass too, so 500 is read as 500.0.
        if (!json.is_number()) return wrong();
        listener.argument = json.get<float>();
        return;
    case OperationArgKind::Text:
        if (!json.is_string()) return wrong();
        listener.argument = json.get<std::string>();
        return;
    case OperationArgKind::Bool:
        if (!json.is_boolean()) return wrong();
        listener.argument = json.get<bool>();
        return;
    case OperationArgKind::Object: return ReadObjectArgument(json, listener, context);
    }
}

} // namespace

void FieldCodec<PersistentListener>::Read(const Json& json, PersistentListener& listener, FieldContext& context) {
    static constexpr std::array<std::string_view, 4> kKeys{"target", "component", "operation", "argument"};
    if (!json.is_object()) return context.Error("a listener must be an object, found " + detail::JsonKind(json));
    // An unknown key is reported but doesn't stop the reading, so one pass can show several
    // mistakes.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end())
            context.Error("unknown key '" + it.key() + "' in a listener");
    }
    if (json.contains("target")) FieldCodec<Handle<GameObject>>::Read(json.at("target"), listener.target, context);
    else context.Error("a listener needs a \"target\"");
    if (json.contains("component")) FieldCodec<std::string>::Read(json.at("component"), listener.component, context);
    if (!json.contains("operation") || !json.at("operation").is_string())
        return context.Error("a listener needs an \"operation\" name");
    listener.operation = json.at("operation").get<std::string>();

    const TypeInfo* type = nullptr;
    // Without a component the game object itself is called, and there is no registered operation
    // to ask for the kind, so it is set to Bool by hand.
    if (listener.component.empty()) {
        if (listener.operation != "SetActive")
            return context.Error("a listener without a \"component\" can only call SetActive, not '" + listener.operation + "'");
        listener.kind = OperationArgKind::Bool;
    } else {
        type = TypeRegistry::Get().Find(listener.component);
        if (!type) return context.Error("unknown component type '" + listener.component + "' in a listener");
        const OperationInfo* operation = type->FindOperation(listener.operation);
        if (!operation) return context.Error(listener.component + " has no operation '" + listener.operation + "'");
        listener.kind = operation->arg;
    }
    // An explicit null counts as an argument here: an operation that takes an object then gets
    // none, not the event's value.
    if (json.contains("argument")) ReadArgument(json.at("argument"), listener, context);
    else listener.passesEventValue = listener.kind != OperationArgKind::None;

    if (type) {
        // Waits like the other scene lookups. An empty target is passed over, since this check
        // concerns only the component on it.
        context.Defer([&listener, &context, type] {
            const GameObject* go = listener.target.get();
            if (go && !FindComponentOfType(*go, *type))
                context.Error("the listener's target '" + go->name() + "' has no " + type->name + " component");
        });
    }
}

void FieldCodec<PersistentListener>::Remap(PersistentListener& listener, const RemapTable& table) {
    FieldCodec<Handle<GameObject>>::Remap(listener.target, table);
    // An object that is not in the table lies outside what was cloned, so the clone keeps pointing
    // to the same one.
    if (Object* argument = listener.objectArgument.get()) {
        if (const auto it = table.find(argument); it != table.end()) listener.objectArgument = it->second;
    }
}

namespace detail {
// The kinds must match exactly: an operation that takes a text, bound without an argument to an
// event that carries a number, is an error.
void CheckEventValues(const std::vector<PersistentListener>& listeners, OperationArgKind eventKind, FieldContext& context) {
    for (const PersistentListener& listener : listeners) {
        if (listener.passesEventValue && listener.kind != eventKind)
            context.Error("'" + listener.operation + "' needs " + std::string(KindName(listener.kind)) +
                          " argument: give it one with \"argument\"");
    }
}
} // namespace detail

} // namespace platform
