#pragma once
// The installers of the backend services, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the
// backend services fill in the rest.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Brask::Performance::Telemetry {
class IGamePerformanceManager;
}

namespace Brask::Tezra::Backend::Wirework {

class CloudInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class VersionInformationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The performance manager as one instance for the application, and its start-up unit.
class GamePerformanceInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
    // A manager over the driver a new driver factory makes.
    static std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager> CreateGamePerformanceManager();
};

class ConsentsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The device reporter, a new one for each resolution.
class TelemetryInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class AuthenticationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class ForceUpdateInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BackendInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class ThirdPartyAuthenticationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Backend::Wirework
