#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
} // namespace platform

// Types texts into UI text fields frame by frame for the whole scene. With invisible
// characters on, the rest of a text is already there in a clear colour, so that the typed
// part does not move as it grows.
class TextWriter : public platform::Component {
public:
    // One text being typed into one field.
    class TextWriterSingle {
    public:
        TextWriterSingle(platform::Text* uiText, std::string textToWrite, float timePerCharacter,
                         bool invisibleCharacters, std::function<void()> onComplete);

        // Advances by a frame of `deltaTime` seconds, typing as many units as are due; true
        // once the whole text shows (its completion has run then).
        bool Update(float deltaTime);
        // Shows the whole text at once, runs the completion and stops every writer of the field.
        void WriteAllAndDestroy();
        bool IsActive() const;
        platform::Text* GetUIText() const { return uiText.get(); }

        std::size_t typed() const { return characterIndex; }

    private:
        void Show(std::string text);

        platform::Handle<platform::Text> uiText;
        std::string textToWrite;
        // 16-bit units typed so far.
        std::size_t characterIndex = 0;
        std::size_t length = 0;
        float timePerCharacter;
        float timer = 0;
        bool invisibleCharacters;
        std::function<void()> onComplete;
    };

    // The registered writer service; a later one replaces an earlier one. None once gone.
    static inline platform::Handle<TextWriter> instance;

    // Starts typing `textToWrite` into the field; with `removeWriterBeforeAdd`, the field's
    // running writers stop first. None (with a warning) when no service is registered.
    static std::shared_ptr<TextWriterSingle> AddWriter_Static(platform::Text* uiText, std::string textToWrite,
                                                              float timePerCharacter, bool invisibleCharacters,
                                                              bool removeWriterBeforeAdd, std::function<void()> onComplete);
    static void RemoveWriter_Static(const platform::Text* uiText);

    const std::vector<std::shared_ptr<TextWriterSingle>>& writers() const { return textWriterSingleList; }

    void Awake() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

private:
    void RemoveWriter(const platform::Text* uiText);
    bool Holds(const TextWriterSingle* writer) const;

    std::vector<std::shared_ptr<TextWriterSingle>> textWriterSingleList;
};
