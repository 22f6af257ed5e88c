/*
 * Answers level lookups from the shared level catalogue, copying the found record and its chapter
 * into a SagaLevel; without a catalogue the count is 0 and lookups find nothing.
 */
#include "saga/levels/SagaLevelIndex.h"

#include <utility>

#include "game/level/LevelDefinitions.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Saga {

CatalogueSagaLevelIndex::CatalogueSagaLevelIndex(std::shared_ptr<LevelCatalogue> catalogue)
    : m_catalogue(std::move(catalogue)) {}

int32_t CatalogueSagaLevelIndex::Count() const { return m_catalogue ? m_catalogue->TotalLevelCount() : 0; }

std::optional<SagaLevel> CatalogueSagaLevelIndex::Find(int32_t totalLevelNumber) const {
    const LevelData* data = m_catalogue ? m_catalogue->GetLevelDataForTotalLevelNumber(totalLevelNumber) : nullptr;
    if (data == nullptr || !data->LevelProxy) return std::nullopt;
    SagaLevel level;
    level.Data.LevelProxy = data->LevelProxy;
    level.Data.TotalLevelNumber = data->TotalLevelNumber;
    level.Data.LevelNumberInChapter = data->LevelNumberInChapter;
    level.Data.ChapterNumber = data->ChapterNumber;
    // Asked only once the record is found, since GetChapter answers the first chapter for numbers
    // below 1.
    level.Chapter = m_catalogue->GetChapter(totalLevelNumber);
    return level;
}

}  // namespace Brask::Tezra::Saga
