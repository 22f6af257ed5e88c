/*
 * Holds the local copy of the player's clan and of the clan they asked to join, and keeps both in
 * step with the answers of the clan service. Calls that concern the own clan take its id from the
 * held copy, and most throw before sending anything when there is none. A fresh own clan enters
 * through UpdatePlayerClan, which also fills the backend cache and announces the player's role.
 * Leaving, or learning from an error that the player is in no clan, goes through
 * MakeClanNullAndSaveOldName. Continuations check a weak pointer before they touch the controller,
 * because an answer can arrive after its destruction.
 */
#include "social/clans/ClanController.h"

#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "game/orchestration/utilities/EnumExtensions.h"
#include "player/controller/SocialManager.h"
#include "runtime/Exception.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanEvents.h"

namespace Brask::Tezra::Social {

namespace {

using GameServer::Common::Models::Players::PublicPlayer;
using Online::DetailedErrorResponse;
using Online::HttpResponse;

// A new answer of type U for `source`'s answer: its error carried over, or `convert` of its body.
template <class U, class T, class Convert>
ClanAnswer<U> CarryOver(const ClanAnswer<T>& source, Convert convert) {
    // The converter is moved into the continuation because the answer may complete after this call
    // has returned. On failure it is not run: the error is copied and Response stays
    // default-constructed, so callers must test IsSuccessful before they read the body.
    return source->ContinueWith([convert = std::move(convert)](const ClanAnswer<T>& task) {
        HttpResponse<U> answer;
        if (!task->Result().IsSuccessful()) {
            answer.Error = task->Result().Error;
        } else {
            answer.Response = convert(task->Result().Response);
        }
        return answer;
    });
}

// The textual id wins when it is present and parses as a Guid; otherwise the separate PlayerGuid
// field is used. Server requests take this Guid, while lookups among the held members compare the
// text.
Runtime::Guid PlayerGuidOf(const PublicPlayer& player) {
    Runtime::Guid id;
    if (player.PlayerId && Runtime::Guid::TryParse(*player.PlayerId, id)) return id;
    return player.PlayerGuid;
}

// An absent id becomes an empty string. FindMember skips members that have no id, so the empty
// string does not match them by accident.
std::string PlayerIdOf(const PublicPlayer& player) { return player.PlayerId.value_or(std::string()); }

// Promotion and demotion derive the requested role from the current one. A player without a role
// therefore throws here, before any request is sent.
RoleType RequireRole(const PublicPlayer& player) {
    if (!player.ClanRole) throw Runtime::ArgumentException("The player has no clan role.");
    return *player.ClanRole;
}

// Hub messages name members: their names come from the backend cache when it holds them.
class CachedPlayers final : public Online::Model::IPublicPlayerLookup {
public:
    explicit CachedPlayers(std::shared_ptr<Backend::Session::BackendCache> cache) : m_cache(std::move(cache)) {}
    std::optional<PublicPlayer> GetPlayerById(const std::string& playerId) override {
        // Without a cache each lookup answers none instead of failing.
        return m_cache ? m_cache->GetPlayerById(playerId) : std::nullopt;
    }

private:
    std::shared_ptr<Backend::Session::BackendCache> m_cache;
};

}  // namespace

// The event manager is used right here and again in the destructor, so it must exist from the
// start. The late services are resolved at each use and may be absent.
ClanController::ClanController(Services services) : m_services(std::move(services)) {
    if (!m_services.ClanService) throw Runtime::ArgumentNullException("clanService");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    // The handler captures a plain `this`, so its key is kept for the destructor to remove it.
    m_playerHandler = m_services.EventManager->RegisterHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(
        std::function<void(const Player::BackendPlayers::BackendPlayerUpdatedArgs&)>(
            [this](const Player::BackendPlayers::BackendPlayerUpdatedArgs& args) { OnBackendPlayerUpdated(args); }));
}

// Removing the handler is what keeps the event manager from calling into a destroyed controller.
// Service answers still under way are covered by their weak pointers instead.
ClanController::~ClanController() {
    *m_alive = false;
    m_services.EventManager->RemoveHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(m_playerHandler);
}

std::optional<Runtime::Guid> ClanController::ClanId() const {
    if (!m_clan) return std::nullopt;
    return m_clan->ClanId;
}

const Social::Clan& ClanController::RequireClan() const {
    if (!m_clan) throw Runtime::InvalidOperationException("The player is in no clan.");
    return *m_clan;
}

// The result points into m_clan->Members. It dangles as soon as m_clan is replaced or reset, which
// an event handler may cause, so look the member up again after raising an event.
ClanPlayer* ClanController::FindMember(const std::string& playerId) {
    if (!m_clan) return nullptr;
    for (ClanPlayer& member : m_clan->Members) {
        if (member.PlayerId && *member.PlayerId == playerId) return &member;
    }
    return nullptr;
}

// Empty when no identity service can be reached.
std::string ClanController::LocalPlayerId() {
    auto identity = m_services.LocalPlayer ? m_services.LocalPlayer() : nullptr;
    return identity ? identity->PlayerId() : std::string();
}

// Asks for the clan without its members and leaves the held clan alone, which suits looking at
// other clans.
ClanAnswer<Social::Clan> ClanController::GetClanInfo(Runtime::Guid clanId) {
    return CarryOver<Social::Clan>(
        m_services.ClanService->GetClan(clanId, false),
        [](const Online::ClanHttp::ClanResponse& response) { return response.Clan.value_or(Social::Clan{}); });
}

ClanAnswer<Social::Clan> ClanController::GetClanDetails() { return GetClan(RequireClan().ClanId, true, true); }

// With isOwnClan the answer also replaces the held clan; without it the call is a pure query. The
// caller receives the clan in both cases, even when the controller has gone in the meantime.
ClanAnswer<Social::Clan> ClanController::GetClan(Runtime::Guid clanId, bool withMembers, bool isOwnClan) {
    std::weak_ptr<bool> alive = m_alive;
    return CarryOver<Social::Clan>(m_services.ClanService->GetClan(clanId, withMembers),
                                   [this, alive, isOwnClan](const Online::ClanHttp::ClanResponse& response) {
                                       Social::Clan clan = response.Clan.value_or(Social::Clan{});
                                       if (isOwnClan && !alive.expired()) UpdatePlayerClan(clan);
                                       return clan;
                                   });
}

void ClanController::CreateClan(std::string name, std::string description, int32_t banner, bool autoJoin,
                                std::string tag, const GameServer::Common::Models::Configs::Region& region,
                                std::function<void(const Social::Clan&)> onSuccess,
                                std::function<void(const DetailedErrorResponse&)> onFail) {
    // Both callbacks are checked before the request goes out, so the continuation can call them
    // without testing.
    if (!onSuccess) throw Runtime::ArgumentNullException("onSuccess");
    if (!onFail) throw Runtime::ArgumentNullException("onFail");
    Online::ClanHttp::CreateClanRequest request;
    request.ClanName = std::move(name);
    request.Tag = std::move(tag);
    request.Description = std::move(description);
    request.Banner = banner;
    request.AutoJoin = autoJoin;
    request.RegionId = region.Id;
    std::weak_ptr<bool> alive = m_alive;
    m_services.ClanService->CreateClan(request)->ContinueWith(
        [this, alive, onSuccess = std::move(onSuccess),
         onFail = std::move(onFail)](const ClanAnswer<Online::ClanHttp::ClanResponse>& task) {
            const auto& answer = task->Result();
            if (!answer.IsSuccessful()) {
                onFail(*answer.Error);
                return;
            }
            Social::Clan clan = answer.Response.Clan.value_or(Social::Clan{});
            // The held clan is updated before onSuccess, so a callback that reads the controller
            // finds the new clan. The callback itself runs even if the controller no longer
            // exists.
            if (!alive.expired()) UpdatePlayerClan(clan);
            onSuccess(clan);
        });
}

void ClanController::UpdateClan(std::string description, int32_t banner, bool autoJoin,
                                std::function<void(const Social::Clan&)> onSuccess,
                                std::function<void(const DetailedErrorResponse&)> onFail) {
    if (!onSuccess) throw Runtime::ArgumentNullException("onSuccess");
    if (!onFail) throw Runtime::ArgumentNullException("onFail");
    Online::ClanHttp::UpdateClanRequest request;
    request.Description = std::move(description);
    request.Banner = banner;
    request.AutoJoin = autoJoin;
    std::weak_ptr<bool> alive = m_alive;
    // Being in no clan throws InvalidOperationException to the caller here; it does not reach
    // onFail.
    m_services.ClanService->UpdateClan(RequireClan().ClanId, request)
        ->ContinueWith([this, alive, onSuccess = std::move(onSuccess),
                        onFail = std::move(onFail)](const ClanAnswer<Online::ClanHttp::ClanResponse>& task) {
            const auto& answer = task->Result();
            if (!answer.IsSuccessful()) {
                onFail(*answer.Error);
                return;
            }
            Social::Clan clan = answer.Response.Clan.value_or(Social::Clan{});
            if (!alive.expired()) UpdatePlayerClan(clan);
            onSuccess(clan);
        });
}

// Forwards the text only; the held clan is not changed by the answer.
ClanAnswer<std::string> ClanController::UpdateClanMessage(const std::string& message) {
    return m_services.ClanService->UpdateClanMessage(RequireClan().ClanId, message);
}

// A successful answer has two outcomes. Either the player joined, and the returned clan becomes
// the held one while the open request is dropped, or the join is still a request, and the returned
// clan is remembered as the requested one. A failed answer changes neither.
ClanAnswer<Online::ClanHttp::JoinClanResponse> ClanController::JoinClan(Runtime::Guid clanId) {
    auto task = m_services.ClanService->JoinClan(clanId);
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive](const ClanAnswer<Online::ClanHttp::JoinClanResponse>& answered) {
        const auto& answer = answered->Result();
        if (alive.expired() || !answer.IsSuccessful()) return;
        if (answer.Response.HasJoined) {
            if (answer.Response.Clan) UpdatePlayerClan(*answer.Response.Clan);
            m_requestedClan.reset();
        } else {
            // Overwrites an earlier request; an answer without a clan clears it.
            m_requestedClan = answer.Response.Clan;
        }
    });
    return task;
}

