/*
 * Checks how the connectivity monitor decides between online and offline, using an engine state
 * set by hand and a local socket that never speaks. The engine state is shared by the whole
 * process, so each test changes it through a scope object that restores it. The first two tests
 * expect a finished task as soon as the call returns and therefore never pump. The last one has to
 * wait for a timeout, and runs the main-thread queue while it does.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/NetworkReachability.h"

namespace {

using Brask::Tezra::Online::InternetReachabilityProvider;
using Brask::Tezra::Online::NetworkConnectivityMonitor;
using Engine::NetworkReachability;

class ReachabilityScope {
public:
    // The old state is saved in the initializer list, before the body overwrites it. Swapping the
    // two would make the destructor restore the test's own state.
    explicit ReachabilityScope(NetworkReachability state) : m_previous(Engine::Application::InternetReachability()) {
        Engine::Application::SetInternetReachability(state);
    }
    ~ReachabilityScope() { Engine::Application::SetInternetReachability(m_previous); }

private:
    NetworkReachability m_previous;
};

// Accepts connections and never answers, so a TLS handshake stalls.
class SilentListener {
public:
    SilentListener() {
        // There is no accept call anywhere: the kernel completes TCP connections for a listening
        // socket by itself, so a client connects and then waits for TLS bytes that do not come.
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 4);
        // The address was bound with port 0, which lets the system pick a free port. The chosen
        // number can be read back only after bind.
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    std::string HttpsUrl() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Waits on the calling thread while running work queued for the main thread, which a plain
// blocking wait would hold up. Returns false after 20 seconds, so a task that never ends fails the
// test instead of hanging it.
bool PumpUntilDone(const Runtime::Task<bool>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Runtime::MainThreadDispatcher::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(NetworkReachabilityTests, AnUnreachableDeviceIsOfflineWithoutARequest) {
    ReachabilityScope offline(NetworkReachability::NotReachable);
    EXPECT_EQ(static_cast<int>(InternetReachabilityProvider().Get()), 0);
    EXPECT_FALSE(NetworkConnectivityMonitor::IsNetworkReachable());
    // The check address would stall: answering at once shows no request went out.
    SilentListener listener;
    NetworkConnectivityMonitor monitor({listener.HttpsUrl()}, nullptr);
    int calls = 0;
    // Left empty until the callback runs, so "never called" and "called with false" stay distinct.
    std::optional<bool> heard;
    auto task = monitor.TryConnectToInternetAsync([&](bool connected) {
        ++calls;
        heard = connected;
    });
    // Nothing has been pumped yet, so the task must have finished inside the call itself.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, false);
}

TEST(NetworkReachabilityTests, WithoutACheckAddressTheEngineStateAnswers) {
    for (auto state : {NetworkReachability::ReachableViaLocalAreaNetwork, NetworkReachability::NotReachable}) {
        ReachabilityScope scope(state);
        // Plain http addresses are not check addresses.
        NetworkConnectivityMonitor monitor({"http://127.0.0.1:1/"}, nullptr);
        // The empty callback must be accepted. With no usable check address the result is the
        // engine state: true for the local network, false for not reachable.
        auto task = monitor.TryConnectToInternetAsync({}, true);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), state != NetworkReachability::NotReachable);
    }
}

TEST(NetworkReachabilityTests, AStallingCheckAddressGivesFalseAfterOneSecond) {
    ReachabilityScope online(NetworkReachability::ReachableViaLocalAreaNetwork);
    SilentListener listener;
    NetworkConnectivityMonitor monitor({listener.HttpsUrl()}, nullptr);
    const auto started = std::chrono::steady_clock::now();
    auto task = monitor.TryConnectToInternetAsync();
    ASSERT_TRUE(PumpUntilDone(task));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(task.Result());
    // The lower bound leaves 50 ms of slack below the one-second timeout. The upper one is loose
    // for slow machines, yet below the 20-second pump limit.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

}  // namespace
