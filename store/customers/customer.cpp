/*
 * Drives a shopper from the street to the till with coroutines. Start runs two side by side: one
 * waits for the customer to step inside, the other alternates finding a shelving unit and picking
 * from it, then leaves or queues for checkout. `shelvingUnit` ties the steps together: it is
 * withdrawn from the hub when chosen and registered again when the pick ends, so a new way out of
 * PickProduct has to give it back too. Movement is polled through HasArrived, and `isPicking`
 * carries the animation event into the waiting routine.
 */
#include "store/customers/customer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/money/decimal.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "store/audio/audio_manager.h"
#include "store/catalog/product.h"
#include "store/checkout/cashier.h"
#include "store/checkout/checkout_counter.h"
#include "store/customers/chat_bubble.h"
#include "store/customers/dialogue.h"
#include "store/customers/hand_attachments.h"
#include "store/customers/objs.h"
#include "store/furniture/shelving_unit.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/stock/shelf.h"
#include "store/storefront/entrance_door.h"

namespace Velmora::Brimstall {

namespace {
constexpr float kPaymentReach = 10;
// How far ahead, at what height, a customer looks for a closed door to push open.
constexpr float kDoorReach = 1;
constexpr float kDoorRayHeight = 1;
constexpr const char* kProductTag = "{product}";

StoreManager* Hub() { return StoreManager::Instance.get(); }
} // namespace

const char* PickTriggerFor(float shelfHeight) {
    // Both comparisons are strict, so 0.5 and 1.5 themselves count as medium.
    if (shelfHeight < 0.5f) return "PickLow";
    if (shelfHeight > 1.5f) return "PickHigh";
    return "PickMedium";
}

void Customer::Awake() {
    animator = GetComponent<platform::Animator>();
    agent = GetComponent<platform::NavMeshAgent>();
    if (agent) {
        agent->speed = 1.5f;
        agent->angularSpeed = 3600;
        agent->acceleration = 100;
        agent->obstacleAvoidance = platform::ObstacleAvoidanceType::None;
    }
}

void Customer::Start() {
    StartCoroutine(CheckEnteringStore());
    StartCoroutine(Shopping());
}

void Customer::Update() { CheckStoreDoors(); }

void Customer::CheckStoreDoors() {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return;
    const platform::Transform& self = transform();
    const platform::Vector3 ahead = self.forward();
    // A vector this short has no usable direction, and normalizing it would divide by nearly zero.
    if (glm::length(ahead) <= 1e-6f) return;
    const platform::Vector3 origin = self.position() + platform::Vector3(0, kDoorRayHeight, 0);
    // Most of the day no door is near: the query, which brings the whole physics scene up to
    // date first, is spared.
    if (!EntranceDoor::AnyWithin(origin, kDoorReach)) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(origin, glm::normalize(ahead), hit, kDoorReach, config->InteractableLayer()))
        return;
    if (platform::GameObject* struck = hit.gameObject()) {
        // Whatever else the ray meets on the interactable layer has no EntranceDoor and is left
        // alone.
        if (EntranceDoor* door = struck->GetComponent<EntranceDoor>()) door->OpenIfClosed();
    }
}

const Dialogue* Customer::notFoundDialogue() const {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->NotFoundDialogue() : nullptr;
}

const Dialogue* Customer::overpricedDialogue() const {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->OverpricedDialogue() : nullptr;
}

// Looks ten times a second, also while there is no hub yet, and ends after the first success, so
// the bell rings once per customer. AskToLeave stops this routine too: a shopper turned away
// outside rings no bell.
platform::Routine Customer::CheckEnteringStore() {
    while (!Hub() || !Hub()->IsWithinStore(transform().position())) co_await platform::WaitForSeconds{0.1f};
    if (const Objs* objs = GetComponent<Objs>(); objs && objs->Basket) objs->Basket->SetActive(true);
    PlaySoundEffect(AudioID::Bell);
}

platform::Routine Customer::Shopping() {
    // One visit is certain and each further one has an even chance, which makes two on average,
    // whether or not anything was taken.
    do {
        co_await FindShelvingUnit();
        co_await PickProduct();
    } while (world().random().Value() < 0.5f);
    // PickProduct leaves the unit open in case the next round comes back to it, so the last one is
    // closed here.
    if (shelvingUnit && shelvingUnit->IsOpen()) shelvingUnit->Close(true, false);
    StoreManager* hub = Hub();
    if (!hub) co_return;
    if (inventory.empty()) {
        co_await hub->CustomerLeave(*this);
        co_return;
    }
    // Returns once the customer holds place 0, and only then does the counter take over.
    co_await UpdateQueue();
    co_await hub->Checkout(*this);
}

