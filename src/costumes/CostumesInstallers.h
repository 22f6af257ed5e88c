#pragma once
// The installers of the costumes and the hat shop, each called once with the container builder by
// the composition root. CostumesInstaller registers, as application-long singletons and in this
// order: the legacy services (the costume cache, the released costumes, the tier provider and tier
// controller), the evolution controller, the costume asset controller, the one costume loader that
// also serves the sets' materials, and the one costume controller as itself and all its ports (the
// loader and controller factories run once, on first resolve); beside them the slingshot upgrades
// (made anew per request), the UI's worn-hat and flock customisations and the start-up step that
// loads the library. HatShopInstaller registers the hat shop's season-pass evaluators and
// openable feature (made anew per request) and, beside them, what no other installer registers:
// the direct evolution purchase's factory and its adapter (singletons), its data provider (made
// anew per request) and the more-options popup's launcher
// (anew per request), each built from its collaborators in the container.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Costumes {
class CostumeController;
class ICostumeLoader;
class ICostumeMaterialLoader;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::Costumes::Wirework {

class HatShopInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CostumesLegacyInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;

    static void CreateReleasedCostumeController(Runtime::DI::IContainerBuilder& builder);
    static void CreateCostumeTierProvider(Runtime::DI::IContainerBuilder& builder);
    static void CreateCostumeTierController(Runtime::DI::IContainerBuilder& builder);
};

class CostumesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;

    static std::shared_ptr<ICostumeLoader> CreateCostumeLoader(Runtime::DI::IObjectResolver& resolver);
    static std::shared_ptr<ICostumeMaterialLoader> CreateCostumeMaterialLoader(Runtime::DI::IObjectResolver& resolver);
    static std::shared_ptr<CostumeController> CreateCostumeController(Runtime::DI::IObjectResolver& resolver);
};

}  // namespace Brask::Tezra::Costumes::Wirework
