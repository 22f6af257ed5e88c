// Pressing play (with the boss announcement) and playing a run's result back when the screen
// opens on the way back from it.

#include <memory>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventConfigurationExtensions.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/runs/PowerGrindLevelOpener.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/screen/IPowerGrindRunExitHandler.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"
#include "events/tower_climb/views/towers/IPowerGrindLevelPod.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/WhenAll.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace {

using ::Brask::Tezra::PowerGrind::PowerGrindEventConfigurationExtensions;
using ::Brask::Tezra::PowerGrind::PowerGrindEventDataExtensions;
using ::Brask::Tezra::PowerGrind::UI::PodAnimation;

}  // namespace

// Brings the avatar to the level's pod, announces a boss if there is one, covers the screen, and
// only then starts the run. Once the event has ended a click does nothing.
Runtime::Task<void> PowerGrindEventPresenter::OnPlayClickedAsync() {
    auto self = shared_from_this();
    if (HasEventEnded()) co_return;

    const int32_t level = GetSelectedLevel();
    // Above level 0 a scroll to the pod is enough: level 3 scrolls to pod 3. At level 0 the avatar
    // is not on the tower yet, so the view zooms in, scrolls to pod 0 and moves the avatar there.
    // That pod's checkmark and label are then hidden, and a short delay follows.
    if (level != 0) {
        co_await m_view->AnimateTowerScrollAsync(m_selectedChapterIndex, level, PLAY_SCROLL_DURATION);
    } else {
        m_view->ZoomToTower();
        co_await m_view->AnimateTowerScrollAsync(m_selectedChapterIndex, 0, PLAY_SCROLL_DURATION);
        co_await m_view->MoveAvatarToTower(m_selectedChapterIndex);
        ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* pod = GetPod(0);
        pod->ShowCheckmark(false);
        pod->ShowLevelLabel(false);
        co_await Runtime::Delay(DELAY_BEFORE_START_GAME);
    }

    // The result is set before the boss popup and the exit preparation, so code waiting for it
    // does not have to wait for them as well.
    m_closedCompletionSource->TrySetResult(false);
    // Logged before the run starts, while the controller's current floor is still the one being
    // played.
    TrackPlayButtonPressed();
    co_await HandleBossEncounter();
    // A screen that was opened from a run leaves through the exit handler; otherwise the loading
    // screen is shown. Either way the wait ends before StartRun is called.
    if (m_context.IsInRun) {
        co_await m_runExitHandler->PrepareExitAsync();
    } else {
        co_await m_uiCore->ShowLoadingScreenAsync(nullptr, false);
    }
    m_levelOpener->StartRun(m_event);
    m_audioAdapter->OnPlayClicked();
    CleanUp();
    // The view's buttons own the presenter, so closing the view can release their references. The
    // local self keeps the object valid until this coroutine finishes.
    co_await m_view->Close();
}

Runtime::Task<void> PowerGrindEventPresenter::HandleBossEncounter() {
    auto self = shared_from_this();
    if (PowerGrindEventConfigurationExtensions::IsBossLevel(*m_eventConfiguration, GetSelectedBird(),
                                                            GetSelectedLevel())) {
        co_await ShowBossEncounter();
    }
}

// Returns when the popup's task completes, which holds back the start of the run until then. Tower
// scrolling is off in the meantime.
Runtime::Task<void> PowerGrindEventPresenter::ShowBossEncounter() {
    auto self = shared_from_this();
    m_view->ToggleTowerScroll(false);
    // A floor without configured rewards yields an empty FloorRewards, so the popup is still
    // shown.
    GameServer::Common::Models::Events::FloorRewards floorRewards =
        PowerGrindEventConfigurationExtensions::GetRewards(*m_eventConfiguration, GetSelectedBird(), GetSelectedLevel())
            .value_or(GameServer::Common::Models::Events::FloorRewards{});
    // A popup function set in m_popups takes precedence over the factory. Both branches start the
    // view's effect and the sound just before awaiting the popup, so a change to one belongs in
    // the other too.
    if (m_popups.ShowBossEncounter) {
        m_view->PlayBossEncounter();
        m_audioAdapter->OnBossEncounter();
        co_await m_popups.ShowBossEncounter(floorRewards);
    } else {
        // The local shared_ptr keeps the created popup presenter alive while its ShowAsync is
        // awaited.
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::PowerGrindBossEncounterPresenter> popup =
            m_bossEncounterFactory->Create();
        m_view->PlayBossEncounter();
        m_audioAdapter->OnBossEncounter();
        co_await popup->ShowAsync(floorRewards);
    }
    m_view->ToggleTowerScroll(true);
}

void PowerGrindEventPresenter::TrackPlayButtonPressed() {
    const GameServer::Common::Models::Events::Floor& floor =
        PowerGrindEventConfigurationExtensions::GetCurrentFloor(*m_eventConfiguration, *m_progressionController);
    // A floor without rewards is logged with the neutral multiplier 1.0.
    m_analyticsLogger->LogPlayButtonPressed(CreateRewards(m_rewardsProvider->GetAllFloorRewards(floor)),
                                            floor.Rewards ? floor.Rewards->Multiplier : 1.0f);
}

