/*
 * Translates what a controller perceives and requests into animator parameters. SetPointOfInterest
 * sets a target direction that Update eases towards, and fires a trigger only when the shown type
 * changes; it then calls the controller back, which updates its state. Functional behaviours use a
 * separate type and trigger, and Update clears the type after a second. One timer, shared by the
 * change cooldown and the random and talking animations, decides when a new point may take over.
 */
#include "game/run/pigs/AnimationHandler.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kAnimationBlocksPOIChange = 3.0f;
constexpr float kFunctionalBehaviourSeconds = 1.0f;
constexpr float kMaxTurnForPOISwitch = 5.0f;

struct Hashes {
    int32_t directionX = Engine::Animator::StringToHash("POI_Direction_X");
    int32_t directionY = Engine::Animator::StringToHash("POI_Direction_Y");
    int32_t randomNumber = Engine::Animator::StringToHash("RandomNumber");
    int32_t relevance = Engine::Animator::StringToHash("POI_Relevance");
    int32_t spawn = Engine::Animator::StringToHash("Spawn");
    int32_t functionalChanged = Engine::Animator::StringToHash("FunctionalEvent_HasChanged");
    int32_t poiChanged = Engine::Animator::StringToHash("POI_HasChanged");
    int32_t playRandom = Engine::Animator::StringToHash("PlayRandomAnimation");
    int32_t playTalking = Engine::Animator::StringToHash("PlayTalkingAnimation");
};

// The names are hashed once, on first use, and shared by all handlers.
const Hashes& AnimationHandlerHash() {
    static const Hashes hashes;
    return hashes;
}

constexpr const char* kPOIType = "POI_Type";
constexpr const char* kAnimationHandlerFunctionalType = "FunctionalEvent_Type";

}  // namespace

void AnimationHandler::Start() {
    // Fills the table now rather than during the first animated frame.
    AnimationHandlerHash();
    m_aiController = GetComponent<AIController>();
    m_animator = GetComponentInChildren<Engine::Animator>();
    m_meshRenderer = GetComponentInChildren<Engine::Renderer>();
    m_cachedRigidBody = GetComponent<Engine::Rigidbody2D>();
    // A random part of the cooldown keeps characters that start together from all turning at the
    // same moment.
    m_timeLeftUntilPOIIsAllowedToChange = Engine::Random::Range(0.0f, m_POIChangeCooldown);
    PlaySpawnAnimation();
}

void AnimationHandler::Update() {
    // Retried each frame, so an animator that appears later is still picked up.
    if (!m_animator) m_animator = GetComponentInChildren<Engine::Animator>();
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    const float dt = Engine::Time::DeltaTime();
    // The share of the remaining way covered this frame: a snappiness of 10 at 0.016 s gives 0.16.
    // The upper limit keeps a long frame from overshooting the target.
    const float step = Engine::Mathf::Clamp(m_POIDirectionSnappiness * dt, 0.0f, 1.0f);
    m_smoothedPOIDirection = m_smoothedPOIDirection + (m_targetPOIDirection - m_smoothedPOIDirection) * step;
    // Keeps the animator from getting values strictly between -0.1 and 0: -0.07 becomes -0.1,
    // while -0.05 and -0.03 become 0.
    if (m_smoothedPOIDirection.x > -0.1f && m_smoothedPOIDirection.x < 0.0f) {
        m_smoothedPOIDirection.x = m_smoothedPOIDirection.x < -0.05f ? -0.1f : 0.0f;
    }
    animator->SetFloat(AnimationHandlerHash().directionX, m_smoothedPOIDirection.x);
    animator->SetFloat(AnimationHandlerHash().directionY, m_smoothedPOIDirection.y);
    if (m_timeLeftUntilPOIIsAllowedToChange > 0.0f) m_timeLeftUntilPOIIsAllowedToChange -= dt;
    if (m_timeLeftUntilResetFunctionalPigsBehaviour > 0.0f) {
        m_timeLeftUntilResetFunctionalPigsBehaviour -= dt;
    } else if (m_hasSetFunctionalPigsBehaviour) {
        ResetFunctionalPigsBehaviour();
    }
    // A new number every frame, so a transition that reads it finds a fresh value whenever it
    // happens.
    animator->SetFloat(AnimationHandlerHash().randomNumber, Engine::Random::Range(0.0f, 1.0f));
}

bool AnimationHandler::AllowSwitchingPoI() const {
    const Engine::Rigidbody2D* body = m_cachedRigidBody.Get();
    // A spinning body keeps its current point, as the local direction would change too fast to
    // follow; without a body, switching is always allowed.
    return body == nullptr || std::abs(body->AngularVelocity()) <= kMaxTurnForPOISwitch;
}

float AnimationHandler::HalfHeight(const Engine::Renderer* renderer) const {
    return renderer != nullptr ? renderer->Bounds().Size().y * 0.5f : 0.0f;
}

