#pragma once
// A hook thrown by a pig: when it hits a bird its throwable dies and it spawns a hook line, an
// elastic rope between the thrower and the bird that reels in. The rope starts at the bodies'
// distance (at least m_minDistance) and pulls only while they are farther apart than its length.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Throwable;

class HookLine : public KXBehaviour {
public:
    static constexpr float kReelInSpeed = 10.0f;

    // Ties the bodies of the two objects; without both the line's object is destroyed.
    void Init(Engine::GameObject* a, Engine::GameObject* b);
    float RopeLength() const noexcept { return m_distance; }

    float m_stiffness = 10.0f;
    float m_minDistance = 5.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_stiffness", s.m_stiffness);
        v("m_minDistance", s.m_minDistance);
    }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_bodyA;
    Engine::Ref<Engine::Rigidbody2D> m_bodyB;
    float m_distance = 0.0f;
    bool m_tied = false;
    Engine::Ref<Engine::LineRenderer> m_lineRenderer;
};

class Hook : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    // Spawns a hook line from the hook's thrower to `target`.
    void AttachHook(Engine::GameObject* target);

    Engine::Ref<HookLine> m_hookLinePrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hookLinePrefab", s.m_hookLinePrefab);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    void HitBy(Engine::Collider2D* collider);

    Engine::Ref<Throwable> m_throwable;
};

}  // namespace Brask::Tezra::Run
