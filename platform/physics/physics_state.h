#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/resting_dynamics_world.h"
#include "platform/physics/rigidbody.h"

// Bullet's side of a PhysicsWorld; only the physics sources include this.
namespace platform {

class CharacterController;
class GameObject;
struct Body;

// One collider in the world. It is a Bullet object of its own ("loose": static, or
// kinematic when a body or a controller moves it), except for the collider through which a
// dynamic body collides: that one is the body's btRigidBody.
struct Entry {
    Collider* collider;
    CharacterController* controller;  // when the collider is one
    // Its shape hangs on more than its noted settings (a mesh collider's renderer, a
    // controller's sizes): every sync looks at it.
    bool lookedAtEachSync = false;
    const Transform* transform;       // its object's, kept at hand: every frame reads it
    ColliderShape shape;
    Vector3 scale{1, 1, 1};
    int layer = 0;
    bool trigger = false;
    Body* body = nullptr;                          // the attached rigid body
    const GameObject* controllerRoot = nullptr;    // nearest object above (or itself) with a controller
    Vector3 position{0, 0, 0};                     // the object's pose when last synced
    Quaternion rotation{1, 0, 0, 0};
    std::unique_ptr<BuiltShape> built;             // none while shapeless
    std::unique_ptr<btCollisionObject> loose;
    unsigned long order = 0;  // rises with each entry added: syncs visit them in this order

    GameObject& gameObject() const { return collider->gameObject(); }
    Vector3 offset() const { return shape.center * scale; }
    bool active() const { return body != nullptr || controller != nullptr; }
    bool primary() const;
};

struct BodySettings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    bool operator==(const BodySettings&) const = default;
};

inline BodySettings SettingsOf(const Rigidbody& r) { return {r.mass, r.drag, r.angularDrag, r.useGravity, r.isKinematic}; }

struct Body {
    Rigidbody* rigidbody;
    Transform* transform;  // its object's, kept at hand: every frame reads it
    BodySettings applied;
    std::unique_ptr<btRigidBody> rigid;  // while dynamic
    std::unique_ptr<btCollisionShape> ownShape;  // empty shape, or the hull of a mesh primary
    Entry* primary = nullptr;
    Vector3 position{0, 0, 0};  // the object's pose when last synced or written
    Quaternion rotation{1, 0, 0, 0};
    Vector3 velocityBeforeStep{0, 0, 0};
    bool awakeBeforeStep = false;
    unsigned long order = 0;  // rises with each body added: syncs visit them in this order

    GameObject& gameObject() const { return rigidbody->gameObject(); }
    Vector3 offset() const { return primary ? primary->offset() : Vector3(0); }
};

inline bool Entry::primary() const { return body && body->primary == this; }

// A pair of colliders in contact, by instance id, smaller first.
struct PairKey {
    std::uint64_t first;
    std::uint64_t second;
    bool trigger;
    auto operator<=>(const PairKey&) const = default;
};

struct ReportedPair {
    Handle<Collider> first;
    Handle<Collider> second;
    bool trigger;
    // Where Bullet keeps the pair's contacts: while both sides sleep they are left as they were.
    const btPersistentManifold* manifold = nullptr;
    // Whether a component on either side takes stays, as of the attach stamp it was read at.
    bool staysHeard = false;
    std::uint64_t staysCheckedAt = ~std::uint64_t{0};
};

// A pair touching in this step, smaller id first, with what each side is told.
struct Touch {
    PairKey key;
    Handle<Collider> first;
    Handle<Collider> second;
    Collision forFirst;
    Collision forSecond;
    const btPersistentManifold* manifold = nullptr;
};

// Kept from step to step, so that reporting the same contacts again allocates nothing.
struct ContactBuffers {
    std::vector<Touch> touches;
    std::vector<std::size_t> order;
    std::vector<std::size_t> plan;
    std::vector<ReportedPair> ended;
};

// Bullet's dispatcher, noting the contact caches it lets go of: a pair last read from one of
// them is no longer known to be touching.
class ContactDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void releaseManifold(btPersistentManifold* manifold) override {
        released.push_back(manifold);
        btCollisionDispatcher::releaseManifold(manifold);
    }

    std::vector<const btPersistentManifold*> released;
};

