/*
 * Builds the description of an arena run, sets up its HUD and reports its finish. The provider's
 * Get turns an event definition into run info that carries the HUD builder, the handlers, the
 * validator and the outcome. While the run lasts, the HUD builder and the run logic both read that
 * info through the shared EventRunState, and each looks up one metadata entry that may be absent.
 * Init has to come before FinishRun, which otherwise logs an error and sends nothing.
 */
#include "events/content/arena/ArenaEventRun.h"

#include <utility>

#include "bootstrap/ports/run/RunSeed.h"
#include "engine/Debug.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/competitive/ArenaRunRecording.h"
#include "game/run/RunStateContracts.h"
#include "game/screens/RunScreenContracts.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Events::Arena {

using GameStates::RunFinishedEventType;

ArenaEventDefinitionFactory::ArenaEventDefinitionFactory(std::shared_ptr<const EventDefinition> defaultEventDefinition,
                                                         std::shared_ptr<const EventDefinition> overrideEventDefinition)
    : m_defaultEventDefinition(std::move(defaultEventDefinition)),
      m_overrideEventDefinition(std::move(overrideEventDefinition)) {
    // The override may be null, the default may not: Create dereferences it whenever there is no
    // override.
    if (!m_defaultEventDefinition) throw Runtime::ArgumentNullException("defaultEventDefinition");
}

std::shared_ptr<EventDefinition> ArenaEventDefinitionFactory::Create(const std::string& levelId) {
    const EventDefinition& source = m_overrideEventDefinition ? *m_overrideEventDefinition : *m_defaultEventDefinition;
    // The deep copy is needed because the next lines write to it; the source is shared and has to
    // stay as it is for the next level.
    std::shared_ptr<EventDefinition> copy = EventDefinitionExtensions::GetDeepCopy(source);
    // Seed and id both come from the level id, so they replace whatever the source definition
    // held.
    copy->BaseSeed = ::Brask::Tezra::Run::RunSeed::GetHashFromString(levelId);
    copy->EventId = levelId;
    return copy;
}

std::shared_ptr<Run::IRunHud> NewArenaSetupHUD::CreateHUD(GameStates::EventRunState& state, Run::IRunStateRun&) {
    Run::IRunScreens* screens = state.RunScreens();
    // No screens and a failed HUD creation end the same way: an error is logged and the caller
    // gets null, before any countdown starts.
    std::shared_ptr<Run::IRunHud> hud = screens != nullptr ? screens->CreateHud() : nullptr;
    if (!hud) {
        Engine::Debug::LogError("The arena run's HUD could not be created.");
        return nullptr;
    }
    hud->SetHudScoringState(Run::RunType::Arena);
    const auto& info = state.StartEventRunInfo();
    // The countdown is optional. Without run info or a "kickOutTime" entry the lookup gives null
    // and the HUD is returned without one.
    if (const auto* kickOut =
            info ? GameStates::TryGetMetadata<Runtime::DateTime>(info->Metadata, "kickOutTime") : nullptr) {
        StartCountdown(*kickOut);
    }
    return hud;
}

std::optional<Engine::Routine> NewArenaEventPostRunHandler::ShowPopups(GameStates::EventRunState&, bool) {
    throw Runtime::NotImplementedException();
}

std::optional<Runtime::Task<void>> NewArenaEventPostRunHandler::OnLeaveAsync(std::shared_ptr<Run::StartRunInfo>) {
    throw Runtime::NotImplementedException();
}

NewArenaRunInfoProvider::NewArenaRunInfoProvider(std::vector<std::string> birds, std::string eventId,
                                                 std::shared_ptr<NewArenaEventPostRunHandler> postRunPopupHandler,
                                                 int32_t usedRestartMatchCount, int32_t usedReloadRoomCount,
                                                 std::vector<Run::LevelGemsSpentEntry> gemsSpent,
                                                 Runtime::DateTime kickOutTime,
                                                 std::shared_ptr<IArenaEventDefinitionFactory> eventDefinitionFactory,
                                                 std::shared_ptr<Competitive::IArenaFactory> arenaFactory)
    : m_birds(std::move(birds)),
      m_eventId(std::move(eventId)),
      m_postRunPopupHandler(std::move(postRunPopupHandler)),
      m_usedRestartMatchCount(usedRestartMatchCount),
      m_usedReloadRoomCount(usedReloadRoomCount),
      m_gemsSpent(std::move(gemsSpent)),
      m_kickOutTime(kickOutTime),
      m_eventDefinitionFactory(std::move(eventDefinitionFactory)),
      m_arenaFactory(std::move(arenaFactory)) {}

