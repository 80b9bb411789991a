#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "store/ordering/pc.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class CartItem;

// The order program on the computer's monitor: tabbed screens and the cart beside the first
// two, redrawn whenever the computer's cart changes.
class PCMonitor : public platform::Component {
public:
    // Shows the program; closing goes through the computer's leave button, so the action is
    // not kept.
    void Display(const std::function<void()>& closeAction);

    void Start() override;

    template <class T>
    static void Describe(T& type);

    std::vector<platform::Handle<platform::GameObject>> screens;
    platform::Handle<platform::GameObject> CartScreen;
    std::vector<platform::Handle<platform::Button>> tabs;
    platform::Handle<platform::Text> cartLabel;
    platform::Handle<platform::GameObject> cartItemsParent;
    platform::Handle<CartItem> cartItemPrefab;
    platform::Handle<platform::Text> totalPriceText;
    platform::Handle<platform::Button> clearCartButton;
    platform::Handle<platform::Button> checkoutButton;

private:
    void ToggleActiveScreen(int activeScreenIndex);
    void HandleCartChanged(const PC::Cart& cart);
};

} // namespace Velmora::Brimstall
