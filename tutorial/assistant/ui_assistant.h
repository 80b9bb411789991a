#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "tutorial/assistant/text_writer.h"

namespace platform {
class AudioSource;
class Text;
} // namespace platform

// A talking assistant: a tap on its bubble ("message") types one of its lines into
// "message/messageText" while "talkingSound" plays; a tap while a line is typing shows the
// rest of it at once.
class UI_Assistant : public platform::Component {
public:
    static constexpr std::array<std::string_view, 5> kLines{
        "This is the assistant speaking, hello and goodbye, see you next time!",
        "Hey there!",
        "This is a really cool and useful effect",
        "Let's learn some code and make awesome games!",
        "Check out Harrowmere on Steam!",
    };
    static constexpr float kTimePerCharacter = 0.02f;

    platform::Handle<platform::Text> messageText;
    std::shared_ptr<TextWriter::TextWriterSingle> textWriterSingle;
    platform::Handle<platform::AudioSource> talkingAudioSource;

    // What a tap on the bubble does.
    void Talk();

    void Awake() override;

    template <class T>
    static void Describe(T& type);
};
