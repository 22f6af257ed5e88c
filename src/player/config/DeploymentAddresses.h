#pragma once
// The addresses of one deployment: the game-server base, the cloud-platform base, the
// backend-services address and the host of the player-facing web pages. They are settings of the
// deployment, not of the code: each is read once from the environment (TEZRA_GAME_SERVER_BASE,
// TEZRA_CLOUD_PLATFORM_BASE, TEZRA_VANTOR_ADDRESS, TEZRA_WEB_HOST) and falls back to the built-in
// value below.
//
// Every address is https. Requests carry access tokens and personal data, so plain http is
// accepted only for a loopback host (127.0.0.0/8, ::1, "localhost") and only when the settings
// say so explicitly (AllowPlainHttpToLoopback, for local test servers); any other address is
// refused with an ArgumentException when the settings are made current. Certificates are checked
// by the HTTP transport for every https host.
//
// Threads: Current() may be read from any thread; Set() belongs to start-up and tests.

#include <string>
#include <string_view>

namespace Brask::Tezra::Configuration {

struct DeploymentAddresses {
    // Ends in "/".
    std::string GameServerBase = "https://game.tezra.invalid/";
    // Ends in "/".
    std::string CloudPlatformBase = "https://cloud.tezra.invalid/";
    // No trailing "/".
    std::string VantorAddress = "https://services.tezra.invalid";
    // Scheme and host of the web pages, no trailing "/".
    std::string WebHost = "https://www.tezra.invalid";
    bool AllowPlainHttpToLoopback = false;

    // Whether a game server is named: the built-in base names none (its host never resolves), so
    // the client stays offline with its built-in catalogues.
    bool NamesGameServer() const;

    // The built-in values, each replaced by its environment variable when that is set.
    static DeploymentAddresses FromEnvironment();
    // The settings in force: FromEnvironment() until Set() is called.
    static DeploymentAddresses Current();
    // Checks every address (see above) and makes the settings current; the old ones stay when one
    // is refused.
    static void Set(DeploymentAddresses addresses);

    // Raises ArgumentException naming `name` unless `address` is an https address with a host, or
    // plain http to a loopback host while `allowPlainHttpToLoopback` is true.
    static void Check(std::string_view name, std::string_view address, bool allowPlainHttpToLoopback);
};

}  // namespace Brask::Tezra::Configuration
