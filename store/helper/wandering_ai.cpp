/*
 * Drives a store helper through Update, a trigger callback and a chain of routines. While the
 * state is Free, CheckTarget walks to the first listed box or wanders; touching a box makes the
 * helper Busy and starts the search for a unit. FindShelvingUnit, CheckForPlacing,
 * CheckFOrBoxPlacing and ThrowBox then hand over to one another, sharing _Box, shelvingUnit and
 * ShelfNumber. A walk with a box leaves its follow-up in myDelegate, which HasArrived runs once.
 * The errand ends back at Free, through BecomeFree or the last step of ThrowBox.
 */
#include "store/helper/wandering_ai.h"

#include <algorithm>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "store/catalog/product.h"
#include "store/furniture/shelving_unit.h"
#include "store/helper/placing_obj.h"
#include "store/helper/storage_rack.h"
#include "store/hub/store_manager.h"
#include "store/state/vector3_extensions.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace B = Velmora::Brimstall;

namespace {
constexpr float kFirstLookSeconds = 0.25f;
constexpr float kPickUpSeconds = 0.5f;
constexpr float kSearchSeconds = 1;
// Added to the rest below, this keeps the helper Busy for 15 seconds after a throw.
constexpr float kLookAgainAfterThrowSeconds = 10;
constexpr float kRestAfterLookSeconds = 5;
constexpr float kWalkingSpeed = 0.1f;
constexpr int kCarryingLayer = 1;

platform::Vector3 InsideUnitSphere() {
    for (;;) {
        const platform::Vector3 p(platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-1.0f, 1.0f),
                                  platform::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}

// A shelf counts if it already carries this product below capacity, or has no product and the fit
// is above zero in all three results. A shelf given to another product is no room, even when it is
// empty.
bool HasRoomFor(const B::ShelvingUnit& unit, B::Product& product) {
    for (const B::Shelf* shelf : unit.Shelves()) {
        if (!shelf) continue;
        if (shelf->Product == &product && shelf->Quantity() < shelf->Capacity()) return true;
        if (!shelf->Product) {
            const auto [x, y, z] = product.FitOnContainer(shelf->Size());
            if (x > 0 && y > 0 && z > 0) return true;
        }
    }
    return false;
}

// A destroyed object and one without a Box both give null, so callers need a single check.
B::Box* BoxOn(const platform::Handle<platform::GameObject>& object) {
    return object ? object->GetComponent<B::Box>() : nullptr;
}
} // namespace

void WanderingAI::Awake() {
    // The first helper keeps Instance. A later one destroys its own object and returns before it
    // can take over the handle.
    if (Instance && Instance.get() != this) {
        platform::Debug::LogWarning("A helper is already at work in the store: " + gameObject().name() + " leaves");
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void WanderingAI::OnEnable() {
    agent = GetComponent<platform::NavMeshAgent>();
    _anim = GetComponent<platform::Animator>();
    // The first wander destination is chosen on the first frame.
    timer = wanderTimer;
}

void WanderingAI::Start() { StartCoroutine(FirstLook()); }

void WanderingAI::OnDestroy() {
    // A surplus helper that Awake turned away must not clear the handle of the one still working.
    if (Instance.get() == this) Instance = nullptr;
}

platform::Routine WanderingAI::FirstLook() {
    co_await platform::WaitForSeconds{kFirstLookSeconds};
    CheckForBoxes();
}

bool WanderingAI::IsFree(const B::Box& box) const {
    // A box with a parent is in hands or on a rack; a switched-off one is frozen or in the bin.
    if (!box.enabled() || !box.gameObject().activeInHierarchy() || box.transform().parent()) return false;
    return std::ranges::none_of(setDown, [&box](const platform::Handle<B::Box>& put) { return put.get() == &box; });
}

// The lists are rebuilt from nothing, so handles to destroyed objects do not pile up. The setDown
// list is pruned before the boxes are gathered because IsFree consults it.
void WanderingAI::CheckForBoxes() {
    Boxes.clear();
    Shelfs.clear();
    Racks.clear();
    platform::Debug::Log("FindObj");
    // A set-down box someone has since picked up may be fetched again.
    std::erase_if(setDown, [](const platform::Handle<B::Box>& box) { return !box || box->transform().parent(); });
    for (platform::GameObject* object : world().FindGameObjectsWithTag("Box")) {
        if (const B::Box* box = object->GetComponent<B::Box>(); box && IsFree(*box)) Boxes.emplace_back(object);
    }
    // The units come by type: their tag is the furniture's, which the player's moving needs.
    for (B::ShelvingUnit* unit : world().FindObjectsOfType<B::ShelvingUnit>()) Shelfs.emplace_back(&unit->gameObject());
    for (platform::GameObject* rack : world().FindGameObjectsWithTag("StorageRack")) Racks.emplace_back(rack);
    TrashCan = world().FindWithTag("Trash");
}

void WanderingAI::Update() { CheckTarget(); }

// Runs every frame in all states, but sends the helper somewhere only when it is Free; while it is
// Busy the routines own the agent's destination.
void WanderingAI::CheckTarget() {
    if (_anim && agent) _anim->SetBool("Walk", glm::length(agent->velocity()) > kWalkingSpeed);
    // A listed box thrown away, or taken by the player, before the helper got there.
    std::erase_if(Boxes, [this](const platform::Handle<platform::GameObject>& object) {
        const B::Box* box = BoxOn(object);
        return !box || !IsFree(*box);
    });
    if (!Boxes.empty() && state == HelperState::Free) {
        target = Boxes.front();
        // Set again on each frame, so the helper follows a box that is pushed or rolls away.
        if (agent) agent->SetDestination(target->transform().position());
        return;
    }
    // The time also runs on while the helper is Busy, so after a long errand with nothing left to
    // fetch it wanders at once.
    timer += platform::Time::deltaTime();
    if (timer >= wanderTimer && state == HelperState::Free) {
        Wander();
        timer = 0;
    }
}

void WanderingAI::Wander() {
    // Boxes the player has put down since are noticed on the round.
    CheckForBoxes();
    // No destination is needed here: CheckTarget heads for the first listed box on the next frame.
    if (!Boxes.empty()) return;
    const platform::Vector3 point = transform().position() + InsideUnitSphere() * wanderRadius;
    platform::NavMeshHit hit;
    // The random point may lie in the air or inside furniture, so the nearest walkable spot within
    // wanderRadius is used. If there is none, the helper keeps its old destination until the next
    // round.
    if (!platform::NavMesh::SamplePosition(point, hit, wanderRadius, platform::NavMesh::AllAreas)) return;
    if (agent) agent->SetDestination(hit.position);
}

void WanderingAI::OnTriggerEnter(platform::Collider& other) {
    // One errand at a time: from the pick-up until the state is Free again, contacts with further
    // boxes do nothing.
    if (state == HelperState::Busy) return;
    platform::Debug::Log("TriggerEnter: " + other.gameObject().name());
    if (!other.CompareTag("Box")) return;
    std::erase_if(Boxes, [this](const platform::Handle<platform::GameObject>& object) {
        const B::Box* box = BoxOn(object);
        return !box || !IsFree(*box);
    });
    // Nothing listed yet: a box in passing is no errand.
    if (Boxes.empty()) return;
    // The pruning above leaves only live boxes in the list, so this cannot be null. The box taken
    // is the front one, the same that CheckTarget walks to.
    B::Box* box = BoxOn(Boxes.front());
    Boxes.erase(Boxes.begin());
    // The count of unit choices belongs to one box, so it starts afresh with each pick-up.
    ShelfNumber = 0;
    state = HelperState::Busy;
    target = nullptr;
    // Physics must let go of the box while it is carried, or gravity and contacts would work
    // against the tweens and the parent transform.
    if (auto* body = box->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* collider = box->GetComponent<platform::BoxCollider>()) collider->SetEnabled(false);
    _Box = box;
    if (agent) agent->ResetPath();
    SetCarryingPose(true);
    platform::Transform& carried = box->transform();
    // A tween still running on the box would pull against the two started below.
    platform::Tweens::KillTweensOf(carried);
    if (HeldPoint) {
        carried.SetParent(&HeldPoint->transform(), true);
        platform::Tweens::LocalMove(carried, {0, 0, 0}, kPickUpSeconds).SetEase(platform::Ease::OutQuint);
        platform::Tweens::LocalRotate(carried, platform::IdentityRotation(), kPickUpSeconds).SetEase(platform::Ease::OutQuint);
    } else {
        platform::Debug::LogWarning(gameObject().name() + " has no hands to carry a box in");
    }
    // An empty box has no section to look for: it goes to the bin.
    if (box->Quantity() == 0) StartCoroutine(CheckFOrBoxPlacing());
    else StartCoroutine(FindShelvingUnit());
}

// Filters the last refresh against the present: a unit may have been destroyed, switched off,
// picked up or taken out of the store since. Without a StoreManager the position is not checked.
std::vector<B::ShelvingUnit*> WanderingAI::StandingUnits() const {
    const B::StoreManager* store = B::StoreManager::Instance.get();
    std::vector<B::ShelvingUnit*> units;
    for (const platform::Handle<platform::GameObject>& object : Shelfs) {
        B::ShelvingUnit* unit = object ? object->GetComponent<B::ShelvingUnit>() : nullptr;
        if (!unit || !object->activeInHierarchy() || unit->IsMoving()) continue;
        if (store && !store->IsWithinStore(unit->transform().position())) continue;
        units.push_back(unit);
    }
    return units;
}

// Prefers the first standing unit of the product's section that has room. Null means that the box
// should go on to the rack or the bin: no units, no product, too many choices made, or a section
// that is full throughout.
B::ShelvingUnit* WanderingAI::GetShelvingUnit() {
    const std::vector<B::ShelvingUnit*> units = StandingUnits();
    B::Product* product = _Box ? _Box->Product : nullptr;
    if (units.empty() || !product || ShelfNumber > static_cast<int>(units.size())) return nullptr;
    bool sectionStocked = false;
    for (B::ShelvingUnit* unit : units) {
        if (unit->Section() != product->Section()) continue;
        sectionStocked = true;
        // A full unit is passed over for one with room.
        if (HasRoomFor(*unit, *product)) return unit;
    }
    // Every unit of its section is full: the box has nowhere to go.
    if (sectionStocked) return nullptr;
    // No unit carries this section, so one is picked at random. The index relies on Range leaving
    // out its upper bound.
    return units[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(units.size())))];
}

// Chooses a unit, walks there and polls once a frame for arrival. It is started again for each
// further unit, so one box may pass through it several times.
platform::Routine WanderingAI::FindShelvingUnit() {
    co_await platform::WaitForSeconds{kSearchSeconds};
    if (!_Box) {
        BecomeFree();
        co_return;
    }
    B::ShelvingUnit* unit = GetShelvingUnit();
    shelvingUnit = unit;
    // Counted even when no unit was found. GetShelvingUnit reads the count before this step, so
    // the first choice is made at 0.
    ShelfNumber += 1;
    platform::Debug::Log("Shelving unit chosen: " + (unit ? unit->gameObject().name() : std::string("none")));
    if (!unit) {
        StartCoroutine(CheckFOrBoxPlacing());
        co_return;
    }
    platform::Debug::Log(unit->gameObject().name());
    if (agent) agent->SetDestination(unit->Front());
    // Must be set before the loop below, since HasArrived can report arrival on its very first
    // call.
    myDelegate = [this] {
        platform::Debug::Log("Place");
        StartCoroutine(CheckForPlacing());
    };
    while (!HasArrived()) {
        if (!_Box) {
            BecomeFree();
            co_return;
        }
        // The unit was taken away, or picked up to be moved, on the way.
        if (!shelvingUnit || shelvingUnit->IsMoving()) {
            // The follow-up for the lost unit is dropped before a new search. ShelfNumber is kept,
            // so units that are moved again and again use up the choices and the box ends on a
            // rack.
            myDelegate = nullptr;
            StartCoroutine(FindShelvingUnit());
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine WanderingAI::CheckForPlacing() {
    platform::Debug::Log("Product placing started");
    // A copy of handles, because the routine waits between placements and the unit or a shelf may
    // be destroyed meanwhile. The loop tests them again before each product.
    std::vector<platform::Handle<B::Shelf>> shelves;
    if (shelvingUnit) shelves.assign(shelvingUnit->Shelves().begin(), shelvingUnit->Shelves().end());
    for (const platform::Handle<B::Shelf>& shelf : shelves) {
        // One product a frame; a refusal moves on to the next shelf at once.
        while (_Box && shelf && shelvingUnit && _Box->Place(*shelf, false)) {
            platform::Debug::Log("Retun");
            co_await platform::NextFrame{};
        }
    }
    if (!_Box) {
        BecomeFree();
        co_return;
    }
    // With three listed units, a box that still holds products after its first or second choice is
    // carried on; after the third, ShelfNumber is 3 and the box goes to a rack. An emptied box
    // goes to the bin whatever the count.
    if (_Box->Quantity() > 0 && ShelfNumber < static_cast<int>(Shelfs.size())) StartCoroutine(FindShelvingUnit());
    else StartCoroutine(CheckFOrBoxPlacing());
    co_await platform::NextFrame{};
}

StorageRack* WanderingAI::RackWithRoom() const {
    // The last rack listed is the one walked to.
    for (auto it = Racks.rbegin(); it != Racks.rend(); ++it) {
        StorageRack* rack = *it ? (*it)->GetComponent<StorageRack>() : nullptr;
        if (rack && (*it)->activeInHierarchy() && rack->HasFreeSpot()) return rack;
    }
    return nullptr;
}

// The last leg for a box: an empty one goes to the trash can, one with products to a rack with a
// free spot. Where there is no such place the box is set down at once, so the helper does not stay
// Busy.
platform::Routine WanderingAI::CheckFOrBoxPlacing() {
    if (!_Box) {
        BecomeFree();
        co_return;
    }
    if (_Box->Quantity() == 0) {
        if (!TrashCan) {
            platform::Debug::LogWarning("The store has no trash can: the helper sets the empty box down");
            SetBoxDown();
            BecomeFree();
            co_return;
        }
        if (agent) agent->SetDestination(TrashCan->transform().position());
        myDelegate = [this] { StartCoroutine(ThrowBox()); };
    } else {
        StorageRack* rack = RackWithRoom();
        if (!rack) {
            platform::Debug::LogWarning("No unit or rack has room for " + _Box->gameObject().name() +
                                        ": the helper sets it down");
            SetBoxDown();
            BecomeFree();
            co_return;
        }
        if (agent) agent->SetDestination(rack->transform().position());
        // Held as a handle because the rack may be gone by the time the helper arrives; the box is
        // then set down instead.
        const platform::Handle<StorageRack> chosen = rack;
        myDelegate = [this, chosen] {
            if (chosen) {
                PlaceBoxToStorage(*chosen);
            } else {
                SetBoxDown();
                BecomeFree();
            }
        };
    }
    while (!HasArrived()) {
        if (!_Box) {
            myDelegate = nullptr;
            BecomeFree();
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

// Not a plain query: the call that finds the helper there also runs the pending action. The
// waiting loops therefore stop at the first true. Without an agent the helper counts as arrived at
// once.
bool WanderingAI::HasArrived() {
    if (agent) {
        // While a path is still being worked out, the remaining distance says nothing yet about
        // the new destination.
        if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) return false;
        if (agent->hasPath() && agent->velocity() != platform::Vector3(0)) return false;
    }
    platform::Debug::Log("Arrived");
    // Moved out and cleared before the call, because the action may reach BecomeFree, which resets
    // myDelegate. Running it in place would destroy the function while it is executing.
    const MyDelegate action = std::move(myDelegate);
    myDelegate = nullptr;
    if (action) action();
    return true;
}

// The state stays Busy through both waits, so a box found by the refresh in between is approached
// only after the second one.
platform::Routine WanderingAI::ThrowBox() {
    if (_Box) {
        // Faces the bin, so that the drop lands in it.
        if (TrashCan) {
            const platform::Vector3 toBin = B::Vector3Extensions::Flatten(TrashCan->transform().position() - transform().position());
            // Directly over the bin the flattened direction is zero and cannot be normalised, so
            // the helper keeps its facing.
            if (glm::dot(toBin, toBin) > 0) transform().SetRotation(platform::LookRotation(glm::normalize(toBin)));
        }
        _Box->Manager_Trow();
    }
    _Box = nullptr;
    SetCarryingPose(false);
    co_await platform::WaitForSeconds{kLookAgainAfterThrowSeconds};
    CheckForBoxes();
    co_await platform::WaitForSeconds{kRestAfterLookSeconds};
    state = HelperState::Free;
}

// Tries the rack walked to first and then the other listed racks, since its free spot may have
// been taken on the way. The first area that accepts the box ends the search; if none does, the
// box is set down.
void WanderingAI::PlaceBoxToStorage(StorageRack& first) {
    platform::Debug::Log("PlaceBoxToStorageRack");
    const auto store = [this](StorageRack& rack) {
        for (const platform::Handle<PlacingObj>& area : rack.StorageBoxes) {
            if (area && area->CheckAndSpawn(area->areaCollider.get(), *_Box)) return true;
        }
        return false;
    };
    bool stored = _Box && store(first);
    for (const platform::Handle<platform::GameObject>& object : Racks) {
        StorageRack* rack = object ? object->GetComponent<StorageRack>() : nullptr;
        if (stored || !_Box) break;
        if (rack && rack != &first) stored = store(*rack);
    }
    if (!stored) SetBoxDown();
    _Box = nullptr;
    BecomeFree();
}

void WanderingAI::SetBoxDown() {
    if (!_Box) return;
    _Box->Manager_SetDown();
    // Recorded before the handle is cleared. Without this entry, the refresh in BecomeFree would
    // list the box again and the helper would pick it up in an endless round.
    setDown.emplace_back(_Box);
    _Box = nullptr;
}

// The common way out of an errand. It also serves when the box vanished on the way, so it must
// work with _Box already null.
void WanderingAI::BecomeFree() {
    SetCarryingPose(false);
    myDelegate = nullptr;
    _Box = nullptr;
    shelvingUnit = nullptr;
    state = HelperState::Free;
    CheckForBoxes();
}

void WanderingAI::SetCarryingPose(bool carrying) {
    if (_anim) _anim->SetLayerWeight(kCarryingLayer, carrying ? 1.0f : 0.0f);
}

// Registers the three settings under their names; the working state is left out.
template <class T>
void WanderingAI::Describe(T& type) {
    type.Field("wanderRadius", &WanderingAI::wanderRadius)
        .Field("wanderTimer", &WanderingAI::wanderTimer)
        .Field("HeldPoint", &WanderingAI::HeldPoint);
}

BRIM_REGISTER_TYPE(WanderingAI);
