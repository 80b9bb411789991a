/*
 * Builds the tweens that move, turn and scale a transform. Each public method picks a getter and
 * setter pair and passes it to a template helper, which makes a track of three lambdas: capture
 * reads the start value, distance measures the way to the end, and apply writes the value for a
 * fraction e. Start wraps the track in a tweener and adds it to the tween service of the
 * transform's world. The lambdas share the start value, so capture has to run before distance or
 * apply.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweens.h"

namespace platform {

namespace {
// Exact at both ends: 0 gives `a`, 1 gives `b`.
Vector3 Mix(const Vector3& a, const Vector3& b, float e) { return a * (1 - e) + b * e; }
float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }

// The lambdas in the track hold a plain pointer to the transform and do not keep it alive; the
// lifeline of its object, set as the target, is what ties the tween to its owner here.
Tween Start(Transform& transform, detail::Tweener::Track track, float duration) {
    auto core = std::make_shared<detail::Tweener>(std::move(track));
    core->duration = duration;
    core->target = transform.gameObject().lifeline();
    return TweenService::Of(transform.gameObject().world()).Add(std::move(core));
}

// A vector of the transform, read and written through the given accessors.
template <class Get, class Set>
Tween VectorTween(Transform& transform, Get get, Set set, const Vector3& end, float duration) {
    // Held by shared_ptr because [=] copies its captures: each lambda gets a copy of the pointer,
    // so distance and apply see what capture wrote.
    auto start = std::make_shared<Vector3>();
    Transform* t = &transform;
    return Start(transform,
                 {[=] { *start = (t->*get)(); }, [=] { return Distance(*start, end); },
                  [=](float e) { (t->*set)(Mix(*start, end, e)); }},
                 duration);
}

template <class Get, class Set>
Tween AxisTween(Transform& transform, Get get, Set set, int axis, float end, float duration) {
    auto start = std::make_shared<float>();
    Transform* t = &transform;
    return Start(transform,
                 {[=] { *start = (t->*get)()[axis]; }, [=] { return std::abs(end - *start); },
                  [=](float e) {
                      // Reads the whole vector again at each step and replaces one component, so
                      // tweens on the other axes, or code that sets them, can run at the same
                      // time.
                      Vector3 v = (t->*get)();
                      v[axis] = Mix(*start, end, e);
                      (t->*set)(v);
                  }},
                 duration);
}

template <class Get, class Set>
Tween JumpTween(Transform& transform, Get get, Set set, const Vector3& end, float power, int jumps, float duration) {
    auto start = std::make_shared<Vector3>();
    Transform* t = &transform;
    // A count of zero or less still gives one arc.
    const float arcs = static_cast<float>(std::max(jumps, 1));
    return Start(transform,
                 {[=] { *start = (t->*get)(); }, [=] { return Distance(*start, end); },
                  [=](float e) {
                      float rise = 0;
                      // Outside the open range there is no rise, so the end is met exactly and an
                      // overshooting ease does not begin another arc.
                      if (e > 0 && e < 1) {
                          // u is the position within the current arc, from 0 up to 1, and 4u(1 -
                          // u) is a parabola that peaks at 1 in the middle. With 2 jumps and a
                          // power of 3, an e of 0.25 gives u = 0.5 and a rise of 3; an e of 0.5
                          // gives u = 0 and touches the line.
                          const float u = e * arcs - std::floor(e * arcs);
                          rise = power * 4 * u * (1 - u);
                      }
                      (t->*set)(Mix(*start, end, e) + kUp * rise);
                  }},
                 duration);
}

template <class Get, class Set>
Tween EulerTween(Transform& transform, Get get, Set set, const Vector3& euler, float duration, RotateMode mode) {
    auto start = std::make_shared<Quaternion>();
    Transform* t = &transform;
    detail::Tweener::Track track;
    // The modes below share this capture, except EulerUnwrapped, which replaces it to store angles
    // instead.
    track.capture = [=] { *start = (t->*get)(); };
    switch (mode) {
    case RotateMode::Shortest: {
        const Quaternion end = EulerRotation(euler);
        track.distance = [=] { return Angle(*start, end); };
        // At 1 the end is written as given, because slerp may return it slightly rounded or with
        // its sign flipped.
        track.apply = [=](float e) { (t->*set)(e == 1 ? end : glm::slerp(*start, end, e)); };
        break;
    }
    case RotateMode::EulerUnwrapped: {
        auto from = std::make_shared<Vector3>();
        // The start angles are recovered from a rotation, so whole turns made earlier do not
        // count. From 0 to 720 degrees, an e of 0.25 gives 180.
        track.capture = [=] { *from = EulerAngles((t->*get)()); };
        track.distance = [=] { return glm::length(euler - *from); };
        track.apply = [=](float e) { (t->*set)(EulerRotation(Mix(*from, euler, e))); };
        break;
    }
    case RotateMode::AddWorldAxes:
        track.distance = [=] { return glm::length(euler); };
        // The turn is multiplied on the left, so it acts about the axes that the start rotation is
        // expressed in. Scaling the angles by e makes 90 degrees into 45 halfway, and an e of 0
        // leaves the start unchanged.
        track.apply = [=](float e) { (t->*set)(EulerRotation(euler * e) * *start); };
        break;
    case RotateMode::AddLocalAxes:
        track.distance = [=] { return glm::length(euler); };
        // Multiplied on the right, the same turn acts about the axes already rotated by the start.
        track.apply = [=](float e) { (t->*set)(*start * EulerRotation(euler * e)); };
        break;
    }
    return Start(transform, std::move(track), duration);
}

template <class Get, class Set>
Tween QuaternionTween(Transform& transform, Get get, Set set, const Quaternion& end, float duration) {
    auto start = std::make_shared<Quaternion>();
    Transform* t = &transform;
    return Start(transform,
                 {[=] { *start = (t->*get)(); }, [=] { return Angle(*start, end); },
                  [=](float e) { (t->*set)(e == 1 ? end : glm::slerp(*start, end, e)); }},
                 duration);
}
} // namespace

Tween Tweens::Move(Transform& t, const Vector3& end, float d) { return VectorTween(t, &Transform::position, &Transform::SetPosition, end, d); }
Tween Tweens::MoveX(Transform& t, float end, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, end, d); }
Tween Tweens::MoveY(Transform& t, float end, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, end, d); }
Tween Tweens::MoveZ(Transform& t, float end, float d) { return AxisTween(t, &Transform::position, &Transform::SetPosition, 2, end, d); }

Tween Tweens::LocalMove(Transform& t, const Vector3& end, float d) {
    return VectorTween(t, &Transform::localPosition, &Transform::SetLocalPosition, end, d);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, d);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, d);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, d);
}

Tween Tweens::Jump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    return JumpTween(t, &Transform::position, &Transform::SetPosition, end, power, jumps, d);
}
Tween Tweens::LocalJump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    return JumpTween(t, &Transform::localPosition, &Transform::SetLocalPosition, end, power, jumps, d);
}

Tween Tweens::Rotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
    return EulerTween(t, &Transform::rotation, &Transform::SetRotation, euler, d, mode);
}
Tween Tweens::Rotate(Transform& t, const Quaternion& end, float d) {
    return QuaternionTween(t, &Transform::rotation, &Transform::SetRotation, end, d);
}
Tween Tweens::LocalRotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
    return EulerTween(t, &Transform::localRotation, &Transform::SetLocalRotation, euler, d, mode);
}
Tween Tweens::LocalRotate(Transform& t, const Quaternion& end, float d) {
    return QuaternionTween(t, &Transform::localRotation, &Transform::SetLocalRotation, end, d);
}

Tween Tweens::Scale(Transform& t, const Vector3& end, float d) {
    return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, end, d);
}
// Gives all three axes the same end value; axes that start out different still meet there.
Tween Tweens::Scale(Transform& t, float end, float d) { return Scale(t, Vector3(end), d); }

// Asks the service of the target's own world, the one Start adds to.
int Tweens::KillTweensOf(const Transform& target, bool complete) {
    return TweenService::Of(target.gameObject().world()).KillTweensOf(target, complete);
}
bool Tweens::IsTweening(const Transform& target) { return TweenService::Of(target.gameObject().world()).IsTweening(target); }

} // namespace platform
