#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/money/decimal.h"
#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"

namespace platform {
class GameObject;
class Text;
class Transform;
class VirtualCamera;
} // namespace platform

class DeliveryObj;

namespace Velmora::Brimstall {

class IPurchasable;
class PlayerController;
struct GameData;

// The ordering computer: it boots the order program on its monitor, keeps the cart, turns it
// into paid orders and delivers them one after another at the store's delivery point.
class PC : public InteractionProperties, public IInteractable {
public:
    // Units per purchasable, in the order they were first added.
    using Cart = std::vector<std::pair<IPurchasable*, int>>;

    static const platform::Handle<PC>& Instance() { return instance_; }

    void toggleInteraction(bool istrue);
    void Interact(PlayerController& by) override;
    void OnFocused() override;
    void OnDefocused() override;
    void OnOutline() override;
    void OffOutline() override;
    void LeaveCounter();

    void AddToCart(IPurchasable& purchasable, int amount);
    void RemoveFromCart(const IPurchasable& purchasable);
    void ClearCart();
    void Checkout();
    void InitializeStackList();
    // A season-pass reward: delivered at once, free.
    void GetBattelPassReward(IPurchasable& ProductData);

    const Cart& cart() const { return cart_; }
    const std::vector<IPurchasable*>& PurchaseOrders() const { return purchaseOrders; }
    const std::vector<platform::Handle<platform::GameObject>>& Rows() const { return DeliveryObjList; }
    bool IsProcessing() const { return isProcessing; }

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::VirtualCamera> monitorCamera;
    platform::Handle<platform::Text> monitorText;
    float loadingDuration = 2;
    int totalBarSegments = 50;
    // Set by the HUD's skip; cleared when the next order starts.
    bool SkipLoop = false;
    platform::Handle<::DeliveryObj> DeliveryObj;
    platform::Handle<platform::GameObject> SpownPoint;
    // The order screen shown now; hidden when the player leaves.
    platform::Handle<platform::GameObject> UIObj;
    platform::Event<const Cart&> OnCartChanged;
    platform::Handle<platform::Text> StackDeliveryText;

private:
    void NextTutorial(std::string_view milestone);
    platform::Routine LoadOrderProgram();
    platform::Decimal CalculateOrderPrice(const std::vector<IPurchasable*>& orders) const;
    platform::Routine ProcessOrder();
    void DeliverOrder(IPurchasable* order);
    void HandleOnSave(GameData& data) const;
    void ShowBar(int filled, int percent);

    static inline platform::Handle<PC> instance_;

    platform::Handle<PlayerController> player;
    Cart cart_;
    std::vector<IPurchasable*> purchaseOrders;
    std::vector<platform::Handle<platform::GameObject>> DeliveryObjList;
    bool isProcessing = false;
};

} // namespace Velmora::Brimstall
