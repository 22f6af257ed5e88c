#include "rewards/RewardsInstallers.h"

#include "rewards/RewardsInitializers.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Rewards::Wirework {

void RewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) { RewardMappingsInstaller().Install(builder); }

void RewardMappingsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Rewards::Initializers::RewardMapperInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void RewardInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void SpellsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Rewards::Wirework
