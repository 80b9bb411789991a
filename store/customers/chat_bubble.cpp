/*
 * Holds a speech bubble above a speaker on screen and destroys it when its time is up. Awake hides
 * it until Show gives it a text and a speaker. From then on LateUpdate projects the speaker's head
 * each frame and Placed keeps the result on screen and off the clock.
 */
#include "store/customers/chat_bubble.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/day/day_time_display.h"

namespace Velmora::Brimstall {

void ChatBubble::Awake() {
    clock = world().FindObjectOfType<DayTimeDisplay>();
    bubble = GetComponent<platform::Image>();
    chatText = gameObject().GetComponentInChildren<platform::Text>();
    if (bubble) bubble->SetEnabled(false);
    if (chatText) chatText->text.clear();
}

// An empty handle is looked up again at the next call, so a camera that appears late is still
// found.
platform::Camera* ChatBubble::cam() {
    if (!m_cam) m_cam = platform::Camera::main();
    return m_cam.get();
}

void ChatBubble::Show(const std::string& chat, platform::Transform& who) {
    if (bubble) bubble->SetEnabled(true);
    if (chatText) chatText->text = chat;
    speaker = &who.gameObject();
    // A new text on a bubble already showing gets the full time again.
    timer = 0;
    shown = true;
}

void ChatBubble::LateUpdate() {
    if (!speaker) {
        // A bubble whose speaker is gone would otherwise stay on screen for good.
        if (shown) world().Destroy(&gameObject());
        return;
    }
    if (platform::Camera* camera = cam()) {
        const platform::Vector3 screen = camera->WorldToScreenPoint(speaker->transform().position() + platform::Vector3(0, 2, 0));
        const bool inFront = screen.z > 0;
        if (bubble) bubble->SetEnabled(inFront);
        if (chatText) chatText->SetEnabled(inFront);
        if (auto* rect = GetComponent<platform::RectTransform>()) {
            const platform::Canvas* canvas = gameObject().GetComponentInParent<platform::Canvas>();
            // Falls back to 1 so that the division below never meets a zero scale.
            const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
            // With both anchors in the lower left corner the position counts from there in canvas
            // units: pixel 960 at scale 1.5 is 640.
            rect->anchorMin = rect->anchorMax = platform::Vector2(0, 0);
            rect->anchoredPosition = Placed(platform::Vector2(screen.x, screen.y) / scale, *rect, scale);
        }
    }
    timer += platform::Time::deltaTime();
    if (timer >= showTime) world().Destroy(&gameObject());
}

platform::Vector2 ChatBubble::Placed(platform::Vector2 wanted, const platform::RectTransform& rect, float scale) {
    const platform::Vector2 screen = platform::Canvas::screenSize() / scale;
    const platform::Vector2 size = rect.sizeDelta;
    // How far the bubble reaches on either side of its pivot. A width of 200 with pivot 0.5
    // reaches 100 each way, so on a 1280 wide canvas x stays within 100 and 1180.
    const platform::Vector2 below = size * rect.pivot;
    const platform::Vector2 above = size - below;
    // std::clamp is undefined when the low bound exceeds the high one, as for a bubble larger than
    // the screen; the low edge wins then.
    const auto clampTo = [](float v, float lo, float hi) { return lo > hi ? lo : std::clamp(v, lo, hi); };
    platform::Vector2 at{clampTo(wanted.x, below.x, screen.x - above.x), clampTo(wanted.y, below.y, screen.y - above.y)};
    // This shown is the clock and hides the member of the same name.
    if (const DayTimeDisplay* shown = clock.get(); shown && shown->gameObject().activeInHierarchy()) {
        const platform::Rect taken = platform::Locate(shown->gameObject()).screenRect();
        // Back in pixels, to match the clock's screen rectangle.
        const platform::Rect mine{(at.x - below.x) * scale, (at.y - below.y) * scale, size.x * scale, size.y * scale};
        // Under the clock, where a speaker's head most often is when it reaches the top.
        if (!mine.Intersect(taken).empty()) at.y = std::max(below.y, taken.y / scale - above.y);
    }
    return at;
}

template <class T>
void ChatBubble::Describe(T& type) {
    type.Field("showTime", &ChatBubble::showTime);
}

BRIM_REGISTER_TYPE(ChatBubble);

} // namespace Velmora::Brimstall
