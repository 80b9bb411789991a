/*
 * Reads operations bound in data, checks them at load and calls them by name at run time. Reading
 * fills in the names and the fixed argument at once, but leaves object lookups and the check of
 * the whole binding to deferred callbacks. Invoke then resolves type, operation and receiver
 * afresh on each call and passes the argument through CoerceArgument, the same conversion the load
 * check uses, so both agree on which kinds fit.
 */
#include "platform/animation/operation_binding.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace platform {

OperationArg BoundArgument::Value() const {
    if (isObject) return OperationArg{std::in_place_type<Object*>, object.get()};
    return constant;
}

// Callers may use the result only when this returns true: the text, bool and object cases copy the
// argument before testing its kind. An operation without a parameter accepts anything and drops
// it, so a superfluous argument has to be caught elsewhere, as the binding's load check does.
bool CoerceArgument(const OperationArg& given, OperationArgKind wanted, OperationArg& out) {
    switch (wanted) {
    case OperationArgKind::None: out = OperationArg{}; return true;
    case OperationArgKind::Int:
        if (std::holds_alternative<int>(given)) {
            out = given;
            return true;
        }
        // Converting a float outside the int range is undefined, hence the bound of 2 to the power
        // 31. 3.0 becomes 3 and 2.5 is refused; NaN fails the floor comparison, and infinity
        // passes that but fails the bound.
        if (const float* f = std::get_if<float>(&given); f && std::floor(*f) == *f && std::abs(*f) < 2147483648.0f) {
            out = static_cast<int>(*f);
            return true;
        }
        return false;
    case OperationArgKind::Float:
        if (std::holds_alternative<float>(given)) {
            out = given;
            return true;
        }
        if (const int* i = std::get_if<int>(&given)) {
            out = static_cast<float>(*i);
            return true;
        }
        return false;
    case OperationArgKind::Text: out = given; return std::holds_alternative<std::string>(given);
    case OperationArgKind::Bool: out = given; return std::holds_alternative<bool>(given);
    case OperationArgKind::Object:
        if (std::holds_alternative<std::monostate>(given)) {
            // The alternative is named explicitly because a bare nullptr could also be taken for a
            // text pointer. No argument thus reaches an object operation as a null pointer.
            out = OperationArg{std::in_place_type<Object*>, nullptr};
            return true;
        }
        out = given;
        return std::holds_alternative<Object*>(given);
    }
    return false;
}

bool CallOperation(Component& component, const OperationInfo& operation, const OperationArg& argument) {
    OperationArg value;
    if (!CoerceArgument(argument, operation.arg, value)) return false;
    // The call takes an untyped receiver, so the type that owns the operation first turns the
    // component into the pointer it expects.
    operation.call(operation.owner->self(component), value);
    return true;
}

namespace {
// On failure the result is null and the error text is filled in. The type is still set when only
// the operation is missing, and is null when the type itself is unknown.
const OperationInfo* FindBound(const std::string& typeName, const std::string& operation, const TypeInfo** type,
                               std::string& error) {
    *type = TypeRegistry::Get().Find(typeName);
    if (!*type) {
        error = "unknown component type '" + typeName + "'";
        return nullptr;
    }
    const OperationInfo* op = (*type)->FindOperation(operation);
    if (!op) error = "'" + typeName + "' has no bindable operation '" + operation + "'";
    return op;
}

Component* FirstOfType(const GameObject& go, const TypeInfo& type) {
    for (const auto& c : go.components()) {
        if (!c->alive()) continue;
        const TypeInfo* actual = TypeRegistry::Get().TypeOf(*c);
        // IsA is asked instead of comparing types, so a component of a derived type can serve as
        // well. Components of unregistered types are passed over.
        if (actual && actual->IsA(type)) return c.get();
    }
    return nullptr;
}

} // namespace

bool OperationBinding::Invoke() const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("Bound operation " + component + "." + operation + " has no target");
        return false;
    }
    const TypeInfo* type = nullptr;
    std::string error;
    const OperationInfo* op = FindBound(component, operation, &type, error);
    if (!op) {
        Debug::LogError("Bound operation on '" + go->name() + "': " + error);
        return false;
    }
    Component* receiver = FirstOfType(*go, *type);
    if (!receiver) {
        Debug::LogWarning("Bound operation " + component + "." + operation + ": '" + go->name() + "' has no " + component);
        return false;
    }
    if (!CallOperation(*receiver, *op, argument.Value())) {
        Debug::LogError("Bound operation " + component + "." + operation + ": the argument does not fit");
        return false;
    }
    return true;
}

