/*
 * A scene node that owns its components and answers searches among them. AddComponent hands
 * ownership to Attach, which wakes the component at once if the object is active. The searches
 * look at this object first and then follow the transform links, down to the children or up to the
 * parents, skipping components already marked destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;
class World;

// A named node of the scene: tag, layer, active flag, transform, components.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        // Compared after masking to 0..31: setting 33 on an object in layer 1 changes nothing and
        // leaves the stamp alone.
        if ((layer & 31) == layer_) return;
        layer_ = layer & 31;
        ++layerStamp_;
    }
    // Rises whenever any object's layer changes; physics looks at layers again by it.
    static unsigned long layerStamp() { return layerStamp_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Templates live outside every scene and never run.
    bool isTemplate() const { return isTemplate_; }

    // On an active object Awake, and OnEnable if the component is enabled, have run by the time
    // this returns, so what the caller sets through the pointer comes after them.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The dynamic_cast lets T be a base class or an interface, and the first match in the list
    // wins. A disabled component is still found.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    // Runs the activation or deactivation steps if activeInHierarchy differs from `wasActive`.
    void OnHierarchyActivityChanged(bool wasActive);
    void Activate();
    void Deactivate();
    void ActivateComponent(Component& c);

    World* world_;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // Static, so a layer change in one world raises it for all of them.
    static inline unsigned long layerStamp_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    // Being built by a scene load or an instantiate: no lifecycle steps until it is woken.
    bool dormant_ = false;
    // Declared last, so the components are destroyed first, while the transform, the tag and the
    // other members still exist.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // activeInHierarchy is false for a template, so without the exemption this search would find
    // nothing in one.
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: a child's whole branch is searched before its next sibling.
    for (Transform* child : transform_.children()) {
        const GameObject& go = child->gameObject();
        if (!includeInactive && !go.activeSelf()) continue;
        if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    // Reads this object's own flag and not its parents', so the search also runs below an inactive
    // parent. A child that is off drops out with its whole branch.
    if (!includeInactive && !activeSelf_) return found;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : transform_.children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and climbs to the root, whether or not the objects on the way
    // are active.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

// Defined here because it needs the complete GameObject. Attach sets gameObject_ after the
// component is constructed, so a component's constructor cannot use this.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace platform
