/*
 * Runs the checkout from a customer's basket to the booked sale. PlaceProducts lays out copies of
 * the goods, a tap or AutoScan moves each into the total, and the last one starts ProcessPayment,
 * which waits for the register, the terminal or the hired cashier. The state moves from Standby
 * through Placing and Scanning to CashPay or CardPay and back, and the monitor text is rebuilt
 * from it. Long steps are coroutines, so customers, items and panels are held through handles and
 * tested again after waits. One customer is handled at a time, since total, change and state are
 * shared members.
 */
#include "store/checkout/checkout_counter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/text/format.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/product.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/cashier.h"
#include "store/checkout/checkout_item.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/customer.h"
#include "store/hub/store_manager.h"
#include "store/hud/interact_message.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_reports.h"
#include "store/missions/mission_tracker.h"
#include "store/player/player_controller.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kItemFlightTime = 0.3f;
constexpr float kMoneyFlightTime = 0.3f;

UIManager* Hud() { return UIManager::Instance.get(); }

void Trigger(platform::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void SetActive(platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Without a config the mask has no layer set.
int CheckoutItemMask() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->CheckoutItemLayer() : 0;
}

// Float cents as int; an absurd total saturates instead of overflowing.
int ToCents(float cents) {
    // The largest float below 2^31. The next one up is 2147483648, which does not fit an int, and
    // casting it would be undefined.
    constexpr float kLimit = 2147483520.0f;
    return cents >= kLimit ? std::numeric_limits<int>::max() : static_cast<int>(cents);
}

platform::Decimal Cents(int cents) { return platform::Decimal(cents) / platform::Decimal(100); }

// Draws points in the surrounding cube and throws away those outside the sphere, which keeps the
// spread even. The sphere fills about 52% of the cube, so two draws are enough on average.
platform::Vector3 InsideUnitSphere() {
    for (;;) {
        const platform::Vector3 p(platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-1.0f, 1.0f),
                                  platform::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

// The callback holds a handle, not a pointer, because the object may be destroyed by something
// else before its tween ends.
void DestroyWhenDone(platform::Tween tween, platform::GameObject& object) {
    const platform::Handle<platform::GameObject> target = &object;
    tween.OnComplete([target] {
        if (target) target->world().Destroy(target.get());
    });
}
} // namespace

// A negative layer means that the config names no single layer, and the object then keeps the one
// it has. The counter starts without a hired cashier, which also hides the figure.
void CheckoutCounter::Awake() {
    const GameConfig* config = GameConfig::Instance();
    const int layer = LayerMaskExtensions::ToSingleLayer(config ? config->InteractableLayer() : 0);
    if (layer >= 0) gameObject().setLayer(layer);
    UpdateMonitorText();
    SetHasCashier(false);
}

// The hub's CounterButton event is how other code shows or hides the return button: the cash
// register raises it with false when it opens, and CheckGivenChange raises it with true once the
// change is accepted.
void CheckoutCounter::Start() {
    if (StoreManager* hub = StoreManager::Instance.get())
        hub->CounterButton.Subscribe(*this, [this](bool show) { Toggle_LeaveButton(show); });
    if (platform::Button* back = ReturnButton ? ReturnButton->GetComponent<platform::Button>() : nullptr)
        back->onClick.AddListener(*this, [this] { ActivateReturnButton(); });
}

PlayerController* CheckoutCounter::WorkingPlayer() const { return player.get(); }

Customer* CheckoutCounter::CurrentCustomer() const { return currentCustomer.get(); }

// Looked up through the HUD on each call, so the result is null whenever there is no HUD and
// callers must test it.
CashRegister* CheckoutCounter::cashRegister() const { return Hud() ? Hud()->CashRegister().get() : nullptr; }

PaymentTerminal* CheckoutCounter::paymentTerminal() const { return Hud() ? Hud()->PaymentTerminal().get() : nullptr; }

Message* CheckoutCounter::message() const { return Hud() ? Hud()->Message().get() : nullptr; }

void CheckoutCounter::Say(const std::string& text, bool failure) const {
    if (Message* line = message()) {
        if (failure) line->Log(text, platform::Color::Red(), 2);
        else line->Log(text);
    }
}

void CheckoutCounter::SetHasCashier(bool value) {
    hasCashier = value;
    if (cashier) cashier->gameObject().SetActive(value);
    // A cashier hired in the middle of scanning takes over the remaining items. The done() test
    // keeps a second loop from running beside the first. When hired during Placing, nothing starts
    // here; PlaceProducts looks at the flag when it has finished.
    if (value && currentState == State::Scanning && autoScan.done()) autoScan = StartCoroutine(AutoScan());
}

// Also serves as the player's side of the counter: change flies out from here and returns here
// when cleared.
platform::Vector3 CheckoutCounter::CashierPlace() const {
    return cashier ? cashier->transform().position() : transform().position();
}

// Place 0 is the checkout point, turned to face the cashier. Later places lie half a
// liningDirection apart and face back along the line, so place 3 is head + 1.5 x liningDirection.
// That direction is used as a world direction, while checkoutPoint is local to the counter.
platform::Vector3 CheckoutCounter::GetQueuePosition(int queueNumber, platform::Vector3& lookDirection) const {
    const platform::Vector3 head = transform().TransformPoint(checkoutPoint);
    if (queueNumber <= 0) {
        const platform::Vector3 toCashier = CashierPlace() - head;
        const float distance = glm::length(toCashier);
        // A cashier standing on the checkout point would give a division by zero; a zero direction
        // is handed back instead.
        lookDirection = distance <= 0.00001f ? platform::Vector3(0, 0, 0) : toCashier / distance;
    } else {
        lookDirection = -liningDirection;
    }
    return head + liningDirection * (static_cast<float>(queueNumber) * 0.5f);
}

// Puts the player to work here unless a cashier does. What it switches (camera, crosshair,
// joystick, mission trackers, the two buttons, the player's state) is switched back by
// ActivateReturnButton, so a change to one of the two methods usually needs its mirror in the
// other.
void CheckoutCounter::Interact(PlayerController& worker) {
    if (hasCashier) {
        Say("A cashier is already working here.", false);
        return;
    }
    player = &worker;
    if (cashierCamera) cashierCamera->gameObject().SetActive(true);
    worker.CurrentState = PlayerController::State::Working;
    if (UIManager* ui = Hud()) {
        ui->ToggleCrosshair(false);
        ui->ToggleJoystick(false);
        if (ui->InteractMessage()) ui->InteractMessage()->Hide();
    }
    MissionTracker::SetAllAtCounter(world(), true);
    SetActive(BattelPass_Button.get(), false);
    SetActive(ReturnButton.get(), true);
    SetOutlineShown(false);
    NextTask();
}

void CheckoutCounter::NextTask() {
    CompleteTutorialTask(milestone::kCounterTaken);
}

// The milestone is reported again only while a player holds the counter.
void CheckoutCounter::RemindTutorial() {
    if (player) NextTask();
}

// The HUD and camera are restored even when no player is attached; only the player's own state
// depends on having one.
void CheckoutCounter::ActivateReturnButton() {
    if (cashierCamera) cashierCamera->gameObject().SetActive(false);
    if (UIManager* ui = Hud()) {
        ui->ToggleCrosshair(true);
        ui->ToggleJoystick(true);
    }
    MissionTracker::SetAllAtCounter(world(), false);
    SetActive(BattelPass_Button.get(), true);
    if (PlayerController* worker = player.get()) {
        worker->CurrentState = PlayerController::State::Free;
        player = nullptr;
    }
    SetActive(ReturnButton.get(), false);
}

void CheckoutCounter::Toggle_LeaveButton(bool Istrue) { SetActive(ReturnButton.get(), Istrue); }

void CheckoutCounter::OnFocused() {
    if (UIManager* ui = Hud(); ui && ui->InteractMessage())
        ui->InteractMessage()->Display("Tap to perform checkout as a cashier");
}

void CheckoutCounter::OnDefocused() {
    if (UIManager* ui = Hud(); ui && ui->InteractMessage()) ui->InteractMessage()->Hide();
}

void CheckoutCounter::OnOutline() {
    SetOutlineShown(true);
}

void CheckoutCounter::OffOutline() {
    SetOutlineShown(false);
}

// Lays the basket out one product at a time, then opens scanning. Members may be touched after a
// wait only once self has been tested, since the routine can outlive the counter.
platform::Routine CheckoutCounter::PlaceProducts(Customer& customer) {
    // Runs on the customer: the counter may be gone by the time a wait ends.
    const platform::Handle<CheckoutCounter> self = this;
    const platform::Handle<Customer> buyer = &customer;
    currentState = State::Placing;
    UpdateMonitorText();
    currentCustomer = &customer;
    // A copy, because the customer's inventory could change or disappear during the waits below
    // while the loop is still going through it.
    const std::vector<Product*> basket = customer.Inventory();
    const platform::Vector3 bottom(placementBounds.center.x, placementBounds.center.y - placementBounds.extents.y,
                                   placementBounds.center.z);
    for (Product* product : basket) {
        if (!product || !product->Model()) {
            platform::Debug::LogWarning("A basket product without a model cannot be laid on the counter");
            continue;
        }
        platform::Vector3 spot = transform().TransformPoint(bottom);
        platform::Quaternion turn = platform::IdentityRotation();
        bool free = false;
        // Each try takes a random point on the floor of the placement bounds and a random turn
        // about the vertical axis. A failed try costs one frame, so a crowded counter spreads its
        // searching over time instead of stalling a frame. When the tries run out, the last spot
        // is used even though it overlaps.
        for (int attempt = 0; attempt < maxPlacementAttempts; ++attempt) {
            const platform::Vector3 local(
                platform::Random::Range(placementBounds.center.x - placementBounds.extents.x,
                                        placementBounds.center.x + placementBounds.extents.x),
                bottom.y,
                platform::Random::Range(placementBounds.center.z - placementBounds.extents.z,
                                        placementBounds.center.z + placementBounds.extents.z));
            spot = transform().TransformPoint(local);
            turn = platform::EulerRotation({0, platform::Random::Range(0.0f, 360.0f), 0});
            // The query takes half sizes: a product 0.2 wide is tested with 0.1 to either side.
            // The mask limits it to checkout items, so the counter's own collider does not block a
            // spot.
            if (platform::Physics::OverlapBox(spot, product->Size() * 0.5f, turn, CheckoutItemMask()).empty()) {
                free = true;
                break;
            }
            co_await platform::NextFrame{};
            if (!self) co_return;
        }
        if (!free) {
            platform::Debug::LogWarning(platform::Format(
                "Could not place product '{0}' after {1} attempts. Placing at last attempted position.",
                product->Model()->name(), maxPlacementAttempts));
        }
        // The copy leaves from one unit up and half a unit in front of the customer, or from the
        // middle of the counter when the customer is already gone.
        const platform::Vector3 start =
            buyer ? buyer->transform().TransformPoint({0, 1, 0.5f}) : transform().TransformPoint(bottom);
        platform::GameObject* copy = world().Instantiate(*product->Model(), start, platform::IdentityRotation());
        // Models take their size from their own scale, so they grow to that, not to one.
        const platform::Vector3 size = copy->transform().localScale();
        copy->transform().SetLocalScale({0, 0, 0});
        platform::Tweens::Jump(copy->transform(), spot, 0.5f, 1, kItemFlightTime);
        platform::Tweens::Rotate(copy->transform(), turn, kItemFlightTime);
        platform::Tweens::Scale(copy->transform(), size, kItemFlightTime);
        const platform::Handle<platform::GameObject> laid = copy;
        // Shorter than the 0.3 second flight, so the next product sets off before this one has
        // landed.
        co_await platform::WaitForSeconds{0.2f};
        if (!self) co_return;
        // The copy may have been destroyed during the wait; it then never joins the list and is
        // not charged.
        if (!laid) continue;
        CheckoutItem* item = laid->AddComponent<CheckoutItem>();
        checkoutItems.push_back(item);
        const platform::Handle<CheckoutItem> scanned = item;
        // The item keeps this callback, so it holds handles to both sides: a tap that comes after
        // the counter or the item is gone does nothing.
        item->Initialize(*product, [self, scanned] {
            if (self && scanned) self->HandleScanning(*scanned);
        });
    }
    if (checkoutItems.empty()) {
        // Nothing could be laid out, so nothing will ever be scanned: let the customer go.
        if (buyer) buyer->Inventory().clear();
        currentCustomer = nullptr;
        currentState = State::Standby;
        UpdateMonitorText();
        co_return;
    }
    currentState = State::Scanning;
    UpdateMonitorText();
    // The flag is read again here because a cashier may have been hired while products were being
    // laid out, when SetHasCashier starts no loop.
    if (hasCashier && autoScan.done()) autoScan = StartCoroutine(AutoScan());
}

// Entry point for the player's taps. ScanItem takes the item off the list at once while its model
// is still flying to the packing point, so a second tap on it finds no entry and is not charged
// twice.
void CheckoutCounter::HandleScanning(CheckoutItem& item) {
    if (std::find(checkoutItems.begin(), checkoutItems.end(), platform::Handle<CheckoutItem>(&item)) ==
        checkoutItems.end())
        return;
    // From the first scan on the player cannot leave by the return button, as the customer is now
    // waiting to pay.
    if (UIManager* ui = Hud()) ui->ToggleReturnButton(false);
    ScanItem(item);
    if (DataManager* data = DataManager::Instance.get()) data->AddExperience(1);
    if (checkoutItems.empty()) StartPayment();
}

// Shared by taps and AutoScan. It adds to the total and reports missions but does not start the
// payment; both callers do that when the list is empty.
void CheckoutCounter::ScanItem(CheckoutItem& item) {
    std::erase(checkoutItems, platform::Handle<CheckoutItem>(&item));
    DestroyWhenDone(platform::Tweens::Move(item.transform(), transform().TransformPoint(packingPoint), kItemFlightTime),
                    item.gameObject());
    Product* product = item.Product();
    if (!product) return;
    const DataManager* data = DataManager::Instance.get();
    // The shop's own price for the product is charged, not its cost or market price.
    const platform::Decimal price = data ? data->GetCustomProductPrice(*product) : platform::Decimal(0);
    totalPrice += price;
    UpdateMonitorText();
    if (!hasCashier) PlaySoundEffect(AudioID::Scanner);
    // Revenue is reported in whole cents, so a price of 2.49 counts as 249.
    ReportMission(Mission::Goal::Revenue, (price * platform::Decimal(100)).ToInt32(), 0);
    ReportMission(Mission::Goal::Sell, 1, product->ProductID());
}

// Scans one item per interval and begins the payment one interval after the last. With three items
// and an interval of t, scans fall at t, 2t and 3t and the payment starts at 4t.
platform::Routine CheckoutCounter::AutoScan() {
    co_await platform::WaitForSeconds{autoScanTime};
    for (;;) {
        if (checkoutItems.empty()) {
            StartPayment();
            co_return;
        }
        // The player may have scanned the rest meanwhile, or an item vanished with its customer.
        if (CheckoutItem* item = checkoutItems.front().get()) ScanItem(*item);
        else checkoutItems.erase(checkoutItems.begin());
        co_await platform::WaitForSeconds{autoScanTime};
    }
}

// Both a tap and AutoScan can find the list empty for the same customer. The flag lets one payment
// through, and ProcessPayment clears it as its last act.
void CheckoutCounter::StartPayment() {
    if (paymentRunning) return;
    paymentRunning = true;
    StartCoroutine(ProcessPayment());
}

void CheckoutCounter::Book(const platform::Decimal& amount) {
    if (DataManager* data = DataManager::Instance.get()) data->SetPlayerMoney(data->PlayerMoney() + amount);
}

// Takes one payment in four steps: the customer hands over money or a card, a panel is opened, the
// routine sleeps until the amount is accepted, and then everything is reset for the next customer.
// Accepting happens in CheckGivenChange or CheckEnteredAmount, which set paymentComplete and so
// wake it.
platform::Routine CheckoutCounter::ProcessPayment() {
    const bool byCash = platform::Random::value() < 0.6f;
    currentState = byCash ? State::CashPay : State::CardPay;
    // Kept apart from currentCustomer and tested before each use, because the customer may vanish
    // while the payment is under way.
    const platform::Handle<Customer> customer = currentCustomer;
    if (customer) co_await customer->HandsPayment(byCash, hasCashier ? cashier.get() : nullptr);

    CashRegister* reg = byCash ? cashRegister() : nullptr;
    PaymentTerminal* terminal = byCash ? nullptr : paymentTerminal();
    // Read once after the hand-over and used for the rest of the routine. A cashier hired while a
    // panel is open therefore does not change who finishes this payment, and the panel that was
    // opened is also the one closed.
    bool byCashier = hasCashier;
    if (!byCashier && !reg && !terminal) {
        platform::Debug::LogError("The HUD has no cash register or payment terminal: the total is taken as paid");
        byCashier = true;
    }
    // Must be false before the panel's events are connected, since the handlers ignore input while
    // it is true.
    paymentComplete = false;
    if (byCashier) {
        // Paid exactly, so no change is owed.
        customerMoney = totalPrice;
    } else if (reg) {
        customerMoney = GetRandomPaymentOption();
        reg->Open();
        Trigger(DrawrAnimation.get(), "Open");
        // The subscriptions last for one payment only. If the tokens were not given back below,
        // the next customer's taps would be counted twice.
        drawToken = reg->OnDraw.Subscribe(*this, [this](int amount) { UpdateGivenChange(amount); });
        clearToken = reg->OnClear.Subscribe(*this, [this] { ClearGivenChange(); });
        confirmToken = reg->OnConfirm.Subscribe(*this, [this] { CheckGivenChange(); });
    } else {
        terminal->Open();
        cardToken = terminal->OnConfirm.Subscribe(
            *this, [this](const platform::Decimal& amount) { CheckEnteredAmount(amount); });
    }
    // The wait for the player has no time limit, and a panel may be destroyed during it, so the
    // cleanup goes through handles.
    const platform::Handle<CashRegister> openRegister = reg;
    const platform::Handle<PaymentTerminal> openTerminal = terminal;
    UpdateMonitorText();

    // Only the cashier's sale is booked here. The player's sale has already been booked by the
    // check that set paymentComplete, and booking it here too would pay the shop twice.
    if (byCashier) {
        co_await platform::WaitForSeconds{1};
        Book(totalPrice);
    } else {
        co_await platform::WaitUntil{[this] { return paymentComplete; }};
        PlaySoundEffect(AudioID::Kaching);
        CompleteTutorialTask(milestone::kCustomerServed);
    }

    // Emptying the basket releases the customer, as PlaceProducts does when nothing could be laid
    // out.
    if (customer) customer->Inventory().clear();
    currentCustomer = nullptr;
    givenChange = 0;
    totalPrice = platform::Decimal(0);
    customerMoney = platform::Decimal(0);

    if (!byCashier) {
        if (CashRegister* open = openRegister.get()) {
            open->Close();
            open->OnDraw.Unsubscribe(drawToken);
            open->OnClear.Unsubscribe(clearToken);
            open->OnConfirm.Unsubscribe(confirmToken);
        }
        if (PaymentTerminal* open = openTerminal.get()) {
            open->Close();
            open->OnConfirm.Unsubscribe(cardToken);
        }
        // The money given as change flies to the customer's side, 1.2 above the checkout point. A
        // card payment has no pictures to move but still waits out the same 0.3 seconds.
        co_await ClearMoneyRenderers(transform().TransformPoint(checkoutPoint + platform::Vector3(0, 1.2f, 0)),
                                     kMoneyFlightTime);
    }
    currentState = State::Standby;
    UpdateMonitorText();
    paymentRunning = false;
}

// Does not refresh itself: code that changes the state, the total or the change given has to call
// it afterwards.
void CheckoutCounter::UpdateMonitorText() {
    if (!monitorText) return;
    const std::string total = platform::Format("\n<color=#00a4ff>Total: ${0:N2}</color>", totalPrice);
    switch (currentState) {
    case State::Standby:
        monitorText->text = "\nStandby...";
        break;
    case State::Placing:
        monitorText->text = "\nWaiting...";
        break;
    case State::Scanning:
        monitorText->text = "Scanning..." + total;
        break;
    case State::CashPay: {
        // With a total of 7.50 and 10.00 handed over, the change is 2.50. The given amount shows
        // red at 2.00 and turns green at 2.50, the same limit that CheckGivenChange applies.
        const platform::Decimal owed = customerMoney - totalPrice;
        const platform::Decimal given = Cents(givenChange);
        monitorText->text = total + platform::Format("\n<color=yellow>Change: ${0:N2}", owed) +
                            platform::Format("\n<color={0}>Give: ${1:N2}", given >= owed ? "green" : "red", given);
        break;
    }
    case State::CardPay:
        monitorText->text = "Card Payment" + total + "\nInput total amount\n in the payment\n terminal.";
        break;
    }
}

// Chooses what a cash customer hands over from up to four candidate sums. Candidates may coincide,
// which makes that sum more likely to be picked.
platform::Decimal CheckoutCounter::GetRandomPaymentOption() const {
    // Rounding to the nearest cent comes before the cast, because a float product such as
    // 248.99998 would otherwise be cut to 248.
    const int a = ToCents(std::nearbyint(totalPrice.ToFloat() * 100.0f));
    std::vector<platform::Decimal> options;
    if (HasExactChange(a)) options.push_back(totalPrice);
    options.push_back(Cents(GetRoundedUpAmount(a)));
    options.push_back(Cents(GetSmallestExcessAmount(a)));
    options.push_back(Cents(GetHigherDenomination(a)));
    return options[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(options.size())))];
}

