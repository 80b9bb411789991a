#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/navigation/nav_geometry.h"

namespace platform {

// Simple triangle hulls of the collider shapes, appended through a local-to-world matrix.
// The solids are convex, so each triangle is turned to face away from the shape's centre.

// The unit box, centred on the origin.
void AppendBox(NavGeometry& geometry, const Matrix4& toWorld);
// A solid of revolution about local Y. The profile runs from the bottom pole to the top pole
// as (radius, height) pairs; a radius of zero is a pole.
void AppendLathe(NavGeometry& geometry, const Matrix4& toWorld, const std::vector<Vector2>& profile);
// A rectangle in local XZ facing local +Y, one-sided like a floor.
void AppendQuad(NavGeometry& geometry, const Matrix4& toWorld, float halfX, float halfZ);

std::vector<Vector2> CylinderProfile(float radius, float halfHeight);
std::vector<Vector2> SphereProfile(float radius);
// Two half-spheres of the radius joined by a cylinder of twice halfCylinder.
std::vector<Vector2> CapsuleProfile(float radius, float halfCylinder);

} // namespace platform
