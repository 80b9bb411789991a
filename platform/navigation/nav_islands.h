#pragma once

class dtNavMesh;

namespace platform {

// Recast drops walkable islands smaller than the build's minimum area only within a tile;
// one cut by a tile's edge survives in pieces. This weighs each connected part of the whole
// mesh and takes the walkable flag off those smaller than `minArea` square metres (and gives
// it back to those that grew). Returns how many polygons stay walkable.
int DropSmallIslands(dtNavMesh& mesh, float minArea);

} // namespace platform
