/*
 * Plays an event's run on top of the load and room flow of BaseRunState. What differs between
 * events comes from optional strategy objects in the start info and optional callbacks in the
 * event services, so the code tests for one before using it and carries on without it. Initialize
 * stores the start info that the later hooks read; loading then attaches validator, metadata, HUD,
 * timer and run logic. Quitting and running out of time both send a failed-run event, and the
 * default change handler answers such an event with CleanUp followed by the LeaveRun routine. The
 * start info, the timer and the analytics start time are shared between these steps.
 */
#include "game/orchestration/runstates/EventRunState.h"

#include <algorithm>
#include <utility>

#include "bootstrap/splash/SplashScreenEvents.h"
#include "engine/Debug.h"
#include "game/birds/RunConfig.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/run/RunEndedAnalytics.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "rewards/conversion/RewardConversion.h"
#include "runtime/Exception.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::GameStates {

namespace ServerEvents = GameServer::Common::Models::Events;

// Missing event services are replaced by an empty set, so m_eventServices is never null and the
// methods need to test just the single member they use.
EventRunState::EventRunState(std::shared_ptr<IEventManager> eventManager, std::shared_ptr<RunStateServices> services,
                             std::shared_ptr<EventRunServices> eventServices)
    : BaseRunState(GameStateKey::EventRun, std::move(eventManager), std::move(services)),
      m_eventServices(eventServices ? std::move(eventServices) : std::make_shared<EventRunServices>()) {
    SetLevelToLoad("EventRun");
}

// Throws before any state changes if the info is of another type or carries no start info. The
// rest must come before the base call, which starts the load: the load hooks read
// m_startEventRunInfo without a null check.
void EventRunState::Initialize(std::shared_ptr<const RunStateInfo> runStateInfo, bool shouldResetState) {
    auto eventInfo = std::dynamic_pointer_cast<const EventRunStateInfo>(runStateInfo);
    if (!eventInfo || !eventInfo->StartEventRunInfo()) {
        throw Runtime::ArgumentException("The event run state needs an EventRunStateInfo", "runStateInfo");
    }
    m_startEventRunInfo = eventInfo->StartEventRunInfo();
    m_timeExpired = false;
    // A retry re-enters here on the same state object, so a quit from the previous attempt must
    // not reach the post-run popups of the next.
    m_hasQuitRun = false;
    Events()->Send(Splash::DestroySplashScreenEvent{});
    if (m_eventServices->SetEnabledModifiers)
        m_eventServices->SetEnabledModifiers(m_startEventRunInfo->GameplayModifiers);
    auto& active = m_startEventRunInfo->ActiveModifierEvents;
    if (m_startEventRunInfo->EventType == EventRunType::ScoreEvent) {
        active.push_back(ServerEvents::EventType::AQBCoinRushEvent);
    } else if (m_startEventRunInfo->EventType == EventRunType::NewArena) {
        active.push_back(ServerEvents::EventType::ArenaCoinRush);
    }
    BaseRunState::Initialize(std::move(runStateInfo), shouldResetState);
}

void EventRunState::OnRunLoaded(Run::IRunStateRun& run) {
    if (m_startEventRunInfo->RunValidator && run.RunProgress()) {
        run.RunProgress()->SetRunScoreValidator(
            m_startEventRunInfo->RunValidator->GetLogic<RunValidation::Common::RunScoreLogicWrapper>());
    }
    // Entries of the start info overwrite entries of the run that have the same key. The costume
    // check below reads the merged result, so a key that was already in the run counts too.
    for (const auto& [key, value] : m_startEventRunInfo->Metadata) run.MetaData()[key] = value;
    const Metadata& metadata = run.MetaData();
    if (metadata.find("OverrideBirdBackCostumeSetId") != metadata.end()) {
        // A present key without a string value still calls the override, with nullopt; an absent
        // key makes no call at all.
        const auto* setId = TryGetMetadata<std::string>(metadata, "OverrideBirdBackCostumeSetId");
        run.OverrideBirdBackCostumes(setId != nullptr ? std::optional<std::string>(*setId) : std::nullopt);
    }
}

void EventRunState::OnFirstRoomLoaded() {
    if (m_startEventRunInfo->EventType != EventRunType::NewArena) return;
    const Metadata& metadata = m_startEventRunInfo->Metadata;
    if (metadata.find("kickOutTime") == metadata.end()) return;
    const auto* kickOut = TryGetMetadata<Runtime::DateTime>(metadata, "kickOutTime");
    if (kickOut == nullptr) {
        Engine::Debug::LogError(
            "[EventRunState] The arena's \"kickOutTime\" holds no date-time; no kick-out timer runs.");
        return;
    }
    // Without a timer factory the arena run simply has no time limit, and the other methods accept
    // a null m_timer.
    if (!m_eventServices->CreateRunTimer) return;
    m_timer = m_eventServices->CreateRunTimer(*kickOut);
    if (m_timer) m_timerConnection = m_timer->OnFinish.Subscribe([this] { TimeExpiredLeaveRun(); });
}

