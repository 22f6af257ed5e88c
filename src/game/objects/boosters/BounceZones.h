#pragma once
// A trigger filter by object kind and a capsule-shaped zone that bounces what enters it: the
// velocity of the entering body is mirrored about the capsule's surface at the body's position
// (same speed, new direction; unchanged on the capsule's midline).
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CapsuleCollider2D;
}

namespace Brask::Tezra::Run {

// Passes an object that itself carries a kind it allows: a pig, a shootable, a block or a prop.
class TriggerFilter : public KXBehaviour {
public:
    bool PassesFilter(const Engine::Transform* other) const;

    bool m_allowPigs = false;
    bool m_allowShootables = false;
    bool m_allowBlocks = false;
    bool m_allowProps = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_allowPigs", s.m_allowPigs);
        v("m_allowShootables", s.m_allowShootables);
        v("m_allowBlocks", s.m_allowBlocks);
        v("m_allowProps", s.m_allowProps);
    }
};

// The trigger area of its own capsule collider, filtered by its own TriggerFilter.
class CapsuleBounceZone : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::CapsuleCollider2D> m_capsuleCollider;
    Engine::Ref<TriggerFilter> m_triggerFilter;
};

}  // namespace Brask::Tezra::Run
