#pragma once

namespace platform {

// How the walkable surface is voxelised and which agent size it is carved for. Agents of
// other sizes walk the same mesh; only the crowd knows their own radius.
struct NavMeshBuildSettings {
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45;
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    // Walkable islands smaller than this (square metres) are dropped, e.g. the tops of small
    // furniture that no agent can reach anyway.
    float minRegionArea = 1.0f;
    // Objects on layers outside this mask are left out of the build.
    int layerMask = -1;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

} // namespace platform