ClanAnswer<std::string> ClanController::KickPlayer(const PublicPlayer& player) {
    const Runtime::Guid clanId = RequireClan().ClanId;
    // Set before the request is sent, and not taken back here when the server refuses.
    m_tryingToKickThisPlayer = player;
    // The continuation needs the text id after `player`, a reference owned by the caller, may be
    // gone, so it is copied now.
    const std::string kickedId = PlayerIdOf(player);
    auto task = m_services.ClanService->KickPlayer(clanId, PlayerGuidOf(player));
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive, kickedId](const ClanAnswer<std::string>& answered) {
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        ClanPlayer* member = FindMember(kickedId);
        // If the clan was dropped or refreshed without this player while the request was under
        // way, there is nothing to adjust and no event is sent.
        if (member == nullptr) return;
        m_clan->FlockPower -= member->FlockPower;
        m_clan->BaseFlockPower -= member->FlockPower;
        // The totals change before MembersRoleChanged is raised, so its handlers read the new
        // values: a clan of 20 already shows 19.
        m_clan->MemberCount -= 1;
        MembersRoleChanged.Raise();
        // Handlers may have refreshed the clan: find the member again.
        member = FindMember(kickedId);
        if (member == nullptr || !m_clan) return;
        member->ClanId.reset();
        // The clan id is cleared first so that the copy describes a player without a clan. The
        // copy is needed because handlers of the next event may replace m_clan and leave `member`
        // dangling.
        PublicPlayer kicked = *member;
        // Sent before the cache entry is removed, so handlers can still find the player in the
        // cache. ClanMemberStatusChanged follows once the entry is gone.
        m_services.EventManager->Send(KickingFromClanEventArgs{m_clan->ClanId, kickedId});
        if (auto cache = m_services.BackendCache ? m_services.BackendCache() : nullptr) {
            cache->RemovePlayerFromCache(kickedId);
        }
        m_services.EventManager->Send(ClanMemberStatusChanged{std::move(kicked)});
    });
    return task;
}

