#pragma once

#include "platform/core/component.h"
#include "platform/navigation/nav_mesh_build_settings.h"

namespace platform {

// The scene's walkable surface as designer data: the agent it is carved for and how fine it is.
// It stands in for a mesh baked ahead of time by building when the scene wakes; the game
// rebuilds it with BuildNavMesh whenever furniture has moved.
class NavMeshSurface : public Component {
public:
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45;
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    float minRegionArea = 1.0f;
    int layerMask = -1;
    bool buildOnAwake = true;

    // Brings the world's navigation mesh up to date with the scene's colliders now, rebuilding
    // only the tiles whose colliders changed; agents on the old mesh stay on the new one.
    // False (and the old mesh kept) when nothing walkable came out.
    bool BuildNavMesh();
    // The same, with the changed tiles built off the main loop and swapped in a few frames
    // later; agents walk on the old mesh meanwhile.
    bool BuildNavMeshInBackground();
    NavMeshBuildSettings settings() const;

    void Awake() override;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
