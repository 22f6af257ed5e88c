/*
 * Pulls loose bodies into a flying bird for a limited window and keeps them as stored bodies.
 * Firing the bird switches on an activation detector; when the phase is activated it closes that
 * detector and opens the absorber's own one, whose hits become Absorbable components on the bodies
 * found. Each physics step the absorber then pulls, stores or releases the bodies on its list.
 * Closing the window empties this list first, because the choice of animation and slow motion that
 * follows depends on what ended up in the store.
 */
#include "game/birds/abilities/lyssa/AbsorbPhase.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/lyssa/Bullets.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

namespace {

constexpr float kMinDistance = 0.00001f;

}  // namespace

void AbsorbTriggerDetector::Initialize(const PolygonColliderOverride& colliderOverride,
                                       Engine::Rigidbody2D* absorberRigidbody, bool followAbsorberObjectDirection) {
    m_absorberRigidbody = absorberRigidbody;
    // Until this evaluator exists OnTriggerEnter2D ignores each hit, so no body is reported before
    // Initialize has run.
    m_absorbableEvaluator.emplace(absorberRigidbody != nullptr ? absorberRigidbody->GameObject() : nullptr);
    m_followAbsorberObjectDirection = followAbsorberObjectDirection;
    SetActive(false);
    if (colliderOverride.isEnabled) {
        if (Engine::PolygonCollider2D* collider = m_activationCollider.Get()) {
            collider->SetPoints(colliderOverride.colliderPoints);
        }
    }
}

void AbsorbTriggerDetector::SetActive(bool isActive) {
    GameObject()->SetActive(isActive);
    if (isActive) m_turning = m_followAbsorberObjectDirection;
}

bool AbsorbTriggerDetector::IsActive() const { return GameObject()->ActiveSelf(); }

void AbsorbTriggerDetector::Update() {
    if (!m_turning) return;
    Engine::Rigidbody2D* body = m_absorberRigidbody.Get();
    if (body == nullptr) return;
    const Engine::Vector2 velocity = body->Velocity();
    // Turns by the difference between the current right axis and the velocity, so the detector
    // ends up facing the flight. With the axis at (1, 0) and a velocity of (0, 5) that is a
    // quarter turn, and the next frame finds a difference of 0. A body at rest has no direction,
    // so the last heading stays.
    const float angle = velocity.SqrMagnitude() > 0.0f
                            ? Engine::Vector2::SignedAngle(Engine::Vector2(Transform()->Right()), velocity)
                            : 0.0f;
    Transform()->Rotate(Engine::Vector3(0.0f, 0.0f, 1.0f), angle, Engine::Space::World);
}

void AbsorbTriggerDetector::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!m_absorbableEvaluator) return;
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (m_absorbableEvaluator->IsAbsorbable(&other, body)) m_onTriggerDetected.Raise(body);
}

void Absorber::Initialize(Engine::Rigidbody2D* absorberRigidbody, Engine::Collider2D* absorberCollider,
                          const AbsorbConfiguration& configuration, std::shared_ptr<AbsorbedBodyContainer> container) {
    // A null rigidbody leaves this transform empty, and FixedUpdate then pulls nothing.
    m_absorberTransform = absorberRigidbody != nullptr ? absorberRigidbody->Transform() : nullptr;
    m_absorberCollider = absorberCollider;
    m_absorbedBodyContainer = std::move(container);
    m_configuration = configuration;
    m_powerScaleProvider.emplace(configuration.forceScales);
    if (AbsorbTriggerDetector* detector = m_triggerDetector.Get()) {
        detector->Initialize(configuration.absorbAreaColliderOverride, absorberRigidbody, false);
        m_detectorConnection =
            detector->OnTriggerDetected().Subscribe([this](Engine::Rigidbody2D* body) { StartAbsorbingBody(body); });
    }
}

void Absorber::Activate() {
    if (AbsorbTriggerDetector* detector = m_triggerDetector.Get()) detector->SetActive(true);
}

