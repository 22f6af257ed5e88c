/*
 * Helpers that slow, turn, scale and animate the bird and request its sounds. Engine objects are
 * held through Ref handles, and a method whose object is gone skips the part that needs it. The
 * slow motion and the scaler use their enabled flag as their state: both start disabled, a call
 * switches them on, and their update methods run until they are ended or reach the target.
 * Animation and sound calls are one-way requests that report nothing back.
 */
#include "game/birds/abilities/lyssa/LyssaSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/run/Destructible.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa {

namespace {

// At or below this speed a velocity has no usable direction, so Deactivate uses a zero vector
// instead of normalizing it.
constexpr float kMinSpeed = 0.00001f;
// The squared distance below which a scale counts as reached.
constexpr float kScaleReachedSqr = 9.9999994e-11f;

}  // namespace

DestructiblePowerScaleProvider::DestructiblePowerScaleProvider(
    const std::vector<DestructiblePowerScale>& powerScaleSettings) {
    for (const DestructiblePowerScale& setting : powerScaleSettings) {
        // emplace keeps an existing entry and returns false in second, which is how a repeated
        // material is caught instead of being silently ignored.
        if (!m_powerScaleSettings.emplace(setting.materialType, setting).second) {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             ToString(setting.materialType));
        }
    }
}

// Tries the component itself first and searches its object only when the cast fails. Either result
// goes to the overload below, which also handles a null one.
float DestructiblePowerScaleProvider::GetPowerScale(const Engine::Component* target) const {
    if (target == nullptr) return DEFAULT_POWER_SCALE;
    const auto* destructible = dynamic_cast<const Run::Destructible*>(target);
    if (destructible == nullptr) destructible = target->GetComponent<Run::Destructible>();
    return GetPowerScale(destructible);
}

float DestructiblePowerScaleProvider::GetPowerScale(const Run::Destructible* destructible) const {
    if (destructible == nullptr) return DEFAULT_POWER_SCALE;
    auto found = m_powerScaleSettings.find(destructible->DestructibleMaterial());
    return found == m_powerScaleSettings.end() ? DEFAULT_POWER_SCALE : found->second.powerScale;
}

RigidbodyRotator::RigidbodyRotator(Engine::Rigidbody2D* rigidbody) : m_rigidbody(rigidbody) {}

// acos covers only 0 to 180 degrees, so the sign of y picks the half-plane: (0, -2) has length 2,
// cosine 0 and angle 90, returned as -90, while (-1, 0) returns 180.
float RigidbodyRotator::AngleOf(Engine::Vector2 direction) {
    const double length =
        std::sqrt(static_cast<double>(direction.x) * direction.x + static_cast<double>(direction.y) * direction.y);
    if (length < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const double cosine = std::clamp(direction.x / length, -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    return static_cast<float>(direction.y >= 0.0f ? degrees : -degrees);
}

void RigidbodyRotator::RotateTowards(Engine::Vector2 direction) {
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) body->SetRotation(AngleOf(direction));
}

void SlowMotionRigidbody::Awake() {
    m_rigidbody = GetComponent<Engine::Rigidbody2D>();
    // Recorded once, before any slow motion. Reading it in Activate would pick up an already
    // reduced scale on a second activation.
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) m_originalScale = body->GravityScale();
    SetEnabled(false);
}

// With a scale of 0.5, a body moving at 10 drops to 5 and its gravity scale becomes 0.25. Gravity
// has to fall by the square for the slowed body to follow the same curve.
void SlowMotionRigidbody::Activate(float scale) {
    m_currentScale = scale;
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // Must be read before the velocity is scaled, or the tracked speed would start out slowed.
        m_unscaledVelocity = body->Velocity();
        body->SetVelocity(body->Velocity() * scale);
        body->SetGravityScale(scale * scale);
    }
    SetEnabled(true);
}

// One real step covers only a scaled share of unslowed time, hence the single factor here. At
// scale 0.5 the body gains a quarter of gravity per step and the tracked velocity a half, so in
// free flight the body stays at half the tracked velocity.
void SlowMotionRigidbody::FixedUpdate() {
    m_unscaledVelocity =
        m_unscaledVelocity + Engine::Physics2D::Gravity() * (Engine::Time::FixedDeltaTime() * m_currentScale);
}

void SlowMotionRigidbody::Deactivate(bool resetVelocity) {
    // The enabled flag doubles as the "on" state, so a repeated call cannot change the velocity
    // again.
    if (!Enabled()) return;
    SetEnabled(false);
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (body == nullptr) return;
    body->SetGravityScale(m_originalScale);
    // The direction comes from the body, so a bounce during the slow motion counts, while the
    // speed comes from the tracked value. Without the reset the body keeps its slowed velocity.
    if (resetVelocity) {
        const Engine::Vector2 velocity = body->Velocity();
        const Engine::Vector2 direction = velocity.Magnitude() > kMinSpeed ? velocity.Normalized() : Engine::Vector2();
        body->SetVelocity(direction * m_unscaledVelocity.Magnitude());
    }
}

void TransformScaler::Awake() {
    m_transform = Transform();
    StartingScale = Transform()->LocalScale();
    m_targetScale = StartingScale;
    SetEnabled(false);
}

void TransformScaler::SetTargetScale(Engine::Vector3 targetScale, bool instantly,
                                     std::function<void()> onTargetScaleSet) {
    // Stored before CheckTarget runs, because a target that is set instantly or already reached
    // fires the callback within this call.
    m_onTargetScaleSet = std::move(onTargetScaleSet);
    m_targetScale = targetScale;
    if (instantly) SetLocalScale(targetScale);
    CheckTarget();
}

