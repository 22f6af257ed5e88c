/*
 * Answers questions about the current run by following it from the service locator's RunInfo to
 * its start info. CurrentRunProvider treats a missing run in two ways: yes/no and state queries
 * give false or an empty string, while queries for a room or level go through RequireRun and
 * throw. RunContextResolver and CurrentEventRunChecker read the event kind by casting the start
 * info to its event form. The list of run states is the one result kept between calls.
 */
#include "game/level/LevelDefinitions.h"
#include "game/run/setup/CurrentRunServices.h"

#include <utility>

#include "bootstrap/commons/system/IsRunStateAttribute.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Run {

// The name-based IsSagaRun below lists the same four types separately, so a type added here has to
// be added there too.
bool IsSagaRunType(RunType runType) {
    return runType == RunType::Normal || runType == RunType::Boss || runType == RunType::ScoreLevel ||
           runType == RunType::HuntLevel;
}

bool IsTutorialRunType(RunType runType) { return runType == RunType::Tutorial || runType == RunType::SpellTutorial; }

IRun* CurrentRunProvider::GetCurrentRun() {
    // Looked up afresh on each call, so the answer follows whichever RunInfo is registered at that
    // moment. A missing RunInfo and a RunInfo without a run look the same to callers.
    auto runInfo = ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// Turns the null of GetCurrentRun into an exception, so that callers can use the reference without
// a test of their own.
IRun& CurrentRunProvider::RequireRun() {
    IRun* run = GetCurrentRun();
    if (run == nullptr) throw Runtime::InvalidOperationException("No run is being played.");
    return *run;
}

int32_t CurrentRunProvider::CurrentRoomIndex() {
    IRoom* room = RequireRun().CurrentRoom();
    if (room == nullptr) throw Runtime::InvalidOperationException("The current run has no current room.");
    return room->RoomIndex();
}

std::string CurrentRunProvider::GetCurrentLevelId() {
    const auto& info = RequireRun().StartRunInfo();
    if (!info || !info->LevelDefinition) throw Runtime::InvalidOperationException("The current run has no level.");
    return info->LevelDefinition->ID;
}

// Needs only the run's description, so it still answers for a run without a level definition,
// where GetCurrentLevelId throws.
int32_t CurrentRunProvider::GetCurrentLevelIndex() {
    const auto& info = RequireRun().StartRunInfo();
    if (!info) throw Runtime::InvalidOperationException("The current run has no description.");
    return info->TotalLevelNumber;
}

bool CurrentRunProvider::IsSagaRun() {
    IRun* run = GetCurrentRun();
    return run != nullptr && IsSagaRunType(run->RunType());
}

bool CurrentRunProvider::IsTutorialRun() {
    IRun* run = GetCurrentRun();
    return run != nullptr && IsTutorialRunType(run->RunType());
}

std::string CurrentRunProvider::GetCurrentRunState() {
    IRun* run = GetCurrentRun();
    return run != nullptr ? Runtime::EnumToString(run->RunState()) : std::string();
}

bool CurrentRunProvider::IsSagaRun(const std::string& runTypeName) {
    // Compares names instead of values, for callers that hold only the type's text. The order of
    // the list has no effect on the result.
    for (RunType type : {RunType::Normal, RunType::Boss, RunType::HuntLevel, RunType::ScoreLevel}) {
        if (runTypeName == Runtime::EnumToString(type)) return true;
    }
    return false;
}

bool CurrentRunProvider::IsSagaOrTutorialRun(const std::string& runTypeName) {
    return IsSagaRun(runTypeName) || runTypeName == Runtime::EnumToString(RunType::Tutorial) ||
           runTypeName == Runtime::EnumToString(RunType::SpellTutorial);
}

bool RunContextResolver::IsInContext(RunContext context, const IRun* run) {
    // Default is answered here and never reaches the switch, whose last branch is therefore left
    // with values outside the enum. With a null run even such a value gives false instead of
    // throwing.
    if (run == nullptr || context == RunContext::Default) return false;
    // Null for a plain description and for a missing one; both contexts below test it before use.
    const auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(run->StartRunInfo().get());
    switch (context) {
        case RunContext::GoldenPigChallenge: {
            if (run->RunType() != RunType::Event || eventInfo == nullptr ||
                eventInfo->EventType != GameStates::EventRunType::Gameplay) {
                return false;
            }
            // The same narrowing as GoldenPigEventOf in CardDealerChoice.cpp, with the run type
            // checked in addition. The two should change together, or a run could get the
            // golden-pig dealer without being in this context.
            const auto* logic = dynamic_cast<const GameStates::GameplayEventRunLogic*>(eventInfo->RunLogic.get());
            return logic != nullptr &&
                   dynamic_cast<const GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration*>(
                       logic->GameplayEvent.get()) != nullptr;
        }
        // The event type alone decides here; the run logic is not looked at.
        case RunContext::Arena:
            return run->RunType() == RunType::Event && eventInfo != nullptr &&
                   eventInfo->EventType == GameStates::EventRunType::NewArena;
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "context", "Unknown run context " + std::to_string(static_cast<int32_t>(context)) + ".");
    }
}

