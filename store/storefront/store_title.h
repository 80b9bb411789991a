#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "store/player/interaction_properties.h"

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The store's name board and its rename panel: the name is changed for premium money, and the
// panel's label may be white or black. Only a paid name reaches the board and the save file.
class StoreTitle : public InteractionProperties {
public:
    static constexpr const char* kColorKey = "StoreTitleColor";

    // The editable name; its colour is the title colour.
    platform::Handle<platform::Text> UIStoreName;
    // The name on the storefront.
    platform::Handle<platform::Text> StoreMainText;
    platform::Handle<platform::Button> WhiteColorButton;
    platform::Handle<platform::Button> BlackColorButton;
    platform::Handle<platform::Text> SaveAmountPrice;
    // Selection marks of the swatches: 0 black, 1 white.
    std::vector<platform::Handle<platform::Image>> SelectedImage;
    // In premium money.
    int PriceNumber = 0;
    // What the label showed when editing began.
    std::string RealName;

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the panel's buttons.
    void ChangeName();
    void SaveText();

    template <class T>
    static void Describe(T& type);

private:
    void Tint(bool white);
    void SelectSwatch(int index);

    // The name last loaded or paid for; what the save keeps.
    std::string boardName;
    platform::EventToken whiteToken = 0;
    platform::EventToken blackToken = 0;
    platform::EventToken saveToken = 0;
};

} // namespace Velmora::Brimstall
