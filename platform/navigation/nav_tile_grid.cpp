/*
 * Lays square tiles over the scene's geometry and shares its triangles out among them. Covering
 * fixes the origin, border and tile counts, Covers tells whether other geometry still fits them,
 * and Split copies the triangles into the tiles they can affect. Tiles are chosen by x and z
 * alone; height plays no part.
 */
#include "platform/navigation/nav_tile_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Footprint {
    float minX, minZ, maxX, maxZ;
};

Footprint Of(const NavGeometry& geometry) {
    // Inside out at first, so that the first vertex sets all four sides. Without vertices the
    // bounds stay infinite.
    Footprint f{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (std::size_t i = 0; i + 2 < geometry.vertices.size(); i += 3) {
        f.minX = std::min(f.minX, geometry.vertices[i]);
        f.maxX = std::max(f.maxX, geometry.vertices[i]);
        f.minZ = std::min(f.minZ, geometry.vertices[i + 2]);
        f.maxZ = std::max(f.maxZ, geometry.vertices[i + 2]);
    }
    return f;
}

} // namespace

NavTileGrid NavTileGrid::Covering(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavTileGrid grid;
    grid.cellSize = settings.cellSize;
    // As the agent's radius in cells and a few more, so that erosion at a tile's edge sees
    // the walls just beyond it.
    grid.borderCells = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize - 1e-3f)) + 3;
    const Footprint f = Of(geometry);
    // Rounded down to a whole cell, e.g. 1.23 to 1.2 at 0.1 m cells, so that the corner lies on
    // the grid's edge or just inside it.
    grid.originX = std::floor(f.minX / grid.cellSize) * grid.cellSize;
    grid.originZ = std::floor(f.minZ / grid.cellSize) * grid.cellSize;
    const float tile = grid.tileSize();
    // At least one tile, even for geometry with no extent along an axis.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((f.maxX - grid.originX) / tile)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((f.maxZ - grid.originZ) / tile)));
    return grid;
}

bool NavTileGrid::Covers(const NavGeometry& geometry) const {
    if (geometry.empty()) return true;
    const Footprint f = Of(geometry);
    return f.minX >= originX && f.minZ >= originZ && f.maxX <= originX + tileSize() * static_cast<float>(tilesX) &&
           f.maxZ <= originZ + tileSize() * static_cast<float>(tilesZ);
}

std::vector<std::vector<float>> NavTileGrid::Split(const NavGeometry& geometry) const {
    std::vector<std::vector<float>> tiles(static_cast<std::size_t>(tileCount()));
    const float tile = tileSize();
    const float border = static_cast<float>(borderCells) * cellSize;
    // Keeps a position on or past the outer edge in the last tile, where floor alone would give an
    // index one too high.
    auto clampTile = [](float at, int count) { return std::clamp(static_cast<int>(std::floor(at)), 0, count - 1); };
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        Vector3 corners[3];
        for (int c = 0; c < 3; ++c) corners[c] = geometry.Vertex(geometry.triangles[static_cast<std::size_t>(3 * t + c)]);
        // Widened by the border, as a tile's voxels are: with a border of 0.7 m, a triangle ending
        // 0.5 m short of the next tile goes into that one too.
        const float minX = std::min({corners[0].x, corners[1].x, corners[2].x}) - border - originX;
        const float maxX = std::max({corners[0].x, corners[1].x, corners[2].x}) + border - originX;
        const float minZ = std::min({corners[0].z, corners[1].z, corners[2].z}) - border - originZ;
        const float maxZ = std::max({corners[0].z, corners[1].z, corners[2].z}) + border - originZ;
        // Without this the clamping would put triangles from far outside into the edge tiles.
        if (maxX < 0 || maxZ < 0 || minX > tile * static_cast<float>(tilesX) || minZ > tile * static_cast<float>(tilesZ)) continue;
        for (int z = clampTile(minZ / tile, tilesZ); z <= clampTile(maxZ / tile, tilesZ); ++z) {
            for (int x = clampTile(minX / tile, tilesX); x <= clampTile(maxX / tile, tilesX); ++x) {
                // Tiles are stored row by row: (2, 1) in a grid 5 wide is number 7. Each triangle
                // adds nine floats, the layout BuildNavTile reads.
                std::vector<float>& into = tiles[static_cast<std::size_t>(z * tilesX + x)];
                for (const Vector3& v : corners) into.insert(into.end(), {v.x, v.y, v.z});
            }
        }
    }
    return tiles;
}

} // namespace platform
