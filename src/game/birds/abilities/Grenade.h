#pragma once
// The egg-drop power: a mid-air activation drops an explosive object straight down from under the
// bird and kicks the bird up and forward with a spin. The dropped object carries its own
// Explosion (which decides when it goes off) and a GrenadeColliderTimer, which lets it pass
// through the bird for a while after the drop. Main thread only.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

// The scene object: the bird that dropped the grenade.
struct DropGrenadeEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};
// The scene object: the falling grenade.
struct GrenadeFallsEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

class Grenade : public ShootableAbility {
public:
    bool ClickedInMidAir() override;

    // Template settings.
    // A 2D rigid body, a 2D collider, an Explosion and a GrenadeColliderTimer.
    Engine::Ref<Engine::GameObject> m_grenadePrefab;
    // Torque given to the bird after the drop.
    float m_birdRotateSpeed = 0.0f;
    // The bird's velocity after the drop; x mirrored for a bird flying towards -x.
    Engine::Vector2 m_birdBoostSpeed;
    // Downward force on the grenade per unit of its mass.
    float m_grenadeBoostPower = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_grenadePrefab", s.m_grenadePrefab);
        v("m_birdRotateSpeed", s.m_birdRotateSpeed);
        v("m_birdBoostSpeed", s.m_birdBoostSpeed);
        v("m_grenadeBoostPower", s.m_grenadeBoostPower);
    }

private:
    void DropGrenade();
};

// Once its time has passed, ends the collision ignore set at the drop by switching its object off
// and on (keeping the body's motion) and removes itself.
class GrenadeColliderTimer : public Engine::Behaviour {
public:
    float m_timeToIgnoreColliders = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeToIgnoreColliders", s.m_timeToIgnoreColliders);
    }

protected:
    void Start() override;
    void Update() override;

private:
    float m_timeCounter = 0.0f;
    Engine::Ref<Engine::Rigidbody2D> m_rigidBody2D;
};

}  // namespace Brask::Tezra::Run
