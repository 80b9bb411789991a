/*
 * Turns the scene's solid colliders into one list of world-space triangles, from which the
 * navigation mesh is built. Both collectors apply the same tests, to the object, its parents and
 * the collider itself, and pass what remains to AppendCollider, which picks a hull by the
 * collider's dynamic type. They differ in their source: one walks the world's objects, the other
 * sorts the physics world's list by instance id. The order of the output matters, because tiles
 * are compared with what they were last built from.
 */
#include "platform/navigation/scene_nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_modifier.h"
#include "platform/navigation/shape_hulls.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {

// Walks from the object up to the root. The nearest object with an enabled modifier settles the
// matter, so a child's own modifier can keep it in below an ignored parent. The walk still goes on
// looking for agents after that, so a modifier cannot bring an agent's parts back in.
bool LeftOutOfBuild(const GameObject& object) {
    bool decided = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (go.GetComponent<NavMeshAgent>()) return true;
        if (decided) continue;
        for (NavMeshModifier* modifier : go.GetComponents<NavMeshModifier>()) {
            if (!modifier->enabled()) continue;
            if (modifier->ignoreFromBuild) return true;
            decided = true;
        }
    }
    return false;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

Matrix4 Translation(const Vector3& v) { return glm::translate(Matrix4(1), v); }

// Turns local Y onto the capsule's axis (0 X, 1 Y, 2 Z). The hull's faces are oriented
// afterwards, so a mirroring permutation is fine.
Matrix4 AxisFromY(int direction) {
    Matrix4 m(1);
    if (direction == 0) std::swap(m[0], m[1]);
    if (direction == 2) std::swap(m[2], m[1]);
    return m;
}

void AppendSphere(NavGeometry& g, const SphereCollider& c) {
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    const float radius = c.radius * std::max(std::abs(scale.x), MaxAbs(scale.y, scale.z));
    AppendLathe(g, Translation(t.TransformPoint(c.center)), SphereProfile(radius));
}

void AppendCapsule(NavGeometry& g, const CapsuleCollider& c) {
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    // Clamped because it indexes the scale below; a direction of 7 counts as 2, the Z axis.
    const int axis = std::clamp(c.direction.get(), 0, 2);
    const float along = std::abs(scale[axis]);
    const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = c.radius * across;
    // The height includes both caps: height 3 and radius 0.5 at scale 1 leave 1.0 on each side of
    // the centre. When the caps alone exceed the height, zero leaves a sphere instead of a
    // negative length.
    const float halfCylinder = std::max(0.0f, c.height * along / 2 - radius);
    // Built from position and rotation only: radius and halfCylinder already hold the scale, and
    // localToWorldMatrix would apply it a second time.
    const Matrix4 toWorld = Translation(t.TransformPoint(c.center)) * glm::mat4_cast(t.rotation()) * AxisFromY(axis);
    AppendLathe(g, toWorld, CapsuleProfile(radius, halfCylinder));
}

// A mesh collider has no centre of its own: the primitive sits where the renderer draws it.
void AppendPrimitive(NavGeometry& g, const MeshCollider& c, World& world) {
    const MeshRenderer* renderer = c.GetComponent<MeshRenderer>();
    if (!renderer) {
        world.log().Write(LogLevel::Warning,
                          "MeshCollider on '" + c.gameObject().name() + "' has no MeshRenderer: left out of the navigation mesh",
                          world.time().frameCount);
        return;
    }
    const Matrix4 toWorld = c.transform().localToWorldMatrix();
    // These are the primitives' unscaled sizes. The full matrix scales them, so a sphere drawn by
    // a renderer is stretched by uneven scale, unlike a SphereCollider.
    switch (renderer->shape) {
    case PrimitiveShape::Box: AppendBox(g, toWorld); break;
    case PrimitiveShape::Cylinder: AppendLathe(g, toWorld, CylinderProfile(0.5f, 1)); break;
    case PrimitiveShape::Capsule: AppendLathe(g, toWorld, CapsuleProfile(0.5f, 0.5f)); break;
    case PrimitiveShape::Sphere: AppendLathe(g, toWorld, SphereProfile(0.5f)); break;
    case PrimitiveShape::Plane: AppendQuad(g, toWorld, 5, 5); break;
    }
}

void AppendCollider(NavGeometry& g, const Collider& collider, World& world) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Applied right to left: the unit box is sized, then moved to the collider's centre, then
        // taken to the world, so size and centre are both in local units.
        const Matrix4 toWorld = box->transform().localToWorldMatrix() * Translation(box->center) * glm::scale(Matrix4(1), box->size.get());
        AppendBox(g, toWorld);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AppendSphere(g, *sphere);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        AppendCapsule(g, *capsule);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        AppendPrimitive(g, *mesh, world);
    }
}

// Only what stands still shapes the floor plan: not bodies under physics, not the player.
bool Static(const Collider& collider) {
    if (!collider.enabled() || collider.isTrigger) return false;
    if (dynamic_cast<const CharacterController*>(&collider)) return false;
    const Rigidbody* body = collider.attachedRigidbody();
    return !body || body->isKinematic;
}

bool Included(const GameObject& go, int layerMask) {
    if (!go.alive() || go.isTemplate() || !go.activeInHierarchy()) return false;
    // Shifted as unsigned so that a mask of -1, every layer, fills with zeros from the left.
    return ((static_cast<unsigned>(layerMask) >> go.layer()) & 1u) != 0;
}

} // namespace

NavGeometry CollectSceneGeometry(World& world, int layerMask) {
    NavGeometry geometry;
    for (GameObject* go : world.allObjects()) {
        if (!Included(*go, layerMask)) continue;
        const auto colliders = go->GetComponents<Collider>();
        // The walk up the parents comes last, so objects without colliders never pay for it.
        if (colliders.empty() || LeftOutOfBuild(*go)) continue;
        for (const Collider* collider : colliders) {
            if (Static(*collider)) AppendCollider(geometry, *collider, world);
        }
    }
    return geometry;
}

NavGeometry CollectLiveSceneGeometry(World& world, int layerMask) {
    NavGeometry geometry;
    const PhysicsWorld* physics = world.service<PhysicsWorld>();
    if (!physics) return geometry;
    std::vector<Collider*> colliders = physics->colliders();
    // In the objects' order, as CollectSceneGeometry gives them, so that tiles compare equal.
    std::stable_sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
        return a->gameObject().instanceId() < b->gameObject().instanceId();
    });
    const GameObject* decided = nullptr;
    bool leftOut = false;
    for (const Collider* collider : colliders) {
        const GameObject& go = collider->gameObject();
        if (!Included(go, layerMask)) continue;
        // Sorting has put an object's colliders side by side, so remembering the last object is
        // enough to walk its parents once, however many colliders it has.
        if (&go != decided) {
            decided = &go;
            leftOut = LeftOutOfBuild(go);
        }
        if (!leftOut && Static(*collider)) AppendCollider(geometry, *collider, world);
    }
    return geometry;
}

} // namespace platform
