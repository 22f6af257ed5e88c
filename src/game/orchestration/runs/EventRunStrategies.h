#pragma once
// The strategy objects the event-run providers put into an event run's
// description, with what each is built from. Their behaviour comes with the
// run logics and outcomes, the post-run popups and the setup HUDs of the
// event run states; until then each only keeps what it was given.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
struct EventDefinition;
}
namespace Brask::Tezra::Competitive {
class IAQBScoreSubmissionHandler;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
struct PlayerProfile;
}

namespace Brask::Tezra::GameStates {

using EventDefinitionPtr = std::shared_ptr<const Events::EventDefinition>;

// The run logics.
class DefaultRunLogic final : public IRunLogic {
public:
    DefaultRunLogic(EventDefinitionPtr definition, std::optional<RunFinishedEventType> forcedFinishType,
                    bool showVideoButton)
        : Definition(std::move(definition)), ForcedFinishType(forcedFinishType), ShowVideoButton(showVideoButton) {}
    EventDefinitionPtr Definition;
    std::optional<RunFinishedEventType> ForcedFinishType;
    bool ShowVideoButton;
};

class ClanBattleRunLogic final : public IRunLogic {
public:
    explicit ClanBattleRunLogic(EventDefinitionPtr definition) : Definition(std::move(definition)) {}
    EventDefinitionPtr Definition;
};

class ScoreEventRunLogic final : public IRunLogic {
public:
    explicit ScoreEventRunLogic(EventDefinitionPtr definition) : Definition(std::move(definition)) {}
    EventDefinitionPtr Definition;
};

class GameplayEventRunLogic final : public IRunLogic {
public:
    GameplayEventRunLogic(EventDefinitionPtr definition,
                          std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event)
        : Definition(std::move(definition)), GameplayEvent(std::move(event)) {}
    EventDefinitionPtr Definition;
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> GameplayEvent;
};

class BracketTournamentEventRunLogic final : public IRunLogic {
public:
    BracketTournamentEventRunLogic(EventDefinitionPtr definition,
                                   std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> opponent,
                                   int32_t opponentScore)
        : Definition(std::move(definition)), OpponentProfile(std::move(opponent)), OpponentScore(opponentScore) {}
    EventDefinitionPtr Definition;
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> OpponentProfile;
    int32_t OpponentScore;
};

// The run outcomes.
class DefaultRunOutcome final : public IRunOutcome {};

class ScoreRunOutcome final : public IRunOutcome {
public:
    explicit ScoreRunOutcome(std::shared_ptr<IRunValidationManager> validator) : Validator(std::move(validator)) {}
    std::shared_ptr<IRunValidationManager> Validator;
};

// The setup HUDs.
class DefaultRunSetupHUD final : public IRunSetupHUD {};
class ClanBattleRunSetupHUD final : public IRunSetupHUD {};
class ScoreEventSetupHUD final : public IRunSetupHUD {};
class BracketRunSetupHUD final : public IRunSetupHUD {};

// The post-run popups.
class DefaultPostRunPopupHandler final : public IPostRunPopupHandler {};
class ClanStreakPostRunPopupHandler final : public IPostRunPopupHandler {};
class ClanBattlePostRunPopupHandler final : public IPostRunPopupHandler {};

class ScoreEventPostRunPopupHandler final : public IPostRunPopupHandler {
public:
    explicit ScoreEventPostRunPopupHandler(std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> submission)
        : ScoreSubmission(std::move(submission)) {}
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> ScoreSubmission;
};

class GameplayEventPostRunPopupHandler final : public IPostRunPopupHandler {
public:
    explicit GameplayEventPostRunPopupHandler(Runtime::Guid eventId) : EventId(eventId) {}
    Runtime::Guid EventId;
};

class BracketTournamentEventRunPopupHandler final : public IPostRunPopupHandler {
public:
    BracketTournamentEventRunPopupHandler(std::string eventId, Runtime::Guid runTicketId)
        : EventId(std::move(eventId)), RunTicketId(runTicketId) {}
    std::string EventId;
    Runtime::Guid RunTicketId;
};

// Cleans the event run up at every run change and leaves it, except for a clean-up-only change.
class DefaultGameRunChangeHandler final : public IGameRunChangeEventHandler {
public:
    void OnGameRunChange(EventRunState& state, const RunFinishedEventArgs& eventArgs) override;
};

}  // namespace Brask::Tezra::GameStates