ClanAnswer<Online::PlayerHttp::PlayerResponse> ClanController::PromotePlayer(const PublicPlayer& player) {
    const Runtime::Guid clanId = RequireClan().ClanId;
    // The requested role comes from the role in the passed player, not from the held member list,
    // so an outdated `player` leads to an outdated request.
    const RoleType next = GameStates::EnumExtensions::Next(RequireRole(player));
    auto task = m_services.ClanService->PromotePlayer(clanId, PlayerGuidOf(player), next);
    std::weak_ptr<bool> alive = m_alive;
    // `player` is captured by value because the caller's object may not live until the answer
    // arrives.
    task->ContinueWith([this, alive, player](const ClanAnswer<Online::PlayerHttp::PlayerResponse>& answered) {
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        ApplyRoleChange(player, answered->Result().Response, true);
    });
    return task;
}

ClanAnswer<Online::PlayerHttp::PlayerResponse> ClanController::DemotePlayer(const PublicPlayer& player) {
    const Runtime::Guid clanId = RequireClan().ClanId;
    // Mirrors PromotePlayer with the preceding role; a missing clan or role throws before the
    // request here too.
    const RoleType previous = Online::Extensions::ClanExtensions::Prev(RequireRole(player));
    auto task = m_services.ClanService->DemotePlayer(clanId, PlayerGuidOf(player), previous);
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive, player](const ClanAnswer<Online::PlayerHttp::PlayerResponse>& answered) {
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        ApplyRoleChange(player, answered->Result().Response, false);
    });
    return task;
}

