#pragma once

#include <functional>
#include <string>

#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class World;
} // namespace platform

namespace platform::ads {

class BannerView;

// What the local service puts on screen, in the UI model so that the window draws it and tests
// press it: a full-screen ad (or the ad inspector) covers the game with a close button; a
// loaded banner is a strip at its place. All of it sits under the canvas "Ad Overlay", kept
// across scenes, above every other canvas:
//   Ad Overlay/Full Screen Ad, Ad Overlay/Full Screen Ad/Close
//   Ad Overlay/Banner N (N the view's id)
class AdOverlay {
public:
    static constexpr const char* kRootName = "Ad Overlay";
    static constexpr const char* kFullScreenName = "Full Screen Ad";
    static constexpr const char* kCloseName = "Close";

    explicit AdOverlay(World& world) : world_(world) {}

    // Covers the screen with `title`; the body and the close button report their presses.
    void ShowFullScreen(const std::string& title, std::function<void()> onClick, std::function<void()> onClose);
    void HideFullScreen();
    Button* closeButton() const;

    void ShowStrip(BannerView& view);
    void HideStrip(const BannerView& view);

private:
    GameObject& Root();

    World& world_;
    Handle<GameObject> root_;
    Handle<GameObject> fullScreen_;
};

} // namespace platform::ads
