/*
 * Looks up an event's chosen saga level, or the chapter holding it, in the level catalogue and
 * hands out a copy. Both providers follow the same path: clear the output, check the number, fetch
 * the record and clone it. The level provider also marks its copy as an event level. A false
 * result means the output pointer is null.
 */
#include "saga/map_events/SagaLevelProvider.h"

#include <string>
#include <utility>

#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Saga {

namespace {

// The check both providers share before they dereference the catalogue or the number. It tests the
// lower bound only; a number the catalogue has no record for is caught by the null checks after
// the lookup.
bool IsSagaLevelNumber(const std::shared_ptr<const LevelCatalogue>& levels, const std::optional<int32_t>& number) {
    return levels && number && *number >= 1;
}

}  // namespace

SagaLevelProvider::SagaLevelProvider(std::shared_ptr<const LevelCatalogue> levelResources,
                                     std::optional<int32_t> sagaLevelOverride)
    : m_levelResources(std::move(levelResources)), m_sagaLevelOverride(sagaLevelOverride) {}

bool SagaLevelProvider::TryGet(std::shared_ptr<Level::LevelDefinition>& level) {
    // Cleared first, so a failed call cannot leave the caller holding a level from an earlier one.
    level = nullptr;
    if (!m_sagaLevelOverride) return false;
    if (!TryLoadSagaLevel(level)) return false;
    // Run type and ID are written to the clone, so the catalogue's definition keeps its own. For
    // saga level 42 the ID becomes "eventrun-sagalevel-42".
    level->m_runType = Run::RunType::Event;
    level->ID = "eventrun-sagalevel-" + std::to_string(*m_sagaLevelOverride);
    return true;
}

bool SagaLevelProvider::TryLoadSagaLevel(std::shared_ptr<Level::LevelDefinition>& level) {
    level = nullptr;
    if (!IsSagaLevelNumber(m_levelResources, m_sagaLevelOverride)) return false;
    std::shared_ptr<Level::LevelProxy> proxy = m_levelResources->GetLevel(*m_sagaLevelOverride);
    if (!proxy) return false;
    std::shared_ptr<Level::LevelDefinition> definition = proxy->LoadDefinition();
    if (!definition) return false;
    level = Level::LevelDefinitionCloner::Clone(*definition);
    // A clone that comes back null counts as a failure, which lets TryGet dereference `level`
    // after a true result.
    return level != nullptr;
}

SagaChapterProvider::SagaChapterProvider(std::shared_ptr<const LevelCatalogue> levelResources,
                                         std::optional<int32_t> sagaLevelOverride)
    : m_levelResources(std::move(levelResources)), m_sagaLevelOverride(sagaLevelOverride) {}

bool SagaChapterProvider::TryGet(std::shared_ptr<Level::ChapterDefinition>& chapter) {
    chapter = nullptr;
    if (!m_sagaLevelOverride) return false;
    return TryGetSagaChapter(chapter);
}

bool SagaChapterProvider::TryGetSagaChapter(std::shared_ptr<Level::ChapterDefinition>& chapter) {
    chapter = nullptr;
    if (!IsSagaLevelNumber(m_levelResources, m_sagaLevelOverride)) return false;
    std::shared_ptr<Level::ChapterDefinition> found = m_levelResources->GetChapter(*m_sagaLevelOverride);
    if (!found) return false;
    // Cloned so that changes by the caller do not reach the catalogue's chapter.
    chapter = found->Clone();
    return true;
}

}  // namespace Brask::Tezra::Saga
