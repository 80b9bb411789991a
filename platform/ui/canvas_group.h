#pragma once

#include "platform/core/component.h"

namespace platform {

// Fades and locks a whole branch of the UI: its alpha multiplies into every element below it,
// and the flags are and-ed down the tree, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    // False: the controls below do not respond (they still catch the pointer).
    bool interactable = true;
    // False: nothing below catches the pointer; it passes through to what lies beneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on an element and above it allow.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // This group's effect below the given one of its parents.
    Effect Apply(Effect parents) const;
    // The effect of every enabled group on the element and above it.
    static Effect On(const GameObject& element);

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
