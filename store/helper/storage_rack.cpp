/*
 * Asks a rack's areas in list order and stops at the first with room; empty handles are skipped,
 * and no areas means no room.
 */
#include "store/helper/storage_rack.h"

#include "platform/core/type_builder.h"
#include "store/helper/placing_obj.h"

bool StorageRack::HasFreeSpot() const {
    for (const platform::Handle<PlacingObj>& area : StorageBoxes) {
        if (area && area->HasFreeSpot()) return true;
    }
    return false;
}

template <class T>
void StorageRack::Describe(T& type) {
    type.Field("StorageBoxes", &StorageRack::StorageBoxes);
}

BRIM_REGISTER_TYPE(StorageRack);
