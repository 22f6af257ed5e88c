#pragma once
// The installers of the shop screens and gem shop, each called once with the container builder by
// the composition root or by the installer that runs it. For now they register the start-up units
// of their features and the stand-ins that start-up already asks for (some register nothing); the
// shop screens and gem shop fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Shop::Wirework {

class GemShopInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// What every currency shop shares: the last shop entry point.
class ShopInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The player's resources read and written without failing offline, and the wallet's upload after
// every cloud sync of the player document.
class PlayerResourceInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The purchase history, one for the application, under its interfaces and as itself; the
// out-of-birds confirmation finds it through the service locator once the container is built.
class PurchaseHistoryInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Shop::Wirework
