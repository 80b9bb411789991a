/*
 * Registers NavMeshModifier as a type and describes its ignoreFromBuild field under that name.
 */
#include "platform/navigation/nav_mesh_modifier.h"

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void NavMeshModifier::Describe(T& type) {
    type.Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}

BRIM_REGISTER_TYPE(NavMeshModifier);

} // namespace platform
