// The text form of a run configuration, as crash metadata or analytics bring
// it back: reading never throws, and what a group reads writes back to a
// text that reads the same.

#include <string_view>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "game/run/RunConfig.h"

namespace Gameplay = Brask::Tezra::Gameplay;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const auto config = Gameplay::RunConfigHashing::CreateFromConfigHash(input.Rest());
    const std::string text = Gameplay::RunConfigHashing::GetConfigHash(*config);
    const auto again = Gameplay::RunConfigHashing::CreateFromConfigHash(text);
    if (Gameplay::RunConfigHashing::GetConfigHash(*again) != text) __builtin_trap();
    return 0;
}
