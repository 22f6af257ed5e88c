#pragma once
// Shootable: the component on every bird or spell object the player launches from the slingshot.
// The shootable factory makes it hidden, the hand attaches it to the room's Slingshot; from there
// the bird reads the player's input itself, starts the pull, follows the aim point and fires the
// slingshot. Then the same component flies, collides, applies its per-material factors and dies.
// It owns its ability through an abilities controller chosen at creation.
//
// Input: a press on the click area (or pad aiming) starts a pull and the press then steers it; the
// shot is released only by the pad's A button while pad aiming (InputShortPressA) or by the
// slingshot's forced fire. Lifting the finger never fires. A mid-air ability comes from the A
// button or tutorials, never from a tap.
//
// Order of one shot: ActivateSlingshotEventArgs, SlinghsotPulled, the slingshot's pull events,
// then FireSlingshotEventArgs, ShootableFiredEventArgs, ShootableFired. Death is idempotent: only
// the first Die acts, so one controller ShootableDied and one ShootableDiedEventArgs go out.
//
// Timers count the engine's scaled frame time. World: the x-y plane, x towards the targets.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/Abilities.h"
#include "game/run/DestructibleEvents.h"
#include "runtime/Event.h"
#include "ui/ports/shell/OutInput.h"

namespace Engine {
class Animator;
class BoxCollider;
class Camera;
class Collider2D;
}  // namespace Engine

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::UI {
class ShootableVisuals;
}

namespace Brask::Tezra::Run {

class Slingshot;
class Destructible;
class VisualTemplateLoader;

// Per-material damage factors of a bird, read by the destructibles it hits.
struct DamageFactors {
    float m_woodMultiplier = 0.0f;
    float m_rockMultiplier = 0.0f;
    float m_iceMultiplier = 0.0f;
    float m_meatMultiplier = 0.0f;
    float m_bossMultiplier = 1.0f;
    float m_staticBlockMultiplier = 0.0f;
    float m_metalMultiplier = 0.0f;

    // A material outside the table gives 1.
    float For(DestructibleMaterial material) const;
};

// Per-material velocity factors of the overkill rule. Boss uses the meat factor.
struct VelocityFactors {
    float m_woodMultiplier = 0.0f;
    float m_rockMultiplier = 0.0f;
    float m_iceMultiplier = 0.0f;
    float m_meatMultiplier = 0.0f;
    float m_staticBlockMultiplier = 0.0f;
    float m_metalMultiplier = 0.0f;

