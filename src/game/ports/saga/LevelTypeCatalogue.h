#pragma once
// What the run's pre-run choices read of the saga map's level catalogue: the kind
// of a level by its total level number. Declared here in the owner's namespace; the owner
// implements it and registers it in the service lookup.

#include <cstdint>
#include <optional>

#include "game/level/LevelCatalogue.h"

namespace Brask::Tezra::Saga {

class ILevelTypeCatalogue {
public:
    virtual ~ILevelTypeCatalogue() = default;
    // None when the catalogue holds no level data for the number.
    virtual std::optional<Level::LevelType> TryGetLevelType(int32_t totalLevelNumber) = 0;
};

}  // namespace Brask::Tezra::Saga
