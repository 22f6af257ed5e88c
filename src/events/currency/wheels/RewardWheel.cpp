/*
 * Turns a chosen slot index into a wheel angle and animates the wheel onto it. Initialize has to
 * run first, since the slot list it fills is what reward setting, highlighting, target choice and
 * pin checks work on. SpinAsync then draws the target and starts a per-frame routine, and the two
 * meet through the spin-active flag: the routine clears it at the end of the spin and SpinAsync
 * polls it. Each frame goes through ApplyFrame, which keeps the previous angle for the pin check,
 * and then through SpinCogs.
 */
#include "events/currency/wheels/RewardWheel.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

constexpr float kRewardWheelFullTurn = 360.0f;

// An unset or destroyed object is skipped, so a slot may lack a marker, highlight or darkening.
void RewardWheelSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// ---- maths ----

float RewardWheelMath::Wrap(float x) {
    // Floor, not truncation, brings negative angles up: -90 gives floor(-0.25) = -1 and so 270.
    // The clamps below catch rounding at the edges; a tiny negative x can round to 360 itself, so
    // both 0 and 360 can come out for the same position.
    const float wrapped = x - std::floor(x / kRewardWheelFullTurn) * kRewardWheelFullTurn;
    if (wrapped < 0.0f) return 0.0f;
    if (wrapped > kRewardWheelFullTurn) return kRewardWheelFullTurn;
    return wrapped;
}

// The signed short way round: from 350 to 10 the raw -340 becomes 20. One turn of correction is
// enough only for raw differences within 540 either way, which leaves room for pin angles above
// 360.
float RewardWheelMath::AngleDelta(float a1, float a2) {
    float delta = a2 - a1;
    if (delta > 180.0f) delta -= kRewardWheelFullTurn;
    if (delta < -180.0f) delta += kRewardWheelFullTurn;
    return delta;
}

// Solves initialSpeed * e^(-k * spinTime) = terminationSpeed for k. Both speeds must be positive
// and differ, because equal speeds give k = 0 and DecayAngle divides by k.
float RewardWheelMath::CalculateDragCoefficient(float initialSpeed, float terminationSpeed, float spinTime) {
    return std::log(initialSpeed / terminationSpeed) / spinTime;
}

// The integral of the decaying speed from 0 to t. With the default 1000, 1 and 7 seconds, k is
// about 0.987 and the whole decay covers about 1012 degrees, which Wrap turns into about 292.
float RewardWheelMath::DecayAngle(float t, float k, float initialSpeed) {
    return initialSpeed / k * (1.0f - std::pow(E, -k * t));
}

float RewardWheelMath::CalculateSpinAngle(float t, float k, float initialSpeed) {
    return Wrap(DecayAngle(t, k, initialSpeed));
}

// Negative because the wheel turns towards smaller angles; SpinCogs relies on the sign for the
// cogs' direction.
float RewardWheelMath::CalculateSpinVelocity(float t, float k, float initialSpeed) {
    return -initialSpeed * std::pow(E, -k * t);
}

// ---- slot ----

void WheelOfFortuneSlot::CreateContainer(const RewardWithTier& reward) {
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art) {
        Engine::Debug::LogError("WheelOfFortuneSlot: There is no reward art; the slot's reward is not shown");
    }
    // Stays null without reward art or without a reward. The old container is then kept, while the
    // jackpot marker and the highlight are still updated.
    Engine::GameObject* container = nullptr;
    if (art && reward.Reward) {
        const Rewards::RewardContainerType type =
            reward.Reward->RewardType() == Rewards::RewardModels::RewardType::Costume
                ? Rewards::RewardContainerType::WithArt
                : Rewards::RewardContainerType::WithArtAndHigherSpacingNumber;
        const Rewards::RewardDisplayContext context(std::nullopt, false, false, "",
                                                    Rewards::RewardModels::RewardSource::WheelOfFortune);
        container = art->CreateContainerWithAmountLabel(reward.Reward, Rewards::Size::Medium, type, false, 0, "",
                                                        context, "", std::nullopt, "");
    }
    if (container != nullptr) {
        Engine::Transform* placed = container->Transform();
        placed->SetParent(Transform(), false);
        // The old container's local placement has to be copied before it is destroyed, and after
        // the new one has its parent, as the values are relative to the slot.
        if (Engine::GameObject* old = m_rewardContainer.Get()) {
            Engine::Transform* previous = old->Transform();
            placed->SetLocalPosition(previous->LocalPosition());
            placed->SetLocalRotation(previous->LocalRotation());
            placed->SetLocalScale(previous->LocalScale());
            Engine::Object::Destroy(old);
        }
        m_rewardContainer = container;
    }
    RewardWheelSetActive(m_jackpotIndicator, reward.IsJackpot);
    ResetHighlight();
}

