#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The message line: a short-lived coloured text in the HUD. Each line replaces the one before
// at once; there is no queue.
class Message : public platform::Component {
public:
    // Found in the creation step: the group on this object, the first label on it or below.
    platform::Handle<platform::CanvasGroup> canvasGroup;
    platform::Handle<platform::Text> messageText;

    void Awake() override;

    // Fades in over half a second, stays `time` seconds, fades out over half a second. The text
    // is not escaped: tags inside it take effect.
    void Log(const std::string& message, platform::Color color = platform::Color::White(), float time = 2);

    // "<color=#RRGGBBAA>": each channel clamped to 0..1 and rounded half away from zero.
    static std::string ColorTag(const platform::Color& color);

    template <class T>
    static void Describe(T& type);

private:
    platform::Tween Fade(float alpha, float delay);
};

} // namespace Velmora::Brimstall
