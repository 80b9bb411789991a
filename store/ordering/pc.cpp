/*
 * Runs the ordering computer from the player's first tap to the delivered goods. Interact ties the
 * player to the screen and starts the loading routine, which ends by opening the order program;
 * LeaveCounter releases the player again. The cart methods change cart_ and announce it through
 * OnCartChanged. Checkout turns the cart into single units in purchaseOrders, and ProcessOrder
 * takes them from the front, counts down, delivers and rebuilds the waiting rows. The isProcessing
 * flag keeps that to one countdown at a time.
 */
#include "store/ordering/pc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/outline.h"
#include "platform/render/virtual_camera.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/product.h"
#include "store/furniture/furniture.h"
#include "store/hub/store_manager.h"
#include "store/hud/interact_message.h"
#include "store/hud/message_line.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_reports.h"
#include "store/ordering/delivery_obj.h"
#include "store/ordering/order_price.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
const char* const kStandby = "<size=0.5>Standby...";
const char* const kHint = "Tap to turn on the PC and start the Order Program";
constexpr float kShowDelay = 0.5f;

// A negative count would become a huge length after the cast, so it is raised to 0.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), c); }

// A span's minutes and seconds, hours dropped, written without a sign.
std::string MinutesSeconds(int seconds) {
    const int span = std::abs(seconds);
    // 3725 seconds make 62 minutes and 5 seconds; taking the minutes modulo 60 leaves 02:05.
    return platform::Format("{0:00}:{1:00}", (span / 60) % 60, span % 60);
}
} // namespace

void PC::Awake() {
    instance_ = this;
    if (const GameConfig* config = GameConfig::Instance()) {
        if (const int layer = LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()); layer >= 0)
            gameObject().setLayer(layer);
    }
    if (monitorText) monitorText->text = kStandby;
}

void PC::Start() {
    if (DataManager* data = DataManager::Instance.get())
        data->OnSave.Subscribe(*this, [this, data] { HandleOnSave(data->Data()); });
    // During the tutorial the computer starts switched off; toggleInteraction(true) has to be
    // called before it responds again.
    if (TutorialRunning()) toggleInteraction(false);
}

void PC::toggleInteraction(bool istrue) {
    if (auto* collider = GetComponent<platform::BoxCollider>()) collider->SetEnabled(istrue);
    SetEnabled(istrue);
}

// The player's free state, the crosshair and the joystick are taken away here and given back by
// LeaveCounter, so the two must change together.
void PC::Interact(PlayerController& by) {
    player = &by;
    if (monitorCamera) monitorCamera->SetEnabled(true);
    StartCoroutine(LoadOrderProgram());
    by.CurrentState = PlayerController::State::Busy;
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->ToggleCrosshair(false);
        ui->ToggleJoystick(false);
        if (InteractMessage* hint = ui->InteractMessage().get()) hint->Hide();
    }
    OffOutline();
    by.lastInteractable = nullptr;
    NextTutorial(milestone::kComputerOpened);
}

void PC::OnFocused() {
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->InteractMessage()) ui->InteractMessage()->Display(kHint);
}

void PC::OnDefocused() {
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->InteractMessage()) ui->InteractMessage()->Hide();
}

void PC::OnOutline() {
    if (platform::Outline* outline = _outline.get(); outline && !outline->enabled()) outline->SetEnabled(true);
}

void PC::OffOutline() {
    if (platform::Outline* outline = _outline.get(); outline && outline->enabled()) outline->SetEnabled(false);
}

void PC::LeaveCounter() {
    if (monitorCamera) monitorCamera->SetEnabled(false);
    if (monitorText) monitorText->text = kStandby;
    if (PlayerController* by = player.get()) by->CurrentState = PlayerController::State::Free;
    player = nullptr;
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->ToggleCrosshair(true);
        ui->ToggleJoystick(true);
    }
    // PCMonitor::Display stores its own object here, which is how leaving hides the order program.
    if (UIObj) UIObj->SetActive(false);
    NextTutorial(milestone::kComputerLeft);
}

// Rejected orders leave the cart as it was and raise no event.
void PC::AddToCart(IPurchasable& purchasable, int amount) {
    if (amount < 1) {
        platform::Debug::LogWarning("Ignored an order of " + std::to_string(amount) + " x " + purchasable.Name());
        return;
    }
    if (!IsOrderable(purchasable)) {
        platform::Debug::LogWarning(purchasable.Name() + " has no box to deliver it in and cannot be ordered");
        return;
    }
    // Matches by address, so adding 2 and later 3 of the same object gives one entry of 5 in its
    // old place.
    auto entry = std::ranges::find(cart_, &purchasable, &Cart::value_type::first);
    if (entry != cart_.end()) entry->second += amount;
    else cart_.emplace_back(&purchasable, amount);
    OnCartChanged.Raise(cart_);
    PlaySoundEffect(AudioID::Click);
}

