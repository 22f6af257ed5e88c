#pragma once
// A fire ring sets every bird flying through it on fire (a FireRingExplosive under the bird) and
// burns out m_fireRingDeathDelay seconds after the first bird; birds passing in that time catch
// fire too, each once. FireRingTrigger forwards the trigger contacts of the ring's visual.
//
// Main thread only.

#include <functional>
#include <set>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
}

namespace Brask::Tezra::Run {

class Bird;
class FireRing;

// The ring started (IsUnused true) or was removed (false).
struct FireRingAudioEventArgs {
    Tezra::Run::FireRing* fr = nullptr;
    bool IsUnused = false;
};

class FireRingTrigger : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    std::function<void(Engine::Collider2D&)> OnFireRingTriggerEnter;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

class FireRing : public KXBehaviour {
public:
    Engine::Ref<Engine::GameObject> m_explosive;
    Engine::Ref<Engine::GameObject> m_fireRingVisual;
    Engine::Ref<Engine::GameObject> m_fireRingDeathEffect;
    float m_fireRingDeathDelay = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_explosive", s.m_explosive);
        v("m_fireRingVisual", s.m_fireRingVisual);
        v("m_fireRingDeathEffect", s.m_fireRingDeathEffect);
        v("m_fireRingDeathDelay", s.m_fireRingDeathDelay);
    }

    FireRingTrigger* Trigger() const { return m_trigger.Get(); }
    // Sets the bird of `collider`'s object on fire once.
    void OnBirdEntered(Engine::Collider2D& collider);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // By instance id: an address may come back for a new bird once the old one is gone.
    std::set<int32_t> m_attachedBirds;
    Engine::Ref<FireRingTrigger> m_trigger;
    bool m_started = false;
};

}  // namespace Brask::Tezra::Run
