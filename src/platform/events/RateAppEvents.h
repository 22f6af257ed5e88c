#pragma once
// Messages of the rate-app prompt.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Brask::Tezra::Platform {

enum class RateAppEventType : int32_t { Rate = 0, Decline = 1, Remind = 2 };
TEZRA_ENUM(RateAppEventType, Rate, Decline, Remind)

// The player answered the prompt.
struct RateAppEventArgs {
    RateAppEventType Type = RateAppEventType::Rate;
};

// A significant moment that counts towards the prompt, as the game reports it: `EventId` names
// the moment ("level_win"), `Value` is the number the criteria test (a level's number, say).
struct RateApplicationSignificantEventArgs {
    std::string EventId;
    int32_t Value = 0;
};

// A significant event asked for the prompt. When a player criterion filtered it out,
// `CriteriaInputValue` is the value that was tested; otherwise it is 0.
struct RateApplicationCalledEventArgs {
    std::string EventId;
    bool WasFilteredFromCriteria = false;
    int32_t CriteriaInputValue = 0;
};

}  // namespace Brask::Tezra::Platform
