#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {
class Camera;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class DayTimeDisplay;

// A speech bubble on the HUD that follows its speaker on screen and goes after `showTime`.
class ChatBubble : public platform::Component {
public:
    void Show(const std::string& chat, platform::Transform& speaker);

    void Awake() override;
    void LateUpdate() override;

    template <class T>
    static void Describe(T& type);

    float showTime = 3;

private:
    platform::Camera* cam();
    // Keeps the bubble whole on screen and off the clock, in the canvas's units.
    platform::Vector2 Placed(platform::Vector2 wanted, const platform::RectTransform& rect, float scale);

    platform::Handle<platform::Image> bubble;
    platform::Handle<platform::Text> chatText;
    platform::Handle<platform::GameObject> speaker;
    platform::Handle<platform::Camera> m_cam;
    platform::Handle<DayTimeDisplay> clock;
    float timer = 0;
    bool shown = false;
};

} // namespace Velmora::Brimstall
