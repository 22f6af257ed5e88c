/*
 * Builds the routines that play after an event run: score submission, reward and result screens
 * and, for bracket events, the way back to the start screen. Each ShowPopups reads the run state
 * and hands back a coroutine, which yields nested routines and waits frame by frame for tasks.
 * Services are the injected ones or those found by lookup, resolved when needed; a missing one is
 * logged or worked around instead of throwing. Routines that take the state as a raw pointer need
 * it to outlive them, while the run description is held by shared pointer in the coroutine's
 * frame.
 */
#include "game/orchestration/runs/PostRunPopupHandlers.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "game/orchestration/runs/ErrorText.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/PostRunEventServices.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/RunProgress.h"
#include "player/account/BackendPlayerController.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::GameStates {

namespace {

// Waits until the task has ended, one frame at a time.
template <class T>
Engine::Routine WaitFor(Runtime::Task<T> task) {
    while (!task.IsCompleted()) co_yield nullptr;
}

// Waits a screen's idle time in real seconds; a screen that could not be shown is logged.
Engine::Routine WaitIdle(std::optional<float> idleTime, std::string screen) {
    if (!idleTime) {
        Engine::Debug::LogError("The " + screen + " could not be shown.");
        co_return;
    }
    co_yield Engine::WaitForSecondsRealtime(*idleTime);
}

Engine::Routine WaitOneFrame() { co_yield nullptr; }

}  // namespace

// No routine after a victory. A defeat, a run without a description and an outcome of another type
// all get a wait of one frame.
std::optional<Engine::Routine> ClanStreakPostRunPopupHandler::ShowPopups(EventRunState& state, bool) {
    const auto& info = state.StartEventRunInfo();
    const auto* outcome = info ? dynamic_cast<const DefaultRunOutcome*>(info->RunOutcome.get()) : nullptr;
    if (outcome != nullptr && outcome->Victory) return std::nullopt;
    return WaitOneFrame();
}

std::optional<Engine::Routine> GameplayEventPostRunPopupHandler::ShowPopups(EventRunState& state, bool) {
    return Show(state.StartEventRunInfo());
}

Engine::Routine GameplayEventPostRunPopupHandler::Show(std::shared_ptr<StartEventRunInfo> info) {
    // The description owns this handler: holding it keeps the handler alive while the routine runs.
    if (!info) co_return;
    // Both casts give null for another type, and the raw pointers stay valid because the routine's
    // own parameter holds the description.
    const auto* outcome = dynamic_cast<const DefaultRunOutcome*>(info->RunOutcome.get());
    const auto* logic = dynamic_cast<const GameplayEventRunLogic*>(info->RunLogic.get());
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event =
        logic != nullptr ? logic->GameplayEvent : nullptr;
    auto screens = ::GivenOrLocated(m_screens);
    if (!event || !screens) {
        Engine::Debug::LogError("The gameplay event's result screen cannot be shown: there is no " +
                                std::string(event ? "result screen service" : "gameplay event") + ".");
        co_return;
    }
    // Stays 0 without a progress service, so the loop below does not run and the level shown is 1.
    int32_t completedLevels = 0;
    if (auto progress = ::GivenOrLocated(m_progress)) {
        completedLevels = progress->CompletedLevels(EventId);
    } else {
        Engine::Debug::LogError("There is no gameplay challenge progress; the result shows the first level.");
    }
    // Counts only playable tiles, those with run settings, among the completed ones, starting from
    // 1. With 3 completed tiles of which the second has no settings, the level goes 1, 2, 2, 3.
    // The size check stops the count when more levels are completed than there are tiles.
    int32_t level = 1;
    for (size_t i = 0; i < event->TilesOrEmpty().size() && static_cast<int64_t>(i) < completedLevels; ++i) {
        if (event->TilesOrEmpty()[i].RunSettings.has_value()) ++level;
    }
    const bool victory = outcome != nullptr && outcome->Victory;
    auto idle = WaitIdle(screens->ShowGameplayEventResultScreen(level, victory, event), "gameplay event result screen");
    co_yield std::move(idle);
    co_yield nullptr;
}

// Fills the gaps in a copy and leaves the members untouched, so each call looks missing services
// up anew and can find one registered since the last call.
BracketTournamentEventRunPopupHandler::Services BracketTournamentEventRunPopupHandler::Resolved() const {
    Services services = m_services;
    services.Submission = ::GivenOrLocated(services.Submission);
    services.UICore = ::GivenOrLocated(services.UICore);
    services.ConnectingPopups = ::GivenOrLocated(services.ConnectingPopups);
    services.ErrorHandler = ::GivenOrLocated(services.ErrorHandler);
    services.EventManager = ::GivenOrLocated(services.EventManager);
    return services;
}

