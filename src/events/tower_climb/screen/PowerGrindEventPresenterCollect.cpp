// Collecting the stash (cash-out or a completed chapter), the reward flow shared with the
// chapter-finished sequence, and leaving the screen.

#include <exception>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/screen/IPowerGrindRunExitHandler.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"
#include "events/tower_climb/views/reward/PowerGrindRewardPresenter.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

// The grace period counts as ended, so the automatic exit does not wait for it to pass.
bool PowerGrindEventPresenter::HasEventEnded() const {
    return Events::EventExtensions::HasEndedOrInGracePeriod(*m_event);
}

// A completed chapter is collected at once; a cash-out before that asks first, and declining
// returns before anything has changed. Afterwards the screen moves to the next available bird, or
// brings the same one back when there is none.
Runtime::Task<void> PowerGrindEventPresenter::OnCollectClickedAsync() {
    auto self = shared_from_this();
    if (!m_progressionController->HasCompletedSelectedBirdChapter()) {
        if (!co_await ShowConfirmationPopup()) co_return;
    }
    // Keeps TickEventEndedCheck from leaving the screen while the rewards are being handed out. It
    // is set again only at the successful end.
    m_canExit = false;
    m_audioAdapter->OnCollectButtonClicked();
    m_view->HideScreenElements(true);
    m_view->InitAvatarOffScreen();

    Runtime::Task<void> rewardFlow = TriggerRewardFlow();
    try {
        co_await rewardFlow;
    } catch (const std::exception& error) {
        // The stash and the climb are as the reward flow left them (a failed registration
        // changes neither), so the screen shows them again and the player may collect again.
        // The automatic exit stays off; the back button still leaves.
        Engine::Debug::LogError(std::string("Collecting the tower-climb stash failed: ") + error.what());
        // The view may have been destroyed during the flow, and touching it then would throw again
        // from inside the handler.
        if (m_view != nullptr) {
            m_view->HideScreenElements(false);
            UpdateCollectButton();
            UpdateRewards(StashedRewards());
            SetBirdPosition(GetClampedCurrentLevel());
            UpdateBird(GetSelectedBird());
        }
        co_return;
    }
    m_view->HideScreenElements(false);
    UpdateCollectButton();
    UpdateRewards(StashedRewards());
    ZoomOut();
    // The tower is scrolled to the level the climb now stands at, which FinishProgression may have
    // changed.
    co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, GetClampedCurrentLevel(), 0);

    // Passes true because the avatar was already put off screen when collecting began. On false
    // nothing has moved, so the block below has to bring the current bird back itself.
    if (!co_await SwitchToNextAvailableBird(true)) {
        co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, GetClampedCurrentLevel(), 0);
        const std::string bird = GetSelectedBird();
        co_await m_view->MoveToScreenAvatar(m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(bird));
        m_audioAdapter->OnBirdSpawn(bird);
        UpdateChangeBirdButton();
        UpdateBird(GetSelectedBird());
    }
    m_view->ToggleTowerNavigationArrows(true);
    m_canExit = true;
}

Runtime::Task<bool> PowerGrindEventPresenter::ShowConfirmationPopup() {
    auto self = shared_from_this();
    if (m_popups.ConfirmCashOut) co_return co_await m_popups.ConfirmCashOut();
    // The local pointer keeps the popup's presenter alive until the player has answered.
    std::shared_ptr<::Brask::Tezra::PowerGrind::UI::CashOutConfirmationPresenter> popup =
        m_cashOutConfirmationPopupFactory->Create();
    co_return co_await popup->WaitForResult();
}

