/*
 * Remembers the present children by handle, replacing any earlier shell, and tells shell from
 * contents by looking for a child among those handles. Children added later count as contents
 * until the shell is taken again.
 */
#include "platform/render/enclosure.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace platform {

void Enclosure::TakeShellFromChildren() {
    shell_.clear();
    for (Transform* child : transform().children()) shell_.emplace_back(&child->gameObject());
}

bool Enclosure::IsShell(const Transform& child) const {
    return std::any_of(shell_.begin(), shell_.end(), [&child](const Handle<GameObject>& part) { return part == &child.gameObject(); });
}

template <class T>
void Enclosure::Describe(T&) {}

BRIM_REGISTER_TYPE(Enclosure);

} // namespace platform
