#pragma once
// The installers of the game states and run orchestration, each called once with the container
// builder by the composition root or by the installer that runs it. For now they register the
// start-up units of their features and the stand-ins that start-up already asks for (some register
// nothing); the game states and run orchestration fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::GameStates::Wirework {

class RunInfoInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BossStateInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RandomizeRunInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class SlingshotInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::GameStates::Wirework
