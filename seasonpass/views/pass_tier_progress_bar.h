#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Slider;
class Text;
} // namespace platform

namespace Orrindale {

// The bar of one pass level: its progress, its number, its locked look and its skip button.
class PassTierProgressBar : public platform::Component {
public:
    platform::Handle<platform::Slider> tierSliderBar;
    int tierLevel = 0;
    platform::Handle<platform::Text> textLevel;
    platform::Handle<platform::GameObject> lockedColor;
    // The unlocked look sits under the locked one, which is what is switched.
    platform::Handle<platform::GameObject> unlockedColor;
    // The tier skip, bound in the scene to the pass's UnlockNextTier.
    platform::Handle<platform::GameObject> payProgressButton;

    void Start() override;

    // The level is passed: full bar, no lock, no skip.
    void UnlockedTier();
    // The level is ahead: empty bar, locked, no skip.
    void LockedTier();
    // A hook for a button or an animation to bind to.
    void UnlockEffectsTier() {}

    template <class T>
    static void Describe(T& type);
};

} // namespace Orrindale
