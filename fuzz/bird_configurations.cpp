// The birds' master-configuration sections as the server sends them (abilities, bird template
// alternates, the flower launcher): reading raises the reader's error or gives a record, never
// crashes; the lookups over what was read answer or raise, and every alternate path is judged.

#include "FuzzInput.h"
#include "Fail.h"
#include "QuietLog.h"
#include "game/birds/BirdTemplates.h"
#include "game/birds/abilities/Abilities.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Abilities = Brask::Tezra::Gameplay::Abilities;
namespace Birds = Brask::Tezra::Gameplay::Birds;
namespace Tweaks = Brask::Tezra::Gameplay::BirdTweaks;
namespace Mechanicals = Brask::Tezra::Gameplay::Behaviours::Mechanicals;

namespace {

// Absolute, with a backslash, or with a ".." segment.
bool IsUnsafe(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    const std::string text(input.Rest());
    try {
        switch (kind % 3) {
            case 0: {
                auto configuration = Runtime::Json::Deserialize<Abilities::Configuration::AbilitiesConfiguration>(text);
                for (const auto& entry : configuration.Abilities) {
                    try {
                        (void)Abilities::Configuration::AbilitiesConfigurationExtensions::GetAbilityTypeById(
                            configuration, Abilities::AbilityId{entry.AbilityId});
                    } catch (const Runtime::InvalidOperationException&) {
                        // several entries of one id
                    }
                }
                break;
            }
            case 1: {
                auto configuration = Runtime::Json::Deserialize<Tweaks::BirdTweakConfiguration>(text);
                for (const auto& [id, path] : configuration.AlternatePrefabs) {
                    if (Birds::IsSafeContentPath(path) && IsUnsafe(path)) Fuzz::Fail("an unsafe path passed", path);
                }
                break;
            }
            default:
                (void)Runtime::Json::Deserialize<Mechanicals::FlowerLauncherConfig>(text);
                break;
        }
    } catch (const Runtime::Exception&) {
        // not a configuration section
    }
    return 0;
}
