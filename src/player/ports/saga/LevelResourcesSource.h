#pragma once
// What the game data provider reads of the saga's level catalogue (which builds on the player
// state): the chapters in order and level zero. Declared here in the owner's namespace; the owner
// implements it and the composition root puts it into the service locator. Without one the level
// resources hold nothing.
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/saga/LevelResources.h"

namespace Brask::Tezra::Saga {

class ILevelResourcesSource {
public:
    virtual ~ILevelResourcesSource() = default;
    // The catalogue's current chapters (alternative chapters applied) and level zero.
    virtual std::shared_ptr<const LevelResources> GetLevelResources() = 0;
};

}  // namespace Brask::Tezra::Saga
