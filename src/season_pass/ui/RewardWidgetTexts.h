#pragma once
// The two texts of a reward that the reward widget parses: an avatar reward's identifier (a 16-bit
// whole number) and an arena coin boost's description (its minutes, a 32-bit whole number). Both
// throw FormatException for a text that is not such a number (OverflowException beyond 32 bits).

#include <cstdint>
#include <string_view>

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets {

int16_t ParseAvatarId(std::string_view identifier);
int32_t ParseBoostMinutes(std::string_view description);

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets
