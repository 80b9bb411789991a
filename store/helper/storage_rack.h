#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class PlacingObj;

// A rack for boxes the helper has no unit for; its areas hold the boxes.
class StorageRack : public platform::Component {
public:
    std::vector<platform::Handle<PlacingObj>> StorageBoxes;

    bool HasFreeSpot() const;

    template <class T>
    static void Describe(T& type);
};
