// Wiring the view, laying out the screen before it shows, entering it, and the opening sequence
// (a run's result played back, or the selected bird brought into view) with its tutorials.

#include <memory>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "engine/Debug.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

// Needs an object already owned by a shared_ptr, because the button and timer wiring calls
// shared_from_this and weak_from_this. The towers are spawned and the avatar created before
// InitTower, which places both of them.
void PowerGrindEventPresenter::Initialize() {
    SetUpButtons();
    SetUpSwipeCallbacks();
    std::weak_ptr<PowerGrindEventPresenter> weakSelf = weak_from_this();
    // The timer gets a weak pointer, so it does not keep the presenter alive, and a tick that
    // arrives after the presenter is gone does nothing.
    m_timerHandle = m_timerService->Schedule(
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->TickEventEndedCheck();
        },
        0.0f, EVENT_END_CHECK_INTERVAL);

    SpawnTowers(GetSelectedBird());
    m_view->CreateAvatar(GetSelectedBird());
    // A run's result is applied to the progression in here, so the fade overlay and the level
    // label below are set from the state after the win or loss.
    InitTower();
    if (IsBirdVisibleOnScreen()) {
        ZoomOut();
    } else {
        ZoomIn();
    }
    InitCollectButton();
    m_levelListWidget->SetFadeOverlayActive(GetSelectedLevel() == 0);
    UpdateLevelReachedLabelText();
    m_view->RecalculateScrollBounds(m_selectedChapterIndex);
    m_notificationBadgeStateController->DismissNotification();
}

void PowerGrindEventPresenter::SetUpButtons() {
    // The view's buttons own the presenter: a screen opened on the way back from a run has no other
    // owner once its opening sequence has ended, and its back, play and collect buttons must still
    // reach it. The presenter holds the view only by handle, so the presenter goes with the view.
    std::shared_ptr<PowerGrindEventPresenter> self = shared_from_this();
    // Each wrapper copies self, so each bound button holds its own strong reference. It returns
    // the handler's task, which lets the view see when the click's work ends.
    auto bind = [self](Runtime::Task<void> (PowerGrindEventPresenter::*handler)()) {
        return [self, handler]() -> Runtime::Task<void> { return ((*self).*handler)(); };
    };
    // Arrow buttons pass true to the chapter handlers; the swipes below reach the same handlers
    // with false.
    auto bindArrow = [self](Runtime::Task<void> (PowerGrindEventPresenter::*handler)(bool)) {
        return [self, handler]() -> Runtime::Task<void> { return ((*self).*handler)(true); };
    };
    m_view->SetUpPlayButton(
        bind(&PowerGrindEventPresenter::OnPlayClickedAsync),
        [self]() -> std::shared_ptr<Tezra::UI::UIOperation> { return self->OnDisabledPlayClicked(); });
    m_view->SetUpCloseButton(bind(&PowerGrindEventPresenter::OnBackClickedAsync));
    m_view->SetUpCollectButton(bind(&PowerGrindEventPresenter::OnCollectClickedAsync));
    m_view->SetUpInfoButton(bind(&PowerGrindEventPresenter::OnInfoButtonClickedAsync));
    m_view->SetUpChapterArrowButtons(bindArrow(&PowerGrindEventPresenter::OnLeftChapterArrowClickedAsync),
                                     bindArrow(&PowerGrindEventPresenter::OnRightChapterArrowClickedAsync));
    m_view->SetUpBuildYourDeckButton(bind(&PowerGrindEventPresenter::ShowBuildYourDeck));
}

// Unlike the buttons, the swipe callbacks hold the presenter weakly. A swipe that comes after it
// is gone gets a completed task and has no effect. ExecuteAsync bridges the view's plain callback
// to the task-returning handlers.
void PowerGrindEventPresenter::SetUpSwipeCallbacks() {
    std::weak_ptr<PowerGrindEventPresenter> weakSelf = weak_from_this();
    m_view->SetOnSwipeLeft([weakSelf] {
        Utility::Async::AsyncHelper::ExecuteAsync([weakSelf]() -> Runtime::Task<void> {
            if (auto self = weakSelf.lock()) return self->OnLeftChapterArrowClickedAsync(false);
            return Runtime::CompletedTask();
        });
    });
    m_view->SetOnSwipeRight([weakSelf] {
        Utility::Async::AsyncHelper::ExecuteAsync([weakSelf]() -> Runtime::Task<void> {
            if (auto self = weakSelf.lock()) return self->OnRightChapterArrowClickedAsync(false);
            return Runtime::CompletedTask();
        });
    });
}

// Settles the state and the first layout without waiting for any animation; PlayInitSequence plays
// the result back later from what is recorded here.
void PowerGrindEventPresenter::InitTower() {
    if (m_context.IsInRun) {
        // The stash is drawn before the result is applied, so the widget starts from the old
        // amounts and the opening sequence can show the change.
        UpdateRewards(StashedRewards());
        if (m_context.HasWonRun) {
            OnRunWon();
        } else {
            OnRunLost();
        }
    } else {
        // Only the controller's OnRunLost is called below, not the presenter's, so the losing
        // sound, the avatar placement and the cooldown event of a normal loss do not happen. The
        // loss is recorded before the layout, which then reads the level left after it.
        if (GetCurrentProgression()->HasStartedRun) {
            // The run never came back (the game was closed during it): it counts as lost.
            m_progressionController->CaptureForceExit();
            m_progressionController->OnRunLost();
        }
        InitTowerToCurrentPodLevel();
        SetBirdPosition(GetClampedCurrentLevel());
        UpdateRewards(StashedRewards());
    }
    SetPodLevelNames();
    UpdateChangeBirdButton();
}

