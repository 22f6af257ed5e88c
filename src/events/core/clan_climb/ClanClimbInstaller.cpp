/*
 * Wires the clan climb's services into the dependency injection container and connects them to two
 * things outside it: the service locator and the game server's gateway. Install registers a
 * factory lambda for nearly every service; each lambda pulls its dependencies from the resolver
 * when the container makes the object. The singletons are thereby shared, so the event, banner,
 * popup and widgets work on one provider and one progress handler. ClanClimbLocatorBinding
 * publishes three services on start and withdraws them on destruction. ClanClimbGatewayExchange
 * sits between the progress handler and the gateway and looks its client up per call.
 */
#include "events/core/clan_climb/ClanClimbInstaller.h"

#include <memory>
#include <tuple>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/clan_climb/ClanClimbBanner.h"
#include "events/core/clan_climb/ClanClimbClaimHandler.h"
#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "events/core/clan_climb/ClanClimbEvent.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbInfo.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbPersistentDataController.h"
#include "events/core/clan_climb/ClanClimbProgressHandler.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "events/core/controller/EventController.h"
#include "game/ports/social/FeatureAccess.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::ClanClimb {

namespace {

using Runtime::DI::IObjectResolver;
using Runtime::DI::Lifetime;
namespace ClanClimbInstallerInfo = UI::Info;
namespace ClanClimbInstallerPopup = UI::LeaderboardPopup;

// Resolves a service that may be unregistered. The result of TryResolve is ignored: the pointer
// starts out null, and null is how the receiving factory learns that there is no such service.
template <class T>
std::shared_ptr<T> ClanClimbInstallerOptional(IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Puts the services that code outside the container reaches on the service locator while the
// container lives.
class ClanClimbLocatorBinding final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<ClanClimbProvider>, std::shared_ptr<ClanClimbProgressHandler>,
                                    std::shared_ptr<ClanClimbWidgetFactory>>;

    // The parameters follow the order of the Dependencies tuple, so a change to one needs the same
    // change in the other.
    ClanClimbLocatorBinding(std::shared_ptr<ClanClimbProvider> provider,
                            std::shared_ptr<ClanClimbProgressHandler> progressHandler,
                            std::shared_ptr<ClanClimbWidgetFactory> widgetFactory)
        : m_provider(std::move(provider)),
          m_progressHandler(std::move(progressHandler)),
          m_widgetFactory(std::move(widgetFactory)) {}
    // Each slot is cleared only if it still holds this binding's own instance. If another
    // container has published its services in the meantime, tearing this one down leaves the newer
    // ones in place.
    ~ClanClimbLocatorBinding() override {
        Unset(m_provider);
        Unset(m_progressHandler);
        Unset(m_widgetFactory);
        // The handler is published under its interface as well, which is a separate slot. Unset
        // deduces its type from the argument and so reaches only the concrete type's slot, hence
        // the check written out here.
        if (::ServiceLocator<::Brask::Tezra::Events::IClanClimbProgressHandler>::Service() == m_progressHandler)
            ::ServiceLocator<::Brask::Tezra::Events::IClanClimbProgressHandler>::SetService(nullptr);
    }
    // Fills four slots from three services, the progress handler taking two of them. Each slot
    // filled here needs its counterpart in the destructor, otherwise the locator would keep the
    // service alive after the container is gone.
    void Start() override {
        ::ServiceLocator<ClanClimbProvider>::SetService(m_provider);
        ::ServiceLocator<ClanClimbProgressHandler>::SetService(m_progressHandler);
        ::ServiceLocator<ClanClimbWidgetFactory>::SetService(m_widgetFactory);
        ::ServiceLocator<::Brask::Tezra::Events::IClanClimbProgressHandler>::SetService(m_progressHandler);
    }

private:
    // T is both the service's type and the locator slot's key, so the pointer must be passed with
    // the type it was published under.
    template <class T>
    static void Unset(const std::shared_ptr<T>& service) {
        if (::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);
    }

    // Held for the whole life of the binding, because the destructor compares these pointers with
    // what the locator holds.
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<ClanClimbProgressHandler> m_progressHandler;
    // The widget factory is transient, so this instance belongs to the binding and is a different
    // one from the factory ClanClimbEvent receives.
    std::shared_ptr<ClanClimbWidgetFactory> m_widgetFactory;
};

// The game server's clan climb client as the exchange of the clan's progress, asked for at each
// call: the gateway's clients exist only once it has been initialised, after the container is built.
class ClanClimbGatewayExchange final : public Gateway::Clients::IClanClimbProgressExchange {
public:
    // Only stores the gateway. Asking it for the client here would be too early, as the handler
    // that owns this object can be made before the gateway is initialised.
    explicit ClanClimbGatewayExchange(std::shared_ptr<Online::IApiGatewayClient> gateway)
        : m_gateway(std::move(gateway)) {}

