#pragma once

#include "platform/core/component.h"

namespace platform {

// Changes how an object and its children take part in navigation-mesh builds. The nearest
// enabled modifier up the hierarchy decides, so a child can take back what a parent left out.
class NavMeshModifier : public Component {
public:
    // Leaves the object and its children out of every build (door leaves the customers pass).
    bool ignoreFromBuild = false;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
