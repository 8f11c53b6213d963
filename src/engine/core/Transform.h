#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the
// parent/children hierarchy. World values are derived from the chain of parents.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tg {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    const Quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) { _localRotation = glm::normalize(q); }
    Vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { _localRotation = EulerToQuat(degrees); }
    const Vec3& localScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) { _localScale = s; }

    // World values.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const {
        return Vec3(worldToLocalMatrix() * Vec4(p, 1));
    }
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }

    // Turns the object so its forward axis points at `target`.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    // Adds a rotation given in Euler degrees, in local space.
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }

    // Hierarchy. With worldPositionStays the world pose is kept across the change.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    // Walks child names separated by '/': Find("CountBgImage/Text"). Inactive children count.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    Transform* root();

private:
    friend class GameObject;
    friend class SceneManager;
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
};

}  // namespace tg
