#pragma once
// The eagle spell. The caller, once fired, counts down, places the eagle in front of the room's
// castle camera and dies. The eagle waits for its approach, pushes every block and pig of the
// room's towers with one acceleration for m_pushTimer seconds (the force scales with each body's
// mass), then kills every pig of the room and goes.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Engine {
class Rigidbody2D;
}

namespace Brask::Tezra::Run {

class AquilorCaller : public ShootableSpell {
public:
    static constexpr float kUhohDelay = 1.8f;

    void TriggerSpell() override;

    Engine::Ref<Engine::GameObject> m_aquilorPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_aquilorPrefab", s.m_aquilorPrefab);
    }

protected:
    void Update() override;

private:
    bool m_fired = false;
    bool m_hasTriggered = false;
};

enum class AquilorState : int32_t { Approaching = 0, PushingBlocks = 1, Done = 2 };

class Aquilor : public KXBehaviour {
public:
    static constexpr const char* kPigsUhoh = "PigsUhoh";
    static constexpr float kUhohDelay = 0.5f;

    Aquilor();

    // Every pig AI controller of the scene plays its uh-oh reaction.
    void PigsUhoh();
    AquilorState State() const noexcept { return m_state; }

    float m_pushDelay = 0.0f;
    float m_pushTimer = 0.0f;
    Engine::Vector2 m_force;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pushDelay", s.m_pushDelay);
        v("m_pushTimer", s.m_pushTimer);
        v("m_force", s.m_force);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void CollectBodies();
    void Push();
    static void KillPigs();

    AquilorState m_state = AquilorState::Approaching;
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodiesInRoom;
};

}  // namespace Brask::Tezra::Run
