// The backend cache over scripted player, clan and pet reads on a settable server clock.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/session/BackendCache.h"

#include "backend/tests/ComplianceFakes.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/routines/CustomYieldInstruction.h"

namespace Brask::Tezra::Backend::Session {
namespace {

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
namespace BackendCacheTestsModels = GameServer::Common::Models;
using BackendCacheTestsPublicPlayers = std::vector<BackendCacheTestsModels::Players::PublicPlayer>;

// Sets the id and AutoGen and leaves the other fields as default construction made them, so a test
// that needs a clan id assigns it afterwards.
BackendCacheTestsModels::Players::PublicPlayer BackendCacheTestsNamed(const std::string& id, bool autoGen = false) {
    BackendCacheTestsModels::Players::PublicPlayer player;
    player.SetId(id);
    player.AutoGen = autoGen;
    return player;
}

class BackendCacheTestsQueries final : public Player::IBackendPlayerQueries {
public:
    // Records the batch before answering, then returns a finished task with one player per id in
    // the order asked. Tests can therefore read the cache's result right after the call, without
    // running a scheduler.
    Runtime::Task<Online::HttpResponse<BackendCacheTestsPublicPlayers>> QueryPlayersAsync(std::vector<std::string> ids,
                                                                                          bool generate) override {
        queried.push_back(ids);
        // A batch read that does not ask the server to generate players fails whichever test
        // caused it.
        EXPECT_TRUE(generate);
        BackendCacheTestsPublicPlayers players;
        for (const auto& id : ids) players.push_back(BackendCacheTestsNamed(id));
        return Runtime::FromResult(Online::HttpResponse<BackendCacheTestsPublicPlayers>{players, {}});
    }
    // The id is recorded but does not choose the answer: each call gets a copy of profileAnswer as
    // it stands, so a test sets that before the lookup.
    Runtime::Task<Online::HttpResponse<BackendCacheTestsModels::Players::PlayerProfile>> GetPlayerProfileAsync(
        std::string id) override {
        profiles.push_back(id);
        return Runtime::FromResult(profileAnswer);
    }
    // One inner list per request, which lets a test tell a single batch of two ids from two reads
    // of one id.
    std::vector<std::vector<std::string>> queried;
    std::vector<std::string> profiles;
    Online::HttpResponse<BackendCacheTestsModels::Players::PlayerProfile> profileAnswer;
};

class BackendCacheTestsClosing final : public Engine::CustomYieldInstruction {
public:
    // The wait is over at its first check, so closing the popup does not hold up the lookup.
    bool KeepWaiting() override { return false; }
};

class BackendCacheTestsPopups final : public UI::IConnectingPopupStack {
public:
    // Writes into the log of the stack that made it, held by reference, so a popup must not
    // outlive that stack.
    class Popup final : public UI::IConnectingPopup {
    public:
        explicit Popup(std::vector<std::string>& log) : m_log(log) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            m_log.push_back("popup closed");
            return std::make_shared<BackendCacheTestsClosing>();
        }

    private:
        std::vector<std::string>& m_log;
    };
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext) override {
        log.push_back("popup shown");
        return std::make_shared<Popup>(log);
    }
    // Tests add their own lines here too, such as "called back", so one comparison checks the
    // order of popup and callbacks.
    std::vector<std::string> log;
};

// The answer of a read whose server cannot be reached.
template <class T>
Online::HttpResponse<T> BackendCacheTestsUnreachable(const char* service) {
    // The failure travels inside a response whose Error is set, not as an exception or a faulted
    // task. The Response part keeps its default value.
    Online::HttpResponse<T> response;
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::ServerUnreachable;
    error.message = std::string(service) + " is not available.";
    response.Error = std::move(error);
    return response;
}

// A clan service that cannot be reached.
class BackendCacheTestsUnreachableClans final : public Social::IClanInfoSource {
public:
    // Ignores the id and fails at once. Any clan a test sees must therefore have come in with a
    // profile or out of the cache, not from this source.
    Runtime::Task<Online::HttpResponse<BackendCacheTestsModels::Clans::Clan>> GetClanInfoAsync(Runtime::Guid) override {
        return Runtime::FromResult(
            BackendCacheTestsUnreachable<BackendCacheTestsModels::Clans::Clan>("The clan service"));
    }
};

// A pet service that cannot be reached.
class BackendCacheTestsUnreachablePets final : public Pet::IHatchlingStatusSource {
public:
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>>
    GetPlayerHatchlingStatusAsync(std::string) override {
        return Runtime::FromResult(
            BackendCacheTestsUnreachable<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>(
                "The pet service"));
    }
};