// Start and target are the same pod, so the tower is placed, not moved: 0 to 0 while the bird is
// visible on screen, or 4 to 4 at clamped level 4. The task is not awaited because the layout runs
// synchronously.
void PowerGrindEventPresenter::InitTowerToCurrentPodLevel() {
    const int32_t from = IsBirdVisibleOnScreen() ? 0 : GetClampedCurrentLevel();
    Runtime::Forget(m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, from, from));
}

void PowerGrindEventPresenter::InitCollectButton() { m_view->SetCollectButtonActive(true); }

Runtime::Task<void> PowerGrindEventPresenter::ShowAsync() {
    // The local reference lives in the coroutine frame and keeps the presenter alive across the
    // await. The other coroutines of this class use self in the same way.
    auto self = shared_from_this();
    // Coming back from a run does not log another entry into the feature.
    if (!m_context.IsInRun) TrackEnteringFeature();
    m_audioAdapter->OnLobbyEntered(m_context);
    co_await m_view->ShowAsync();
}

void PowerGrindEventPresenter::TrackEnteringFeature() {
    m_analyticsLogger->EnterContext(m_progressionController);
    m_analyticsLogger->LogEventStarted(m_event->Id().ToString());
    m_analyticsLogger->LogFeatureAccessed();
}

// Waits one frame, plays the opening under the coordinator's tracking for the view's layer, then
// runs the tutorials. A failed opening returns early, so no tutorial starts on a half-built
// screen.
Runtime::Task<void> PowerGrindEventPresenter::PlayInitializationSequence() {
    auto self = shared_from_this();
    co_await Commons::Async::Awaitable::NextFrameAsync();
    Runtime::Task<void> sequence = PlayInitSequence(m_context);
    try {
        co_await m_uiCore->Coordinator()->TrackOperationAsync(m_view->Layer(), sequence);
    } catch (const std::exception& error) {
        // The screen stays usable through its back button; the tower scroll stays off.
        Engine::Debug::LogError(std::string("The tower-climb opening sequence failed: ") + error.what());
        co_return;
    }
    // The tower cannot be scrolled while the introduction runs. ShowFtueAsync catches the
    // tutorial's own exceptions, so such a failure still reaches the line that turns scrolling on
    // again.
    m_view->ToggleTowerScroll(false);
    co_await ShowFtueAsync();
    m_view->ToggleTowerScroll(true);
}

// Takes the context by value, so the coroutine works on its own copy after it suspends.
Runtime::Task<void> PowerGrindEventPresenter::PlayInitSequence(
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext context) {
    auto self = shared_from_this();
    UpdateBird(GetSelectedBird());
    UpdateCollectButton();
    if (context.IsInRun) {
        if (context.HasWonRun) {
            co_await PlayRunWonSequenceAsync();
        } else {
            co_await PlayRunLostSequenceAsync();
        }
        co_return;
    }
    const BirdState state = m_birdStateProvider->GetState(GetSelectedBird());
    const auto data = GetCurrentProgression();
    // A missing reward list and an empty one both count as an empty stash.
    const bool stashEmpty = !data->StashedRewards || data->StashedRewards->empty();
    // Only a finished bird with a filled stash takes the other branch. A finished bird with
    // nothing stashed is scrolled into view like one that has not finished.
    if (stashEmpty || state != BirdState::Finished) {
        UpdatePodStatus(GetSelectedLevel());
        co_await InitialScrollToCurrentPodLevel();
        m_view->SetBirdAnimation(GetBirdAnimationHash(GetSelectedBird()));
        // The two flags are opposites, so exactly one of them is true for any state.
        m_view->ToggleSpeechBubble(state != BirdState::Started, state == BirdState::Started);
    } else {
        // A finished chapter whose stash was never collected: it is collected now.
        co_await PlayRunWonSequenceAsync();
    }
}

// Index 0 gets a duration of 0, so the tower jumps there. Any other level, say 5, scrolls for the
// time the view gives.
Runtime::Task<void> PowerGrindEventPresenter::InitialScrollToCurrentPodLevel() {
    auto self = shared_from_this();
    const int32_t index = IsBirdVisibleOnScreen() ? 0 : GetClampedCurrentLevel();
    const float duration = index == 0 ? 0.0f : m_view->InitialScrollToBirdDuration();
    co_await m_view->AnimateTowerScrollAsync(m_selectedChapterIndex, index, duration);
}

Runtime::Task<void> PowerGrindEventPresenter::ShowFtueAsync() {
    auto self = shared_from_this();
    m_cachedFtueTask = m_ftueLauncher->Launch();
    // Awaits a local copy of the task, so a change to the cached member during the wait does not
    // affect it.
    Runtime::Task<void> tutorial = *m_cachedFtueTask;
    try {
        co_await tutorial;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The tower-climb introduction ended early: ") + error.what());
    }
    // The bird is read after the introduction has ended, so the rule-breaking check uses the
    // selection of that moment.
    const std::string bird = GetSelectedBird();
    if (m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(bird)) {
        // Not awaited: the caller turns tower scrolling on again without waiting for this second
        // tutorial.
        Runtime::Forget(m_powerGrindBirdPowerFtue->Show(bird));
    }
    m_cachedFtueTask.reset();
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
