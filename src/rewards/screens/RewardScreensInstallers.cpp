#include "rewards/screens/RewardScreensInstallers.h"

#include "rewards/screens/RewardScreensInitializers.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Gachas::Wirework {

void GachasInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Gachas::Initializers::GachasInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Gachas::Wirework
