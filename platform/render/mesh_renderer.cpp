#include "platform/render/mesh_renderer.h"

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void MeshRenderer::Describe(T& type) {
    type.Field("shape", &MeshRenderer::shape).Field("color", &MeshRenderer::color).Field("outline", &MeshRenderer::outline);
}

BRIM_REGISTER_TYPE(MeshRenderer);

} // namespace platform
