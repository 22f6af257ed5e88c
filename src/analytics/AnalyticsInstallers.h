#pragma once
// The installers of the analytics and telemetry, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the
// analytics and telemetry fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Analytics::Wirework {

class AnalyticsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PlayerSupportInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Analytics::Wirework
