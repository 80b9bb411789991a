#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {
class BoxCollider;
class GameObject;
} // namespace platform

namespace Velmora::Brimstall {
class Box;
} // namespace Velmora::Brimstall

// One storage area of a rack. Its spots lie in a row, `spawnOffset` apart, starting from the
// holder's own marker in the area (its row start); a box goes on the first spot nobody holds.
class PlacingObj : public platform::Component {
public:
    platform::Handle<platform::BoxCollider> areaCollider;
    platform::Handle<platform::GameObject> objectToSpawn;
    int spawnCount = 5;
    platform::Vector3 spawnOffset{1.5f, 0, 0};
    int Capacity = 4;

    // Puts the box on the area's first free spot, upright and parented to the holder, with
    // its collider on so that it can be picked up again; false when no spot is free.
    bool CheckAndSpawn(platform::BoxCollider* _Collider, Velmora::Brimstall::Box& box);
    // The world positions of the spots that lie in the area, in row order; none while
    // `spawnCount` is below `Capacity` or the area holds no row start.
    std::vector<platform::Vector3> Spots(const platform::BoxCollider& area) const;
    bool HasFreeSpot() const;

    template <class T>
    static void Describe(T& type);

private:
    bool RowStart(const platform::BoxCollider& area, platform::Vector3& start) const;
    bool Taken(const platform::Vector3& spot) const;

    struct Placed {
        platform::Handle<Velmora::Brimstall::Box> box;
        // In the holder's space.
        platform::Vector3 spot;
    };
    std::vector<Placed> placed;
};
