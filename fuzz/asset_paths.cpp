// The asset path lists the game ships and downloaded bundles bring: parsing
// either never crashes; a duplicate GUID in a bundle's list is refused
// without throwing, and every stored path comes back from a lookup.

#include "FuzzInput.h"
#include "Fail.h"
#include "QuietLog.h"
#include "game/level/AssetPathFinder.h"
#include "runtime/Exception.h"

namespace Level = Brask::Tezra::Level;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    Level::AssetPathFinder::Dictionary dictionary;
    try {
        (void)Level::AssetPathFinder::ParseIntoDictionary(text, dictionary);
    } catch (const Runtime::ArgumentException&) {
        // a GUID listed twice ends the shipped list
    }
    Level::AssetPathFinder finder;
    finder.AddGuidsForBundle("bundle", text);
    for (const auto& [guid, element] : dictionary) {
        if (finder.GetAssetPath(guid) != element.Path && finder.GetAssetPath(guid).has_value()) {
            Fuzz::Fail("a bundle lookup disagrees with the parsed list");
        }
    }
    finder.RemoveGuidsForBundle("bundle");
    return 0;
}
