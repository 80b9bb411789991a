#pragma once

#include <vector>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"

namespace platform {

// The navigation mesh is cut into square tiles on a grid fixed in the world, so that moving a
// piece of furniture rebuilds only the tiles it reaches. Each tile is voxelised from the
// triangles within its own square and a border around it wide enough for the agent's radius,
// so that its edges meet its neighbours' exactly.
struct NavTileGrid {
    // 3.2 m at the usual 0.1 m cells: a shelving unit reaches a handful of tiles.
    static constexpr int kTileCells = 32;

    float originX = 0;
    float originZ = 0;
    float cellSize = 0;
    int borderCells = 0;
    int tilesX = 0;
    int tilesZ = 0;

    // The grid over the geometry's footprint, on the world's cell grid.
    static NavTileGrid Covering(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

    float tileSize() const { return cellSize * kTileCells; }
    int tileCount() const { return tilesX * tilesZ; }
    // Whether every triangle lies over the grid, so that its tiles can be brought up to date.
    bool Covers(const NavGeometry& geometry) const;
    // The triangles reaching into each tile or its border, as three corners (x, y, z) each;
    // tile (x, z) is at index z * tilesX + x.
    std::vector<std::vector<float>> Split(const NavGeometry& geometry) const;
};

} // namespace platform
