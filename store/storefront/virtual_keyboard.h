#pragma once

#include <set>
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
// panel closes it and keeps what was typed. While it is shown it has the physical keys too:
// they press the on-screen keys, and the player does not walk on them.
class VirtualKeyboard : public platform::Component, public platform::PointerClickHandler {
public:
    // The label being edited.
    platform::Handle<platform::Text> tmp;
    // The layer's first child.
    platform::Handle<platform::RectTransform> mainPanel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Open(platform::Text& label);
    void Append(const std::string& input);
    void OnPointerClick(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);

private:
    // The key a typed character presses, or none: letters press their capital, and what no
    // key types (a rich-text tag's brackets, say) is not typed.
    std::string KeyFor(const std::string& character) const;

    bool opening = false;
    std::set<std::string> keyNames;
};

} // namespace Velmora::Brimstall
