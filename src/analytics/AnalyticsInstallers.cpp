/*
 * Tells the container how to build the analytics start-up unit, the analytics services and the
 * player-support handler. The support handler is put together by a factory function, which gathers
 * its services from the resolver when the container runs it, not while the installer does.
 */
#include "analytics/AnalyticsInstallers.h"

#include "analytics/AnalyticsInitializers.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/AnalyticsEvent.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "analytics/core/PopupAnalytics.h"
#include "analytics/consent/PlayerSupport.h"
#include "engine/Application.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/SocialManager.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Analytics::Wirework {

void AnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Exposed through its interfaces alone, so start-up reaches it as an IAsyncInitializable.
    builder.Register<Analytics::Initializers::AnalyticsEventHandlerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // The one shared instance answers to its concrete type as well as to its interfaces; the other
    // registrations in this method expose interfaces only.
    builder.Register<AnalyticsContextService>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // The container's popup analytics have no entry-point provider: their callers always name one.
    builder.Register<PopupAnalytics>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<AnalyticsEventFactory>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlayerStateAnalyticsPluginProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

// This program has no support library and runs off Android (SDK level 0), so support stays off
// unless a build gives both.
void PlayerSupportInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<HelpshiftHandler>(
            [](Runtime::DI::IObjectResolver& resolver) {
                PlayerSupportServices services;
                std::shared_ptr<Player::ILocalPlayerIdentity> player;
                // The identity is optional: when none is registered the pointer stays null, which
                // the callback below allows for.
                resolver.TryResolve(player);
                // The id is read at each call rather than once here, so the handler sees the
                // identity's current id; without an identity it gets an empty text.
                services.PlayerId = [player] { return player ? player->PlayerId() : std::string(); };
                services.Configuration =
                    std::make_shared<Player::ConfigurationDataProvider<PlayerSupportConfiguration>>(
                        resolver.Resolve<Player::IGameMasterDataProvider>());
                services.AndroidSdkLevel = [] { return 0; };
                services.IsEditor = [] { return Engine::Application::IsEditor(); };
                return std::make_shared<HelpshiftHandler>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<IPlayerSupportHandler>();
}

}  // namespace Brask::Tezra::Analytics::Wirework
