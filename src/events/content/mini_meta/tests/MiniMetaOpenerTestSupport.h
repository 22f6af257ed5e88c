/*
 * Stands in for the services around the popup so that a test decides when and how asynchronous
 * answers arrive, then inspects what was asked. One OpenerPlayerRecords object fills three query
 * roles of a real BackendCache, and its mode is picked by the test through the pointer it shares
 * with that cache. The local player and the session share the id "me", but take their name and
 * avatar from separate places. Connection checks stay pending until the test answers them.
 * OpenerBoards is ready once constructed, because its constructor runs the whole start-up
 * sequence.
 */
#pragma once
// The game's services behind the mini-meta popup opener, with what reaches the server faked: the
// players' records (answered at once, held, refused or failing), the session's profile, the local
// player, the connection check, and a real event leaderboards controller tracking one running
// mini-meta event over a scripted leaderboard service.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/session/BackendCache.h"
#include "backend/vantor/ISessionManager.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/clan_climb/tests/ClanClimbTestSupport.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/leaderboards/tests/LeaderboardTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/SocialManager.h"
#include "player/storage/PlayerDataMerge.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Events::MiniMeta::OpenerTesting {

using OpenerPlayers = std::vector<GameServer::Common::Models::Players::PublicPlayer>;
using OpenerPlayersResponse = Online::HttpResponse<OpenerPlayers>;

