#pragma once
// The saga's levels by total level number, as the run state and the command line's level start
// look them up: each level's data and its chapter, read from the level catalogue's numbering.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/ports/saga/LevelResources.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/ports/saga/LevelCatalogue.h"

namespace Brask::Tezra::Saga {

class LevelCatalogue;

// A saga level as the map hands it to the run: its data and its chapter.
struct SagaLevel {
    GameStates::SagaLevelData Data;
    std::shared_ptr<ChapterDefinition> Chapter;
};

// The saga's levels by total level number.
class SagaLevelIndex {
public:
    virtual ~SagaLevelIndex() = default;
    // None for a number the saga does not hold.
    virtual std::optional<SagaLevel> Find(int32_t totalLevelNumber) const = 0;
    virtual int32_t Count() const = 0;
};

// The index over the level catalogue's numbering; empty without a catalogue.
class CatalogueSagaLevelIndex final : public SagaLevelIndex {
public:
    explicit CatalogueSagaLevelIndex(std::shared_ptr<LevelCatalogue> catalogue);
    std::optional<SagaLevel> Find(int32_t totalLevelNumber) const override;
    int32_t Count() const override;

private:
    std::shared_ptr<LevelCatalogue> m_catalogue;
};

}  // namespace Brask::Tezra::Saga
