#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Velmora::Brimstall {

// The hint line, shown while an interactable is focused. The player can switch hints off in
// the settings ("Display Interact Message").
class InteractMessage : public platform::Component {
public:
    static constexpr const char* kDisplayKey = "Display Interact Message";

    // Found in the creation step: the first label on this object or below.
    platform::Handle<platform::Text> messageText;

    // Hides the line, so its object must start active in the scene.
    void Awake() override;

    // With hints switched off nothing changes at all: a line already shown keeps its text.
    void Display(const std::string& message);
    // The text stays as it was.
    void Hide();

    template <class T>
    static void Describe(T& type);
};

} // namespace Velmora::Brimstall