    // A failed lookup comes back as a failed task instead of an exception thrown from the call, so
    // the caller meets it where it awaits the result.
    Runtime::Task<ClanClimbEventProgressResponse> GetProgressAsync(const Runtime::Guid& eventId) override {
        std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> exchange;
        try {
            exchange = Exchange();
        } catch (...) {
            return Runtime::FromException<ClanClimbEventProgressResponse>(std::current_exception());
        }
        return exchange->GetProgressAsync(eventId);
    }
    // Follows the same pattern as GetProgressAsync: a lookup error ends up in the returned task,
    // and otherwise the client's own task is handed on unchanged.
    Runtime::Task<void> SubmitProgressAsync(const Runtime::Guid& eventId, int32_t climbedFloors) override {
        std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> exchange;
        try {
            exchange = Exchange();
        } catch (...) {
            return Runtime::FromException<void>(std::current_exception());
        }
        return exchange->SubmitProgressAsync(eventId, climbedFloors);
    }

private:
    // The cast yields null both when the gateway has no client yet and when its client does not
    // implement the exchange interface, so both cases raise the same exception. The result is not
    // cached, which lets a later call succeed once the client exists.
    std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> Exchange() const {
        auto exchange =
            std::dynamic_pointer_cast<Gateway::Clients::IClanClimbProgressExchange>(m_gateway->ClanClimbEventClient());
        if (!exchange)
            throw Runtime::InvalidOperationException("The game server's clan climb client exchanges no progress");
        return exchange;
    }

    std::shared_ptr<Online::IApiGatewayClient> m_gateway;
};

}  // namespace

