/*
 * Builds the ad visuals out of ordinary UI objects under one canvas that is created on first use.
 * A full-screen cover is tracked by a handle and replaced when another is shown, while banner
 * strips are found again by a name made from the view's id. Presses are only passed on, to the
 * callbacks given or to the banner view; taking a cover down is left to the caller through
 * HideFullScreen.
 */
#include "platform/ads/ad_overlay.h"

#include "platform/ads/banner_view.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::ads {

namespace {
// Sorting order of the ad canvas; a game canvas given a higher one would be drawn over the ads.
constexpr int kOverTheGame = 30000;

RectTransform& AddElement(World& world, std::string name, GameObject& parent) {
    return *world.CreateObject(std::move(name), &parent.transform())->AddComponent<RectTransform>();
}

// With a zero size delta and offset the rectangle is exactly the area between its anchors, so {0,
// 0} to {1, 1} fills the parent.
void Stretch(RectTransform& rect, Vector2 min, Vector2 max) {
    rect.SetAnchors(min, max);
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
}

Text& AddLabel(World& world, GameObject& parent, std::string text, float fontSize, Color color) {
    RectTransform& rect = AddElement(world, "Label", parent);
    Stretch(rect, {0, 0}, {1, 1});
    Text& label = *rect.gameObject().AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // The label covers its whole parent, so it must let presses through to the button there.
    label.raycastTarget = false;
    return label;
}

// Where a strip's pivot sits on screen, as fractions of it.
Vector2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enum, which is placed at the top centre.
    return {0.5f, 1};
}

std::string StripName(const BannerView& view) { return "Banner " + std::to_string(view.id()); }
} // namespace

GameObject& AdOverlay::Root() {
    // The handle is asked each time, so a root that has gone is built anew instead of being used.
    if (GameObject* root = root_.get()) return *root;
    GameObject* root = world_.CreateObject(kRootName);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->sortingOrder = kOverTheGame;
    world_.DontDestroyOnLoad(*root);
    root_ = root;
    return *root;
}

void AdOverlay::ShowFullScreen(const std::string& title, std::function<void()> onClick, std::function<void()> onClose) {
    HideFullScreen();
    GameObject& root = Root();
    RectTransform& cover = AddElement(world_, kFullScreenName, root);
    Stretch(cover, {0, 0}, {1, 1});
    cover.gameObject().AddComponent<Image>()->color = {0.08f, 0.09f, 0.12f, 0.96f};
    cover.gameObject().AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    AddLabel(world_, cover.gameObject(), title, 40, Color::White());

    RectTransform& close = AddElement(world_, kCloseName, cover.gameObject());
    // Anchor and pivot are both the top right corner, so the offset below is an inset: the button
    // spans 24 to 144 pixels from the right edge and 24 to 80 from the top.
    close.anchorMin = close.anchorMax = close.pivot = {1, 1};
    close.anchoredPosition = {-24, -24};
    close.sizeDelta = {120, 56};
    close.gameObject().AddComponent<Image>()->color = {0.85f, 0.85f, 0.88f, 1};
    close.gameObject().AddComponent<Button>()->onClick.AddListener(std::move(onClose));
    AddLabel(world_, close.gameObject(), "Close", 24, Color::Black());
    fullScreen_ = &cover.gameObject();
}

void AdOverlay::HideFullScreen() {
    if (GameObject* cover = fullScreen_.get()) world_.Destroy(cover);
    // Cleared at once, so closeButton finds nothing as soon as the cover is taken down.
    fullScreen_.reset();
}

Button* AdOverlay::closeButton() const {
    GameObject* cover = fullScreen_.get();
    if (!cover) return nullptr;
    for (Transform* child : cover->transform().children()) {
        if (child->gameObject().name() == kCloseName) return child->gameObject().GetComponent<Button>();
    }
    return nullptr;
}

void AdOverlay::ShowStrip(BannerView& view) {
    HideStrip(view);
    RectTransform& strip = AddElement(world_, StripName(view), Root());
    // One point serves as anchor and pivot, which keeps the strip inside the screen: for
    // BottomRight, {1, 0} puts the strip's own bottom right corner on the screen's.
    strip.anchorMin = strip.anchorMax = strip.pivot = AnchorOf(view.position());
    strip.sizeDelta = {static_cast<float>(view.size().width), static_cast<float>(view.size().height)};
    strip.gameObject().AddComponent<Image>()->color = {0.95f, 0.93f, 0.80f, 1};
    // The weak pointer keeps the button from prolonging the view's life; a press after the view is
    // gone does nothing.
    strip.gameObject().AddComponent<Button>()->onClick.AddListener([weak = view.weak_from_this()] {
        if (auto v = weak.lock()) v->Click();
    });
    AddLabel(world_, strip.gameObject(), "Test ad", 18, Color::Black());
    // Sits under a full-screen ad that is up.
    strip.transform().SetSiblingIndex(0);
}

void AdOverlay::HideStrip(const BannerView& view) {
    // Uses the handle rather than Root(), so hiding a strip before anything was shown does not
    // create the canvas.
    GameObject* root = root_.get();
    if (!root) return;
    const std::string name = StripName(view);
    for (Transform* child : root->transform().children()) {
        // A destroyed strip may still be listed among the children, and the alive check passes
        // over it.
        if (child->gameObject().name() == name && child->gameObject().alive()) world_.Destroy(&child->gameObject());
    }
}

} // namespace platform::ads