void WheelOfFortuneSlot::SetHighlight(bool highlighted) {
    RewardWheelSetActive(m_highlight, highlighted);
    RewardWheelSetActive(m_darken, !highlighted);
}

// A third state beside the two of SetHighlight: not highlighted, but not darkened like a losing
// slot either.
void WheelOfFortuneSlot::ResetHighlight() {
    RewardWheelSetActive(m_highlight, false);
    RewardWheelSetActive(m_darken, false);
}

// ---- wheel ----

RewardWheel::~RewardWheel() = default;

void RewardWheel::Initialize() {
    // Cleared first so that a repeated call doesn't list slots twice. The order found here defines
    // the slot indices used for rewards, highlights and spin targets.
    m_slots.clear();
    if (Engine::Transform* root = m_slotsRoot.Get()) {
        for (WheelOfFortuneSlot* slot : root->GetComponentsInChildren<WheelOfFortuneSlot>(true)) {
            m_slots.emplace_back(slot);
        }
    }
    if (Engine::Application::IsEditor()) m_spinDelayAfterAd = 0.0f;
}

void RewardWheel::SetRewards(const std::vector<RewardWithTier>& rewards) {
    // Checked before the first slot is touched, so a list that is too long changes nothing.
    if (rewards.size() > m_slots.size()) {
        throw Runtime::ArgumentOutOfRangeException("rewards", "RewardWheel: " + std::to_string(rewards.size()) +
                                                                  " rewards for " + std::to_string(m_slots.size()) +
                                                                  " slots");
    }
    for (size_t i = 0; i < rewards.size(); ++i) SetReward(rewards[i], static_cast<int32_t>(i));
}

void RewardWheel::SetReward(const RewardWithTier& reward, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "RewardWheel: No slot " + std::to_string(index));
    }
    m_slots[static_cast<size_t>(index)]->CreateContainer(reward);
}

void RewardWheel::PlayJackpotEffect() {
    if (Engine::ParticleSystem* effect = m_jackpotEffect.Get()) effect->Play();
}

Runtime::Task<void> RewardWheel::HighlightReward(int32_t index, Runtime::CancellationToken token) {
    // An index that matches no slot, such as -1, darkens them all.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (WheelOfFortuneSlot* slot = m_slots[i].Get()) slot->SetHighlight(static_cast<int32_t>(i) == index);
    }
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_highlightShowTime, token);
}

void RewardWheel::ResetRewardHighlight() {
    for (const Engine::Ref<WheelOfFortuneSlot>& slot : m_slots) {
        if (WheelOfFortuneSlot* live = slot.Get()) live->ResetHighlight();
    }
}

