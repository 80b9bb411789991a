/*
 * Registers the Mission type and ties the names of its data fields to its members, so that
 * missions can be written as JSON.
 */
#include "store/missions/mission.h"

#include "platform/core/type_builder.h"

namespace Velmora::Brimstall {

template <class T>
void Mission::Describe(T& type) {
    type.Field("missionId", &Mission::missionId)
        .Field("goalType", &Mission::goalType)
        .Field("targetId", &Mission::targetId)
        .Field("goalAmount", &Mission::goalAmount)
        .Field("reward", &Mission::reward);
}

BRIM_REGISTER_TYPE(Mission);

} // namespace Velmora::Brimstall
