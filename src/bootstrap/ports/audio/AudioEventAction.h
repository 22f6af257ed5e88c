#pragma once
// The action of a sound event posting: playing it, or one of the other actions. Any value outside
// Stop..Ignore is posted as Play.

#include <cstdint>

namespace Brask::Tezra::Audio {

enum class AudioEventAction : int32_t {
    Play = 0,
    Stop = 1,
    Pause = 2,
    Resume = 3,
    SetSwitch = 4,
    SetPitch = 5,
    SetPan = 6,
    SetVolume = 7,
    StopAll = 8,
    SetFadeOut = 9,
    // With no delay: cancels the delayed posting recorded for the name and stops all of it.
    Ignore = 10,
};

}  // namespace Brask::Tezra::Audio
