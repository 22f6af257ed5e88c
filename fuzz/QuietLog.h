#pragma once
// The engine's log, silenced: parsers log what they refuse, and a fuzzer
// feeds them little else.

#include <string_view>

#include "engine/Debug.h"

namespace Fuzz {

inline void SilenceLog() {
    Engine::Debug::SetSink([](Engine::LogType, std::string_view, std::string_view) {});
}

}  // namespace Fuzz
