#pragma once
// Small services around a level run: the facts of a level by total level number, whether a run
// costs a unit of energy when it starts, the saga energy charged at a run's first shot, the
// winning-streak notifications, the stars gained kept on the device and the count of a chapter's
// levels. The two energy systems never
// charge one run: while saga energy applies to the current run, no unit of energy is lost.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/game/run/RunType.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Saga {
class IEnergyController;
class IEnergyProvider;
class ILevelCatalogue;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Progression {
class IReadOnlyInfiniteHeartController;
}
namespace Brask::Tezra::Player {
class ILevelProgress;
}
namespace Brask::Tezra::Run {
struct FireSlingshotEventArgs;
struct RunStartedEventArgs;
class ICurrentRunProvider;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Levels {

class ILevelInfoProvider {
public:
    virtual ~ILevelInfoProvider() = default;
    virtual bool IsTutorialLevel(int32_t levelNumber) = 0;
    virtual bool IsSagaLevel(int32_t levelNumber) = 0;
    virtual bool IsBossLevel(int32_t levelNumber) = 0;
    virtual bool IsLastLevelInChapter(int32_t levelNumber) = 0;
    virtual bool HasCompletedLevel(int32_t levelNumber) = 0;
    virtual bool HasBirdKey(int32_t levelNumber) = 0;
    virtual Run::RunType GetRunType(int32_t levelNumber) = 0;
};

using BirdUnlockConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Flock::BirdUnlockConfiguration>;

// A level the catalogue does not hold is neither a tutorial, a saga nor a boss level, and not
// completed. Boss levels are those the loaded definition calls so (a boss or the Boss run type).
class LevelInfoProvider final : public ILevelInfoProvider {
public:
    using Interfaces = std::tuple<ILevelInfoProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Saga::ILevelCatalogue>, std::shared_ptr<Player::ILevelProgress>,
                                    std::shared_ptr<BirdUnlockConfigurationProvider>>;

    LevelInfoProvider(std::shared_ptr<Saga::ILevelCatalogue> levels, std::shared_ptr<Player::ILevelProgress> progress,
                      std::shared_ptr<BirdUnlockConfigurationProvider> birdUnlockConfigurationProvider);

    bool IsTutorialLevel(int32_t levelNumber) override;
    bool IsSagaLevel(int32_t levelNumber) override;
    bool IsBossLevel(int32_t levelNumber) override;
    bool IsLastLevelInChapter(int32_t levelNumber) override;
    bool HasCompletedLevel(int32_t levelNumber) override;
    bool HasBirdKey(int32_t levelNumber) override;
    Run::RunType GetRunType(int32_t levelNumber) override;

private:
    std::shared_ptr<Saga::ILevelCatalogue> m_levels;
    std::shared_ptr<Player::ILevelProgress> m_progress;
    std::shared_ptr<BirdUnlockConfigurationProvider> m_birdUnlockConfigurationProvider;
};

}  // namespace Brask::Tezra::Levels

namespace Code::System {

using DailyChallengeConfigurationProvider =
    Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<Brask::Tezra::Events::DailyChallengeConfiguration>;
using ICanLoseEnergyProvider = Brask::Tezra::Player::Ports::Game::ICanLoseEnergyProvider;
using ICanLoseEnergyProviderFactory = Brask::Tezra::Player::Ports::Game::ICanLoseEnergyProviderFactory;

// Whether a run of a type costs one unit of energy (or of daily-challenge energy) when it starts.
class CanLoseEnergyProvider final : public ICanLoseEnergyProvider {
public:
    CanLoseEnergyProvider(std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> energyProvider,
                          std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
                          std::shared_ptr<DailyChallengeConfigurationProvider> configurationDataProvider);