// Answers each lookup with a record per asked id (named "name of <id>"), unless told to hold the
// answer, refuse with an error or fail.
class OpenerPlayerRecords final : public Player::IBackendPlayerQueries,
                                  public Social::IClanInfoSource,
                                  public Pet::IHatchlingStatusSource {
public:
    // Read at the moment of a player lookup, so changing it later does not affect lookups already
    // held. The profile, clan and hatchling queries ignore it and complete at once with a default
    // response.
    enum class Mode { Answer, Hold, Refuse, Throw };

    Runtime::Task<OpenerPlayersResponse> QueryPlayersAsync(std::vector<std::string> ids, bool) override {
        // Logged before the mode is looked at, so refused, failed and held lookups are recorded
        // too.
        queried.push_back(ids);
        // The failure travels inside the returned task rather than being thrown from this call, so
        // it surfaces where the caller consumes the task.
        if (mode == Mode::Throw)
            return Runtime::FromException<OpenerPlayersResponse>(
                std::make_exception_ptr(std::runtime_error("the socket closed")));
        // Unlike Throw, the task itself succeeds here; the refusal is in the response's Error and
        // the player list stays empty.
        if (mode == Mode::Refuse) {
            OpenerPlayersResponse response;
            response.Error.emplace();
            response.Error->errorCode = Online::ErrorCode::InternalServerError;
            response.Error->message = "refused";
            return Runtime::FromResult(response);
        }
        // Records follow the order of the ids, repeats included: {"a", "b"} gives "name of a" then
        // "name of b", and an empty list gives an empty response without an error.
        OpenerPlayersResponse response;
        for (const std::string& id : ids) {
            GameServer::Common::Models::Players::PublicPlayer player;
            player.SetId(id);
            player.Name = "name of " + id;
            response.Response.push_back(player);
        }
        // The answer is fixed now and only its delivery waits. Source and answer are appended
        // together, so the same index in both lists belongs to the same lookup.
        if (mode == Mode::Hold) {
            held.emplace_back();
            heldAnswers.push_back(response);
            return held.back().Task();
        }
        return Runtime::FromResult(response);
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile>> GetPlayerProfileAsync(
        std::string) override {
        return Runtime::FromResult(Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile>{});
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Models::Clans::Clan>> GetClanInfoAsync(
        Runtime::Guid) override {
        return Runtime::FromResult(Online::HttpResponse<GameServer::Common::Models::Clans::Clan>{});
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>>
    GetPlayerHatchlingStatusAsync(std::string) override {
        return Runtime::FromResult(
            Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>{});
    }
    // Answers the held lookups.
    void Release() {
        // Pairs the two lists by index, then empties both so that no source is completed twice.
        // The mode is left alone: while it is Hold, later lookups wait for another Release.
        for (size_t i = 0; i < held.size(); ++i) held[i].SetResult(heldAnswers[i]);
        held.clear();
        heldAnswers.clear();
    }

    Mode mode = Mode::Answer;
    // One entry per call, not per id: a single lookup for three players adds one entry of three
    // ids.
    std::vector<std::vector<std::string>> queried;
    std::vector<Runtime::TaskCompletionSource<OpenerPlayersResponse>> held;
    std::vector<OpenerPlayersResponse> heldAnswers;
};

// Fixed identity whose name and avatar do not follow changes to the session's profile.
class OpenerLocalPlayer final : public Player::ILocalPlayerIdentity {
public:
    std::string PlayerId() override { return "me"; }
    std::optional<std::string> GetName() override { return std::string("Local Me"); }
    int32_t AvatarId() override { return 7; }
};

// A session whose profile the test sets; the profile written back is kept.
class OpenerSession final : public Backend::Vantor::IVantorSession {
public:
    Online::Model::ProfileData ProfileData() override { return profile; }
    std::string PlayerId() override { return "me"; }
    std::string CustomerId() override { return {}; }
    std::optional<std::string> FacebookId() override { return {}; }
    std::optional<std::string> GameCenterId() override { return {}; }
    std::optional<std::string> GooglePlayId() override { return {}; }
    std::optional<std::string> AppleId() override { return {}; }
    std::optional<std::string> AppEnv() override { return {}; }
    void SetAppEnv(const std::string&) override {}
    std::optional<std::string> RegionId() override { return {}; }
    int32_t Age() override { return 0; }
    std::optional<std::string> Name() override { return profile.Name; }
    // A profile without an avatar reports -1, which keeps it distinct from an avatar numbered 0.
    int32_t AvatarId() override { return profile.AvatarId.value_or(-1); }
    int32_t AvatarFrameId() override { return 0; }
    int32_t FrameXp() override { return 0; }
    int32_t LastSeason() override { return 0; }
    void UpdateProfile(const Online::Model::ProfileData* updated) override {
        // A null profile keeps the current one but still counts as an update, so the counter tells
        // how often this was called, not how often the profile changed.
        if (updated) profile = *updated;
        ++updates;
    }
    Runtime::Task<std::string> GetAccessTokenAsync() override { return Runtime::FromResult(std::string()); }

    Online::Model::ProfileData profile;
    int updates = 0;
};

// Answers each check when the test says, with the answer it gives.
class OpenerConnectionChecker final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool, bool, bool) override {
        ++checks;
        // There is room for one outstanding check: a new one replaces the stored source, so answer
        // the first before starting the second.
        pending.emplace();
        return pending->Task();
    }
    void Answer(bool connected) {
        // Does nothing when no check is waiting, including on a second call for the same check.
        if (pending) pending->SetResult(connected);
        pending.reset();
    }
    int checks = 0;
    std::optional<Runtime::TaskCompletionSource<bool>> pending;
};

// A running mini-meta event on the pigs-popped board without place rewards,
// tracked by a real leaderboards controller once the document has merged and the events have
// refreshed.
struct OpenerBoards {
    OpenerBoards() {
        // The adjacent literals join into one JSON document; its empty Rewards list is what leaves
        // the board without place rewards.
        event = events.Add(GameServer::Common::Models::Events::EventType::MiniMetaEvent,
                           R"({"MinimumFlockPower":0,"Leaderboard":{"TrackedField":"PigsPopped",)"
                           R"("TrackedFieldId":"","MaxNumPlayers":50},)"
                           R"("Rewards":[]})");
        // Initialized before the merge is announced on the bus, so the controller is set up by the
        // time that event is sent.
        controller->Initialize();
        bus->Send(Player::Storage::PlayerDataMergeOccurredEventArgs(Player::Storage::PlayerDataMergeOutcome{},
                                                                    Player::Storage::PlayerDataMergeContext{}));
        events.Update();
    }
    ::Brask::Tezra::Events::Testing::ContentEvents events;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Leaderboards::Testing::ScriptedLeaderboardService> service =
        std::make_shared<Leaderboards::Testing::ScriptedLeaderboardService>();
    // Declared after events, bus and service because members are initialized in declaration order
    // and this initializer uses all three.
    std::shared_ptr<Leaderboards::EventLeaderboardsController> controller =
        std::make_shared<Leaderboards::EventLeaderboardsController>(events.controller, bus, service, events.time);
    SourceEventPtr event;
};

// Passes the same records object for all three query sources, so the caller's pointer still
// controls and observes what the cache asks.
inline std::shared_ptr<Backend::Session::BackendCache> OpenerCache(
    std::shared_ptr<OpenerPlayerRecords> records, std::shared_ptr<Commons::ServerTime::IServerTime> time) {
    return std::make_shared<Backend::Session::BackendCache>(
        records, records, records, std::move(time), nullptr,
        std::make_shared<::Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger>());
}

}  // namespace Brask::Tezra::Events::MiniMeta::OpenerTesting