Runtime::Task<void> RewardWheel::SpinAsync(int32_t targetRewardIndex, Runtime::CancellationToken token) {
    if (m_spinActive) co_return;
    // The wheel can be destroyed while this task is suspended, so members may be touched after a
    // wait only once this reference has been checked.
    Engine::Ref<RewardWheel> self(this);
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_spinDelayAfterAd, token);
    // The token is tested here because a cancelled wait may simply end early; without the test the
    // spin would start anyway.
    if (token.IsCancellationRequested()) throw Runtime::OperationCanceledException(token);
    if (self.Get() == nullptr) co_return;
    // A second spin that started during this one's delay has the wheel now.
    if (m_spinActive) co_return;
    if (m_wheelPivot.Get() == nullptr) throw Runtime::InvalidOperationException("RewardWheel: The wheel has no pivot");
    // Target and flag are set before the routine starts, as it reads the target and clears the
    // flag when it is done.
    m_targetAngle = RandomizeSpinTargetAngle(targetRewardIndex);
    m_spinActive = true;
    StartCoroutine(PlaySpinAnimation(self));
    if (Engine::Animator* piggy = m_piggyAnimator.Get()) piggy->SetTrigger(SPIN_TRIGGER);
    // Cancelling ends only this wait. The routine keeps the flag set until the wheel has stopped,
    // so new spins are still turned away meanwhile.
    while (self.Get() != nullptr && m_spinActive && !token.IsCancellationRequested()) {
        co_await Commons::Async::Awaitable::NextFrameAsync();
        // A deactivated wheel's routine never resumes: the spin ends where the wheel stands.
        if (self.Get() != nullptr && !IsActiveAndEnabled()) m_spinActive = false;
    }
    if (self.Get() == nullptr) co_return;
    if (Engine::Animator* piggy = m_piggyAnimator.Get()) piggy->SetTrigger(CHEER_TRIGGER);
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(RewardSound);
}

float RewardWheel::RandomizeSpinTargetAngle(int32_t targetRewardIndex) {
    if (m_slots.empty()) throw Runtime::InvalidOperationException("RewardWheel: The wheel has no slots");
    const auto count = static_cast<float>(m_slots.size());
    const float sector = kRewardWheelFullTurn / count;
    // Slots pass the pick in rising index order as the angle falls, hence the reversed index. With
    // 8 slots and a winning angle of 151.5, slot 0 gives x = 466.5 and a result between 106.6 and
    // 151.4, just below pin 0. The 0.1 margins keep the wheel from stopping on a pin.
    const float x = m_winningAngle + sector * (count - 1.0f - static_cast<float>(targetRewardIndex));
    if (!m_random) m_random = std::make_shared<Commons::Stagebind::RandomAdapter>();
    return m_random->Range(x + 0.1f, x + sector - 0.1f) - kRewardWheelFullTurn;
}

Engine::Routine RewardWheel::PlaySpinAnimation(Engine::Ref<RewardWheel> self) {
    using Math = RewardWheelMath;
    RewardWheel& wheel = *self;
    const Engine::Vector3 euler = wheel.m_wheelPivot->EulerAngles();
    wheel.m_currentAngle = euler.z;
    const float initialAngle = euler.z - kRewardWheelFullTurn;
    float timer = 0.0f;
    const float k = Math::CalculateDragCoefficient(wheel.m_initialSpeed, wheel.m_terminationSpeed, wheel.m_spinTime);
    // The decay always covers the same angle, so the full-speed stretch b must make up the
    // difference to the target. From angle 0 to target -100 with a decay of 292.3: a = 292.3, b =
    // 167.7, and the end is -167.7 - 360 - 292.3 = -820, which wraps to 260, the same position as
    // -100. As b is at most one turn, this stretch lasts no more than 0.36 seconds at speed 1000.
    const float endOfDecay = Math::CalculateSpinAngle(wheel.m_spinTime, k, wheel.m_initialSpeed);
    const float a = Math::Wrap(endOfDecay - initialAngle);
    const float b = Math::Wrap(-(wheel.m_targetAngle + a));
    const float deltaAngle = -b;
    const float initialSpinTime = std::fabs(b) / wheel.m_initialSpeed;

    while (timer < initialSpinTime) {
        // Capping the timer makes the stretch end exactly at b whatever the frame length; the
        // decay starts from that angle, so there is no jump.
        if (!wheel.m_spinPaused) timer = std::min(timer + Engine::Time::DeltaTime(), initialSpinTime);
        wheel.ApplyFrame(euler.x, euler.y, Math::Wrap(initialAngle - timer * wheel.m_initialSpeed));
        wheel.SpinCogs(-wheel.m_initialSpeed);
        co_yield nullptr;
    }
    timer = 0.0f;
    while (true) {
        // Tested before the timer advances, so the frame at exactly the spin time is still shown
        // and the wheel rests on the target before the flag is cleared.
        if (timer >= wheel.m_spinTime) {
            wheel.m_spinActive = false;
            co_return;
        }
        if (!wheel.m_spinPaused) timer = std::min(timer + Engine::Time::DeltaTime(), wheel.m_spinTime);
        wheel.ApplyFrame(
            euler.x, euler.y,
            Math::Wrap(deltaAngle + initialAngle - Math::CalculateSpinAngle(timer, k, wheel.m_initialSpeed)));
        wheel.SpinCogs(Math::CalculateSpinVelocity(timer, k, wheel.m_initialSpeed));
        co_yield nullptr;
    }
}

