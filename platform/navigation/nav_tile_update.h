#pragma once

#include <vector>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_tile_grid.h"

namespace platform {

// The tiles of a mesh that the scene's geometry has changed, built anew and ready to be
// swapped in. It stands alone (copies of its inputs), so it can be built off the main loop.
struct NavTileUpdate {
    struct Tile {
        int x = 0;
        int z = 0;
        // What the tile was built from, to compare the next change against.
        std::vector<float> triangles;
        NavTileBuildResult built;
    };
    std::vector<Tile> tiles;
};

// Splits the geometry over the grid and builds the tiles whose triangles differ from
// `previous` (one list a tile, as NavTileGrid::Split gives them).
NavTileUpdate BuildChangedTiles(const NavGeometry& geometry, const NavTileGrid& grid,
                                const std::vector<std::vector<float>>& previous, const NavMeshBuildSettings& settings);

} // namespace platform
