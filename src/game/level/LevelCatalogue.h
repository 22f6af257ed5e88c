#pragma once
// The records of the level catalogue: a small metadata record per level,
// enough to draw the map and tell the level's kind, and a proxy that loads
// the full definition only when the level is played; the metadata asset that
// lists every level by chapter, the spell unlocks and the themes of generated
// event levels. The events that report level pickups and progress are the
// player data controller's (player/ports/game/PlayerGameEvents.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelDefinitions.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Level {

enum class LevelType : int32_t { Normal = 0, ScoreLevel = 1, BossLevel = 2, GateLevel = 3, HardLevel = 4 };
TEZRA_ENUM(LevelType, Normal, ScoreLevel, BossLevel, GateLevel, HardLevel)

struct LevelDefinitionMetadata {
    int32_t MinCardLevel = 0;
    bool DiffSpike = false;
    std::string ID;
    Level::RunType RunType = Level::RunType::Normal;
    Level::BossType BossType = Level::BossType::None;
    // The level's own list.
    std::shared_ptr<std::vector<LevelPickup>> Pickups = std::make_shared<std::vector<LevelPickup>>();
    std::string CharacterAtWorldMapPointGUID;

    LevelDefinitionMetadata() = default;
    explicit LevelDefinitionMetadata(const LevelDefinition& level);

    bool IsGateLevel() const { return MinCardLevel > 0; }
    // None when the list is missing or empty.
    std::optional<LevelPickup> GetFirstOrDefaultPickup() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinCardLevel", s.MinCardLevel);
        v("DiffSpike", s.DiffSpike);
        v("ID", s.ID);
        v("RunType", s.RunType);
        v("BossType", s.BossType);
        v("Pickups", s.Pickups);
        v("CharacterAtWorldMapPointGUID", s.CharacterAtWorldMapPointGUID);
    }
};

class ILevelDefinitionLoader {
public:
    virtual ~ILevelDefinitionLoader() = default;
    virtual std::shared_ptr<LevelDefinition> Load() = 0;
    virtual void Dispose() {}
};

class LevelProxy final : public ILevelProxy {
public:
    // An already loaded level, without a loader.
    explicit LevelProxy(std::shared_ptr<LevelDefinition> levelDefinition);
    // A level loaded on demand.
    LevelProxy(LevelDefinitionMetadata metadata, std::shared_ptr<ILevelDefinitionLoader> levelDefinitionLoader);

    const LevelDefinitionMetadata& Metadata() const { return m_metadata; }
    // Replaces the level and rebuilds the metadata from it.
    void SetOverride(std::shared_ptr<LevelDefinition> levelDefinition);
    // Loads the level with the loader when none is held (null without a loader).
    std::shared_ptr<LevelDefinition> LoadDefinition() override;
    std::string LevelIdentifier() const override { return m_metadata.ID; }
    // The held level's; InvalidOperationException before it is loaded.
    int32_t GetRecommendedFlockPower() const;
    LevelType GetLevelType() const;
    bool IsHardLevel() const { return GetLevelType() == LevelType::HardLevel; }
    bool IsBossLevel() const { return GetLevelType() == LevelType::BossLevel; }
    void Dispose();

private:
    std::shared_ptr<LevelDefinition> m_levelDefinition;
    LevelDefinitionMetadata m_metadata;
    std::shared_ptr<ILevelDefinitionLoader> m_levelDefinitionLoader;
};

struct LevelProxyCollection {
    std::vector<std::shared_ptr<LevelProxy>> Levels;
};

struct SpellUnlockDefinition {
    std::string Identifier;
    int32_t Level = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Identifier", s.Identifier);
        v("Level", s.Level);
    }
};

struct LevelProxyMetadataCollection {
    std::vector<LevelDefinitionMetadata> Metadata;
    // Per chapter, the index in Metadata of its first level.
    std::vector<int32_t> ChapterIndexOffset;
    // The chapter definitions' references, in chapter order.
    std::vector<std::string> Chapters;
    std::vector<SpellUnlockDefinition> SpellUnlocks;

    // ArgumentOutOfRangeException outside the arrays.
    const LevelDefinitionMetadata& GetMetadata(int32_t chapterIndex, int32_t levelIndex) const;
    static std::string GetAssetPath() { return "ReferenceFiles/Levels/LevelMetadata"; }
    static std::string GetResourcePath() { return "Assets/Resources/ReferenceFiles/Levels/LevelMetadata.asset"; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Metadata", s.Metadata);
        v("ChapterIndexOffset", s.ChapterIndexOffset);
        v("Chapters", s.Chapters);
        v("SpellUnlocks", s.SpellUnlocks);
    }
};

// The stored forms of the metadata asset and of a chapter asset, read with
// the level settings (enumerations as numbers). Text that is not such a
// record raises the JSON reader's error; so does metadata whose chapter
// offsets are not ascending indexes into its list (FormatException), since
// the numbering would otherwise hand out the wrong levels.
struct ThemeDefinitionCollection;

class LevelCatalogueJson {
public:
    static LevelProxyMetadataCollection ReadMetadata(std::string_view text);
    static ChapterDefinition ReadChapter(std::string_view text);
    static ThemeDefinitionCollection ReadThemes(std::string_view text);
};

struct ThemeDefinition {
    std::string ThemeId;
    Level::Setting Setting = Level::Setting::Meadow;
    Level::PropTheme PropTheme = Level::PropTheme::Vanilla;
    std::vector<std::string> AssetPrefixes;
    std::vector<TerrainDefinition> Terrains;
    std::vector<TerrainDefinition> TutorialTerrains;
    std::vector<TerrainDefinition> BossTerrains;
    std::vector<TerrainDefinition> ExtraTerrains;
    std::vector<std::string> SkyGUIDs;
    std::optional<std::string> BossSkyGUID;
    std::vector<std::string> BackgroundGUIDs;
    std::vector<std::string> SlingshotForegroundGUIDs;
    std::vector<std::string> OverviewForegroundGUIDs;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ThemeId", s.ThemeId);
        v("Setting", s.Setting);
        v("PropTheme", s.PropTheme);
        v("AssetPrefixes", s.AssetPrefixes);
        v("Terrains", s.Terrains);
        v("TutorialTerrains", s.TutorialTerrains);
        v("BossTerrains", s.BossTerrains);
        v("ExtraTerrains", s.ExtraTerrains);
        v("SkyGUIDs", s.SkyGUIDs);
        v("BossSkyGUID", s.BossSkyGUID);
        v("BackgroundGUIDs", s.BackgroundGUIDs);
        v("SlingshotForegroundGUIDs", s.SlingshotForegroundGUIDs);
        v("OverviewForegroundGUIDs", s.OverviewForegroundGUIDs);
    }
};

struct ThemeDefinitionCollection {
    static constexpr const char* AssetPath = "ReferenceFiles/Levels/ThemeDefinitionCollection";
    static constexpr const char* ResourcePath =
        "Assets/Resources/ReferenceFiles/Levels/ThemeDefinitionCollection.asset";
    std::vector<ThemeDefinition> Themes;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Themes", s.Themes);
    }
};

}  // namespace Brask::Tezra::Level
