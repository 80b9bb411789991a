#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {
constexpr int kSlideAttempts = 4;
constexpr int kMostPieces = 32;
constexpr float kTiny = 1e-6f;

struct Outcome {
    Vector3 position{0, 0, 0};
    int flags = kCollidedNone;
    bool grounded = false;
    bool steep = false;
    bool landed = false;
    float landingHeight = 0;  // where the down pass touched
};

// One piece of a Move, done on the capsule's centre in three passes: up (by the step
// height when walking on the ground), across (sliding along walls), down (back to the
// ground, or on along the motion). Every sweep keeps the skin width of clearance.
class Mover {
public:
    Mover(PhysicsWorld& physics, const CharacterController& controller, float skin, float lowestGroundNormalY)
        : physics_(physics), controller_(controller), skin_(skin), groundY_(lowestGroundNormalY) {}

    Outcome Pass(const Vector3& start, const Vector3& motion, float lift) const {
        Outcome out;
        out.position = start;
        const float up = motion.y;
        float lifted = 0;
        if (const float rise = std::max(up, 0.0f) + lift; rise > 0) {
            const Cast c = Sweep(out.position, kUp, rise);
            out.position.y += c.moved;
            lifted = std::min(lift, c.moved);
            if (c.hit && up > 0) out.flags |= kCollidedAbove;
        }
        const Vector3 across(motion.x, 0, motion.z);
        if (glm::length(across) > kTiny) out.position = Slide(out.position, across, out.flags);
        if (up > 0 && lifted <= 0) return out;

        const float fall = lifted + std::max(-up, 0.0f);
        const Cast c = Sweep(out.position, -kUp, fall);
        out.position.y -= c.moved;
        if (!c.hit) return out;
        out.landed = true;
        out.landingHeight = c.point.y;
        if (Walkable(c, out.position)) {
            out.grounded = true;
            out.flags |= kCollidedBelow;
            return out;
        }
        // Too steep to stand on: the rest of the fall slides down the slope.
        out.steep = true;
        out.flags |= kCollidedSides;
        Vector3 rest(0, c.moved - fall, 0);
        rest -= c.normal * glm::dot(rest, c.normal);
        out.position = Glide(out.position, rest);
        return out;
    }

private:
    struct Cast {
        float moved;
        bool hit;
        Vector3 point;
        Vector3 normal;
    };

    Cast Sweep(const Vector3& from, const Vector3& direction, float distance) const {
        const PhysicsWorld::SweepHit hit = physics_.SweepController(controller_, from, direction, distance + skin_);
        if (!hit.hit) return {distance, false, Vector3(0), Vector3(0)};
        return {std::clamp(hit.distance - skin_, 0.0f, distance), true, hit.point, hit.normal};
    }

    // The rounded bottom meets the edge of a ledge at a slant; what counts is the face beyond
    // the edge, found by a short ray just past the point of contact.
    bool Walkable(const Cast& c, const Vector3& capsuleCenter) const {
        if (c.normal.y >= groundY_) return true;
        const Vector3 outwards(c.point.x - capsuleCenter.x, 0, c.point.z - capsuleCenter.z);
        if (glm::length(outwards) < 1e-4f) return false;
        const Vector3 probe = c.point + glm::normalize(outwards) * 0.02f + kUp * 0.05f;
        const PhysicsWorld::SweepHit below = physics_.ControllerRay(controller_, probe, probe - kUp * 0.1f);
        return below.hit && below.normal.y >= groundY_;
    }

    // Walls are met upright, so sliding along an edge never lifts the capsule: only the
    // step pass climbs.
    Vector3 Slide(Vector3 position, const Vector3& across, int& flags) const {
        Vector3 remaining = across;
        for (int attempt = 0; attempt < kSlideAttempts; ++attempt) {
            const float length = glm::length(remaining);
            if (length < kTiny) break;
            const Vector3 direction = remaining / length;
            const Cast c = Sweep(position, direction, length);
            position += direction * c.moved;
            if (!c.hit) break;
            flags |= kCollidedSides;
            Vector3 wall(c.normal.x, 0, c.normal.z);
            if (glm::length(wall) < 1e-4f) break;
            wall = glm::normalize(wall);
            remaining = direction * (length - c.moved);
            remaining -= wall * glm::dot(remaining, wall);
            remaining.y = 0;
            if (glm::dot(remaining, across) <= 0) break;
        }
        return position;
    }

    Vector3 Glide(Vector3 position, Vector3 motion) const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const float length = glm::length(motion);
            if (length < kTiny) break;
            const Vector3 direction = motion / length;
            const Cast c = Sweep(position, direction, length);
            position += direction * c.moved;
            if (!c.hit) break;
            motion = direction * (length - c.moved);
            motion -= c.normal * glm::dot(motion, c.normal);
        }
        return position;
    }

    PhysicsWorld& physics_;
    const CharacterController& controller_;
    float skin_;
    float groundY_;
};
} // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("CharacterController.Move called on an inactive controller");
        return kCollidedNone;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world());
    physics.Sync();
    Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 offset = t.rotation() * (center * scale);
    const Vector3 start = t.position() + offset;
    const float skin = std::max(skinWidth, 1e-3f);
    // The skin already lifts the capsule off the ground; the step adds the rest.
    const float lift = std::max(stepOffset - skin, 0.0f);
    const float groundY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    const Mover mover(physics, *this, skin, groundY);

    // Pieces no longer than a quarter of the width keep walkable slopes within one step.
    const float across = glm::length(Vector3(motion.x, 0, motion.z));
    const float piece = std::max(0.5f * radius * std::max(std::abs(scale.x), std::abs(scale.z)), 0.05f);
    const int pieces = std::clamp(static_cast<int>(std::ceil(across / piece)), 1, kMostPieces);
    const Vector3 step = motion / static_cast<float>(pieces);
    const bool walking = across > kTiny;

    const float halfHeight = std::max(0.5f * height * std::abs(scale.y), radius * std::max(std::abs(scale.x), std::abs(scale.z)));
    Vector3 position = physics.ResolveControllerOverlap(*this, start);
    int flags = kCollidedNone;
    bool grounded = grounded_;
    for (int i = 0; i < pieces; ++i) {
        const bool stepping = walking && grounded && lift > 0;
        Outcome out = mover.Pass(position, step, stepping ? lift : 0);
        // A step may end neither on a ledge higher than the step offset (the rounded bottom
        // could rest on its edge) nor up a slope too steep to walk.
        const float highest = position.y - halfHeight + lift + 1e-3f;
        if (stepping && ((out.landed && out.landingHeight > highest) || (out.steep && out.position.y > position.y + 1e-4f))) {
            out = mover.Pass(position, step, 0);
        }
        position = out.position;
        flags |= out.flags;
        grounded = out.grounded;
    }
    // Standing still moves nothing: physics and the world's cached poses stay as they were.
    if (position != start) t.SetPosition(position - offset);
    const float frame = Time::deltaTime();
    velocity_ = frame > 0 ? (position - start) / frame : Vector3(0);
    grounded_ = grounded;
    flags_ = static_cast<CollisionFlags>(flags);
    return flags_;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

template <class T>
void CharacterController::Describe(T& type) {
    type.template Base<Collider>()
        .Single()
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

BRIM_REGISTER_TYPE(CharacterController);

} // namespace platform
