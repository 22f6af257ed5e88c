#pragma once
// The explosive powers.
// - Bomb: the bird carries an Explosion on its ability object. A mid-air activation detonates it
//   at once; the first damaging collision lights a fuse that detonates it later; the bird's death
//   detonates it unless defused (Defuse blocks only that). It detonates once, and detonating kills
//   the bird: the death's own event then finds it exploded.
// - ClusterBomb: a mid-air activation splits the bird into three: the bird flies on and two
//   copies fly out to either side. The three ignore each other for the bird's x scale x 0.2 s of
//   game time; a bird destroyed meanwhile leaves its copies ignoring each other.
// Main thread only.

#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Explosion;
struct ShootableDiedEventArgs;

// The scene object: the bird whose bomb went off.
struct BombTriggeredEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

class Bomb : public ShootableAbility {
public:
    bool ClickedInMidAir() override;
    // Lights the fuse only: the ability stays usable after the impact.
    void DisableAbilityBecauseOfCollision() override;
    void Defuse() noexcept { m_isDefused = true; }

    bool HasExploded() const noexcept { return m_hasExploded; }
    bool IsDefused() const noexcept { return m_isDefused; }
    bool IsFuseLit() const noexcept { return m_isFuseLit; }

    // Fuse time after the first damaging collision, seconds; counts down once lit.
    float m_explosionTimerAfterImpact = 1.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_explosionTimerAfterImpact", s.m_explosionTimerAfterImpact);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShootableDied(const ShootableDiedEventArgs& e);
    void DoExplode();

    bool m_hasExploded = false;
    bool m_isDefused = false;
    bool m_isFuseLit = false;
    Engine::Ref<Explosion> m_explosion;
    std::shared_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_diedKey{};
};

class ClusterBomb : public ShootableAbility {
public:
    bool ClickedInMidAir() override;

    // How far the copies' directions fan out.
    float m_spread = 7.0f;
    // One copy: a bird object with its own Shootable.
    Engine::Ref<Engine::GameObject> m_replicaPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_spread", s.m_spread);
        v("m_replicaPrefab", s.m_replicaPrefab);
    }

private:
    void SpawnReplicas();
    Engine::GameObject* SpawnReplica(Engine::Vector2 velocity, Engine::Vector3 offset);
    Engine::Routine PreventSplitCollisions(Engine::Ref<Engine::GameObject> one, Engine::Ref<Engine::GameObject> two);
};

}  // namespace Brask::Tezra::Run