bool CheckoutCounter::HasExactChange(int amount) {
    return denominations.front() >= amount && platform::Random::value() < 0.3f;
}

// Accepts a unit equal to the amount, whereas GetSmallestExcessAmount passes over it and insists
// on a larger one. Both hand back the amount itself when no unit is big enough.
int CheckoutCounter::GetRoundedUpAmount(int amount) {
    for (const int unit : denominations)
        if (unit >= amount) return unit;
    return amount;
}

int CheckoutCounter::GetSmallestExcessAmount(int amount) {
    for (const int unit : denominations)
        if (unit > amount) return unit;
    return amount;
}

// Rounds up to a multiple of 500 cents: 1250 / 500 = 2.5 becomes 3, which gives 1500, while 1000
// stays 1000. The max keeps float rounding of a large amount from giving less than was asked.
int CheckoutCounter::GetHigherDenomination(int amount) {
    return std::max(amount, ToCents(std::ceil(static_cast<float>(amount) / 500.0f) * 500.0f));
}

// Handles one tap on a note or coin. More change than is owed can be given, as long as it is
// covered.
void CheckoutCounter::UpdateGivenChange(int amount) {
    if (paymentComplete) return;
    // This also guards SpawnMoneyRenderer, which finds the picture by the value's position in the
    // same list.
    if (std::find(denominations.begin(), denominations.end(), amount) == denominations.end()) {
        platform::Debug::LogWarning(platform::Format("{0} cents is no note or coin; the tap gives no change", amount));
        return;
    }
    const DataManager* data = DataManager::Instance.get();
    // The customer's money counts as available before it is booked. A player with 1.00 who was
    // handed 10.00 can give out up to 11.00, and the tap that would pass this is ignored.
    const platform::Decimal available = (data ? data->PlayerMoney() : platform::Decimal(0)) + customerMoney;
    if (available < Cents(givenChange + amount)) return;
    givenChange += amount;
    SpawnMoneyRenderer(amount);
    UpdateMonitorText();
}

