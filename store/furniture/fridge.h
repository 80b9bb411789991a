#pragma once

#include "platform/core/object.h"
#include "store/furniture/shelving_unit.h"

namespace platform {
class GameObject;
}

namespace Velmora::Brimstall {

// A shelving unit behind hinged doors; closed until someone opens it.
class Fridge : public ShelvingUnit {
public:
    // Required; the right door is optional.
    platform::Handle<platform::GameObject> doorLeft;
    platform::Handle<platform::GameObject> doorRight;
    float openAngle = 90;

    void Awake() override;
    void OnDefocused() override;
    void Open(bool forced, bool playSFX) override;
    void Close(bool forced, bool playSFX) override;

    template <class T>
    static void Describe(T& type);

private:
    void SwingDoors(float angle, bool open);
};

} // namespace Velmora::Brimstall
