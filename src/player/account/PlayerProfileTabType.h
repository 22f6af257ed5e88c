#pragma once
// The tabs of the profile setup popup.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::PlayerProfile {

enum class PlayerProfileTabType : int32_t { Undefined = 0, Avatar = 1, SignIn = 2, Feats = 3 };
TEZRA_ENUM(PlayerProfileTabType, Undefined, Avatar, SignIn, Feats)

}  // namespace Brask::Tezra::PlayerProfile
