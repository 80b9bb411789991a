#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Enclosure;
class MeshRenderer;
class Transform;
class World;

// The enabled shapes that are not shut away inside a closed enclosure, in the world's order.
// Worked out again only when a shape comes or goes, something is re-parented or rescaled, or an
// enclosure opens, closes, comes or goes: not every frame for every shape.
class ShownShapes {
public:
    const std::vector<const MeshRenderer*>& Of(World& world);
    // Rises each time the list is worked out again, so that what is kept by its places can tell.
    std::uint64_t gathered() const { return gathered_; }

private:
    bool Unchanged(World& world);
    void Gather(World& world);

    std::vector<const MeshRenderer*> shown_;
    std::uint64_t gathered_ = 0;
    // What they were worked out from.
    const World* world_ = nullptr;
    std::uint64_t renderersVersion_ = 0;
    std::uint64_t enclosuresVersion_ = 0;
    unsigned long layoutStamp_ = 0;
    unsigned long shellStamp_ = 0;
    std::vector<std::pair<const Enclosure*, bool>> closedStates_;
    std::vector<std::pair<const Enclosure*, bool>> statesNow_;
    // The closed enclosures, by the transform their contents hang from.
    std::unordered_map<const Transform*, const Enclosure*> closed_;
};

} // namespace platform
