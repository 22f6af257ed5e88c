#pragma once
// The providers that start the description of a live-event run, one per
// event run type. Each makes a new StartEventRunInfo with the event's
// options and the strategy objects of its run type; the run event generator
// fills in the plain run description afterwards.

#include <cstdint>
#include <memory>

#include "game/orchestration/runs/StartEventRunInfo.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
struct RunEventSetupData;
struct BracketTournamentRunEventState;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Competitive {
class IAQBScoreSubmissionHandler;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}

namespace Brask::Tezra::GameStates {

class IStartEventRunInfoProvider {
public:
    virtual ~IStartEventRunInfoProvider() = default;
    virtual std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) = 0;
};

class ClanStreakEventRunInfoProvider final : public IStartEventRunInfoProvider {
public:
    std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;
};

class ClanBattleEventRunInfoProvider final : public IStartEventRunInfoProvider {
public:
    std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;
};

// Its post-run popups submit the score through the score tournament's handler.
class ScoreEventRunInfoProvider final : public IStartEventRunInfoProvider {
public:
    explicit ScoreEventRunInfoProvider(std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> scoreSubmission);
    std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;

private:
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> m_scoreSubmission;
};

// Writes "level_id": the chosen tile's 1-based place among the event's tiles
// that have run settings, or "-1" when it has none (or there is no such tile).
class GameplayEventRunInfoProvider final : public IStartEventRunInfoProvider {
public:
    GameplayEventRunInfoProvider(
        Runtime::Guid eventId,
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event,
        int32_t chosenTileIndex);
    std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;

private:
    Runtime::Guid m_eventId;
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> m_event;
    int32_t m_chosenTileIndex;
};

// Leaves EventId empty: the round's event id goes to its post-run popups.
class BracketEventRunInfoProvider final : public IStartEventRunInfoProvider {
public:
    explicit BracketEventRunInfoProvider(std::shared_ptr<const Events::BracketTournamentRunEventState> roundState);
    std::shared_ptr<StartEventRunInfo> Get(const Events::RunEventSetupData& setupData) override;

private:
    std::shared_ptr<const Events::BracketTournamentRunEventState> m_roundState;
};

}  // namespace Brask::Tezra::GameStates
