/*
 * Sets the outline flag of the renderers it finds anew at each switch, so the last Outline to
 * switch decides for a shared renderer.
 */
#include "platform/render/outline.h"

#include "platform/core/type_builder.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

void Outline::OnEnable() { Mark(true); }

void Outline::OnDisable() { Mark(false); }

void Outline::Mark(bool on) const {
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderer->outline = on;
}

template <class T>
void Outline::Describe(T&) {}

BRIM_REGISTER_TYPE(Outline);

} // namespace platform