// Writes the role and clan id the server answered, not the ones that were requested, into the held
// member. An answer without a player leaves both empty. A target missing from the held list is
// skipped, but MembersRoleChanged is still raised.
void ClanController::ApplyRoleChange(const PublicPlayer& target, const Online::PlayerHttp::PlayerResponse& response,
                                     bool promotion) {
    const std::optional<RoleType> newRole = response.Player ? response.Player->ClanRole : std::nullopt;
    if (ClanPlayer* member = FindMember(PlayerIdOf(target))) {
        member->ClanRole = newRole;
        member->ClanId = response.Player ? response.Player->ClanId : std::nullopt;
        m_services.EventManager->Send(ClanMemberStatusChanged{*member});
    }
    // A clan has its leadership handed over only by a promotion. If the local player promotes a
    // co-leader and the answer says Leader, the target becomes Leader and the local player
    // CoLeader. With both in the member list that gives two ClanMemberStatusChanged events, then
    // one MembersRoleChanged.
    if (promotion && newRole == RoleType::Leader) {
        // Leadership passed to the target: the local player steps down to co-leader.
        if (auto record = m_services.BackendPlayer ? m_services.BackendPlayer() : nullptr) {
            record->SetClanRole(RoleType::CoLeader);
        }
        // Looked up afresh, since handlers of the first event may have replaced the clan. The
        // backend record and the member list hold separate copies of the role, so both are
        // written.
        if (ClanPlayer* self = FindMember(LocalPlayerId())) {
            self->ClanRole = RoleType::CoLeader;
            m_services.EventManager->Send(ClanMemberStatusChanged{*self});
        }
    }
    MembersRoleChanged.Raise();
}

// The clan is kept until the server confirms; a refused request leaves the held state as it was.
// The requested clan is not touched.
ClanAnswer<std::string> ClanController::LeaveClan() {
    auto task = m_services.ClanService->LeaveClan(RequireClan().ClanId);
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive](const ClanAnswer<std::string>& answered) {
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        MakeClanNullAndSaveOldName();
    });
    return task;
}

ClanAnswer<std::vector<PublicPlayer>> ClanController::GetJoinRequesters() {
    return CarryOver<std::vector<PublicPlayer>>(
        m_services.ClanService->GetJoinRequesters(RequireClan().ClanId),
        [](const std::vector<Online::PlayerHttp::PublicPlayerResponse>& entries) {
            std::vector<PublicPlayer> players;
            players.reserve(entries.size());
            // An entry without a player becomes a default-constructed one, so the result has as
            // many elements as the answer and keeps its order.
            for (const auto& entry : entries) players.push_back(entry.Player.value_or(PublicPlayer{}));
            return players;
        });
}

