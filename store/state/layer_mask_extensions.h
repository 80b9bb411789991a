#pragma once

namespace platform {
class GameObject;
class Transform;
class Component;
} // namespace platform

namespace Velmora::Brimstall {

// Layer arithmetic on 32-bit masks; a layer number is taken modulo 32.
class LayerMaskExtensions {
public:
    static bool Contains(int mask, int layer) {
        return (static_cast<unsigned>(mask) & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
    }
    static bool Contains(int mask, const platform::GameObject& object);
    // A collider, or any component: its object's layer.
    static bool Contains(int mask, const platform::Component& component);
    static bool Contains(int mask, const platform::Transform& transform);
    // The layer an object goes on to belong to the mask: 0 for an empty mask, else the lowest
    // set bit from 1 to 31, and -1 when only bit 0 is set.
    static int ToSingleLayer(int mask);
};

} // namespace Velmora::Brimstall