void CheckoutCounter::SpawnMoneyRenderer(int amount) {
    const auto unit = std::find(denominations.begin(), denominations.end(), amount);
    const auto index = static_cast<std::size_t>(unit - denominations.begin());
    platform::GameObject* money = world().CreateObject("Money_" + std::to_string(amount));
    money->transform().SetPosition(CashierPlace() + platform::Vector3(0, 1, 0));
    money->transform().SetEulerAngles({90, platform::Random::Range(0.0f, 360.0f), 0});
    money->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
    auto* picture = money->AddComponent<platform::SpriteRenderer>();
    // Sprites are matched to denominations by position, so the two lists must keep the same order.
    // A missing entry leaves the picture blank.
    picture->sprite = index < moneySprites.size() ? moneySprites[index] : nullptr;
    // The number of pictures already there, so later money is drawn over earlier money.
    picture->sortingOrder = static_cast<int>(moneyRenderers.size());
    moneyRenderers.push_back(picture);
    // Only x and z are used, which scatters the money flat around moneyPoint by at most 0.15.
    const platform::Vector3 p = InsideUnitSphere();
    platform::Tweens::Move(money->transform(),
                           transform().TransformPoint(moneyPoint) + platform::Vector3(p.x * 0.15f, 0, p.z * 0.15f),
                           kMoneyFlightTime);
}