platform::Routine Customer::FindShelvingUnit() {
    StoreManager* hub = Hub();
    ShelvingUnit* unit = hub ? hub->GetShelvingUnit() : nullptr;
    // The previous unit is closed only when the new choice differs; drawing the same one again
    // leaves it open.
    if (shelvingUnit && shelvingUnit.get() != unit && shelvingUnit->IsOpen()) shelvingUnit->Close(true, false);
    shelvingUnit = unit;
    if (!unit) co_return;
    // Withdrawn for the length of the visit, so the hub does not offer it to another customer
    // meanwhile.
    hub->UnregisterShelvingUnit(*unit);
    if (agent) agent->SetDestination(unit->Front());
    for (;;) {
        // The unit can be destroyed during the walk, which empties the handle.
        if (!shelvingUnit) co_return;
        if (HasArrived()) {
            co_await LookAt(shelvingUnit->transform().position() - transform().position());
            co_return;
        }
        // The unit is being carried off: walking to the customer's own position halts the agent,
        // and the cleared handle makes the following PickProduct return at once.
        if (shelvingUnit->IsMoving()) {
            if (agent) agent->SetDestination(transform().position());
            shelvingUnit = nullptr;
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine Customer::PickProduct() {
    if (!shelvingUnit) co_return;
    StoreManager* hub = Hub();
    Shelf* shelf = shelvingUnit->GetShelf();
    if (!shelf || shelvingUnit->IsMoving() || !shelf->Product) {
        // Only a unit that offers no shelf draws the remark; one that is being moved, or a shelf
        // without a product, is passed over in silence.
        if (!shelf) Say(notFoundDialogue(), nullptr);
        ReturnShelvingUnit();
        co_return;
    }
    if (!IsWillingToBuy(*shelf->Product)) {
        Say(overpricedDialogue(), shelf->Product);
        ReturnShelvingUnit();
        co_return;
    }
    // Read before the take: taking the last unit leaves the shelf without a product.
    Product* taken = shelf->Product;
    // Only a model really taken off the shelf goes into the basket and onto the bill.
    platform::Handle<platform::GameObject> model = shelf->TakeProductModel();
    if (!model) {
        ReturnShelvingUnit();
        co_return;
    }
    // Nothing suspends between the take and this line, so AskToLeave cannot stop the routine with
    // a product off the shelf but missing from the inventory. From here on it lets the customer
    // carry on.
    inventory.push_back(taken);
    if (!shelvingUnit->IsOpen()) shelvingUnit->Open(true, false);
    if (animator) animator->SetTrigger(PickTriggerFor(shelf->transform().position().y));
    // OnPick sets the flag when the animation's hand reaches the product.
    co_await platform::WaitUntil{[this] { return isPicking; }};
    // The wait spans frames, so the model handle is tested again before use.
    if (model) {
        if (handAttachments && handAttachments->Grip()) model->transform().SetParent(handAttachments->Grip());
        platform::Tweens::LocalRotate(model->transform(), platform::Quaternion(1, 0, 0, 0), 0.25f);
        platform::Tweens::LocalMove(model->transform(), platform::Vector3(0), 0.25f);
    }
    // Reset so that the next pick waits for its own animation event.
    isPicking = false;
    while (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // Only the visible model goes; the product stays in the inventory for the bill.
    if (model) world().Destroy(model.get());
    co_await platform::WaitForSeconds{0.5f};
    if (hub && shelvingUnit) hub->RegisterShelvingUnit(*shelvingUnit);
}

void Customer::ReturnShelvingUnit() {
    if (StoreManager* hub = Hub(); hub && shelvingUnit) hub->RegisterShelvingUnit(*shelvingUnit);
}

// The customer accepts up to 1 + r² times the market price, with r drawn afresh at each call
// between 0 and 1. At a market price of 10, r = 0.5 gives a limit of 12.50, so a price of 12.50 is
// accepted about half the time. The market price or less always passes, and more than double never
// does.
bool Customer::IsWillingToBuy(const Product& product) {
    const float r = world().random().Value();
    const float factor = 1.0f + r * r;
    const DataManager* data = DataManager::Instance.get();
    const platform::Decimal price = data ? data->GetCustomProductPrice(product) : product.Price();
    return price <= product.MarketPrice() * platform::Decimal::FromFloat(factor);
}

platform::Routine Customer::UpdateQueue() {
    while (queueNumber > 0) {
        StoreManager* hub = Hub();
        if (!hub) co_return;
        const StoreManager::QueuePlace place = hub->GetQueueNumber(*this);
        if (place.index < queueNumber) {
            queueNumber = place.index;
            co_await MoveTo(place.position);
            co_await LookAt(place.lookDirection);
        } else {
            co_await platform::WaitForSeconds{0.1f};
        }
    }
}

platform::Routine Customer::MoveTo(platform::Vector3 position, float reach) {
    if (agent) agent->SetDestination(position);
    // HasArrived comes first, so the walking animation is refreshed on each check.
    co_await platform::WaitUntil{[this, position, reach] { return HasArrived() || WithinReach(position, reach); }};
    co_await platform::WaitForEndOfFrame{};
}

bool Customer::WithinReach(const platform::Vector3& position, float reach) const {
    // A reach of 0 turns this test off, and while a path is pending the customer does not count as
    // there.
    if (reach <= 0 || (agent && agent->pathPending())) return false;
    platform::Vector3 apart = position - transform().position();
    apart.y = 0;
    return glm::length(apart) <= reach;
}

// Being polled, this also keeps the animator's IsMoving in step, so waiting loops should go
// through it. A pending path counts as not arrived, since the remaining distance does not yet
// describe the new destination. Without an agent the customer has arrived at once.
bool Customer::HasArrived() {
    const bool arrived = !agent || (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
                                    (!agent->hasPath() || agent->velocity() == platform::Vector3(0)));
    if (animator) animator->SetBool("IsMoving", !arrived);
    return arrived;
}

platform::Routine Customer::LookAt(platform::Vector3 direction) {
    // Dropping the height keeps the customer upright when the target is higher or lower.
    direction.y = 0;
    // Standing on the spot asked for: keep the current facing.
    if (glm::length(direction) <= 1e-6f) co_return;
    co_await platform::Tweens::Rotate(transform(), platform::LookRotation(glm::normalize(direction)), 0.5f)
        .WaitForCompletion();
}

platform::Routine Customer::HandsPayment(bool isUsingCash, Cashier* cashier) {
    if (animator) animator->SetBool("IsPaying", true);
    if (handAttachments) handAttachments->ActivatePaymentObject(isUsingCash);
    if (cashier) {
        // With a cashier the payment is taken 0.3 seconds in and the gesture lasts about a second;
        // otherwise it lasts until the player taps.
        co_await platform::WaitForSeconds{0.3f};
        cashier->TakePayment();
        co_await platform::WaitForSeconds{0.7f};
        co_await platform::NextFrame{};
    } else {
        co_await platform::WaitUntil{[this] { return PaymentTapped(); }};
        co_await platform::NextFrame{};
    }
    if (animator) animator->SetBool("IsPaying", false);
    if (handAttachments) handAttachments->DeactivatePaymentObjects();
}

bool Customer::PaymentTapped() const {
    if (!platform::Input::GetMouseButtonDown(0)) return false;
    const platform::Camera* camera = platform::Camera::main();
    const GameConfig* config = GameConfig::Instance();
    if (!camera || !config) return false;
    const platform::Vector2 pointer = platform::Input::mousePosition();
    platform::RaycastHit hit;
    // Only the payment layer is searched, where HandAttachments puts the cash and the card, so
    // objects on other layers do not block the tap.
    return platform::Physics::Raycast(camera->ScreenPointToRay(platform::Vector3(pointer, 0)), hit, kPaymentReach,
                                      config->PaymentLayer());
}

void Customer::AskToLeave() {
    if (!inventory.empty()) return;
    // This has to come before the walk-out is started, or it would stop that as well. It also ends
    // PickProduct, which can then no longer give the unit back, hence the next call.
    StopAllCoroutines();
    ReturnShelvingUnit();
    if (StoreManager* hub = Hub()) StartCoroutine(hub->CustomerLeave(*this));
}

void Customer::OnPick() { isPicking = true; }

void Customer::Say(const Dialogue* dialogue, const Product* product) {
    if (!dialogue) return;
    std::string line = dialogue->GetRandomLine();
    if (line.empty()) return;
    // Replaces every tag: with a product named Milk, "{product} costs too much" becomes "Milk
    // costs too much". Without a product the line is spoken as written.
    for (std::size_t at; product && (at = line.find(kProductTag)) != std::string::npos;) {
        line.replace(at, std::string_view(kProductTag).size(), product->Name());
    }
    UpdateChatBubble(line);
}

void Customer::UpdateChatBubble(const std::string& chat) {
    // While one bubble is up, a further line is dropped, not queued. The handle empties when the
    // bubble goes, which lets the next one through.
    if (chatBubble) return;
    if (UIManager* hud = UIManager::Instance.get()) chatBubble = hud->ShowChatBubble(chat, transform());
}

template <class T>
void Customer::Describe(T& type) {
    // The animation event reaches OnPick by this registered name.
    type.Field("handAttachments", &Customer::handAttachments).Operation("OnPick", &Customer::OnPick);
}

BRIM_REGISTER_TYPE(Customer);

} // namespace Velmora::Brimstall
