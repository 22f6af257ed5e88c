/*
 * Registers the boss popup's activator and start-up unit with the container; the shootable
 * installer adds nothing.
 */
#include "game/run/RunInstallers.h"

#include "game/run/RunInitializers.h"
#include "game/run/hud/BossInfoPopup.h"
#include "player/controller/PlayerDataController.h"
#include "ui/core/IUICore.h"
#include "runtime/di/IContainerBuilder.h"

namespace Code::Cardgame::Wirework {

void ShootableInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Code::Cardgame::Wirework

namespace Brask::Tezra::Run::Wirework {

void BossInfoInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // As a singleton, the activator that the transient initializer starts is the same one that
    // other users of its interface receive.
    builder.Register<BossInfoPopupActivator>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Run::Initializers::BossInfoInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Run::Wirework
