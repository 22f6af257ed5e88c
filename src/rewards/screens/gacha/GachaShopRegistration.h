#pragma once
// The gacha shop's part of the gachas installer: the shop's view of the gacha controller (one for
// the application, over the controller and its data handler) and the gachas popup launcher
// (transient). A template over the controller and data handler types, which the installer names.
//
// Main thread only.

#include <memory>

#include "rewards/screens/gacha/GachaShopController.h"
#include "rewards/screens/gacha/GachaShopControllerAdapter.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Gacha::UI {

template <class Controller, class DataHandler>
void RegisterGachaShop(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder
        .Register<IGachaShopController>(
            [](IObjectResolver& resolver) {
                std::shared_ptr<DataHandler> handler = resolver.Resolve<DataHandler>();
                return MakeGachaShopController(resolver.Resolve<Controller>(),
                                               [handler] { return handler->HasUnclaimedFreeGacha(); });
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<GachasPopupLauncher>(Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::Gacha::UI
