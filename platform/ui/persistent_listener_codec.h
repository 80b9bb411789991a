#pragma once

#include <vector>

#include "platform/core/field_codec.h"
#include "platform/ui/persistent_listener.h"
#include "platform/ui/ui_event.h"

namespace platform {

// How UI events and their scene-bound listeners are read from data (formats in
// persistent_listener.h) and re-pointed inside a clone.
template <>
struct FieldCodec<PersistentListener> {
    static void Read(const Json& json, PersistentListener& listener, FieldContext& context);
    static void Remap(PersistentListener& listener, const RemapTable& table);
};

namespace detail {
// Listeners that take the event's value need an event that carries one of their kind.
void CheckEventValues(const std::vector<PersistentListener>& listeners, OperationArgKind eventKind, FieldContext& context);
} // namespace detail

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static void Read(const Json& json, UiEvent<Args...>& event, FieldContext& context) {
        FieldCodec<std::vector<PersistentListener>>::Read(json, event.persistent, context);
        detail::CheckEventValues(event.persistent, detail::EventValue<Args...>::kind, context);
    }
    static void Remap(UiEvent<Args...>& event, const RemapTable& table) {
        for (PersistentListener& listener : event.persistent) FieldCodec<PersistentListener>::Remap(listener, table);
    }
};

} // namespace platform
