#pragma once

#include <memory>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace platform {

// Owning pointers for the Detour objects, freed through Detour's own allocators.
struct DetourFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourFree>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourFree>;

} // namespace platform
