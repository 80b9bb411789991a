#pragma once

#include "platform/core/object.h"
#include "store/furniture/shelving_unit.h"

namespace platform {
class GameObject;
}

namespace Velmora::Brimstall {

// A shelving unit under sliding doors; the player opens the door on the side looked at.
class Freezer : public ShelvingUnit {
public:
    platform::Handle<platform::GameObject> doorLeft;
    platform::Handle<platform::GameObject> doorRight;
    float openOffset = 0.85f;

    void Awake() override;
    void OnDefocused() override;
    void Open(bool forced, bool playSFX) override;
    void Close(bool forced, bool playSFX) override;

    template <class T>
    static void Describe(T& type);

private:
    // Whether the player looks at the left door's half.
    bool AimsAtLeftDoor() const;
};

} // namespace Velmora::Brimstall
