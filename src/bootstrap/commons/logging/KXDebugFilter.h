#pragma once
// The categories of a log line, as a flag set. ALL sets the 31 low bits.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Commons::Logging {

enum class KXDebugFilter : int32_t {
    Default = 1,
    Backend = 2,
    UI = 4,
    Gameplay = 8,
    Audio = 16,
    CoreSystems = 32,
    SaveLoadRun = 64,
    Arena = 128,
    Achievements = 256,
    Notifications = 512,
    Profiling = 1024,
    ALL = 2147483647,
};
TEZRA_FLAGS(KXDebugFilter, Default, Backend, UI, Gameplay, Audio, CoreSystems, SaveLoadRun, Arena, Achievements,
            Notifications, Profiling, ALL)

}  // namespace Brask::Tezra::Commons::Logging