std::optional<Engine::Routine> BracketTournamentEventRunPopupHandler::ShowPopups(EventRunState& state, bool hasQuit) {
    return Show(&state, hasQuit);
}

Engine::Routine BracketTournamentEventRunPopupHandler::Show(EventRunState* state, bool hasQuit) {
    // Not read again: it holds the run description for as long as the routine lives, even if the
    // state lets go of it during a wait.
    std::shared_ptr<StartEventRunInfo> keepAlive = state->StartEventRunInfo();
    // Quitting submits no score and goes straight to the start screen.
    if (hasQuit) {
        GoBackToStartScreen(*state);
        co_return;
    }
    co_yield Engine::WaitForSecondsRealtime(WAIT_TIME_BEFORE_SUBMITTING_SCORE_AFTER_RUN);
    auto submit = Submit(state);
    co_yield std::move(submit);
}

namespace {

// Closes the connecting popup and waits until it is closed (at once without one).
Engine::Routine CloseConnectingPopup(std::shared_ptr<UI::IConnectingPopup> popup) {
    if (!popup) co_return;
    // The closing instruction is polled by hand, one frame per check, and the shared pointer keeps
    // it alive between frames. A null instruction ends the wait at once.
    std::shared_ptr<Engine::CustomYieldInstruction> closing = popup->BackAfterTween();
    while (closing && closing->KeepWaiting()) co_yield nullptr;
}

// Returns null when there is no popup stack or showing throws, so the submission goes on without a
// popup; CloseConnectingPopup accepts that null.
std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(const std::shared_ptr<UI::IConnectingPopupStack>& popups) {
    if (!popups) {
        Engine::Debug::LogError("There is no connecting popup to show during the bracket score submission.");
        return nullptr;
    }
    try {
        return popups->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The connecting popup could not be shown: ") + error.what());
        return nullptr;
    }
}

}  // namespace

// The same submission as after a finished run, but without the wait that Show puts before it.
Engine::Routine BracketTournamentEventRunPopupHandler::SubmitScoreAndFinalizeFinishRun(EventRunState& state) {
    return Submit(&state);
}

Engine::Routine BracketTournamentEventRunPopupHandler::Submit(EventRunState* state) {
    // Held across all the waits below, because the end date is a pointer into this description's
    // metadata.
    std::shared_ptr<StartEventRunInfo> info = state->StartEventRunInfo();
    const Services services = Resolved();
    std::shared_ptr<UI::IConnectingPopup> popup = ShowConnectingPopup(services.ConnectingPopups);

    // A submission that cannot be made closes the popup and goes back to the start screen, so
    // the leave always ends.
    std::string cannotSubmit;
    // Null both when the key is missing and when its value is not a date-time.
    const Runtime::DateTime* endDate = info ? TryGetMetadata<Runtime::DateTime>(info->Metadata, "EndDate") : nullptr;
    Runtime::Guid eventId;
    // The checks stop at the first failure, so one reason is logged. The GUID is parsed as part of
    // the chain, which means the id used for the submission has been parsed successfully.
    if (endDate == nullptr) {
        cannotSubmit = "the run has no \"EndDate\"";
    } else if (!Runtime::Guid::TryParse(m_eventId, eventId)) {
        cannotSubmit = "the event id \"" + m_eventId + "\" is no GUID";
    } else if (!services.Submission) {
        cannotSubmit = "there is no bracket tournament controller";
    }
    if (!cannotSubmit.empty()) {
        auto close = CloseConnectingPopup(popup);
        co_yield std::move(close);
        Engine::Debug::LogError("The bracket score is not submitted: " + cannotSubmit + ".");
        GoBackToStartScreen(*state);
        co_return;
    }

    auto* run = state->GetRun();
    // A state without a run or without progress submits a score of 0 instead of giving up.
    const int32_t score = run != nullptr && run->RunProgress() ? run->RunProgress()->GetTotalScore() : 0;
    auto submission =
        services.Submission->SubmitScoreAsync(eventId, m_runTicketId, *endDate, info->RunValidator, score);
    auto wait = WaitFor(submission);
    co_yield std::move(wait);
    // Filled only when the task succeeds; a failed one is logged and leaves the default result for
    // the checks below.
    Events::BracketScoreSubmissionResult result;
    if (submission.IsCompletedSuccessfully()) {
        result = submission.Result();
    } else {
        Engine::Debug::LogError("The bracket score submission failed: " + DescribeFault(submission.Exception()));
    }

    // Closed whatever the outcome, and before an error is shown, so the two do not overlap.
    auto close = CloseConnectingPopup(popup);
    co_yield std::move(close);
    // Only a refusal that carries an error response takes this branch; a success or a refusal
    // without one goes on to the start screen.
    if (!result.Success && result.ErrorResponse) {
        if (!services.ErrorHandler) {
            Engine::Debug::LogError("The bracket score was refused (" + result.ErrorResponse->message +
                                    ") and there is no error handler to show it.");
            co_return;
        }
        auto shown = WaitFor(services.ErrorHandler->ShowErrorAsync(*result.ErrorResponse, false));
        co_yield std::move(shown);
        co_return;
    }
    GoBackToStartScreen(*state);
}

