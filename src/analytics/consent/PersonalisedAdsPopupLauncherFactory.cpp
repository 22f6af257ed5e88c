/*
 * Looks up the services the consent popup needs and wires them into one launcher. All lookups come
 * first, then the parts are built from the inside out: configuration and tracking adapter, the
 * status and analytics over them, then visibility and factory, and last the launcher. Several
 * parts share the same configuration provider, tracking adapter, consent controller and analytics
 * object.
 */
#include "analytics/consent/PersonalisedAdsPopupLauncherFactory.h"

#include <string>

#include "analytics/consent/AppTrackingPrompt.h"
#include "analytics/consent/ConsentServices.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "runtime/Exception.h"
#include "ui/popups/GUIConnectingPopup.h"

namespace Brask::Tezra::Analytics {

namespace {

// Turns a missing service into an exception at build time, so the code after a lookup can use the
// pointer without a check. The name serves the message alone; the type T selects the service.
template <class T>
std::shared_ptr<T> Located(const std::string& name) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException("The personalised-ads consent popup needs " + name + ".");
    return service;
}

}  // namespace

std::shared_ptr<Backend::Compliance::PersonalisedAdsPopupLauncher> PersonalisedAdsPopupLauncherFactory::Create() const {
    namespace Compliance = Backend::Compliance;
    using ConfigurationProvider = Player::ConfigurationDataProvider<Compliance::ConsentConfiguration>;
    // The order of the lookups decides which service is named when several are missing. Nothing
    // has been built yet if one of them throws.
    auto popupStack = Located<UI::Ports::IPopupStack>("the compliance popup stack");
    auto connectingPopups = Located<UI::IConnectingPopupStack>("the connecting popup");
    auto gameData = Located<Player::IGameMasterDataProvider>("the game data");
    auto consentController = Located<Compliance::IConsentController>("the consent controller");
    AnalyticsServices analytics;
    analytics.Logger = Located<IAnalyticsLogger>("the analytics logger");
    analytics.PlayerState = Located<IPlayerStateAnalytics>("the player-state analytics");
    analytics.Session = Located<ISessionAnalytics>("the session analytics");

    auto configuration = std::make_shared<ConfigurationProvider>(gameData);
    auto trackingAdapter = std::make_shared<TrackingAuthorizationAdapter>();
    auto attStatus = std::make_shared<Compliance::AppTrackingTransparencyStatusProvider>(trackingAdapter, configuration,
                                                                                         consentController);
    // PersonalisedAdsId is read once, here, while the status, the visibility provider and the
    // factory receive the configuration provider itself.
    auto consentAnalytics = std::make_shared<Compliance::PersonalisedAdsAnalytics>(
        std::move(analytics), trackingAdapter, consentController, configuration->GetConfiguration().PersonalisedAdsId);
    auto visibility = std::make_shared<Compliance::PersonalisedAdsVisibilityProvider>(configuration, attStatus);
    // The analytics pointer is copied here because the launcher below needs it too; its last use
    // there moves it. The browser function makes a new adapter at each call.
    auto factory = std::make_shared<Compliance::PersonalisedAdsFactory>(
        std::move(popupStack), consentAnalytics, consentController, std::move(connectingPopups),
        []() -> std::shared_ptr<IVantorBrowserAdapter> { return std::make_shared<VantorBrowserAdapter>(); },
        configuration);
    return std::make_shared<Compliance::PersonalisedAdsPopupLauncher>(std::move(visibility), std::move(factory),
                                                                      std::move(consentAnalytics));
}

}  // namespace Brask::Tezra::Analytics
