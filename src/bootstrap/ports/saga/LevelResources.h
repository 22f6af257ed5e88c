#pragma once
// The level content start-up reads: the chapters and the tutorial level. The
// chapter record is the level subsystem's (bootstrap/ports/level/); the level
// record and the catalogue's proxy are the level subsystem's too
// (game/level/), which start-up only passes on, so they are declared here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/level/LevelFwd.h"

namespace Brask::Tezra::Level {

// What start-up asks of a level of the catalogue; the level subsystem's
// LevelProxy is one.
class ILevelProxy {
public:
    virtual ~ILevelProxy() = default;
    // The level, loaded on first use.
    virtual std::shared_ptr<LevelDefinition> LoadDefinition() = 0;
    // The level's identifier, without loading it.
    virtual std::string LevelIdentifier() const = 0;
};

}  // namespace Brask::Tezra::Level

namespace Brask::Tezra::Saga {

using LevelProxy = Level::ILevelProxy;

struct LevelResources {
    // The first is the tutorial's chapter.
    std::vector<std::shared_ptr<ChapterDefinition>> m_chapters;
    // The tutorial level.
    std::shared_ptr<LevelProxy> m_levelZero;
};

}  // namespace Brask::Tezra::Saga
