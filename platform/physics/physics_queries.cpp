/*
 * Answers rays, box overlaps and character controller movement from Bullet's collision world. Each
 * query hands Bullet a callback whose needsCollision picks the candidates, then turns what it
 * gathered back into colliders and vectors through the Entry behind each Bullet object. Raycast,
 * RaycastAll, OverlapBox and the outline drawing sync first, so they see component changes made
 * since the last step; the three controller queries do not, and see the world as last synced. The
 * public queries filter by layer mask, the controller ones by State::ControllerCollidesWith.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_state.h"

namespace platform {

namespace {
// Rays "to infinity" stop here, where floats still resolve centimetres.
constexpr float kLongestRay = 1e5f;

// Triangles are hit only from the side they face. Round shapes keep Bullet's default cast: a
// millimetre or two short, but it never hits a shape from inside (the GJK cast sometimes does).
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces;

// Queries filter by layer only: trigger colliders are hit like solid ones, as the game's aiming
// expects (the trash can's lid is a trigger it aims at).
bool InMask(const btBroadphaseProxy* proxy, std::uint32_t mask) {
    // Objects without an Entry are turned away here, which is what lets HitOn use the Entry
    // without a null check.
    const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return e && (mask & LayerBit(e->layer)) != 0;
}

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, std::uint32_t layers)
        : ClosestRayResultCallback(from, to), mask(layers) {
        m_flags = kRayFlags;
    }
    // Replaces Bullet's own group and mask test rather than adding to it, so the layer mask alone
    // decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    std::uint32_t mask;
};

struct EveryHit : btCollisionWorld::AllHitsRayResultCallback {
    EveryHit(const btVector3& from, const btVector3& to, std::uint32_t layers)
        : AllHitsRayResultCallback(from, to), mask(layers) {
        m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    std::uint32_t mask;
};

// Works out both ends of a ray and its real length, which callers multiply by Bullet's hit
// fraction to get a distance. From the origin, direction (0, 0, 2) and maxDistance 10 end at (0,
// 0, 10), and a fraction of 0.25 then means 2.5.
bool RayEnds(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) {
    // Written as a negation so that a NaN distance fails too. A direction of nearly no length is
    // refused because normalizing it would divide by about zero.
    if (!(maxDistance > 0) || glm::length(ray.direction) < 1e-6f) return false;
    length = std::min(maxDistance, kLongestRay);
    from = ToBullet(ray.origin);
    to = ToBullet(ray.origin + glm::normalize(ray.direction) * length);
    return true;
}

// The object must have passed InMask, or there may be no Entry to read the collider from.
RaycastHit HitOn(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.collider = EntryOf(object)->collider;
    hit.point = FromBullet(point);
    hit.normal = glm::normalize(FromBullet(normal));
    hit.distance = distance;
    return hit;
}

// Passes Bullet's debug lines on to a callback and drops their colour. It holds the function by
// reference, so it must not outlive the call that supplied it.
class LineSink : public btIDebugDraw {
public:
    explicit LineSink(const std::function<void(const Vector3&, const Vector3&)>& line) : line_(line) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        line_(FromBullet(from), FromBullet(to));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    const std::function<void(const Vector3&, const Vector3&)>& line_;
    // Bullet asks for this mode before drawing; the wireframe flag is what makes it send shape
    // outlines at all.
    int mode_ = DBG_DrawWireframe;
};
} // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    btVector3 from, to;
    float length = 0;
    if (!RayEnds(ray, maxDistance, from, to, length)) return false;
    state_->Sync();
    ClosestHit result(from, to, static_cast<std::uint32_t>(layerMask));
    state_->dynamics.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    // A null hit means the caller wants only the answer.
    if (hit) {
        *hit = HitOn(result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
                     result.m_closestHitFraction * length);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    btVector3 from, to;
    float length = 0;
    if (!RayEnds(ray, maxDistance, from, to, length)) return hits;
    state_->Sync();
    EveryHit result(from, to, static_cast<std::uint32_t>(layerMask));
    state_->dynamics.rayTest(from, to, result);
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
        hits.push_back(HitOn(result.m_collisionObjects[i], result.m_hitPointWorld[i], result.m_hitNormalWorld[i],
                             result.m_hitFractions[i] * length));
    }
    // Bullet reports hits in the order it comes across the objects, not by distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask) {
    struct Gather : btCollisionWorld::ContactResultCallback {
        bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet can also report points where the shapes are still apart; a positive distance
            // is a gap, zero counts as touching.
            if (p.getDistance() > 0) return 0;
            // The probe may come as either side of the pair, so the collider is whichever side is
            // not the probe.
            const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
            // One collider can give several contact points, but it is listed once.
            if (const Entry* e = EntryOf(other); e && std::find(found.begin(), found.end(), e->collider) == found.end()) {
                found.push_back(e->collider);
            }
            return 0;
        }
        std::uint32_t mask = 0;
        const btCollisionObject* probe = nullptr;
        std::vector<Collider*> found;
    };
    state_->Sync();
    // Negative extents count by their size, and flat ones get a sliver of thickness so that the
    // box keeps a volume: (2, 0, -0.5) becomes (2, 0.0001, 0.5).
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    // Lives only for this call and is never added to the world, so other queries cannot meet it.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    Gather gather;
    gather.mask = static_cast<std::uint32_t>(layerMask);
    gather.probe = &probe;
    state_->dynamics.contactTest(&probe, gather);
    return gather.found;
}

// Moves the controller's shape in a straight line and reports the first surface that faces the
// motion. The direction is normalized without a check, so it must not be zero. An empty result
// means nothing stopped it, the controller has no built shape here, or the distance was not
// positive.
PhysicsWorld::SweepHit PhysicsWorld::SweepController(const CharacterController& controller, const Vector3& capsuleCenter,
                                                     const Vector3& direction, float distance) {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Sweep(const State& s, const Entry& c, const btVector3& d) : state(s), self(c), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && state.ControllerCollidesWith(self, *e);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Too short to give a direction. Returning the unchanged fraction leaves the search as
            // it was.
            if (n.length2() < 1e-12f) return m_closestHitFraction;
            n.normalize();
            // Surfaces the capsule moves away from or along do not stop it.
            if (n.dot(dir) > -1e-3f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            point = r.m_hitPointLocal;  // in world space for sweeps
            hit = true;
            // The smaller fraction tells Bullet to skip whatever lies farther along.
            return r.m_hitFraction;
        }
        const State& state;
        const Entry& self;
        btVector3 dir;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
        bool hit = false;
    };
    const auto found = state_->entryOf.find(&controller);
    if (found == state_->entryOf.end() || !found->second->built || !(distance > 0)) return {};
    const Entry& self = *found->second;
    const Vector3 dir = glm::normalize(direction);
    // The cast is unchecked: it holds only while a controller's built shape is a convex one.
    const auto* shape = static_cast<const btConvexShape*>(self.built->shape.get());
    // Both ends have the same identity rotation, so the shape slides without turning.
    const btTransform from(btQuaternion::getIdentity(), ToBullet(capsuleCenter));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(capsuleCenter + dir * distance));
    Sweep sweep(*state_, self, ToBullet(dir));
    state_->dynamics.convexSweepTest(shape, from, to, sweep, 0);
    if (!sweep.hit) return {};
    return {true, sweep.m_closestHitFraction * distance, FromBullet(sweep.point), FromBullet(sweep.normal)};
}

// Casts a ray that meets only what this controller collides with. Unlike the sweep it needs no
// built shape, just an entry for the controller.
PhysicsWorld::SweepHit PhysicsWorld::ControllerRay(const CharacterController& controller, const Vector3& from,
                                                   const Vector3& to) {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const State& s, const Entry& c, const btVector3& a, const btVector3& b)
            : ClosestRayResultCallback(a, b), state(s), self(c) {
            m_flags = kRayFlags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && state.ControllerCollidesWith(self, *e);
        }
        const State& state;
        const Entry& self;
    };
    const auto found = state_->entryOf.find(&controller);
    if (found == state_->entryOf.end()) return {};
    Closest ray(*state_, *found->second, ToBullet(from), ToBullet(to));
    state_->dynamics.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return {};
    // The fraction covers the whole stretch between the ends: 0.5 of a ray 0.4 long is a distance
    // of 0.2.
    return {true, ray.m_closestHitFraction * glm::distance(from, to), FromBullet(ray.m_hitPointWorld),
            glm::normalize(FromBullet(ray.m_hitNormalWorld))};
}

// Pushes the capsule out of what it overlaps and returns the new centre, leaving it to the caller
// to move the controller. Each pass clears only the deepest contact, then looks again from the new
// place, since leaving one shape can lead into another. The centre comes back unchanged if the
// controller has no entry or no built shape.
Vector3 PhysicsWorld::ResolveControllerOverlap(const CharacterController& controller, const Vector3& capsuleCenter) {
    struct Deepest : btCollisionWorld::ContactResultCallback {
        Deepest(const State& s, const Entry& c, const btCollisionObject& p, const btVector3& at)
            : state(s), self(c), probe(p), center(at) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && state.ControllerCollidesWith(self, *e);
        }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float d = p.getDistance();
            // Penetration is a negative distance. Overlaps under a tenth of a millimetre are
            // ignored, and so is anything no deeper than the contact already held.
            if (d > -1e-4f || -d <= depth) return 0;
            const btVector3 onCapsule = a->getCollisionObject() == &probe ? p.getPositionWorldOnA() : p.getPositionWorldOnB();
            btVector3 n = p.m_normalWorldOnB;
            // Out of the other shape means towards the capsule's middle.
            if (n.dot(center - onCapsule) < 0) n = -n;
            depth = -d;
            push = n;
            return 0;
        }
        const State& state;
        const Entry& self;
        const btCollisionObject& probe;
        btVector3 center;
        float depth = 0;
        btVector3 push{0, 0, 0};
    };
    const auto found = state_->entryOf.find(&controller);
    if (found == state_->entryOf.end() || !found->second->built) return capsuleCenter;
    const Entry& self = *found->second;
    Vector3 center = capsuleCenter;
    // The limit keeps a capsule wedged between two shapes from being pushed back and forth without
    // end.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Borrows the entry's shape, so the entry has to stay as it is during the test.
        btCollisionObject probe;
        probe.setCollisionShape(self.built->shape.get());
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
        Deepest deepest(*state_, self, probe, ToBullet(center));
        state_->dynamics.contactTest(&probe, deepest);
        if (deepest.depth <= 0) break;
        // The extra millimetre leaves a small gap: a depth of 0.05 moves the centre by 0.051.
        center += FromBullet(deepest.push) * (deepest.depth + 1e-3f);
    }
    return center;
}

void PhysicsWorld::ForEachColliderOutline(const std::function<void(const Vector3& from, const Vector3& to)>& line) {
    state_->Sync();
    LineSink sink(line);
    state_->dynamics.setDebugDrawer(&sink);
    state_->dynamics.debugDrawWorld();
    // The world keeps only the pointer, and the sink is gone when this returns.
    state_->dynamics.setDebugDrawer(nullptr);
}

} // namespace platform
