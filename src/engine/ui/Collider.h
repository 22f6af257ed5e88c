#pragma once
// Colliders as the pointer layers use them: a box in its object's local space
// that a screen ray can hit. They take no part in the 2D physics.
//
// A collider takes part in hit tests while it is enabled and its object is
// active in the hierarchy.
//
// Threads: main thread only.

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Ray.h"

namespace Engine {

class Collider : public Component {
public:
    ~Collider() override;

    bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }
    // Enabled and on an object active in the hierarchy.
    bool IsHitTestable() const;

    // The world-space box that holds the collider.
    virtual Engine::Bounds Bounds() const = 0;
    // Where the ray first meets the collider, as a distance along the ray;
    // false when it misses.
    virtual bool Raycast(const Ray& ray, float& distance) const = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_enabled", s.m_enabled);
    }

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_enabled = true;
};

class BoxCollider : public Collider {
public:
    // In local space.
    Vector3 Center() const noexcept { return m_center; }
    void SetCenter(Vector3 center) noexcept { m_center = center; }
    // In local space; a zero depth makes a flat rectangle, which is what
    // widgets use.
    Vector3 Size() const noexcept { return m_size; }
    void SetSize(Vector3 size) noexcept { m_size = size; }

    Engine::Bounds Bounds() const override;
    bool Raycast(const Ray& ray, float& distance) const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider::SceneFields(v, s);
        v("m_center", s.m_center);
        v("m_size", s.m_size);
    }

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

// A sphere in its object's space: the centre moves with the transform, the
// radius scales with the largest of the world scale's axes.
class SphereCollider : public Collider {
public:
    // In local space.
    Vector3 Center() const noexcept { return m_center; }
    void SetCenter(Vector3 center) noexcept { m_center = center; }
    float Radius() const noexcept { return m_radius; }
    void SetRadius(float radius) noexcept { m_radius = radius; }

    Engine::Bounds Bounds() const override;
    bool Raycast(const Ray& ray, float& distance) const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Collider::SceneFields(v, s);
        v("m_center", s.m_center);
        v("m_radius", s.m_radius);
    }

private:
    float WorldRadius() const;

    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace Engine
