#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent, and the hierarchy itself (parent, ordered children). World values
// are derived from the parents; the world matrix is kept until a pose changes
// on the transform or above it, or it or one above it gets a new parent (then
// it is worked out again the same way, so a kept one is the same to the bit).
// A change marks the kept matrices of its subtree stale.
//
// Reparenting moves ownership of the object to the new parent (or, with no
// parent, to the root list of the scene it was in) and changes activity in
// the hierarchy as ActiveInHierarchy() then says: OnDisable/OnEnable follow
// as they do for SetActive.

#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
class ObjectStore;
}

enum class Space : int32_t {
    World = 0,
    Self = 1,
};

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 LocalPosition() const noexcept { return m_localPosition; }
    void SetLocalPosition(Vector3 position) noexcept {
        m_localPosition = position;
        Moved();
    }
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion LocalRotation() const noexcept { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation) noexcept {
        m_localRotation = rotation;
        Moved();
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    Vector3 LocalScale() const noexcept { return m_localScale; }
    void SetLocalScale(Vector3 scale) noexcept {
        m_localScale = scale;
        Moved();
    }
    // The world scale, exact while no parent rotates a non-uniformly scaled child.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // The world directions of the local axes.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    // Points: the whole transform; directions: rotation only; vectors:
    // rotation and scale.
    Vector3 TransformPoint(Vector3 position) const;
    Vector3 InverseTransformPoint(Vector3 position) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Euler angles in degrees (z, then x, then y).
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

    Transform* Parent() const;
    // Same as SetParent(parent, true).
    void SetParent(Transform* parent) { SetParent(parent, true); }
    // With worldPositionStays the world position, rotation and (as far as it
    // can) scale are kept; otherwise the local ones. A parent inside this
    // object's own subtree, or a change on an object being destroyed, is
    // refused with an error logged.
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform* Root() const;
    int32_t ChildCount() const noexcept;
    // Throws ArgumentOutOfRangeException outside 0..ChildCount()-1.
    Transform* GetChild(int32_t index) const;
    int32_t GetSiblingIndex() const;
    // Clamped to the sibling range; applies to root objects of a scene too.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names ("a/b"), inactive ones included; null
    // when there is none.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for any descendant of `parent`.
    bool IsChildOf(const Transform* parent) const;
    // Makes every child a root object, keeping its world pose.
    void DetachChildren();

    // Names the world pose as it stands: the same number while nothing on this transform or above
    // it changed since, a new one (never used before by any transform) after a change.
    uint64_t WorldGeneration() const {
        if (m_world.generation == 0) LocalToWorldMatrix();
        return m_world.generation;
    }

private:
    friend class Detail::ObjectStore;

    // The world matrices of this transform and of everything below it are stale.
    void Moved() noexcept;

    // A kept world matrix and its generation; 0: stale. A stale transform has only stale ones
    // below it (a matrix is worked out after its parent's), so marking stops at a stale child.
    // A copy keeps none.
    struct KeptWorld {
        Matrix4x4 matrix;
        uint64_t generation = 0;
        KeptWorld() = default;
        KeptWorld(const KeptWorld&) noexcept {}
        KeptWorld& operator=(const KeptWorld&) noexcept {
            generation = 0;
            return *this;
        }
    };
    static inline std::atomic<uint64_t> s_lastGeneration{0};

    mutable KeptWorld m_world;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace Engine
