/*
 * Gives access to levels through light metadata, with the full definition loaded on demand. A
 * LevelProxy starts either from a definition, from which it derives the metadata, or from metadata
 * plus a loader that LoadDefinition calls later. The metadata collection stores levels in one flat
 * list and finds a chapter's levels through its offset. ReadMetadata checks those offsets while
 * reading, and GetMetadata still checks the indexes it is given.
 */
#include "game/level/LevelCatalogue.h"

#include "bootstrap/ports/level/LevelJson.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level {

LevelDefinitionMetadata::LevelDefinitionMetadata(const LevelDefinition& level)
    : MinCardLevel(level.m_minCardLevel),
      DiffSpike(level.m_difficultySpikeFlag),
      ID(level.ID),
      RunType(level.m_runType),
      BossType(level.m_bossType),
      Pickups(level.m_pickups),
      CharacterAtWorldMapPointGUID(level.m_characterAtWorldMapPointGUID) {}

// An absent pickup list and an empty one give the same answer.
std::optional<LevelPickup> LevelDefinitionMetadata::GetFirstOrDefaultPickup() const {
    if (!Pickups || Pickups->empty()) return std::nullopt;
    return Pickups->front();
}

LevelProxy::LevelProxy(std::shared_ptr<LevelDefinition> levelDefinition)
    : m_levelDefinition(std::move(levelDefinition)),
      m_metadata(m_levelDefinition ? LevelDefinitionMetadata(*m_levelDefinition) : LevelDefinitionMetadata()) {}

LevelProxy::LevelProxy(LevelDefinitionMetadata metadata, std::shared_ptr<ILevelDefinitionLoader> levelDefinitionLoader)
    : m_metadata(std::move(metadata)), m_levelDefinitionLoader(std::move(levelDefinitionLoader)) {}

void LevelProxy::SetOverride(std::shared_ptr<LevelDefinition> levelDefinition) {
    if (!levelDefinition) throw Runtime::ArgumentNullException("levelDefinition");
    m_levelDefinition = std::move(levelDefinition);
    // Rebuilt so that GetLevelType describes the override. From then on LoadDefinition returns the
    // override without asking the loader.
    m_metadata = LevelDefinitionMetadata(*m_levelDefinition);
}

std::shared_ptr<LevelDefinition> LevelProxy::LoadDefinition() {
    // A loaded definition is kept for later calls, but a null result is not remembered, so the
    // next call asks the loader again. The metadata is not rebuilt here.
    if (!m_levelDefinition && m_levelDefinitionLoader) m_levelDefinition = m_levelDefinitionLoader->Load();
    return m_levelDefinition;
}

int32_t LevelProxy::GetRecommendedFlockPower() const {
    // The flock power is not part of the metadata, so a proxy made with a loader needs a
    // successful LoadDefinition first.
    if (!m_levelDefinition) throw Runtime::InvalidOperationException("The level has not been loaded.");
    return m_levelDefinition->m_recommendedFlockPower;
}

// The order of the tests is the priority. A boss level stays one even when its run type is
// ScoreLevel, and a normal run with a minimum card level of 3 and a difficulty spike is a
// GateLevel. Other special run types return Normal before the gate and spike are looked at.
LevelType LevelProxy::GetLevelType() const {
    if (m_metadata.BossType != BossType::None) return LevelType::BossLevel;
    if (m_metadata.RunType == RunType::ScoreLevel) return LevelType::ScoreLevel;
    if (m_metadata.RunType != RunType::Normal) return LevelType::Normal;
    if (m_metadata.MinCardLevel > 0) return LevelType::GateLevel;
    if (m_metadata.DiffSpike) return LevelType::HardLevel;
    return LevelType::Normal;
}

void LevelProxy::Dispose() {
    if (m_levelDefinitionLoader) m_levelDefinitionLoader->Dispose();
}

const LevelDefinitionMetadata& LevelProxyMetadataCollection::GetMetadata(int32_t chapterIndex,
                                                                         int32_t levelIndex) const {
    if (chapterIndex < 0 || static_cast<size_t>(chapterIndex) >= ChapterIndexOffset.size()) {
        throw Runtime::ArgumentOutOfRangeException("chapterIndex");
    }
    // With offsets 0, 10 and 25, chapter 1 and level 3 give index 13. The sum is made in 64 bits
    // so that a huge level index cannot overflow before the range check.
    const int64_t index = static_cast<int64_t>(ChapterIndexOffset[static_cast<size_t>(chapterIndex)]) + levelIndex;
    if (index < 0 || static_cast<uint64_t>(index) >= Metadata.size()) {
        throw Runtime::ArgumentOutOfRangeException("levelIndex");
    }
    return Metadata[static_cast<size_t>(index)];
}

LevelProxyMetadataCollection LevelCatalogueJson::ReadMetadata(std::string_view text) {
    auto collection = Runtime::Json::Deserialize<LevelProxyMetadataCollection>(text, LevelJsonSettings());
    if (collection.ChapterIndexOffset.size() != collection.Chapters.size()) {
        throw Runtime::FormatException("The level metadata lists " + std::to_string(collection.Chapters.size()) +
                                       " chapters but " + std::to_string(collection.ChapterIndexOffset.size()) +
                                       " chapter offsets.");
    }
    // Starting from 0 rejects a negative first offset, and the comparison runs before the cast to
    // an unsigned type. Equal offsets are accepted and describe a chapter without levels; so is an
    // offset equal to the number of levels.
    int32_t previous = 0;
    for (int32_t offset : collection.ChapterIndexOffset) {
        if (offset < previous || static_cast<size_t>(offset) > collection.Metadata.size()) {
            throw Runtime::FormatException("The level metadata's chapter offset " + std::to_string(offset) +
                                           " is not an ascending index into its " +
                                           std::to_string(collection.Metadata.size()) + " levels.");
        }
        previous = offset;
    }
    return collection;
}

ChapterDefinition LevelCatalogueJson::ReadChapter(std::string_view text) {
    return Runtime::Json::Deserialize<ChapterDefinition>(text, LevelJsonSettings());
}

ThemeDefinitionCollection LevelCatalogueJson::ReadThemes(std::string_view text) {
    return Runtime::Json::Deserialize<ThemeDefinitionCollection>(text, LevelJsonSettings());
}

}  // namespace Brask::Tezra::Level
