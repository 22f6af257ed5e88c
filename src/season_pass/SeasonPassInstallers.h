#pragma once
// The installers of the season pass, each called once with the container builder by the composition
// root or by the installer that runs it. For now they register the start-up units of their features
// and the stand-ins that start-up already asks for (some register nothing); the season pass fill in
// the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::SeasonPass::Wirework {

class SeasonPassInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CustomCriteriaInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::SeasonPass::Wirework

namespace Brask::Tezra::SeasonPass::Rewards::Wirework {

class SeasonPassRewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::SeasonPass::Rewards::Wirework
