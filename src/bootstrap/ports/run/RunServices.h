#pragma once
// What the early tutorial launch needs to start a run: the run's start
// information and the services that fill it and start it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Run {

enum class RunMode : int32_t { Regular = 0 };

struct RunSeed {
    int32_t Seed = 0;
};

// Draws the randomisation seeds of a level's run from the tuning configuration.
class IRunSeedContainer {
public:
    virtual ~IRunSeedContainer() = default;
    virtual RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t index) = 0;
};

// The birds a run deals from.
class IRunDeckProvider {
public:
    virtual ~IRunDeckProvider() = default;
};

// Every bird of the player's collection.
class AllBirdsRunDeckProvider final : public IRunDeckProvider {
public:
    explicit AllBirdsRunDeckProvider(std::shared_ptr<Player::IGameCardRepository> cards) : m_cards(std::move(cards)) {}
    const std::shared_ptr<Player::IGameCardRepository>& Cards() const noexcept { return m_cards; }

private:
    std::shared_ptr<Player::IGameCardRepository> m_cards;
};

struct RunConfig {};

struct StartRunInfo {
    std::shared_ptr<Saga::ChapterDefinition> ChapterSettings;
    std::shared_ptr<Saga::LevelDefinition> LevelDefinition;
    int32_t TotalLevelNumber = 0;
    int32_t RunIndex = 0;
    bool UseUniqueTowersPerRoom = false;
    std::vector<RunSeed> RandomizationSeeds;
    std::shared_ptr<IRunDeckProvider> RunDeckProvider;
    RunMode Mode = RunMode::Regular;
    bool GiveBrandedSpell = false;
    Runtime::DateTime StartRunTime;
    std::shared_ptr<const Run::RunConfig> RunConfig;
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