void BracketTournamentEventRunPopupHandler::GoBackToStartScreen(EventRunState& state) {
    const Services services = Resolved();
    if (!services.EventManager) {
        Engine::Debug::LogError("There is no event bus to go back to the start screen on.");
        return;
    }
    Runtime::Guid eventId;
    Runtime::Guid::TryParse(m_eventId, eventId);
    // Captures the bus and the event id by value and not the handler, because the loading screen
    // receives this callback and may call it after this method has returned.
    auto request = [bus = services.EventManager, eventId] {
        bus->Send(GameStateChangeEventArgs(
            Code::System::GameState::StartScreen,
            std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::ReturnFromEventRun,
                                                                true, 0, false, eventId, false)));
    };
    if (!services.UICore) {
        Engine::Debug::LogError("There is no UI core to show the loading screen; the start screen is asked at once.");
        request();
        return;
    }
    const auto& startRunInfo = state.StartRunInfo();
    services.UICore->ShowLoadingScreen(startRunInfo ? startRunInfo->ChapterSettings : nullptr, std::move(request),
                                       false, true);
}

// Works on a copy, as the bracket handler does. A clock that was given wins over the server time
// service, whose pointer the lambda keeps alive. The inventory bar is not looked up: it is either
// given or absent.
ScoreEventPostRunPopupHandler::Services ScoreEventPostRunPopupHandler::Resolved() const {
    Services services = m_services;
    if (!services.ServerNow) {
        if (auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service()) {
            services.ServerNow = [time] { return time->Now(); };
        }
    }
    services.Screens = ::GivenOrLocated(services.Screens);
    services.EventScreens = ::GivenOrLocated(services.EventScreens);
    services.EagleCoins = ::GivenOrLocated(services.EagleCoins);
    return services;
}

Runtime::DateTime ScoreEventPostRunPopupHandler::Now() const {
    const Services services = Resolved();
    if (services.ServerNow) return services.ServerNow();
    Engine::Debug::LogError("There is no server time; the device's time is used.");
    return Runtime::DateTime::UtcNow();
}

std::optional<Engine::Routine> ScoreEventPostRunPopupHandler::ShowPopups(EventRunState& state, bool hasQuit) {
    return Show(&state, hasQuit);
}

// The amount is the new total, not a difference, so it replaces the stored value. A missing
// repository is logged, while a missing inventory bar is passed over silently.
void ScoreEventPostRunPopupHandler::UpdatePlayerCoins(int32_t newPlayerCoinsAmount) {
    const Services services = Resolved();
    if (services.EagleCoins) {
        services.EagleCoins->SetEagleCoins(newPlayerCoinsAmount);
    } else {
        Engine::Debug::LogError("There is no eagle coins repository; the new amount " +
                                std::to_string(newPlayerCoinsAmount) + " is not kept.");
    }
    if (services.InventoryBar) services.InventoryBar->Update(newPlayerCoinsAmount);
}

// Gives 0 when the description, the key or an int under it is missing, so a first score of 1
// already counts as a win and a score of 0 does not.
int32_t ScoreEventPostRunPopupHandler::GetHighScore(const EventRunState& state) {
    const auto& info = state.StartEventRunInfo();
    const int32_t* highScore = info ? TryGetMetadata<int32_t>(info->Metadata, "HighScore") : nullptr;
    return highScore != nullptr ? *highScore : 0;
}

// Without an end date, each call returns a fresh clock reading, so two calls can differ.
Runtime::DateTime ScoreEventPostRunPopupHandler::GetEndDate(const StartEventRunInfo& info) const {
    const auto* endDate = TryGetMetadata<Runtime::DateTime>(info.Metadata, "EndDate");
    return endDate != nullptr ? *endDate : Now();
}

bool ScoreEventPostRunPopupHandler::PassedEndDate(const StartEventRunInfo& info) const {
    // One reading of the clock: a run without an end date has always passed it.
    const Runtime::DateTime now = Now();
    // Reads the metadata directly, because the fallback of GetEndDate would read the clock again:
    // a reading one millisecond after `now` would make the run look as if it were still in time.
    const auto* endDate = TryGetMetadata<Runtime::DateTime>(info.Metadata, "EndDate");
    // The end date itself counts as passed.
    return endDate == nullptr || now >= *endDate;
}