void FieldCodec<BoundArgument>::Read(const Json& j, BoundArgument& v, FieldContext& c) {
    // Starting from a fresh value drops any earlier constant or reference, so null in the data
    // means no argument.
    v = BoundArgument{};
    if (j.is_null()) return;
    if (j.is_boolean()) v.constant = j.get<bool>();
    else if (j.is_number_integer()) {
        // Whole numbers are tested before numbers in general, which would match them too and turn
        // 7 into a float. Reading into a wider type first lets 3000000000 be reported as out of
        // range instead of being cut down to an int.
        const auto n = j.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return c.Error("argument " + std::to_string(n) + " is out of range");
        v.constant = static_cast<int>(n);
    } else if (j.is_number()) v.constant = j.get<float>();
    else if (j.is_string()) v.constant = j.get<std::string>();
    else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        const std::string path = j["object"].get<std::string>();
        std::string type;
        if (j.contains("component")) {
            if (!j["component"].is_string()) return c.Error("\"component\" of an argument must be a type name");
            type = j["component"].get<std::string>();
        }
        // Set now, not in the callback, so that the binding's check sees an argument even if the
        // object lookup fails.
        v.isObject = true;
        // The object may appear later in the file, so the lookup waits. The argument and the
        // context are captured by reference and must stay in place until the callback has run;
        // path and type are locals and are copied.
        c.Defer([&v, &c, path, type] {
            GameObject* go = c.FindObject(path);
            if (!go) return;
            if (type.empty()) {
                v.object = go;
                return;
            }
            const TypeInfo* info = TypeRegistry::Get().Find(type);
            Component* found = info ? FirstOfType(*go, *info) : nullptr;
            if (!found) return c.Error("'" + path + "' has no " + type + " component");
            v.object = found;
        });
    } else {
        c.Error("expected an argument (number, text, true/false, {\"object\": path} or null), found " + detail::JsonKind(j));
    }
}

// A reference that is not in the table is left pointing where it did.
void FieldCodec<BoundArgument>::Remap(BoundArgument& v, const RemapTable& table) {
    const auto it = table.find(v.object.get());
    if (it != table.end()) v.object = it->second;
}

void FieldCodec<OperationBinding>::Read(const Json& j, OperationBinding& v, FieldContext& c) {
    if (!j.is_object()) return c.Error("expected {\"target\", \"component\", \"operation\"}, found " + detail::JsonKind(j));
    for (const char* key : {"target", "component", "operation"}) {
        if (!j.contains(key)) return c.Error(std::string("a bound operation needs \"") + key + "\"");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "target") FieldCodec<Handle<GameObject>>::Read(it.value(), v.target, c);
        else if (key == "component") FieldCodec<std::string>::Read(it.value(), v.component, c);
        else if (key == "operation") FieldCodec<std::string>::Read(it.value(), v.operation, c);
        else if (key == "argument") FieldCodec<BoundArgument>::Read(it.value(), v.argument, c);
        else c.Error("unknown field '" + key + "' of a bound operation");
    }
    // Checked once every reference of the file is in place, so errors name the object.
    c.Defer([&v, &c] {
        const TypeInfo* type = nullptr;
        std::string error;
        const OperationInfo* op = FindBound(v.component, v.operation, &type, error);
        if (!op) return c.Error(error);
        const bool given = v.argument.isObject || !std::holds_alternative<std::monostate>(v.argument.constant);
        // Needed separately because CoerceArgument accepts any value for an operation without a
        // parameter.
        if (op->arg == OperationArgKind::None && given) return c.Error(v.component + "." + v.operation + " takes no argument");
        OperationArg ignored;
        // Only the kind matters here, so a null pointer stands for the object. A missing argument
        // fails for an int operation but passes for an object one.
        const OperationArg value = v.argument.isObject ? OperationArg{std::in_place_type<Object*>, nullptr} : v.argument.constant;
        if (!CoerceArgument(value, op->arg, ignored)) c.Error(v.component + "." + v.operation + " takes another kind of argument");
        if (v.target && !FirstOfType(*v.target, *type)) c.Error("the target has no " + v.component + " component");
    });
}

void FieldCodec<OperationBinding>::Remap(OperationBinding& v, const RemapTable& table) {
    FieldCodec<Handle<GameObject>>::Remap(v.target, table);
    FieldCodec<BoundArgument>::Remap(v.argument, table);
}

} // namespace platform