void Absorber::Deactivate() {
    if (AbsorbTriggerDetector* detector = m_triggerDetector.Get()) detector->SetActive(false);
    // Runs backwards because each path erases entry i: with three bodies it handles 2, 1, 0, and
    // an erase shifts only entries already dealt with. Distance plays no part here, so a body
    // still far away is stored as well, unless it has to be released.
    for (size_t i = m_absorbingBodies.size(); i-- > 0;) {
        Absorbable* body = m_absorbingBodies[i].Get();
        if (body == nullptr) {
            m_absorbingBodies.erase(m_absorbingBodies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        FinaliseAbsorption(i, body);
    }
}

bool Absorber::HasAbsorbedBullets() const { return m_absorbedBodyContainer && m_absorbedBodyContainer->HasBullets(); }

void Absorber::DestroyAbsorbedBodies() {
    if (!m_absorbedBodyContainer) return;
    // SetDestroyedState throws for a body that is not in the absorbed state; FinaliseAbsorption
    // sets that state before it adds a body to the store.
    for (const auto& held : m_absorbedBodyContainer->RemoveAll()) {
        if (Absorbable* body = held.Get()) body->SetDestroyedState(true);
    }
}

void Absorber::StartAbsorbingBody(Engine::Rigidbody2D* body) {
    // A body with several colliders can be reported more than once, and the component already on
    // it stops a second entry in the list. It also keeps a released body from being caught again
    // while its release routine is still waiting.
    if (body == nullptr || body->GetComponent<Absorbable>() != nullptr || !m_powerScaleProvider) return;
    auto* absorbable = body->GameObject()->AddComponent<Absorbable>();
    // Initialize has to come first: it works out IsSpecialNotAbsorbableBody, which
    // SetAbsorbingState reads to decide whether the colliders go off.
    absorbable->Initialize(m_absorberCollider.Get(), m_configuration, *m_powerScaleProvider);
    absorbable->SetAbsorbingState();
    m_absorbingBodies.emplace_back(absorbable);
}

void Absorber::FixedUpdate() {
    Engine::Transform* absorber = m_absorberTransform.Get();
    for (size_t i = m_absorbingBodies.size(); i-- > 0;) {
        Absorbable* body = m_absorbingBodies[i].Get();
        if (body == nullptr) {
            m_absorbingBodies.erase(m_absorbingBodies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (body->IsDestroyed()) {
            ReleaseAbsorbingBody(i, body);
            continue;
        }
        // Without an absorber there is nothing to steer towards, but the clean-up above still runs
        // for gone and destroyed bodies.
        if (absorber == nullptr) continue;
        const Engine::Vector2 toAbsorber = Engine::Vector2(absorber->Position()) - body->Position();
        const float sqrDistance = toAbsorber.SqrMagnitude();
        // A body practically on top of the absorber gets a zero direction instead of a division by
        // almost nothing. An offset of (3, 4) gives a squared distance of 25 and the direction
        // (0.6, 0.8).
        const Engine::Vector2 direction =
            toAbsorber.Magnitude() > kMinDistance ? toAbsorber.Normalized() : Engine::Vector2();
        // Tested before ApplyAttraction, which overwrites the distance remembered from the
        // previous step that this test compares against.
        if (body->IsAtAbsorbingDistance(sqrDistance)) {
            FinaliseAbsorption(i, body);
        } else {
            body->ApplyAttraction(direction, sqrDistance);
        }
    }
}

// Both outcomes erase the entry at `index` exactly once, so a caller must walk the list from the
// back and must not use that index again.
void Absorber::FinaliseAbsorption(size_t index, Absorbable* body) {
    if (body->IsSpecialNotAbsorbableBody || body->IsDestroyed()) {
        ReleaseAbsorbingBody(index, body);
        return;
    }
    body->SetAbsorbedState();
    if (m_absorbedBodyContainer) m_absorbedBodyContainer->Add(*body);
    m_absorbingBodies.erase(m_absorbingBodies.begin() + static_cast<std::ptrdiff_t>(index));
    // Raised last, when the body is already off the list and, if there is a container, in it.
    m_onObjectAbsorbed.Raise();
}

void Absorber::ReleaseAbsorbingBody(size_t index, Absorbable* body) {
    // A destroyed Absorbable has already given back size and colliders; releasing it would take it
    // out of its final state, so only the list entry goes.
    if (!body->IsDestroyed()) body->SetReleasedStateAndRemoveBehaviour();
    m_absorbingBodies.erase(m_absorbingBodies.begin() + static_cast<std::ptrdiff_t>(index));
}

void Absorber::OnDestroy() {
    // Disconnected first, so that no detector hit can add a body while the list is being emptied.
    m_detectorConnection.Disconnect();
    for (size_t i = m_absorbingBodies.size(); i-- > 0;) {
        Absorbable* body = m_absorbingBodies[i].Get();
        if (body == nullptr) {
            m_absorbingBodies.erase(m_absorbingBodies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ReleaseAbsorbingBody(i, body);
    }
    DestroyAbsorbedBodies();
}

AbsorbAbilityPhase::AbsorbAbilityPhase(AbsorbTriggerDetector* absorbActivationDetector, Absorber* absorber,
                                       SlowMotionRigidbody* slowMotionShootable,
                                       const AbsorbConfiguration& configuration, Run::Shootable* shootable,
                                       LyssaAbilityVisualController* visualController,
                                       std::shared_ptr<RigidbodyRotator> shootableRotator,
                                       ILyssaAbilityAudioController* audioController)
    : m_absorbActivationDetector(absorbActivationDetector),
      m_absorber(absorber),
      m_slowMotionShootable(slowMotionShootable),
      m_configuration(configuration),
      m_shootableRigidbody(shootable != nullptr ? shootable->Rigidbody2D() : nullptr),
      m_visualController(visualController),
      m_shootableRotator(std::move(shootableRotator)),
      m_audioController(audioController) {
    if (shootable != nullptr) {
        m_firedConnection = shootable->ShootableFired().Subscribe([this]() { ActivateAbsorbDetection(); });
    }
}

void AbsorbAbilityPhase::ActivateAbsorbDetection() {
    if (AbsorbTriggerDetector* detector = m_absorbActivationDetector.Get()) detector->SetActive(true);
}

Engine::Routine AbsorbAbilityPhase::Activate() {
    // The state leaves NotConsumed before the wait below, so a second call, even during the
    // window, ends here without effect.
    if (m_absorbState != AbsorbState::NotConsumed) co_return;
    if (ILyssaAbilityAudioController* audio = m_audioController.Get()) audio->PlayAbsorbAudio();
    m_absorbState = AbsorbState::Active;
    if (Engine::Rigidbody2D* body = m_shootableRigidbody.Get(); body != nullptr && m_shootableRotator) {
        m_shootableRotator->RotateTowards(body->Velocity());
    }
    if (AbsorbTriggerDetector* detector = m_absorbActivationDetector.Get()) detector->SetActive(false);
    if (LyssaAbilityVisualController* visuals = m_visualController.Get()) visuals->PlayAbsorbAnimation();
    if (Absorber* absorber = m_absorber.Get()) absorber->Activate();
    if (SlowMotionRigidbody* slow = m_slowMotionShootable.Get())
        slow->Activate(m_configuration.flyingSpeedScaleWhileAbsorbing);
    Engine::WaitForSeconds wait(m_configuration.duration);
    co_yield wait;
    // If Deactivate was called during the wait the state is already Consumed, and this call only
    // switches the activation detector off again.
    Deactivate();
}

void AbsorbAbilityPhase::Deactivate() {
    // Done before the state check, so the activation detector closes even if the window never
    // opened. In that case the state stays NotConsumed and a later Activate still works.
    if (AbsorbTriggerDetector* detector = m_absorbActivationDetector.Get()) detector->SetActive(false);
    if (m_absorbState != AbsorbState::Active) return;
    m_absorbState = AbsorbState::Consumed;
    LyssaAbilityVisualController* visuals = m_visualController.Get();
    if (visuals != nullptr) visuals->StopAbsorbAnimation();
    Absorber* absorber = m_absorber.Get();
    if (absorber != nullptr) absorber->Deactivate();
    // Must be asked after the absorber's Deactivate, which moves bodies still on their way into
    // the store; asked earlier, those would be missed.
    const bool hasBullets = absorber != nullptr && absorber->HasAbsorbedBullets();
    if (visuals != nullptr) {
        if (hasBullets) visuals->PlayReadyToShootAnimation();
        else visuals->ResetToBirdLayer();
    }
    if (SlowMotionRigidbody* slow = m_slowMotionShootable.Get()) {
        // The slow motion of the absorb window ends in either case; only a bird that holds bullets
        // starts another, with the after-absorbing scale.
        slow->Deactivate(true);
        if (hasBullets) slow->Activate(m_configuration.flyingSpeedScaleAfterAbsorbing);
    }
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb
