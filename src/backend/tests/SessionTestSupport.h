/*
 * Each fake here answers from a public field or records what it was given, so a test keeps a
 * pointer to it and steers the session manager by changing the field between calls. Nothing waits
 * or touches a real device.
 */
#pragma once
// Fakes of the session manager's tests: the device's reachability and
// connectivity check, offline mode (always enabled), the SDK's time-out, the
// server environment and a recording application logger.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace BackendTests {

namespace Online = Brask::Tezra::Online;

class Reachability final : public Online::IInternetReachabilityProvider {
public:
    Engine::NetworkReachability Value = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Engine::NetworkReachability Get() override { return Value; }
};

class Monitor final : public Online::INetworkConnectivityMonitor {
public:
    bool Connected = true;
    // Completes at once with the current field. The callback is never called and the flag is
    // ignored, so code under test must rely on the returned task.
    Runtime::Task<bool> TryConnectToInternetAsync(std::function<void(bool)>, bool) override {
        return Runtime::FromResult(Connected);
    }
};

class OfflineMode final : public Brask::Tezra::Backend::Vantor::IOfflineModeConfigurationProvider {
public:
    Brask::Tezra::Backend::Vantor::OfflineModeConfiguration Value;
    // Fixed to true, so tests can't cover the case where the feature is switched off.
    bool IsOfflineModeEnabled() override { return true; }
    Brask::Tezra::Backend::Vantor::OfflineModeConfiguration Get() override { return Value; }
};

class SdkTimeout final : public Online::IVantorHttpTimeoutSetter {
public:
    // The time-outs in the order they were set. Earlier ones are kept, so a test can check the
    // whole sequence.
    std::vector<double> Seconds;
    void SetHttpTimeout(Runtime::TimeSpan timeout) override { Seconds.push_back(timeout.TotalSeconds()); }
};

class Environment final : public Brask::Tezra::Bootstrap::Environments::IEnvironmentDataStorage {
public:
    // Starts as production, so a test that needs the test secret has to change it.
    std::string Name = "prod";
    void SetEnvironment(std::string environment) override { Name = std::move(environment); }
    std::string GetEnvironment() override { return Name; }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

}  // namespace BackendTests