    float For(DestructibleMaterial material) const;
};

class Shootable : public KXBehaviour,
                  public Engine::ICollisionHandler2D,
                  public StartScreen::IOutInput,
                  public Gameplay::Abilities::IAbilityOwner {
public:
    static constexpr const char* kTutorialStepPreference = "ZIV_Tutorial_Step";
    static constexpr const char* kWorldMapPreference = "ZIV_WorldMap";
    // Animator triggers.
    static const int32_t ImpactParameter;
    static const int32_t SlingshotAbortParameter;
    static const int32_t SlingshotFireParameter;
    static const int32_t SlingshotPullParameter;

    Shootable();
    ~Shootable() override;

    // IAbilityOwner
    Engine::Transform* Transform() const override { return KXBehaviour::Transform(); }
    Engine::Rigidbody2D* Rigidbody2D() const override;
    Tezra::Run::DamageFactors& DamageFactors() override { return *m_damageFactors; }
    bool HasActivatedAbility() const override { return m_hasActivatedAbility; }
    void SetHasActivatedAbility(bool value) override { m_hasActivatedAbility = value; }
    void CancelLavaSwim() override;
    // Back to the factors object captured at creation (the same object: in-place changes stay).
    void ResetDamageFactors() override { m_damageFactors = m_originalDamageFactors; }

    // IOutInput: the gamepad and remote buttons.
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    // Slingshot attachment.
    void AttachToSlingshot(Tezra::Run::Slingshot* slingshot);
    void DetachFromSlingshot();
    // Fires when a pull is in progress, the slingshot allows it (perfect aim included) and the
    // warm-up has run out.
    void TryToFire();

    void AddLoadedCustomizations(const std::vector<Engine::GameObject*>& customizations);
    void ToggleColliderAndRenderers(bool enabled);
    void ToggleCollider(bool enabled);
    void ToggleRenderers(bool enabled);
    // Keeps the x and y Euler angles, z = angle (degrees).
    void SetRotation(float angle);
    // Adds (x, y) to the pad aim point, clamps it and answers it.
    Engine::Vector3 SetBirdPositionOffset(float x, float y);

    // Flight hooks.
    float GetDamageFactor(DestructibleMaterial material) const { return m_damageFactors->For(material); }
    float GetVelocityFactor(DestructibleMaterial material) const { return m_velocityFactors.For(material); }
    // The destructible computed an overkill (remainingHealth < 0) from `force`.
    void AfterImpactAndKillEffects(float remainingHealth, float force, Destructible* destructible);
    void Die(bool silentDeath = false);
    void SpeedUpDeath(float timeScale);
    void InitAfterSpawnedInMidair(Engine::Vector2 velocity);
    void AbortFlight();
    void ResumeFlight();
    void Stop();
    void ResetMassAndDrag();
    void OnEnterLava(float speedModifier, Engine::GameObject* explosiveTemplate);
    void OnExitLava();
    void ForceAbilityToActivate();
    void CollidedWithBumper();
    void CollidedWithSlide();
    void AboutToGetTeleported();
    void JustGotTeleported(Engine::Vector3 directionOfReceivingPortal);
    void DisablePointInFlyingDirection();
    // Turns the nose towards the flight with a torque.
    void PointInFlyingDirection();

    // State.
    bool IsFired() const noexcept { return m_isFired; }
    // Writing true also sets WasFired; writing false keeps it.
    void SetIsFired(bool fired) noexcept;
    bool WasFired() const noexcept { return m_wasFired; }
    // Fired in the frame that runs now: the press that released the bird is no tap in mid-air.
    bool WasFiredThisFrame() const noexcept;
    bool IsDead() const noexcept { return m_isDead; }
    bool IsAttachingToSlingshot() const noexcept { return m_isAttachingToSlingshot; }
    bool InputDisabled() const noexcept { return m_inputDisabled; }
    void SetInputDisabled(bool disabled) noexcept { m_inputDisabled = disabled; }
    void SetAbilityDisabledByTutorial(bool value);
    bool HasAbilityBeenActivated() const;
    bool IsAbilityInProgress() const;
    Gameplay::Abilities::IAbilitiesController* AbilitiesController() const noexcept {
        return m_shootableAbilitiesController.get();
    }
    Tezra::Run::Slingshot* Slingshot() const noexcept { return m_slingshot.Get(); }
    // The bird's animator among its children (looked up once, as the visuals are), null when none.
    Engine::Animator* GetAnimator();
    Engine::Color Color() const noexcept { return m_color; }
    Engine::Vector3 BirdPosition() const noexcept { return birdPosition; }
    bool IsAiming() const noexcept { return isAim; }
    float FireWarmUpTimer() const noexcept { return m_fireWarmUpTimer; }
    Engine::Vector3 WorldAimPoint() const noexcept { return m_worldAimPoint; }
    Engine::Vector3 CachedVelocity() const noexcept { return m_cachedVelocity; }
    float LifeTimer() const noexcept { return m_lifeTimer; }
    float StayedStillTimer() const noexcept { return m_stayedStillTimer; }
    const std::vector<Engine::Ref<Engine::GameObject>>& LoadedCustomizations() const noexcept {
        return m_loadedCustomizations;
    }

    Runtime::EventSource<>& SlinghsotPulled() { return m_slinghsotPulled; }
    Runtime::EventSource<>& ShootableFired() { return m_shootableFired; }
    Runtime::EventSource<Destructible*, float>& DestructibleHit() { return m_destructibleHit; }
    Runtime::EventSource<>& OnFirstDamageCollision() { return m_onFirstDamageCollision; }

    // Public state other parts read and write.
    bool IsReplica = false;
    bool HasCollided = false;
    bool HasCollidedWithDamageCollider = false;
    Engine::Ref<Engine::Collider2D> FirstHitCollider;
    std::shared_ptr<Cards::Card> Card;
    bool IsSpell = false;
    bool IsUnderWater = false;
    // Set and read by water; a visual effect, held by its object until the effects pool lands.
    Engine::Ref<Engine::GameObject> WaterEntryTrail;
    bool IsInLava = false;
    bool IsInTutorialBEnable = true;
    bool IsSwimmingInLava = false;
    float CurrentLavaSpeedModifier = 1.0f;
    Engine::Ref<Engine::GameObject> CurrentFireExplosivePrefab;

    // Template settings (the defaults are the constructor's).
    float m_minVelocityBeforeDeath = 0.2425f;
    float m_maxLifeTime = 40.0f;
    float m_maxFlightTime = 40.0f;
    float m_maxStayStillTime = 5.0f;
    Engine::Ref<Engine::GameObject> m_shootableAbilityPrefab;
    std::string m_abilityId;
    float m_collisionEnablingTime = 0.0f;
    std::shared_ptr<Tezra::Run::DamageFactors> m_damageFactors = std::make_shared<Tezra::Run::DamageFactors>();
    VelocityFactors m_velocityFactors;
    Engine::Ref<Engine::Transform> m_rubberbandPullPoint;
    Engine::Color m_color;
    bool m_isDroppingFeathers = false;
    // Effect overrides, held as template paths until the effects pool lands.
    std::string m_customImpactEffectPackage;
    std::string m_cardSelectedEffect;
    std::string m_customSlingshotAttachEffect;
    std::string m_customSlingshotFireEffect;
    std::vector<DestructibleMaterial> m_materialsToHighlight;
    float m_slingshotPowerMultiplier = 1.0f;
    Engine::Ref<Engine::BoxCollider> m_clickArea;
    Engine::Ref<Engine::Transform> m_attachPoint;
    Engine::Ref<Engine::Transform> m_pipCameraPoint;
    float m_additionalCollisionMultiplier = 0.0f;
    float m_lookForwardForceUp = 0.2f;
    float m_lookForwardForceDown = 0.3f;
    float m_autoDestroyHeight = -60.0f;
    float m_fireWarmUpTime = 0.2f;
    float m_attachToSlingshotTime = 0.25f;
    std::string m_soundEventPath;
    bool m_enableMidAirMixerPreset = false;
    std::string m_midAirMixerPreset;

    // Pad aiming steps (the names are spelled so).
    float shortPressOffect = 30.0f;
    float longPressOffect = 15.0f;

    // The template settings an object template may give.
    // The factors are named per member ("m_damageFactors.m_woodMultiplier"); each bird keeps its
    // own factors object.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        auto& damage = *s.m_damageFactors;
        v("m_damageFactors.m_woodMultiplier", damage.m_woodMultiplier);
        v("m_damageFactors.m_rockMultiplier", damage.m_rockMultiplier);
        v("m_damageFactors.m_iceMultiplier", damage.m_iceMultiplier);
        v("m_damageFactors.m_meatMultiplier", damage.m_meatMultiplier);
        v("m_damageFactors.m_bossMultiplier", damage.m_bossMultiplier);
        v("m_damageFactors.m_staticBlockMultiplier", damage.m_staticBlockMultiplier);
        v("m_damageFactors.m_metalMultiplier", damage.m_metalMultiplier);
        auto& velocity = s.m_velocityFactors;
        v("m_velocityFactors.m_woodMultiplier", velocity.m_woodMultiplier);
        v("m_velocityFactors.m_rockMultiplier", velocity.m_rockMultiplier);
        v("m_velocityFactors.m_iceMultiplier", velocity.m_iceMultiplier);
        v("m_velocityFactors.m_meatMultiplier", velocity.m_meatMultiplier);
        v("m_velocityFactors.m_staticBlockMultiplier", velocity.m_staticBlockMultiplier);
        v("m_velocityFactors.m_metalMultiplier", velocity.m_metalMultiplier);
        v("IsSpell", s.IsSpell);
        v("IsInTutorialBEnable", s.IsInTutorialBEnable);
        v("m_minVelocityBeforeDeath", s.m_minVelocityBeforeDeath);
        v("m_maxLifeTime", s.m_maxLifeTime);
        v("m_maxFlightTime", s.m_maxFlightTime);
        v("m_maxStayStillTime", s.m_maxStayStillTime);
        v("m_shootableAbilityPrefab", s.m_shootableAbilityPrefab);
        v("m_abilityId", s.m_abilityId);
        v("m_collisionEnablingTime", s.m_collisionEnablingTime);
        v("m_rubberbandPullPoint", s.m_rubberbandPullPoint);
        v("m_color", s.m_color);
        v("m_isDroppingFeathers", s.m_isDroppingFeathers);
        v("m_customImpactEffectPackage", s.m_customImpactEffectPackage);
        v("m_cardSelectedEffect", s.m_cardSelectedEffect);
        v("m_customSlingshotAttachEffect", s.m_customSlingshotAttachEffect);
        v("m_customSlingshotFireEffect", s.m_customSlingshotFireEffect);
        v("m_materialsToHighlight", s.m_materialsToHighlight);
        v("m_slingshotPowerMultiplier", s.m_slingshotPowerMultiplier);
        v("m_clickArea", s.m_clickArea);
        v("m_attachPoint", s.m_attachPoint);
        v("m_pipCameraPoint", s.m_pipCameraPoint);
        v("m_additionalCollisionMultiplier", s.m_additionalCollisionMultiplier);
        v("m_lookForwardForceUp", s.m_lookForwardForceUp);
        v("m_lookForwardForceDown", s.m_lookForwardForceDown);
        v("m_autoDestroyHeight", s.m_autoDestroyHeight);
        v("m_fireWarmUpTime", s.m_fireWarmUpTime);
        v("m_attachToSlingshotTime", s.m_attachToSlingshotTime);
        v("m_soundEventPath", s.m_soundEventPath);
        v("m_enableMidAirMixerPreset", s.m_enableMidAirMixerPreset);
        v("m_midAirMixerPreset", s.m_midAirMixerPreset);
        v("shortPressOffect", s.shortPressOffect);
        v("longPressOffect", s.longPressOffect);
    }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

public:
    // Both are passed on to the contact handlers of the ability's object (unless physics already
    // delivers there: the contact's own collider is on that object).
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;

private:
    void HandleCollisionEnter(const Engine::Collision2D& collision);
    template <class Call>
    void ForwardToAbilityObject(const Engine::Collision2D& collision, Call call);
    void InitializeAbility();
    void RegisterHandlers();
    void RemoveHandlers();
    void InitBirdPosition();
    void FindVisuals();
    void CompleteAttachingToSlingshot();
    void HandleInput();
    void ActivateSlingshot();
    Engine::Vector3 CalculateWorldAimPoint();
    void UpdateAimVector();
    void UpdatePositionInSlingshot();
    Engine::Quaternion RotationTowardsSlingshot() const;
    void ClampBirdPosition();
    void FireSlingshot();
    void AbortFireAttempt();
    void StartAiming();
    bool VisualsShown() const;
    // False when the bird died in it.
    bool FlightUpdate();
    bool ShouldPointInFlyingDirection() const;
    void SetMidAirMixerPreset(bool enabled);
    void SetTrigger(int32_t id);
    void OnRoomEvent(int32_t eventType, Engine::GameObject* roomRoot);
    template <class T>
    void Send(T event);

