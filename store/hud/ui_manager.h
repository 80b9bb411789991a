#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class Box;
class BoxInfo;
class CashRegister;
class ChatBubble;
class HoldButton;
class IPurchasable;
class InteractMessage;
class Message;
class PCMonitor;
class PaymentTerminal;
class PriceCustomizer;
class SkipDialog;
class SummaryScreen;
class VirtualKeyboard;

// The store scene's head-up display and the one place the rest of the store reaches it: the
// panels, the context buttons that others show and bind to an action, the delivery skip, the
// customer boost, the hold rings, the home, quit and rate buttons and the timed ad break.
class UIManager : public platform::Component {
public:
    // A button's action; an empty one does nothing.
    using Action = std::function<void()>;

    // Set in the creation step, never cleared: the next store scene's HUD replaces it.
    static inline platform::Handle<UIManager> Instance;
    // Seconds the ad break waits: 80 for the first one of the run, 100 for every later one.
    static inline int DelyTimer = 80;

    // The panels, as the rest of the store reads them.
    const platform::Handle<Velmora::Brimstall::Message>& Message() const { return message; }
    const platform::Handle<Velmora::Brimstall::PriceCustomizer>& PriceCustomizer() const { return priceCustomizer; }
    const platform::Handle<Velmora::Brimstall::PCMonitor>& PCMonitor() const { return pcMonitor; }
    const platform::Handle<Velmora::Brimstall::CashRegister>& CashRegister() const { return cashRegister; }
    const platform::Handle<Velmora::Brimstall::PaymentTerminal>& PaymentTerminal() const { return paymentTerminal; }
    const platform::Handle<Velmora::Brimstall::SummaryScreen>& SummaryScreen() const { return summaryScreen; }
    const platform::Handle<Velmora::Brimstall::SkipDialog>& SkipDialog() const { return skipDialog; }
    const platform::Handle<Velmora::Brimstall::InteractMessage>& InteractMessage() const { return interactMessage; }
    const platform::Handle<Velmora::Brimstall::VirtualKeyboard>& VirtualKeyboard() const { return virtualKeyboard; }

    // Context buttons: each shows or hides its button and replaces the handlers code gave it
    // with one running `action`; handlers bound in scene data stay.
    void ToggleThrowButton(bool active, Action action = {});
    void ToggleOpenButton(bool active, Action action = {});
    void ToggleCloseButton(bool active, Action action = {});
    // The hold buttons also run the action again and again while held.
    void TogglePlaceButton(bool active, Action action = {});
    void ToggleTakeButton(bool active, Action action = {});
    void ToggleSetPriceButton(bool active, Action action = {});
    void ToggleReturnButton(bool active, Action action = {});
    void ToggleRotateButton(bool active, Action LeftAction = {}, Action RightAction = {});

    void ToggleInteractButton(bool active);
    void ToggleFurniture_InteractButton(bool active);
    void ToggleCrosshair(bool active);
    void ToggleJoystick(bool active);
    // The whole HUD, put away while a full-screen panel covers the store: not drawn and out of
    // reach of taps, while its clocks and timers run on.
    void ToggleHud(bool shown);
    bool HudShown() const;

    // Hides every context button, unbound, and the interact button; shows the joystick.
    void RemoveAllTheButtons();
    // The buttons for what is carried: throw, open, close, place and take.
    void HideCarryButtons();
    void DisplayBoxInfo(Box& box);
    void HideBoxInfo();
    // Above 0.2 both rings show, filled to the progress; otherwise they hide.
    void UpdateHoldProgress(float progress);
    // The order a delivery skip now applies to.
    void UpdateSkipAmount(const IPurchasable& Obj);
    void UpdateDeliveryTimer(int time);
    // Skips the current order's wait: `Istrue` after a rewarded ad, else against the premium
    // balance, which is compared and never charged.
    void SkipDelivery_Timer(bool Istrue);
    ChatBubble* ShowChatBubble(const std::string& chat, platform::Transform& speaker);

    // Bound to buttons in scene data.
    void IncressCustomer_Rate();
    void HomeButton();
    void QuiteButton();
    void RateUs();
    void OnThrowButton();

    // The store's listing page of this app.
    static std::string AppStoreLink();

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::Image> crosshair;
    platform::Handle<platform::GameObject> joystick;
    platform::Handle<platform::Button> interactButton;
    platform::Handle<platform::Button> Furniture_interactButton;
    platform::Handle<BoxInfo> boxInfo;
    platform::Handle<Velmora::Brimstall::Message> message;
    platform::Handle<Velmora::Brimstall::PriceCustomizer> priceCustomizer;
    platform::Handle<Velmora::Brimstall::PCMonitor> pcMonitor;
    platform::Handle<platform::Button> Skip_AdDeliveryButton;
    platform::Handle<platform::Button> Skip_PaidDeliveryTimer;
    platform::Handle<platform::Button> DeliveryButton;
    // Its parent object is the delivery-timer panel.
    platform::Handle<platform::Text> deliveryTimerText;
    platform::Handle<platform::Text> DeliverySkipText;
    platform::Handle<platform::Image> holdProgressImage;
    platform::Handle<platform::Image> holdProgressImage2;
    platform::Handle<Velmora::Brimstall::CashRegister> cashRegister;
    platform::Handle<Velmora::Brimstall::PaymentTerminal> paymentTerminal;
    platform::Handle<Velmora::Brimstall::SummaryScreen> summaryScreen;
    platform::Handle<Velmora::Brimstall::SkipDialog> skipDialog;
    platform::Handle<Velmora::Brimstall::InteractMessage> interactMessage;
    platform::Handle<Velmora::Brimstall::VirtualKeyboard> virtualKeyboard;
    platform::Handle<ChatBubble> chatBubblePrefab;
    platform::Handle<platform::Button> throwButton;
    platform::Handle<platform::Button> openButton;
    platform::Handle<platform::Button> closeButton;
    platform::Handle<HoldButton> placeButton;
    platform::Handle<HoldButton> takeButton;
    platform::Handle<platform::Button> setPriceButton;
    platform::Handle<platform::Button> returnButton;
    platform::Handle<platform::Button> LeftRotateButton;
    platform::Handle<platform::Button> RightRotateButton;
    int Boost_CustomerValue = 0;
    platform::Handle<platform::GameObject> StackDeliveryUI;
    platform::Handle<platform::GameObject> ShopPanel;
    std::vector<platform::Handle<platform::Button>> ShopeButtons;
    platform::Handle<platform::Button> Shop_ClossButton;
    platform::Handle<platform::GameObject> AdPanel;
    platform::Handle<platform::Text> AdLoadingText;
    platform::Handle<platform::Text> MannagerPriceText;
    float MannagerPrice = 1000;
    platform::Handle<platform::Button> hireMannagerButton;
    platform::Handle<platform::Canvas> canvas;
    // The order the delivery queue started last; none before the first.
    const IPurchasable* CurrentObj = nullptr;

private:
    void ToggleDeliveryTimer(bool active);
    void ToggleShopPanel(bool istrue);
    void SkipDeliveryByAd();
    platform::Routine InterstitialLoop();
};

} // namespace Velmora::Brimstall
