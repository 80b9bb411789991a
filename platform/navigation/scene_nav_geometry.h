#pragma once

#include "platform/navigation/nav_geometry.h"

namespace platform {

class World;

// Gathers the triangles of every solid collider that the navigation mesh stands on or goes
// around: enabled, not a trigger, on an active object in a layer of `layerMask`, and not left
// out by a NavMeshModifier or by belonging to an agent (agents must not carve holes around
// themselves). A MeshCollider takes the shape of its object's MeshRenderer primitive.
// Walks every object, so it also sees colliders a scene load has not enabled yet.
NavGeometry CollectSceneGeometry(World& world, int layerMask);
// The same triangles from the colliders in the physics world alone: a store has a few hundred
// among tens of thousands of objects, so this is far quicker once the scene is running.
NavGeometry CollectLiveSceneGeometry(World& world, int layerMask);

} // namespace platform
