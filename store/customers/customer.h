#pragma once

#include <climits>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/math.h"

namespace platform {
class Animator;
class NavMeshAgent;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class Cashier;
class ChatBubble;
class Dialogue;
class HandAttachments;
class Product;
class ShelvingUnit;

// A shopper: walks in, takes products it finds fairly priced from random shelving units,
// queues at the counter, pays and walks out.
class Customer : public platform::Component {
public:
    // One entry per product taken, in the order taken; the counter empties it once paid.
    std::vector<Product*>& Inventory() { return inventory; }
    const std::vector<Product*>& Inventory() const { return inventory; }

    // Runs inside the counter's payment. `cashier` is none when the player serves.
    platform::Routine HandsPayment(bool isUsingCash, Cashier* cashier);
    // Ends on arrival, at the end of that frame. With a reach, coming that close (across the
    // ground) counts as arrival too, whether or not the agent has come to rest on the point:
    // on a crowded one it may never.
    platform::Routine MoveTo(platform::Vector3 position, float reach = 0);
    // An empty-handed customer stops and walks out; one with products carries on.
    void AskToLeave();
    // Animation event: the hand has reached the product.
    void OnPick();

    const Dialogue* notFoundDialogue() const;
    const Dialogue* overpricedDialogue() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<HandAttachments> handAttachments;

private:
    // Pushes open a closed entrance door just ahead.
    void CheckStoreDoors();
    platform::Routine CheckEnteringStore();
    platform::Routine Shopping();
    platform::Routine FindShelvingUnit();
    platform::Routine PickProduct();
    platform::Routine UpdateQueue();
    platform::Routine LookAt(platform::Vector3 direction);
    bool IsWillingToBuy(const Product& product);
    bool HasArrived();
    bool WithinReach(const platform::Vector3& position, float reach) const;
    // The primary pointer went down on a payment prop within reach of the main camera.
    bool PaymentTapped() const;
    void UpdateChatBubble(const std::string& chat);
    void ReturnShelvingUnit();
    void Say(const Dialogue* dialogue, const Product* product);

    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::NavMeshAgent> agent;
    platform::Handle<ShelvingUnit> shelvingUnit;
    std::vector<Product*> inventory;
    int queueNumber = INT_MAX;
    bool isPicking = false;
    platform::Handle<ChatBubble> chatBubble;
};

// Which pick animation reaches a shelf at this world height.
const char* PickTriggerFor(float shelfHeight);

} // namespace Velmora::Brimstall
