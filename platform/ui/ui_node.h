#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class CanvasElement;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Text;

// The UI components of one object, sorted by role. Check `alive()` (and `enabled()`, but for
// the RectTransform) before use.
struct UiNode {
    RectTransform* rect = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Text* text = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<std::pair<Component*, CanvasElement*>> elements;

    // The components it was sorted from, with their ids: the node is rebuilt when they change.
    std::vector<std::pair<const Component*, std::uint64_t>> signature;
    std::uint64_t lastPass = 0;
};

// The nodes of the objects the canvases walk, kept from frame to frame: finding components by
// type on every element several times a frame costs more than the whole layout.
class UiNodes {
public:
    const UiNode& Of(const GameObject& object);
    // Starts a pass; now and then forgets the objects that the last passes did not reach.
    void BeginPass();

private:
    static constexpr std::uint64_t kPassesBetweenSweeps = 64;

    std::unordered_map<const GameObject*, UiNode> nodes_;
    std::uint64_t pass_ = 1;
};

} // namespace platform
