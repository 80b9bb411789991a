#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

// A piece of behaviour on a game object. Lifecycle, in order: Awake (inside instantiate or
// scene load, or at first activation), OnEnable, Start (before the first Update), Update and
// LateUpdate each frame, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // False once the base stay hook ran: contact reports skip components that take no stays.
    bool hearsStays(bool trigger) const { return trigger ? wantsTriggerStay_ : wantsCollisionStay_; }
    // Goes up whenever a component is attached to an object anywhere.
    static std::uint64_t attachStamp() { return attachStamp_; }

    template <class T>
    T* GetComponent() const;

    // Step sequences owned by this component; they end when it is destroyed or its object
    // is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Timed invocation of an operation registered for this component's type.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) { wantsTriggerStay_ = false; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) { wantsCollisionStay_ = false; }
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Cleared by the base hooks, so that the world stops calling components that never
    // override them.
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsTriggerStay_ = true;
    bool wantsCollisionStay_ = true;
    static inline std::uint64_t attachStamp_ = 0;
};

} // namespace platform

// Component::GetComponent is defined there, once GameObject is complete.
#include "platform/core/game_object.h"
