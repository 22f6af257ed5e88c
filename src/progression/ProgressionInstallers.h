#pragma once
// The installers of the achievements, feats and progression helpers, each called once with the
// container builder by the composition root or by the installer that runs it. For now they register
// the start-up units of their features and the stand-ins that start-up already asks for (some
// register nothing); the achievements, feats and progression helpers fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Progression::Wirework {

// The game feats' creation functions in the feats controller's table (a singleton the feats'
// start-up reads).
class FeatsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The free uses: the game's free-usage factory, put into the service locator when the container
// starts its entry points.
class FreeUsageInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The provider of the daily day's bird and guest bird.
class DailyInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class InfiniteHeartInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The slingshot upgrade overlay's factory, put into the service locator for the evolution reward
// screen while the container lives.
class SlingshotUpgradeInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Progression::Wirework
