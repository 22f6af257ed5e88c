#pragma once
// The pre-run boosters of the coming run (granted by the saga map's winning streak), as the room
// construction and the level objects ask for them. Declared here for the saga map events,
// which implement the provider and bind it in the service locator; without one no
// booster is available.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

enum class Booster : int32_t { BirdOnFire = 0, GoldenPig = 1, PigInflater = 2 };
TEZRA_ENUM(Booster, BirdOnFire, GoldenPig, PigInflater)

class IBoosterProvider {
public:
    virtual ~IBoosterProvider() = default;
    // The booster is among those available for the coming run.
    virtual bool IsAvailable(Booster booster) = 0;
};

}  // namespace Brask::Tezra::Saga
