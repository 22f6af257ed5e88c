#pragma once
// Collider2D: a shape in its object's local space (scale included; a negative
// scale mirrors it) that takes part in the 2D physics while it is enabled and
// its object is active. It joins the body of the nearest Rigidbody2D on its
// object or an ancestor; without one it gets a static body of its own at its
// object's pose. A trigger collider reports overlaps and pushes nothing.
//
// Shapes are (re)built before the next step or query after a change; a
// degenerate shape (a zero size, an outline under three distinct points or
// with no area) makes no fixture and logs one error per change.
//
// Kinds: BoxCollider2D, CircleCollider2D, CapsuleCollider2D (a box and two
// circles), PolygonCollider2D (paths of any outline: concave or long ones are
// split into convex pieces, still one collider) and EdgeCollider2D (a
// two-sided chain of segments, for terrain).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Rigidbody2D;
class PhysicsMaterial2D;
struct ContactPoint2D;

namespace Detail {
struct PhysicsCollider;
class Simulation;
}  // namespace Detail

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 Offset() const noexcept { return m_offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const noexcept { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Its own material, or null (then its body's, or the defaults).
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const noexcept { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // The friction and bounciness in use.
    float Friction() const;
    float Bounciness() const;

    // The body it is attached to: its Rigidbody2D, or null on its own static
    // body (and while it is not enabled).
    Rigidbody2D* AttachedRigidbody() const;
    // The world box that holds the shape exactly (empty at the object's
    // position while there is no shape).
    Engine::Bounds Bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // The colliders touching it, each once / the contact points; as many as
    // fit. Answers how many were written.
    int32_t GetContacts(std::span<Collider2D*> colliders) const;
    int32_t GetContacts(std::span<ContactPoint2D> contacts) const;
    // Whether it is touching that collider now.
    bool IsTouching(const Collider2D& other) const;
    // Number in creation order, which queries sort by.
    uint64_t CreationIndex() const noexcept { return m_creationIndex; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_offset", s.m_offset);
        v("m_isTrigger", s.m_isTrigger);
        v("m_material", s.m_material);
    }

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Shape changed: rebuilt before the next step or query.
    void MarkShapeChanged();

private:
    friend class Detail::Simulation;

    Vector2 m_offset;
    bool m_isTrigger = false;
    std::shared_ptr<PhysicsMaterial2D> m_material;
    uint64_t m_creationIndex;
    Detail::PhysicsCollider* m_record = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const noexcept { return m_size; }
    void SetSize(Vector2 size);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider2D::SceneFields(v, s);
        v("m_size", s.m_size);
    }

private:
    Vector2 m_size = Vector2::One();
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const noexcept { return m_radius; }
    void SetRadius(float radius);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider2D::SceneFields(v, s);
        v("m_radius", s.m_radius);
    }

private:
    float m_radius = 0.5f;
};

enum class CapsuleDirection2D : int32_t {
    Vertical = 0,
    Horizontal = 1,
};

class CapsuleCollider2D : public Collider2D {
public:
    // The whole extent, caps included; a length along the direction shorter
    // than the width makes a circle of that width.
    Vector2 Size() const noexcept { return m_size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D Direction() const noexcept { return m_direction; }
    void SetDirection(CapsuleDirection2D direction);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider2D::SceneFields(v, s);
        v("m_size", s.m_size);
        v("m_direction", s.m_direction);
    }

private:
    Vector2 m_size{0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;
};

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    // Closed outlines (the last point joins the first), in local space.
    int32_t PathCount() const noexcept { return static_cast<int32_t>(m_paths.size()); }
    // Fewer paths drop the last ones; more add empty ones.
    void SetPathCount(int32_t count);
    // Throws ArgumentOutOfRangeException outside 0..PathCount()-1.
    const std::vector<Vector2>& GetPath(int32_t index) const;
    void SetPath(int32_t index, std::vector<Vector2> points);
    // One path holding these points.
    const std::vector<Vector2>& Points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider2D::SceneFields(v, s);
        v("m_paths", s.m_paths);
    }

private:
    std::vector<std::vector<Vector2>> m_paths;
};

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    // At least two points; segments join consecutive points.
    const std::vector<Vector2>& Points() const noexcept { return m_points; }
    void SetPoints(std::vector<Vector2> points);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider2D::SceneFields(v, s);
        v("m_points", s.m_points);
    }

private:
    std::vector<Vector2> m_points;
};

}  // namespace Engine