// The amount returns to 0 at once, while the pictures take their time flying back to the cashier's
// side.
void CheckoutCounter::ClearGivenChange() {
    if (paymentComplete) return;
    givenChange = 0;
    StartCoroutine(ClearMoneyRenderers(CashierPlace() + platform::Vector3(0, 1, 0), kMoneyFlightTime));
    UpdateMonitorText();
}

// Each picture is destroyed by its own tween, so the list can be emptied before the wait. Money
// tapped out while the old pictures are still in flight then starts a fresh list and is not swept
// away with them.
platform::Routine CheckoutCounter::ClearMoneyRenderers(platform::Vector3 end, float duration) {
    for (const platform::Handle<platform::SpriteRenderer>& picture : moneyRenderers) {
        if (!picture) continue;
        DestroyWhenDone(platform::Tweens::Move(picture->transform(), end, duration), picture->gameObject());
    }
    moneyRenderers.clear();
    co_await platform::WaitForSeconds{duration};
}

// Accepts the exact change or more. Too little leaves the payment open and the money on the
// counter, so the player can add to it.
void CheckoutCounter::CheckGivenChange() {
    if (paymentComplete) return;
    const platform::Decimal owed = customerMoney - totalPrice;
    paymentComplete = Cents(givenChange) >= owed;
    if (!paymentComplete) {
        Say("Insufficient change. Please provide the correct amount.", true);
        return;
    }
    FlipCoin();
    // The customer's money less the change is what the shop gains. For 10.00 handed over on a
    // total of 7.50, change of 2.50 books 7.50 and change of 3.00 books only 7.00.
    Book(customerMoney - Cents(givenChange));
    ReportMission(Mission::Goal::Checkout, 1, 0);
    DrawrOffFun();
    if (StoreManager* hub = StoreManager::Instance.get()) hub->CounterButton(true);
}

