#pragma once
// The installers of the birds and abilities, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the
// birds and abilities fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Gameplay::Wirework {

class GameplayModifiersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class AbilitiesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BirdsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RuleBreakingInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BehavioursInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Gameplay::Wirework
