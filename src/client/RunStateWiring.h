#pragma once
// The saga run state's production services, bound here where every owner is in reach: the level
// run manager (its seeds, deck, run configuration and entry point), the run's view of the player's
// progress and the saga's levels (ILevelRunProgress), the level run manager's description of a
// level for the next-level and retry routines, the out-of-birds popup (the in-run screens'), the run's stand-in screens
// (the HUD with the hand) and the run entry point's deck-initializer factory.

#include <memory>
#include <tuple>

#include "game/orchestration/runstates/GameRunState.h"
#include "game/run/entry/RunEntryPoint.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Saga {
class SagaLevelIndex;
class ILevelCatalogue;
class ISagaOutOfBirdsRewardProvider;
class SagaMapEventController;
struct SagaMapConfiguration;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Wirework {

// The run's questions about the player's progress, answered from the player document's progress
// section; the level chain from the saga's levels: the next level leads to the map after the last
// level of a chapter, while the level the player is at holds a pickup and when a saga map event may
// start at the level after the won one. The replay is the map events' to refuse: while the pig thief is active
// its answer, else refused while the pigs' treasure trove is active. The rewards at stake when a
// level runs out of birds are the saga's.
class LevelRunProgress final : public GameStates::ILevelRunProgress {
public:
    using Interfaces = std::tuple<GameStates::ILevelRunProgress>;

    LevelRunProgress(std::shared_ptr<Player::IPlayerDocumentProvider> player,
                     std::shared_ptr<Player::IPlayerDataStorageController> storage,
                     std::shared_ptr<Saga::SagaLevelIndex> levels, std::shared_ptr<Saga::ILevelCatalogue> catalogue,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                     std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>>
                         sagaMap = nullptr,
                     std::shared_ptr<Saga::ISagaOutOfBirdsRewardProvider> rewardsAtStake = nullptr,
                     std::shared_ptr<Saga::SagaMapEventController> mapEvents = nullptr);

    int32_t PreviousStars(const std::string& levelId) override;
    bool HasCompletedLevel(const std::string& levelId) override;
    int32_t TimesCompleted(const std::string& levelId) override;
    int32_t LevelPlayerIsAt() override;
    void SaveToLocalStorage() override;
    void SetLastFailedToNow() override;
    void ResetLastFailed() override;
    // The saga winning streak's, found through the service locator when called; nothing without one.
    void NotifyWinningStreakRunCompleted() override;
    bool NextLevelLeadsToTheMap(const Run::StartRunInfo& startRunInfo) override;
    // True without the map event hub.
    bool ShouldAllowReplay(int32_t totalLevelNumber) override;
    // Both from the current saga map configuration; no advice and 0 without one.
    bool UseFlockPowerLossScreen(Run::RunType runType) override;
    int32_t RecommendedFlockPower(int32_t totalLevelNumber) override;
    // None without the saga's provider.
    GameStates::RewardList RewardsToLose(int32_t totalLevelNumber) override;
    void ReportHomeAccessed() override {}
    std::shared_ptr<const Player::LevelScore> LevelScore(const std::string& levelId) override;
    void SetLevelPlayerIsAt(int32_t totalLevelNumber) override;
    void CacheStreak() override;
    std::optional<std::pair<GameStates::SagaLevelData, std::shared_ptr<Level::ChapterDefinition>>> LevelOfTotalNumber(
        int32_t totalLevelNumber) override;

private:
    std::shared_ptr<Player::PlayerProgress> Progress() const;

    std::shared_ptr<Player::IPlayerDocumentProvider> m_player;
    std::shared_ptr<Player::IPlayerDataStorageController> m_storage;
    std::shared_ptr<Saga::SagaLevelIndex> m_levels;
    std::shared_ptr<Saga::ILevelCatalogue> m_catalogue;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> m_sagaMap;
    std::shared_ptr<Saga::ISagaOutOfBirdsRewardProvider> m_rewardsAtStake;
    std::shared_ptr<Saga::SagaMapEventController> m_mapEvents;
};

// Registers the services above, the level run manager, the run's stand-in screens and the
// deck-initializer factory.
class RunStateWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
