// The birds' master-configuration sections as the server sends them (abilities, bird template
// alternates, the flower launcher): reading raises the reader's error or gives a record, never
// crashes; the lookups over what was read answer or raise, and every alternate path is judged.

#include "FuzzInput.h"
#include "UnsafePath.h"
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
                    if (Birds::IsSafeContentPath(path) && Fuzz::IsUnsafePath(path))
                        Fuzz::Fail("an unsafe path passed", path);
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
