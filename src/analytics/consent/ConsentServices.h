#pragma once
// The consent-framework service built fresh for each screen or action that needs one, and the
// backend binding's in-app browser.
//
// TcfServiceFactory gives every TcfService new collaborators, except the session manager (also the
// offline-mode check) and the consent controller, which are shared. The parts above this module
// (the cloud hub's session, the retry popup) come through the sources the composition root gives.
//
// Threads: main thread.

#include <functional>
#include <memory>

#include "backend/compliance/PersonalisedAds.h"

namespace Vantor {
class ISession;
}
namespace Brask::Tezra::Backend::Compliance {
class AppTrackingTransparencyStatusProvider;
class ConsentFactoryAdapter;
class IConsentController;
class ITcfService;
class TcfAvailabilityProvider;
class TcfService;
struct ConsentConfiguration;
}  // namespace Brask::Tezra::Backend::Compliance
namespace Brask::Tezra::Backend::Vantor {
class ISessionManager;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Vantor {
class ISessionAdapter;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}
namespace Brask::Tezra::StartScreen {
class IRetryPopupFactory;
}

namespace Brask::Tezra::Analytics {

struct TcfServiceSources {
    // The cloud hub's backend session.
    std::function<std::shared_ptr<::Vantor::ISession>()> Session;
    std::shared_ptr<Player::IGameMasterDataProvider> GameData;
    std::function<std::shared_ptr<StartScreen::IRetryPopupFactory>()> CreateRetryPopupFactory;
    std::function<std::shared_ptr<Backend::Vantor::ISessionManager>()> SessionManager;
    std::function<std::shared_ptr<Backend::Compliance::IConsentController>()> ConsentController;
};

// The collaborators of one service, in the order its constructor takes them.
struct TcfServiceParts {
    using ConsentConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Backend::Compliance::ConsentConfiguration>;

    std::shared_ptr<Backend::Compliance::ConsentFactoryAdapter> ConsentFactory;
    std::shared_ptr<Commons::Vantor::ISessionAdapter> SessionAdapter;
    std::shared_ptr<Backend::Compliance::TcfAvailabilityProvider> TcfAvailability;
    std::shared_ptr<ConsentConfigurationProvider> ConsentConfiguration;
    std::shared_ptr<StartScreen::IRetryPopupFactory> RetryPopupFactory;
    std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
    std::shared_ptr<Backend::Compliance::AppTrackingTransparencyStatusProvider> AttStatus;
    // The app-tracking status provider's own configuration provider and the shared controller.
    std::shared_ptr<ConsentConfigurationProvider> AttConfiguration;
    std::shared_ptr<Backend::Compliance::IConsentController> ConsentController;
    std::shared_ptr<Backend::Vantor::ISessionManager> OfflineModeChecker;
};

class TcfServiceFactory {
public:
    explicit TcfServiceFactory(TcfServiceSources sources);

    std::shared_ptr<Backend::Compliance::TcfService> Create();
    // ArgumentNullException without a backend session.
    TcfServiceParts CreateParts();

private:
    TcfServiceSources m_sources;
};

// Opens the URL in the binding's browser, which in this program does nothing and never calls back.
class VantorBrowserAdapter final : public IVantorBrowserAdapter {
public:
    void Open(const std::string& url, std::function<void(::Vantor::BrowserState)> onStateChanged) override;
};

}  // namespace Brask::Tezra::Analytics
