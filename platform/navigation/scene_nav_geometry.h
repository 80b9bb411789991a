#pragma once

#include "platform/navigation/nav_geometry.h"

namespace platform {

class World;

// Gathers the triangles of every solid collider that the navigation mesh stands on or goes
// around: enabled, not a trigger, on an active object in a layer of `layerMask`, and not left
// out by a NavMeshModifier or by belonging to an agent (agents must not carve holes around
// themselves). A MeshCollider takes the shape of its object's MeshRenderer primitive.
NavGeometry CollectSceneGeometry(World& world, int layerMask);

} // namespace platform
