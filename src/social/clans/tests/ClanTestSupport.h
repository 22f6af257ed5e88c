/*
 * Builds a clan and chat model that runs without a server: ClanFixture joins a real bus, a real
 * cache and two real controllers, and puts fakes where they would reach the network, the clock,
 * the log and the player record. A test calls a controller, looks at what a fake recorded, then
 * completes the pending answer that fake handed out and checks the state that follows. The player
 * with id 1 is the local player, in the identity and in the backend record alike. The two
 * controllers find each other through callbacks that read the fixture's fields when called, so
 * neither needs the other to exist first.
 */
#pragma once
// The clan model's tests: scripted clan and chat services whose answers the test completes, the
// real event bus and backend cache over fake reads, and the clan and chat controllers wired the
// way the clans installer wires them.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/orchestration/events/EventManager.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/SocialManager.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "social/clans/ChatController.h"
#include "social/clans/ClanController.h"

namespace Brask::Tezra::SocialTests {

namespace Models = GameServer::Common::Models;
using Models::Clans::RoleType;
using PublicPlayers = std::vector<Models::Players::PublicPlayer>;

// Pads n with zeros to the twelve digits of the last group: Id(7) ends in 000000000007 and Id(105)
// in 000000000105. An int has at most ten digits, so the padding length stays positive, but n must
// not be negative, since the minus sign would land among the digits.
inline Runtime::Guid Id(int n) {
    return Runtime::Guid::Parse("00000000-0000-0000-0000-" + std::string(12 - std::to_string(n).size(), '0') +
                                std::to_string(n));
}

// The id is the text of the same Guid that Id(n) gives, so Member(1, ...) is the local player of
// ClanFixture. Leaving the role out gives a plain Member, while std::nullopt gives a member with
// no role at all.
inline Models::Clans::ClanPlayer Member(int n, int32_t power, std::optional<RoleType> role = RoleType::Member) {
    Models::Clans::ClanPlayer member;
    member.SetId(Id(n).ToString());
    member.Name = "player" + std::to_string(n);
    member.FlockPower = power;
    member.ClanRole = role;
    return member;
}

// Only the code is filled in; the other fields keep their defaults.
inline Online::DetailedErrorResponse Error(Online::ErrorCode code) {
    Online::DetailedErrorResponse error;
    error.errorCode = code;
    return error;
}

// Sets the body and leaves Error at its default. Failed is the mirror image and leaves Response at
// its default.
template <class T>
Online::HttpResponse<T> Ok(T body) {
    Online::HttpResponse<T> response;
    response.Response = std::move(body);
    return response;
}

// T cannot be deduced from an error code, so callers have to name it.
template <class T>
Online::HttpResponse<T> Failed(Online::ErrorCode code) {
    Online::HttpResponse<T> response;
    response.Error = Error(code);
    return response;
}

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Players are answered by id at once; clans and pet status are never read here.
class Reads final : public Player::IBackendPlayerQueries,
                    public Social::IClanInfoSource,
                    public Pet::IHatchlingStatusSource {
public:
    // Each asked id comes back as a player with that id and nothing else, in the order asked and
    // with duplicates kept. The returned task is already complete, so the test has nothing to
    // answer.
    Runtime::Task<Online::HttpResponse<PublicPlayers>> QueryPlayersAsync(std::vector<std::string> ids, bool) override {
        // One entry for each call, not for each id, so one batch of three can be told from three
        // single queries.
        queried.push_back(ids);
        PublicPlayers players;
        for (const auto& id : ids) {
            Models::Players::PublicPlayer player;
            player.SetId(id);
            players.push_back(player);
        }
        return Runtime::FromResult(Ok(players));
    }
    // This read and the two below fail at once with NotFound instead of staying pending, so code
    // that does call them is not left waiting.
    Runtime::Task<Online::HttpResponse<Models::Players::PlayerProfile>> GetPlayerProfileAsync(std::string) override {
        return Runtime::FromResult(Failed<Models::Players::PlayerProfile>(Online::ErrorCode::NotFound));
    }
    Runtime::Task<Online::HttpResponse<Models::Clans::Clan>> GetClanInfoAsync(Runtime::Guid) override {
        return Runtime::FromResult(Failed<Models::Clans::Clan>(Online::ErrorCode::NotFound));
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>>
    GetPlayerHatchlingStatusAsync(std::string) override {
        return Runtime::FromResult(
            Failed<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>(Online::ErrorCode::NotFound));
    }
    std::vector<std::vector<std::string>> queried;
};

// Every call is recorded and answered by a pending task the test completes.
class ScriptedClanService final : public Online::IClanService {
public:
    template <class T>
    using Answer = Online::RestTask<T>;

    // Names in call order. Arguments are not part of them, apart from the members flag of GetClan.
    std::vector<std::string> calls;
    // The newest pending answer of each response type, null until the first such call. Calls with
    // the same type share a slot: GetClan, CreateClan, UpdateClan and SearchClanByTag all write
    // `clan`, so a second call replaces the first, and a test that needs both must copy the
    // pointer in between.
    Answer<Online::ClanHttp::ClanResponse> clan;
    Answer<Online::ClanHttp::JoinClanResponse> join;
    Answer<std::string> text;
    Answer<Online::PlayerHttp::PlayerResponse> player;
    Answer<Online::ClanHttp::SearchClanResponse> search;
    // The role passed to the last promotion or demotion, empty while neither has been called.
    std::optional<RoleType> requestedRole;

    Answer<Online::ClanHttp::ClanResponse> GetClan(Runtime::Guid, bool withMembers) override {
        return Record(withMembers ? "GetClan members" : "GetClan info", clan);
    }
    Answer<Online::ClanHttp::ClanResponse> CreateClan(const Online::ClanHttp::CreateClanRequest&) override {
        return Record("CreateClan", clan);
    }
    Answer<Online::ClanHttp::ClanResponse> UpdateClan(Runtime::Guid,
                                                      const Online::ClanHttp::UpdateClanRequest&) override {
        return Record("UpdateClan", clan);
    }
    Answer<std::string> UpdateClanMessage(Runtime::Guid, const std::string&) override {
        return Record("UpdateClanMessage", text);
    }
    Answer<Online::ClanHttp::JoinClanResponse> JoinClan(Runtime::Guid) override { return Record("JoinClan", join); }
    Answer<std::string> KickPlayer(Runtime::Guid, Runtime::Guid) override { return Record("KickPlayer", text); }
    Answer<Online::PlayerHttp::PlayerResponse> PromotePlayer(Runtime::Guid, Runtime::Guid, RoleType role) override {
        requestedRole = role;
        return Record("PromotePlayer", player);
    }
    Answer<Online::PlayerHttp::PlayerResponse> DemotePlayer(Runtime::Guid, Runtime::Guid, RoleType role) override {
        requestedRole = role;
        return Record("DemotePlayer", player);
    }
    Answer<std::string> LeaveClan(Runtime::Guid) override { return Record("LeaveClan", text); }
    Answer<std::vector<Online::PlayerHttp::PublicPlayerResponse>> GetJoinRequesters(Runtime::Guid) override {
        // This list type has no slot above, so the call is recorded by hand and its task is not
        // kept. A test can see that the request went out, and the answer stays pending.
        calls.push_back("GetJoinRequesters");
        return std::make_shared<
            BraskTask<Online::HttpResponse<std::vector<Online::PlayerHttp::PublicPlayerResponse>>>>();
    }
    Answer<std::string> AcceptJoinRequest(Runtime::Guid, Runtime::Guid) override { return Record("Accept", text); }
    Answer<std::string> RejectJoinRequest(Runtime::Guid, Runtime::Guid) override { return Record("Reject", text); }
    Answer<std::vector<Online::ClanHttp::HubMessageResponse>> GetHubMessages(Runtime::Guid, int64_t) override {
        calls.push_back("GetHubMessages");
        return std::make_shared<BraskTask<Online::HttpResponse<std::vector<Online::ClanHttp::HubMessageResponse>>>>();
    }
    Answer<std::string> SendHubMessage(Runtime::Guid, const Online::ClanHttp::HubMessageRequest&) override {
        return Record("SendHubMessage", text);
    }
    Answer<Online::ClanHttp::SearchClanResponse> SearchClans(const Online::ClanHttp::SearchClansRequest&) override {
        return Record("SearchClans", search);
    }
    Answer<Online::ClanHttp::ClanResponse> SearchClanByTag(int32_t) override { return Record("SearchClanByTag", clan); }
    Answer<Online::ClanHttp::SearchClanResponse> GetRecommendedClans() override {
        return Record("GetRecommendedClans", search);
    }

private:
    // Logs the call, puts a fresh unanswered task in the slot and returns the same pointer, so
    // completing the slot answers the caller. `last` has to be a reference: with a copy, the task
    // would be out of the test's reach.
    template <class T>
    Answer<T> Record(const char* call, Answer<T>& last) {
        calls.emplace_back(call);
        last = std::make_shared<BraskTask<Online::HttpResponse<T>>>();
        return last;
    }
};

// Fetches and sends are answered by the test, in order.
class ScriptedChatService final : public Online::IChatService {
public:
    // The `since` value of each fetch. Answering a fetch does not remove its entry, so this is the
    // whole history while `fetches` holds only the open ones.
    std::vector<int64_t> fetchedSince;
    std::deque<Runtime::TaskCompletionSource<std::vector<Social::ChatMessage>>> fetches;
    // No helper removes these, so a test completes them straight from the deque, the front one
    // being the oldest.
    std::deque<Runtime::TaskCompletionSource<Social::ChatMessage>> sends;

    Runtime::Task<std::vector<Social::ChatMessage>> GetChatMessages(Runtime::Guid, int64_t since) override {
        fetchedSince.push_back(since);
        fetches.emplace_back();
        return fetches.back().Task();
    }
    Runtime::Task<Social::ChatMessage> SetChatMessage(
        Runtime::Guid, const GameServer::Common::Models::Clans::MessageRequest&) override {
        sends.emplace_back();
        return sends.back().Task();
    }
    // Answers the oldest open fetch.
    void AnswerFetch(std::vector<Social::ChatMessage> messages) {
        // The source is copied out and removed before its result is set, because the result may
        // resume the waiting code at once, and that code may fetch again and add to the deque. A
        // fetch must be open: front() on an empty deque is undefined.
        auto source = fetches.front();
        fetches.pop_front();
        source.SetResult(std::move(messages));
    }
};

// One object serves the reading and the writing side, so a role stored by SetClanRole is what
// Player() returns next. Clearing the clan is only counted and leaves `player` as it was, so tests
// check clearedClan for it.
class BackendRecord final : public Player::BackendPlayers::IBackendPlayerClanRecord,
                            public Player::BackendPlayers::IBackendPlayerProvider {
public:
    std::optional<Player::BackendPlayers::GameServerPlayer> player;
    int clearedClan = 0;
    void MakeClanNull() override { ++clearedClan; }
    void SetClanRole(std::optional<RoleType> role) override {
        // Without a player the role is dropped; an empty role clears the stored one.
        if (player) player->ClanRole = role;
    }
    bool HasPlayer() const override { return player.has_value(); }
    const std::optional<Player::BackendPlayers::GameServerPlayer>& Player() const override { return player; }
};

class Identity final : public Player::ILocalPlayerIdentity {
public:
    std::string id;
    std::string PlayerId() override { return id; }
    std::optional<std::string> GetName() override { return std::nullopt; }
    int32_t AvatarId() override { return 0; }
};

struct ClanFixture : ::testing::Test {
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Reads> reads = std::make_shared<Reads>();
    // Needs `reads` to be built already, which the order of declaration ensures. The same object
    // fills all three source parameters, and the clock starts from a fixed UTC time, so results do
    // not depend on the day the tests run.
    std::shared_ptr<Backend::Session::BackendCache> cache = std::make_shared<Backend::Session::BackendCache>(
        reads, reads, reads,
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)),
        nullptr, std::make_shared<FakeDebugLogger>());
    std::shared_ptr<ScriptedClanService> service = std::make_shared<ScriptedClanService>();
    std::shared_ptr<ScriptedChatService> chatService = std::make_shared<ScriptedChatService>();
    std::shared_ptr<BackendRecord> record = std::make_shared<BackendRecord>();
    std::shared_ptr<Identity> self = std::make_shared<Identity>();
    std::shared_ptr<Social::ChatController> chat;
    std::shared_ptr<Social::ClanController> clans;

