// The level-override text a cached download brings: reading never throws or
// crashes, whatever the text.

#include "FuzzInput.h"
#include "QuietLog.h"
#include "game/orchestration/launch/LevelOverrides.h"

namespace Launch = Brask::Tezra::GameStates::Initializers;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    (void)Launch::ParseLevelOverrides(std::string(input.Rest()));
    return 0;
}
