#pragma once
// Whether the device can reach the internet. InternetReachabilityProvider
// reports the engine's reachability state; NetworkConnectivityMonitor runs an
// active check.
//
// The check: unless told to skip it, a device the engine reports unreachable
// is offline at once; otherwise, when check addresses are configured (https
// only; the deployment setting TEZRA_CONNECTIVITY_CHECK_URL, several
// separated by blanks), a request with a time-out of 1 s is sent to each in
// turn and any answer means connected; with none configured the engine's
// state answers. The task always completes; a given callback gets the same
// answer once.
//
// Threads: main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "runtime/tasks/Fwd.h"

namespace Runtime::Net {
class HttpClient;
class HttpMessageHandler;
}  // namespace Runtime::Net

namespace Brask::Tezra::Online {

class IInternetReachabilityProvider {
public:
    virtual ~IInternetReachabilityProvider() = default;
    virtual Engine::NetworkReachability Get() = 0;
};

class InternetReachabilityProvider final : public IInternetReachabilityProvider {
public:
    using Interfaces = std::tuple<IInternetReachabilityProvider>;
    Engine::NetworkReachability Get() override { return Engine::Application::InternetReachability(); }
};

class INetworkConnectivityMonitor {
public:
    virtual ~INetworkConnectivityMonitor() = default;
    virtual Runtime::Task<bool> TryConnectToInternetAsync(std::function<void(bool)> onConnectionResult,
                                                          bool skipReachabilityCheck) = 0;
};

class NetworkConnectivityMonitor final : public INetworkConnectivityMonitor {
public:
    using Interfaces = std::tuple<INetworkConnectivityMonitor>;

    static constexpr const char* CheckAddressSetting = "TEZRA_CONNECTIVITY_CHECK_URL";

    // Over the configured check addresses.
    NetworkConnectivityMonitor();
    // Over these addresses (those that are not https are dropped), sent
    // through `handler` (the runtime's transport when null).
    NetworkConnectivityMonitor(std::vector<std::string> checkAddresses,
                               std::shared_ptr<Runtime::Net::HttpMessageHandler> handler);
    ~NetworkConnectivityMonitor() override;

    Runtime::Task<bool> TryConnectToInternetAsync(std::function<void(bool)> onConnectionResult = {},
                                                  bool skipReachabilityCheck = false) override;

    // The configured check addresses, read once.
    static const std::vector<std::string>& ConfiguredCheckAddresses();
    static bool IsNetworkReachable();

private:
    std::vector<std::string> m_checkAddresses;
    std::shared_ptr<Runtime::Net::HttpClient> m_client;
};

}  // namespace Brask::Tezra::Online
