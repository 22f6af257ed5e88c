#pragma once
// Turns a saga level chosen on the map into a level run: builds the level's run description (with
// one extra room when the player has a guest bird and the tuning asks for it), starts the level-start
// performance measure and hands the description to the run entry point.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/run/RunServices.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "player/sections/game/run/config/PredefinedSagaLevelDeckConfiguration.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameStates {

class RunEntryPoint;

// A level of the saga as the map hands it over.
struct SagaLevelData {
    std::shared_ptr<Level::ILevelProxy> LevelProxy;
    int32_t TotalLevelNumber = 0;
    int32_t LevelNumberInChapter = 0;
    int32_t ChapterNumber = 0;
};

// What the manager reads and calls besides its arguments.
struct GameLevelRunSources {
    std::function<Run::RunSeed(const std::string& levelId, int32_t retryCount)> RandomSeed;
    std::function<int32_t()> UnlockedGuestBirdCount;
    std::function<bool()> InjectExtraRoomIfGuestBirdIsUnlocked;
    std::function<std::shared_ptr<const Level::ThemeDefinition>(Level::Setting)> ThemeOfSetting;
    std::function<Runtime::DateTime()> ServerNow;
    // The player's own deck for a level.
    std::function<std::shared_ptr<Run::IRunDeckProvider>(int32_t totalLevelNumber)> RunDeckProvider;
    // The master configuration's fixed decks of chosen levels, and the deck provider of such a level
    // (when not given: the configuration provider of the service lookup and the predefined-level
    // deck factory); a level the configuration has no cards for plays the player's own deck.
    std::function<std::optional<Run::PredefinedSagaLevelDeckConfiguration>()> PredefinedDeckConfiguration;
    std::function<std::shared_ptr<Run::IRunDeckProvider>(int32_t totalLevelNumber)> PredefinedRunDeckProvider;
    std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> RunConfigFactory;
    // Starts a performance measure with its attributes.
    std::function<void(const std::string& name, const std::map<std::string, std::string>& attributes)> StartMeasure;
    std::function<void(std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState)> PlaySagaRun;
};

class GameLevelRunManager {
public:
    explicit GameLevelRunManager(GameLevelRunSources sources);

    void StartLevel(const SagaLevelData& levelData, std::shared_ptr<Level::ChapterDefinition> chapterDefinition,
                    int32_t retryCount, bool shouldGiveBrandedSpell);
    std::shared_ptr<Run::StartRunInfo> GetStartRunInfoForLevel(
        const SagaLevelData& levelData, std::shared_ptr<Level::ChapterDefinition> chapterDefinition, int32_t retryCount,
        bool shouldGiveBrandedSpell);

    // The level with one extra room built from an unused terrain of the setting's theme, before the
    // boss room of a boss level or at the end; the given definition when no room can be made.
    static std::shared_ptr<Level::LevelDefinition> CreateLevelDefinitionWithExtraRoom(
        std::shared_ptr<Level::LevelDefinition> levelDefinition, const Level::ThemeDefinition* theme,
        int32_t terrainIndex);
    // The fixed deck of a level the predefined configuration has cards for, else the player's own.
    std::shared_ptr<Run::IRunDeckProvider> GetRunDeckProvider(int32_t totalLevelNumber) const;

    // Small, Medium, Large, ExtraSmall and ExtraLarge.
    static bool IsModuleSlot(const Level::Slot& slot);

private:
    GameLevelRunSources m_sources;
};

}  // namespace Brask::Tezra::GameStates