// The held clan is not changed by the answer: a newly accepted member appears once the clan is
// fetched again with its members.
ClanAnswer<std::string> ClanController::AcceptJoinRequest(Runtime::Guid playerId) {
    return m_services.ClanService->AcceptJoinRequest(RequireClan().ClanId, playerId);
}

ClanAnswer<std::string> ClanController::RejectJoinRequest(Runtime::Guid playerId) {
    return m_services.ClanService->RejectJoinRequest(RequireClan().ClanId, playerId);
}

ClanAnswer<std::vector<Online::Model::HubMessage>> ClanController::GetHubMessages(int64_t epochTime) {
    // One lookup is shared by all messages of the answer. Each is given the shared pointer, and
    // the continuation holds it too, so it does not depend on the controller's lifetime.
    auto players = std::make_shared<CachedPlayers>(m_services.BackendCache ? m_services.BackendCache() : nullptr);
    return CarryOver<std::vector<Online::Model::HubMessage>>(
        m_services.ClanService->GetHubMessages(RequireClan().ClanId, epochTime),
        [players](const std::vector<Online::ClanHttp::HubMessageResponse>& entries) {
            std::vector<Online::Model::HubMessage> messages;
            messages.reserve(entries.size());
            for (const auto& entry : entries) messages.emplace_back(entry, players);
            return messages;
        });
}

ClanAnswer<std::string> ClanController::SendHubMessage(HubMessageType type, std::vector<std::string> param) {
    // Unlike the calls that use RequireClan, this one does not throw without a clan. It returns a
    // completed task with a default-constructed answer, so game flows can post without checking
    // membership first.
    if (!m_clan) return BraskTask<HttpResponse<std::string>>::FromResult(HttpResponse<std::string>{});
    Online::ClanHttp::HubMessageRequest request;
    request.Param = std::move(param);
    request.Type = type;
    return m_services.ClanService->SendHubMessage(m_clan->ClanId, request);
}

// The rank travels as decimal text in the first parameter: rank 12 is sent as "12".
void ClanController::PostStarRankMilestone(int32_t rank) {
    // A failed post is logged by the task; the star rank's flow goes on without it.
    ClanAnswer<std::string> posted = SendHubMessage(HubMessageType::StarRankMilestone, {std::to_string(rank)});
    (void)posted;
}

// An unset requestAutoJoin or minRating is passed on unset rather than replaced by a value. The
// two member bounds are neighbouring parameters of the same type, so swapped arguments would still
// compile.
ClanAnswer<std::vector<Social::Clan>> ClanController::SearchClans(
    std::string requestClanName, std::optional<bool> requestAutoJoin, std::string requestRegionId,
    int32_t requestMinMembers, int32_t requestMaxMembers, std::optional<int32_t> minRating, std::string leagueName) {
    Online::ClanHttp::SearchClansRequest request;
    request.ClanName = std::move(requestClanName);
    request.RegionId = std::move(requestRegionId);
    request.AutoJoin = requestAutoJoin;
    request.MinMembers = requestMinMembers;
    request.MaxMembers = requestMaxMembers;
    request.MinRating = minRating;
    request.LeagueName = std::move(leagueName);
    return CarryOver<std::vector<Social::Clan>>(
        m_services.ClanService->SearchClans(request),
        [](const Online::ClanHttp::SearchClanResponse& response) { return response.Clans; });
}

// The service answers with at most one clan. It is wrapped in a list of none or one, so the result
// has the same shape as the other searches and no match is a success with an empty list.
ClanAnswer<std::vector<Social::Clan>> ClanController::SearchClanByTag(int32_t tag) {
    return CarryOver<std::vector<Social::Clan>>(m_services.ClanService->SearchClanByTag(tag),
                                                [](const Online::ClanHttp::ClanResponse& response) {
                                                    std::vector<Social::Clan> clans;
                                                    if (response.Clan) clans.push_back(*response.Clan);
                                                    return clans;
                                                });
}