// --- applying the result --------------------------------------------------------------------

void PowerGrindEventPresenter::OnRunWon() {
    // The old level and stash are saved before the controller applies the win, because the
    // playback needs both ends of the change. If the win leads from level 2 to 3, m_previousLevel
    // stays 2 while GetSelectedLevel later returns 3.
    m_previousLevel = GetClampedCurrentLevel();
    m_previousStashRewards = StashedRewards();
    // The presenter passes no pickups: they are stashed below, unmultiplied and not flown in.
    m_rewardsAddedToStash = m_progressionController->OnRunWon({});
    const auto data = GetCurrentProgression();
    for (const RewardQuantity& reward : m_context.RunPickupRewards)
        PowerGrindEventDataExtensions::AddRewardToStash(*data, reward);
    // The avatar starts on the pod of the level just won; PlayLevelFinishedRunWonSequence later
    // walks it to the next one.
    m_view->InitAvatarOnTower(GetPod(m_previousLevel)->transform());
    SetBirdPosition(m_previousLevel);
    UpdateChangeBirdButton();
    TrackRunWon();
}

// Must run after the controller's OnRunWon. The progression has then moved on, so the floor just
// won is the previous one, and the completion checks include this win. They are independent, so
// one win can log the level, the chapter and the event.
void PowerGrindEventPresenter::TrackRunWon() {
    const GameServer::Common::Models::Events::Floor& floor =
        PowerGrindEventConfigurationExtensions::GetPreviousFloor(*m_eventConfiguration, *m_progressionController);
    m_analyticsLogger->LogLevelWon(CreateRewards(m_rewardsProvider->GetAllFloorRewards(floor)),
                                   floor.Rewards ? floor.Rewards->Multiplier : 1.0f);
    if (m_progressionController->HasCompletedSelectedBirdChapter()) m_analyticsLogger->LogChapterCompleted();
    if (m_progressionController->HasFullCompletion()) m_analyticsLogger->LogEventCompleted();
}

void PowerGrindEventPresenter::OnRunLost() {
    m_audioAdapter->OnRunLost();
    // Saved before the controller records the loss, so that the lost-run sequence can start from
    // the level where the run failed.
    m_previousLevel = GetClampedCurrentLevel();
    // The avatar stays out of view until PlayRunLostSequenceAsync brings it on screen.
    m_view->InitAvatarOffScreen();
    UpdateCollectButton();
    m_progressionController->OnRunLost();
    TrackRunLost();
}

void PowerGrindEventPresenter::TrackRunLost() { m_analyticsLogger->LogCooldown(); }

// --- result sequences -----------------------------------------------------------------------

Runtime::Task<void> PowerGrindEventPresenter::PlayRunWonSequenceAsync() {
    // Expects the win to be in the progression already. It only chooses the playback: a finished
    // chapter gets the celebration and the reward flow, any other win moves the avatar to the next
    // pod.
    auto self = shared_from_this();
    m_levelListWidget->SetLevelCompletedForTheFirstTime(m_previousLevel);
    m_view->ToggleTowerScroll(false);
    UpdatePodStatus(m_previousLevel);
    // m_canExit stays false while the result plays and becomes true after the last step.
    m_canExit = false;
    if (GetSelectedProgression()->IsFinished) {
        co_await PlayChapterFinishedRunWonSequence();
    } else {
        co_await PlayLevelFinishedRunWonSequence();
    }
    m_view->ToggleTowerScroll(true);
    m_canExit = true;
}

// Plays the step from one level to the next: the tower is set on the old pod, the rewards fly in,
// the avatar walks, the pods change state, and the tower follows. For a win from 2 to 3 the tower
// calls run 2 to 2, then 2 to 3.
Runtime::Task<void> PowerGrindEventPresenter::PlayLevelFinishedRunWonSequence() {
    auto self = shared_from_this();
    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, m_previousLevel, m_previousLevel);
    const int32_t currentLevel = GetSelectedLevel();
    m_audioAdapter->OnRunWon();
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* previousPod = GetPod(m_previousLevel);
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* currentPod = GetPod(currentLevel);

    // The flights start from the won level's view in the level list, so they must end before
    // CreateLevels is called on that list.
    co_await PlayRewardsAnimation();
    m_levelListWidget->CreateLevels();
    m_levelListWidget->HighlightLevel(GetClampedCurrentLevel());
    m_levelListWidget->SetCompletedUpTo(m_previousLevel);
    // Gets both the saved and the current stash, so the widget can show the change between them.
    m_stashWidget->UpdateStash(m_previousStashRewards, StashedRewards());

    // RunRoutine makes the view's routine awaitable. The checkmark, sounds and pod animations
    // follow it, so the old pod is marked complete only after the avatar has moved.
    co_await RunRoutine(m_view->MoveAvatarOnTowerPods(previousPod->transform(), currentPod->transform()));
    previousPod->ShowCheckmark(true);
    m_audioAdapter->OnCheckmarkLevelList();
    m_audioAdapter->OnCheckmarkLevelCompleted();
    previousPod->ShowLevelLabel(true);
    previousPod->PlayAnimation(PodAnimation::Complete);
    currentPod->PlayAnimation(PodAnimation::New);
    currentPod->ShowLevelLabel(true);

    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, m_previousLevel, currentLevel);
    m_levelListWidget->SetLevelCompleted(m_previousLevel);
}

