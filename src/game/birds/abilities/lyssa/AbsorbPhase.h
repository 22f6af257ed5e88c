#pragma once
// The absorb phase of the absorb-and-shoot bird: the trigger detectors (the activation trigger,
// which turns with the flight, and the absorb area), the absorber that pulls detected bodies in
// every physics step and stores them, and the phase that opens and closes the absorb window with
// its slow motion, animations and sound. Main thread only.
//
// Ownership: the bodies the absorber holds belong to the bird. When the absorber goes, bodies
// still being attracted are released and stored ones die with score.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/lyssa/Absorbable.h"
#include "game/birds/abilities/lyssa/LyssaSupport.h"
#include "runtime/Event.h"
#include "runtime/Enum.h"

namespace Engine {
class PolygonCollider2D;
}

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

class AbsorbedBodyContainer;

class AbsorbTriggerDetector : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void Initialize(const PolygonColliderOverride& colliderOverride, Engine::Rigidbody2D* absorberRigidbody,
                    bool followAbsorberObjectDirection);
    // Shows or hides the detector's object; an active one that follows the bird turns every frame.
    void SetActive(bool isActive);
    bool IsActive() const;

    Runtime::EventSource<Engine::Rigidbody2D*>& OnTriggerDetected() { return m_onTriggerDetected; }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    Engine::Ref<Engine::PolygonCollider2D> m_activationCollider;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_activationCollider", s.m_activationCollider);
    }

protected:
    void Update() override;

private:
    std::optional<AbsorbableEvaluator> m_absorbableEvaluator;
    Engine::Ref<Engine::Rigidbody2D> m_absorberRigidbody;
    bool m_followAbsorberObjectDirection = false;
    bool m_turning = false;
    Runtime::Event<Engine::Rigidbody2D*> m_onTriggerDetected;
};

class Absorber : public KXBehaviour {
public:
    void Initialize(Engine::Rigidbody2D* absorberRigidbody, Engine::Collider2D* absorberCollider,
                    const AbsorbConfiguration& configuration, std::shared_ptr<AbsorbedBodyContainer> container);
    void Activate();
    // Closes the absorb area and finalises every body still on its way, from the last to the first.
    void Deactivate();
    bool HasAbsorbedBullets() const;
    // Takes every body out of the store; each dies with score.
    void DestroyAbsorbedBodies();
    const std::vector<Engine::Ref<Absorbable>>& AbsorbingBodies() const noexcept { return m_absorbingBodies; }

    Runtime::EventSource<>& OnObjectAbsorbed() { return m_onObjectAbsorbed; }

    Engine::Ref<AbsorbTriggerDetector> m_triggerDetector;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_triggerDetector", s.m_triggerDetector);
    }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void StartAbsorbingBody(Engine::Rigidbody2D* body);
    void FinaliseAbsorption(size_t index, Absorbable* body);
    void ReleaseAbsorbingBody(size_t index, Absorbable* body);

    Runtime::Event<> m_onObjectAbsorbed;
    std::vector<Engine::Ref<Absorbable>> m_absorbingBodies;
    std::shared_ptr<AbsorbedBodyContainer> m_absorbedBodyContainer;
    Engine::Ref<Engine::Transform> m_absorberTransform;
    Engine::Ref<Engine::Collider2D> m_absorberCollider;
    AbsorbConfiguration m_configuration;
    std::optional<DestructiblePowerScaleProvider> m_powerScaleProvider;
    Runtime::Connection m_detectorConnection;
};

enum class AbsorbState : int32_t { NotConsumed = 0, Active = 1, Consumed = 2 };
TEZRA_ENUM(AbsorbState, NotConsumed, Active, Consumed)

class AbsorbAbilityPhase {
public:
    AbsorbAbilityPhase(AbsorbTriggerDetector* absorbActivationDetector, Absorber* absorber,
                       SlowMotionRigidbody* slowMotionShootable, const AbsorbConfiguration& configuration,
                       Run::Shootable* shootable, LyssaAbilityVisualController* visualController,
                       std::shared_ptr<RigidbodyRotator> shootableRotator,
                       ILyssaAbilityAudioController* audioController);

    void ActivateAbsorbDetection();
    // Opens the window once and closes it after `duration` seconds of game time.
    Engine::Routine Activate();
    // Ends the window; safe at any time, any number of times.
    void Deactivate();
    bool HasBeenActivated() const noexcept { return m_absorbState != AbsorbState::NotConsumed; }
    AbsorbState State() const noexcept { return m_absorbState; }

private:
    Engine::Ref<AbsorbTriggerDetector> m_absorbActivationDetector;
    Engine::Ref<Absorber> m_absorber;
    Engine::Ref<SlowMotionRigidbody> m_slowMotionShootable;
    AbsorbConfiguration m_configuration;
    Engine::Ref<Engine::Rigidbody2D> m_shootableRigidbody;
    Engine::Ref<LyssaAbilityVisualController> m_visualController;
    std::shared_ptr<RigidbodyRotator> m_shootableRotator;
    AudioControllerRef m_audioController;
    AbsorbState m_absorbState = AbsorbState::NotConsumed;
    Runtime::Connection m_firedConnection;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb
