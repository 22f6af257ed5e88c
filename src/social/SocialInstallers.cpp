#include "social/SocialInstallers.h"

#include "analytics/AnalyticsInstallers.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "runtime/di/IContainerBuilder.h"
#include "social/SocialInitializers.h"
#include "social/errors/DetailedErrorResponseHandler.h"

namespace Brask::Tezra::Social::Wirework {

void GlobalAnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    Analytics::Wirework::AnalyticsInstaller().Install(builder);
    FeatureTrackingInstaller().Install(builder);
    FtueFunnelInstaller().Install(builder);
    builder.Register<Analytics::AnalyticsInitializer>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

void FeatureTrackingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Social::Initializers::FeatureAccessPopupTrackingService>(Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
}

void FtueFunnelInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Social::FtueFunnelInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

void ClansInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<DetailedErrorResponseHandler>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Social::Wirework

namespace Brask::Tezra::Mailbox::Wirework {

void MailboxInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Mailbox::Initializers::MailboxInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Mailbox::Wirework

namespace Brask::Tezra::Social::Wirework {

void FeatureUnlocksInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Social::Initializers::FeatureUnlocksInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void FeatsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Social::Initializers::FeatsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void HomeInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Social::Wirework
