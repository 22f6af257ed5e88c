#pragma once
// The tower's sound and music requests on the event bus; the audio handlers play them.
// `RezidEdUrereruAudioActionsEventArgs` (one-shot sounds by name) is declared with the reward
// screens' ports, which ask for card sounds too.

#include <cstdint>
#include <string>

#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"

namespace Brask::Tezra::RezidEdUrereru {

// A lasting sound ("Loop") switched on or off.
struct RezidEdUrereruAudioEventArgs {
    std::string EventName;
    bool IsActive = false;
};

// The express ride's sound: "Start" when the dial spins up, "Stop" near its end.
struct OnToFExpressTicketUsedAudioEventArgs {
    std::string EventName;
};

// The dial reached `CurrentFloor`.
struct RezidEdUrereruABTestAudioActionsEventArgs {
    int32_t CurrentFloor = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
