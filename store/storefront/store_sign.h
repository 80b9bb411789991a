#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/math.h"
#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"

namespace platform {
class Image;
class Material;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The open/closed sign: opens and closes the store for new customers. Its face is a texture
// offset on its material, blended towards the open or the closed face.
class StoreSign : public InteractionProperties, public IInteractable {
public:
    static constexpr platform::Vector2 kOpenFace{0, 0};
    static constexpr platform::Vector2 kClosedFace{0, 0.53f};

    // The sign's state, copied into the store hub.
    bool isOpen = false;
    platform::Handle<platform::Text> ShopSts_Text;
    // Not used by the sign.
    platform::Handle<platform::Text> Day_NightIcon;
    platform::Handle<platform::Image> Day_Night_IndicatorBar;
    platform::Material* SignMaterial = nullptr;
    platform::Vector2 targetOffSet{0, 0};
    // Blend rate of the face per second; the face changes only when it is positive.
    float Speed = 0;

    // The scene lists the sign after the hub, so this runs after the opening sequence has opened
    // the store: the sign has the last word.
    void Start() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    void OnOutline() override;
    void OffOutline() override;

    // Bound to a HUD button.
    void UIStoreButton_Fun();
    // Turns the sign to the given side; the tutorial keeps a first store shut while it teaches.
    void SetOpen(bool open);
    // Bound to the tutorial's "open the store" task: a store opened early counts at once.
    void RemindTutorial();

    template <class T>
    static void Describe(T& type);

private:
    void Toggle();
    void ShowState();
    platform::Routine ChangeFace();
};

} // namespace Velmora::Brimstall