// There is no next pod to walk to here. The last pod is marked, the stash is handed out through
// the reward flow, and the screen then moves on to another available bird.
Runtime::Task<void> PowerGrindEventPresenter::PlayChapterFinishedRunWonSequence() {
    auto self = shared_from_this();
    m_audioAdapter->OnChapterWon();
    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, m_previousLevel, m_previousLevel);
    m_levelListWidget->SetLevelCompleted(m_previousLevel);
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* pod = GetPod(m_previousLevel);
    pod->ShowCheckmark(true);
    // The label is hidden here, whereas an ordinary win shows it on the completed pod.
    pod->ShowLevelLabel(false);
    pod->PlayAnimation(PodAnimation::Complete);

    co_await PlayRewardsAnimation();
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(DELAY_BEFORE_CELEBRATION_SCREEN);
    m_view->InitAvatarOnScreen(IsRuleBreakingActiveForSelectedBird());
    m_view->SetBirdAnimation(m_idleBirdTriggerHash);
    // The elements stay hidden for the whole reward flow and return once it has ended.
    m_view->HideScreenElements(true);
    UpdateRewards(m_previousStashRewards, StashedRewards());

    co_await TriggerRewardFlow();
    m_view->HideScreenElements(false);
    UpdateCollectButton();
    // The flow may have changed the stash, so the widget is drawn again from the current contents,
    // after the collect button.
    UpdateRewards(StashedRewards());
    // The tower returns to pod 0 while the finished chapter is still selected; the switch of bird
    // comes after.
    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, GetClampedCurrentLevel(), 0);
    co_await SwitchToNextAvailableBird(false);
    UpdateChangeBirdButton();
    ZoomOut();
}

Runtime::Task<void> PowerGrindEventPresenter::PlayRewardsAnimation() {
    auto self = shared_from_this();
    // Without a newly recorded win, or when the win added nothing, there is no flight and no
    // sound.
    if (!m_rewardsAddedToStash || m_rewardsAddedToStash->empty()) co_return;
    Engine::Ref<LevelList::IPowerGrindLevelListItemView> previousLevelView =
        m_levelListWidget->GetLevelView(m_previousLevel);
    std::vector<Runtime::Task<void>> flights;
    for (const RewardQuantity& reward : *m_rewardsAddedToStash) {
        Rewards::RewardPtr displayed = CreateReward(reward);
        // A reward that cannot be displayed is logged and skipped, which affects only the
        // animation. With three rewards and one of them not displayable, two fly in.
        if (!displayed) {
            Engine::Debug::LogError("The tower-climb stash cannot show the reward " + reward.Id.ToString() +
                                    "; it does not fly in.");
            continue;
        }
        flights.push_back(m_stashWidget->AnimateRewardToStashAsync(std::move(displayed), previousLevelView));
    }
    // The flights are gathered first and awaited together, so one sound marks the landing of the
    // whole group.
    Runtime::Task<void> landed = Runtime::WhenAll(flights);
    co_await landed;
    m_audioAdapter->OnRewardAddedToStash();
    // Cleared so that a later call does not fly the same rewards in again.
    m_rewardsAddedToStash.reset();
}

// Shows the level where the run failed, plays the losing animation, then takes the tower back to
// the start and selects the next available bird.
Runtime::Task<void> PowerGrindEventPresenter::PlayRunLostSequenceAsync() {
    auto self = shared_from_this();
    m_view->ToggleTowerScroll(false);
    m_audioAdapter->OnLevelFailed();
    m_view->InitAvatarOnScreen(IsRuleBreakingActiveForSelectedBird());
    m_view->SetBirdAnimation(GetBirdAnimationHash(GetSelectedBird()));
    // A duration of 0 jumps straight to the failed level, so the loss is shown where it happened.
    co_await m_view->AnimateTowerScrollAsync(m_selectedChapterIndex, m_previousLevel, 0.0f);
    std::weak_ptr<PowerGrindEventPresenter> weakSelf = weak_from_this();
    // InitTower filled the stash widget before the loss was recorded, so the old rewards remain
    // visible until this callback refreshes them. It holds the presenter weakly and does nothing
    // once that is gone.
    std::function<void()> onStashHidden = [weakSelf] {
        if (auto presenter = weakSelf.lock()) {
            presenter->UpdateRewards(presenter->StashedRewards());
            presenter->UpdateCollectButton();
        }
    };
    co_await RunRoutine(m_view->PlayLoseScreenAnimation(std::move(onStashHidden)));
    // After a loss on level 4 the tower moves from pod 4 to pod 0, and the pod states are then
    // updated for level 0.
    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, m_previousLevel, 0);
    UpdatePodStatus(0);
    co_await SwitchToNextAvailableBird(false);
    m_view->ToggleTowerScroll(true);
    ZoomOut();
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
