// The credits content read from its text asset: it either gives the sections
// or raises the reader's error, never crashes.

#include <string>

#include "FuzzInput.h"
#include "platform_screens/credits/CreditsData.h"
#include "runtime/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    try {
        (void)Brask::Tezra::PlatformScreens::CreditsData::Parse(text);
    } catch (const Runtime::Exception&) {
        // not credits content
    }
    return 0;
}