// Drops the whole entry, whatever its amount, and raises the event even when nothing matched.
void PC::RemoveFromCart(const IPurchasable& purchasable) {
    std::erase_if(cart_, [&purchasable](const auto& entry) { return entry.first == &purchasable; });
    OnCartChanged.Raise(cart_);
    PlaySoundEffect(AudioID::Click);
}

void PC::ClearCart() {
    cart_.clear();
    OnCartChanged.Raise(cart_);
    PlaySoundEffect(AudioID::Click);
}

void PC::Checkout() {
    // Two of one item and one of another become three units, because units are timed and delivered
    // one by one.
    std::vector<IPurchasable*> units;
    for (const auto& [purchasable, amount] : cart_) {
        for (int i = 0; i < amount; ++i) units.push_back(purchasable);
    }
    // A cart of nothing but empty entries buys nothing either.
    if (units.empty()) {
        ShowOnMessageLine("Cart is empty. Add products or furnitures first.", platform::Color::Red(), 2);
        return;
    }
    DataManager* data = DataManager::Instance.get();
    const platform::Decimal price = CalculateOrderPrice(units);
    // Having exactly the price is enough; without a data manager the order is refused.
    if (data && data->PlayerMoney() >= price) {
        for (const IPurchasable* unit : units) ReportOrderedUnit(*unit);
        // Appended at the back, so orders already waiting keep their turn. units is a separate
        // list, so clearing the cart next loses nothing.
        purchaseOrders.insert(purchaseOrders.end(), units.begin(), units.end());
        ClearCart();
        InitializeStackList();
        // The rows come first because the countdown writes to the first row's timer. If a
        // countdown is already running, this new routine ends at once and the running one reaches
        // the added units.
        StartCoroutine(ProcessOrder());
        data->Spend(price);
        ShowOnMessageLine("Checkout successful!", platform::Color::White(), 2);
        PlaySoundEffect(AudioID::Kaching);
        NextTutorial(milestone::kOrderPlaced);
    } else {
        // Nothing ordered: a tutorial told otherwise would wait for a box that never comes.
        ShowOnMessageLine("You don't have enough money!", platform::Color::Red(), 2);
    }
}

// Rebuilds the rows from purchaseOrders instead of patching them. The first row belongs to the
// order at the front of the queue, so its timer becomes StackDeliveryText.
void PC::InitializeStackList() {
    for (const auto& row : DeliveryObjList) {
        platform::Debug::Log("Loop");
        if (row) world().Destroy(row.get());
    }
    DeliveryObjList.clear();
    // Cleared so that the countdown does not write to the text of a destroyed row.
    StackDeliveryText = nullptr;
    platform::Debug::Log("Purchase List" + std::to_string(purchaseOrders.size()));
    if (!DeliveryObj) {
        if (!purchaseOrders.empty()) platform::Debug::LogWarning("The ordering computer has no delivery row to show its orders with");
        return;
    }
    for (IPurchasable* order : purchaseOrders) {
        platform::GameObject* row = world().Instantiate(DeliveryObj->gameObject(), SpownPoint ? &SpownPoint->transform() : nullptr);
        // The leading :: names the global class; the member DeliveryObj would hide it.
        if (auto* shown = row->GetComponent<::DeliveryObj>()) shown->Initialize_Properties(*order);
        DeliveryObjList.push_back(row);
    }
    if (!DeliveryObjList.empty()) {
        if (auto* first = DeliveryObjList.front()->GetComponent<::DeliveryObj>()) StackDeliveryText = first->DeliveryTimer;
    }
}

void PC::GetBattelPassReward(IPurchasable& ProductData) {
    // Bypasses purchaseOrders, so the reward has no waiting time and does not count in
    // PendingOrdersValue.
    DeliverOrder(&ProductData);
    StartCoroutine(ProcessOrder());
}

void PC::NextTutorial(std::string_view milestone) {
    CompleteTutorialTask(milestone);
}

void PC::ShowBar(int filled, int percent) {
    if (!monitorText) return;
    const std::string bar = Repeat('|', filled) + Repeat('.', totalBarSegments - filled);
    monitorText->text =
        platform::Format("Loading Order Program\nPlease wait...\n<mspace=0.1>[{0}]</mspace>\n{1}%", bar, percent);
}