    // False while saga energy applies to the current run, for arena and event runs, and for a
    // daily challenge the configuration lets lose nothing; else true for a daily challenge using
    // daily-challenge energy and for any run without infinite hearts.
    bool CanLoseEnergyOnRunStarted(Brask::Tezra::Run::RunType runType) override;

private:
    std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> m_energyProvider;
    std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> m_infiniteHeartController;
    std::shared_ptr<DailyChallengeConfigurationProvider> m_configurationDataProvider;
};

class CanLoseEnergyProviderFactory final : public ICanLoseEnergyProviderFactory {
public:
    using Interfaces = std::tuple<ICanLoseEnergyProviderFactory>;
    using Dependencies = std::tuple<std::shared_ptr<DailyChallengeConfigurationProvider>,
                                    std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController>,
                                    std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider>>;

    CanLoseEnergyProviderFactory(
        std::shared_ptr<DailyChallengeConfigurationProvider> configurationDataProvider,
        std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
        std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> energyProvider);

    std::shared_ptr<ICanLoseEnergyProvider> Create() override;

private:
    std::shared_ptr<DailyChallengeConfigurationProvider> m_configurationDataProvider;
    std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> m_infiniteHeartController;
    std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> m_energyProvider;
};

// For tests and tools: every run type costs energy.
class FakeCanLoseEnergyProvider final : public ICanLoseEnergyProvider {
public:
    bool CanLoseEnergyOnRunStarted(Brask::Tezra::Run::RunType) override { return true; }
};

class FakeCanLoseEnergyProviderFactory final : public ICanLoseEnergyProviderFactory {
public:
    std::shared_ptr<ICanLoseEnergyProvider> Create() override { return std::make_shared<FakeCanLoseEnergyProvider>(); }
};

// The stars gained in the last completed run, kept on the device ("StarsGained") until the map has
// handed them out; survives restarts.
class LocallySavedStarsGainedRepository final {
public:
    static constexpr const char* kKey = "StarsGained";
    // Writes and saves the preferences at once.
    void Set(int32_t stars);
    // 0 when nothing is stored.
    int32_t Get() const;
};

}  // namespace Code::System

namespace Code::GameLogic {

// Saga energy is charged at the first shot of a saga or tutorial run, once.
class SagaEnergyDeductor final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::GameStates::IEventManager>,
                                    std::shared_ptr<Brask::Tezra::Saga::IEnergyController>>;

    // The current run comes from a CurrentRunProvider unless one is given.
    SagaEnergyDeductor(std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager,
                       std::shared_ptr<Brask::Tezra::Saga::IEnergyController> energyController,
                       std::shared_ptr<Brask::Tezra::Run::ICurrentRunProvider> currentRunProvider = nullptr);

    static void DescribeType(Runtime::TypeDescription<SagaEnergyDeductor>& type);

    // Starts listening to the slingshot; the handler stays for the application's life.
    Runtime::Task<void> InitializeAsync() override;

private:
    void OnFireSlingshot(const Brask::Tezra::Run::FireSlingshotEventArgs& args);

    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Brask::Tezra::Saga::IEnergyController> m_energyController;
    std::shared_ptr<Brask::Tezra::Run::ICurrentRunProvider> m_currentRunProvider;
};

// Tells the winning streak and the map events (both from the service locator) that a run started
// and that its first shot was fired.
class SagaWinningStreakNotifier final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::GameStates::IEventManager>>;

    explicit SagaWinningStreakNotifier(std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager);

    static void DescribeType(Runtime::TypeDescription<SagaWinningStreakNotifier>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    void OnFireSlingshot(const Brask::Tezra::Run::FireSlingshotEventArgs& args);
    void OnRunStarted(const Brask::Tezra::Run::RunStartedEventArgs& args);

    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
};

}  // namespace Code::GameLogic

namespace Brask::Tezra::Saga {

struct ChapterDefinitionExtensions {
    // The chapter's level file names plus its level definitions.
    static int32_t GetNumberOfLevels(const ChapterDefinition& chapter);
};

}  // namespace Brask::Tezra::Saga
