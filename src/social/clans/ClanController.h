#pragma once
// The client's one model of the player's clan: the clan the player belongs to and the clan whose
// join request is pending. Every clan call of the game server's clan service goes through here;
// a successful answer is applied to the model and announced on the event bus, a failed one
// changes and raises nothing and travels back to the caller, who shows it through the server
// error handler.
//
// The backend cache, the backend player record, the clan chat and the local player's identity
// are reached when first used (each of them needs this controller in turn). The controller
// persists nothing; everything but the two clans starts empty at each launch.
//
// Main thread only. Two overlapping calls each apply their own answer when it arrives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/social/SessionSocialData.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Event.h"
#include "runtime/di/LateResolve.h"
#include "saga/ports/social/ClanHubMessages.h"
#include "server/client/rest/ClanServices.h"
#include "server/client/rest/OnlineModel.h"
#include "server/model/common/RegionConfig.h"
#include "social/clans/IClanNotification.h"

namespace Brask::Tezra::Backend::Session {
class BackendCache;
}
namespace Brask::Tezra::Player {
class ILocalPlayerIdentity;
}

namespace Brask::Tezra::Social {

class ChatController;

using Clan = GameServer::Common::Models::Clans::Clan;
using ClanPlayer = GameServer::Common::Models::Clans::ClanPlayer;
using RoleType = GameServer::Common::Models::Clans::RoleType;
using HubMessageType = GameServer::Common::Models::Clans::HubMessageType;
template <class T>
using ClanAnswer = Online::RestTask<T>;

class ClanController final : public IClanController,
                             public IClanInfoSource,
                             public IClanNotification,
                             public IClanHubMilestones,
                             public Player::BackendPlayers::IClanModels {
public:
    struct Services {
        std::shared_ptr<Online::IClanService> ClanService;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        Runtime::DI::LateService<Backend::Session::BackendCache> BackendCache;
        Runtime::DI::LateService<Player::BackendPlayers::IBackendPlayerClanRecord> BackendPlayer;
        Runtime::DI::LateService<ChatController> Chat;
        Runtime::DI::LateService<Player::ILocalPlayerIdentity> LocalPlayer;
    };

    // ArgumentNullException for a missing clan service or event bus.
    explicit ClanController(Services services);
    ~ClanController() override;
    ClanController(const ClanController&) = delete;
    ClanController& operator=(const ClanController&) = delete;

    // Raised after every kick, promotion and demotion that the server accepted.
    Runtime::Event<> MembersRoleChanged;

    const std::optional<Social::Clan>& Clan() const override { return m_clan; }
    const std::optional<Social::Clan>& GetRequestedClan() const { return m_requestedClan; }
    std::optional<Runtime::Guid> ClanId() const;
    const std::string& OldClanName() const { return m_oldClanName; }
    const std::string& LastRequestedClanName() const { return m_lastRequestedClanName; }
    void SetLastRequestedClanName(std::string name) { m_lastRequestedClanName = std::move(name); }
    // The member of the last kick request; none before the first.
    const std::optional<GameServer::Common::Models::Players::PublicPlayer>& TryingToKickThisPlayer() const {
        return m_tryingToKickThisPlayer;
    }
    bool HasSeenJoinClanNotification() const override { return m_hasSeenJoinClanNotification; }
    void SetHasSeenJoinClanNotification(bool seen) override { m_hasSeenJoinClanNotification = seen; }

    ClanAnswer<Social::Clan> GetClanInfo(Runtime::Guid clanId);
    // The calls below that name the player's clan need it present (InvalidOperationException).
    ClanAnswer<Social::Clan> GetClanDetails();
    ClanAnswer<Social::Clan> GetClan(Runtime::Guid clanId, bool withMembers, bool isOwnClan);
    // Both callbacks are required (ArgumentNullException); exactly one of them is called.
    void CreateClan(std::string name, std::string description, int32_t banner, bool autoJoin, std::string tag,
                    const GameServer::Common::Models::Configs::Region& region,
                    std::function<void(const Social::Clan&)> onSuccess,
                    std::function<void(const Online::DetailedErrorResponse&)> onFail);
    void UpdateClan(std::string description, int32_t banner, bool autoJoin,
                    std::function<void(const Social::Clan&)> onSuccess,
                    std::function<void(const Online::DetailedErrorResponse&)> onFail);
    ClanAnswer<std::string> UpdateClanMessage(const std::string& message);
    ClanAnswer<Online::ClanHttp::JoinClanResponse> JoinClan(Runtime::Guid clanId);
    ClanAnswer<std::string> KickPlayer(const GameServer::Common::Models::Players::PublicPlayer& player);
    // ArgumentException for a player without a role, before any request.
    ClanAnswer<Online::PlayerHttp::PlayerResponse> PromotePlayer(
        const GameServer::Common::Models::Players::PublicPlayer& player);
    // InvalidOperationException "Cannot demote a member" for a member, before any request.
    ClanAnswer<Online::PlayerHttp::PlayerResponse> DemotePlayer(
        const GameServer::Common::Models::Players::PublicPlayer& player);
    ClanAnswer<std::string> LeaveClan();
    ClanAnswer<std::vector<GameServer::Common::Models::Players::PublicPlayer>> GetJoinRequesters();
    ClanAnswer<std::string> AcceptJoinRequest(Runtime::Guid playerId);
    ClanAnswer<std::string> RejectJoinRequest(Runtime::Guid playerId);
    ClanAnswer<std::vector<Online::Model::HubMessage>> GetHubMessages(int64_t epochTime);
    // Without a clan: an answer complete at once with neither response nor error; nothing is sent.
    ClanAnswer<std::string> SendHubMessage(HubMessageType type, std::vector<std::string> param);
    // The star rank's milestone message to the player's clan, sent without waiting for its answer.
    void PostStarRankMilestone(int32_t rank) override;
    ClanAnswer<std::vector<Social::Clan>> SearchClans(std::string requestClanName, std::optional<bool> requestAutoJoin,
                                                      std::string requestRegionId, int32_t requestMinMembers,
                                                      int32_t requestMaxMembers, std::optional<int32_t> minRating,
                                                      std::string leagueName);
    // The one clan with the tag, or an empty list.
    ClanAnswer<std::vector<Social::Clan>> SearchClanByTag(int32_t tag);
    ClanAnswer<std::vector<Social::Clan>> GetRecommendedClans();

    void UpdateClanModels(const std::optional<Social::Clan>& clan,
                          const std::optional<Social::Clan>& requestedClan) override;
    std::optional<Social::Clan> RequestedClan() const override { return m_requestedClan; }
    // Acts only on PlayerNotInClan.
    void OnNotInClanError(const Online::DetailedErrorResponse& response);
    void MakeClanNullAndSaveOldName();

    // The backend cache's read of one clan.
    Runtime::Task<Online::HttpResponse<Social::Clan>> GetClanInfoAsync(Runtime::Guid clanId) override;

private:
    void UpdatePlayerClan(const Social::Clan& remote);
    void OnBackendPlayerUpdated(const Player::BackendPlayers::BackendPlayerUpdatedArgs& args);
    void ApplyRoleChange(const GameServer::Common::Models::Players::PublicPlayer& target,
                         const Online::PlayerHttp::PlayerResponse& response, bool promotion);
    const Social::Clan& RequireClan() const;
    ClanPlayer* FindMember(const std::string& playerId);
    std::string LocalPlayerId();

    Services m_services;
    std::optional<Social::Clan> m_clan;
    std::optional<Social::Clan> m_requestedClan;
    std::string m_oldClanName;
    std::string m_lastRequestedClanName;
    std::optional<GameServer::Common::Models::Players::PublicPlayer> m_tryingToKickThisPlayer;
    bool m_hasSeenJoinClanNotification = false;
    GameStates::EventHandlerKey m_playerHandler = 0;
    // Answers that arrive after the controller is gone change nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Social