std::shared_ptr<GameStates::StartEventRunInfo> NewArenaRunInfoProvider::Get(const RunEventSetupData& setupData) {
    // Checked first because the reference below and several fields of the info are taken from the
    // definition.
    if (!setupData.eventDefinition) throw Runtime::ArgumentNullException("eventDefinition");
    const EventDefinition& definition = *setupData.eventDefinition;
    auto info = std::make_shared<GameStates::StartEventRunInfo>();
    info->EventType = GameStates::EventRunType::NewArena;
    info->EventId = m_eventId;
    info->GameRunChangeHandler = std::make_shared<GameStates::DefaultGameRunChangeHandler>();
    // Each call makes a new setup HUD, so two runs do not share one countdown.
    info->RunSetupHUD = std::make_shared<NewArenaSetupHUD>();
    info->CanSelectSpells = definition.SpellsAllowed;
    // One handler object fills both roles, the popups after the run and the leaving of it, so both
    // share its state and lifetime.
    info->PostRunPopupHandler = m_postRunPopupHandler;
    info->RunLeaveHandler = m_postRunPopupHandler;
    info->PickYourFlockAmount = GetPickYourFlockAmount(definition);
    info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
        std::make_shared<RunValidation::Common::RunValidationClientContext>(), 2);
    info->GameplayModifiers = definition.GameplayModifiers;
    // The outcome gets the same validator as the info, so it has to be created after the line that
    // sets RunValidator; before that it would receive an empty pointer.
    info->RunOutcome = std::make_shared<GameStates::ScoreRunOutcome>(info->RunValidator);
    return info;
}

NewArenaEventRunLogic::NewArenaEventRunLogic(GameStates::EventDefinitionPtr eventDefinition,
                                             std::vector<std::string> allowedBirds,
                                             std::shared_ptr<IArenaEventDefinitionFactory> eventDefinitionFactory,
                                             std::shared_ptr<Competitive::IArenaFactory> arenaFactory,
                                             std::optional<RunFinishedEventType> onlyAllowedRunFinishedEventType)
    : DefaultRunLogic(std::move(eventDefinition), onlyAllowedRunFinishedEventType, true),
      AllowedBirds(std::move(allowedBirds)),
      m_eventDefinitionFactory(std::move(eventDefinitionFactory)),
      m_arenaFactory(std::move(arenaFactory)) {}

void NewArenaEventRunLogic::Init(GameStates::EventRunState& state) {
    // Stored before the base class runs its own Init, so an override called from there already
    // finds the state. The pointer does not own the state, which has to outlive its use here.
    m_state = &state;
    DefaultRunLogic::Init(state);
}

// Sends the finish event with the score ratio. Only a missing state or event bus stops it; a
// missing run, recording or score still sends the event, with a ratio of 0.
void NewArenaEventRunLogic::FinishRun(RunFinishedEventType type) {
    if (m_state == nullptr) {
        Engine::Debug::LogError("The arena run is finished before it was set up.");
        return;
    }
    auto bus = ResolveEventManager();
    if (!bus) {
        Engine::Debug::LogError("There is no event bus to finish the arena run on.");
        return;
    }
    std::shared_ptr<Run::RunProgress> progress;
    // Without a current run the progress stays null, which also keeps the ratio at 0.
    if (auto* run = m_state->GetRun()) progress = run->RunProgress();
    float ratio = 0.0f;
    const auto& info = m_state->StartEventRunInfo();
    // Two levels can be empty: the metadata entry may be missing, or it may hold a null recording.
    // Both are tested before the score is read.
    const auto* opponent =
        info ? GameStates::TryGetMetadata<std::shared_ptr<const ::Brask::Tezra::Competitive::ArenaRunRecording>>(
                   info->Metadata, "opponentRun")
             : nullptr;
    // A recording without a score would make the ratio infinite (or not a number).
    if (opponent != nullptr && *opponent && (*opponent)->TotalScore != 0 && progress) {
        // Both scores are converted before dividing, since an integer division would drop the
        // fraction: 1500 against 1000 gives 1.5, and 500 against 1000 gives 0.5 instead of 0.
        ratio = static_cast<float>(progress->GetTotalScore()) / static_cast<float>((*opponent)->TotalScore);
    }
    // The progress is moved into the event, so the ratio has to be worked out before this call.
    bus->Send(GameStates::RunFinishedEventArgs(type, m_state->StartRunInfo(), m_state->RunConfig(), false, 0,
                                               std::move(progress), {}, ratio));
}

void NewArenaEventRunLogic::EndRun(RunFinishedEventType) {
    // The opponent's recording is what the restart-match offer would show; nothing offers it yet.
    Runtime::Forget(ShowRestartMatchAndFinishRun());
}

Runtime::Task<void> NewArenaEventRunLogic::ShowRestartMatchAndFinishRun() { co_return; }

Runtime::Task<void> NewArenaEventRunLogic::OnNewOpponentBought() {
    // The finish event goes out first, while the HUD is still active and the setup HUD not yet
    // cleaned up by the restart.
    FinishRun(RunFinishedEventType::CleanUpRun);
    co_await RestartRunWithNewOpponent();
}

Runtime::Task<void> NewArenaEventRunLogic::RestartRunWithNewOpponent() {
    if (m_state == nullptr) co_return;
    // The HUD, its object, the run info and its setup HUD are each checked, so a run that was only
    // partly set up is cleaned up as far as it got.
    if (const auto& hud = m_state->HUD()) {
        if (Engine::GameObject* object = hud->HudObject()) object->SetActive(false);
    }
    if (const auto& info = m_state->StartEventRunInfo()) {
        if (info->RunSetupHUD) info->RunSetupHUD->Cleanup();
    }
    co_return;
}

void NewArenaEventRunLogic::RestartRunWithSameOpponent(int32_t) {}

}  // namespace Brask::Tezra::Events::Arena
