#pragma once

#include <string>

#include "platform/navigation/detour_ptr.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"

namespace platform {

// The one area the build marks: every walkable polygon is in area 0 and carries this flag,
// which is what area masks select.
inline constexpr unsigned short kWalkableAreaFlag = 1;

struct NavMeshBuildResult {
    NavMeshPtr mesh;  // null when the build failed
    std::string error;
    int polygonCount = 0;
};

// Voxelises the triangles with Recast and turns the walkable surface into a single-tile
// Detour navigation mesh.
NavMeshBuildResult BuildNavMeshFrom(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

} // namespace platform
