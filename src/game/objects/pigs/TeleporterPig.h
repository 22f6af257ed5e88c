#pragma once
// TeleporterPig: a pig that escapes when it is knocked about faster than m_velocityBeforeTeleporting
// or a tracked bird comes within m_birdDistanceBeforeTeleporting. It goes, in this order of
// preference, to a designer-placed destination (always to a forced one), to a free medium or large
// pig slot far enough away with ground under it, or onto the top of a tower; while it travels it is
// frozen and hidden and a moving effect glides to the new place. It teleports at most
// m_maxNumberOfTeleports times, with a cooldown in between; a search that finds nothing costs
// nothing and is tried again on the next frame. The slot shuffles use a generator of their own, so
// they do not replay from the run's seed.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/level/PigSlots.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/props/Throwable.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run {

class IPigAIState;
class Pig;
class TeleporterPig;

class PigStartedTeleportingEventArgs : public GameStates::GameBaseEventArgs {
public:
    PigStartedTeleportingEventArgs(Tezra::Run::TeleporterPig* pig, Engine::GameObject* go)
        : GameBaseEventArgs(go), TeleporterPig(pig), GO(go) {}
    Tezra::Run::TeleporterPig* TeleporterPig;
    Engine::GameObject* GO;
};

class PigFinishedTeleportingEventArgs : public GameStates::GameBaseEventArgs {
public:
    PigFinishedTeleportingEventArgs(Tezra::Run::TeleporterPig* pig, Engine::GameObject* go)
        : GameBaseEventArgs(go), TeleporterPig(pig), GO(go) {}
    Tezra::Run::TeleporterPig* TeleporterPig;
    Engine::GameObject* GO;
};

class TeleporterPig : public FunctionalPig {
public:
    static constexpr float kMinTeleportDistance = 20.0f;
    static constexpr float kGroundCheckDistance = 0.1f;
    static constexpr float kGroundSearchDistance = 200.0f;
    static constexpr int32_t kTowerTopAttempts = 5;

    void HandleHighVelocityEscape();
    void HandleShootableEscape();

    bool TryToGetDesignerPlacedDestination(Engine::Vector3& destination) const;
    bool TryToGetPigSlotDestination(Engine::Vector3& destination);
    bool TryToGetDestinationOnTopOfTower(Engine::Vector3& destination);
    // Further than 20 from the pig.
    bool IsDestinationFarAwayEnough(Engine::Vector3 position) const;
    // No collider in the circle of m_overlapCheckRadius standing on the point.
    bool WouldPigFitInPosition(Engine::Vector3 position) const;
    // A solid ground collider within 0.1 straight below.
    bool IsGroundRightUnderneathPosition(Engine::Vector3 position) const;
    // The solid ground within 200 straight below (z 0), else the point itself.
    Engine::Vector3 GetClosestGroundUnderPosition(Engine::Vector3 position) const;

    bool IsTeleporting() const noexcept { return m_isTeleporting; }
    int32_t NumberOfTeleportsLeft() const noexcept { return m_numberOfTeleportsLeft; }
    float CooldownTimer() const noexcept { return m_cooldownTimer; }
    VisualEffect* TeleportStartEffectTemplate() const noexcept { return m_teleportStartEffectTemplate.Get(); }
    VisualEffect* TeleportFinishedEffectTemplate() const noexcept { return m_teleportFinishedEffectTemplate.Get(); }

    float m_birdDistanceBeforeTeleporting = 50.0f;
    float m_overlapCheckRadius = 0.4f;
    float m_cooldownBetweenTeleports = 0.0f;
    int32_t m_maxNumberOfTeleports = 0;
    float m_teleportDuration = 0.38f;
    float m_velocityBeforeTeleporting = 12.0f;
    float m_chanceToGoToTeleportDestination = 0.5f;
    int32_t m_groundRayCastLayerMask = 0;
    Engine::Ref<VisualEffect> m_teleportStartEffectTemplate;
    Engine::Ref<VisualEffect> m_teleportMovingEffectTemplate;
    Engine::Ref<VisualEffect> m_teleportFinishedEffectTemplate;
    // Carried by the templates; no behaviour reads them.
    bool m_doTeleportOnHighVelocity = false;
    Engine::Ref<Engine::Transform> m_raycastOriginPoint;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdDistanceBeforeTeleporting", s.m_birdDistanceBeforeTeleporting);
        v("m_overlapCheckRadius", s.m_overlapCheckRadius);
        v("m_cooldownBetweenTeleports", s.m_cooldownBetweenTeleports);
        v("m_maxNumberOfTeleports", s.m_maxNumberOfTeleports);
        v("m_teleportDuration", s.m_teleportDuration);
        v("m_velocityBeforeTeleporting", s.m_velocityBeforeTeleporting);
        v("m_chanceToGoToTeleportDestination", s.m_chanceToGoToTeleportDestination);
        v("m_groundRayCastLayerMask", s.m_groundRayCastLayerMask);
        v("m_teleportStartEffectTemplate", s.m_teleportStartEffectTemplate);
        v("m_teleportMovingEffectTemplate", s.m_teleportMovingEffectTemplate);
        v("m_teleportFinishedEffectTemplate", s.m_teleportFinishedEffectTemplate);
        v("m_doTeleportOnHighVelocity", s.m_doTeleportOnHighVelocity);
        v("m_raycastOriginPoint", s.m_raycastOriginPoint);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine TeleportRoutine();
    bool TryToGetDestination(Engine::Vector3& destination);

    Engine::Ref<ShootableTracker> m_shootableTracker;
    Engine::Ref<Pig> m_pigComponent;
    std::vector<Engine::Ref<Level::TowerSlot>> m_towerSlots;
    std::vector<Engine::Ref<Level::PigSlot>> m_pigSlots;
    std::vector<Engine::Ref<TeleportDestination>> m_teleportDestinations;
    Engine::Ref<TeleportDestination> m_forcedDestination;
    IPigAIState* m_aiControllerPig = nullptr;
    Engine::Ref<VisualToggle> m_onHasTeleportedVisualToggle;
    float m_cooldownTimer = 0.0f;
    int32_t m_numberOfTeleportsLeft = 0;
    bool m_isTeleporting = false;
};

}  // namespace Brask::Tezra::Run
