/*
 * Keeps the transform tree and converts between local and world values. Only local values are
 * stored as truth; world matrix, rotation and scale are worked out through the parents on demand
 * and cached against one global change stamp. Every write to a local value must therefore raise
 * that stamp, through Touch or, for scale and parent changes, TouchOwnLayout. Both also note the
 * transform in a bounded log, from which readers can fetch the moves since a position they
 * remember.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

void TransformMoves::Note(const Transform& moved) {
    if (log_.size() == kKept) {
        // Positions keep rising across a clear: after a first full log of n entries, the next move
        // gets position n, not 0.
        base_ += log_.size();
        log_.clear();
    }
    log_.push_back(&moved);
}

bool TransformMoves::Since(unsigned long from, const Transform* const*& first, std::size_t& count) {
    // False means the log no longer reaches back to that position, so the moves cannot be listed.
    // On success the count may be 0, and the pointer holds only until the next Note.
    if (from < base_ || from > end()) return false;
    first = log_.data() + (from - base_);
    count = end() - from;
    return true;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent from this transform's own subtree, which would close a loop and make the
    // walks up the tree endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before detaching, because they depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides by the size of the parent scale and puts its sign back: world 6 under parent -2
        // gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again. An axis where the parent scale is 0 gets
        // local scale 0 instead of a division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale);
    }
    // Needed in both cases: the parent has changed even if no local value was written, and the
    // scale above was set without a stamp.
    TouchOwnLayout();
    owner_->OnHierarchyActivityChanged(wasActive);
}

// Raises no stamp, so a caller that goes on using the transform must do so itself.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // If the rest of the path fails here, the search goes on with the next child of the same
        // name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after this transform has been taken out: of three children, index 3 or more becomes
    // 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    TouchOwnLayout();
}

unsigned long Transform::worldStamp() const {
    if (worldStampAt_ == changeStamp_) return worldStamp_;
    // The latest change on the way up to the root wins: own stamp 5 under a parent at 9 gives 9.
    worldStamp_ = parent_ ? std::max(localStamp_, parent_->worldStamp()) : localStamp_;
    worldStampAt_ = changeStamp_;
    return worldStamp_;
}

Matrix4 Transform::localToWorldMatrix() const {
    // The stamp is global, so a move of any transform makes this one work its matrix out again.
    if (matrixStamp_ == changeStamp_) return worldMatrix_;
    Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixStamp_ = changeStamp_;
    return worldMatrix_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (rotationStamp_ == changeStamp_) return worldRotation_;
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationStamp_ = changeStamp_;
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (scaleStamp_ == changeStamp_) return worldScale_;
    // Multiplied axis by axis without regard to rotation, so it cannot express the skew of a
    // rotated child under an unevenly scaled parent.
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    scaleStamp_ = changeStamp_;
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion q = EulerRotation(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (inWorldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) { SetRotation(LookRotation(target - position(), up)); }

} // namespace platform
