/*
 * Compares the triangles of each tile with those it was last built from and builds the tiles that
 * differ, handing back the inputs beside the results for the caller to swap in.
 */
#include "platform/navigation/nav_tile_update.h"

namespace platform {

NavTileUpdate BuildChangedTiles(const NavGeometry& geometry, const NavTileGrid& grid,
                                const std::vector<std::vector<float>>& previous, const NavMeshBuildSettings& settings) {
    std::vector<std::vector<float>> inputs = grid.Split(geometry);
    NavTileUpdate update;
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            const std::size_t index = static_cast<std::size_t>(z * grid.tilesX + x);
            // A tile with no earlier record counts as changed.
            if (index >= previous.size() || inputs[index] != previous[index])
                update.tiles.push_back({x, z, std::move(inputs[index]), {}});
        }
    }
    std::vector<NavTileJob> jobs;
    jobs.reserve(update.tiles.size());
    // The jobs point into update.tiles, so that list must be complete before this.
    for (const NavTileUpdate::Tile& tile : update.tiles) jobs.push_back({tile.x, tile.z, &tile.triangles});
    std::vector<NavTileBuildResult> built = BuildNavTiles(jobs, grid, settings);
    for (std::size_t i = 0; i < built.size(); ++i) update.tiles[i].built = std::move(built[i]);
    return update;
}

} // namespace platform