void EventRunState::CreateHUD(Run::IRunStateRun& run) {
    // Without a HUD strategy the run gets no HUD and no hand from here; the base version is not
    // used as a substitute.
    if (!m_startEventRunInfo->RunSetupHUD) return;
    SetHud(m_startEventRunInfo->RunSetupHUD->CreateHUD(*this, run));
    const auto& hud = Hud();
    if (!hud) return;
    // The strategy may already have attached its own pause handler; adding the opener as well
    // would make one press trigger both.
    if (hud->ShowPauseMenu.Empty()) AddPauseMenuOpener();
    run.SetHand(hud->GetHand());
}

void EventRunState::OnRunStarted(const Run::RunStartedEventArgs&) {
    if (auto logic = m_startEventRunInfo->RunLogic) {
        logic->Init(*this);
        // The request carries its currency as another type, so the numbers have to match
        // OutOfBirdsCurrencyType: 1 arrives as Gems, 3 as Video. CleanUp drops this connection.
        m_refillConnection = logic->OnRefillCards.Subscribe([this](RefillCardsRequest request) {
            HandleOnMoreCardsBoughtOutOfBirds(request.Cost, request.NumberOfCards, request.AdditionalChili,
                                              request.SpellChance, request.CustomCards,
                                              static_cast<OutOfBirdsCurrencyType>(request.CurrencyType));
        });
    }
    if (m_startEventRunInfo->RunOutcome) m_startEventRunInfo->RunOutcome->Init();
    SendLiveEventAnalytics(LiveEventAnalyticsAction::Start);
}

// Loads a room through the base alone, without the timer pause and the OnFinishRoom call that
// LoadNextRoomAsync adds.
Runtime::Task<void> EventRunState::BaseLoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action) {
    return BaseRunState::LoadNextRoomAsync(roomIndex, action);
}

Runtime::Task<void> EventRunState::LoadNextRoomAsync(int32_t roomIndex, RoomSnapshotAction action) {
    // The local copy keeps the timer alive across the wait, since CleanUp can reset m_timer before
    // the load completes. Pausing keeps loading time from counting against the player.
    auto timer = m_timer;
    if (timer) timer->Pause();
    if (m_startEventRunInfo->RunLogic) m_startEventRunInfo->RunLogic->OnFinishRoom();
    auto load = BaseLoadNextRoomAsync(roomIndex, action);
    co_await load;
    if (timer) timer->Resume();
}

Runtime::Task<void> EventRunState::ReloadRoomAsync() {
    auto reload = BaseRunState::ReloadRoomAsync();
    co_await reload;
    // Told after the wait, so the logic finds the reloaded room and not the one being replaced.
    if (m_startEventRunInfo->RunLogic) m_startEventRunInfo->RunLogic->OnReloadRoom();
}

void EventRunState::EndRun(RunFinishedEventType type) {
    if (m_startEventRunInfo->RunLogic) m_startEventRunInfo->RunLogic->EndRun(type);
    SendLiveEventAnalytics(LiveEventAnalyticsAction::End);
}

void EventRunState::OnGameRunChange(const RunFinishedEventArgs& eventArgs) {
    Engine::Debug::Log("EventRunState.OnGameRunChange: " + ToString(eventArgs.EventType));
    if (m_startEventRunInfo && m_startEventRunInfo->GameRunChangeHandler) {
        m_startEventRunInfo->GameRunChangeHandler->OnGameRunChange(*this, eventArgs);
    }
}

// The flag is set before the event goes out, because handlers may start leaving the run during
// Send and LeaveRun hands the flag to the popups. Without a current run the event carries null
// progress and empty metadata.
void EventRunState::QuitRun() {
    m_hasQuitRun = true;
    auto* run = CurrentRun();
    Events()->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed, CurrentRunInfo(), CurrentRunConfig(), false, 0,
                                        run ? run->RunProgress() : nullptr, run ? run->MetaData() : Metadata(), 0.0f));
}

void EventRunState::PauseMenuLeaveRun() {
    if (m_eventServices->RunEndedAnalytics) m_eventServices->RunEndedAnalytics->SetQuitFromPauseAsEndReason();
    QuitRun();
}

void EventRunState::TimeExpiredLeaveRun() {
    m_timeExpired = true;
    // The end reason is recorded before QuitRun, so it is already in place when handlers of the
    // finished event run.
    if (m_eventServices->RunEndedAnalytics) m_eventServices->RunEndedAnalytics->SetTimeoutAsEndReason();
    QuitRun();
}

void EventRunState::HideHud() {
    if (Hud() && Hud()->HudObject()) Hud()->HudObject()->SetActive(false);
}

// Accepts a state that has no start info yet. The refill connection goes before the logic is
// cleaned up, so the logic can't request cards while shutting down.
void EventRunState::CleanUp() {
    if (auto logic = m_startEventRunInfo ? m_startEventRunInfo->RunLogic : nullptr) {
        m_refillConnection.Disconnect();
        logic->Cleanup();
    }
    if (m_startEventRunInfo && m_startEventRunInfo->RunOutcome) m_startEventRunInfo->RunOutcome->Cleanup();
    if (m_timer) {
        // Disconnected before Stop, so that stopping can't call TimeExpiredLeaveRun; the reset
        // makes a second CleanUp skip the timer.
        m_timerConnection.Disconnect();
        m_timer->Stop();
        m_timer.reset();
    }
}

