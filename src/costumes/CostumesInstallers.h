#pragma once
// The installers of the costumes and the hat shop, each called once with the container builder by
// the composition root: the costume service (one controller for every costume port, the released
// costumes, tiers, evolutions and the slingshot upgrades, made anew per request), and the hat
// shop's season-pass evaluators and openable feature (made anew per request).

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Costumes::Wirework {

class HatShopInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CostumesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Costumes::Wirework
