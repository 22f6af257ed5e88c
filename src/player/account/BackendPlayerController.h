#pragma once
// The game server's record of the local player for the whole run: the Player record, the outcome
// of the last game-server login (state, error, ban reason, reachability) and the season-reward
// flag. It logs the player in (one login in flight; every caller that joins it is answered when
// it completes), creates and updates the record, applies season changes and eagle coins and
// follows clan membership. Every change of the held record is announced with
// BackendPlayerUpdatedArgs. No request body or token is logged.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/config/TezraServerConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/players/BanInfo.h"
#include "server/model/players/LoginRequests.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/tournaments/ScoreTournament.h"

namespace Brask::Tezra::Backend::Vantor {
class IVantorSession;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Online {
class IPlayerService;
namespace Model {
class IClanAgeRestrictionProvider;
}
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::GameServer::Common::Models::Players {
struct PrivatePlayerProfile;
}

namespace Brask::Tezra::Player::BackendPlayers {

using GameServerPlayer = GameServer::Common::Models::Players::Player;

enum class LoginState : int32_t {
    LoginStateNone = 0,
    LoginStatePlayer = 1,
    LoginStateNoPlayer = 2,
    LoginStateError = 3
};
TEZRA_ENUM(LoginState, LoginStateNone, LoginStatePlayer, LoginStateNoPlayer, LoginStateError)

enum class SilentLoginResult : int32_t { Success = 0, Error = 1, PlayerBanned = 2 };
TEZRA_ENUM(SilentLoginResult, Success, Error, PlayerBanned)

// The held record changed; none after a logout.
struct BackendPlayerUpdatedArgs {
    std::optional<GameServerPlayer> UpdatedPlayer;
};

// The player's clan membership changed (the clan subsystem sends it).
struct PlayerClanWasUpdatedEventArgs {
    std::optional<Runtime::Guid> ClanId;
    std::optional<GameServer::Common::Models::Clans::RoleType> Role;
    std::optional<Runtime::DateTime> Time;
};

// The clan fields of the held record, as the clan model changes them without announcing a new
// record (the clan model announces its own changes).
class IBackendPlayerClanRecord {
public:
    virtual ~IBackendPlayerClanRecord() = default;
    // Clears the join date, role and clan id.
    virtual void MakeClanNull() = 0;
    virtual void SetClanRole(std::optional<GameServer::Common::Models::Clans::RoleType> role) = 0;
};

// The clan model as the login sees it: the player's clan and pending request that a login
// answers with, and the pending request it reads back. The clan subsystem implements it.
class IClanModels {
public:
    virtual ~IClanModels() = default;
    virtual void UpdateClanModels(const std::optional<GameServer::Common::Models::Clans::Clan>& clan,
                                  const std::optional<GameServer::Common::Models::Clans::Clan>& requestedClan) = 0;
    virtual std::optional<GameServer::Common::Models::Clans::Clan> RequestedClan() const = 0;
};

class IGameServerStatusProvider {
public:
    virtual ~IGameServerStatusProvider() = default;
    // The last login failed because the server could not be reached; never reset.
    virtual bool IsGameServerUnreachable() const = 0;
};

class IBackendPlayerProvider {
public:
    virtual ~IBackendPlayerProvider() = default;
    virtual bool HasPlayer() const = 0;
    virtual const std::optional<GameServerPlayer>& Player() const = 0;
};

// Sends the player's flock power to the game server.
class IBackendPlayerFlockpowerController {
public:
    virtual ~IBackendPlayerFlockpowerController() = default;
    virtual Runtime::Task<Online::HttpResponse<std::string>> UpdatePlayerFlockpowerAsync(int32_t flockPower,
                                                                                         int32_t hiddenFlockPower) = 0;
};

class IReadOnlyEagleCoinsRepository {
public:
    virtual ~IReadOnlyEagleCoinsRepository() = default;
    virtual int32_t GetEagleCoins() const = 0;
};

class IEagleCoinsRepository : public IReadOnlyEagleCoinsRepository {
public:
    virtual void SetEagleCoins(int32_t coins) = 0;
};

// What the login hands on to subsystems that are not built into this controller: the
// score-tournament season, the clan models, the session restore, the server configuration check
// and the private profile. Each may be absent.
struct BackendPlayerNeighbours {
    std::function<void(const std::optional<GameServer::Common::Models::Tournaments::ScoreTournamentSeason>&)>
        SetCurrentSeason;
    std::function<void(const std::optional<GameServer::Common::Models::Clans::Clan>& clan,
                       const std::optional<GameServer::Common::Models::Clans::Clan>& requestedClan)>
        UpdateClanModels;
    // The game's session restore; true when a session is there.
    std::function<Runtime::Task<bool>()> TrySessionRestore;
    // The server configuration check; false while the configuration state is none.
    std::function<Runtime::Task<bool>()> CheckConfigs;
    // The clan the player asked to join, as the clan controller keeps it.
    std::function<std::optional<GameServer::Common::Models::Clans::Clan>()> RequestedClan;
    std::function<void(const GameServer::Common::Models::Players::PrivatePlayerProfile&)> UpdatePrivatePlayerProfile;
};

class BackendPlayerController final : public IGameServerStatusProvider,
                                      public IBackendPlayerProvider,
                                      public IEagleCoinsRepository,
                                      public IBackendPlayerFlockpowerController,
                                      public IBackendPlayerClanRecord,
                                      public PlayerProfile::IPlayerLoginAndBanChecks,
                                      public std::enable_shared_from_this<BackendPlayerController> {
public:
    using PlayerAnswer = std::shared_ptr<BraskTask<Online::HttpResponse<GameServerPlayer>>>;
    using Interfaces = std::tuple<IGameServerStatusProvider, IBackendPlayerProvider, IEagleCoinsRepository,
                                  IReadOnlyEagleCoinsRepository>;

    struct Services {
        std::shared_ptr<Backend::Vantor::IVantorSession> Session;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Online::Model::IClanAgeRestrictionProvider> ClanAgeRestriction;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        std::shared_ptr<Online::IPlayerService> PlayerService;
        // The game-server section (its login refresh time); the built-in values without it.
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>>
            ServerConfiguration;
        // The shared popups (the offline popup).
        std::shared_ptr<UI::Ports::IAccountPopups> Popups;
        BackendPlayerNeighbours Neighbours;
    };

    explicit BackendPlayerController(Services services);
    ~BackendPlayerController() override;

    // Follows clan membership changes.
    void Initialize();

    // The login in flight, or a new one; each call answers its own task, completed when the login
    // completes.
    std::shared_ptr<BraskTask<>> LoginPlayer();
    // At once for a known player or a known absence; otherwise after a login.
    std::shared_ptr<BraskTask<LoginState>> CheckPlayerLogin();
    std::shared_ptr<BraskTask<SilentLoginResult>> SilentPlayerLogin();
    // Never ends: every 5 seconds, once the last login is at least the server configuration's
    // login refresh time old and no login is in flight, the player is logged in again. Stops
    // when the controller goes.
    Runtime::Task<void> RefreshLogin();
    // Ends at once and never calls `onContinue`: there are no login or ban checks before online
    // screens in this game.
    Runtime::Task<void> CheckPlayerLoginAndBanChecks(std::shared_ptr<UI::AsyncOperation> operation,
                                                     Engine::Transform* origin,
                                                     std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                                     Continuation onContinue, bool skipAgeChecks) override;
    // Shows the offline popup and, once it has closed, tells `shouldRetry` whether the player
    // chose to retry. Without the shared popups it logs the error and answers false.
    Runtime::Task<void> ShowOfflinePopup(std::function<void(bool)> shouldRetry);
    // Publishes an empty record, clears the clan models and forgets the login.
    void LogoutPlayer();

    PlayerAnswer CreatePlayer(const std::string& name, int32_t avatarId, int32_t frameId,
                              const std::optional<std::string>& regionId, const std::optional<std::string>& facebookId,
                              int32_t flockPower);
    // Needs a held record (its frame and region are kept); without one it answers NotFound.
    PlayerAnswer UpdatePlayer(const std::optional<std::string>& name, int32_t avatarId,
                              const std::optional<std::string>& facebookId, int32_t flockPower);
    // A received profile goes to the player controller; a failure is ignored.
    std::shared_ptr<BraskTask<>> GetPrivatePlayerProfile();
    // The profile of the answer, or the same error.
    std::shared_ptr<BraskTask<Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile>>>
    GetPlayerProfile(const std::string& playerId);
    void QueryPlayers(
        const std::vector<std::string>& playerIds, bool generateMissingPlayers,
        std::function<void(const std::vector<GameServer::Common::Models::Players::PublicPlayer>&)> onSuccess,
        std::function<void(const Online::DetailedErrorResponse&)> onError);
    std::shared_ptr<BraskTask<Online::HttpResponse<std::string>>> UpdatePlayerFlockpower(int32_t flockPower,
                                                                                         int32_t hiddenFlockPower);
    // The same request as a plain task.
    Runtime::Task<Online::HttpResponse<std::string>> UpdatePlayerFlockpowerAsync(int32_t flockPower,
                                                                                 int32_t hiddenFlockPower) override;
    // Sent as it stands and never logged: every value is personal data. The controller keeps nothing of it.
    std::shared_ptr<BraskTask<Online::HttpResponse<std::string>>> StoreChinesePlayerInformation(
        const std::string& chineseId, const std::string& chineseRealName, const std::string& chinesePhoneNumber);

    void SetFrameXpAndLastSeason(int32_t xp, int32_t seasonId);
    void OnSeasonRewardClaimed(const GameServer::Common::Models::Tournaments::ScoreTournamentSeasonReward& reward);
    void SetEagleCoins(int32_t coins) override;
    // Writes the held record's balance without a player-updated notice (the eagle shop's purchase
    // answer); balance readers look it up when they draw. Without a held record nothing changes.
    void OverwriteEagleCoins(int32_t coins);
    int32_t GetEagleCoins() const override;
    void ClanWasUpdated(const PlayerClanWasUpdatedEventArgs& args);
    void MakeClanNull() override;
    // Without a held record nothing changes.
    void SetClanRole(std::optional<GameServer::Common::Models::Clans::RoleType> role) override;
    // Hands both clans to the clan controller.
    void UpdatePlayerClan(const std::optional<GameServer::Common::Models::Clans::Clan>& clan,
                          const std::optional<GameServer::Common::Models::Clans::Clan>& requestedClan);
    // The clan controller keeps the clans; this controller holds none.
    bool HasClan() const { return false; }
    std::optional<GameServer::Common::Models::Clans::Clan> PlayerClan() const { return std::nullopt; }
    // The clan controller's requested clan; none without a clan controller.
    std::optional<GameServer::Common::Models::Clans::Clan> RequestedClan() const;

    bool IsPlayerMuted() const;
    Runtime::TimeSpan GetMuteDuration() const;
    // The record's mute expiry, or the smallest date-time when it has none; needs a record.
    Runtime::DateTime GetMuteExpiration() const;

    bool HasPlayer() const override { return m_player.has_value(); }
    const std::optional<GameServerPlayer>& Player() const override { return m_player; }
    bool IsGameServerUnreachable() const override { return m_isGameServerUnreachable; }
    LoginState CurrentLoginState() const { return m_loginState; }
    const std::optional<Online::DetailedErrorResponse>& LoginErrorResponse() const { return m_loginErrorResponse; }
    const std::optional<GameServer::Common::Models::Players::ModReason>& BanReason() const { return m_banReason; }
    bool IsPlayerNameInvalid() const { return m_isPlayerNameInvalid; }
    bool HasSeasonReward() const { return m_hasSeasonReward; }
    int32_t LastTransactionid() const { return m_lastTransactionId; }
    bool IsLoginInFlight() const { return m_loginInFlight; }

    // "ban_reason" of the error's values as an exact member name or a number; else Unspecified.
    static GameServer::Common::Models::Players::ModReason GetReason(const Online::DetailedErrorResponse& error);
    // "ban_expiration_date" of the error's values as a date; none when it is missing or unreadable.
    static std::optional<Runtime::DateTime> GetBanExpiry(const Online::DetailedErrorResponse& error);

private:
    void OnLoginAnswered(const Online::HttpResponse<GameServer::Common::Http::Players::LoginResponse>& response);
    void CompleteLogin();
    void HandleLoginFailure(const Online::DetailedErrorResponse& error);
    // The record becomes the held one; the session's profile follows; the change is announced.
    void Publish(std::optional<GameServerPlayer> record);
    PlayerAnswer SendPlayer(bool create, GameServerPlayer record);
    void Log(const std::string& message) const;
    Runtime::Task<void> RunSilentLogin(std::shared_ptr<BraskTask<SilentLoginResult>> result);

    Services m_services;
    Runtime::DateTime m_lastLoginTime;
    bool m_loginInFlight = false;
    std::vector<std::shared_ptr<BraskTask<>>> m_loginWaiters;
    int32_t m_lastTransactionId = 0;
    bool m_hasSeasonReward = false;
    LoginState m_loginState = LoginState::LoginStateNone;
    std::optional<Online::DetailedErrorResponse> m_loginErrorResponse;
    std::optional<GameServerPlayer> m_player;
    bool m_isPlayerNameInvalid = false;
    std::optional<GameServer::Common::Models::Players::ModReason> m_banReason;
    bool m_isGameServerUnreachable = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    uint64_t m_clanHandler = 0;
};

}  // namespace Brask::Tezra::Player::BackendPlayers