    bool m_isFired = false;
    bool m_wasFired = false;
    int32_t m_firedFrame = -1;
    bool m_isDead = false;
    bool m_hasActivatedAbility = false;
    Engine::Ref<Tezra::Run::Slingshot> m_slingshot;
    float m_lifeTimer = 0.0f;
    float m_flightTimer = 0.0f;
    Engine::Vector3 m_worldAimPoint;
    Engine::Vector3 m_aimVector;
    bool m_isCollisionEnabled = false;
    bool m_isAttachingToSlingshot = false;
    float m_attachToSlingshotTimer = 0.0f;
    Engine::Vector3 m_positionInSlingshot;
    Engine::Ref<Engine::Animator> m_animator;
    // Taken at creation; the main camera of the moment when none was there yet.
    Engine::Ref<Engine::Camera> m_mainCamera;
    Engine::Camera* MainCamera();
    bool m_isPaused = false;
    bool m_inputDisabled = false;
    float m_stayedStillTimer = 0.0f;
    float m_fireWarmUpTimer = 0.0f;
    float m_originalMass = 1.0f;
    float m_originalDrag = 0.0f;
    float m_originalAngularDrag = 0.0f;
    std::shared_ptr<Tezra::Run::DamageFactors> m_originalDamageFactors;
    bool m_disablePointInFlyingDirection = false;
    float m_disablePointInFlyingDirectionTimer = 0.0f;
    Engine::Vector3 m_cachedVelocity;
    Runtime::Event<> m_slinghsotPulled;
    Runtime::Event<> m_shootableFired;
    Runtime::Event<Destructible*, float> m_destructibleHit;
    Runtime::Event<> m_onFirstDamageCollision;
    std::vector<Engine::Ref<Engine::GameObject>> m_loadedCustomizations;
    std::unique_ptr<Gameplay::Abilities::IAbilitiesController> m_shootableAbilitiesController;
    Runtime::Connection m_abilityActivatedConnection;
    Engine::Ref<VisualTemplateLoader> _visualPrefabLoader;
    Engine::Ref<UI::ShootableVisuals> m_shootableVisuals;
    bool m_visualsLookedUp = false;
    bool m_hasEnteredLavaBefore = false;
    bool m_mixerPresetOn = false;

    Engine::Vector3 birdPosition;
    bool isCameraPreview = false;
    bool isCameraZoom = false;
    bool isAim = false;
    bool isFirstEnter = true;

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    // Each takes one registration back.
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Run
