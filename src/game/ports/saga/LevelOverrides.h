#pragma once
// What the launch hands to the saga map's level resources and what the bird
// tutorials read of them; the saga map builds on the game module, so they are
// declared here, implemented there and put into the service locator.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"

namespace Brask::Tezra::Saga {

class ILevelOverrides {
public:
    virtual ~ILevelOverrides() = default;
    // Overrides each saga level, and level zero, whose id matches.
    virtual void ReplaceLevels(const std::vector<LevelDefinition>& levels) = 0;
};

class ITutorialLevels {
public:
    virtual ~ITutorialLevels() = default;
    // The tutorial level of the bird with this card id; null when it has none.
    virtual std::shared_ptr<LevelProxy> GetTutorialLevel(const std::string& birdId) = 0;
    // The chapter holding the level; null when none does.
    virtual std::shared_ptr<ChapterDefinition> GetChapterById(const std::string& levelId) = 0;
};

}  // namespace Brask::Tezra::Saga
