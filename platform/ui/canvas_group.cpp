/*
 * Works out how canvas groups affect an element: On gathers the enabled groups up the tree, and
 * Apply folds each into the effect from above.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "platform/core/type_builder.h"

namespace platform {

// A parent alpha of 0.5 and an own alpha of 0.5 give 0.25, or 0.5 when the parents are ignored.
CanvasGroup::Effect CanvasGroup::Apply(Effect parents) const {
    const Effect base = ignoreParentGroups ? Effect{} : parents;
    return {base.alpha * std::clamp(alpha, 0.0f, 1.0f), base.interactable && interactable,
            base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::On(const GameObject& element) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled()) groups.push_back(group);
        }
    }
    Effect effect;
    // Collected from the element upwards, so applied in reverse: a group that ignores its parents
    // must discard only what lies above it.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) effect = (*it)->Apply(effect);
    return effect;
}

template <class T>
void CanvasGroup::Describe(T& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

BRIM_REGISTER_TYPE(CanvasGroup);

} // namespace platform
