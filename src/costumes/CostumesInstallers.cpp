#include "costumes/CostumesInstallers.h"

#include "costumes/standins/NoCostumesWorn.h"
#include "costumes/standins/RecordedCostumeSets.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Costumes::Wirework {

void HatShopInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void CostumesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<RecordedCostumeSets>(Runtime::DI::Lifetime::Singleton).As<ICostumeSetController>();
    builder.Register<NoCostumesWorn>(Runtime::DI::Lifetime::Singleton).As<IEquippedCostumeProvider>();
}

}  // namespace Brask::Tezra::Costumes::Wirework