    ClanFixture() {
        // The same text form as Member(1, ...) stores, so comparing ids finds the local player
        // among a clan's members.
        self->id = Id(1).ToString();
        record->player.emplace();
        record->player->PlayerId = self->id;
        Social::ChatController::Services chatServices;
        chatServices.ChatService = chatService;
        chatServices.BackendPlayer = record;
        chatServices.EventManager = bus;
        chatServices.BackendCache = cache;
        // `clans` is still null at this point. The lambda reads the field when it is called, so
        // the chat controller gets the clan controller made further down; passing the pointer
        // itself would hand over null for good.
        chatServices.Clans = [this] { return clans; };
        chat = std::make_shared<Social::ChatController>(std::move(chatServices));
        Social::ClanController::Services services;
        services.ClanService = service;
        services.EventManager = bus;
        services.BackendCache = [this] { return cache; };
        services.BackendPlayer = [this] { return record; };
        services.Chat = [this] { return chat; };
        services.LocalPlayer = [this] { return self; };
        clans = std::make_shared<Social::ClanController>(std::move(services));
    }

    // A clan of the local player (member 1) and `others` further members.
    static Models::Clans::Clan ClanOf(int n, std::vector<Models::Clans::ClanPlayer> members) {
        Models::Clans::Clan clan;
        // Clan ids start above 100 to stay apart from small player ids: ClanOf(5, ...) has Id(105)
        // and the name "clan5".
        clan.ClanId = Id(100 + n);
        clan.Name = "clan" + std::to_string(n);
        // Counted before the move on the next line, after which `members` no longer has a known
        // size.
        clan.MemberCount = static_cast<int32_t>(members.size());
        clan.Members = std::move(members);
        return clan;
    }
};

}  // namespace Brask::Tezra::SocialTests
