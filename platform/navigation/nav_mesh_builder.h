#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DetourAlloc.h"
#include "platform/navigation/detour_ptr.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_tile_grid.h"

namespace platform {

// The one area the build marks: every walkable polygon is in area 0 and carries this flag,
// which is what area masks select.
inline constexpr unsigned short kWalkableAreaFlag = 1;

struct DetourDataFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};

// One tile's Detour data, ready to be added to the mesh; no data (and no error) when nothing
// in the tile is walkable.
struct NavTileBuildResult {
    std::unique_ptr<unsigned char, DetourDataFree> data;
    int size = 0;
    int polygonCount = 0;
    std::string error;
};

// An empty navigation mesh laid out on the grid, for its tiles to be added to. Null, with
// the reason in `error`, when the grid is too large.
NavMeshPtr CreateTiledNavMesh(const NavTileGrid& grid, std::string& error);

// Voxelises the triangles that reach tile (x, z) with Recast and turns its walkable surface
// into Detour tile data. `triangles` holds three corners (x, y, z) a triangle.
NavTileBuildResult BuildNavTile(const std::vector<float>& triangles, const NavTileGrid& grid, int x, int z,
                                const NavMeshBuildSettings& settings);

struct NavTileJob {
    int x = 0;
    int z = 0;
    const std::vector<float>* triangles = nullptr;
};

// Builds the tiles, a few at a time on worker threads (each tile stands alone), and returns
// their results in the jobs' order.
std::vector<NavTileBuildResult> BuildNavTiles(const std::vector<NavTileJob>& jobs, const NavTileGrid& grid,
                                              const NavMeshBuildSettings& settings);

} // namespace platform
