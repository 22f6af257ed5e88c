#pragma once
// The level catalogue: the one index of the saga's levels, built once from the shipped files. The
// metadata asset "ReferenceFiles/Levels/LevelMetadata" names the chapters (each a chapter asset by
// its resource path) and holds a small record per level; each chapter lists its levels' definition
// assets in order; "ReferenceFiles/Levels/level0" is level zero, outside the numbering. Building
// reads only the metadata and the chapters: a level's definition is read when it is first asked
// for, through its proxy. Building also reads one tutorial level per bird
// ("ReferenceFiles/Levels/Tutorial_" + bird id; a bird without one has none) and the visual themes
// ("ReferenceFiles/Levels/ThemeDefinitionCollection").
//
// Alternative chapters (from the saga map configuration) replace a chapter's record, never the
// levels built for its position; each override asset is applied once per catalogue. An override
// is a packaged asset name: an absolute path or one that climbs out with ".." is refused with an
// error line, as is a chapter number outside the chapter list.
//
// Numbering: a chapter's number is its 1-based place in the chapter list; a level's total level
// number its 1-based place over all chapters in order; its number in its chapter its 1-based
// place there.
//
// Errors: a missing or unreadable metadata, chapter or level-zero asset, or metadata with fewer
// records than the chapters have levels, fails the building with an InvalidOperationException that
// names the asset; a level definition that is missing or unreadable fails the load of that level
// the same way.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/level/LevelCatalogue.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/Event.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Saga {

// A level definition read from a JSON text asset at a resource path.
class TextAssetLevelDefinitionLoader final : public Level::ILevelDefinitionLoader {
public:
    TextAssetLevelDefinitionLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                   std::string path);
    std::shared_ptr<Level::LevelDefinition> Load() override;

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::string m_path;
};

// One numbered level of the catalogue.
struct LevelData {
    std::shared_ptr<Level::LevelProxy> LevelProxy;
    int32_t TotalLevelNumber = 0;
    int32_t LevelNumberInChapter = 0;
    int32_t ChapterNumber = 0;
};

