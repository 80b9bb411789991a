#pragma once

#include "platform/core/component.h"

namespace platform {

// Highlights the mesh renderers of its object and of its children while it is enabled. Objects
// that are highlighted only now and then carry it switched off in their data.
class Outline : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void Describe(T& type);

private:
    void Mark(bool on) const;
};

} // namespace platform
