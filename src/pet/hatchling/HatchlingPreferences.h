#pragma once
// The pet's device preferences as text and numbers: the list of dead pets whose death the player
// has watched ("HatchlingDeathViews", each id in decimal followed by ";") and the last stored
// state ("LastHatchlingState"). The stored values come from a file on the device, so they are
// read defensively: a list that is not a run of decimal ids reads as garbled, and a state outside
// the known values reads as Unknown.
//
// Stateless.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Hatchling {

inline constexpr const char* HATCHLING_DEATH_VIEWS = "HatchlingDeathViews";
inline constexpr const char* LAST_HATCHLING_LEVEL = "LastHatchlingLevel";
inline constexpr const char* LAST_HATCHLING_STATE = "LastHatchlingState";

// The ids of the list in order; an empty text gives none, a garbled one nothing.
std::optional<std::vector<int32_t>> ParseDeathViews(std::string_view text);
// The list with `id` appended.
std::string AppendDeathView(std::string_view text, int32_t id);
// The state a stored number names; Unknown for a number outside 0 to 8.
GameServer::Common::Models::Hatchlings::HatchlingState StoredHatchlingState(int32_t stored);

}  // namespace Brask::Tezra::Hatchling