class LevelCatalogue final : public ILevelCatalogue,
                             public ILevelTypeCatalogue,
                             public IThemeResources,
                             public ISpellUnlocks {
public:
    using BirdIds = GameServer::Common::Models::Costumes::IBirdIdRepository;

    static constexpr const char* kLevelZeroPath = "ReferenceFiles/Levels/level0";
    static constexpr const char* kTutorialPrefix = "Tutorial_";
    // This bird never gets a tutorial level.
    static constexpr const char* kNoTutorialBird = "DarEzid";

    // Builds the catalogue through the loader; null leaves it empty. Without bird ids no tutorial
    // level is read.
    explicit LevelCatalogue(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                            std::shared_ptr<BirdIds> birdIdRepository = nullptr);

    // "ReferenceFiles/Levels/" followed by the file name.
    static std::string GetLevelResourcePath(const std::string& fileName);
    ~LevelCatalogue() override;
    LevelCatalogue(const LevelCatalogue&) = delete;
    LevelCatalogue& operator=(const LevelCatalogue&) = delete;

    const std::vector<std::shared_ptr<ChapterDefinition>>& GetChapters() const { return m_chapters; }
    // ArgumentOutOfRangeException outside 1 to the chapter count.
    std::shared_ptr<ChapterDefinition> GetChapterByChapterNumber(int32_t chapterNumber) const;
    // The chapter holding the level; the first for a number below 1, null past the last level.
    std::shared_ptr<ChapterDefinition> GetChapter(int32_t totalLevelNumber) const;
    // Null past the last level; ArgumentOutOfRangeException below 1.
    std::shared_ptr<Level::LevelProxy> GetLevel(int32_t totalLevelNumber) const;
    // The chapter's levels in order; null for a chapter whose number is below 1 or unknown.
    const Level::LevelProxyCollection* GetLevels(const ChapterDefinition& chapter) const;
    // Null outside the numbering.
    const LevelData* GetLevelDataForTotalLevelNumber(int32_t totalLevelNumber) const;
    // 0 for an id the catalogue does not hold.
    int32_t GetTotalLevelNumber(const std::string& levelId) const;
    std::shared_ptr<Level::LevelProxy> GetLevelZero() const { return m_levelZero; }
    // The first chapter, in order, whose levels hold the id; null when none does.
    std::shared_ptr<ChapterDefinition> GetChapterById(const std::string& levelId) const;
    // The level after the first of the chapter's levels with the current level's id; null when it
    // is the last or not in the chapter.
    std::shared_ptr<Level::LevelProxy> GetNextLevelInChapter(const ChapterDefinition& chapter,
                                                             const Level::ILevelProxy& current) const;
    // InvalidOperationException for a chapter without levels in the catalogue.
    std::string GetLastLevelIDForChapter(const ChapterDefinition& chapter) const;
    // KeyNotFoundException for a bird without a tutorial level.
    std::shared_ptr<Level::LevelProxy> GetTutorialLevel(const std::string& birdId) const;
    // Null for a bird without a tutorial level.
    std::shared_ptr<Level::LevelProxy> TryGetTutorialLevel(const std::string& birdId) const;
    // IThemeResources: the first theme of the id (ordinal comparison); null when none.
    std::shared_ptr<const ThemeDefinition> TryGetTheme(const std::string& themeId) override;
    // The theme named after the setting; the bamboo-forest setting (2) uses "Bamboo".
    std::shared_ptr<const ThemeDefinition> TryGetTheme(Level::Setting setting);

    // Applies each entry in order (see the header's note).
    void OverrideChapters(const std::vector<ChapterOverrideData>& overrides);
    // Applies the current configuration's alternative chapters now and each time new master data
    // is set, for as long as the catalogue lives.
    void FollowAlternativeChapters(std::shared_ptr<Player::IGameDataProvider> gameData);
    int32_t TotalLevelCount() const { return m_totalLevelCount; }
    const std::vector<LevelData>& CachedLevelData() const { return m_cachedLevelData; }
    const std::vector<Level::SpellUnlockDefinition>& SpellUnlocks() const override { return m_metadata.SpellUnlocks; }

    // Replaces level definitions by id: each numbered level, in chapter order, takes the first
    // definition of its id, then level zero one of the rest; the levels keep their numbers and
    // records. Null does nothing; definitions that match no level are ignored.
    void ReplaceLevels(const std::vector<Level::LevelDefinition>* levels);

    // ILevelCatalogue: the level's definition (loaded on first use), null outside the numbering.
    std::shared_ptr<LevelDefinition> LoadDefinition(int32_t totalLevelNumber) override;
    // The metadata's run type; Normal outside the numbering.
    Run::RunType GetRunType(int32_t totalLevelNumber) override;
    // True when the level is the last of its chapter.
    bool IsLastLevelInChapter(int32_t totalLevelNumber) override;
    // ILevelTypeCatalogue: from the metadata, without loading the level.
    std::optional<Level::LevelType> TryGetLevelType(int32_t totalLevelNumber) override;

    // Releases every numbered level's loader.
    void Dispose();

private:
    void Construct();
    void BuildLevels();
    // The bird list comes from the master configuration, which is set up after the catalogue
    // is made, so the tutorial levels are found when they are first asked for.
    void BuildTutorialLevels() const;
    void LoadThemes();
    void OverrideChapter(const ChapterOverrideData& entry);
    void ApplyAlternativeChapters();

    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    Level::LevelProxyMetadataCollection m_metadata;
    std::vector<std::shared_ptr<ChapterDefinition>> m_chapters;
    std::vector<Level::LevelProxyCollection> m_levelProxyDataCollections;
    std::vector<LevelData> m_cachedLevelData;
    std::map<std::string, size_t> m_cachedLevelDataIndex;
    int32_t m_totalLevelCount = 0;
    std::shared_ptr<Level::LevelProxy> m_levelZero;
    std::shared_ptr<BirdIds> m_birdIdRepository;
    mutable std::map<std::string, std::shared_ptr<Level::LevelProxy>> m_tutorialsLevels;
    mutable bool m_tutorialLevelsBuilt = false;
    std::vector<std::shared_ptr<const ThemeDefinition>> m_themes;
    // The override assets already applied.
    std::set<std::string> m_chapterDefinitionOverrides;
    std::weak_ptr<Player::IGameDataProvider> m_gameData;
    Runtime::Connection m_gameMasterDataSetup;
};

}  // namespace Brask::Tezra::Saga
