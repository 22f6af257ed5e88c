// The audio layer's sound bank read from its file: it either gives the bank or raises a format
// error, never crashes.

#include <string>

#include "FuzzInput.h"
#include "engine/audio/AudioSystem.h"
#include "runtime/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    try {
        (void)Engine::SoundBank::Parse(text);
    } catch (const Runtime::FormatException&) {
        // not a sound bank
    }
    return 0;
}
