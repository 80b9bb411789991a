/*
 * Converts vectors and quaternions between the platform's types and Bullet's, component by
 * component, without changing axes or scale.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/math.h"

namespace platform {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// This constructor takes w first, while Bullet's takes it last.
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

} // namespace platform
