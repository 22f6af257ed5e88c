/*
 * Puts together the collaborators of one consent service and hands them to its constructor.
 * CreateParts asks each source function anew at every call and wires the results to each other;
 * Create then moves the finished set into a new service. A source function that is not set gives a
 * null part here, which goes on to the constructors as it is.
 */
#include "analytics/consent/ConsentServices.h"

#include <utility>

#include "analytics/consent/AppTrackingPrompt.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/Tcf.h"
#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "backend/compliance/ports/ShellPorts.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "server/client/status/ConnectionChecker.h"

namespace Brask::Tezra::Analytics {

TcfServiceFactory::TcfServiceFactory(TcfServiceSources sources) : m_sources(std::move(sources)) {}

TcfServiceParts TcfServiceFactory::CreateParts() {
    using Provider = Player::ConfigurationDataProvider<Backend::Compliance::ConsentConfiguration>;
    TcfServiceParts parts;
    // Read before the rest because later parts are built from these two: the consent factory takes
    // the session manager, and AttStatus takes the consent controller.
    parts.OfflineModeChecker = m_sources.SessionManager ? m_sources.SessionManager() : nullptr;
    parts.ConsentController = m_sources.ConsentController ? m_sources.ConsentController() : nullptr;
    parts.ConsentFactory = std::make_shared<Backend::Compliance::ConsentFactoryAdapter>(parts.OfflineModeChecker);
    parts.SessionAdapter =
        std::make_shared<Commons::Vantor::SessionAdapter>(m_sources.Session ? m_sources.Session() : nullptr);
    parts.TcfAvailability = std::make_shared<Backend::Compliance::TcfAvailabilityProvider>();
    parts.ConsentConfiguration = std::make_shared<Provider>(m_sources.GameData);
    parts.RetryPopupFactory = m_sources.CreateRetryPopupFactory ? m_sources.CreateRetryPopupFactory() : nullptr;
    parts.ConnectionChecker = std::make_shared<Online::ConnectionChecker>();
    // A second provider over the same game data, so the tracking status and the service do not
    // share one provider object.
    parts.AttConfiguration = std::make_shared<Provider>(m_sources.GameData);
    parts.AttStatus = std::make_shared<Backend::Compliance::AppTrackingTransparencyStatusProvider>(
        std::make_shared<TrackingAuthorizationAdapter>(), parts.AttConfiguration, parts.ConsentController);
    return parts;
}

std::shared_ptr<Backend::Compliance::TcfService> TcfServiceFactory::Create() {
    TcfServiceParts parts = CreateParts();
    // AttConfiguration and ConsentController are left out of this call, as AttStatus was already
    // given them. The arguments follow the constructor's order, not the order in which CreateParts
    // fills them.
    return std::make_shared<Backend::Compliance::TcfService>(
        std::move(parts.ConsentFactory), std::move(parts.SessionAdapter), std::move(parts.TcfAvailability),
        std::move(parts.ConsentConfiguration), std::move(parts.RetryPopupFactory), std::move(parts.ConnectionChecker),
        std::move(parts.AttStatus), std::move(parts.OfflineModeChecker));
}

void VantorBrowserAdapter::Open(const std::string& url, std::function<void(::Vantor::BrowserState)> onStateChanged) {
    ::Vantor::Browser::Open(url, onStateChanged);
}

}  // namespace Brask::Tezra::Analytics
