#include "season_pass/SeasonPassInstallers.h"

#include "runtime/di/IContainerBuilder.h"
#include "season_pass/SeasonPassInitializers.h"

namespace Brask::Tezra::SeasonPass::Wirework {

void SeasonPassInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    CustomCriteriaInstaller().Install(builder);
    SeasonPass::Rewards::Wirework::SeasonPassRewardsInstaller().Install(builder);
}

void CustomCriteriaInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<SeasonPass::Initializers::CustomCriteriaInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::SeasonPass::Wirework

namespace Brask::Tezra::SeasonPass::Rewards::Wirework {

void SeasonPassRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<SeasonPass::Rewards::Initializers::SeasonPassRewardsClaimerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::Wirework
