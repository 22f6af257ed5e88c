#include "store/shop/ShopInstallers.h"

#include "runtime/di/IContainerBuilder.h"
#include "store/shop/IAPLastEntryPointController.h"

namespace Brask::Tezra::Shop::Wirework {

void GemShopInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One for the application: the analytics hub writes it on every shop screen and reads it when
    // a purchase completes.
    builder.Register<IAPLastEntryPointController>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

void PlayerResourceInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Shop::Wirework