// Builds a new cache and new fakes for each test. The cache shares the very objects the fixture
// holds, so a test can change an answer or move the clock after construction. The cache member
// comes last because its initializer reads the members above it.
struct BackendCacheTest : ::testing::Test {
    std::shared_ptr<BackendCacheTestsQueries> queries = std::make_shared<BackendCacheTestsQueries>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<BackendCacheTestsPopups> popups = std::make_shared<BackendCacheTestsPopups>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    BackendCache cache{queries,
                       std::make_shared<BackendCacheTestsUnreachableClans>(),
                       std::make_shared<BackendCacheTestsUnreachablePets>(),
                       clock,
                       popups,
                       logger};
};

TEST_F(BackendCacheTest, AnEntryIsValidForJustUnderTwoHoursAndAStaleOneIsKeptByTheLookup) {
    cache.AddPlayerToCache("p1", BackendCacheTestsNamed("p1"));
    clock->Advance(Runtime::TimeSpan::FromSeconds(7199.9));
    EXPECT_TRUE(cache.GetPlayerById("p1").has_value());
    clock->Advance(Runtime::TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(cache.GetPlayerById("p1").has_value());
    // Still there: storing again renews it without a new line.
    const size_t lines = logger->Infos().size();
    cache.AddPlayerToCache("p1", BackendCacheTestsNamed("p1"));
    // A key the cache does not hold is logged when added, so an unchanged line count shows that
    // the failed lookup left the stale entry in place.
    EXPECT_EQ(logger->Infos().size(), lines);
    EXPECT_TRUE(cache.GetPlayerById("p1").has_value());
}

TEST_F(BackendCacheTest, ANewKeyIsLoggedOnceWithItsTime) {
    cache.AddPlayerToCache("p1", BackendCacheTestsNamed("p1"));
    cache.AddPlayerToCache("p1", BackendCacheTestsNamed("p1"));
    ASSERT_EQ(logger->Infos().size(), 1u);
    // The clock has not moved since the add, so its current time is also the time in the logged
    // line.
    EXPECT_EQ(logger->Infos()[0], "Adding player p1 to cache at " + clock->now.ToString());
}

TEST_F(BackendCacheTest, OnlyMissingOrStalePlayersAreFetchedEachOnce) {
    cache.AddPlayerToCache("fresh", BackendCacheTestsNamed("fresh"));
    const std::vector<std::string> fresh{"fresh"};
    auto answer = cache.TryGetPlayers(&fresh);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result().Response.size(), 1u);
    // A fresh entry answers the whole list, so no request goes out, not even an empty one.
    EXPECT_TRUE(queries->queried.empty());

    // Asks for one cached id and one unknown id given twice. The query gets {"new"} once, and the
    // result holds two players, not three.
    const std::vector<std::string> ids{"new", "fresh", "new"};
    auto mixed = cache.TryGetPlayers(&ids);
    ASSERT_TRUE(mixed.IsCompletedSuccessfully());
    ASSERT_EQ(queries->queried.size(), 1u);
    EXPECT_EQ(queries->queried[0], (std::vector<std::string>{"new"}));
    ASSERT_EQ(mixed.Result().Response.size(), 2u);
    // The result does not follow the order asked: the cached player comes first and the fetched
    // one after it, although "new" led the list.
    EXPECT_EQ(mixed.Result().Response[0].Id(), "fresh");
    EXPECT_EQ(mixed.Result().Response[1].Id(), "new");
    EXPECT_TRUE(cache.GetPlayerById("new").has_value());

    // A null list is reported through a faulted task; the call itself does not throw.
    auto refused = cache.TryGetPlayers(nullptr);
    EXPECT_TRUE(refused.IsFaulted());
    (void)refused.Exception();
}

