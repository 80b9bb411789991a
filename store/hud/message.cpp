/*
 * Drives the message line by fading a canvas group over its label. Log writes the text at once,
 * stops tweens still running on the group and starts a fade-in, whose completion starts the
 * delayed fade-out. Both fades come from Fade, which marks the group as their target so that the
 * next Log can find and stop them.
 */
#include "store/hud/message.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kFadeSeconds = 0.5f;

void AppendHexByte(std::string& out, float channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Half opacity gives 0.5 * 255 = 127.5, rounded to 128 and written as "80".
    const long value = std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}
} // namespace

void Message::Awake() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    messageText = gameObject().GetComponentInChildren<platform::Text>(true);
    if (!canvasGroup) platform::Debug::LogError(gameObject().name() + ": the message line has no canvas group to fade");
    if (!messageText) platform::Debug::LogError(gameObject().name() + ": the message line has no label");
    if (canvasGroup) canvasGroup->alpha = 0;
    if (messageText) messageText->text.clear();
}

std::string Message::ColorTag(const platform::Color& color) {
    std::string tag = "<color=#";
    AppendHexByte(tag, color.r);
    AppendHexByte(tag, color.g);
    AppendHexByte(tag, color.b);
    AppendHexByte(tag, color.a);
    tag += '>';
    return tag;
}

void Message::Log(const std::string& message, platform::Color color, float time) {
    if (messageText) messageText->text = ColorTag(color) + message;
    if (!canvasGroup) return;
    // The earlier line's fade-in, or its pending fade-out, must not run on.
    platform::Tweens::KillTweensOf(*canvasGroup);
    // The fade may finish after this component is gone, so the callback holds a handle and checks
    // it instead of using a raw this.
    platform::Handle<Message> self = this;
    Fade(1, 0).OnComplete([self, time] {
        if (self && self->canvasGroup) self->Fade(0, time);
    });
}

// The group must exist, since it is dereferenced as the tween's target; both callers check it
// first. The fade starts from the current alpha, so an interrupted line does not jump.
platform::Tween Message::Fade(float alpha, float delay) {
    platform::Handle<platform::CanvasGroup> group = canvasGroup;
    return platform::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                                [group](float a) {
                                    if (group) group->alpha = a;
                                },
                                alpha, kFadeSeconds)
        .SetDelay(delay)
        .SetTarget(*canvasGroup);
}

template <class T>
void Message::Describe(T&) {}

BRIM_REGISTER_TYPE(Message);

} // namespace Velmora::Brimstall
