#pragma once
// The installers of the flock, bird cards and deck building, each called once with the container
// builder by the composition root or by the installer that runs it. For now they register the
// start-up units of their features and the stand-ins that start-up already asks for (some register
// nothing); the flock, bird cards and deck building fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Flock::Wirework {

class SparklesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class FlockPowerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BirdsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Flock::Wirework
