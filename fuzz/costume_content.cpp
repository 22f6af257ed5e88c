// A downloaded hat set's content: its "Manifest.json" reads as a set's evolutions or as no
// manifest, never a crash, and a manifest that reads gives a set id or none; its
// "Localization.csv" (after a NUL byte) goes through the localisation override, and every text it
// leaves is then used as a format pattern, which the checked formatter formats or refuses with a
// format error.

#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "costumes/assets/CostumeContent.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Assets = Brask::Tezra::Costumes::Assets;
namespace Localization = Brask::Tezra::Frameworks::Localization;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const size_t nul = text.find('\0');
    const std::string manifest = text.substr(0, nul);
    if (const auto read = Assets::ReadSetEvolutions(manifest)) {
        if (const auto setId = Assets::SetIdOf(*read)) {
            const bool usable = Assets::IsUsableSetId(*setId);
            if (usable && setId->find_first_of("/\\.") != std::string::npos)
                Fuzz::Fail("a set id with a path character was accepted", text);
        }
    }
    if (nul == std::string::npos) return 0;

    Localization::LocalizationStore::Reset();
    auto adapter = std::make_shared<Localization::LocalizationAdapter>();
    Brask::Tezra::Costumes::Texts::LocalizationOverrideController overrides(
        std::make_shared<Localization::LocalizationHelper>(adapter), nullptr, nullptr, nullptr);
    overrides.ApplyOverrideFromText(text.substr(nul + 1));
    static const std::vector<Runtime::FormatArg> arguments = {Runtime::FormatArg(7), Runtime::FormatArg(-1.5),
                                                              Runtime::FormatArg(std::string("Pirate"))};
    for (const auto& [key, texts] : adapter->Dictionary()) {
        for (const std::string& pattern : texts) {
            try {
                Runtime::FormatList(pattern, arguments);
            } catch (const Runtime::FormatException&) {
                // A bad pattern is refused.
            }
        }
    }
    return 0;
}
