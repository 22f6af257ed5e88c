#include "store/billing/BillingInstallers.h"

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "store/billing/BillingInitializers.h"

namespace Brask::Tezra::BillingSystem::Wirework {

void FeathersInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void AQBInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void PaymentServiceActInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace ::Brask::Tezra::Compliance::PaymentServicesAct;
    builder.Register<PaymentServiceActFeatureChecker>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<PaymentServiceActNoticeProvider>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::LoyaltyProgram::Wirework {

void LoyaltySystemInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::LoyaltyProgram::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

void BillingSystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<BillingSystem::Initializers::DelayedPurchaseCacheInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder
        .Register<BillingSystem::Initializers::DelayedPurchaseBillingConsumerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    Payment::Wirework::PaymentSystemInstaller().Install(builder);
}

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::Payment::Wirework {

void PaymentSystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Payment::Initializers::PaymentControllerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Payment::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

void DirurEzorInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::BillingSystem::Wirework
