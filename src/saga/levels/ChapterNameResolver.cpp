/*
 * Maps a level setting to the localisation key of its chapter name and looks that key up; several
 * settings share one key, so a key doesn't lead back to a setting.
 */
#include "saga/levels/ChapterNameResolver.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

std::string ChapterNameResolver::GetLocalizationKeyForSetting(Level::Setting setting) {
    switch (setting) {
        case Level::Setting::Meadow:
        case Level::Setting::Glacier:
        case Level::Setting::Reef:
            return "Setting-Meadow";
        case Level::Setting::Beach:
        case Level::Setting::Canyon:
            return "Setting-Beach";
        case Level::Setting::Jungle:
        case Level::Setting::Swamp:
        case Level::Setting::Sky:
            return "Setting-Bamboo-Forest";
        case Level::Setting::Volcano:
            return "Setting-Volcano";
        case Level::Setting::Harbour:
            return "Setting-Space";
        // A setting added to the enum ends up here until it gets a case above.
        default:
            throw Runtime::InvalidOperationException("Invalid chapter configuration!");
    }
}

std::string ChapterNameResolver::GetLocalizedNameForSetting(
    Level::Setting setting, Frameworks::Localization::ILocalizationAdapter& localization) {
    // The key is worked out first, so an unknown setting throws before the localisation is asked.
    return localization.Get(GetLocalizationKeyForSetting(setting));
}

}  // namespace Brask::Tezra::Saga
