#pragma once
// What the early tutorial launch needs to start a run: the run's start
// information and the services that fill it and start it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/run/RunSeed.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Run {

// 0 for a normal run, 1 for a test run (a preset deck).
enum class RunMode : int32_t { Regular = 0, TestRun = 1 };

// Draws the randomisation seeds of a level's run from the tuning configuration.
class IRunSeedContainer {
public:
    virtual ~IRunSeedContainer() = default;
    virtual RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t index) = 0;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Run {

// The cards a run's deck is built from.
class IRunDeckProvider {
public:
    virtual ~IRunDeckProvider() = default;
    // A new list; none when the provider has no cards for the run.
    virtual std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() = 0;
};

// Every bird card of the player's collection (core and guest birds, no spells), in the
// repository's order. ArgumentNullException naming "gameCardRepository" for a missing repository.
class AllBirdsRunDeckProvider final : public IRunDeckProvider {
public:
    explicit AllBirdsRunDeckProvider(std::shared_ptr<Player::IGameCardRepository> gameCardRepository)
        : m_cards(std::move(gameCardRepository)) {
        if (!m_cards) throw Runtime::ArgumentNullException("gameCardRepository");
    }
    const std::shared_ptr<Player::IGameCardRepository>& Cards() const noexcept { return m_cards; }
    // InvalidOperationException when the repository cannot list cards.
    std::optional<std::vector<std::shared_ptr<Tezra::Cards::Card>>> Get() override {
        return m_cards->GetAllBirdCards();
    }

private:
    std::shared_ptr<Player::IGameCardRepository> m_cards;
};

// The per-run tuning of room construction (game/birds/RunConfig.h); start-up
// only passes it on.
struct RunConfig;

// The run pickups of event runs (game/birds/); start-up only passes it on.
class IRunPickupHandler;

// The description of a run: which chapter and level to play, with which
// seeds, deck and configuration. Event runs extend it.
struct StartRunInfo {
    StartRunInfo() = default;
    StartRunInfo(const StartRunInfo&) = default;
    StartRunInfo& operator=(const StartRunInfo&) = default;
    virtual ~StartRunInfo() = default;

    std::shared_ptr<Saga::ChapterDefinition> ChapterSettings;
    std::shared_ptr<Saga::LevelDefinition> LevelDefinition;
    int32_t TotalLevelNumber = 0;
    int32_t RunIndex = 0;
    bool UseUniqueTowersPerRoom = true;
    std::vector<RunSeed> RandomizationSeeds;
    std::shared_ptr<IRunDeckProvider> RunDeckProvider;
    RunMode Mode = RunMode::Regular;
    bool GiveBrandedSpell = false;
    Runtime::DateTime StartRunTime;
    std::shared_ptr<IRunPickupHandler> RunPickupHandler;
    std::shared_ptr<const Run::RunConfig> RunConfig;

    // A copy that plays the given seeds; the pickup handler is not carried
    // over.
    virtual std::shared_ptr<StartRunInfo> CreateCloneWithNewSeed(std::vector<RunSeed> randomSeeds) const {
        auto clone = std::make_shared<StartRunInfo>(*this);
        clone->RandomizationSeeds = std::move(randomSeeds);
        clone->RunPickupHandler.reset();
        return clone;
    }
};

// Builds a run's configuration from the player's progress.
class IRunConfigFromPlayerProgressFactory {
public:
    virtual ~IRunConfigFromPlayerProgressFactory() = default;
    virtual std::shared_ptr<const RunConfig> Create(const StartRunInfo& startRunInfo) = 0;
};

class IRunEntryPoint {
public:
    virtual ~IRunEntryPoint() = default;
    // Requests the first-time tutorial state; the run waits for
    // `pendingInitialization` before it lets the player play.
    virtual void PlayFtueRun(std::shared_ptr<const StartRunInfo> startRunInfo,
                             Runtime::Task<bool> pendingInitialization) = 0;
};

}  // namespace Brask::Tezra::Run
