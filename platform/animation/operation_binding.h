#pragma once

#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"

namespace platform {

class Component;

// A fixed argument written in data: a whole number, a number, a text, true or false, or
// {"object": path} with an optional "component": type for a reference in the same file.
struct BoundArgument {
    OperationArg constant;
    Handle<Object> object;
    bool isObject = false;

    // The value to pass: a destroyed object passes as none.
    OperationArg Value() const;
};

// The argument as the operation takes it: a whole float passes as an int, an int as a
// float; false when the kinds do not fit.
bool CoerceArgument(const OperationArg& given, OperationArgKind wanted, OperationArg& out);

// Calls the operation on the component with the argument; false (nothing called) when the
// argument does not fit the operation.
bool CallOperation(Component& component, const OperationInfo& operation, const OperationArg& argument);

// An operation bound in data on a component of an object, with a fixed argument:
// {"target": {"object": path}, "component": "TypeName", "operation": "Name", "argument": value}.
struct OperationBinding {
    Handle<GameObject> target;
    std::string component;
    std::string operation;
    BoundArgument argument;

    // Calls it on the first component of that type on the target; false, with the reason
    // logged, when the target, the component or the operation is missing.
    bool Invoke() const;
};

template <>
struct FieldCodec<BoundArgument> {
    static void Read(const Json& j, BoundArgument& v, FieldContext& c);
    static void Remap(BoundArgument& v, const RemapTable& table);
};

template <>
struct FieldCodec<OperationBinding> {
    static void Read(const Json& j, OperationBinding& v, FieldContext& c);
    static void Remap(OperationBinding& v, const RemapTable& table);
};

} // namespace platform
