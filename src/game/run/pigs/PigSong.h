#pragma once
// The vocal cues of the pig song. Declared here until the audio subsystem's music, which sends
// the cues, brings them.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class PigSongVocals : int32_t { Ha = 0, Ho = 1 };
TEZRA_ENUM(PigSongVocals, Ha, Ho)

}  // namespace Brask::Tezra::Run
