#pragma once
// A flower-like level object that swallows a launchable body touching it (a bird in flight, a
// block, a pig), holds it while pulling it to its centre, opens after `m_launchAnimationDelay`
// and spits it out after `m_launchDelay` from `m_firePosition` towards its aim point, adding
// `m_launchPower` along that direction to the body's velocity. For `m_postLaunchResetTime` after
// a launch it catches nothing. It sleeps until its room is activated. A Launchable makes a body
// catchable and hides its renderers (particle renderers aside) while it is held.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/LauncherEvents.h"

namespace Engine {
class Animator;
class Collider2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Gameplay::Behaviours::Mechanicals {
class FlowerLauncherAimPointPositionProvider;
}

namespace Brask::Tezra::Run {

class Shootable;
class IRun;

class Launchable : public KXBehaviour {
public:
    // A bird aborts its flight; any other body turns kinematic and still. Hidden while held.
    void OnAttach();
    // A bird resumes its flight; any other body turns dynamic. Shown again.
    void OnLaunch();
    // Every renderer under the object, inactive ones too, particle renderers aside.
    void ToggleRenderers(bool enabled);

protected:
    void Awake() override;

private:
    Engine::Ref<Tezra::Run::Shootable> m_shootable;
};

class Launcher : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void AttachLaunchable(Launchable& launchable);
    void Fire();
    // Opens: no longer closed, animator trigger "Exit".
    void DoFireAnimation();
    void SetScale(float scale);
    void PullLaunchableToCenter();
    // Takes the terrain's aim point of the current room, when the configuration has one.
    void TryOverrideAimPointPosition();
    // The held body is released where it is.
    void OnDestructibleReset();

    Launchable* CurrentLaunchable() const noexcept { return m_currentLaunchable.Get(); }
    Launchable* LeavingLaunchable() const noexcept { return m_leavingLaunchable.Get(); }
    bool IsClosed() const noexcept { return m_isClosed; }
    bool IsPaused() const noexcept { return m_isPaused; }
    bool IsUnderWater() const noexcept { return m_isUnderWater; }
    void SetIsUnderWater(bool underWater) noexcept { m_isUnderWater = underWater; }

    Engine::Ref<Engine::Transform> m_aimPoint;
    float m_pullToCenterSpeed = 10.0f;
    float m_launchDelay = 1.2f;
    float m_launchAnimationDelay = 1.0f;
    float m_launchPower = 25.0f;
    float m_scaleWhenHoldingLaunchable = 1.0f;
    Engine::Ref<Engine::Transform> m_firePosition;
    float m_postLaunchResetTime = 0.4f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_aimPoint", s.m_aimPoint);
        v("m_pullToCenterSpeed", s.m_pullToCenterSpeed);
        v("m_launchDelay", s.m_launchDelay);
        v("m_launchAnimationDelay", s.m_launchAnimationDelay);
        v("m_launchPower", s.m_launchPower);
        v("m_scaleWhenHoldingLaunchable", s.m_scaleWhenHoldingLaunchable);
        v("m_firePosition", s.m_firePosition);
        v("m_postLaunchResetTime", s.m_postLaunchResetTime);
    }

    void OnTriggerStay2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& e);
    void ResetTimers();
    void StopFollowingReset(Launchable& launchable);
    bool IsIgnored(const Engine::Collider2D* collider) const;

    Engine::Ref<Launchable> m_currentLaunchable;
    Engine::Ref<Launchable> m_leavingLaunchable;
    float m_launchTimer = 0.0f;
    float m_launchAnimationTimer = 0.0f;
    float m_postLaunchResetTimer = 0.0f;
    int32_t m_enterTrigger = 0;
    int32_t m_exitTrigger = 0;
    Engine::Ref<Engine::Animator> m_animator;
    // The terrains' aim points, from the service locator at start-up.
    std::shared_ptr<Gameplay::Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider>
        m_aimPointPositionProvider;
    std::vector<Engine::Ref<Engine::Collider2D>> m_collidersToIgnore;
    bool m_isUnderWater = false;
    bool m_isPaused = true;
    bool m_isClosed = false;
    int32_t m_resetToken = 0;
    RoomEventFollower m_roomEvents;
};

}  // namespace Brask::Tezra::Run