enum class ContactPhase { Enter, Stay, Exit };

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::State& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorld::State& state_;
};

struct PhysicsWorld::State {
    explicit State(World& world);
    ~State();

    World& world;
    btDefaultCollisionConfiguration configuration;
    ContactDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};

    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Collider*, Entry*> entryOf;
    std::vector<Entry*> lookedAtEachSync;
    // Entries and bodies by each transform at or above theirs: what a moved transform moves.
    // Built again after anything joins, leaves or is re-parented, once that has been quiet
    // for a few syncs: while objects come and go every frame, whole syncs cost less.
    std::unordered_map<const Transform*, std::vector<Entry*>> entriesUnder;
    std::unordered_map<const Transform*, std::vector<Body*>> bodiesUnder;
    bool underStale = true;
    static constexpr int kQuietBeforeIndexing = 8;
    int quietSyncs = 0;
    unsigned long added = 0;
    std::vector<Entry*> movedEntries;
    std::vector<Body*> movedBodies;
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<const Rigidbody*, Body*> bodyOf;
    std::unordered_map<const GameObject*, Body*> bodyOnObject;
    std::unordered_map<const GameObject*, Entry*> controllerOnObject;
    // Bit b of ignored[a]: layers a and b ignore each other.
    std::array<std::uint32_t, 32> ignored{};
    unsigned long syncedStamp;
    unsigned long syncedLayoutStamp;
    unsigned long syncedLayerStamp;
    unsigned long syncedEditStamp;
    unsigned long syncedMoves;
    std::map<PairKey, ReportedPair> reported;
    ContactBuffers contactBuffers;
    int fellAsleep = 0;  // bodies that went to sleep in the last step
    // No dynamic body is awake and nothing was moved or changed since the last step: a step
    // would move nothing, and is left out. Kinematic objects and controllers standing still
    // do not keep it going; moving one stirs the world again.
    bool atRest = false;
    bool stepLeftOut = false;
    // Sleeping pairs with a component taking stays, as of the last walk over the reported
    // pairs; when that walk came after a step left out, the attach stamp it was made at.
    std::size_t pairsHeard = 0;
    std::uint64_t silentSince = ~std::uint64_t{0};
    float fixedStep = 0.02f;

    // Pair rules, the same for Bullet's pair search and for reading contacts.
    bool LayersCollide(int a, int b) const { return (ignored[static_cast<std::size_t>(a & 31)] & (1u << (b & 31))) == 0; }
    bool Interacts(const Entry& a, const Entry& b) const;
    bool ControllerCollidesWith(const Entry& controller, const Entry& other) const;

    // Keeping Bullet in step with the components.
    void Stir() { atRest = false; }
    void Sync();
    void SyncEntry(Entry& entry, bool edited, bool moved, bool relaid, bool relayered);
    void SyncBodyPose(Body& body);
    bool SyncMovedOnly(const Transform* const* moved, std::size_t count);
    void IndexUnder();
    void Relist() {
        underStale = true;
        quietSyncs = 0;
    }
    void RefreshEntry(Entry& entry);
    void ReadOwners(const Entry& entry, Body*& body, const GameObject*& controllerRoot) const;
    void AddLoose(Entry& entry);
    void RemoveLoose(Entry& entry);
    void DetachBody(Body& body, bool keepMotion);
    void AttachBody(Body& body);
    void ApplySettings(Body& body);
    void ReAddAll();
    void WakeAround(const btCollisionObject& object);
    btTransform EntryPose(const Entry& entry) const;
    btTransform BodyPose(const Body& body) const;
    void WriteBack();

    // Contact reports.
    void ReportContacts();
    void ReportEnded(const std::vector<ReportedPair>& ended);
    // Whether Bullet looked at the object's contacts in the last step.
    bool AwakeThisStep(const btCollisionObject& object) const;
    bool StillAsleep(const ReportedPair& pair) const;
    bool ReadTouch(const btPersistentManifold& manifold, Touch& touch) const;
    Vector3 VelocityOf(const Entry& entry) const;
    bool StaysHeard(ReportedPair& pair);
};

// Entry behind a Bullet object, if it is one of ours.
inline Entry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}

} // namespace platform
