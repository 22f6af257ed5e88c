/*
 * Holds the process's current deployment addresses and refuses those that break the https rule.
 * The first Current() builds them from the environment unless Set() came earlier, and later calls
 * return copies of the same stored settings. Both ways in run Check on all four addresses before
 * storing anything, so a refused address never becomes current.
 */
#include "player/config/DeploymentAddresses.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Tezra::Configuration {

namespace {

std::mutex g_mutex;
std::shared_ptr<const DeploymentAddresses> g_current;

void FromVariable(const char* name, std::string& value) {
    const char* set = std::getenv(name);
    // A variable that is set but empty counts as unset and keeps the built-in value.
    if (set != nullptr && *set != '\0') value = set;
}

// "localhost", "[::1]" or a dotted IPv4 address in 127.0.0.0/8 (four numbers of at most three
// digits); a name that merely starts with "127." is not loopback.
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.substr(0, 4) != "127.") return false;
    int numbers = 0;
    size_t start = 0;
    // The bound includes host.size(), so a trailing dot gives one last empty number and is
    // refused, as in "127.0.0.1.".
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view number = host.substr(start, end - start);
        // The length and digit tests come before std::stoi, which therefore cannot throw or
        // overflow.
        if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(number)) > 255) {
            return false;
        }
        ++numbers;
        start = end + 1;
    }
    // Short forms fail here: "127.1" has just two numbers.
    return numbers == 4;
}

// The host of "scheme://host[:port][/...]", without the port.
std::string_view HostOf(std::string_view rest) {
    // The path is cut off first, so that a '@' or ':' in it is not mistaken for part of the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return {};  // no credentials in a base address
    // The brackets stay, as IsLoopbackHost expects: "[::1]:8080" gives "[::1]". Without a closing
    // bracket, npos + 1 wraps to 0 and the host is empty, which Check refuses.
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

// Compares with a freshly built default, so naming the built-in base explicitly also counts as
// naming no server.
bool DeploymentAddresses::NamesGameServer() const { return GameServerBase != DeploymentAddresses().GameServerBase; }

DeploymentAddresses DeploymentAddresses::FromEnvironment() {
    DeploymentAddresses addresses;
    FromVariable("TEZRA_GAME_SERVER_BASE", addresses.GameServerBase);
    FromVariable("TEZRA_CLOUD_PLATFORM_BASE", addresses.CloudPlatformBase);
    FromVariable("TEZRA_VANTOR_ADDRESS", addresses.VantorAddress);
    FromVariable("TEZRA_WEB_HOST", addresses.WebHost);
    return addresses;
}

DeploymentAddresses DeploymentAddresses::Current() {
    std::lock_guard lock(g_mutex);
    // The environment is read under the lock, once it has passed the checks. If a check throws,
    // nothing is stored and the next call tries again; after a success, changed variables have no
    // effect.
    if (!g_current) {
        DeploymentAddresses addresses = FromEnvironment();
        Check("TEZRA_GAME_SERVER_BASE", addresses.GameServerBase, false);
        Check("TEZRA_CLOUD_PLATFORM_BASE", addresses.CloudPlatformBase, false);
        Check("TEZRA_VANTOR_ADDRESS", addresses.VantorAddress, false);
        Check("TEZRA_WEB_HOST", addresses.WebHost, false);
        g_current = std::make_shared<const DeploymentAddresses>(std::move(addresses));
    }
    return *g_current;
}

void DeploymentAddresses::Set(DeploymentAddresses addresses) {
    Check("GameServerBase", addresses.GameServerBase, addresses.AllowPlainHttpToLoopback);
    Check("CloudPlatformBase", addresses.CloudPlatformBase, addresses.AllowPlainHttpToLoopback);
    Check("VantorAddress", addresses.VantorAddress, addresses.AllowPlainHttpToLoopback);
    Check("WebHost", addresses.WebHost, addresses.AllowPlainHttpToLoopback);
    // The lock is taken after the checks, which touch no shared state. Replacing the pointer does
    // not affect callers, who hold their own copies.
    std::lock_guard lock(g_mutex);
    g_current = std::make_shared<const DeploymentAddresses>(std::move(addresses));
}

void DeploymentAddresses::Check(std::string_view name, std::string_view address, bool allowPlainHttpToLoopback) {
    constexpr std::string_view https = "https://";
    constexpr std::string_view http = "http://";
    if (address.substr(0, https.size()) == https) {
        if (!HostOf(address.substr(https.size())).empty()) return;
    } else if (address.substr(0, http.size()) == http) {
        std::string_view host = HostOf(address.substr(http.size()));
        bool loopback = IsLoopbackHost(host);
        if (allowPlainHttpToLoopback && loopback) return;
        // Name the reason that applies: a loopback host is refused only because plain http was not
        // allowed for these settings (the environment never allows it).
        std::string reason = loopback ? "' is plain http, which these settings do not allow (only test settings "
                                        "allow it, for a loopback host); use https."
                                      : "' is plain http to a host that is not loopback; use https.";
        throw Runtime::ArgumentException("The address '" + std::string(address) + reason, std::string(name));
    }
    throw Runtime::ArgumentException("The address '" + std::string(address) + "' is not an https address.",
                                     std::string(name));
}

}  // namespace Brask::Tezra::Configuration
