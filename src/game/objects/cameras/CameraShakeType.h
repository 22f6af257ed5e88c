#pragma once
// The named strengths of a camera shake that effects, spells and explosions ask for.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Gameplay::VFX {

enum class CameraShakeType : int32_t {
    None = 0,
    ShortLight = 1,
    ShortMedium = 2,
    ShortHeavy = 3,
    LongLight = 4,
    LongMedium = 5,
    LongHeavy = 6,
};
TEZRA_ENUM(CameraShakeType, None, ShortLight, ShortMedium, ShortHeavy, LongLight, LongMedium, LongHeavy)

}  // namespace Brask::Tezra::Gameplay::VFX
