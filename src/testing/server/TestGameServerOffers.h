#pragma once
// The offers' side of the tests' game server (content under content/offers/).
//
// What offers exist is the master configuration's "OfferData" section, and the master
// configuration is the backend platform's app configuration, not the game server's: a test hands
// OfferMasterConfiguration() to the client where the platform's configuration comes in. The game
// server's part is the player's private profile in its launch answers (the offers start only for
// a player the server has profiled) and the store purchases the client records.

#include <string>

#include "testing/server/TestGameServer.h"

namespace Brask::Tezra::Testing::Server {

// A master configuration that holds content/offers/<offerFile> as its "OfferData" section and
// nothing else (every other section keeps the client's built-in values).
std::string OfferMasterConfiguration(const std::string& offerFile = "offer-data.json",
                                     const std::string& contentFolder = TestGameServer::DefaultContentFolder());

// From now on the server's launch answers ("POST /game/6/sessions/startup") carry the private
// player profile of content/offers/<profileFile> as "PlayerProfile".
void ServePrivateProfile(TestGameServer& server, const std::string& profileFile = "private-profile.json",
                         const std::string& contentFolder = TestGameServer::DefaultContentFolder());

}  // namespace Brask::Tezra::Testing::Server
