#pragma once
// The installers of the resources and rewards model, each called once with the container builder by
// the composition root or by the installer that runs it. For now they register the start-up units
// of their features and the stand-ins that start-up already asks for (some register nothing); the
// resources and rewards model fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Rewards::Wirework {

class RewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RewardMappingsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RewardInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class SpellsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Rewards::Wirework
