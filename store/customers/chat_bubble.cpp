#include "store/customers/chat_bubble.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Velmora::Brimstall {

void ChatBubble::Awake() {
    bubble = GetComponent<platform::Image>();
    chatText = gameObject().GetComponentInChildren<platform::Text>();
    if (bubble) bubble->SetEnabled(false);
    if (chatText) chatText->text.clear();
}

platform::Camera* ChatBubble::cam() {
    if (!m_cam) m_cam = platform::Camera::main();
    return m_cam.get();
}

void ChatBubble::Show(const std::string& chat, platform::Transform& who) {
    if (bubble) bubble->SetEnabled(true);
    if (chatText) chatText->text = chat;
    speaker = &who.gameObject();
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
            const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
            rect->anchorMin = rect->anchorMax = platform::Vector2(0, 0);
            rect->anchoredPosition = platform::Vector2(screen.x, screen.y) / scale;
        }
    }
    timer += platform::Time::deltaTime();
    if (timer >= showTime) world().Destroy(&gameObject());
}

template <class T>
void ChatBubble::Describe(T& type) {
    type.Field("showTime", &ChatBubble::showTime);
}

BRIM_REGISTER_TYPE(ChatBubble);

} // namespace Velmora::Brimstall