void TransformScaler::SetLocalScale(Engine::Vector3 scale) {
    if (Engine::Transform* transform = m_transform.Get()) transform->SetLocalScale(scale);
}

void TransformScaler::Update() {
    Engine::Transform* transform = m_transform.Get();
    if (transform == nullptr) return;
    // The step is speed times frame time: a speed of 2 and a frame of 0.02 s allow a change of at
    // most 0.04.
    transform->SetLocalScale(Engine::Vector3::MoveTowards(transform->LocalScale(), m_targetScale,
                                                          m_maxScalingSpeed * Engine::Time::DeltaTime()));
    CheckTarget();
}

// Switches Update on while distance remains and off on arrival. A missing transform counts as
// reached, so a waiting callback still runs.
void TransformScaler::CheckTarget() {
    Engine::Transform* transform = m_transform.Get();
    const bool reached =
        transform == nullptr || (transform->LocalScale() - m_targetScale).SqrMagnitude() < kScaleReachedSqr;
    SetEnabled(!reached);
    if (reached && m_onTargetScaleSet) {
        // Moved out and cleared before the call, so a callback that calls SetTargetScale can store
        // a new one without it being erased here.
        auto callback = std::move(m_onTargetScaleSet);
        m_onTargetScaleSet = nullptr;
        callback();
    }
}

const int32_t LyssaAbilityVisualController::IsActiveParameter = Engine::Animator::StringToHash("IsActive");
const int32_t LyssaAbilityVisualController::AbsorbParameter = Engine::Animator::StringToHash("Absorb");
const int32_t LyssaAbilityVisualController::ReadyToShootParameter = Engine::Animator::StringToHash("ReadyToShoot");
const int32_t LyssaAbilityVisualController::ShootParameter = Engine::Animator::StringToHash("Shoot");

Engine::Animator* LyssaAbilityVisualController::BirdAnimator() const {
    Run::Shootable* shootable = m_shootable.Get();
    return shootable != nullptr ? shootable->GetAnimator() : nullptr;
}

void LyssaAbilityVisualController::Initialize(Run::Shootable* shootable) {
    m_shootable = shootable;
    if (Engine::Animator* absorb = m_absorbAnimator.Get()) absorb->GameObject()->SetActive(false);
}

// Initialize leaves the effect object inactive, so it is switched on before its animator receives
// the flag.
void LyssaAbilityVisualController::PlayAbsorbAnimation() {
    if (Engine::Animator* absorb = m_absorbAnimator.Get()) {
        absorb->GameObject()->SetActive(true);
        absorb->SetBool(IsActiveParameter, true);
    }
    SetAnimationLayersState(true);
    SetAnimationState(AbsorbParameter, true);
}

// The ability layer keeps its weight here, so the ready and shoot states that follow stay visible.
// StopShootAnimation or ResetToBirdLayer hands the bird back to its normal layer.
void LyssaAbilityVisualController::StopAbsorbAnimation() {
    if (Engine::Animator* absorb = m_absorbAnimator.Get()) absorb->SetBool(IsActiveParameter, false);
    SetAnimationState(AbsorbParameter, false);
}

void LyssaAbilityVisualController::PlayReadyToShootAnimation() { SetAnimationState(ReadyToShootParameter, true); }

void LyssaAbilityVisualController::PlayShootAnimation() {
    SetAnimationState(ReadyToShootParameter, false);
    SetAnimationState(ShootParameter, true);
}

void LyssaAbilityVisualController::StopShootAnimation() {
    SetAnimationState(ShootParameter, false);
    SetAnimationLayersState(false);
}

void LyssaAbilityVisualController::ResetToBirdLayer() { SetAnimationLayersState(false); }

void LyssaAbilityVisualController::SetAnimationLayersState(bool enableAbilityLayer) {
    Engine::Animator* animator = BirdAnimator();
    // An animator without a second layer is left alone; otherwise layer 0 would lose its weight
    // with nothing to replace it.
    if (animator == nullptr || animator->LayerCount() < 2) return;
    animator->SetLayerWeight(0, enableAbilityLayer ? 0.0f : 1.0f);
    animator->SetLayerWeight(1, enableAbilityLayer ? 1.0f : 0.0f);
}

void LyssaAbilityVisualController::SetAnimationState(int32_t animationId, bool state) {
    if (Engine::Animator* animator = BirdAnimator()) animator->SetBool(animationId, state);
}

// The interface is not itself a component, so a cast finds out whether the object behind it is
// one. m_isComponent is computed from m_component and relies on being declared after it.
AudioControllerRef::AudioControllerRef(ILyssaAbilityAudioController* controller)
    : m_controller(controller),
      m_component(dynamic_cast<Engine::Component*>(controller)),
      m_isComponent(m_component.Get() != nullptr) {}

ILyssaAbilityAudioController* AudioControllerRef::Get() const {
    // The flag separates a destroyed component, which reads as null, from a controller that never
    // was a component. The latter is returned as stored, so its owner must keep it alive.
    return m_isComponent && m_component.Get() == nullptr ? nullptr : m_controller;
}

// Without an event manager the request is dropped.
void LyssaAbilityAudioController::PlayAbsorbAudio() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(LyssaAbsorbAudioEventArgs{GameObject()});
    }
}

void LyssaAbilityAudioController::PlayShootAudio() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(LyssaShootAudioEventArgs{GameObject()});
    }
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa
