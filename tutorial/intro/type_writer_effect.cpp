/*
 * Types a text by showing ever longer prefixes of it. CallTypeFun stores the text and starts
 * Reveal, which runs up to its first wait at once; each pass goes through Show, which updates
 * currentText and, if there is one, the label. Reveal reads fullText afresh on each pass, so a
 * later CallTypeFun also redirects a reveal already running.
 */
#include "tutorial/intro/type_writer_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/utf16_units.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/text.h"

template <class T>
void TypeWriterEffect::Describe(T& type) {
    type.Field("delay", &TypeWriterEffect::delay)
        .Field("_onComplete", &TypeWriterEffect::_onComplete)
        .Operation("CallTypeFun", &TypeWriterEffect::CallTypeFun);
}
BRIM_REGISTER_TYPE(TypeWriterEffect);

void TypeWriterEffect::OnEnable() {
    textLabel = GetComponent<platform::Text>();
    if (!textLabel)
        platform::Debug::LogWarning("TypeWriterEffect on '" + gameObject().name() +
                                    "' has no text label beside it; it types into nothing");
}

void TypeWriterEffect::CallTypeFun(const std::string& _Text) {
    fullText = _Text;
    StartCoroutine(Reveal());
}

void TypeWriterEffect::Show(std::string text) {
    currentText = std::move(text);
    if (platform::Text* label = textLabel.get()) label->text = currentText;
}

platform::Routine TypeWriterEffect::Reveal() {
    // An empty text shows as empty, rather than leaving the last text standing.
    if (fullText.empty()) Show("");
    // For "Hi!" with a delay of 0.1 s: "H" at 0, "Hi" at 0.1, "Hi!" at 0.2, and the loop ends at
    // 0.3.
    for (std::size_t i = 0; i < platform::Utf16Length(fullText); ++i) {
        Show(std::string(platform::Utf16Prefix(fullText, i + 1)));
        co_await platform::WaitForSeconds{delay};
    }
    _onComplete.Invoke();
}
