#pragma once
// Small interactive props that chapters decorate their rooms with: a board that takes arrows, a
// bouncing mat, lanterns that a tap switches off and on, decorations that play an effect where
// they are tapped, an ice-skating pig that jumps now and then or when tapped, a fish that jumps
// out of a pool at random visible spots, and objects that follow the pointer while dragged. They
// announce what happened on the event bus; the audio handlers and the effect spawner play it.
//
// The lanterns share one "LanternRoot" object for their tap targets; it is made again when the
// scene that held it is gone.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class Collider;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::TapInteraction {
class TapInteractor;
}

namespace Brask::Tezra::Run {

using Gameplay::TapInteraction::TapInteractor;
class PlayEffectOnTap;

struct FireArrowEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

struct BounceMatEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

struct LanternToggleEventArgs {
    bool Lit = false;
    Engine::GameObject* SceneObject = nullptr;
};

struct TapEffectEventArgs {
    Tezra::Run::PlayEffectOnTap* PlayEffectOnTap = nullptr;
    Engine::Vector3 Position;
};

class ArrowBoard : public KXBehaviour {
public:
    // Places the next arrow where the pointer is, at the board's depth; the oldest arrow is reused.
    void ShootArrow();

    std::vector<Engine::Ref<Engine::GameObject>> m_arrows;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_arrows", s.m_arrows);
    }

protected:
    void Start() override;

private:
    Engine::Ref<TapInteractor> m_tapInteractor;
    Runtime::Connection m_tapConnection;
    size_t m_arrowIndex = 0;
};

class BouncingMat : public KXBehaviour {
public:
    // At most once per m_minDelay seconds.
    void Bounce();

    float m_minDelay = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_minDelay", s.m_minDelay);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<TapInteractor> m_tapInteractor;
    Runtime::Connection m_tapConnection;
    float m_counter = 0.0f;
};

class Lantern : public KXBehaviour {
public:
    void Toggle();
    bool IsLit() const noexcept { return m_lit; }
    Engine::GameObject* TapTarget() const { return m_tapTarget.Get(); }

    // The shared root of the lanterns' tap targets, or null before the first lantern starts.
    static Engine::Transform* LanternRoot();
    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_lit = true;
    Engine::Ref<TapInteractor> m_tapInteractor;
    Engine::Ref<Engine::GameObject> m_tapTarget;
    Engine::Ref<Engine::GameObject> m_glowObject;
    Runtime::Connection m_tapConnection;
};

class PlayEffectOnTap : public KXBehaviour {
public:
    // Sends TapEffectEventArgs with the pointer's world position at the object's depth.
    void Play();
    Engine::GameObject* EffectPackage() const { return m_effectPackage.Get(); }

    Engine::Ref<Engine::GameObject> m_effectPackage;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_effectPackage", s.m_effectPackage);
    }

protected:
    void Start() override;

private:
    Runtime::Connection m_tapConnection;
};

class IceSkatingPig : public KXBehaviour {
public:
    // Jumps unless a tap made it jump within the tap cooldown.
    void Tap();
    void Jump();
    void ResetRandomJumpTimer();
    bool IsInAir() const noexcept { return m_inAir; }
    bool IsOnScreen() const noexcept { return m_onScreen; }

    float m_tapCooldownTime = 1.1f;
    float m_minTimeToRandomJump = 5.0f;
    float m_maxTimeToRandomJump = 10.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tapCooldownTime", s.m_tapCooldownTime);
        v("m_minTimeToRandomJump", s.m_minTimeToRandomJump);
        v("m_maxTimeToRandomJump", s.m_maxTimeToRandomJump);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Post(const char* eventName, int32_t action) const;
    bool SpawnedPigVisible() const;

    Engine::Ref<TapInteractor> m_tapInteractor;
    Runtime::Connection m_tapConnection;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::GameObject> m_spawnedPig;
    float m_tapTimer = 0.0f;
    float m_randomJumpTimer = 0.0f;
    float m_landTimer = 0.0f;
    bool m_inAir = false;
    bool m_onScreen = false;
};

class JumpingFish : public KXBehaviour {
public:
    bool IsAttemptingJump() const noexcept { return m_isAttemptingJump; }

    Engine::Ref<Engine::GameObject> m_splashObject;
    float m_minWait = 1.0f;
    float m_maxWait = 2.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_splashObject", s.m_splashObject);
        v("m_minWait", s.m_minWait);
        v("m_maxWait", s.m_maxWait);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void AttemptJump();
    Engine::Routine SearchSpot(Engine::Vector2 min, Engine::Vector2 max, float waterZ);
    void JumpAt(Engine::Vector3 point);

    Engine::Ref<Engine::BoxCollider2D> m_waterCollider;
    float m_counter = 0.0f;
    bool m_isAttemptingJump = false;
};

class TouchMovable : public KXBehaviour {
public:
    void StartFollowTouch() { m_isFollowingTouch = true; }
    void StopFollowTouch() { m_isFollowingTouch = false; }
    bool IsFollowingTouch() const noexcept { return m_isFollowingTouch; }

    Engine::Ref<Engine::Collider> m_clickArea;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_clickArea", s.m_clickArea);
    }

protected:
    void Start() override;
    void Update() override;

private:
    bool m_isFollowingTouch = false;
};

}  // namespace Brask::Tezra::Run
