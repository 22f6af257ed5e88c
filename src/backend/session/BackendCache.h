#pragma once
// What the game has learnt from the game server about other players (public records, clans, pet
// status), kept for two hours of server time. Screens ask the cache first; it fetches only what
// is missing or stale, stores the answers with a server-time stamp and hands them back.
//
// An entry is valid while less than 7200 s of server time have passed since its last store
// (7200 s exactly is stale). A store under a known key renews the entry; a new key is logged. An
// entry may hold no record: a profile the server answered NotFound for is remembered as none,
// counts as cached (no new request for two hours) and is left out of TryGetPlayers' list. Stale
// player entries are dropped by TryGetPlayers and TryGetProfile; the maps are empty at every
// start of the application.
//
// The fetching forms are tasks that report to their callbacks exactly once; a fetch whose answer
// failed reports none (the clan and pet status) or the error (TryGetPlayers, TryGetProfile).
// TryGetProfile closes its connecting popup, waiting for its closing tween, before it calls back
// on every path.
//
// Main thread; two lookups of the same missing key made close together both fetch, and the
// later answer replaces the earlier.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/ports/pet/PetSessionData.h"
#include "backend/ports/player/SessionPlayerData.h"
#include "backend/ports/social/SessionSocialData.h"
#include "runtime/time/DateTime.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Backend::Session {

template <class T>
struct BackendCacheEntry {
    static constexpr double CACHE_EXPIRY_SECONDS = 7200.0;

    std::optional<T> Item;
    Runtime::DateTime LastUpdatedTime;

    bool IsValid(Runtime::DateTime now) const { return (now - LastUpdatedTime).TotalSeconds() < CACHE_EXPIRY_SECONDS; }
};

class BackendCache {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
    using Clan = GameServer::Common::Models::Clans::Clan;
    using HatchlingStatus = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;
    using FriendProfiles = std::unordered_map<std::string, Online::Model::ProfileData>;
    using PlayersResponse = Online::HttpResponse<std::vector<PublicPlayer>>;

    using Dependencies =
        std::tuple<std::shared_ptr<Player::IBackendPlayerQueries>, std::shared_ptr<Social::IClanInfoSource>,
                   std::shared_ptr<Pet::IHatchlingStatusSource>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<UI::IConnectingPopupStack>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    // ArgumentNullException for a null collaborator but the popup stack (none: no popup shows).
    BackendCache(std::shared_ptr<Player::IBackendPlayerQueries> backendPlayerController,
                 std::shared_ptr<Social::IClanInfoSource> clanController,
                 std::shared_ptr<Pet::IHatchlingStatusSource> hatchlingController,
                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                 std::shared_ptr<UI::IConnectingPopupStack> uiCore,
                 std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);

    void AddPlayerToCache(const std::string& playerId, std::optional<PublicPlayer> player);
    void AddClanToCache(const Clan& clan);
    void AddHatchlingToCache(const std::string& playerId, std::optional<HatchlingStatus> status);
    // The pet entry stays.
    void RemovePlayerFromCache(const std::string& playerId);
    // The cached player when its entry is valid and holds one; a stale entry is kept.
    std::optional<PublicPlayer> GetPlayerById(const std::string& playerId) const;

    // The cached players followed by the fetched ones (the server's order), or the fetch's error;
    // an id given twice is fetched once. ArgumentNullException "playerIds" for none.
    Runtime::Task<PlayersResponse> TryGetPlayers(const std::vector<std::string>* playerIds,
                                                 const FriendProfiles* friendProfiles = nullptr);
    Runtime::Task<void> TryGetPlayers(const std::vector<std::string>* playerIds,
                                      std::function<void(const std::vector<PublicPlayer>&)> onSuccess,
                                      std::function<void(const Online::DetailedErrorResponse&)> onError,
                                      const FriendProfiles* friendProfiles = nullptr);
    // The one player, or none when the fetch failed or found none.
    Runtime::Task<std::optional<PublicPlayer>> TryGetPlayer(std::string playerId);

    // The player's clan (its ClanId must be set), or none when the fetch failed.
    Runtime::Task<void> TryGetClanForPlayer(PublicPlayer player, std::function<void(std::optional<Clan>)> onSuccess);
    Runtime::Task<void> TryGetClanForPlayer(Runtime::Guid clanId, std::function<void(std::optional<Clan>)> onSuccess);
    Runtime::Task<void> TryGetPlayerHatchlingStatus(std::string playerId,
                                                    std::function<void(std::optional<HatchlingStatus>)> onSuccess);
    Runtime::Task<void> TryGetPlayerHatchlingStatus(PublicPlayer player,
                                                    std::function<void(std::optional<HatchlingStatus>)> onSuccess);

    using ProfileSuccess =
        std::function<void(std::optional<PublicPlayer>, std::optional<Clan>, std::optional<HatchlingStatus>)>;
    using ProfileFailure = std::function<void(std::optional<Online::DetailedErrorResponse>)>;
    // onSuccess(player, clan, status) or onFailure(error) exactly once; failure only for an empty
    // id (no error) or a profile fetch that failed with a code other than NotFound.
    Runtime::Task<void> TryGetProfile(std::string playerId, ProfileSuccess onSuccess, ProfileFailure onFailure,
                                      bool showConnectionPopup);

private:
    template <class T>
    void Store(std::map<std::string, BackendCacheEntry<T>>& cache, const std::string& key, std::optional<T> item,
               const char* message);
    template <class T>
    const BackendCacheEntry<T>* Valid(const std::map<std::string, BackendCacheEntry<T>>& cache,
                                      const std::string& key) const;
    Runtime::Task<std::optional<HatchlingStatus>> RenewHatchlingStatus(PublicPlayer player);

    std::shared_ptr<Player::IBackendPlayerQueries> m_backendPlayerController;
    std::shared_ptr<Social::IClanInfoSource> m_clanController;
    std::shared_ptr<Pet::IHatchlingStatusSource> m_hatchlingController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<UI::IConnectingPopupStack> m_uiCore;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::map<std::string, BackendCacheEntry<Clan>> m_clanCache;
    std::map<std::string, BackendCacheEntry<PublicPlayer>> m_playerCache;
    std::map<std::string, BackendCacheEntry<HatchlingStatus>> m_hatchlingCache;
};

}  // namespace Brask::Tezra::Backend::Session