CurrentEventRunChecker::CurrentEventRunChecker(std::shared_ptr<GameStates::IGameStateMachine> gameStateController,
                                               std::shared_ptr<ICurrentRunProvider> currentRunProvider)
    : m_gameStateController(std::move(gameStateController)), m_currentRunProvider(std::move(currentRunProvider)) {
    if (!m_gameStateController) throw Runtime::ArgumentNullException("gameStateController");
    if (!m_currentRunProvider) throw Runtime::ArgumentNullException("currentRunProvider");
}

bool CurrentEventRunChecker::IsCurrentlyPlayingEvent(GameStates::EventRunType eventRunType) {
    // HasCurrentState guards the call to CurrentState after it. Testing the game state before the
    // run means that an event run still held by RunInfo does not count once the game is in another
    // state.
    if (!m_gameStateController->HasCurrentState() ||
        m_gameStateController->CurrentState() != ::Code::System::GameState::EventRun) {
        return false;
    }
    IRun* run = m_currentRunProvider->GetCurrentRun();
    if (run == nullptr) return false;
    const auto* info = dynamic_cast<const GameStates::StartEventRunInfo*>(run->StartRunInfo().get());
    return info != nullptr && info->EventType == eventRunType;
}

bool StartEventRunDataProvider::ContainsValidEventInfo(const StartRunInfo& info) {
    // A Tutorial level is refused even when the description is an event one. SpellTutorial is not
    // covered by this test, and a description without a level goes straight on to the cast.
    if (info.LevelDefinition && info.LevelDefinition->m_runType == RunType::Tutorial) {
        return false;
    }
    return dynamic_cast<const GameStates::StartEventRunInfo*>(&info) != nullptr;
}

// Does not repeat the Tutorial test, so it can return an event description that
// ContainsValidEventInfo refuses. The reference points into the given info and lasts only as long
// as that does.
const GameStates::StartEventRunInfo& StartEventRunDataProvider::GetEventInfo(const StartRunInfo& info) {
    const auto* eventInfo = dynamic_cast<const GameStates::StartEventRunInfo*>(&info);
    if (eventInfo == nullptr) throw Runtime::InvalidCastException("The run description is no event-run description.");
    return *eventInfo;
}

const std::vector<::Code::System::GameState>& RunStateProvider::RunStates() {
    // Filled on the first call and never changed afterwards, so the returned reference stays valid
    // between calls. The order is the one in which EnumValues lists the states.
    static const std::vector<::Code::System::GameState> states = [] {
        std::vector<::Code::System::GameState> marked;
        for (::Code::System::GameState state : Runtime::EnumValues<::Code::System::GameState>()) {
            if (::Tezra::Run::IsRunStateAttribute::IsDefined(state)) marked.push_back(state);
        }
        return marked;
    }();
    return states;
}

}  // namespace Brask::Tezra::Run
