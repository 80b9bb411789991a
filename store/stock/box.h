#pragma once

#include "platform/core/object.h"
#include "store/state/game_data.h"
#include "store/stock/product_container.h"

namespace platform {
class GameObject;
}

namespace Velmora::Brimstall {

// A delivery box: a product container with four lids. Every save appends the box's record.
class Box : public ProductContainer {
public:
    // The collider's local size rounded down to tenths, so that boxes of one template compare equal.
    platform::Vector3 Size() const override;
    bool IsOpen() const { return isOpen; }

    void Start() override;

    // The open pose at once, without animation or sound: how a box saved open is loaded.
    void SetLidsOpen();
    // Frozen (kinematic, no collider, component off) or free to be used.
    void toggleInteraction(bool istrue);

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::GameObject> lidFront;
    platform::Handle<platform::GameObject> lidBack;
    platform::Handle<platform::GameObject> lidLeft;
    platform::Handle<platform::GameObject> lidRight;

private:
    void HandleOnSave(GameData& data);

    bool isOpen = false;
};

} // namespace Velmora::Brimstall
