#pragma once
// The significant moments that count towards the rate-the-app prompt, as the game reports them.
// Sent on the global event bus; the platform services' rate-app criteria listen for them.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Platform {

// `EventId` names the moment ("level_win"); `Value` is the number the criteria test (a level's
// total level number, say).
struct RateApplicationSignificantEventArgs {
    std::string EventId;
    int32_t Value = 0;
};

}  // namespace Brask::Tezra::Platform
