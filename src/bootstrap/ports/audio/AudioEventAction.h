#pragma once
// The actions that can be applied to a named sound event besides posting it to play.

#include <cstdint>

namespace Brask::Tezra::Audio {

enum class AudioEventAction : int32_t { Play = 0, Stop = 1, Pause = 2, Resume = 3, StopAll = 8, Ignore = 10 };

}  // namespace Brask::Tezra::Audio
