#pragma once
// Builds the personalised-ads consent popup's launcher with all its parts: the consent
// configuration over the game data, the device's tracking authorisation and the app-tracking
// status over them, the consent analytics, the visibility provider and the popup factory over the
// compliance popup stack. Each Create takes the services the service locator holds now.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Backend::Compliance {
class PersonalisedAdsPopupLauncher;
}

namespace Brask::Tezra::Analytics {

class PersonalisedAdsPopupLauncherFactory {
public:
    // InvalidOperationException naming the first service the service locator lacks.
    std::shared_ptr<Backend::Compliance::PersonalisedAdsPopupLauncher> Create() const;
};

}  // namespace Brask::Tezra::Analytics
