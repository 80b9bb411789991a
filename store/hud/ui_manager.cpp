/*
 * Runs the store's HUD: it shows and hides panels and buttons, and binds the carry, price, return
 * and rotate buttons to whatever action the caller hands in. Awake wires the fixed buttons, and
 * Start sets the opening state and launches the loop that shows interstitial ads. A delivery skip
 * starts from UpdateSkipAmount, which notes the purchase, and reaches the PC through
 * SkipDelivery_Timer, paid or earned by an ad. Most references are checked before use, so a HUD
 * that lacks some parts still runs.
 */
#include "store/hud/ui_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/external_link.h"
#include "platform/text/format.h"
#include "platform/text/uri_escape.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/purchasable.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/chat_bubble.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/hub/held_box.h"
#include "store/hud/box_info.h"
#include "store/hud/interact_message.h"
#include "store/hud/message.h"
#include "store/hud/price_customizer.h"
#include "store/hud/rewarded_ad.h"
#include "store/hud/timer_text.h"
#include "store/ordering/pc.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/hold_button.h"
#include "store/seams/ad_requests.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/stock/box.h"
#include "store/storefront/virtual_keyboard.h"

namespace Velmora::Brimstall {

namespace {
constexpr const char* kAppStoreHost = "apps.velmora.games";
constexpr int kHomeScene = 1;
constexpr int kAdCountdownSeconds = 5;
// Seconds between rounds once the first interstitial has been shown.
constexpr int kLaterAdWait = 100;

// Accepts null, so callers can pass a handle's pointer without checking it first.
void SetActive(const platform::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// Calling an empty std::function throws, so the wrapper turns a missing action into a press that
// does nothing.
std::function<void()> Runner(UIManager::Action action) {
    return [action = std::move(action)] {
        if (action) action();
    };
}

// Clears before adding, so toggling a button repeatedly leaves it with the latest action instead
// of piling them up.
void Rebind(platform::UiEvent<>& event, UIManager::Action action) {
    event.RemoveAllListeners();
    event.AddListener(Runner(std::move(action)));
}

// Rebinds when hiding as well, so an action from an earlier showing, with whatever it captured,
// doesn't stay on the button.
void Toggle(platform::Button* button, bool active, UIManager::Action action) {
    if (!button) return;
    SetActive(button, active);
    Rebind(button->onClick, std::move(action));
}

// The action is bound twice, to the click and to the hold, so it is copied and not moved. The null
// check is repeated here because onHold is read after Toggle returns.
void ToggleHold(HoldButton* button, bool active, const UIManager::Action& action) {
    if (!button) return;
    Toggle(button, active, action);
    Rebind(button->onHold, action);
}
} // namespace

void UIManager::Awake() {
    // Set in Awake so that it is in place before this object's Start runs.
    Instance = this;
    canvas = gameObject().GetComponentInChildren<platform::Canvas>();
    if (Skip_AdDeliveryButton) Skip_AdDeliveryButton->onClick.AddListener(*this, [this] { SkipDeliveryByAd(); });
    // False means the skip has to pass the balance check; the ad button's path passes true.
    if (Skip_PaidDeliveryTimer) Skip_PaidDeliveryTimer->onClick.AddListener(*this, [this] { SkipDelivery_Timer(false); });
    if (DeliveryButton) {
        DeliveryButton->onClick.AddListener(*this, [this] {
            if (StackDeliveryUI) StackDeliveryUI->SetActive(true);
        });
    }
    for (const auto& button : ShopeButtons) {
        if (button) button->onClick.AddListener(*this, [this] { ToggleShopPanel(true); });
    }
    if (Shop_ClossButton) Shop_ClossButton->onClick.AddListener(*this, [this] { ToggleShopPanel(false); });
}

// Puts the HUD into its opening state: no box info, no carry buttons, no delivery timer and an
// empty hold ring.
void UIManager::Start() {
    HideBoxInfo();
    RemoveAllTheButtons();
    ToggleDeliveryTimer(false);
    UpdateHoldProgress(0);
    if (IAdRequests* ads = IAdRequests::instance()) ads->ShowBannerWithNewPosition(BannerAnchor::TopLeft);
    StartCoroutine(InterstitialLoop());
    if (MannagerPriceText) MannagerPriceText->text = platform::Format("Price:  ${0}", MannagerPrice);
}

void UIManager::ToggleThrowButton(bool active, Action action) { Toggle(throwButton.get(), active, std::move(action)); }
void UIManager::ToggleOpenButton(bool active, Action action) { Toggle(openButton.get(), active, std::move(action)); }
void UIManager::ToggleCloseButton(bool active, Action action) { Toggle(closeButton.get(), active, std::move(action)); }
void UIManager::TogglePlaceButton(bool active, Action action) { ToggleHold(placeButton.get(), active, action); }
void UIManager::ToggleTakeButton(bool active, Action action) { ToggleHold(takeButton.get(), active, action); }
void UIManager::ToggleSetPriceButton(bool active, Action action) { Toggle(setPriceButton.get(), active, std::move(action)); }
void UIManager::ToggleReturnButton(bool active, Action action) { Toggle(returnButton.get(), active, std::move(action)); }

void UIManager::ToggleRotateButton(bool active, Action LeftAction, Action RightAction) {
    Toggle(LeftRotateButton.get(), active, std::move(LeftAction));
    Toggle(RightRotateButton.get(), active, std::move(RightAction));
}

void UIManager::ToggleInteractButton(bool active) { SetActive(interactButton.get(), active); }
void UIManager::ToggleFurniture_InteractButton(bool active) { SetActive(Furniture_interactButton.get(), active); }
void UIManager::ToggleCrosshair(bool active) { SetActive(crosshair.get(), active); }

void UIManager::ToggleJoystick(bool active) {
    if (joystick) joystick->SetActive(active);
}

// Switches the canvas component and not its game object, so panels keep their own active state for
// when the HUD comes back.
void UIManager::ToggleHud(bool shown) {
    if (canvas) canvas->SetEnabled(shown);
}

bool UIManager::HudShown() const { return canvas && canvas->enabled(); }

// Acts on the text's parent, so the whole timer panel goes with the text. A text without a parent
// is left alone.
void UIManager::ToggleDeliveryTimer(bool active) {
    if (!deliveryTimerText) return;
    if (platform::Transform* panel = deliveryTimerText->transform().parent()) panel->gameObject().SetActive(active);
}

void UIManager::ToggleShopPanel(bool istrue) {
    if (ShopPanel) ShopPanel->SetActive(istrue);
}

void UIManager::HideCarryButtons() {
    ToggleThrowButton(false);
    ToggleOpenButton(false);
    ToggleCloseButton(false);
    TogglePlaceButton(false);
    ToggleTakeButton(false);
}

// Returns the controls to plain walking: the joystick is turned on while the buttons go. The
// return and furniture buttons are not touched here.
void UIManager::RemoveAllTheButtons() {
    ToggleInteractButton(false);
    ToggleJoystick(true);
    HideCarryButtons();
    ToggleSetPriceButton(false);
    ToggleRotateButton(false);
}

void UIManager::DisplayBoxInfo(Box& box) {
    if (!boxInfo) return;
    SetActive(boxInfo.get(), true);
    boxInfo->UpdateInfo(box);
}

void UIManager::HideBoxInfo() { SetActive(boxInfo.get(), false); }

void UIManager::UpdateHoldProgress(float progress) {
    // Up to and including 0.2 the ring stays hidden, so a short tap doesn't flash it. Above that
    // it appears already partly filled: 0.5 shows half, and 1.3 is cut to a full ring.
    if (progress > 0.2f) {
        // The first image's state decides for both, so the pair is switched on once and not on
        // each update.
        if (holdProgressImage && !holdProgressImage->gameObject().activeSelf()) {
            SetActive(holdProgressImage.get(), true);
            SetActive(holdProgressImage2.get(), true);
        }
        const float fill = std::clamp(progress, 0.0f, 1.0f);
        if (holdProgressImage) holdProgressImage->fillAmount = fill;
        if (holdProgressImage2) holdProgressImage2->fillAmount = fill;
    } else {
        SetActive(holdProgressImage.get(), false);
        SetActive(holdProgressImage2.get(), false);
    }
}

// Remembers which purchase a skip applies to. Until this has been called, SkipDelivery_Timer
// returns without doing anything.
void UIManager::UpdateSkipAmount(const IPurchasable& Obj) {
    if (DeliverySkipText) DeliverySkipText->text = "Skip:" + std::to_string(Obj.SkipValue());
    CurrentObj = &Obj;
}

// Shows the panel, writes the time, and hides the panel again once less than a second is left. A
// time of 65 reads "01:05"; at 0 the text is still written, but the panel ends up hidden.
void UIManager::UpdateDeliveryTimer(int time) {
    ToggleDeliveryTimer(true);
    if (deliveryTimerText) deliveryTimerText->text = "Next Delivery:\n" + TimerText(time);
    if (time < 1) ToggleDeliveryTimer(false);
}

// Pressing again replaces the earlier claim, so several presses before one reward lead to one
// skip.
void UIManager::SkipDeliveryByAd() {
    RewardedAd::Request(*this, [this] { SkipDelivery_Timer(true); });
}

// Istrue marks a skip earned by an ad, which goes ahead whatever the balance is. Either way the
// wait isn't ended here: the method only raises the PC's SkipLoop flag and shows the timer panel.
void UIManager::SkipDelivery_Timer(bool Istrue) {
    if (!CurrentObj) return;
    const DataManager* data = DataManager::Instance.get();
    const bool affordable = data && data->PlayerPaidMoney() > platform::Decimal(CurrentObj->SkipValue());
    if (!affordable && !Istrue) return;
    if (PC* pc = PC::Instance().get()) pc->SkipLoop = true;
    ToggleDeliveryTimer(true);
}

// Puts a copy of the bubble template on the canvas and starts it for the speaker. The result is
// null if the template or canvas is missing, or if the copy has no ChatBubble, so callers must
// check it.
ChatBubble* UIManager::ShowChatBubble(const std::string& chat, platform::Transform& speaker) {
    if (!chatBubblePrefab || !canvas) {
        platform::Debug::LogWarning("The HUD has no chat bubble template or no canvas: the line goes unsaid");
        return nullptr;
    }
    platform::GameObject* shown = world().Instantiate(chatBubblePrefab->gameObject(), &canvas->transform());
    ChatBubble* bubble = shown ? shown->GetComponent<ChatBubble>() : nullptr;
    if (!bubble) return nullptr;
    // First among the canvas's children: drawn behind the rest of the HUD.
    shown->transform().SetAsFirstSibling();
    bubble->Show(chat, speaker);
    return bubble;
}

void UIManager::IncressCustomer_Rate() {
    const DataManager* data = DataManager::Instance.get();
    if (data && data->PlayerPaidMoney() > platform::Decimal(Boost_CustomerValue)) {
        if (message) message->Log("Successfully Increased Customers.", platform::Color::Green(), 2);
        if (GameConfig* config = GameConfig::Instance()) config->Initialize_Value(1, 2);
    } else if (message) {
        message->Log("Don't Have Enough Money!", platform::Color::Red(), 2);
    }
}

void UIManager::HomeButton() {
    if (ISceneRequests* loader = ISceneRequests::instance()) loader->LoadSceneNo(kHomeScene);
}

void UIManager::QuiteButton() { platform::Application::Quit(); }

// The identifier is escaped so that its characters can't break the link's query.
std::string UIManager::AppStoreLink() {
    return std::string("https://") + kAppStoreHost + "/store/apps/details?id=" +
           platform::EscapeUriData(platform::Application::identifier());
}

void UIManager::RateUs() { platform::ExternalLink::Open(AppStoreLink()); }

void UIManager::OnThrowButton() {
    // The box in the hands, not the one delivered last: that may lie on the floor.
    Box* held = HeldBox();
    if (!held) return;
    // The press may come long after this call, so the action holds a handle and checks it, in case
    // the box is gone by then.
    const platform::Handle<Box> box = held;
    ToggleThrowButton(true, [box] {
        if (box) box->Throw();
    });
}

// Repeats for as long as the coroutine runs: wait out the tutorial, wait DelyTimer seconds, check
// that an ad is ready, count down, show it.
platform::Routine UIManager::InterstitialLoop() {
    for (;;) {
        // Looked at once at the start of each round, so a tutorial that begins during the wait
        // below doesn't hold that round back.
        if (TutorialRunning()) co_await platform::WaitUntil{[] { return !TutorialRunning(); }};
        co_await platform::WaitForSeconds{static_cast<float>(DelyTimer)};
        // The countdown holds the player up for an ad: with none to show it waits for the next round.
        const IAdRequests* ready = IAdRequests::instance();
        // Going back to the top means another full DelyTimer wait before the next check.
        if (!ready || !ready->InterstitialReady()) continue;
        if (AdPanel) AdPanel->SetActive(true);
        int counter = kAdCountdownSeconds;
        // Counts down before writing, so the player sees 00:04, 00:03, 00:02, 00:01 and 00:00 for
        // a second each, five seconds in all.
        do {
            --counter;
            if (AdLoadingText) AdLoadingText->text = "Serving AD..<color=green>" + TimerText(counter) + "</color>";
            co_await platform::WaitForSeconds{1};
        } while (counter > 0);
        // Fetched again because the ad layer may have gone away during the countdown.
        if (IAdRequests* ads = IAdRequests::instance()) ads->ShowInterstitial();
        if (AdPanel) AdPanel->SetActive(false);
        // Reached only after a full countdown, so rounds without a ready ad keep the starting
        // wait.
        DelyTimer = kLaterAdWait;
    }
}

// Publishes the HUD's references and settings by name, and its parameterless actions as
// operations. The names are separate strings, so renaming a member doesn't rename its entry.
template <class T>
void UIManager::Describe(T& type) {
    type.Field("crosshair", &UIManager::crosshair)
        .Field("joystick", &UIManager::joystick)
        .Field("interactButton", &UIManager::interactButton)
        .Field("Furniture_interactButton", &UIManager::Furniture_interactButton)
        .Field("boxInfo", &UIManager::boxInfo)
        .Field("message", &UIManager::message)
        .Field("pcMonitor", &UIManager::pcMonitor)
        .Field("priceCustomizer", &UIManager::priceCustomizer)
        .Field("Skip_AdDeliveryButton", &UIManager::Skip_AdDeliveryButton)
        .Field("Skip_PaidDeliveryTimer", &UIManager::Skip_PaidDeliveryTimer)
        .Field("DeliveryButton", &UIManager::DeliveryButton)
        .Field("deliveryTimerText", &UIManager::deliveryTimerText)
        .Field("DeliverySkipText", &UIManager::DeliverySkipText)
        .Field("holdProgressImage", &UIManager::holdProgressImage)
        .Field("holdProgressImage2", &UIManager::holdProgressImage2)
        .Field("cashRegister", &UIManager::cashRegister)
        .Field("paymentTerminal", &UIManager::paymentTerminal)
        .Field("interactMessage", &UIManager::interactMessage)
        .Field("virtualKeyboard", &UIManager::virtualKeyboard)
        .Field("summaryScreen", &UIManager::summaryScreen)
        .Field("skipDialog", &UIManager::skipDialog)
        .Field("chatBubblePrefab", &UIManager::chatBubblePrefab)
        .Field("throwButton", &UIManager::throwButton)
        .Field("openButton", &UIManager::openButton)
        .Field("closeButton", &UIManager::closeButton)
        .Field("placeButton", &UIManager::placeButton)
        .Field("takeButton", &UIManager::takeButton)
        .Field("setPriceButton", &UIManager::setPriceButton)
        .Field("returnButton", &UIManager::returnButton)
        .Field("LeftRotateButton", &UIManager::LeftRotateButton)
        .Field("RightRotateButton", &UIManager::RightRotateButton)
        .Field("Boost_CustomerValue", &UIManager::Boost_CustomerValue)
        .Field("StackDeliveryUI", &UIManager::StackDeliveryUI)
        .Field("ShopPanel", &UIManager::ShopPanel)
        .Field("ShopeButtons", &UIManager::ShopeButtons)
        .Field("Shop_ClossButton", &UIManager::Shop_ClossButton)
        .Field("AdPanel", &UIManager::AdPanel)
        .Field("AdLoadingText", &UIManager::AdLoadingText)
        .Field("MannagerPriceText", &UIManager::MannagerPriceText)
        .Field("MannagerPrice", &UIManager::MannagerPrice)
        .Field("hireMannagerButton", &UIManager::hireMannagerButton)
        .Operation("IncressCustomer_Rate", &UIManager::IncressCustomer_Rate)
        .Operation("HomeButton", &UIManager::HomeButton)
        .Operation("QuiteButton", &UIManager::QuiteButton)
        .Operation("RateUs", &UIManager::RateUs)
        .Operation("OnThrowButton", &UIManager::OnThrowButton);
}

BRIM_REGISTER_TYPE(UIManager);

} // namespace Velmora::Brimstall
