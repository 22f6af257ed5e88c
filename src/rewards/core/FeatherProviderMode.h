#pragma once
// How the feather factory picks the bird of a feather reward that names none.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards {

enum class FeatherProviderMode : int32_t { BirdOfTheDay = 0, LowestBirdInCollection = 1, Random = 2 };
TEZRA_ENUM(FeatherProviderMode, BirdOfTheDay, LowestBirdInCollection, Random)

}  // namespace Brask::Tezra::Rewards
