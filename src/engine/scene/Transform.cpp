/*
 * Keeps a position, rotation and scale relative to the parent and derives world values by climbing
 * the parent chain. The world matrix is cached per transform: reading it fills the caches of the
 * ancestors too, and a change clears the cache here and below through Moved(). World setters
 * convert into the parent's space, store the local value and then call Moved(), so new code that
 * writes a local field must do the same. The tree itself lives in the game objects; changes of
 * parent or sibling order go through the world's object store.
 */
#include "engine/scene/Transform.h"

#include "engine/detail/World.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

#include <cmath>
#include <limits>

namespace Engine {

Transform::Transform() = default;

Transform::~Transform() = default;

Transform* Transform::Parent() const {
    Engine::GameObject* parent = GameObject()->m_parent;
    return parent != nullptr ? parent->Transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // Generation 0 marks an empty cache; each refill takes a new number from the shared counter.
    if (m_world.generation != 0) return m_world.matrix;
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    Transform* parent = Parent();
    m_world.matrix = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
    m_world.generation = s_lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
    return m_world.matrix;
}

void Transform::Moved() noexcept {
    // Stopping early relies on a child filling its cache only after its parent's is filled, so
    // below an empty cache there are no filled ones left to clear.
    if (m_world.generation == 0) return;
    m_world.generation = 0;
    Engine::GameObject* object = GameObject();
    if (object == nullptr) return;
    for (auto& child : object->m_children) child->m_transform->Moved();
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    // A local (1, 0, 0) under an unrotated parent at (5, 0, 0) with scale 2 lands at (7, 0, 0).
    return parent != nullptr ? parent->LocalToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    m_localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Moved();
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    Transform* parent = Parent();
    // Solves parent * local = world for the local part; the order matters because quaternion
    // products do not commute.
    m_localRotation = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    Moved();
}

Vector3 Transform::LossyScale() const {
    // The scale left once the world rotation is taken out of the world matrix.
    Matrix4x4 world = LocalToWorldMatrix();
    Matrix4x4 inverseRotation = Matrix4x4::Rotate(Quaternion::Inverse(Rotation()));
    Matrix4x4 scale = inverseRotation * world;
    // Only the diagonal is read, so skew from a rotated child under an unevenly scaled parent is
    // lost and the result is approximate there.
    return {scale.m00, scale.m11, scale.m22};
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    m_localPosition = position;
    m_localRotation = rotation;
    Moved();
}

Vector3 Transform::TransformPoint(Vector3 position) const { return LocalToWorldMatrix().MultiplyPoint3x4(position); }

Vector3 Transform::InverseTransformPoint(Vector3 position) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(position);
}

Vector3 Transform::TransformDirection(Vector3 direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const { return WorldToLocalMatrix().MultiplyVector(vector); }

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(Position() + translation);
    } else {
        // TransformDirection turns without scaling, so the distance moved in world units equals
        // the length of `translation` whatever the scale.
        SetPosition(Position() + TransformDirection(translation));
    }
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion rotation = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_localRotation * rotation);
    } else {
        SetRotation(rotation * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion rotation = Quaternion::AngleAxis(angle, axis);
    Vector3 offset = rotation * (Position() - point);
    SetPosition(point + offset);
    SetRotation(rotation * Rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 forward = worldPosition - Position();
    if (forward.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.Position(), worldUp); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // World values are read before the move, while Parent() still leads to the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 lossyScale = LossyScale();
    // Has to run after the new parent is linked, since SetPosition and SetRotation convert through
    // Parent().
    auto keepWorldPose = [&] {
        if (!worldPositionStays) return;
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // A lossy scale of 6 under a parent scale of 2 becomes a local 3; a parent scale of 0
        // cannot be divided out, so that axis keeps its local value.
        auto divide = [](float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; };
        SetLocalScale({divide(lossyScale.x, parentScale.x, m_localScale.x),
                       divide(lossyScale.y, parentScale.y, m_localScale.y),
                       divide(lossyScale.z, parentScale.z, m_localScale.z)});
    };
    Detail::World::Require().Objects().SetParent(GameObject(), parent != nullptr ? parent->GameObject() : nullptr,
                                                 keepWorldPose);
}

Transform* Transform::Root() const {
    const Transform* current = this;
    while (Transform* parent = current->Parent()) current = parent;
    return const_cast<Transform*>(current);
}

int32_t Transform::ChildCount() const noexcept { return static_cast<int32_t>(GameObject()->m_children.size()); }

Transform* Transform::GetChild(int32_t index) const {
    auto& children = GameObject()->m_children;
    if (index < 0 || static_cast<size_t>(index) >= children.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "Transform child out of bounds");
    }
    return children[static_cast<size_t>(index)]->Transform();
}

int32_t Transform::GetSiblingIndex() const { return Detail::World::Require().Objects().GetSiblingIndex(GameObject()); }

void Transform::SetSiblingIndex(int32_t index) {
    Detail::World::Require().Objects().SetSiblingIndex(GameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int32_t>::max()); }

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    size_t start = 0;
    while (current != nullptr) {
        // For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and ends
        // the loop.
        size_t slash = path.find('/', start);
        std::string_view name =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& child : current->GameObject()->m_children) {
            // The first child with the name is taken with no going back: if it lacks the rest of
            // the path, a later namesake is not tried.
            if (child->Name() == name) {
                next = child->Transform();
                break;
            }
        }
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* current = this; current != nullptr; current = current->Parent()) {
        // The walk starts at this transform, so it counts as a child of itself; a null parent
        // gives false.
        if (current == parent) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // The first child is fetched afresh each time because a successful move shortens the list.
    while (ChildCount() > 0) {
        Transform* child = GetChild(0);
        int32_t before = ChildCount();
        child->SetParent(nullptr, true);
        // A refused move would loop forever.
        if (ChildCount() == before) break;
    }
}

}  // namespace Engine
