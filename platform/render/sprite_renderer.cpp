/*
 * Registers the component and binds the names of its picture, colour, material and sorting order
 * to its members; it adds no behaviour of its own.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/type_builder.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace platform {

template <class T>
void SpriteRenderer::Describe(T& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

BRIM_REGISTER_TYPE(SpriteRenderer);

} // namespace platform
