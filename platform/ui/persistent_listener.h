#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace platform {

class Component;
class GameObject;

// A listener bound in scene data: calls an operation registered for a component type on the
// target object, with a fixed argument or with the event's own value. In data:
//   {"target": {"object": "HUD/Manager"}, "component": "UIManager", "operation": "OnThrowButton"}
//   {"target": {"object": "Register"}, "component": "CashRegister", "operation": "Draw", "argument": 500}
//   {"target": {"object": "Terminal"}, "component": "PaymentTerminal", "operation": "Append", "argument": "7"}
//   {"target": {"object": "PC"}, "component": "PCMonitor", "operation": "SetButton_Transprancy",
//    "argument": {"object": "PC/Tabs/Skin", "component": "Image"}}
//   {"target": {"object": "HUD/Deliveries"}, "operation": "SetActive", "argument": false}
// "component" names a registered type (a derived type's component matches too); without it the
// target object itself is called, which offers SetActive (bool). "argument" is a whole number,
// a number, a text, true or false, an object {"object": path} (with "component" for one of its
// components), a template {"template": name}, a resource {"resource": path}, or null, and must
// suit the operation. Without "argument", an operation that takes one gets the value the
// event carries (a slider's value, a toggle's state).
struct PersistentListener {
    Handle<GameObject> target;
    std::string component;
    std::string operation;
    // The operation's argument kind, and the fixed argument; an object argument is kept in
    // `objectArgument`, so that it reads as none once destroyed.
    OperationArgKind kind = OperationArgKind::None;
    OperationArg argument;
    Handle<Object> objectArgument;
    bool passesEventValue = false;

    void Invoke(const OperationArg& eventValue) const;
};

// The first live component of `target` whose registered type is `type` or derives from it.
Component* FindComponentOfType(const GameObject& target, const TypeInfo& type);

} // namespace platform