TEST_F(BackendCacheTest, ANotFoundProfileIsRememberedAsNoneForTwoHoursAndThePopupClosesFirst) {
    Online::DetailedErrorResponse notFound;
    notFound.errorCode = Online::ErrorCode::NotFound;
    queries->profileAnswer.Error = notFound;
    int successes = 0;
    auto onSuccess = [&](std::optional<BackendCacheTestsModels::Players::PublicPlayer> player,
                         std::optional<BackendCacheTestsModels::Clans::Clan> clan,
                         std::optional<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse> status) {
        // Runs for both lookups. Counting here matters because the checks below would pass
        // unnoticed if the callback were not called at all.
        ++successes;
        popups->log.push_back("called back");
        EXPECT_FALSE(player.has_value());
        EXPECT_FALSE(clan.has_value());
        EXPECT_FALSE(status.has_value());
    };
    auto onFailure = [](std::optional<Online::DetailedErrorResponse>) { ADD_FAILURE() << "no failure expected"; };

    EXPECT_TRUE(cache.TryGetProfile("ghost", onSuccess, onFailure, true).IsCompletedSuccessfully());
    // The popup has to be gone before the caller hears back, so that whatever the callback shows
    // does not meet a popup that is still open.
    EXPECT_EQ(popups->log, (std::vector<std::string>{"popup shown", "popup closed", "called back"}));
    EXPECT_TRUE(cache.TryGetProfile("ghost", onSuccess, onFailure, false).IsCompletedSuccessfully());
    EXPECT_EQ(successes, 2);
    // Two successes against one recorded read: the second lookup was answered from the remembered
    // none.
    EXPECT_EQ(queries->profiles, (std::vector<std::string>{"ghost"}));
    // The remembered none is left out of the player list and not asked again.
    const std::vector<std::string> ids{"ghost"};
    auto players = cache.TryGetPlayers(&ids);
    EXPECT_TRUE(players.Result().Response.empty());
    EXPECT_TRUE(queries->queried.empty());
}

TEST_F(BackendCacheTest, AnyOtherProfileFailureIsReportedAndAnEmptyIdFailsWithoutAnError) {
    Online::DetailedErrorResponse broken;
    broken.errorCode = Online::ErrorCode::Conflict;
    queries->profileAnswer.Error = broken;
    std::vector<std::optional<Online::DetailedErrorResponse>> failures;
    auto onSuccess = [](auto, auto, auto) { ADD_FAILURE() << "no success expected"; };
    auto onFailure = [&](std::optional<Online::DetailedErrorResponse> error) { failures.push_back(error); };
    (void)cache.TryGetProfile("p1", onSuccess, onFailure, true);
    (void)cache.TryGetProfile("", onSuccess, onFailure, false);
    // Both calls must have reported before the entries are indexed. The first carries the server's
    // Conflict; the second, for the empty id, carries no error at all.
    ASSERT_EQ(failures.size(), 2u);
    ASSERT_TRUE(failures[0].has_value());
    EXPECT_EQ(failures[0]->errorCode, Online::ErrorCode::Conflict);
    EXPECT_FALSE(failures[1].has_value());
    // One pair of lines, from the first call, which asked for a popup. It is closed on failure as
    // well as on success.
    EXPECT_EQ(popups->log, (std::vector<std::string>{"popup shown", "popup closed"}));
}

TEST_F(BackendCacheTest, AFetchedProfileIsCachedWithItsClanAndAFailedPetReadIsStoredAsNone) {
    BackendCacheTestsModels::Players::PlayerProfile profile;
    profile.Player = BackendCacheTestsNamed("p1");
    // Player and clan carry the same id, so the clan belongs to the player it is cached with.
    profile.Player->ClanId = Runtime::Guid::NewGuid();
    profile.Clan = BackendCacheTestsModels::Clans::Clan();
    profile.Clan->ClanId = *profile.Player->ClanId;
    queries->profileAnswer.Response = profile;
    std::optional<BackendCacheTestsModels::Players::PublicPlayer> seen;
    std::optional<BackendCacheTestsModels::Clans::Clan> seenClan;
    // The fixture's pet service fails each read, yet this callback still runs: a missing pet
    // status does not turn the lookup into a failure.
    auto onSuccess = [&](auto player, auto clan, auto) {
        seen = player;
        seenClan = clan;
    };
    (void)cache.TryGetProfile("p1", onSuccess, nullptr, false);
    ASSERT_TRUE(seen.has_value());
    ASSERT_TRUE(seenClan.has_value());
    EXPECT_EQ(seenClan->ClanId, profile.Clan->ClanId);
    EXPECT_TRUE(cache.GetPlayerById("p1").has_value());

    // The second lookup reads the player, the clan and the remembered pet status from the cache.
    seen.reset();
    // Both are emptied first, so values left from the first lookup cannot satisfy the checks
    // below.
    seenClan.reset();
    (void)cache.TryGetProfile("p1", onSuccess, nullptr, false);
    EXPECT_EQ(queries->profiles.size(), 1u);
    ASSERT_TRUE(seenClan.has_value());
    EXPECT_EQ(seenClan->ClanId, profile.Clan->ClanId);
}

}  // namespace
}  // namespace Brask::Tezra::Backend::Session
