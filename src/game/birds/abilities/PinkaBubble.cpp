/*
 * Draws and pops bubbles, and keeps a caught body afloat until its time runs out. The floating
 * component's Init finds the body, spawns and sizes a drawing, and only then enables its physics
 * step. That step applies the same lift rule as the bird, and at the end tells the drawing to pop
 * and removes the component. The drawing outlives that call for a short while so that its pop can
 * play.
 */
#include "game/birds/abilities/PinkaBubble.h"

#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/birds/abilities/PinkBirdAbility.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/ports/LevelObjectPorts.h"

namespace Brask::Tezra::Run {

bool IsInReversedGravity(const Engine::Rigidbody2D* body) {
    if (body == nullptr) return false;
    const auto* affectee = body->GetComponent<GravityZoneAffectee>();
    // Only a y strictly above zero counts, so sideways gravity, a missing zone component and a
    // null body all give false.
    return affectee != nullptr && affectee->GravityDirection().y > 0.0f;
}

Engine::GameObject* SpawnCopy(const Engine::GameObject* original, Engine::Vector3 position) {
    Engine::GameObject* copy = Engine::Object::Instantiate(original, position, Engine::Quaternion::Identity());
    // The copy is used without a null check, and the callers test their template before calling.
    copy->SetActive(true);
    return copy;
}

// ---- PinkaBubbleAnimator --------------------------------------------------------------------

void PinkaBubbleAnimator::Start() { m_animator = GetComponent<Engine::Animator>(); }

void PinkaBubbleAnimator::SetTargetScale(float scale) {
    // The size is reached through the tween; without one the object keeps its scale.
    if (auto* tween = GetComponent<Engine::ScaleTween>()) tween->SetTo(Engine::Vector3(scale, scale, scale));
}

void PinkaBubbleAnimator::TriggerEnd(bool flip) {
    Engine::Animator* animator = m_animator.Get();
    // The cached animator is empty if the pop comes before Start has run, so it is looked up again
    // here.
    if (animator == nullptr) animator = GetComponent<Engine::Animator>();
    if (animator != nullptr) animator->SetTrigger(kExplodeTrigger);
    // Stored for ShowParticles, which runs later from the pop animation and takes no argument of
    // its own.
    m_flipGravity = flip;
    // Destruction is delayed so the animation, particles and sound have an object to play on.
    Engine::Object::Destroy(GameObject(), m_timeToLiveAfterPop);
    if (auto audio = ::ServiceLocator<Audio::ILevelAudio>::Service()) {
        audio->PostEvent(kPopSound, GameObject(), Audio::AudioAction::Play);
    }
}

void PinkaBubbleAnimator::ShowParticles() {
    Engine::GameObject* prefab = m_particlePrefab.Get();
    if (prefab == nullptr) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab, Transform(), false);
    // Resetting the local pose centres the particles on the bubble and makes them follow its
    // rotation.
    copy->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    copy->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    copy->SetActive(true);
    Engine::ParticleSystem* particles = copy->GetComponent<Engine::ParticleSystem>();
    m_particles = particles;
    // A modifier of -1 reverses the particles' motion over their lifetime, to match gravity that
    // points up.
    if (particles != nullptr && m_flipGravity) particles->SetVelocityOverLifetimeSpeedModifier(-1.0f);
}

// ---- PinkaObjectBubble ----------------------------------------------------------------------

bool PinkaObjectBubble::Init(PinkaBubbleAnimator* bubbleTemplate, float duration, float gravityScale,
                             float horizontalVelocity) {
    m_duration = duration;
    Engine::Rigidbody2D* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) {
        // m_floatingEnabled is still false here, so a physics step before the removal does
        // nothing.
        Engine::Object::Destroy(this);
        return false;
    }
    m_rigidBody = body;
    // Without a template the body still floats, only with no drawing.
    if (bubbleTemplate != nullptr) {
        Engine::GameObject* copy = SpawnCopy(bubbleTemplate->GameObject(), Transform()->Position());
        copy->Transform()->SetParent(Transform(), true);
        Engine::Vector2 centre = body->WorldCenterOfMass();
        // The bubble is centred on the centre of mass, which may differ from the object's origin,
        // and is put at z = 0.
        copy->Transform()->SetPosition(Engine::Vector3(centre.x, centre.y, 0.0f));
        auto* bubble = copy->GetComponent<PinkaBubbleAnimator>();
        m_bubble = bubble;
        if (auto* collider = GetComponent<Engine::Collider2D>(); collider != nullptr && bubble != nullptr) {
            Engine::Vector3 extents = collider->Bounds().Extents();
            // Extents are half sizes, so this is the full diagonal of the bounds. A 3 by 4 box has
            // extents 1.5 and 2, giving sqrt(9 + 16) = 5. The target adds a 10 percent margin,
            // 5.5, and divides by the parent's scale because the bubble is its child: at scale 2
            // the target is 2.75.
            float diagonal = std::sqrt(4.0f * extents.x * extents.x + 4.0f * extents.y * extents.y);
            bubble->SetTargetScale(1.1f * diagonal / Transform()->LocalScale().x);
        }
    }
    m_horizontalVelocity = horizontalVelocity;
    m_floatingEnabled = true;
    m_bubbleGravityScale = gravityScale;
    m_gravityMagnitude = Engine::Physics2D::Gravity().Magnitude();
    return true;
}

void PinkaObjectBubble::FixedUpdate() {
    if (!m_floatingEnabled) return;
    Engine::Rigidbody2D* body = m_rigidBody.Get();
    if (body == nullptr) return;
    m_timePassed += Engine::Time::FixedDeltaTime();
    // Time is added before the test, so a duration of 0.05 with steps of 0.02 pushes twice and
    // pops on the third step, and a duration of zero pops on the first.
    if (m_duration > m_timePassed) {
        // The sideways push stops once the target speed is reached, and nothing brakes the body:
        // with a target of 3, a body at 1 is pushed by 3 per unit of mass, and one at 3 or more by
        // none.
        float push = body->Velocity().x < m_horizontalVelocity ? m_horizontalVelocity : 0.0f;
        body->AddForce(PinkBirdAbility::CalculateForce(body, m_gravityMagnitude, m_bubbleGravityScale, push));
        return;
    }
    // Floating is cleared first so the pop cannot be triggered twice. Removing the component also
    // lets the body be caught again.
    m_floatingEnabled = false;
    if (PinkaBubbleAnimator* bubble = m_bubble.Get()) bubble->TriggerEnd(IsInReversedGravity(body));
    Engine::Object::Destroy(this);
}

}  // namespace Brask::Tezra::Run
