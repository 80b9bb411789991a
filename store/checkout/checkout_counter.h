#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/bounds.h"
#include "platform/math/math.h"
#include "platform/money/decimal.h"
#include "store/player/interactable.h"
#include "store/player/interaction_properties.h"

namespace platform {
class Animator;
class GameObject;
class SpriteRenderer;
class Sprite;
class Text;
class VirtualCamera;
} // namespace platform

namespace Velmora::Brimstall {

class CashRegister;
class Cashier;
class CheckoutItem;
class Customer;
class Message;
class PaymentTerminal;

// Where customers pay: it lines them up, lays each basket out on the counter top, lets the
// player (or a hired cashier) scan the items, takes the cash or card payment and books it.
class CheckoutCounter : public ::InteractionProperties, public IInteractable {
public:
    enum class State { Standby = 0, Placing = 1, Scanning = 2, CashPay = 3, CardPay = 4 };
    // Designer-set; points and bounds are in the counter's local space.
    platform::Vector3 checkoutPoint{0, 0, 0};
    // A world direction; its length scales the spacing of the line.
    platform::Vector3 liningDirection{-1, 0, 0};
    platform::Vector3 packingPoint{0, 0, 0};
    platform::Vector3 moneyPoint{0, 0, 0};
    platform::Bounds placementBounds;
    int maxPlacementAttempts = 100;
    float autoScanTime = 1;
    platform::Handle<platform::Text> monitorText;
    // One picture per money unit, in the order of `denominations`.
    std::vector<platform::Sprite*> moneySprites;
    platform::Handle<Velmora::Brimstall::Cashier> cashier;
    platform::Handle<platform::VirtualCamera> cashierCamera;
    platform::Handle<platform::Animator> DrawrAnimation;
    platform::Handle<platform::GameObject> coin;
    platform::Handle<platform::GameObject> ReturnButton;
    platform::Handle<platform::GameObject> BattelPass_Button;

    State CurrentState() const { return currentState; }
    bool HasCashier() const { return hasCashier; }
    void SetHasCashier(bool value);

    // A world position for the given place in line; place 0 faces the cashier's figure.
    platform::Vector3 GetQueuePosition(int queueNumber, platform::Vector3& lookDirection) const;
    // Lays the customer's basket out on the counter top, one product at a time.
    platform::Routine PlaceProducts(Customer& customer);

    void Interact(PlayerController& player) final;
    void OnFocused() final;
    void OnDefocused() final;
    void OnOutline() final;
    void OffOutline() final;
    // Bound to the HUD's return button of the counter view.
    void ActivateReturnButton();
    // Bound to the tutorial's "take the counter" task: a player already at it counts at once.
    void RemindTutorial();

    // What the customer hands over for a cash payment.
    platform::Decimal GetRandomPaymentOption() const;
    static bool HasExactChange(int amount);
    static int GetRoundedUpAmount(int amount);
    static int GetSmallestExcessAmount(int amount);
    static int GetHigherDenomination(int amount);

    // Read by tests and the payment panels.
    PlayerController* WorkingPlayer() const;
    Customer* CurrentCustomer() const;
    const std::vector<platform::Handle<CheckoutItem>>& CheckoutItems() const { return checkoutItems; }
    const platform::Decimal& TotalPrice() const { return totalPrice; }
    const platform::Decimal& CustomerMoney() const { return customerMoney; }
    int GivenChange() const { return givenChange; }
    const std::vector<platform::Handle<platform::SpriteRenderer>>& MoneyRenderers() const { return moneyRenderers; }

    // The money units in cents, largest first.
    static inline const std::vector<int> denominations{5000, 2000, 1000, 500, 100, 50, 20, 10, 5, 1};

    void Awake() override;
    void Start() override;

    template <class T>
    static void Describe(T& type);

private:
    Velmora::Brimstall::CashRegister* cashRegister() const;
    Velmora::Brimstall::PaymentTerminal* paymentTerminal() const;
    Velmora::Brimstall::Message* message() const;

    void Toggle_LeaveButton(bool Istrue);
    void NextTask();
    void HandleScanning(CheckoutItem& item);
    void ScanItem(CheckoutItem& item);
    platform::Routine AutoScan();
    platform::Routine ProcessPayment();
    void UpdateMonitorText();

    void UpdateGivenChange(int amount);
    void ClearGivenChange();
    void CheckGivenChange();
    void CheckEnteredAmount(const platform::Decimal& amount);
    void DrawrOffFun();
    void FlipCoin();
    void SpawnMoneyRenderer(int amount);
    platform::Routine ClearMoneyRenderers(platform::Vector3 end, float duration);
    platform::Vector3 CashierPlace() const;
    void StartPayment();
    void Book(const platform::Decimal& amount);
    void Say(const std::string& text, bool failure) const;

    State currentState = State::Standby;
    bool hasCashier = false;
    platform::Handle<PlayerController> player;
    platform::Handle<Customer> currentCustomer;
    std::vector<platform::Handle<CheckoutItem>> checkoutItems;
    platform::Decimal totalPrice;
    platform::Decimal customerMoney;
    int givenChange = 0;
    std::vector<platform::Handle<platform::SpriteRenderer>> moneyRenderers;
    // Set once the player's payment is booked; a second Confirm before the payment winds up
    // must not book it again.
    bool paymentComplete = false;
    bool paymentRunning = false;
    platform::RoutineHandle autoScan;
    platform::EventToken drawToken = 0;
    platform::EventToken clearToken = 0;
    platform::EventToken confirmToken = 0;
    platform::EventToken cardToken = 0;
};

} // namespace Velmora::Brimstall
