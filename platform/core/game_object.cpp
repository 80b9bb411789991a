/*
 * Turns changes of activity into lifecycle calls. SetActive compares activeInHierarchy before and
 * after it flips the flag and, if they differ, walks this object's components and then its
 * children: Awake once, OnEnable and a queued start on the way in, OnDisable on the way out.
 * Attach sends a component added to an active object down the same path.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this) { setName(std::move(name)); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!go.activeSelf_ || go.destroyed_ || go.isTemplate_ || go.dormant_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActivityChanged(wasActive);
}

void GameObject::OnHierarchyActivityChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now && !wasActive) Activate();
    else if (!now && wasActive) Deactivate();
}

void GameObject::Activate() {
    // Indexed, with size() read again each turn, because Awake or OnEnable may attach more
    // components and move the vector's storage.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy()) return;
        Component& c = *components_[i];
        if (!c.destroyed_) ActivateComponent(c);
    }
    const auto children = transform_.children();
    for (Transform* child : children) {
        if (!activeInHierarchy()) return;
        GameObject& go = child->gameObject();
        if (go.activeInHierarchy()) go.Activate();
    }
}

void GameObject::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so that an activation started from inside Awake does not run it a
        // second time.
        c.awoken_ = true;
        world_->RegisterComponent(c);
        c.Awake();
        if (c.destroyed_ || !activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) world_->QueueStart(c);
    }
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        world_->StopRoutines(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    const auto children = transform_.children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // activeInHierarchy would be false for every child here, since the parent is already off,
        // so the child's own flag decides.
        if (go.activeSelf_ && !go.destroyed_) go.Deactivate();
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    ++Component::attachStamp_;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) ActivateComponent(*raw);
    return raw;
}

} // namespace platform
