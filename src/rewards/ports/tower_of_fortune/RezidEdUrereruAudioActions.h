#pragma once
// The tower's card sounds as the reward screens ask for them on the event bus
// ("CardFlip", "SwitchRewards"). The Tower of Fortune's audio handlers own the
// message and map it to a sound; until they are built nothing plays it.

#include <string>

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruAudioActionsEventArgs {
    std::string EventName;
    bool IsEntering = false;
    // Seconds before the sound.
    float Delay = 0.0f;
};

}  // namespace Brask::Tezra::RezidEdUrereru
