/*
 * Offers physics as a service of a World: it registers colliders and bodies, answers questions
 * about them and passes velocities, forces and gravity to Bullet. The shared State owns an Entry
 * per collider and a Body per rigid body, with maps from component and game object to them. Adding
 * or removing one changes who owns the colliders around it, so these methods first update the
 * maps, then refresh the entries concerned, which look their owners up there. Calls that set
 * motion also wake the body, since Bullet does not move sleeping ones.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/transform_moves.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_state.h"
#include "platform/render/debug_view.h"

namespace platform {

// Creates the service on first use; later calls find it, so the hooks are added once per world.
// They hold a plain reference, which relies on the world keeping the service for as long as it
// runs them.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* existing = world.service<PhysicsWorld>()) return *existing;
    PhysicsWorld& physics = world.AddService(std::make_shared<PhysicsWorld>(world));
    world.AddFrameHook(FramePhase::Physics, [&physics](float step) { physics.Step(step); });
    world.AddFrameHook(FramePhase::Draw, [&physics](float) {
        if (!DebugView::enabled) return;
        physics.ForEachColliderOutline(
            [](const Vector3& from, const Vector3& to) { DebugLines::Add(from, to, Color::Green()); });
    });
    return physics;
}

PhysicsWorld::PhysicsWorld(World& world) : state_(std::make_unique<State>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

// Each stamp starts one behind the current value, so the first Sync sees everything as changed and
// makes a whole pass. The move log can therefore start at its present end.
PhysicsWorld::State::State(World& w) : world(w), syncedStamp(Transform::changeStamp() - 1), syncedLayoutStamp(Transform::layoutStamp() - 1),
      syncedLayerStamp(GameObject::layerStamp() - 1), syncedEditStamp(SettingEdits::stamp() - 1),
      syncedMoves(TransformMoves::end()) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Moved static colliders update their bounds themselves (see Sync).
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::State::~State() {
    // Bullet's world still reads its objects while it goes; take them out first.
    for (auto& entry : entries) RemoveLoose(*entry);
    // Rigid bodies are only taken out here; their memory goes later, together with the Body that
    // owns it.
    for (auto& body : bodies) {
        if (body->rigid) dynamics.removeRigidBody(body->rigid.get());
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    State& s = *state_;
    // Adding a collider twice has no effect.
    if (s.entryOf.count(&collider)) return;
    auto entry = std::make_unique<Entry>();
    entry->collider = &collider;
    entry->controller = dynamic_cast<CharacterController*>(&collider);
    entry->transform = &collider.gameObject().transform();
    const std::type_info& kind = typeid(collider);
    // Compares exact types, so a class derived from BoxCollider is looked at in each Sync too, as
    // is a controller.
    entry->lookedAtEachSync = kind != typeid(BoxCollider) && kind != typeid(SphereCollider) && kind != typeid(CapsuleCollider);
    Entry& e = *entry;
    if (e.lookedAtEachSync) s.lookedAtEachSync.push_back(&e);
    // Numbers rise in the order of adding, the same order as in the list, which lets SyncMovedOnly
    // restore that order by sorting.
    e.order = ++s.added;
    s.Relist();
    s.entries.push_back(std::move(entry));
    s.entryOf[&collider] = &e;
    if (e.controller) {
        // Must be in the map before the refreshes below, because ReadOwners looks for controllers
        // there.
        s.controllerOnObject[&e.gameObject()] = &e;
        // Colliders below a controller stop colliding with it.
        for (auto& other : s.entries) {
            if (other.get() != &e && other->gameObject().transform().IsChildOf(e.gameObject().transform())) {
                s.RefreshEntry(*other);
            }
        }
    }
    // Builds the shape and adds the object; a body on the same object is attached again and may
    // take this collider as its primary.
    s.RefreshEntry(e);
}

// Takes a collider out of everything that points to it before its entry is freed. Open contact
// pairs are collected first, but their end is reported last, when the lists are whole again.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    State& s = *state_;
    const auto found = s.entryOf.find(&collider);
    if (found == s.entryOf.end()) return;
    Entry* e = found->second;

    std::vector<ReportedPair> ended;
    for (auto it = s.reported.begin(); it != s.reported.end();) {
        if (it->second.first == &collider || it->second.second == &collider) {
            ended.push_back(it->second);
            it = s.reported.erase(it);
        } else {
            ++it;
        }
    }

    // Only a body on the collider's own object can have it as primary and so use its shape.
    Body* owner = e->body && &e->body->gameObject() == &e->gameObject() ? e->body : nullptr;
    if (owner) s.DetachBody(*owner, true);
    // Detaching has made a former primary loose, so this also wakes what rested on a body's
    // collider.
    if (e->loose) s.WakeAround(*e->loose);
    s.RemoveLoose(*e);
    // AttachBody picks its primary through this map, so the entry must be gone from it before the
    // owner is attached again.
    s.entryOf.erase(found);
    // Kept aside because the entry no longer exists when the colliders below are refreshed.
    const GameObject* controllerObject = e->controller ? &e->gameObject() : nullptr;
    if (controllerObject) s.controllerOnObject.erase(controllerObject);
    std::erase(s.lookedAtEachSync, e);
    s.Relist();
    std::erase_if(s.entries, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
    if (owner) s.AttachBody(*owner);
    if (controllerObject) {
        for (auto& other : s.entries) {
            if (other->controllerRoot == controllerObject) s.RefreshEntry(*other);
        }
    }
    s.ReportEnded(ended);
}

// A new body takes over the colliders at and below its object, up to the next body further down.
// Put between a parent body and a collider, it becomes that collider's owner in place of the
// parent.
void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    State& s = *state_;
    if (s.bodyOf.count(&rigidbody)) return;
    auto body = std::make_unique<Body>();
    body->rigidbody = &rigidbody;
    body->transform = &rigidbody.gameObject().transform();
    Body& b = *body;
    s.bodies.push_back(std::move(body));
    s.bodyOf[&rigidbody] = &b;
    s.bodyOnObject[&b.gameObject()] = &b;
    // AttachBody builds from these, and the refreshes below may already call it.
    b.applied = SettingsOf(rigidbody);
    b.order = ++s.added;
    s.Relist();
    for (auto& entry : s.entries) {
        Body* owner = nullptr;
        const GameObject* controllerRoot = nullptr;
        s.ReadOwners(*entry, owner, controllerRoot);
        if (owner != entry->body) s.RefreshEntry(*entry);
    }
    // Does nothing if a refresh has attached the body already; it is needed when its object has no
    // collider.
    s.AttachBody(b);
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> all;
    all.reserve(state_->entries.size());
    for (const auto& entry : state_->entries) all.push_back(entry->collider);
    return all;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    State& s = *state_;
    const auto found = s.bodyOf.find(&rigidbody);
    if (found == s.bodyOf.end()) return;
    Body* b = found->second;
    s.DetachBody(*b, false);
    s.bodyOf.erase(found);
    // With the body out of the map, the refreshed colliders find the next body above, or none.
    s.bodyOnObject.erase(&b->gameObject());
    s.Relist();
    for (auto& entry : s.entries) {
        if (entry->body == b) s.RefreshEntry(*entry);
    }
    // Refreshing its colliders puts the body back into the simulation; it must leave it before
    // it is freed.
    s.DetachBody(*b, false);
    std::erase_if(s.bodies, [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
}

// Applies changed settings at once instead of at the next Sync; an unregistered body is ignored.
void PhysicsWorld::RefreshBody(Rigidbody& rigidbody) {
    const auto found = state_->bodyOf.find(&rigidbody);
    if (found != state_->bodyOf.end()) state_->ApplySettings(*found->second);
}

// Gives the owner found at the last refresh, the nearest body at or above the collider, or null
// when there is none or the collider is unknown.
Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) const {
    const auto found = state_->entryOf.find(&collider);
    return found != state_->entryOf.end() && found->second->body ? found->second->body->rigidbody : nullptr;
}

namespace {
// Null for an unregistered body and for one without a Bullet object, such as a kinematic one. The
// getters then fall back on the values DetachBody stored.
btRigidBody* Simulated(const PhysicsWorld::State& s, const Rigidbody& rigidbody) {
    const auto found = s.bodyOf.find(&rigidbody);
    return found != s.bodyOf.end() ? found->second->rigid.get() : nullptr;
}
} // namespace

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = Simulated(*state_, body);
    return rigid ? FromBullet(rigid->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, const Vector3& velocity) {
    if (btRigidBody* rigid = Simulated(*state_, body)) {
        state_->Stir();
        rigid->setLinearVelocity(ToBullet(velocity));
        rigid->activate(true);
    }
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = Simulated(*state_, body);
    return rigid ? FromBullet(rigid->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& body, const Vector3& velocity) {
    if (btRigidBody* rigid = Simulated(*state_, body)) {
        state_->Stir();
        rigid->setAngularVelocity(ToBullet(velocity));
        rigid->activate(true);
    }
}

void PhysicsWorld::AddBodyForce(Rigidbody& body, const Vector3& force, ForceMode mode) {
    btRigidBody* rigid = Simulated(*state_, body);
    if (!rigid) return;
    state_->Stir();
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force: rigid->applyCentralForce(f); break;
    // Dividing by the inverse mass multiplies by the mass, which cancels out again: at mass 2 an
    // acceleration of 3 becomes a force of 6. The inverse is never zero, as masses are kept above
    // zero.
    case ForceMode::Acceleration: rigid->applyCentralForce(f / rigid->getInvMass()); break;
    case ForceMode::Impulse: rigid->applyCentralImpulse(f); break;
    // Adds to the velocity whatever the mass, where an impulse of 6 on mass 2 adds 3.
    case ForceMode::VelocityChange: rigid->setLinearVelocity(rigid->getLinearVelocity() + f); break;
    }
    rigid->activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& body) const {
    const btRigidBody* rigid = Simulated(*state_, body);
    return rigid && !rigid->isActive();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    State& s = *state_;
    // Keeps the index within 0 to 31 by wrapping: 32 becomes 0 and -1 becomes 31.
    const auto la = static_cast<std::size_t>(a & 31);
    const auto lb = static_cast<std::size_t>(b & 31);
    const std::uint32_t before = s.ignored[la];
    if (ignore) {
        s.ignored[la] |= 1u << lb;
        // Both rows are written so that the order of the two layers does not matter. For the same
        // reason one row is enough to see a change below.
        s.ignored[lb] |= 1u << la;
    } else {
        s.ignored[la] &= ~(1u << lb);
        s.ignored[lb] &= ~(1u << la);
    }
    // Bullet keeps the pairs it found under the old rule; look again.
    if (s.ignored[la] != before) s.ReAddAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !state_->LayersCollide(a, b); }

Vector3 PhysicsWorld::gravity() const { return FromBullet(state_->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Bullet hands the new gravity to awake bodies only.
    state_->Stir();
    // Bodies with gravity switched off are woken as well, but their flag keeps the new value from
    // reaching them.
    for (auto& body : state_->bodies) {
        if (body->rigid) body->rigid->activate(true);
    }
    state_->dynamics.setGravity(ToBullet(gravity));
}

void PhysicsWorld::Sync() { state_->Sync(); }

} // namespace platform
