/*
 * Builds the app-tracking factory in the container and publishes it, with one popup trigger made
 * from it, in the service locator. The factory gets its services as functions that look them up
 * when called, so it can be made before they are ready. An entry point publishes both objects when
 * it starts and withdraws them when it is destroyed. The in-game view is shown by a free function
 * that finds the UI through the locator.
 */
#include "client/AppTrackingWiring.h"

#include <memory>
#include <tuple>

#include "analytics/consent/AppTrackingPrompt.h"
#include "analytics/consent/InGameAppTrackingView.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/LateResolve.h"
#include "runtime/di/LifetimeScope.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// Ties the locator's two entries to the container's life: construction only makes the trigger,
// Start publishes, and the destructor takes back what was published.
class AppTrackingLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Analytics::AppTrackingFactory>>;
    // The trigger is made from the member, as the parameter has already been moved from. This
    // needs m_factory declared above m_trigger, because members are initialised in the order of
    // their declaration. The factory must not be null.
    explicit AppTrackingLocator(std::shared_ptr<Analytics::AppTrackingFactory> factory)
        : m_factory(std::move(factory)), m_trigger(m_factory->CreateAppTrackingPopupTrigger()) {}
    ~AppTrackingLocator() override {
        // A slot is cleared only while it still holds this object's own service. If another
        // container has published its own in the meantime, that one stays.
        if (::ServiceLocator<Analytics::IAppTrackingFactory>::Service() == m_factory)
            ::ServiceLocator<Analytics::IAppTrackingFactory>::SetService(nullptr);
        if (::ServiceLocator<Analytics::IAppTrackingPopupTrigger>::Service() == m_trigger)
            ::ServiceLocator<Analytics::IAppTrackingPopupTrigger>::SetService(nullptr);
        // Disposed after its slot is cleared, so nobody can fetch an already disposed trigger from
        // the locator.
        m_trigger->Dispose();
    }
    void Start() override {
        ::ServiceLocator<Analytics::IAppTrackingFactory>::SetService(m_factory);
        ::ServiceLocator<Analytics::IAppTrackingPopupTrigger>::SetService(m_trigger);
    }

private:
    std::shared_ptr<Analytics::AppTrackingFactory> m_factory;
    std::shared_ptr<Analytics::AppTrackingPopupTrigger> m_trigger;
};

}  // namespace

std::shared_ptr<Analytics::IInGameAppTrackingView> ShowInGameAppTrackingView(const std::string& textKey) {
    // The UI core and the localisation are looked up at each call, because this function is handed
    // to the factory as a plain callable and has no resolver.
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    using View = Analytics::InGameAppTrackingView;
    // A missing core, a missing stack and a template that gives no view all end as a null view, so
    // the single check below covers the three.
    View* view = stack != nullptr
                     ? stack->ShowTemplate<View>(
                           View::TEMPLATE,
                           std::make_shared<View::InitContext>(
                               textKey, ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()))
                     : nullptr;
    if (view == nullptr) {
        Engine::Debug::LogError("[AppTracking] The in-game popup has no popup stack or template.");
        return nullptr;
    }
    return std::make_shared<Analytics::InGameAppTrackingViewHandle>(*view);
}

void RegisterAppTracking(Runtime::DI::IContainerBuilder& builder) {
    // One singleton is offered under two types. AsSelf is needed because AppTrackingLocator
    // depends on the concrete class, while other users ask for the interface.
    builder
        .Register<Analytics::AppTrackingFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                Analytics::AppTrackingFactory::Services services;
                auto gameData = Runtime::DI::LateResolve<Player::IGameDataProvider>(resolver);
                // Captures the late lookup and not the provider, so each call follows the chain
                // anew: provider, master data, section. A provider whose master data is still null
                // gives a null configuration now and the real one on a later call.
                services.Configuration = [gameData]() -> std::shared_ptr<const Analytics::AppTrackingConfiguration> {
                    auto provider = gameData();
                    auto master = provider ? provider->GameMasterData() : nullptr;
                    return master ? master->AppTrackingConfiguration : nullptr;
                };
                services.ServerTime = Runtime::DI::LateResolve<Commons::ServerTime::IServerTime>(resolver);
                services.Consents = Runtime::DI::LateResolve<Commons::Vantor::IConsentsAdapter>(resolver);
                services.Events = Runtime::DI::LateResolve<GameStates::IEventManager>(resolver);
                services.ShowInGameView = ShowInGameAppTrackingView;
                return std::make_shared<Analytics::AppTrackingFactory>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Analytics::IAppTrackingFactory>();
    builder.RegisterEntryPoint<AppTrackingLocator>();
}

}  // namespace Brask::Tezra::Bootstrap