Engine::Routine EventRunState::LeaveRun() {
    // The routine spans many frames, so it holds its own reference to the start info in case
    // Initialize replaces the member meanwhile.
    auto info = m_startEventRunInfo;
    PreventPause();
    if (Hud()) Hud()->HidePauseButton();
    co_yield nullptr;
    if (info->PostRunPopupHandler) {
        auto popups = info->PostRunPopupHandler->ShowPopups(*this, m_hasQuitRun);
        if (popups) co_yield std::move(*popups);
    }
    Events()->Send(LeaveRunEventArgs{});
    const auto& upload = Services()->TweakData.UploadProgressAfterRun;
    // Progress is uploaded just for the event types listed in the tweak data: with a list of
    // Streak alone, a Battle run skips both steps. The local save comes first, ahead of the wait
    // for the cloud.
    if (std::find(upload.begin(), upload.end(), info->EventType) != upload.end()) {
        if (m_eventServices->SaveToLocalStorage) m_eventServices->SaveToLocalStorage();
        if (m_eventServices->SynchronizeWithCloud) co_yield m_eventServices->SynchronizeWithCloud();
    }
    if (info->RunSetupHUD) info->RunSetupHUD->Cleanup();
    if (m_eventServices->DisposeGameplayModifierCommands) m_eventServices->DisposeGameplayModifierCommands();
    if (Services()->StartPerformanceMeasure) Services()->StartPerformanceMeasure("Run");
    SendLiveEventAnalytics(LiveEventAnalyticsAction::End);
    if (info->RunLeaveHandler) {
        // The leave task is polled once per frame, and its failure is rethrown out of this
        // routine. Static batching is released after the handler has finished.
        auto leave = info->RunLeaveHandler->OnLeaveAsync(info);
        if (leave) {
            while (!leave->IsCompleted()) co_yield nullptr;
            if (leave->IsFaulted()) std::rethrow_exception(leave->Exception());
        }
    }
    if (Services()->StaticBatching) Services()->StaticBatching->Release();
}

void EventRunState::SendLiveEventAnalytics(LiveEventAnalyticsAction action) {
    if (auto analytics = m_eventServices->LiveEventAnalytics) {
        const auto type = m_startEventRunInfo->EventType;
        // Streak and Battle report under their own name and event id. Other types report through
        // the active modifier events, which is why Initialize appends the coin rush type for
        // ScoreEvent and NewArena.
        if (type == EventRunType::Streak || type == EventRunType::Battle) {
            analytics->SendEvent(action, ToString(type), m_startEventRunInfo->EventId, m_runStartTime);
        } else {
            analytics->TrySendEvents(action, m_startEventRunInfo->ActiveModifierEvents, m_runStartTime);
        }
    }
    // The time is updated after sending: an End event carries the time stored at Start and then
    // clears it, so a further End without a new Start carries none. Without a server clock it
    // stays empty.
    if (action == LiveEventAnalyticsAction::Start) {
        m_runStartTime =
            m_eventServices->ServerNow ? std::optional<Runtime::DateTime>(m_eventServices->ServerNow()) : std::nullopt;
    } else {
        m_runStartTime.reset();
    }
}

RewardList EventRunState::GetRewardsToLose() {
    if (m_startEventRunInfo->EventType != EventRunType::Gameplay) return {};
    // A missing logic, or one of another kind, gives null here and leads to an empty list. Rewards
    // are at stake just when the gameplay event is a golden pig, whose reward panel is converted.
    const auto* logic = dynamic_cast<const GameplayEventRunLogic*>(m_startEventRunInfo->RunLogic.get());
    const auto* goldenPig =
        logic != nullptr
            ? dynamic_cast<const ServerEvents::GameplayGoldenPigEventConfiguration*>(logic->GameplayEvent.get())
            : nullptr;
    if (goldenPig == nullptr || !m_eventServices->RewardConverter) return {};
    return Rewards::ToList(m_eventServices->RewardConverter->Convert(
        goldenPig->RewardPanel, GameServer::Common::Models::Rewards::RewardSource::GameplayEvent));
}

// CleanUp runs first, so timer and refill callbacks are gone before the leave routine starts.
// RunFailed, as QuitRun sends it, cleans up and leaves; CleanUpRun stops after the cleanup. The
// routine works on the state itself, which must outlive it.
void DefaultGameRunChangeHandler::OnGameRunChange(EventRunState& state, const RunFinishedEventArgs& eventArgs) {
    state.CleanUp();
    if (eventArgs.EventType != RunFinishedEventType::CleanUpRun) BaseRunState::StartRoutine(state.LeaveRun());
}

}  // namespace Brask::Tezra::GameStates
