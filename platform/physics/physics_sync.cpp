/*
 * Keeps the Bullet world in step with the game objects, in both directions. Sync compares change
 * stamps with those it saw last and passes edits, moves and hierarchy changes to entries
 * (colliders) and bodies; after a step, WriteBack copies the poses of awake bodies to their
 * transforms. A collider is in the simulation either as its own loose collision object or as the
 * primary shape of a rigid body, and RefreshEntry, AttachBody and DetachBody hand it from one form
 * to the other. Shapes are held by raw pointer, so an object leaves the world before its shape is
 * replaced.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform_moves.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"

namespace platform {

namespace {
constexpr float kFriction = 0.6f;
// Bullet treats a mass of zero as static, so body masses are raised to at least this and a body
// set to 0 still falls.
constexpr float kLightest = 1e-4f;

// Bullet damps by (1 - d) per second; drag slows by 1 / (1 + drag * step) per step.
float DampingFor(float drag, float step) {
    // Both values are divisors or exponents below, so zero or negative input simply means no
    // damping.
    if (drag <= 0 || step <= 0) return 0;
    // With drag 1 and step 0.02 one step keeps 1 / 1.02 = 0.980 of the speed; over 50 steps that
    // is 0.372, so d is about 0.628. Bullet then takes (1 - d) to the power 0.02 and arrives at
    // 0.980 again.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step), 0.0f, 1.0f);
}

// The per-frame loops over every body and collider wait on memory, not on work: each asks for
// the rows a few places ahead while it reads the current one.
constexpr std::size_t kAhead = 32;

// Works in two stages, since a row is a pointer to an object that itself points to more memory. At
// i = 0 it asks for object 32 and lets the callback follow the pointers of object 16; by the time
// 32 is 16 places ahead, its own memory should have arrived. The callback reads the object, so
// rows must hold no null pointers.
template <class Rows, class Near>
void PrefetchAhead(const Rows& rows, std::size_t i, Near near) {
    // Close to the end of the list nothing lies ahead, and both checks keep the index in range.
    if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead].get());
    if (i + kAhead / 2 < rows.size()) near(*rows[i + kAhead / 2]);
}

// Wakes the dynamic bodies whose bounds an aabbTest touches. Static and kinematic objects are
// passed over, because their activation state is chosen in AddLoose and must stay as it is.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rigid = btRigidBody::upcast(object); rigid && !rigid->isStaticOrKinematicObject()) rigid->activate(true);
        return true;
    }
};
} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // A rigid body without a solid collider carries a null user pointer, and a pair with such a
    // side is refused.
    const Entry* ea = EntryOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Entry* eb = EntryOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return ea && eb && state_.Interacts(*ea, *eb);
}

// Two colliders touch only if something can come of it: a trigger report (which needs a
// rigid body or a controller on one side) or a collision with a dynamic body. Colliders of
// one object, of one rigid body, or below a controller never touch each other.
bool PhysicsWorld::State::Interacts(const Entry& a, const Entry& b) const {
    // The cheap identity tests come first. The owner test asks for a non-null body, since two
    // colliders without any body would otherwise count as belonging to the same one.
    if (&a == &b || &a.gameObject() == &b.gameObject()) return false;
    if (a.body && a.body == b.body) return false;
    if (a.controller && b.controllerRoot == &a.gameObject()) return false;
    if (b.controller && a.controllerRoot == &b.gameObject()) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.active() || b.active();
    return a.primary() || b.primary();
}

// Tells whether a controller is blocked by another collider. Unlike Interacts it needs no dynamic
// body on either side, so static walls count, while triggers and colliders without a built shape
// do not.
bool PhysicsWorld::State::ControllerCollidesWith(const Entry& controller, const Entry& other) const {
    if (&other == &controller || other.trigger || !other.built) return false;
    if (&other.gameObject() == &controller.gameObject() || other.controllerRoot == &controller.gameObject()) return false;
    return LayersCollide(controller.layer, other.layer);
}

// Walks from the entry's own object up to the root and keeps the nearest body and the nearest
// controller, stopping once both are found. The own object counts too, so a controller is its own
// controller root.
void PhysicsWorld::State::ReadOwners(const Entry& entry, Body*& body, const GameObject*& controllerRoot) const {
    body = nullptr;
    controllerRoot = nullptr;
    for (const Transform* t = &entry.gameObject().transform(); t && (!body || !controllerRoot); t = t->parent()) {
        const GameObject* go = &t->gameObject();
        if (!body) {
            if (const auto found = bodyOnObject.find(go); found != bodyOnObject.end()) body = found->second;
        }
        if (!controllerRoot && controllerOnObject.count(go)) controllerRoot = go;
    }
}

btTransform PhysicsWorld::State::EntryPose(const Entry& e) const {
    // Controllers stay upright whichever way their object turns.
    const Quaternion basis = e.controller ? IdentityRotation() : e.rotation;
    // Only the basis is made upright; the offset still turns with the object.
    return btTransform(ToBullet(basis), ToBullet(e.position + e.rotation * e.offset()));
}

btTransform PhysicsWorld::State::BodyPose(const Body& b) const {
    return btTransform(ToBullet(b.rotation), ToBullet(b.position + b.rotation * b.offset()));
}

// Puts a collider into the world as an object of its own. A primary collider is left out, because
// its rigid body already stands for it. An earlier loose object must be removed before the call.
void PhysicsWorld::State::AddLoose(Entry& e) {
    if (!e.built || e.primary()) return;
    Stir();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.built->shape.get());
    object->setUserPointer(&e);
    int flags = e.active() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Moved ones stay awake so that their contacts are looked at every step; resting static
    // ones sleep and are woken by what moves near them.
    object->setActivationState(e.active() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(kFriction);
    object->setWorldTransform(EntryPose(e));
    dynamics.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    e.loose = std::move(object);
}

void PhysicsWorld::State::RemoveLoose(Entry& e) {
    if (!e.loose) return;
    Stir();
    dynamics.removeCollisionObject(e.loose.get());
    e.loose.reset();
}

// Reads everything about a collider anew and rebuilds its shape. A body on the same object may use
// this shape, or may have to choose another primary afterwards, so it is taken out first and
// attached again at the end with its velocity kept.
void PhysicsWorld::State::RefreshEntry(Entry& e) {
    Body* body = nullptr;
    const GameObject* controllerRoot = nullptr;
    ReadOwners(e, body, controllerRoot);
    const auto movesObject = [&e](const Body* b) { return b && &b->gameObject() == &e.gameObject(); };
    Body* oldOwner = movesObject(e.body) ? e.body : nullptr;
    // If the owner stays the same it is already handled as the old one; this keeps it from being
    // detached and attached twice.
    Body* newOwner = movesObject(body) && body != oldOwner ? body : nullptr;
    if (oldOwner) DetachBody(*oldOwner, true);
    if (newOwner) DetachBody(*newOwner, true);
    // Detaching may just have turned this entry into a loose object, so the removal has to come
    // after it.
    RemoveLoose(e);

    const Transform& t = e.gameObject().transform();
    e.shape = e.collider->shape();
    e.scale = t.lossyScale();
    e.layer = e.gameObject().layer();
    e.trigger = !e.controller && e.collider->isTrigger;
    e.body = body;
    e.controllerRoot = controllerRoot;
    e.position = t.position();
    e.rotation = t.rotation();
    // Replacing the built shape frees the old one, which is possible here because neither a loose
    // object nor a rigid body points to it any more.
    e.built = BuildShape(e.shape, e.scale);
    AddLoose(e);

    if (oldOwner) AttachBody(*oldOwner);
    if (newOwner) AttachBody(*newOwner);
}

// Takes the Bullet body out and parks its velocities in the Rigidbody, where AttachBody and the
// velocity getters find them. Without keepMotion they become zero. The primary collider goes back
// to being a loose object.
void PhysicsWorld::State::DetachBody(Body& b, bool keepMotion) {
    if (!b.rigid) return;
    Stir();
    Rigidbody& r = *b.rigidbody;
    r.velocity_ = keepMotion ? FromBullet(b.rigid->getLinearVelocity()) : Vector3(0);
    r.angularVelocity_ = keepMotion ? FromBullet(b.rigid->getAngularVelocity()) : Vector3(0);
    dynamics.removeRigidBody(b.rigid.get());
    b.rigid.reset();
    // The shape goes after the rigid body that points to it.
    b.ownShape.reset();
    if (Entry* p = b.primary) {
        // Cleared before AddLoose, which skips a collider that still counts as primary.
        b.primary = nullptr;
        const Transform& t = p->gameObject().transform();
        // SyncEntry leaves the stored pose of a collider without a loose object alone, so it may
        // be old by now and is read again.
        p->position = t.position();
        p->rotation = t.rotation();
        AddLoose(*p);
    }
}

// Builds the Bullet body from the applied settings. Does nothing when one exists or the body is
// kinematic, so callers may call it freely after a refresh. With a trigger, a box and a sphere on
// the object, in that order, the box becomes primary and the sphere stays loose.
void PhysicsWorld::State::AttachBody(Body& b) {
    if (b.rigid || b.applied.isKinematic) return;
    Stir();
    // A dynamic body collides through the first solid collider on its own object.
    Entry* primary = nullptr;
    for (const auto& component : b.gameObject().components()) {
        // The cast gives null for components that are no colliders; null is never a key, so they
        // drop out with the unregistered ones.
        const auto found = entryOf.find(dynamic_cast<const Collider*>(component.get()));
        if (found == entryOf.end()) continue;
        Entry* e = found->second;
        if (e->body == &b && !e->trigger && !e->controller && e->built) {
            primary = e;
            break;
        }
    }
    const Transform& t = b.gameObject().transform();
    b.position = t.position();
    b.rotation = t.rotation();

    btCollisionShape* shape = nullptr;
    if (!primary) {
        // Bullet needs a shape even for a body that touches nothing.
        b.ownShape = std::make_unique<btEmptyShape>();
        shape = b.ownShape.get();
    } else if (primary->shape.kind == ColliderShapeKind::Mesh) {
        // A mesh is built a second time with the last argument set, and the body owns the result.
        // The entry's own shape stays untouched for when it is loose again.
        b.ownShape = std::move(BuildShape(primary->shape, primary->scale, true)->shape);
        shape = b.ownShape.get();
    } else {
        shape = primary->built->shape.get();
    }
    if (primary) {
        // Without this the collider would be in the world twice, once loose and once as the body.
        RemoveLoose(*primary);
        b.primary = primary;
    }

    const float mass = std::max(b.applied.mass, kLightest);
    btVector3 inertia(mass, mass, mass);
    // An empty shape cannot compute an inertia, so a body without a collider keeps the plain value
    // of its mass on each axis.
    if (primary) shape->calculateLocalInertia(mass, inertia);
    // No motion state is given; poses go in and out through the world transform, in SyncBodyPose
    // and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyPose(b);
    info.m_friction = kFriction;
    info.m_linearDamping = DampingFor(b.applied.drag, fixedStep);
    info.m_angularDamping = DampingFor(b.applied.angularDrag, fixedStep);
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(primary);
    b.rigid->setLinearVelocity(ToBullet(b.rigidbody->velocity_));
    b.rigid->setAngularVelocity(ToBullet(b.rigidbody->angularVelocity_));
    if (primary) {
        // Fast small bodies sweep through a step instead of jumping over thin floors.
        btVector3 low, high;
        // The identity transform gives the size unturned. A box of 1 x 0.2 x 1 has a thinnest side
        // of 0.2, so it sweeps once it moves more than 0.1 in a step, using a sphere of radius
        // 0.08 that fits inside it.
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
        b.rigid->setCcdMotionThreshold(thinnest * 0.5f);
        b.rigid->setCcdSweptSphereRadius(thinnest * 0.4f);
    }
    // Has to be set before the body is added, as addRigidBody gives the world's gravity to bodies
    // without this flag. It also keeps later changes of the world's gravity away.
    if (!b.applied.useGravity) b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dynamics.addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b.applied.useGravity) b.rigid->setGravity(btVector3(0, 0, 0));
}

// Brings changed settings into the simulation. Switching between kinematic and dynamic means
// removing or creating the Bullet body, and the motion it had is dropped; other changes are made
// in place, so the velocity survives.
void PhysicsWorld::State::ApplySettings(Body& b) {
    const BodySettings now = SettingsOf(*b.rigidbody);
    if (now == b.applied) return;
    Stir();
    const bool kinematicChanged = now.isKinematic != b.applied.isKinematic;
    // Stored before the branch, since AttachBody builds from the applied settings.
    b.applied = now;
    if (kinematicChanged || !b.rigid) {
        DetachBody(b, false);
        AttachBody(b);
        return;
    }
    btRigidBody& rigid = *b.rigid;
    const float mass = std::max(now.mass, kLightest);
    btVector3 inertia(mass, mass, mass);
    if (b.primary) rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    // The world-space inertia is derived from the mass properties and must follow them.
    rigid.updateInertiaTensor();
    rigid.setDamping(DampingFor(now.drag, fixedStep), DampingFor(now.angularDrag, fixedStep));
    if (now.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(dynamics.getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.activate(true);
}

// Removing an object throws away its overlap pairs, and adding it makes Bullet ask PairFilter
// again. Bodies are also woken, since one asleep on a floor it no longer collides with would
// otherwise hang in the air.
void PhysicsWorld::State::ReAddAll() {
    Stir();
    for (auto& e : entries) {
        if (!e->loose) continue;
        dynamics.removeCollisionObject(e->loose.get());
        dynamics.addCollisionObject(e->loose.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    for (auto& b : bodies) {
        if (!b->rigid) continue;
        dynamics.removeRigidBody(b->rigid.get());
        dynamics.addRigidBody(b->rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b->rigid->activate(true);
    }
}

void PhysicsWorld::State::WakeAround(const btCollisionObject& object) {
    Stir();
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Bodies resting on the object may be a hair away from it. A floor whose top is at 0 looks up
    // to 0.05 and so still finds them.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    Waker waker;
    broadphase.aabbTest(low - margin, high + margin, waker);
}

// Builds the entry anew when its settings, layer, owners or size changed; else moves it with its object.
void PhysicsWorld::State::SyncEntry(Entry& e, bool edited, bool moved, bool relaid, bool relayered) {
    const Transform& t = *e.transform;
    // The trigger test mirrors how RefreshEntry sets the flag; without the controller part, a
    // controller marked as trigger would be rebuilt at every look.
    bool rebuild = (edited || e.lookedAtEachSync) &&
                   ((!e.controller && e.collider->isTrigger) != e.trigger || e.collider->shape() != e.shape);
    rebuild = rebuild || (relayered && e.gameObject().layer() != e.layer);
    if (relaid && !rebuild) {
        Body* body = nullptr;
        const GameObject* controllerRoot = nullptr;
        ReadOwners(e, body, controllerRoot);
        rebuild = body != e.body || controllerRoot != e.controllerRoot || t.lossyScale() != e.scale;
    }
    if (rebuild) {
        // Done while the old object is still there, so that what leaned on it notices the change.
        if (e.loose) WakeAround(*e.loose);
        RefreshEntry(e);
        return;
    }
    // A primary collider has no loose object; SyncBodyPose moves it with its body.
    if (!moved || !e.loose) return;
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    // The move stamp is shared by all transforms, so in a whole pass an entry may well not have
    // moved.
    if (position == e.position && rotation == e.rotation) return;
    Stir();
    const bool resting = !e.active();
    // Woken at both ends of the move: here what rested on the old place, below what the collider
    // now reaches.
    if (resting) WakeAround(*e.loose);
    e.position = position;
    e.rotation = rotation;
    e.loose->setWorldTransform(EntryPose(e));
    dynamics.updateSingleAabb(e.loose.get());
    if (resting) WakeAround(*e.loose);
}

void PhysicsWorld::State::Sync() {
    // Settings are read again only after one was written somewhere.
    const bool edited = syncedEditStamp != SettingEdits::stamp();
    if (edited) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            PrefetchAhead(bodies, i, [](const Body& ahead) { __builtin_prefetch(&ahead.rigidbody->mass); });
            Body& b = *bodies[i];
            if (SettingsOf(*b.rigidbody) != b.applied) ApplySettings(b);
        }
    }
    const bool moved = syncedStamp != Transform::changeStamp();
    // Owners and sizes change only with a parent or a scale.
    const bool relaid = syncedLayoutStamp != Transform::layoutStamp();
    const bool relayered = syncedLayerStamp != GameObject::layerStamp();
    if (relaid) Relist();
    const Transform* const* movedLog = nullptr;
    std::size_t movedCount = 0;
    const bool logged = TransformMoves::Since(syncedMoves, movedLog, movedCount);
    // A few objects moved and nothing else changed: only what they carry is looked at.
    const bool indexed = !underStale || quietSyncs >= kQuietBeforeIndexing;
    // The short path needs a usable move log and an index that is fresh or worth rebuilding.
    // Edits, layer changes and layout changes may touch entries that never moved, so they force
    // the whole pass.
    const bool fewMoved = moved && logged && indexed && !edited && !relaid && !relayered && movedCount < entries.size();
    // A false result comes before anything was synced, so the whole pass below still has all the
    // work to do.
    if (fewMoved && SyncMovedOnly(movedLog, movedCount)) {
        // Done: nothing else can have changed.
    } else if (edited || moved || relaid || relayered) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            PrefetchAhead(entries, i, [edited, moved](const Entry& ahead) {
                if (edited) __builtin_prefetch(ahead.collider);
                if (moved && ahead.loose) __builtin_prefetch(ahead.transform);
            });
            SyncEntry(*entries[i], edited, moved, relaid, relayered);
        }
        if (moved) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                PrefetchAhead(bodies, i, [](const Body& ahead) { __builtin_prefetch(ahead.transform); });
                SyncBodyPose(*bodies[i]);
            }
        }
    } else {
        // These colliders can change shape without raising a stamp, so they are compared even when
        // nothing else happened.
        for (Entry* e : lookedAtEachSync) SyncEntry(*e, false, false, false, false);
    }
    syncedStamp = Transform::changeStamp();
    syncedLayoutStamp = Transform::layoutStamp();
    syncedLayerStamp = GameObject::layerStamp();
    syncedEditStamp = SettingEdits::stamp();
    syncedMoves = TransformMoves::end();
    if (quietSyncs < kQuietBeforeIndexing) ++quietSyncs;
}

void PhysicsWorld::State::SyncBodyPose(Body& b) {
    if (!b.rigid) return;
    const Transform& t = *b.transform;
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    // Poses written by WriteBack compare equal here, so only moves made from outside reset the
    // body.
    if (position == b.position && rotation == b.rotation) return;
    Stir();
    b.position = position;
    b.rotation = rotation;
    const btTransform pose = BodyPose(b);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    b.rigid->activate(true);
    dynamics.updateSingleAabb(b.rigid.get());
}

// Lists every entry and body under its own transform and under each ancestor, so one moved parent
// finds all it carries. A collider three levels deep appears under three keys. The lists hold raw
// pointers and must be rebuilt after an add, a removal or a new parent.
void PhysicsWorld::State::IndexUnder() {
    entriesUnder.clear();
    bodiesUnder.clear();
    for (const auto& e : entries) {
        for (const Transform* t = e->transform; t; t = t->parent()) entriesUnder[t].push_back(e.get());
    }
    for (const auto& b : bodies) {
        for (const Transform* t = b->transform; t; t = t->parent()) bodiesUnder[t].push_back(b.get());
    }
    underStale = false;
}

// The entries and bodies below the moved transforms, in the order a whole sync visits them;
// false when they are too many for this to pay.
bool PhysicsWorld::State::SyncMovedOnly(const Transform* const* moved, std::size_t count) {
    if (underStale) IndexUnder();
    movedEntries.assign(lookedAtEachSync.begin(), lookedAtEachSync.end());
    movedBodies.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto found = entriesUnder.find(moved[i]); found != entriesUnder.end()) {
            movedEntries.insert(movedEntries.end(), found->second.begin(), found->second.end());
        }
        if (const auto found = bodiesUnder.find(moved[i]); found != bodiesUnder.end()) {
            movedBodies.insert(movedBodies.end(), found->second.begin(), found->second.end());
        }
        // Duplicates count as well. With 100 entries the 51st gives up, before any entry has been
        // touched.
        if (movedEntries.size() > entries.size() / 2) return false;
    }
    const auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
    std::sort(movedEntries.begin(), movedEntries.end(), byOrder);
    // A parent and its child may both be in the log and bring the same entry twice. Orders are
    // unique, so sorting puts the copies side by side.
    movedEntries.erase(std::unique(movedEntries.begin(), movedEntries.end()), movedEntries.end());
    std::sort(movedBodies.begin(), movedBodies.end(), byOrder);
    movedBodies.erase(std::unique(movedBodies.begin(), movedBodies.end()), movedBodies.end());
    for (Entry* e : movedEntries) SyncEntry(*e, false, true, false, false);
    for (Body* b : movedBodies) SyncBodyPose(*b);
    return true;
}

// Copies poses out after a step. Sleeping bodies have not moved and are skipped; those that were
// awake before the step are counted as fallen asleep. With no awake body left, or no body at all,
// the world is at rest.
void PhysicsWorld::State::WriteBack() {
    fellAsleep = 0;
    int awake = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PrefetchAhead(bodies, i, [](const Body& ahead) { __builtin_prefetch(ahead.rigid.get()); });
        Body* b = bodies[i].get();
        if (!b->rigid) continue;
        if (!b->rigid->isActive()) {
            if (b->awakeBeforeStep) ++fellAsleep;
            continue;
        }
        ++awake;
        const btTransform& pose = b->rigid->getWorldTransform();
        const Quaternion rotation = FromBullet(pose.getRotation());
        Transform& t = *b->transform;
        // Undoes the offset of BodyPose: an origin at height 1.5 with an unturned offset of 0.5
        // puts the object at 1.
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * b->offset(), rotation);
        // Read back from the transform, as the way through a parent may round the values. Storing
        // Bullet's own numbers could make the next Sync mistake the difference for a move.
        b->position = t.position();
        b->rotation = t.rotation();
    }
    atRest = awake == 0;
}

} // namespace platform
