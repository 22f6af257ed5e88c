#pragma once
// The localised chapter name of a setting. Settings outside the table raise an
// InvalidOperationException "Invalid chapter configuration!"; a screen that shows the name catches
// it, logs it and shows an empty label.

#include <string>

#include "bootstrap/ports/level/ChapterDefinition.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Saga {

struct ChapterNameResolver {
    // The localisation key of the setting's chapter name.
    static std::string GetLocalizationKeyForSetting(Level::Setting setting);
    static std::string GetLocalizedNameForSetting(Level::Setting setting,
                                                  Frameworks::Localization::ILocalizationAdapter& localization);
};

}  // namespace Brask::Tezra::Saga