// Registration order need not follow dependency order, since the lambdas resolve only when an
// object is made: ClanClimbEvent comes first although the provider it needs is registered further
// down. What matters is that the dependencies form no cycle.
void ClanClimbInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Exposed through its interfaces, without the AsSelf that most registrations below add.
    builder
        .Register<ClanClimbEvent>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbEvent>(r.Resolve<ClanClimbProvider>(),
                                                        r.Resolve<Rewards::IRewardFactoryProvider>(),
                                                        r.Resolve<ClanClimbWidgetFactory>());
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<UI::Banner::ClanClimbBannerLauncher>(
        [](IObjectResolver& r) {
            return std::make_shared<UI::Banner::ClanClimbBannerLauncher>(
                r.Resolve<ClanClimbProvider>(), r.Resolve<ClanClimbInstallerPopup::ClanClimbEventPopupFactory>());
        },
        Lifetime::Singleton);
    builder
        .Register<ClanClimbInstallerPopup::ClanClimbEventPopupFactory>(
            [](IObjectResolver& r) {
                // The launcher is resolved once and captured by value, so the popup's info
                // callback shares ownership of it and does not need the resolver after this lambda
                // has returned.
                std::shared_ptr<ClanClimbInstallerInfo::ClanClimbInfoLauncher> info =
                    r.Resolve<ClanClimbInstallerInfo::ClanClimbInfoLauncher>();
                return std::make_shared<ClanClimbInstallerPopup::ClanClimbEventPopupFactory>(
                    ClanClimbInstallerOptional<::Brask::Tezra::UI::IPopupStack>(r), r.Resolve<ClanClimbProvider>(),
                    r.Resolve<Commons::ServerTime::IServerTime>(),
                    r.Resolve<ClanClimbInstallerPopup::Leaderboard::ClanClimbLeaderboardFactory>(),
                    r.Resolve<ClanClimbClaimHandler>(), [info] { return info->LaunchAsync(); });
            },
            Lifetime::Singleton)
        .AsSelf();
    // The gateway exchange is built by hand and is not registered, so only the handler has it. The
    // concrete type and the interface both lead to the same singleton.
    builder
        .Register<ClanClimbProgressHandler>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbProgressHandler>(
                    std::make_shared<ClanClimbGatewayExchange>(r.Resolve<Online::IApiGatewayClient>()),
                    r.Resolve<ClanClimbConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<::Brask::Tezra::Events::IClanClimbProgressHandler>();
    builder
        .Register<ClanClimbConfigurationProvider>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbConfigurationProvider>(r.Resolve<EventController>(),
                                                                        r.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Receives the same progress handler that the locator binding publishes, so progress reported
    // through the locator reaches the instance this provider works with.
    builder
        .Register<ClanClimbProvider>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbProvider>(
                    r.Resolve<ClanClimbProgressHandler>(), r.Resolve<ClanClimbConfigurationProvider>(),
                    r.Resolve<Backend::Vantor::IVantorSession>(), r.Resolve<ClanClimbPersistentDataController>(),
                    r.Resolve<Social::IClanController>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Needs no lambda, as the type has no constructor dependencies.
    builder.Register<ClanClimbInstallerPopup::Leaderboard::ClanClimbLeaderboardEntryFactory>(Lifetime::Singleton)
        .AsSelf();
    // Transient, so each resolve gives a new factory, yet all of them share the singleton provider
    // and popup factory.
    builder
        .Register<ClanClimbWidgetFactory>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbWidgetFactory>(
                    r.Resolve<ClanClimbProvider>(), r.Resolve<ClanClimbInstallerPopup::ClanClimbEventPopupFactory>(),
                    r.Resolve<Frameworks::Localization::ILocalizationAdapter>(),
                    r.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Transient)
        .AsSelf();
    // One instance serves both the provider and the claim handler, so the two work on the same
    // controller. A transient lifetime would split them.
    builder
        .Register<ClanClimbPersistentDataController>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbPersistentDataController>(r.Resolve<EventController>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<ClanClimbInstallerPopup::Leaderboard::ClanClimbLeaderboardFactory>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbInstallerPopup::Leaderboard::ClanClimbLeaderboardFactory>(
                    r.Resolve<ClanClimbProvider>(),
                    r.Resolve<ClanClimbInstallerPopup::Leaderboard::ClanClimbLeaderboardEntryFactory>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<ClanClimbClaimHandler>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbClaimHandler>(r.Resolve<Rewards::IRewardSystemProvider>(),
                                                               r.Resolve<Rewards::Mapping::RewardMapper>(),
                                                               r.Resolve<ClanClimbPersistentDataController>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // With no popup stack registered the factory is still made; the error surfaces later, when
    // Create is called to open the info popup.
    builder
        .Register<ClanClimbInstallerInfo::ClanClimbInfoFactory>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbInstallerInfo::ClanClimbInfoFactory>(
                    ClanClimbInstallerOptional<::Brask::Tezra::UI::IPopupStack>(r));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<ClanClimbInstallerInfo::ClanClimbInfoLauncher>(
            [](IObjectResolver& r) {
                return std::make_shared<ClanClimbInstallerInfo::ClanClimbInfoLauncher>(
                    r.Resolve<ClanClimbInstallerInfo::ClanClimbInfoFactory>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // As an entry point the binding is created and started by the container without anyone
    // resolving it, and creating it also creates the services it publishes.
    builder.RegisterEntryPoint<ClanClimbLocatorBinding>(Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Events::ClanClimb