void AnimationHandler::SetPointOfInterest(AIPointOfInterest* poi, float relevance, bool ignoresThreat) {
    // Threats skip the cooldown, even one the character laughs at, because the real type is
    // tested. A fast spin still holds them back.
    if (poi != nullptr && IsThreat(poi->Type())) m_timeLeftUntilPOIIsAllowedToChange = 0.0f;
    if (m_timeLeftUntilPOIIsAllowedToChange > 0.0f || !AllowSwitchingPoI()) return;
    Engine::Animator* animator = m_animator.Get();
    AIController* controller = m_aiController.Get();
    if (poi != nullptr) {
        Engine::Vector3 lookAt = poi->Transform()->Position();
        // Raises both ends by half the height of their renderers; an end without a renderer stays
        // at its transform position.
        lookAt.y += HalfHeight(poi->MeshRenderer());
        Engine::Vector3 lookFrom = Transform()->Position();
        lookFrom.y += HalfHeight(m_meshRenderer.Get());
        const Engine::Vector3 direction = (lookAt - lookFrom).Normalized();
        // The animator needs the direction as the character sees it: for one rolled by 180
        // degrees, a point on its right in the world lies on its left.
        const Engine::Vector3 local = Transform()->InverseTransformDirection(direction).Normalized();
        m_targetPOIDirection = {local.x, local.y};
        const AIPointOfInterestType shown =
            ignoresThreat && IsThreat(poi->Type()) ? AIPointOfInterestType::Joy : poi->Type();
        if (animator != nullptr) animator->SetFloat(AnimationHandlerHash().relevance, relevance);
        // With the same shown type only direction and relevance follow. Going from one Joy point
        // to another fires no trigger, starts no cooldown and leaves the controller's state alone.
        if (m_previousPOI && shown == m_previousPOIType) return;
        if (animator != nullptr) {
            animator->SetInteger(kPOIType, static_cast<int32_t>(shown));
            animator->SetTrigger(AnimationHandlerHash().poiChanged);
        }
        m_timeLeftUntilPOIIsAllowedToChange = m_POIChangeCooldown;
        m_previousPOI = poi;
        m_previousPOIType = shown;
        // Called last, once the new point and type are stored, so the controller reacts to a
        // finished change.
        if (controller != nullptr) controller->AIControllerPOIChangeCallback(poi, relevance);
        return;
    }
    m_targetPOIDirection = {};
    // Makes the loss a single event: the previous point is cleared below, and later calls without
    // a point only keep the target direction at zero.
    if (!m_previousPOI) return;
    if (animator != nullptr) {
        animator->SetFloat(AnimationHandlerHash().relevance, 0.0f);
        animator->SetInteger(kPOIType, 0);
        animator->SetTrigger(AnimationHandlerHash().poiChanged);
    }
    m_previousPOI = nullptr;
    m_previousPOIType = AIPointOfInterestType::None;
    if (controller != nullptr) controller->AIControllerPOIChangeCallback(nullptr, 0.0f);
}

void AnimationHandler::SetFunctionalPigsBehaviour(FunctionalPigsBehaviour behaviour) {
    Engine::Animator* animator = m_animator.Get();
    // Without an animator the request is lost; the timer is not started either.
    if (animator == nullptr) return;
    // Centres the gaze at once instead of easing, so the behaviour starts from a neutral
    // direction.
    m_smoothedPOIDirection = {};
    m_targetPOIDirection = {};
    // Set before the trigger, so the transition it starts reads the new type.
    animator->SetInteger(kAnimationHandlerFunctionalType, static_cast<int32_t>(behaviour));
    animator->SetTrigger(AnimationHandlerHash().functionalChanged);
    m_timeLeftUntilResetFunctionalPigsBehaviour = kFunctionalBehaviourSeconds;
    m_hasSetFunctionalPigsBehaviour = true;
}

void AnimationHandler::StopFunctionalPigsBehaviour() {
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) return;
    animator->SetInteger(kAnimationHandlerFunctionalType, 0);
    // Uses the point trigger, not the functional one, to have the animator look at the point state
    // again.
    animator->SetTrigger(AnimationHandlerHash().poiChanged);
}

void AnimationHandler::ResetFunctionalPigsBehaviour() {
    // Clearing the flag keeps Update from repeating this each frame. No trigger is fired, so only
    // the type value returns to 0.
    m_hasSetFunctionalPigsBehaviour = false;
    m_timeLeftUntilResetFunctionalPigsBehaviour = 0.0f;
    if (Engine::Animator* animator = m_animator.Get()) animator->SetInteger(kAnimationHandlerFunctionalType, 0);
}

// Replaces the remaining time, whether longer or shorter. A threat passed to SetPointOfInterest
// still ends the block.
void AnimationHandler::BlockPOIChanges(float seconds) { m_timeLeftUntilPOIIsAllowedToChange = seconds; }

void AnimationHandler::PlayRandomAnimation() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(AnimationHandlerHash().playRandom);
    // The block of 3 seconds is as long as the Busy time the pig controller sets for the same
    // animation.
    BlockPOIChanges(kAnimationBlocksPOIChange);
}

void AnimationHandler::PlayTalkingAnimation() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(AnimationHandlerHash().playTalking);
    BlockPOIChanges(kAnimationBlocksPOIChange);
}

void AnimationHandler::PlaySpawnAnimation() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(AnimationHandlerHash().spawn);
}

std::string AnimationHandler::GetCurrentAnimationName() const {
    const Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr || animator->LayerCount() == 0) return {};
    // Takes the first clip present on the first layer; during a blend the others are ignored.
    for (const Engine::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) {
        if (info.clip != nullptr) return info.clip->name;
    }
    return {};
}

}  // namespace Brask::Tezra::Run