void RewardWheel::ApplyFrame(float x, float y, float angle) {
    m_wheelPivot->SetEulerAngles(Engine::Vector3(x, y, angle));
    // Has to run before the current angle is overwritten, since the check compares both frames.
    CheckPinHits(angle, m_currentAngle);
    m_currentAngle = angle;
}

void RewardWheel::SpinCogs(float wheelVelocity) {
    // The velocity is negative, so subtracting the turn raises the cogs' angle while the wheel's
    // falls: -1000 * 0.7 over 0.01 seconds turns them by +7 degrees.
    const float turn = m_cogSpeedFactor * wheelVelocity * Engine::Time::DeltaTime();
    for (Engine::Transform* cog : {m_cogPivot.Get(), m_cogShadowPivot.Get()}) {
        if (cog == nullptr) continue;
        const Engine::Vector3 euler = cog->EulerAngles();
        cog->SetEulerAngles(Engine::Vector3(euler.x, euler.y, euler.z - turn));
    }
    std::shared_ptr<GameStates::IEventManager> events = m_events;
    if (!events) events = GameStates::EventManager::Instance();
    if (events) {
        Engine::GameObject* wheelObject = m_wheelPivot ? m_wheelPivot->GameObject() : nullptr;
        events->Send(RewardWheelAudioEventArgs(std::fabs(wheelVelocity / m_initialSpeed), wheelObject));
    }
}

void RewardWheel::CheckPinHits(float angle, float previousAngle) {
    const auto count = static_cast<int32_t>(m_slots.size());
    if (count == 0) return;
    const float sector = kRewardWheelFullTurn / static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        const float pin = sector * static_cast<float>(i) + m_winningAngle;
        // Positive while the pin is still approaching the pick, negative once it is past, because
        // the wheel's angle falls.
        float b = RewardWheelMath::AngleDelta(pin, angle);
        const float a = RewardWheelMath::AngleDelta(pin, previousAngle);
        // The pin passed the pick within this frame by more than a degree.
        if (std::fabs(b - a) > 1.0f && a >= 0.0f && b < 0.0f) b = 0.0f;
        Engine::Transform* pick = m_pickPivot.Get();
        // The push grows as the pin nears: with a hit angle of 6.5, b = 6.5 would leave the pick
        // at 0 and b = 0 pushes it the full 6.5. A fast pin that jumps from 5 to -11 in one frame
        // has had b set to 0 above, so it still gives the full push.
        if (b >= 0.0f && b < m_pinHitAngle) {
            if (pick != nullptr) {
                const Engine::Vector3 euler = pick->EulerAngles();
                pick->SetEulerAngles(Engine::Vector3(euler.x, euler.y, m_pinHitAngle - std::fabs(b)));
            }
        } else if (-sector / 2.0f < b && b < 0.0f) {
            if (pick != nullptr) pick->SetRotation(Engine::Quaternion::Identity());
            ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(ClickSound);
        }
    }
}

void RegisterRewardWheelSceneComponents() {
    Engine::ComponentRegistry::Register<RewardWheel>("Events.RewardWheel");
    Engine::ComponentRegistry::Register<WheelOfFortuneSlot>("Events.WheelOfFortuneSlot");
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