// A duration of 0 or less skips the loop and goes straight to the full bar.
platform::Routine PC::LoadOrderProgram() {
    float elapsed = 0;
    while (elapsed < loadingDuration) {
        elapsed += platform::Time::deltaTime();
        const float p = std::clamp(loadingDuration > 0 ? elapsed / loadingDuration : 1.0f, 0.0f, 1.0f);
        // With 2 seconds and 50 segments, 0.5 seconds gives p = 0.25 and 12.5, which nearbyint
        // rounds to the even 12 in the default rounding mode; the text shows 25%.
        const auto filled = static_cast<int>(std::nearbyint(p * static_cast<float>(totalBarSegments)));
        ShowBar(std::clamp(filled, 0, std::max(totalBarSegments, 0)), static_cast<int>(std::nearbyint(p * 100.0f)));
        co_await platform::NextFrame{};
    }
    if (monitorText)
        monitorText->text = "Loading Order Program\nPlease wait...\n<mspace=0.1>[" + Repeat('|', totalBarSegments) +
                            "]</mspace>\n100%";
    // Leaves the full bar visible for half a second before the order program opens.
    co_await platform::WaitForSeconds{kShowDelay};
    UIManager* ui = UIManager::Instance.get();
    if (PCMonitor* monitor = ui ? ui->PCMonitor().get() : nullptr) monitor->Display({});
    else platform::Debug::LogWarning("The HUD has no order program to show");
}

platform::Decimal PC::CalculateOrderPrice(const std::vector<IPurchasable*>& orders) const {
    return OrderPrice(std::vector<const IPurchasable*>(orders.begin(), orders.end()));
}

platform::Routine PC::ProcessOrder() {
    // Checkout and rewards both start this routine; a second one would count down the same front
    // order at the same time.
    if (isProcessing) co_return;
    isProcessing = true;
    while (!purchaseOrders.empty()) {
        // Reset per order, so a skip pressed for one order does not carry over to the next.
        SkipLoop = false;
        IPurchasable* order = purchaseOrders.front();
        int time = order ? order->OrderTime() : 0;
        UIManager* ui = UIManager::Instance.get();
        if (ui && order) ui->UpdateSkipAmount(*order);
        while (time >= 1) {
            // An order time of 3 shows 2, 1 and 0 with a one-second wait after each. A skip makes
            // this the last round, so delivery follows after one more wait.
            if (SkipLoop) time = 0;
            time -= 1;
            if ((ui = UIManager::Instance.get())) ui->UpdateDeliveryTimer(time);
            if (StackDeliveryText) StackDeliveryText->text = MinutesSeconds(time);
            co_await platform::WaitForSeconds{1};
        }
        DeliverOrder(order);
        // Erases one match, so further units of the same item stay queued.
        if (auto head = std::ranges::find(purchaseOrders, order); head != purchaseOrders.end()) purchaseOrders.erase(head);
        InitializeStackList();
    }
    isProcessing = false;
}

void PC::DeliverOrder(IPurchasable* order) {
    if (!order) return;
    StoreManager* store = StoreManager::Instance.get();
    const platform::Transform* point = store ? store->DeliveryPoint() : nullptr;
    const platform::Vector3 position = point ? point->position() : transform().position();
    const platform::Quaternion rotation = point ? point->rotation() : platform::IdentityRotation();
    if (!point) platform::Debug::LogWarning("The store has no delivery point: " + order->Name() + " arrives at the computer");

    // The kind decides what is copied: a product arrives as its box, refilled with a full pack,
    // while furniture arrives as a copy of the piece itself. Other kinds create nothing.
    if (auto* product = dynamic_cast<Product*>(order)) {
        const Box* box = product->Box();
        if (!box) {
            platform::Debug::LogWarning(product->Name() + " has no box to be delivered in");
            return;
        }
        platform::GameObject* delivered = world().Instantiate(box->gameObject(), position, rotation);
        delivered->setName(box->gameObject().name());
        if (auto* filled = delivered->GetComponent<Box>()) filled->RestoreProducts(*product, product->GetBoxQuantity());
        if (store) {
            store->TotalProductsObj.push_back(delivered);
            store->TotalProducts.push_back(product);
        }
    } else if (auto* furniture = dynamic_cast<Furniture*>(order)) {
        platform::GameObject* delivered = world().Instantiate(furniture->gameObject(), position, rotation);
        if (auto* piece = delivered->GetComponent<Furniture>()) piece->ActivatePhysics();
    }
}

// purchaseOrders holds paid units that have not arrived yet, so this is the money tied up in them
// at the moment of saving.
void PC::HandleOnSave(GameData& data) const { data.PendingOrdersValue = CalculateOrderPrice(purchaseOrders); }

template <class T>
void PC::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Field("monitorCamera", &PC::monitorCamera)
        .Field("monitorText", &PC::monitorText)
        .Field("loadingDuration", &PC::loadingDuration)
        .Field("totalBarSegments", &PC::totalBarSegments)
        .Field("DeliveryObj", &PC::DeliveryObj)
        .Field("SpownPoint", &PC::SpownPoint)
        .Operation("LeaveCounter", &PC::LeaveCounter)
        .Operation("ClearCart", &PC::ClearCart)
        .Operation("Checkout", &PC::Checkout);
}

BRIM_REGISTER_TYPE(PC);

} // namespace Velmora::Brimstall
