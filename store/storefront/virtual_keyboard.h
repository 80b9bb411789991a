#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class RectTransform;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The on-screen keyboard on its full-screen layer. Each key is a button below it whose object
// name is what it types: one character, or "Back", "Space" or "Enter". A tap beside the key
// panel closes it and keeps what was typed.
class VirtualKeyboard : public platform::Component, public platform::PointerClickHandler {
public:
    // The label being edited.
    platform::Handle<platform::Text> tmp;
    // The layer's first child.
    platform::Handle<platform::RectTransform> mainPanel;

    void Awake() override;

    void Open(platform::Text& label);
    void Append(const std::string& input);
    void OnPointerClick(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);

private:
    bool opening = false;
};

} // namespace Velmora::Brimstall
