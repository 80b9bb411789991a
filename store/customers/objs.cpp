/*
 * Registers the component with its basket handle as a described field.
 */
#include "store/customers/objs.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

template <class T>
void Objs::Describe(T& type) {
    type.Field("Basket", &Objs::Basket);
}

BRIM_REGISTER_TYPE(Objs);
