#pragma once
// The vocal cues of the pig song and the event the music sends when the song reaches one. Declared
// here until the audio subsystem's music, which sends them, brings them.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class PigSongVocals : int32_t { Ha = 0, Ho = 1 };
TEZRA_ENUM(PigSongVocals, Ha, Ho)

struct PigSongKickInEventArgs {
    PigSongVocals Vocals = PigSongVocals::Ha;
};

}  // namespace Brask::Tezra::Run
