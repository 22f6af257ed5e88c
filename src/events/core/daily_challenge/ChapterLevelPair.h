#pragma once
// A chapter and one of its levels, as the daily challenge's levels are handed on.

#include <memory>
#include <utility>

#include "bootstrap/ports/level/LevelFwd.h"

namespace Brask::Tezra::Events {

class ChapterLevelPair {
public:
    ChapterLevelPair(std::shared_ptr<Level::ChapterDefinition> chapter, std::shared_ptr<Level::LevelDefinition> level)
        : Chapter(std::move(chapter)), Level(std::move(level)) {}

    std::shared_ptr<Level::ChapterDefinition> Chapter;
    std::shared_ptr<Level::LevelDefinition> Level;
};

}  // namespace Brask::Tezra::Events
