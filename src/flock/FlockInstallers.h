#pragma once
// The installers of the flock, bird cards and deck building, each called once with the container
// builder by the composition root or by the installer that runs it. For now they register the
// start-up units of their features and the stand-ins that start-up already asks for (some register
// nothing); the flock, bird cards and deck building fill in the rest.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Flock {
class IFlockPowerSources;
}

namespace Brask::Tezra::Flock::Wirework {

class SparklesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// Registers the flock power calculator factory over `sources` as a singleton and puts the same
// object into the service locator, where the run and start-up look for it; registers the flock
// power change handler as a singleton analytics event handler and the flock power boost field as
// a player-state plugin.
class FlockPowerInstaller final : public Runtime::DI::IInstaller {
public:
    explicit FlockPowerInstaller(std::shared_ptr<IFlockPowerSources> sources);
    void Install(Runtime::DI::IContainerBuilder& builder) override;

private:
    std::shared_ptr<IFlockPowerSources> m_sources;
};

// Registers the released birds and their names, and the bird unlock popup (also put into the
// service locator).
class BirdsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Flock::Wirework
