#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// Raises onClick when pressed and released over it while it can respond. The pointer
// handlers are virtual, for buttons that do more while held.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
