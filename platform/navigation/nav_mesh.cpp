/*
 * Passes a position query to the current world's navigation; the hit is cleared first, so without
 * a world the caller gets false and an empty hit.
 */
#include "platform/navigation/nav_mesh.h"

#include "platform/core/world.h"
#include "platform/navigation/navigation_world.h"

namespace platform {

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    World* world = World::CurrentOrNull();
    return world && NavigationWorld::Of(*world).SamplePosition(source, hit, maxDistance, areaMask);
}

} // namespace platform
