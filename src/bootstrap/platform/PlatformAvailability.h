#pragma once
// The platforms a piece of content (an offer, a feature) may be shown on.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Bootstrap {

enum class PlatformAvailability : int32_t {
    All = 0,
    Android = 1,
    iOS = 2,
};
TEZRA_ENUM(PlatformAvailability, All, Android, iOS)

}  // namespace Brask::Tezra::Bootstrap
