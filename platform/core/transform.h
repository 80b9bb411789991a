#pragma once

#include <string_view>
#include <vector>

#include "platform/core/transform_moves.h"
#include "platform/math/math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and its place among the
// parent's children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerRotation(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& target, const Vector3& up = kUp);

    // Rises whenever any transform anywhere changes; physics syncs its bodies by it.
    static unsigned long changeStamp() { return changeStamp_; }
    // Rises only when a parent or a scale changes, so that physics looks again at which body
    // a collider moves with and at its size.
    static unsigned long layoutStamp() { return layoutStamp_; }
    // The change stamp of the latest change to this transform's world values (its own local
    // values, its parent, or those of any transform above it).
    unsigned long worldStamp() const;

private:
    friend class GameObject;
    friend class World;
    void Detach();
    static void TouchLayout() {
        ++changeStamp_;
        ++layoutStamp_;
    }
    // A write to this transform, which moves its whole subtree.
    void Touch() {
        localStamp_ = ++changeStamp_;
        TransformMoves::Note(*this);
    }
    void TouchOwnLayout() {
        TouchLayout();
        localStamp_ = changeStamp_;
        TransformMoves::Note(*this);
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1, 1, 1};

    // The world values as last worked out, good while no transform anywhere has changed since:
    // a frame asks for the same ones many times over between moves.
    static constexpr unsigned long kNeverWorkedOut = ~0UL;
    mutable Matrix4 worldMatrix_{1};
    mutable Quaternion worldRotation_ = IdentityRotation();
    mutable Vector3 worldScale_{1, 1, 1};
    mutable unsigned long matrixStamp_ = kNeverWorkedOut;
    mutable unsigned long rotationStamp_ = kNeverWorkedOut;
    mutable unsigned long scaleStamp_ = kNeverWorkedOut;
    unsigned long localStamp_ = 0;
    mutable unsigned long worldStamp_ = 0;
    mutable unsigned long worldStampAt_ = kNeverWorkedOut;

    static inline unsigned long changeStamp_ = 0;
    static inline unsigned long layoutStamp_ = 0;
};

} // namespace platform
