#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/math.h"
#include "store/day/time_range.h"
#include "store/state/game_data.h"

namespace platform {
class AudioClip;
class GameObject;
class Image;
class NavMeshSurface;
class Sprite;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

class Box;
class CheckoutCounter;
class Customer;
class Expansion;
class License;
class Product;
class ShelvingUnit;

// The store scene's hub: whether the store takes customers, the shelving units customers may
// shop from, the purchases of licences, expansions and staff, the bought manager character,
// and the points and callbacks the rest of the store reads from it.
class StoreManager : public platform::Component {
public:
    // The checkout's leave button: false while a payment panel is open, true once paid.
    using Counter_LeaveButton = platform::Event<bool>;

    static inline platform::Handle<StoreManager> Instance;

    platform::Transform* DeliveryPoint() const;
    platform::Transform* BettelPassPoint() const;
    const std::vector<platform::Handle<Expansion>>& Expansions() const { return expansions; }

    // Rebuilds the store's navigation mesh now.
    void UpdateNavMeshSurface();
    // Brings it up to date off the main loop, for a piece of furniture put down: customers
    // walk on meanwhile and take the new mesh a few frames later.
    void UpdateNavMeshSurfaceInBackground();
    void RegisterShelvingUnit(ShelvingUnit& unit);
    void UnregisterShelvingUnit(ShelvingUnit& unit);
    // Registered while its position lies in the store (faces included), else unregistered.
    void ValidateShelvingUnit(ShelvingUnit& unit);
    // A random registered unit, or none.
    ShelvingUnit* GetShelvingUnit();
    // Where a customer stands in the checkout line; place 0 is at the counter.
    struct QueuePlace {
        int index = 0;
        platform::Vector3 position{0, 0, 0};
        platform::Vector3 lookDirection{0, 0, 0};
    };
    // Enrols the customer at the end of the line on its first call.
    QueuePlace GetQueueNumber(Customer& customer);
    // Run by the customer at place 0: the counter sells its basket, then it walks out.
    platform::Routine Checkout(Customer& customer);
    // Takes the customer out of the line and the store, walks it to a spawn point, removes it.
    platform::Routine CustomerLeave(Customer& customer);
    int TotalSheilfNumbers() const;
    // Inside `storeBounds` or the room of a bought expansion (faces included).
    bool IsWithinStore(const platform::Vector3& position) const;

    bool PurchaseLicense(const License& license);
    bool IsExpansionPurchased(const Expansion& expansion) const;
    bool IsCurrentExpansion(const Expansion& expansion) const;
    // Buys the next expansion in order; false when refused or when every one is bought.
    bool PurchaseExpansion();

    // Bound to buttons and tutorial events in scene data.
    void HireCashier();
    void HireCleaner();
    // `isPurchased`: bought now (charged), or a stored purchase restored (free).
    void ActivateMannager(bool isPurchased);
    void CheckBox(bool istrue);
    void CheckPc(bool istrue);
    // Frees every box still frozen for the tutorial, however many were ordered meanwhile.
    void ReleaseBoxes();
    void ToggleOpenState(bool isOpen);

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

    platform::Bounds storeBounds;
    platform::Handle<Velmora::Brimstall::CheckoutCounter> checkoutCounter;
    platform::Handle<platform::GameObject> deliveryPoint;
    platform::Handle<platform::GameObject> BattelPassDeliveryPoint;
    std::vector<platform::Handle<platform::GameObject>> spawnPoints;
    std::vector<platform::Handle<Customer>> customerPrefabs;
    // In purchase order: the expansion at index i is bought at expansion level i.
    std::vector<platform::Handle<Expansion>> expansions;
    platform::Handle<platform::Image> DayNightIcon;
    platform::Sprite* DayImage = nullptr;
    platform::Sprite* NightImage = nullptr;
    platform::Handle<platform::Image> DayNightIconBar;
    // The manager character, inactive until bought.
    platform::Handle<platform::GameObject> Mannager;
    // Every delivered box and its product, appended by the ordering computer.
    std::vector<platform::Handle<platform::GameObject>> TotalProductsObj;
    std::vector<Product*> TotalProducts;
    platform::Event<const License&> OnLicensePurchased;
    // With the new expansion level.
    platform::Event<int> OnExpansionPurchased;
    platform::Handle<platform::NavMeshSurface> navMeshSurface;
    Counter_LeaveButton CounterButton;
    platform::AudioClip* backgroundMusic = nullptr;
    platform::RoutineHandle spawnCustomerCoroutine;
    // Spawned customers that have not started walking out, in spawn order.
    std::vector<platform::Handle<Customer>> customers;
    // The checkout line, the first at the counter.
    std::vector<platform::Handle<Customer>> liningCustomers;
    TimeRange openTime;
    bool isOpen = false;
    bool isTodayEnded = false;
    int lastTotalDays = 0;
    // The box whose start step ran last.
    platform::Handle<Box> CurrentBox;

private:
    platform::Routine OpeningSequence();
    bool IsOpenTime() const;
    // The base cap plus the capacity each bought expansion adds.
    int maxCustomers() const;
    bool HasRoomForCustomer();
    platform::Routine SpawnCustomer();
    void SpawnOneCustomer();
    void StartSpawning();
    platform::Routine EndDay();
    void OnSummaryContinued(bool skip);
    platform::Routine ShowSkipDialog();
    void SkipToNextDay();
    void RestartDay();
    void AskCustomersToLeave();
    platform::Routine FindBoxForTutorial();
    void HandleOnSave(GameData& data) const;
    void Say(const std::string& text, const platform::Color& color) const;

    // Set by the skip dialog's reward while the night runs.
    bool skipConfirmed = false;
    // Kept in registration order, so that a seeded pick is repeatable.
    std::vector<platform::Handle<ShelvingUnit>> shelvingUnits;
};

} // namespace Velmora::Brimstall
