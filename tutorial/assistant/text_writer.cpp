/*
 * Types texts into UI fields a little at a time. Callers hand a text to the static entry point,
 * which passes it to the registered service as a new writer; the service's Update then advances
 * each writer by the frame time and drops it once its text is complete. Writers and callers share
 * ownership, so a caller can still ask a finished writer about its progress or make a running one
 * show everything at once.
 */
#include "tutorial/assistant/text_writer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/text/utf16_units.h"
#include "platform/ui/text.h"

template <class T>
void TextWriter::Describe(T&) {}
BRIM_REGISTER_TYPE(TextWriter);

// The length is taken from the member because the parameter has already been moved from. This
// needs `textToWrite` to stay declared before `length`, as members are initialised in order of
// declaration.
TextWriter::TextWriterSingle::TextWriterSingle(platform::Text* uiText, std::string textToWrite, float timePerCharacter,
                                               bool invisibleCharacters, std::function<void()> onComplete)
    : uiText(uiText),
      textToWrite(std::move(textToWrite)),
      length(platform::Utf16Length(this->textToWrite)),
      timePerCharacter(timePerCharacter),
      invisibleCharacters(invisibleCharacters),
      onComplete(std::move(onComplete)) {}

// False from the outset for an empty text, even before its completion has run.
bool TextWriter::TextWriterSingle::IsActive() const { return characterIndex < length; }

// If the field is gone nothing is shown, but typing still advances and the completion still runs.
void TextWriter::TextWriterSingle::Show(std::string text) {
    if (platform::Text* field = uiText.get()) field->text = std::move(text);
}

bool TextWriter::TextWriterSingle::Update(float deltaTime) {
    // The timer starts at 0, so the first unit shows on the first update. With 0.05 seconds per
    // unit and a frame of 0.12, it goes from -0.12 to -0.07, -0.02 and 0.03, typing three units.
    // With a time of 0 it never rises above 0, and the whole text appears in one frame.
    timer -= deltaTime;
    if (timer > 0) return false;
    do {
        // Never past the end: an empty text completes at its first advance, showing nothing.
        characterIndex = std::min(characterIndex + 1, length);
        timer += timePerCharacter;
        const std::string_view typed = platform::Utf16Prefix(textToWrite, characterIndex);
        std::string shown(typed);
        if (invisibleCharacters)
            shown += "<color=#00000000>" + textToWrite.substr(typed.size()) + "</color>";
        Show(std::move(shown));
        if (characterIndex >= length) {
            if (onComplete) onComplete();
            return true;
        }
    } while (timer <= 0);
    return false;
}

void TextWriter::TextWriterSingle::WriteAllAndDestroy() {
    Show(textToWrite);
    // Set before the completion runs, so the writer already counts as inactive there.
    characterIndex = length;
    if (onComplete) onComplete();
    TextWriter::RemoveWriter_Static(uiText.get());
}

void TextWriter::Awake() {
    instance = this;
    textWriterSingleList.clear();
}

std::shared_ptr<TextWriter::TextWriterSingle> TextWriter::AddWriter_Static(platform::Text* uiText, std::string textToWrite,
                                                                           float timePerCharacter, bool invisibleCharacters,
                                                                           bool removeWriterBeforeAdd,
                                                                           std::function<void()> onComplete) {
    TextWriter* service = instance.get();
    if (!service) {
        platform::Debug::LogWarning("No TextWriter in the scene; the text is not typed");
        return nullptr;
    }
    // Without this, a writer already on the field goes on typing and the two overwrite each
    // other's text.
    if (removeWriterBeforeAdd) service->RemoveWriter(uiText);
    auto writer = std::make_shared<TextWriterSingle>(uiText, std::move(textToWrite), timePerCharacter,
                                                     invisibleCharacters, std::move(onComplete));
    service->textWriterSingleList.push_back(writer);
    return writer;
}

void TextWriter::RemoveWriter_Static(const platform::Text* uiText) {
    if (TextWriter* service = instance.get()) service->RemoveWriter(uiText);
}

void TextWriter::RemoveWriter(const platform::Text* uiText) {
    std::erase_if(textWriterSingleList, [uiText](const auto& writer) { return writer->GetUIText() == uiText; });
}

bool TextWriter::Holds(const TextWriterSingle* writer) const {
    return std::any_of(textWriterSingleList.begin(), textWriterSingleList.end(),
                       [writer](const auto& held) { return held.get() == writer; });
}

// The copy's shared pointers also keep a writer alive while its own completion takes it off the
// list.
void TextWriter::Update() {
    // A completion may add or remove writers: walk a copy, skip those removed on the way, and
    // let those added start in the next frame.
    const auto walk = textWriterSingleList;
    const float deltaTime = platform::Time::deltaTime();
    for (const auto& writer : walk) {
        if (!Holds(writer.get())) continue;
        // Looked up again by identity, since the completion may have changed the list and moved
        // its entries.
        if (writer->Update(deltaTime))
            std::erase_if(textWriterSingleList, [&writer](const auto& held) { return held == writer; });
    }
}