// The order matters: the submission must succeed before coins are updated, and the coins are
// updated before a quit is looked at. A player who quits therefore still has the score submitted
// and the new total shown, but sees no screens.
Engine::Routine ScoreEventPostRunPopupHandler::Show(EventRunState* state, bool hasQuit) {
    std::shared_ptr<StartEventRunInfo> info = state->StartEventRunInfo();
    if (!info) co_return;
    if (!m_scoreSubmissionHandler) {
        Engine::Debug::LogError("There is no score submission handler; the score event's score is not submitted.");
        co_return;
    }
    auto submission = m_scoreSubmissionHandler->HandleScoreSubmission(info);
    auto wait = WaitFor(submission);
    co_yield std::move(wait);
    if (!submission.IsCompletedSuccessfully()) {
        Engine::Debug::LogError("The score event's score submission failed: " + DescribeFault(submission.Exception()));
        co_return;
    }
    const std::optional<Competitive::AQBScoreSubmissionData> data = submission.Result();
    // A submission can succeed without data; then there is no coin total to take over and no
    // screen to show.
    if (!data) co_return;
    UpdatePlayerCoins(data->NewPlayerCoinsAmount);
    if (hasQuit) co_return;

    const auto* outcome = dynamic_cast<const IScoreRunOutcome*>(info->RunOutcome.get());
    if (outcome == nullptr) Engine::Debug::LogError("The score event run has no score outcome; its score counts as 0.");
    const int32_t score = outcome != nullptr ? outcome->Score() : 0;
    // The score to beat comes from the run's metadata, not from the submission's answer.
    const int32_t highScore = GetHighScore(*state);
    // The clock is read now, after the submission wait, not when the run ended. A late run gets
    // the non-registered screen in place of both the reward popup and the win or lose screen.
    if (PassedEndDate(*info)) {
        const auto services = Resolved();
        auto late =
            WaitIdle(services.Screens ? services.Screens->ShowNonRegisteredScoreScreen(score, highScore) : std::nullopt,
                     "non-registered score screen");
        co_yield std::move(late);
        co_return;
    }
    // Runs to its end before the result screen is asked for, so the two do not appear together.
    auto reward = HandleRewardPopup(*data);
    co_yield std::move(reward);
    auto result = ShowWinOrLoseScreen(score, highScore);
    co_yield std::move(result);
}

Engine::Routine ScoreEventPostRunPopupHandler::HandleRewardPopup(Competitive::AQBScoreSubmissionData data) {
    // Zero or negative coins show no popup and log nothing, and the caller moves on to the result
    // screen.
    if (data.CoinsRewarded <= 0) co_return;
    auto popup = ShowRewardPopup(data.RoomsClearedDelta, data.CoinsRewarded, data.RewardMultiplier);
    co_yield std::move(popup);
}

Engine::Routine ScoreEventPostRunPopupHandler::ShowRewardPopup(int32_t clearedRoomsDiff, int32_t coinsRewarded,
                                                               std::optional<int32_t> coinRushMultiplier) {
    const auto services = Resolved();
    auto popup = services.EventScreens ? services.EventScreens->ShowBootcampRoomRewardPopup(
                                             clearedRoomsDiff, coinsRewarded, coinRushMultiplier)
                                       : nullptr;
    if (!popup) {
        Engine::Debug::LogError("The room reward popup could not be shown.");
        co_return;
    }
    // The popup stays for its own idle time, plays its hide animation, and leaves the stack only
    // after a further quarter of a second. Calling Back earlier would cut the animation off.
    co_yield Engine::WaitForSecondsRealtime(popup->IdleTime());
    auto hide = popup->HideAnimation();
    co_yield std::move(hide);
    co_yield Engine::WaitForSecondsRealtime(0.25f);
    popup->Back();
}

Engine::Routine ScoreEventPostRunPopupHandler::ShowWinOrLoseScreen(int32_t score, int32_t highScore) {
    const auto services = Resolved();
    std::optional<float> idle;
    if (services.Screens) {
        // Only a strictly higher score wins: against a high score of 500, 501 shows the win screen
        // and 500 the lose screen.
        idle = score > highScore ? services.Screens->ShowWinScreen(score)
                                 : services.Screens->ShowLoseScreen(score, highScore);
    }
    // Without a screen service the idle time is still empty, and WaitIdle logs the screen's name.
    // The comparison is repeated so that the name matches the screen that was due.
    auto wait = WaitIdle(idle, score > highScore ? "win screen" : "lose screen");
    co_yield std::move(wait);
}

}  // namespace Brask::Tezra::GameStates
