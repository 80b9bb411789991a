/*
 * Describes the surface's fields by name and passes them as build settings to the NavigationWorld
 * of its own world, which does the building. Both build methods take a fresh copy through
 * settings(), so a changed field counts from the next build on; Awake uses the first of them when
 * buildOnAwake is set.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_world.h"

namespace platform {

template <class T>
void NavMeshSurface::Describe(T& type) {
    type.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("buildOnAwake", &NavMeshSurface::buildOnAwake);
}

BRIM_REGISTER_TYPE(NavMeshSurface);

void NavMeshSurface::Awake() {
    if (buildOnAwake) BuildNavMesh();
}

bool NavMeshSurface::BuildNavMesh() { return NavigationWorld::Of(world()).Build(settings()); }

bool NavMeshSurface::BuildNavMeshInBackground() { return NavigationWorld::Of(world()).BuildInBackground(settings()); }

// Copied field by field: a setting added to NavMeshBuildSettings needs a line here as well, or
// builds from this surface keep its default.
NavMeshBuildSettings NavMeshSurface::settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    s.layerMask = layerMask;
    return s;
}

} // namespace platform
