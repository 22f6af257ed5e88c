#pragma once
// Where the player stands on the saga map: the last unlocked level with its catalogue record,
// type and score, whether the player has gone past the levels of the last session, the next level
// pickup ahead, and the boss type of the next boss level after the level being played. The level
// numbers are cached and change only when RefreshLevelInfo runs.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/level/LevelCatalogue.h"
#include "game/ports/saga/NextBoss.h"
#include "player/document/PlayerProgress.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Run {
struct StartRunInfo;
}

namespace Brask::Tezra::Saga {

using BossType = Level::BossType;

// A level pickup ahead and the total number of its level.
struct NextPickup {
    int32_t LevelNumber = 1;
    Levels::LevelPickup Pickup;
};

class ISagaMapInfoProvider : public INextBossTypeProvider {
public:
    virtual ~ISagaMapInfoProvider() = default;
    // Saga levels are played from the start screen and the map is not opened.
    virtual bool HideSagaMap() = 0;
    // Normal while the last unlocked level is not in the catalogue.
    virtual Level::LevelType LastUnlockedLevelType() = 0;
    virtual int32_t LastUnlockedLevelNumber() = 0;
    virtual int32_t LastPlayableLevel() = 0;
    // The last session's level count is below the last unlocked level.
    virtual bool IsAtEndOfWorldMap() = 0;
    virtual void RefreshLevelInfo() = 0;
    // The last unlocked level's own pickup, else the first level from it, within the search range,
    // with a pickup.
    virtual std::optional<NextPickup> TryGetNextPickup() = 0;
    // The boss of the next boss level after the current run's level; Brakkel when none follows.
    BossType GetNextLevelBossType() override = 0;
};

class PlayerSagaMapController final : public ISagaMapInfoProvider {
public:
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;
    // The tuning configuration (null: built-in defaults).
    using TweakData = std::function<std::shared_ptr<const Configuration::TweakDataConfiguration>()>;
    // The start of the run being played, or null.
    using CurrentRun = std::function<std::shared_ptr<Run::StartRunInfo>()>;

    // `currentRun` null: the run the service locator's run information holds.
    PlayerSagaMapController(TweakData tweakData, std::shared_ptr<const LevelCatalogue> levels,
                            std::shared_ptr<ProgressProvider> progress,
                            std::shared_ptr<SagaPickupProvider> sagaPickupProvider, CurrentRun currentRun = nullptr);

    bool HideSagaMap() override;
    Level::LevelType LastUnlockedLevelType() override;
    int32_t LastUnlockedLevelNumber() override { return m_lastUnlockedLevelNumber; }
    int32_t LastPlayableLevel() override { return m_lastPlayableLevel; }
    bool IsAtEndOfWorldMap() override { return m_lastPlayableLevel < m_lastUnlockedLevelNumber; }
    // Reads the progress section through its provider, so a document replaced by a merge is seen.
    void RefreshLevelInfo() override;
    std::optional<NextPickup> TryGetNextPickup() override;
    BossType GetNextLevelBossType() override;
    // The boss after `levelId` in `chapter` and the chapters that follow it.
    BossType GetNextLevelBossType(const ChapterDefinition& chapter, const std::string& levelId) const;

    // Null while the last unlocked level is not in the catalogue.
    const LevelData* LastUnlockedLevelData() const {
        return m_lastUnlockedLevelData ? &*m_lastUnlockedLevelData : nullptr;
    }
    const std::shared_ptr<Player::LevelScore>& LastUnlockedLevelScore() const { return m_lastUnlockedLevelScore; }
    const LevelData* GetLevelData(int32_t totalLevelNumber) const;
    std::shared_ptr<ChapterDefinition> GetChapterDefinitionForLastUnockedLevel() const;
    LevelPickupResult TryGetPickupForLevel(int32_t totalLevelNumber) const;
    // The level before the last unlocked one when it has a pickup the player has not collected.
    // The record is given whenever that level exists.
    bool TryGetPreviousLevelWithUnclaimedPickup(const LevelData*& level) const;

private:
    TweakData m_tweakData;
    std::shared_ptr<const LevelCatalogue> m_levelResources;
    std::shared_ptr<ProgressProvider> m_playerProgress;
    std::shared_ptr<SagaPickupProvider> m_sagaPickupProvider;
    CurrentRun m_currentRun;
    int32_t m_lastUnlockedLevelNumber = 0;
    // A copy: the catalogue rebuilds its records when chapters are overridden.
    std::optional<LevelData> m_lastUnlockedLevelData;
    std::shared_ptr<Player::LevelScore> m_lastUnlockedLevelScore;
    int32_t m_lastPlayableLevel = 0;
};

}  // namespace Brask::Tezra::Saga