// The typed amount must equal the total. Unlike change, too much is refused as well, so the sum
// booked is the total itself.
void CheckoutCounter::CheckEnteredAmount(const platform::Decimal& amount) {
    if (paymentComplete) return;
    paymentComplete = amount == totalPrice;
    if (!paymentComplete) {
        Say("Invalid amount. Please enter a valid amount.", true);
        return;
    }
    FlipCoin();
    Book(amount);
    ReportMission(Mission::Goal::Checkout, 1, 0);
}

// Counterpart of the "Open" trigger that ProcessPayment sets when the register opens. The string
// is a trigger name and has to match the animator's spelling.
void CheckoutCounter::DrawrOffFun() { Trigger(DrawrAnimation.get(), "Closs"); }

void CheckoutCounter::FlipCoin() {
    if (coin) Trigger(coin->GetComponent<platform::Animator>(), "Flip");
}

// Lists the settings and the operations that can be reached by name. Running state such as the
// total, the change given and the current customer is not described here.
template <class T>
void CheckoutCounter::Describe(T& type) {
    type.template Base<::InteractionProperties>()
        .Field("checkoutPoint", &CheckoutCounter::checkoutPoint)
        .Field("liningDirection", &CheckoutCounter::liningDirection)
        .Field("packingPoint", &CheckoutCounter::packingPoint)
        .Field("moneyPoint", &CheckoutCounter::moneyPoint)
        .Field("placementBounds", &CheckoutCounter::placementBounds)
        .Field("maxPlacementAttempts", &CheckoutCounter::maxPlacementAttempts)
        .Field("autoScanTime", &CheckoutCounter::autoScanTime)
        .Field("monitorText", &CheckoutCounter::monitorText)
        .Field("moneySprites", &CheckoutCounter::moneySprites)
        .Field("cashier", &CheckoutCounter::cashier)
        .Field("cashierCamera", &CheckoutCounter::cashierCamera)
        .Field("DrawrAnimation", &CheckoutCounter::DrawrAnimation)
        .Field("coin", &CheckoutCounter::coin)
        .Field("ReturnButton", &CheckoutCounter::ReturnButton)
        .Field("BattelPass_Button", &CheckoutCounter::BattelPass_Button)
        .Operation("ActivateReturnButton", &CheckoutCounter::ActivateReturnButton)
        .Operation("RemindTutorial", &CheckoutCounter::RemindTutorial);
}

BRIM_REGISTER_TYPE(CheckoutCounter);

} // namespace Velmora::Brimstall
