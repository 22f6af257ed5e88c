/*
 * Builds the start description of an event run, one provider per run type. The helper Begin checks
 * the event definition, sets the options all types share and makes the validator; each Get then
 * adds the run logic, outcome, setup HUD and popup handler of its type. Begin has to come first,
 * because the code after it dereferences the definition unchecked and the score outcomes take the
 * validator it made. Each call makes new strategy objects, while the event definition is handed on
 * as a shared reference.
 */
#include "game/orchestration/runs/EventRunInfoProviders.h"

#include <string>
#include <utility>

#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/events/EventRunSetup.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {

namespace {

// What every provider sets alike, with the run-validation log of `logVersion`.
std::shared_ptr<StartEventRunInfo> Begin(const Events::RunEventSetupData& setupData, EventRunType type,
                                         int32_t logVersion) {
    if (!setupData.eventDefinition) throw Runtime::ArgumentNullException("eventDefinition");
    const Events::EventDefinition& definition = *setupData.eventDefinition;
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventType = type;
    info->GameRunChangeHandler = std::make_shared<DefaultGameRunChangeHandler>();
    info->CanSelectSpells = definition.SpellsAllowed;
    info->PickYourFlockAmount = Events::GetPickYourFlockAmount(definition);
    info->GameplayModifiers = definition.GameplayModifiers;
    // The log version is 1 for streak and gameplay runs and 2 for battle, score and bracket runs,
    // the three whose outcome is a ScoreRunOutcome.
    info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
        std::make_shared<RunValidation::Common::RunValidationClientContext>(), logVersion);
    return info;
}

}  // namespace

std::shared_ptr<StartEventRunInfo> ClanStreakEventRunInfoProvider::Get(const Events::RunEventSetupData& setupData) {
    auto info = Begin(setupData, EventRunType::Streak, 1);
    info->EventId = setupData.eventDefinition->EventId;
    // No finish type is forced, so the run ends with the result it is given; the last argument
    // turns on the video button of the out-of-birds offer.
    info->RunLogic = std::make_shared<DefaultRunLogic>(setupData.eventDefinition, std::nullopt, true);
    info->RunOutcome = std::make_shared<DefaultRunOutcome>();
    info->RunSetupHUD = std::make_shared<DefaultRunSetupHUD>();
    info->PostRunPopupHandler = std::make_shared<ClanStreakPostRunPopupHandler>();
    return info;
}

std::shared_ptr<StartEventRunInfo> ClanBattleEventRunInfoProvider::Get(const Events::RunEventSetupData& setupData) {
    auto info = Begin(setupData, EventRunType::Battle, 2);
    info->EventId = setupData.eventDefinition->EventId;
    info->RunLogic = std::make_shared<ClanBattleRunLogic>(setupData.eventDefinition);
    // The outcome gets the validator the description carries, so its score is checked against this
    // run's own log; another validator would bring a separate one.
    info->RunOutcome = std::make_shared<ScoreRunOutcome>(info->RunValidator);
    info->RunSetupHUD = std::make_shared<ClanBattleRunSetupHUD>();
    info->PostRunPopupHandler = std::make_shared<ClanBattlePostRunPopupHandler>();
    return info;
}

ScoreEventRunInfoProvider::ScoreEventRunInfoProvider(
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> scoreSubmission)
    : m_scoreSubmission(std::move(scoreSubmission)) {}

std::shared_ptr<StartEventRunInfo> ScoreEventRunInfoProvider::Get(const Events::RunEventSetupData& setupData) {
    auto info = Begin(setupData, EventRunType::ScoreEvent, 2);
    info->EventId = setupData.eventDefinition->EventId;
    info->RunLogic = std::make_shared<ScoreEventRunLogic>(setupData.eventDefinition);
    info->RunOutcome = std::make_shared<ScoreRunOutcome>(info->RunValidator);
    info->RunSetupHUD = std::make_shared<ScoreEventSetupHUD>();
    info->PostRunPopupHandler = std::make_shared<ScoreEventPostRunPopupHandler>(m_scoreSubmission);
    return info;
}

