/*
 * Finds the connected parts of a navigation mesh by flood fill and sets each part's polygon flags
 * by its total area. The fill follows polygon links, which also cross tile borders, and keeps one
 * seen mark per polygon so that each is counted once. Flags are written when a part is complete,
 * since its area is not known before.
 */
#include "platform/navigation/nav_islands.h"

#include <vector>

#include "DetourNavMesh.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace platform {

namespace {

// Shoelace formula on x and z, ignoring height. A 2 by 2 square sums to 8 or -8 depending on its
// winding, and either way gives 4.
float FlatArea(const dtMeshTile& tile, const dtPoly& poly) {
    float twice = 0;
    for (int j = 0; j < poly.vertCount; ++j) {
        const float* a = &tile.verts[poly.verts[j] * 3];
        const float* b = &tile.verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        twice += a[0] * b[2] - b[0] * a[2];
    }
    return twice < 0 ? -twice / 2 : twice / 2;
}

} // namespace

int DropSmallIslands(dtNavMesh& mesh, float minArea) {
    // Detour's public getTile is the const one; called on the non-const mesh, the name would
    // resolve to a private overload.
    const dtNavMesh& view = mesh;
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(view.getMaxTiles()));
    for (int t = 0; t < view.getMaxTiles(); ++t) {
        const dtMeshTile* tile = view.getTile(t);
        if (tile && tile->header) seen[static_cast<std::size_t>(t)].assign(static_cast<std::size_t>(tile->header->polyCount), false);
    }
    int walkable = 0;
    std::vector<dtPolyRef> island, open;
    for (int t = 0; t < view.getMaxTiles(); ++t) {
        const dtMeshTile* first = view.getTile(t);
        if (!first || !first->header) continue;
        const dtPolyRef base = view.getPolyRefBase(first);
        for (int i = 0; i < first->header->polyCount; ++i) {
            if (seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)]) continue;
            seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = true;
            island.clear();
            // A polygon's reference is its tile's base reference with the polygon index in the low
            // bits.
            open.assign(1, base | static_cast<dtPolyRef>(i));
            float area = 0;
            while (!open.empty()) {
                const dtPolyRef ref = open.back();
                open.pop_back();
                island.push_back(ref);
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                view.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                // Other polygon types, such as off-mesh connections, add no area but still join
                // the parts they link.
                if (poly->getType() == DT_POLYTYPE_GROUND) area += FlatArea(*tile, *poly);
                for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                    const dtPolyRef next = tile->links[k].ref;
                    std::vector<bool>::reference mark = seen[view.decodePolyIdTile(next)][view.decodePolyIdPoly(next)];
                    if (mark) continue;
                    // Marked when queued, not when visited, so a polygon reached from several
                    // neighbours enters the list once.
                    mark = true;
                    open.push_back(next);
                }
            }
            const bool kept = area >= minArea;
            // This replaces the polygon's whole flag word, so any other flags are lost. The fill
            // does not look at flags, which is why parts dropped by an earlier call are weighed
            // again.
            for (const dtPolyRef ref : island) mesh.setPolyFlags(ref, kept ? kWalkableAreaFlag : 0);
            if (kept) walkable += static_cast<int>(island.size());
        }
    }
    return walkable;
}

} // namespace platform
