#pragma once

#include <functional>

#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace platform {

class Object;
class Transform;

// How a rotation tween reads its Euler angles.
enum class RotateMode {
    // Turns the shortest way to the target rotation.
    Shortest,
    // Interpolates the Euler angles themselves, so a target past 360 degrees spins round.
    EulerUnwrapped,
    // Turns by the angles, about the world (for a local rotation: the parent's) axes.
    AddWorldAxes,
    // Turns by the angles, about the object's own axes.
    AddLocalAxes,
};

// Starts tweens. Each runs from the value it finds when it starts (after its delay) to the
// end value given, over `duration` seconds with the default ease unless set otherwise.
// Transform tweens have the transform's object as their target.
class Tweens {
public:
    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    // Moves along `jumps` arcs that rise `jumpPower` above the straight line to the end.
    static Tween Jump(Transform& transform, const Vector3& end, float jumpPower, int jumps, float duration);
    static Tween LocalJump(Transform& transform, const Vector3& end, float jumpPower, int jumps, float duration);
    static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);

    // Any value reached through a getter and a setter (fades, fills, volumes, colours); set a
    // target on the tween so that it can be found and ends with its owner.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Only the alpha of a colour; the other channels stay whatever they are meanwhile.
    static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

    static Sequence NewSequence();

    static int KillTweensOf(const Object& target, bool complete = false);
    static int KillTweensOf(const Transform& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& target);
};

} // namespace platform
