/*
 * Runs one showing of the daily season reminder and the move from it into the season pass. The
 * presenter picks the ended or the current season once, starts the countdown, sets art and title,
 * opens the view, and then waits on a completion source that its two click handlers complete. Each
 * handler closes the popup and reports to analytics before it releases that wait; the go handler
 * also asks the launcher for a connection and launches if there is one. Click and timer callbacks
 * hold the presenter weakly, so they never keep it alive.
 */
#include "season_pass/screens/DailyReminderPopup.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "runtime/Exception.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/services/BackButtonHandler.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::Screens {

DailyReminderSeasonPassLauncher::DailyReminderSeasonPassLauncher(
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter,
    std::shared_ptr<Online::IConnectionChecker> connectionChecker,
    std::shared_ptr<GameStates::IGameStateMachine> gameStates, std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Services::IBackButtonHandler> backButtonHandler)
    : m_advisoryBirdPresenter(std::move(advisoryBirdPresenter)),
      m_connectionChecker(std::move(connectionChecker)),
      m_gameStates(std::move(gameStates)),
      m_eventManager(std::move(eventManager)),
      m_backButtonHandler(std::move(backButtonHandler)) {
    // The checks read the members because the parameters were already moved from in the
    // initializer list. gameStates is the one argument left unchecked: Launch tests it for null
    // before use.
    if (!m_advisoryBirdPresenter) throw Runtime::ArgumentNullException("advisoryBirdPresenter");
    if (!m_connectionChecker) throw Runtime::ArgumentNullException("connectionChecker");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_backButtonHandler) throw Runtime::ArgumentNullException("backButtonHandler");
}

// When offline, the advisor's message is requested here, so a caller that gets false needs none of
// its own. Launch does not repeat the check: call this first, and Launch only on true.
Runtime::Task<bool> DailyReminderSeasonPassLauncher::CanLaunchAsync() {
    bool connected = co_await m_connectionChecker->CheckConnectionAsync(false, false, false);
    if (!connected) {
        m_advisoryBirdPresenter->Show(NO_CONNECTION_LOCA_KEY, ADVISORY_BIRD_DURATION, StartScreen::AdvisorSide::Right,
                                      ADVISORY_BIRD_CHARACTER, std::nullopt);
    }
    co_return connected;
}

void DailyReminderSeasonPassLauncher::Launch() {
    // The order of the tests matters: the null test guards the state machine, and HasCurrentState
    // guards CurrentState. If either fails, the player counts as being elsewhere and the state
    // request is sent.
    bool inSeasonPass = m_gameStates && m_gameStates->HasCurrentState() &&
                        m_gameStates->CurrentState() == ::Code::System::GameState::SeasonPass;
    if (inSeasonPass) {
        m_backButtonHandler->Execute();
        return;
    }
    m_eventManager->Send(::GameStateChangeEventArgs(::Code::System::GameState::SeasonPass, nullptr));
}

DailyReminderPresenter::DailyReminderPresenter(Services services) : m_services(std::move(services)) {
    // The names in the exceptions can differ from the field: a missing Launcher is reported as
    // "dailyReminderSeasonPassLauncher".
    if (!m_services.AssetProvider) throw Runtime::ArgumentNullException("assetProvider");
    if (!m_services.Launcher) throw Runtime::ArgumentNullException("dailyReminderSeasonPassLauncher");
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.GracePeriodRewardsController) throw Runtime::ArgumentNullException("gracePeriodRewardsController");
    if (!m_services.TimeLabelPresenter) throw Runtime::ArgumentNullException("timeLabelPresenter");
    if (!m_services.SeasonalBlueprintProvider) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
    if (!m_services.Analytics) throw Runtime::ArgumentNullException("analytics");
    if (!m_services.LocalizationKeyProvider) throw Runtime::ArgumentNullException("localizationKeyProvider");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
}

