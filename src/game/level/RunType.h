#pragma once
// The kind of level a run plays, as the level definition names it. Stand-in of the level
// construction subsystem (11): only the value the run orchestration reads so far.

#include <cstdint>

namespace Brask::Tezra::Run {

enum class RunType : int32_t { Event = 12 };

}  // namespace Brask::Tezra::Run
