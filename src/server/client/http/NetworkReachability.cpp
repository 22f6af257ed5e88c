/*
 * Decides whether the device is online by combining the engine's reachability state with short
 * HEAD requests to configured addresses. The monitor holds a filtered address list and one HTTP
 * client, and hands both to a free coroutine that does the work. Failures of single requests are
 * absorbed there, so they show up as a false result and not as an exception.
 */
#include "server/client/http/NetworkReachability.h"

#include <cstdlib>
#include <sstream>

#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/Uri.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Online {

namespace {

std::vector<std::string> HttpsOnly(std::vector<std::string> addresses) {
    std::vector<std::string> kept;
    for (std::string& address : addresses) {
        if (address.rfind("https://", 0) == 0) kept.push_back(std::move(address));
    }
    return kept;
}

// Takes the client and the addresses by value, so a check under way keeps what it needs even if
// the monitor is destroyed meanwhile.
Runtime::Task<bool> Check(std::shared_ptr<Runtime::Net::HttpClient> client, std::vector<std::string> addresses,
                          std::function<void(bool)> onConnectionResult, bool skipReachabilityCheck) {
    bool connected = false;
    if (!skipReachabilityCheck && !NetworkConnectivityMonitor::IsNetworkReachable()) {
        connected = false;
    } else if (addresses.empty()) {
        // Reached with skipReachabilityCheck set as well: with no address to ask, the engine's
        // state is the only evidence left.
        connected = NetworkConnectivityMonitor::IsNetworkReachable();
    } else {
        // One address at a time, stopping at the first answer. With three silent addresses and the
        // 1 s time-out, the result may take about 3 s.
        for (size_t i = 0; i < addresses.size() && !connected; ++i) {
            try {
                // Built inside the try, so an address that Uri rejects with an exception counts as
                // unanswered and the loop goes on.
                auto request = std::make_shared<Runtime::Net::HttpRequestMessage>(Runtime::Net::HttpMethod::Head(),
                                                                                  Runtime::Net::Uri(addresses[i]));
                co_await client->SendAsync(std::move(request));
                // The status is not looked at: even a 404 or 500 proves that a server was reached.
                connected = true;
            } catch (const std::exception&) {
                // No answer in time from this address: try the next.
            }
        }
    }
    // Runs before the task completes, so the callback sees the result ahead of whoever awaits the
    // task. An empty function is skipped, since calling one would throw.
    if (onConnectionResult) onConnectionResult(connected);
    co_return connected;
}

}  // namespace

NetworkConnectivityMonitor::NetworkConnectivityMonitor()
    : NetworkConnectivityMonitor(ConfiguredCheckAddresses(), nullptr) {}

NetworkConnectivityMonitor::NetworkConnectivityMonitor(std::vector<std::string> checkAddresses,
                                                       std::shared_ptr<Runtime::Net::HttpMessageHandler> handler)
    : m_checkAddresses(HttpsOnly(std::move(checkAddresses))) {
    m_client = handler ? std::make_shared<Runtime::Net::HttpClient>(std::move(handler), false)
                       : std::make_shared<Runtime::Net::HttpClient>();
    // Applies to each request on its own, not to the whole round of addresses.
    m_client->SetTimeout(Runtime::TimeSpan::FromSeconds(1));
}

NetworkConnectivityMonitor::~NetworkConnectivityMonitor() = default;

Runtime::Task<bool> NetworkConnectivityMonitor::TryConnectToInternetAsync(std::function<void(bool)> onConnectionResult,
                                                                          bool skipReachabilityCheck) {
    return Check(m_client, m_checkAddresses, std::move(onConnectionResult), skipReachabilityCheck);
}

const std::vector<std::string>& NetworkConnectivityMonitor::ConfiguredCheckAddresses() {
    // Built on the first call and kept for the life of the process, so a later change of the
    // environment variable has no effect. An unset variable gives an empty list, which makes the
    // check fall back on the engine's state.
    static const std::vector<std::string> addresses = [] {
        std::vector<std::string> list;
        if (const char* setting = std::getenv(CheckAddressSetting)) {
            std::istringstream words(setting);
            std::string word;
            while (words >> word) list.push_back(word);
        }
        return HttpsOnly(std::move(list));
    }();
    return addresses;
}

bool NetworkConnectivityMonitor::IsNetworkReachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

}  // namespace Brask::Tezra::Online