Runtime::Task<void> DailyReminderPresenter::InitializeAsync() {
    auto self = shared_from_this();
    // The source must exist before the handlers are added, because they complete it. If a click
    // closes the popup while the claim below is still running, the source keeps the result and the
    // wait at the end finishes at once.
    m_taskCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    std::weak_ptr<DailyReminderPresenter> weak = self;
    m_goHandler = m_services.View->GoButtonClicked().Add([weak]() -> Runtime::Task<void> {
        auto presenter = weak.lock();
        return presenter ? presenter->OnGoButtonClickedAsync() : Runtime::CompletedTask();
    });
    m_closeHandler = m_services.View->CloseButtonClicked().Add([weak]() -> Runtime::Task<void> {
        auto presenter = weak.lock();
        return presenter ? presenter->OnCloseButtonClicked() : Runtime::CompletedTask();
    });

    // Stored once per showing, since SetTimer and SetSeasonalElements choose their season by this
    // flag. It must be set before either is called, or an ended season would get the current
    // season's countdown and art.
    m_isPreviousSeasonOver = m_services.GracePeriodRewardsController->IsPreviousSeasonInGracePeriod();
    SetTimer();
    m_services.Analytics->LogPopupShown(false);

    Blueprints::SeasonPtr season = m_isPreviousSeasonOver ? m_services.SeasonalBlueprintProvider->GetPreviousSeason()
                                                          : m_services.SeasonalBlueprintProvider->GetCurrent();
    int32_t avatarId = Blueprints::SeasonPassBlueprintExtensions::GetSeasonAvatarId(*season);
    co_await SetSeasonalElements(avatarId);
    m_services.View->SetSeasonTitleLabel(m_services.LocalizationKeyProvider->GetDailyReminderPopupTitleLocalization());
    co_await m_services.View->InitializeAsync(m_isPreviousSeasonOver);

    if (m_isPreviousSeasonOver) {
        // The claim keeps its own record of how far it got; a failure is logged and the check mark
        // still lets the player out.
        std::exception_ptr failure;
        try {
            co_await m_services.GracePeriodRewardsController->TriggerRewardsClaimFlow();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) m_services.Logger->LogException(failure);
        m_services.View->ApplyRewardClaimed();
    }
    // Only the completion counts: both handlers set false, so the value does not tell which button
    // was pressed.
    Runtime::Task<bool> closed = m_taskCompletionSource->Task();
    co_await closed;
}

void DailyReminderPresenter::SetTimer() {
    Blueprints::SeasonPtr season = m_isPreviousSeasonOver ? m_services.SeasonalBlueprintProvider->GetPreviousSeason()
                                                          : m_services.SeasonalBlueprintProvider->GetCurrent();
    // This presenter owns the time label presenter, so a strong capture kept there would form an
    // ownership cycle.
    std::weak_ptr<DailyReminderPresenter> weak = weak_from_this();
    m_services.TimeLabelPresenter->StartUpdate(season->EndTime, [weak] {
        if (auto presenter = weak.lock()) presenter->OnSeasonTimerExpired();
    });
}

void DailyReminderPresenter::OnSeasonTimerExpired() { m_services.View->ApplySeasonTimerExpired(); }

Runtime::Task<void> DailyReminderPresenter::SetSeasonalElements(int32_t avatarId) {
    Blueprints::SeasonPtr season = m_isPreviousSeasonOver ? m_services.SeasonalBlueprintProvider->GetPreviousSeason()
                                                          : m_services.SeasonalBlueprintProvider->GetCurrent();
    std::string icon = co_await m_services.AssetProvider->GetSparklesIconAsync(season->SparkleId);
    auto [found, configuration] = co_await m_services.AssetProvider->TryGetSeasonSkinConfig(season->SkinAsset);

    m_services.View->SetAvatarWidget(avatarId);
    m_services.View->SetSparklePackIcon(icon);
    // A lookup that reports success with a null configuration is treated like a miss, since the
    // sprites below dereference it. Avatar and icon are already set by then.
    if (!found || !configuration) {
        // The popup still opens, over the art its template carries.
        m_services.Logger->LogError("Could not find the configuration for the season skin " + season->SkinAsset);
        co_return;
    }
    m_services.View->SetDecorationsAndBackground(SeasonalSprites{
        icon, configuration->EventBackground, configuration->LeftDecoration, configuration->RightDecoration});
}

// The result is set last, after the closing tween, the log and the analytics, so whoever awaits
// InitializeAsync resumes only then. The self reference keeps the presenter alive while the tween
// is awaited.
Runtime::Task<void> DailyReminderPresenter::OnCloseButtonClicked() {
    auto self = shared_from_this();
    // However the closing goes, the showing ends: the start-up queue and the screens wait for it.
    std::exception_ptr failure;
    try {
        co_await Destroy();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) m_services.Logger->LogException(failure);
    m_services.Analytics->LogPopupClosed(false, false);
    // The pointer is null until InitializeAsync has run. The Try form tolerates a source that is
    // already completed.
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(false);
}

Runtime::Task<void> DailyReminderPresenter::OnGoButtonClickedAsync() {
    auto self = shared_from_this();
    // Stays false if closing or the check throws, so analytics then reports no launch. The popup
    // closes before the connection is checked, so the advisor's offline message comes after it.
    bool canLaunch = false;
    std::exception_ptr failure;
    try {
        co_await Destroy();
        canLaunch = co_await m_services.Launcher->CanLaunchAsync();
        if (canLaunch) m_services.Launcher->Launch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) m_services.Logger->LogException(failure);
    m_services.Analytics->LogPopupClosed(false, canLaunch);
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(false);
}

void DailyReminderPresenter::Dispose() {
    m_services.View->GoButtonClicked().Remove(m_goHandler);
    m_services.View->CloseButtonClicked().Remove(m_closeHandler);
    m_services.TimeLabelPresenter->StopUpdate();
}

// This is no coroutine, so Dispose runs at the call itself: the handlers are removed and the
// countdown is stopped before the tween begins. Completing the showing is left to the click
// handlers.
Runtime::Task<void> DailyReminderPresenter::Destroy() {
    Dispose();
    return m_services.View->BackAfterTweenAsync();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
