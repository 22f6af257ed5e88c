#include "store/shop/ShopInstallers.h"

#include "runtime/di/IContainerBuilder.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "store/standins/GemShopFactoryStandIn.h"

namespace Brask::Tezra::Shop::Wirework {

void GemShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One for the application: the analytics hub writes it on every shop screen and reads it when
    // a purchase completes.
    builder.Register<IAPLastEntryPointController>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<GemShopFactoryStandIn>(Runtime::DI::Lifetime::Singleton).As<IGemShopFactory>();
}

void PlayerResourceInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Shop::Wirework
