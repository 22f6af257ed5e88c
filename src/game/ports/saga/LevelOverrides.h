#pragma once
// What the launch hands to the saga map's level resources, which build on the
// game module: declared here, implemented there and put into the service
// locator.

#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"

namespace Brask::Tezra::Saga {

class ILevelOverrides {
public:
    virtual ~ILevelOverrides() = default;
    // Overrides each saga level, and level zero, whose id matches.
    virtual void ReplaceLevels(const std::vector<LevelDefinition>& levels) = 0;
};

}  // namespace Brask::Tezra::Saga
