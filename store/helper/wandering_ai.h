#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/math.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {
class Box;
class Product;
class ShelvingUnit;
} // namespace Velmora::Brimstall

class StorageRack;

// The store's helper, switched on by the manager purchase. It wanders while there is nothing
// to do; otherwise it fetches a delivered box lying free, stocks a unit of the box's section
// shelf by shelf, and throws the emptied box at the trash can. A box it has nowhere to put
// goes on a storage rack, or is set down where it stands, so that it is always free again.
class WanderingAI : public platform::Component {
public:
    enum class HelperState { Free = 0, Holding = 1, Busy = 2, Walk = 3 };
    using MyDelegate = std::function<void()>;

    static inline platform::Handle<WanderingAI> Instance;

    float wanderRadius = 6;
    float wanderTimer = 5;
    // The hands: a carried box is attached here.
    platform::Handle<platform::GameObject> HeldPoint;
    // The box being walked to.
    platform::Handle<platform::GameObject> target;
    platform::Handle<platform::NavMeshAgent> agent;
    // Seconds since the last wander destination.
    float timer = 0;
    // Unit choices made for the carried box.
    int ShelfNumber = 0;
    platform::Handle<platform::Animator> _anim;
    HelperState state = HelperState::Free;
    platform::Handle<Velmora::Brimstall::Box> _Box;
    platform::Handle<Velmora::Brimstall::ShelvingUnit> shelvingUnit;
    // At the last refresh: the boxes lying free, the shelving units, the racks.
    std::vector<platform::Handle<platform::GameObject>> Boxes;
    std::vector<platform::Handle<platform::GameObject>> Shelfs;
    std::vector<platform::Handle<platform::GameObject>> Racks;
    platform::Handle<platform::GameObject> TrashCan;
    // Run once on arrival.
    MyDelegate myDelegate;

    // Lists again what the store holds.
    void CheckForBoxes();
    // Whether the helper may take the box: lying free, not in anyone's hands or on a rack,
    // and not one it has already had to set down.
    bool IsFree(const Velmora::Brimstall::Box& box) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine FirstLook();
    void CheckTarget();
    platform::Routine FindShelvingUnit();
    platform::Routine CheckForPlacing();
    platform::Routine CheckFOrBoxPlacing();
    platform::Routine ThrowBox();
    platform::Routine WaitForArrival();
    bool HasArrived();
    Velmora::Brimstall::ShelvingUnit* GetShelvingUnit();
    // The listed units that stand in the store.
    std::vector<Velmora::Brimstall::ShelvingUnit*> StandingUnits() const;
    StorageRack* RackWithRoom() const;
    void PlaceBoxToStorage(StorageRack& first);
    // Lets go of the carried box where the helper stands; it is not fetched again.
    void SetBoxDown();
    // Carrying pose off, free again, and a fresh look round.
    void BecomeFree();
    void Wander();
    void SetCarryingPose(bool carrying);

    // Boxes the helper had to set down, left alone until someone moves them.
    std::vector<platform::Handle<Velmora::Brimstall::Box>> setDown;
};
