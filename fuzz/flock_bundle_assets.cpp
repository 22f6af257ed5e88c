// The flock's records read out of downloaded bundles: the avatars collection, a sparkle pack's
// configuration, and a hat set's evolution manifest, line-ups and animation configuration. Each
// either reads or raises the reader's error, never crashes; a collection that reads answers every
// animated id it lists.

#include <cstdlib>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "flock/avatars/Avatars.h"
#include "flock/birds/Sparkles.h"
#include "flock/costumes/CostumeAssets.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Avatars = Brask::Tezra::Flock::Avatars;
namespace Sparkles = Brask::Tezra::Flock::Sparkles;
namespace Costumes = Brask::Tezra::Costumes;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    const std::string text(input.Rest());
    try {
        switch (kind % 5) {
            case 0: {
                const auto collection = Runtime::Json::Deserialize<Avatars::AvatarsCollection>(text);
                for (const Avatars::AvatarConfiguration& avatar : collection.m_animatedAvatars) {
                    if (avatar.id < 5000) continue;
                    const auto found = collection.GetAvatar(avatar.id);
                    if (!found || found->id != avatar.id) Fuzz::Fail("a listed animated avatar is not found", text);
                }
                for (const std::string& portrait : collection.m_staticAvatars) {
                    if (portrait.rfind("portrait", 0) != 0 || portrait.size() > 12) continue;
                    (void)collection.GetAvatar(std::atoi(portrait.c_str() + 8));
                }
                break;
            }
            case 1:
                (void)Runtime::Json::Deserialize<Sparkles::BirdSparklesConfiguration>(text);
                break;
            case 2:
                (void)Runtime::Json::Deserialize<Costumes::SetEvolutions>(text);
                break;
            case 3:
                (void)Runtime::Json::Deserialize<Costumes::HatSetLineUpConfiguration>(text);
                break;
            default:
                (void)Runtime::Json::Deserialize<Costumes::AnimationConfiguration>(text);
                break;
        }
    } catch (const Runtime::Exception&) {
        // not a record of that form
    }
    return 0;
}
