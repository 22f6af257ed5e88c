#pragma once
// A live event can play one of the saga's own levels instead of a generated one: its event-run
// generator asks these two providers first and falls back to its own generators when they give
// nothing. Both are made anew for each run to generate, from the level catalogue and the event's
// optional saga level (a total level number, 1-based over all chapters); they give copies, never
// the catalogue's own records. A number below 1 or past the last level gives nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "game/level/LevelDefinitions.h"

namespace Brask::Tezra::Saga {

class LevelCatalogue;

class SagaLevelProvider {
public:
    static constexpr const char* EventLevelIdFormat = "eventrun-sagalevel-{0}";

    SagaLevelProvider(std::shared_ptr<const LevelCatalogue> levelResources, std::optional<int32_t> sagaLevelOverride);

    // A deep copy of the saga level, with run type Event and the id "eventrun-sagalevel-<number>".
    bool TryGet(std::shared_ptr<Level::LevelDefinition>& level);

private:
    bool TryLoadSagaLevel(std::shared_ptr<Level::LevelDefinition>& level);

    std::shared_ptr<const LevelCatalogue> m_levelResources;
    std::optional<int32_t> m_sagaLevelOverride;
};

class SagaChapterProvider {
public:
    SagaChapterProvider(std::shared_ptr<const LevelCatalogue> levelResources, std::optional<int32_t> sagaLevelOverride);

    // A copy of the chapter that holds the saga level.
    bool TryGet(std::shared_ptr<Level::ChapterDefinition>& chapter);

private:
    bool TryGetSagaChapter(std::shared_ptr<Level::ChapterDefinition>& chapter);

    std::shared_ptr<const LevelCatalogue> m_levelResources;
    std::optional<int32_t> m_sagaLevelOverride;
};

}  // namespace Brask::Tezra::Saga
