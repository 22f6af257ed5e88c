/*
 * Registers the factories through which the container creates the replace-card popup launcher and
 * the action popups. Both are singletons, so all users share one instance, and neither factory
 * takes anything from the resolver.
 */
#include "game/screens/in_run/InRunPopupRegistration.h"

#include <memory>

#include "game/deck/hand/Hand.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::RunScreens {

void RegisterInRunPopupServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // The explicit return type turns the shared pointer to the launcher into one to the registered
    // interface.
    builder.Register<Run::IReplaceCardWithSpellPopupLauncher>(
        [](IObjectResolver&) -> std::shared_ptr<Run::IReplaceCardWithSpellPopupLauncher> {
            return std::make_shared<ReplaceCardWithSpellPopupLauncher>();
        },
        Lifetime::Singleton);
    builder.Register<IActionPopups>(
        [](IObjectResolver&) -> std::shared_ptr<IActionPopups> { return std::make_shared<PopupStackActionPopups>(); },
        Lifetime::Singleton);
}

}  // namespace Brask::Tezra::RunScreens
