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
#include <string>

#include "bootstrap/ports/run/RunServices.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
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
    std::function<std::shared_ptr<Run::IRunDeckProvider>(int32_t totalLevelNumber)> RunDeckProvider;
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
    // Small, Medium, Large, ExtraSmall and ExtraLarge.
    static bool IsModuleSlot(const Level::Slot& slot);

private:
    GameLevelRunSources m_sources;
};

}  // namespace Brask::Tezra::GameStates
