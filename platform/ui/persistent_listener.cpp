/*
 * Runs a listener that was bound by name in scene data. Types and operations are looked up in the
 * registry on each call, and the receiver is searched for on the target at that moment. Whatever
 * can't be found is logged as a warning and the call is dropped.
 */
#include "platform/ui/persistent_listener.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

Component* FindComponentOfType(const GameObject& target, const TypeInfo& type) {
    for (const auto& c : target.components()) {
        const TypeInfo* actual = TypeRegistry::Get().TypeOf(*c);
        if (c->alive() && actual && actual->IsA(type)) return c.get();
    }
    return nullptr;
}

void PersistentListener::Invoke(const OperationArg& eventValue) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("UI listener: the target of '" + operation + "' is gone");
        return;
    }
    // The event's value replaces the fixed argument; an object argument is read from its handle
    // only now, so one destroyed meanwhile arrives as null.
    OperationArg value = argument;
    if (passesEventValue) value = eventValue;
    else if (kind == OperationArgKind::Object) value = objectArgument.get();
    if (component.empty()) {
        // A value that is not a bool counts as false here.
        if (operation == "SetActive") go->SetActive(std::holds_alternative<bool>(value) && std::get<bool>(value));
        else Debug::LogWarning("UI listener: a game object has no operation '" + operation + "'");
        return;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(component);
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    Component* receiver = type ? FindComponentOfType(*go, *type) : nullptr;
    if (!op || !receiver) {
        Debug::LogWarning("UI listener: '" + go->name() + "' has no " + component + "." + operation + " to call");
        return;
    }
    op->call(op->owner->self(*receiver), value);
}

} // namespace platform