// Builds the reward list once, before the popups, and uses that same list for display,
// registration and hand-out, so what the player is shown is what gets registered. Errors are not
// caught here; OnCollectClickedAsync restores the screen for its own calls.
Runtime::Task<void> PowerGrindEventPresenter::TriggerRewardFlow() {
    auto self = shared_from_this();
    TrackCollectingRewards();
    Rewards::RewardList rewards;
    for (const Events::PersistentRewardQuantity& entry : m_progressionController->GetRewards()) {
        if (Rewards::RewardPtr reward = CreateReward(entry)) {
            rewards.push_back(std::move(reward));
        } else {
            Engine::Debug::LogError("The tower-climb stash holds the unknown reward " + entry.Id.ToString() +
                                    "; it cannot be handed out.");
        }
    }

    // Read before the climb is ended, so a cash-out on the last bird is not taken for a full
    // completion.
    const bool allChaptersCompleted = m_progressionController->HasFullCompletion();
    const bool chapterCompleted = m_progressionController->HasCompletedSelectedBirdChapter();
    if (m_popups.ShowCelebration) {
        co_await m_popups.ShowCelebration(allChaptersCompleted, chapterCompleted);
    } else {
        std::shared_ptr<::Brask::Tezra::PowerGrind::UI::PowerGrindEventCelebrationPresenter> celebration =
            ::Brask::Tezra::PowerGrind::UI::PowerGrindEventCelebrationPresenterFactory().Create();
        co_await celebration->ShowAsync(allChaptersCompleted, chapterCompleted);
    }
    if (m_popups.ShowRewards) {
        co_await m_popups.ShowRewards(rewards);
    } else {
        std::shared_ptr<Reward::PowerGrindRewardPresenter> rewardPopup =
            Reward::PowerGrindRewardPresenterFactory().Create(rewards);
        co_await rewardPopup->ShowAsync();
    }

    // The rewards are queued (and kept) by the reward system before the stash is emptied, so a
    // failed hand-out or a kill in between loses nothing; a registration that fails leaves the
    // stash and the climb untouched.
    const auto source = GameServer::Common::Models::Rewards::RewardSource::PowerGrind;
    Rewards::RewardSourceInfoPtr sourceInfo = std::make_shared<Rewards::DefaultRewardSource>(source);
    m_rewardSystem->RegisterRewards(rewards, sourceInfo);
    // Must follow the registration with no await in between: other flows can run at an await, and
    // a second collection could then register the same stash again.
    m_progressionController->FinishProgression();
    // An error from here on reaches the caller with the climb already finished, unlike one from
    // RegisterRewards, which skips FinishProgression. The source info is the object used for the
    // registration.
    co_await m_rewardSystem->GiveRewardsAsync(rewards, source, Rewards::RewardCallbackData{},
                                              m_view->GetRewardFlowRenderQueue(), sourceInfo, false);
}

void PowerGrindEventPresenter::TrackCollectingRewards() { m_analyticsLogger->LogCollect(); }

// Shared by the back button and the automatic exit, so the button's sound plays for both.
Runtime::Task<void> PowerGrindEventPresenter::OnBackClickedAsync() {
    auto self = shared_from_this();
    m_audioAdapter->OnBackButtonClicked();
    co_await LeaveFeature();
}

void PowerGrindEventPresenter::TickEventEndedCheck() {
    // A timer callback cannot await, so the exit is started and left to run. LeaveFeature stops
    // the timer as its first step, before it waits for anything.
    if (m_canExit && HasEventEnded()) Runtime::Forget(OnBackClickedAsync());
}

// Leaves in a fixed order: stop the timer, let a running tutorial end, log the exit, close, then
// release whoever waits in WaitUntilClosedAsync.
Runtime::Task<void> PowerGrindEventPresenter::LeaveFeature() {
    auto self = shared_from_this();
    // Comes first because the tutorial below can last longer than one tick, and the next tick
    // would start a second exit.
    m_timerHandle.Dispose();
    if (m_cachedFtueTask) {
        // A copy of the task is awaited, so the wait does not depend on the member staying set.
        Runtime::Task<void> tutorial = *m_cachedFtueTask;
        try {
            co_await tutorial;
        } catch (...) {
            // The tutorial's end is logged where it ran; leaving goes on.
        }
    }
    TrackLeavingFeature();
    // Inside a run there is no view to close here: the exit handler prepares and then goes to the
    // start screen. Otherwise the callbacks are detached before the view closes.
    if (m_context.IsInRun) {
        co_await m_runExitHandler->PrepareExitAsync();
        m_runExitHandler->ExitToStartScreen();
    } else {
        CleanUp();
        co_await m_view->Close();
    }
    // Set last, so the waiting caller resumes only after the exit work is done. TrySetResult
    // tolerates a source that has already been completed.
    m_closedCompletionSource->TrySetResult(true);
}

void PowerGrindEventPresenter::TrackLeavingFeature() {
    // Sent on each exit, whether or not the event's time is up.
    m_analyticsLogger->LogEventEnded(m_event->Id().ToString());
    m_analyticsLogger->LeaveContext();
    m_analyticsLogger->LogFeatureExited();
}

// Detaches what could still call into the presenter. It also disposes the timer, although
// LeaveFeature has done so, because it is public and can be called without that flow. The view is
// checked first as it may already be destroyed.
void PowerGrindEventPresenter::CleanUp() {
    if (m_view != nullptr) {
        m_view->SetOnSwipeLeft(nullptr);
        m_view->SetOnSwipeRight(nullptr);
    }
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_timerHandle.Dispose();
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
