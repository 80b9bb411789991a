/*
 * Answers a tap on the assistant's bubble by starting a random line or by finishing the one being
 * typed. Awake looks up the label, the sound and the button by child name and hooks the button to
 * Talk; Talk hands the typing to TextWriter and keeps the returned writer, whose state decides
 * what the next tap does.
 */
#include "tutorial/assistant/ui_assistant.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

template <class T>
void UI_Assistant::Describe(T& type) {
    type.Operation("Talk", &UI_Assistant::Talk);
}
BRIM_REGISTER_TYPE(UI_Assistant);

void UI_Assistant::Awake() {
    platform::Transform* message = transform().Find("message");
    platform::Transform* label = message ? message->Find("messageText") : nullptr;
    messageText = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
    platform::Transform* sound = transform().Find("talkingSound");
    talkingAudioSource = sound ? sound->gameObject().GetComponent<platform::AudioSource>() : nullptr;
    platform::Button* bubble = message ? message->gameObject().GetComponent<platform::Button>() : nullptr;
    if (!messageText || !talkingAudioSource || !bubble)
        platform::Debug::LogWarning("UI_Assistant on '" + gameObject().name() +
                                    "' lacks a child \"message\" with a button and a text \"messageText\", "
                                    "or \"talkingSound\" with a sound");
    if (bubble) bubble->onClick.AddListener(*this, [this] { Talk(); });
}

void UI_Assistant::Talk() {
    if (textWriterSingle && textWriterSingle->IsActive()) {
        textWriterSingle->WriteAllAndDestroy();
        return;
    }
    if (!messageText) return;
    // The index has to stay within 0 to 4 for the five lines, so this counts on Range leaving out
    // its upper bound.
    const std::string_view line = kLines[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(kLines.size())))];
    // The completion holds its own handle rather than `this`, and looks the source up when it
    // runs, since the source may be gone by then.
    const platform::Handle<platform::AudioSource> stopWhenDone = talkingAudioSource;
    textWriterSingle = TextWriter::AddWriter_Static(messageText.get(), std::string(line), kTimePerCharacter, true, true, [stopWhenDone] {
        if (platform::AudioSource* sound = stopWhenDone.get()) sound->Stop();
    });
    // Without a writer no completion would come to stop the sound, so it is not started.
    if (platform::AudioSource* sound = talkingAudioSource.get(); sound && textWriterSingle) sound->Play();
}