GameplayEventRunInfoProvider::GameplayEventRunInfoProvider(
    Runtime::Guid eventId, std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event,
    int32_t chosenTileIndex)
    : m_eventId(eventId), m_event(std::move(event)), m_chosenTileIndex(chosenTileIndex) {
    // Get uses the configuration without a check, so a null one is refused when the provider is
    // made. The test reads the member because the parameter has been moved from.
    if (!m_event) throw Runtime::ArgumentNullException("event");
}

std::shared_ptr<StartEventRunInfo> GameplayEventRunInfoProvider::Get(const Events::RunEventSetupData& setupData) {
    auto info = Begin(setupData, EventRunType::Gameplay, 1);
    const Events::EventDefinition& definition = *setupData.eventDefinition;
    info->EventId = definition.EventId;
    info->RunLogic = std::make_shared<GameplayEventRunLogic>(setupData.eventDefinition, m_event);
    info->RunOutcome = std::make_shared<DefaultRunOutcome>();
    info->RunSetupHUD = std::make_shared<DefaultRunSetupHUD>();
    // The popup handler gets the id given to the constructor, whereas EventId comes from the
    // definition; the two are separate inputs and are not compared here.
    info->PostRunPopupHandler = std::make_shared<GameplayEventPostRunPopupHandler>(m_eventId);

    const auto& tiles = m_event->TilesOrEmpty();
    int32_t levelId = -1;
    // The order of the tests matters: a negative index would become a huge number in the cast, and
    // the size test must pass before the tile is read.
    const bool chosenHasRun = m_chosenTileIndex >= 0 && static_cast<size_t>(m_chosenTileIndex) < tiles.size() &&
                              tiles[static_cast<size_t>(m_chosenTileIndex)].RunSettings.has_value();
    if (chosenHasRun) {
        // Counts the tiles with run settings up to and including the chosen one. With settings on
        // tiles 0, 2 and 3, choosing tile 2 gives 2 and tile 3 gives 3; choosing tile 1 never gets
        // here and keeps -1.
        int32_t position = 0;
        for (int32_t i = 0; i <= m_chosenTileIndex; ++i) {
            if (tiles[static_cast<size_t>(i)].RunSettings.has_value()) ++position;
        }
        levelId = position;
    }
    info->Metadata["level_id"] = std::to_string(levelId);
    // The other providers leave these two at the defaults of StartEventRunInfo.
    // BaseRunSetupHUD::CreateHUD passes them to the HUD.
    info->RestartAllowed = definition.RestartAllowed;
    info->ShuffleAllowed = definition.ShuffleAllowed;
    return info;
}

BracketEventRunInfoProvider::BracketEventRunInfoProvider(
    std::shared_ptr<const Events::BracketTournamentRunEventState> roundState)
    : m_roundState(std::move(roundState)) {
    if (!m_roundState) throw Runtime::ArgumentNullException("roundState");
}

std::shared_ptr<StartEventRunInfo> BracketEventRunInfoProvider::Get(const Events::RunEventSetupData& setupData) {
    auto info = Begin(setupData, EventRunType::BracketTournament, 2);
    // The round state is read at each Get, not when the provider is made. This run logic forces
    // BracketTournamentCompleted as the finish type.
    info->RunLogic = std::make_shared<BracketTournamentEventRunLogic>(
        setupData.eventDefinition, m_roundState->OpponentProfile, m_roundState->OpponentScore);
    // ScoreRunOutcome counts any finish but RunFailed as a success, so it accepts the forced type;
    // DefaultRunOutcome looks for RunCompleted and would report no victory.
    info->RunOutcome = std::make_shared<ScoreRunOutcome>(info->RunValidator);
    info->RunSetupHUD = std::make_shared<BracketRunSetupHUD>();
    info->PostRunPopupHandler =
        std::make_shared<BracketTournamentEventRunPopupHandler>(m_roundState->EventId, m_roundState->RunTicket);
    return info;
}

}  // namespace Brask::Tezra::GameStates
