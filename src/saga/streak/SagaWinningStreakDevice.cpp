/*
 * Animates the winning-streak device on the saga map and decides when its info popup, booster
 * announcement and countdown start. The view turns calls into animator states, tweens and active
 * flags, with coroutines for the timed sequences, and skips scene references that are not set. The
 * presenter hooks itself to the view through two delegates, one for the end of the entry animation
 * and one for the info button. It reads the streak from the controller and the booster list from
 * the configuration. Callbacks that can outlast the presenter check a lifetime token first.
 */
#include "saga/streak/SagaWinningStreakDevice.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/routines/YieldInstruction.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/controller/PlayerStateViews.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "player/sections/saga/config/SagaWinningStreakConfiguration.h"
#include "flock/ports/social/InfoPopups.h"
#include "saga/streak/BoosterOverlay.h"

namespace Brask::Tezra::Saga::Streak {

// ---- SagaWinningStreakRewardElementView ----

void SagaWinningStreakRewardElementView::Show() {
    // The device's Show switches the element off, so it has to be made active again before its
    // tween plays.
    GameObject()->SetActive(true);
    if (Engine::Tweener* tween = m_tweenInAnimation.Get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Only plays the tween; the object itself stays active until the device's Show switches it off.
void SagaWinningStreakRewardElementView::Hide() {
    if (Engine::Tweener* tween = m_tweenOutAnimation.Get()) tween->PlayForward();
}

void SagaWinningStreakRewardElementView::SetChecked(bool isChecked) {
    if (Engine::GameObject* checkMark = m_checkMark.Get()) checkMark->SetActive(isChecked);
}

void SagaWinningStreakRewardElementView::SetSprite(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* sprite = m_sprite.Get()) sprite->SetSpriteName(spriteName);
}

// ---- SagaWinningStreakDeviceView ----

SagaWinningStreakRewardElementView* SagaWinningStreakDeviceView::RewardView(int32_t index) const {
    // Indices start at 0. An index out of range and an unset reference both give null, so callers
    // need a single test.
    if (index < 0 || index >= MaxStreak()) return nullptr;
    return m_rewardViews[static_cast<size_t>(index)].Get();
}

void SagaWinningStreakDeviceView::PlayBulb(int32_t index, const char* state) {
    // Checked against the animators' own count, so the bulb list may be shorter than the reward
    // list.
    if (index < 0 || static_cast<size_t>(index) >= m_bulbAnimators.size()) return;
    if (Engine::Animator* animator = m_bulbAnimators[static_cast<size_t>(index)].Get()) animator->Play(state);
}

void SagaWinningStreakDeviceView::PlayDevice(const char* state) {
    if (Engine::Animator* animator = m_deviceAnimator.Get()) animator->Play(state);
}

void SagaWinningStreakDeviceView::SetFullStreakEffectActive(bool active) {
    if (Engine::GameObject* effect = m_fullStreakEffect.Get()) effect->SetActive(active);
}

void SagaWinningStreakDeviceView::SetCheckMark(int32_t index, bool shown) {
    if (SagaWinningStreakRewardElementView* reward = RewardView(index)) reward->SetChecked(shown);
}

void SagaWinningStreakDeviceView::Show() {
    GameObject()->SetActive(true);
    for (const auto& reward : m_rewardViews) {
        if (SagaWinningStreakRewardElementView* view = reward.Get()) view->GameObject()->SetActive(false);
    }
    StartCoroutine(ShowRewardViewsAfterDelay());
    StartCoroutine(CompleteEntryAfterDelay());
}

Engine::Routine SagaWinningStreakDeviceView::ShowRewardViewsAfterDelay() {
    co_yield Engine::WaitForSeconds(m_rewardViewTime);
    for (const auto& reward : m_rewardViews) {
        if (SagaWinningStreakRewardElementView* view = reward.Get()) view->Show();
    }
}

Engine::Routine SagaWinningStreakDeviceView::CompleteEntryAfterDelay() {
    co_yield Engine::WaitForSeconds(m_entryAnimationLength);
    // Looked up after the wait, so a delegate set while the entry animation plays is still called.
    if (m_entryAnimationCompleteDelegate) m_entryAnimationCompleteDelegate();
}

void SagaWinningStreakDeviceView::Hide() { GameObject()->SetActive(false); }

// Sets a state at once with idle animations; ActivateReward is the animated way to the cleared
// state.
void SagaWinningStreakDeviceView::SetRewardState(int32_t index, RewardState state) {
    switch (state) {
        case RewardState::Disabled:
            PlayBulbDisabledAnimation(index);
            SetCheckMark(index, false);
            break;
        case RewardState::Current:
            PlayBulbCurrentIdleAnimation(index);
            SetCheckMark(index, false);
            break;
        case RewardState::Active:
            PlayBulbClearedIdleAnimation(index);
            SetCheckMark(index, true);
            break;
    }
    // The last reward alone decides the full-streak effect. With MaxStreak 5, index 4 switches it
    // on or off, and indices 0 to 3 leave it as it is.
    if (index == MaxStreak() - 1) SetFullStreakEffectActive(state == RewardState::Active && m_fullStreakEffectEnabled);
}

// The look of a streak of 0: the first reward is next and the others are disabled. No reward
// becomes Active, so reaching the last one also turns the full-streak effect off.
void SagaWinningStreakDeviceView::ResetRewardStates() {
    for (int32_t index = 0; index < MaxStreak(); ++index) {
        SetRewardState(index, index == 0 ? RewardState::Current : RewardState::Disabled);
    }
}

void SagaWinningStreakDeviceView::ActivateReward(int32_t index) {
    PlayBulbClearedAnimation(index);
    StartCoroutine(ShowCheckMark(index));
}

// Runs after the bulb animation has started. With an activation time of 0.5 s and a view time of 1
// s, the check mark appears at 0.5 s and the completion delegate is called at 1.5 s, leaving the
// mark visible for a while before the next step.
Engine::Routine SagaWinningStreakDeviceView::ShowCheckMark(int32_t index) {
    co_yield Engine::WaitForSeconds(m_checkMarkActivationTime);
    SetCheckMark(index, true);
    if (index == MaxStreak() - 1 && m_fullStreakEffectEnabled) SetFullStreakEffectActive(true);
    co_yield Engine::WaitForSeconds(m_checkMarkViewTime);
    if (m_rewardAnimationCompleteDelegate) m_rewardAnimationCompleteDelegate();
}

void SagaWinningStreakDeviceView::PlayStreakLossAnimation() { StartCoroutine(StreakLoss()); }

// Bulbs fail one after another, each taking the full fail length, with its reward starting to
// leave halfway. Five rewards at 0.6 s take 3 s, and each reward's tween starts 0.3 s into its
// turn. Then the old device exits and a reset one enters.
Engine::Routine SagaWinningStreakDeviceView::StreakLoss() {
    SetFullStreakEffectActive(false);
    const float half = m_bulbFailAnimationLength / 2.0f;
    for (int32_t index = 0; index < MaxStreak(); ++index) {
        PlayBulbFailAnimation(index);
        co_yield Engine::WaitForSeconds(half);
        if (SagaWinningStreakRewardElementView* reward = RewardView(index)) reward->Hide();
        co_yield Engine::WaitForSeconds(half);
    }
    PlayDeviceExitAnimation();
    co_yield Engine::WaitForSeconds(m_newDeviceEntryTime);
    // Reset before Show, so the rewards come back without their old check marks. Show also starts
    // the entry coroutine again, so the entry delegate is called once more after a loss.
    ResetRewardStates();
    Show();
    PlayDeviceEntryAnimation();
}

void SagaWinningStreakDeviceView::SetBoosterSprite(int32_t index, const std::string& spriteName) {
    if (SagaWinningStreakRewardElementView* reward = RewardView(index)) reward->SetSprite(spriteName);
}

void SagaWinningStreakDeviceView::SetInfoButtonDelegate(std::function<Runtime::Task<void>()> clickDelegate) {
    if (UI::GUI::Button* button = m_infoButton.Get()) button->SetClickAsyncDelegate(m_layer, std::move(clickDelegate));
}

// ---- SagaWinningStreakDevicePresenter ----

SagaWinningStreakDevicePresenter::SagaWinningStreakDevicePresenter(
    std::shared_ptr<ISagaWinningStreakDeviceView> view, std::shared_ptr<ISagaWinningStreakController> streakController,
    std::shared_ptr<StreakConfiguration> streakConfigurationProvider,
    std::shared_ptr<BoosterConfigurationProvider> boosterConfigurationProvider,
    std::shared_ptr<Social::IInfoPopupLauncher> infoPopupLauncher,
    std::shared_ptr<Cards::Advice::IHasSeenRepository> hasSeenInfo,
    std::shared_ptr<IBoosterActivatedOverlayFactory> overlayFactory,
    std::shared_ptr<Player::IPlayerSagaWinningStreak> playerStreak,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<UI::Components::ITimeLabelPresenter> countdown)
    : m_view(std::move(view)),
      m_streakController(std::move(streakController)),
      m_streakConfigurationProvider(std::move(streakConfigurationProvider)),
      m_boosterConfigurationProvider(std::move(boosterConfigurationProvider)),
      m_infoPopupLauncher(std::move(infoPopupLauncher)),
      m_hasSeenInfo(std::move(hasSeenInfo)),
      m_overlayFactory(std::move(overlayFactory)),
      m_playerStreak(std::move(playerStreak)),
      m_localization(std::move(localization)),
      m_countdown(std::move(countdown)) {
    auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    // A countdown passed in takes precedence. One is built here only when the view has a timer
    // label and the server time is available; otherwise m_countdown stays null and the timer
    // methods do nothing.
    if (!m_countdown && m_view && m_view->TimerView() != nullptr && serverTime) {
        m_countdown =
            std::make_shared<UI::Components::TimeLabelPresenter>(m_localization, serverTime, *m_view->TimerView());
    }
    if (m_view) {
        // The view keeps these delegates and may outlive the presenter. The weak pointer expires
        // with m_alive, so it must be tested before anything is reached through the captured this.
        std::weak_ptr<int> alive = m_alive;
        m_view->SetEntryAnimationCompleteDelegate([this, alive] {
            if (!alive.expired()) OnEntryAnimationComplete();
        });
        m_view->SetInfoButtonDelegate([this, alive]() -> Runtime::Task<void> {
            if (alive.expired()) return Runtime::CompletedTask();
            return InfoButtonClicked();
        });
    }
    // Building the device gives the unlock report another chance; the controller sends it at most
    // once per stored flag.
    if (m_streakController) m_streakController->TrySendFeatureUnlockedAnalyticsEvent();
    InitializeBoosters();
}

void SagaWinningStreakDevicePresenter::InitializeBoosters() {
    if (!m_streakConfigurationProvider || !m_boosterConfigurationProvider) return;
    const BoosterConfiguration boosters = m_boosterConfigurationProvider->GetConfiguration();
    for (Booster booster : m_streakConfigurationProvider->GetConfiguration().Boosters) {
        (void)boosters.Boosters.find(Runtime::EnumToString(booster));
    }
}

void SagaWinningStreakDevicePresenter::InitializeTimer() {
    if (m_countdown) m_countdown->SetDisableLabelOnStop(true);
}

void SagaWinningStreakDevicePresenter::EnableView(bool) {
    if (m_streakController) (void)m_streakController->HasUnlockedFeature();
}

void SagaWinningStreakDevicePresenter::OnEntryAnimationComplete() {
    // Runs after each entry animation, including the one that follows a streak loss, so the
    // HasSeen test is what keeps the popup from opening again. The launch is not awaited.
    if (!m_hasSeenInfo || !m_infoPopupLauncher || m_hasSeenInfo->HasSeen()) return;
    (void)m_infoPopupLauncher->Launch(true);
}

Runtime::Task<void> SagaWinningStreakDevicePresenter::InfoButtonClicked() {
    // The local copy keeps the launcher alive across the await, even if the presenter is destroyed
    // while the popup is open.
    auto launcher = m_infoPopupLauncher;
    if (!launcher) co_return;
    co_await launcher->Launch(false);
}

void SagaWinningStreakDevicePresenter::ShowBoosterAnnouncement() {
    if (!m_streakConfigurationProvider || !m_streakController || !m_playerStreak) return;
    const std::vector<Booster> boosters = m_streakConfigurationProvider->GetConfiguration().Boosters;
    // Must come before the clamp, whose upper bound would be -1 for an empty list and so lie below
    // its lower bound.
    if (boosters.empty()) return;
    const int64_t last = static_cast<int64_t>(boosters.size()) - 1;
    // Streak n maps to entry n - 1, held inside the list. With five boosters, streak 3 gives index
    // 2, streak 0 gives index 0 and streak 9 gives index 4.
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(m_streakController->CurrentStreak()) - 1, 0, last);
    const Booster booster = boosters[static_cast<size_t>(index)];
    const std::string name = Runtime::EnumToString(booster);
    if (m_playerStreak->HasSeenBoosterAnnouncement(name)) return;
    // Recorded by booster name before the overlay is made, so a booster counts as announced even
    // when the factory returns null.
    m_playerStreak->NotifyHasSeenBoosterAnnouncement(name);
    if (m_overlayFactory) {
        if (auto overlay = m_overlayFactory->Create(booster)) overlay->Show();
    }
    if (!m_streakController->IsMaxStreak()) m_activateCurrentBulbAfterAnnouncement = true;
}

void SagaWinningStreakDevicePresenter::StartTimerIfApplicable() {
    if (!m_countdown || !m_streakConfigurationProvider || !m_streakController) return;
    if (!m_streakConfigurationProvider->GetConfiguration().TimerEnabled) return;
    // Both tests are needed: TimerHasExpired is false for a stored streak of 0, and
    // TimeForNextReset would then return the current time, starting a countdown that is already
    // over. Since the stored streak is used, no countdown starts after a first shot has stored 0.
    if (m_streakController->TimerHasExpired() || m_streakController->ActualStreak() == 0) return;
    m_countdown->SetTimerLocalizationKey(TIMER_LOCALIZATION_KEY);
    std::weak_ptr<int> alive = m_alive;
    m_countdown->StartUpdate(m_streakController->TimeForNextReset(), [this, alive] {
        if (!alive.expired()) OnTimerExpired();
    });
}

}  // namespace Brask::Tezra::Saga::Streak
