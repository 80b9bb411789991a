#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Text;
} // namespace platform

// Types a text into the rich-text label beside it, one 16-bit unit every `delay` seconds of
// game time. Reveals are not stopped by a new one: two running reveals both walk the latest
// text from where each stands.
class TypeWriterEffect : public platform::Component {
public:
    float delay = 0.1f;
    // What the label shows so far.
    std::string currentText;
    // The whole text of the latest reveal.
    std::string fullText;
    // Raised once per reveal, `delay` after its last unit shows; at once for an empty text.
    platform::UiEvent<> _onComplete;

    // Starts revealing `_Text`: its first unit shows at once.
    void CallTypeFun(const std::string& _Text);

    void OnEnable() override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine Reveal();
    void Show(std::string text);

    platform::Handle<platform::Text> textLabel;
};
