#pragma once
// The Tower of Fortune's side of the tests' game server (content under content/tower-of-fortune/).
//
// The tower's configuration is the master configuration's "RezidEdUrereru" section, which comes with
// the backend platform's app configuration: a test hands TowerOfFortuneMasterConfiguration() to the
// client where the platform's configuration comes in. What the tower asks of the game server
// itself is the server clock (the session's answers), which the server keeps.

#include <string>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

// The master configuration of content/tower-of-fortune/<file>: its sections replace the client's
// built-in ones, the rest keep theirs.
std::string TowerOfFortuneMasterConfiguration(
    const std::string& file = "master-configuration.json",
    const std::string& contentFolder = TestGameServer::DefaultContentFolder());

}  // namespace Brask::Tezra::Testing::Server
