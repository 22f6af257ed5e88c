#pragma once
// The game server's player endpoints as the player state calls them ("game/..." paths): each
// request answers a task of the typed response or its error, and never throws. The login and the
// private profile are sent without the transport's error handling and popups.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/async/BraskTask.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/players/LoginRequests.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/PlayerResponses.h"
#include "server/model/players/PrivatePlayerProfile.h"

namespace Brask::Tezra::Online {

class IPlayerService {
public:
    template <class T>
    using Answer = std::shared_ptr<BraskTask<HttpResponse<T>>>;

    virtual ~IPlayerService() = default;
    // POST 2/profile/login.
    virtual Answer<GameServer::Common::Http::Players::LoginResponse> LoginPlayer(
        GameServer::Common::Http::Players::LoginRequest request) = 0;
    // POST 3/players.
    virtual Answer<GameServer::Common::Http::Players::PlayerResponse> CreatePlayer(
        GameServer::Common::Http::Players::CreatePlayerRequestV3 request) = 0;
    // PUT 3/players.
    virtual Answer<GameServer::Common::Http::Players::PlayerResponse> UpdatePlayer(
        GameServer::Common::Http::Players::UpdatePlayerRequestV3 request) = 0;
    // GET 3/players/profile.
    virtual Answer<GameServer::Common::Models::Players::PrivatePlayerProfile> GetPrivateProfile() = 0;
    // GET 1/profile/<playerId>.
    virtual Answer<GameServer::Common::Http::Players::ProfileResponse> GetPlayerProfile(std::string playerId) = 0;
    // POST 3/players/query.
    virtual Answer<GameServer::Common::Http::Players::QueryPlayersResponse> QueryPlayers(
        GameServer::Common::Http::Players::QueryPlayersRequestV2 request) = 0;
    // PUT 3/players/flockpower.
    virtual Answer<std::string> UpdatePlayerFlockpower(GameServer::Common::Http::Players::UpdatePlayerFlockPowerRequest request) = 0;
    // POST 3/players/zh/store. Every member of the request is personal data.
    virtual Answer<std::string> StoreChinesePlayerInformation(
        GameServer::Common::Http::Players::StoreChinesePlayerInformationRequest request) = 0;
};

}  // namespace Brask::Tezra::Online