ClanAnswer<std::vector<Social::Clan>> ClanController::GetRecommendedClans() {
    return CarryOver<std::vector<Social::Clan>>(
        m_services.ClanService->GetRecommendedClans(),
        [](const Online::ClanHttp::SearchClanResponse& response) { return response.Clans; });
}

// Replaces both clans as given, none included. Unlike UpdatePlayerClan it neither fills the cache
// nor sends events.
void ClanController::UpdateClanModels(const std::optional<Social::Clan>& clan,
                                      const std::optional<Social::Clan>& requestedClan) {
    m_clan = clan;
    m_requestedClan = requestedClan;
}

// Other error codes are ignored, so a caller may pass in whatever failure it received.
void ClanController::OnNotInClanError(const DetailedErrorResponse& response) {
    if (response.errorCode != Online::ErrorCode::PlayerNotInClan) return;
    // Sent while m_clan still holds the id; the next call clears it. When no clan is held the
    // event is left out, but the clean-up still runs.
    if (m_clan) m_services.EventManager->Send(KickedFromClanEventArgs{m_clan->ClanId});
    MakeClanNullAndSaveOldName();
    m_requestedClan.reset();
}

// The name is taken before the clan is dropped, and a second call without a clan keeps the name
// saved earlier. The clan is cleared before the chat is reset, so listeners to OnChatCleared that
// ask this controller already find no clan.
void ClanController::MakeClanNullAndSaveOldName() {
    if (m_clan) m_oldClanName = m_clan->Name;
    m_clan.reset();
    if (auto record = m_services.BackendPlayer ? m_services.BackendPlayer() : nullptr) record->MakeClanNull();
    if (auto chat = m_services.Chat ? m_services.Chat() : nullptr) chat->Reset();
}

// Awaitable form of GetClanInfo for coroutines, with the same answer, errors included.
Runtime::Task<HttpResponse<Social::Clan>> ClanController::GetClanInfoAsync(Runtime::Guid clanId) {
    co_return co_await BraskTaskExtensions::ToTask(GetClanInfo(clanId));
}

// The held clan is replaced first, so handlers of the event below see the new one. The loops walk
// `remote` rather than m_clan, because a handler may replace m_clan; `remote` must therefore not
// refer to m_clan itself.
void ClanController::UpdatePlayerClan(const Social::Clan& remote) {
    m_clan = remote;
    auto cache = m_services.BackendCache ? m_services.BackendCache() : nullptr;
    if (cache) {
        cache->AddClanToCache(remote);
        for (const ClanPlayer& member : remote.Members) {
            // The id is the cache key, so members without one are not cached.
            if (member.PlayerId) cache->AddPlayerToCache(*member.PlayerId, PublicPlayer(member));
        }
    }
    const std::string localId = LocalPlayerId();
    for (const ClanPlayer& member : remote.Members) {
        // Only the entry of the local player matters. The event goes out at most once, and not at
        // all when that entry has no role or the clan came without members.
        if (!member.PlayerId || *member.PlayerId != localId) continue;
        if (member.ClanRole) {
            m_services.EventManager->Send(Player::BackendPlayers::PlayerClanWasUpdatedEventArgs{
                remote.ClanId, member.ClanRole, member.ClanJoinDate});
        }
        break;
    }
}

void ClanController::OnBackendPlayerUpdated(const Player::BackendPlayers::BackendPlayerUpdatedArgs& args) {
    // A missing record means there is no player to hold clans for. Both are dropped without
    // events, without saving the old name and without resetting the chat.
    if (!args.UpdatedPlayer) {
        m_clan.reset();
        m_requestedClan.reset();
        return;
    }
    if (!m_clan || !args.UpdatedPlayer->PlayerId) return;
    if (ClanPlayer* member = FindMember(*args.UpdatedPlayer->PlayerId)) {
        // Only the settings and the name are copied from the player record; the member's role and
        // clan id stay as the clan answers set them.
        member->ClientSettings = args.UpdatedPlayer->ClientSettings;
        member->Name = args.UpdatedPlayer->Name;
    }
}

}  // namespace Brask::Tezra::Social
