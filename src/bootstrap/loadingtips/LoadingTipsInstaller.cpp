/*
 * Binds the tip classes into the container so that the start-up unit fills the same controller
 * that later answers requests.
 */
#include "bootstrap/loadingtips/LoadingTipsInstaller.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/loadingtips/LoadingTipController.h"
#include "bootstrap/loadingtips/LoadingTipsInitializer.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::LoadingTips::Wirework {

void LoadingTipsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Has to be a singleton: Init stores the tips in the controller's own field, so a second
    // instance would have none.
    builder.Register<LoadingTipController>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<LoadingTipsInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::LoadingTips::Wirework
