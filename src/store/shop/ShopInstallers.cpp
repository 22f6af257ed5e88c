#include "store/shop/ShopInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Shop::Wirework {

void GemShopInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void PlayerResourceInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Shop::Wirework
