// The season pass's records read out of downloaded bundles: a season skin's configuration. It
// either reads or raises the reader's error, never crashes.

#include <string>

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "season_pass/assets/SeasonPassAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    try {
        (void)Runtime::Json::Deserialize<Brask::Tezra::SeasonPass::Assets::SeasonSkinConfiguration>(text);
    } catch (const Runtime::Exception&) {
        // not a skin configuration
    }
    return 0;
}
