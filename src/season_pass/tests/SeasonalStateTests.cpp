/*
 * Tests the season pass client from the stored seasons down to the rewards a player can claim,
 * with in-memory fakes for the clock, server, connection and configuration. The rigs nest: one
 * holds seasons and clock, one puts the client proxy over a recording fake server, the cache rig
 * joins both, and the claimable rig adds tiers and resources. A cache refresh reads through the
 * proxy and also drives the server-side quest processor. Tests steer by setting fields on the
 * shared fakes, then check results, the call log, counters or the logger. The fakes answer with
 * finished tasks unless a test installs a pending read, so results can be checked straight after a
 * call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Blueprints::SeasonalBlueprintProvider;
using Blueprints::SeasonPassBlueprintExtensions;
using Blueprints::SeasonPtr;

// Gives the message of the exception the action throws, or an empty string when it throws nothing.
// Comparing the result with a non-empty text therefore proves both that it threw and what it said.
// An exception not derived from std::exception passes through to the test framework.
std::string SeasonalStateTestsErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return Runtime::MessageOf(error);
    }
    return "";
}

// Rethrows the task's stored exception and returns the message of the inner one. Any exception
// that is not an AggregateException ends in the empty string, so a matching text also proves the
// wrapping. std::rethrow_exception must not be given a null pointer, so pass a task that has
// faulted.
template <class T>
std::string SeasonalStateTestsFaultOf(const Runtime::Task<T>& task) {
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        return Runtime::MessageOf(error.InnerException());
    } catch (...) {
    }
    return "";
}

// --- seasonal blueprints ---

class SeasonalStateTestsNoBlueprintClients final : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    // With no client there is no season repository to read, so in the rigs that use this class the
    // seasons come in through SetBlueprints alone.
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return nullptr; }
};

// The provider holds the same clock object as the rig, so a test moves time by assigning
// clock->now, without building a new provider. The clock must stay declared above the provider,
// whose initializer reads it.
struct SeasonalStateTestsProviderRig {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<SeasonalBlueprintProvider> provider = std::make_shared<SeasonalBlueprintProvider>(
        std::make_shared<SeasonalStateTestsNoBlueprintClients>(), clock, std::make_shared<FakeDebugLogger>());
};

TEST(SeasonalBlueprintProviderTest, WithNoSeasonsEveryLookupGivesTheOneNullSeason) {
    SeasonalStateTestsProviderRig rig;
    // The comparisons below are between pointers, so they prove that each lookup hands out this
    // one shared object and not merely another empty season. Callers can detect "no season" by
    // comparing with it.
    const SeasonPtr& none = SeasonalBlueprintProvider::NullSeasonPassBlueprint();
    EXPECT_EQ(rig.provider->GetCurrent(), none);
    EXPECT_EQ(rig.provider->GetNextSeason(), none);
    EXPECT_EQ(rig.provider->GetPreviousSeason(), none);
    SeasonPtr current;
    // The try form answers true even when there is no season, because the null season counts as an
    // answer. A caller that needs a real season has to look at the returned object, not at the
    // bool.
    EXPECT_TRUE(rig.provider->TryGetCurrent(current));
    EXPECT_EQ(current, none);
    EXPECT_TRUE(none->Id().IsEmpty());
    EXPECT_TRUE(none->Tiers.empty() && none->Quests.empty() && none->SeasonEndChests.empty());
    EXPECT_EQ(none->EndTime, DateTime::MinValue());
    // The null season can be passed to these checks like any other: it is neither running nor in
    // its grace period, and the missing end time below comes back as an empty optional.
    EXPECT_FALSE(rig.provider->IsBlueprintActive(*none));
    EXPECT_FALSE(rig.provider->IsSeasonEndedAndGracePeriodActive(*none));
    EXPECT_FALSE(rig.provider->CurrentEndTime());
    EXPECT_TRUE(rig.provider->InitializeAsync().IsCompletedSuccessfully()) << "no season repository: nothing to load";
}

// The season runs from day 5 to day 10 with grace until day 15. Day 6 is running and day 11 is in
// grace, but days 5, 10 and 15 are neither, since a time equal to a bound is outside on both
// sides. At the exact end the season has stopped running and its grace has not yet begun.
TEST(SeasonalBlueprintProviderTest, RunningAndGraceBoundsAreStrict) {
    SeasonalStateTestsProviderRig rig;
    auto season = Season(1, At(5), At(10), At(15));
    struct Case {
        DateTime now;
        bool running;
        bool grace;
    };
    for (const Case& c : {Case{At(5), false, false}, Case{At(6), true, false}, Case{At(10), false, false},
                          Case{At(11), false, true}, Case{At(15), false, false}}) {
        rig.clock->now = c.now;
        EXPECT_EQ(rig.provider->IsBlueprintActive(*season), c.running) << c.now.Day();
        EXPECT_EQ(rig.provider->IsSeasonEndedAndGracePeriodActive(*season), c.grace) << c.now.Day();
    }
}

// The stored order differs from the start order on purpose, because the two lookups use different
// orders: the current season is the first running one as stored, while the next season is the one
// after it when sorted by start.
TEST(SeasonalBlueprintProviderTest, TheFirstStoredSeasonWinsAndTheNextFollowsByStableStartOrder) {
    SeasonalStateTestsProviderRig rig;
    auto later = Season(1, At(20), At(25), At(26));
    auto running = Season(2, At(1), At(20), At(21));
    auto alsoRunning = Season(3, At(2), At(22), At(23));
    auto sameStartAsLater = Season(4, At(20), At(27), At(28));
    // This start has to fall before that of the running season on the same day. If the two tied,
    // stored order would decide, the ended season would sort behind the running one, and it would
    // become the next season.
    auto ended = Season(5, At(1, 0), At(8), At(12));
    rig.provider->SetBlueprints({later, running, alsoRunning, sameStartAsLater, ended});
    rig.clock->now = At(10);
    EXPECT_EQ(rig.provider->GetCurrent(), running) << "both run; the first stored wins";
    EXPECT_EQ(rig.provider->GetPreviousSeason(), ended);
    EXPECT_EQ(rig.provider->GetNextSeason(), alsoRunning) << "by start: ended/running (1), alsoRunning (2), ...";
    ASSERT_TRUE(rig.provider->CurrentEndTime());
    EXPECT_EQ(*rig.provider->CurrentEndTime(), At(20));

    // On day 21 the season that ended on day 20 is out, while seasons 1 (20 to 25) and 3 (2 to 22)
    // both run. Season 1 is stored first and wins although it started later; season 4 shares its
    // start of day 20 and is stored after it, so it comes next.
    rig.clock->now = At(21);
    EXPECT_EQ(rig.provider->GetCurrent(), later) << "later and alsoRunning run; later is stored first";
    EXPECT_EQ(rig.provider->GetNextSeason(), sameStartAsLater) << "equal starts keep stored order";
    // Season 1 ended on day 25, which leaves season 4 (20 to 27) as the one running. Nothing sorts
    // behind it, so the next lookup falls back to the null season.
    rig.clock->now = At(26);
    EXPECT_EQ(rig.provider->GetCurrent(), sameStartAsLater);
    EXPECT_EQ(rig.provider->GetNextSeason(), SeasonalBlueprintProvider::NullSeasonPassBlueprint()) << "the last";
}

// Quest windows include their end, unlike season windows, whose bounds are strict. A moment at the
// quest's end still counts, and hour 13 of that same day is already too late.
TEST(SeasonPassBlueprintExtensionsTest, AQuestIsActiveWithBothEndsPresentAndIncluded) {
    auto quest = Quest(1, "OpenChest", 3);
    EXPECT_TRUE(SeasonPassBlueprintExtensions::IsQuestActive(quest, At(28))) << "the end is included";
    EXPECT_TRUE(SeasonPassBlueprintExtensions::IsQuestActive(quest, At(1)));
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestActive(quest, At(28, 13)));
    auto open = quest;
    // A missing end does not mean an open-ended quest: without both ends the quest is inactive at
    // any time, here even on day 10, when the original is running.
    open.EndTime.reset();
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestActive(open, At(10)));
    auto disabled = quest;
    disabled.Enabled = false;
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestActive(disabled, At(10)));
}

// The records read as own id, quest id, counter and claimed flag, for a quest that needs 3. A
// counter of 3 is enough, 2 is not, and a claimed record stays unclaimable even with 9. A null
// record means no progress and answers false.
TEST(SeasonPassBlueprintExtensionsTest, ClaimabilityComparesTheRecordsQuestIdAndRefusesAnotherQuest) {
    auto quest = Quest(7, "OpenChest", 3);
    auto reached = Record(90, 7, 3);
    auto claimed = Record(91, 7, 9, true);
    auto below = Record(92, 7, 2);
    EXPECT_TRUE(SeasonPassBlueprintExtensions::IsQuestClaimable(quest, &reached)) << "found by QuestId, not Id";
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestClaimable(quest, &claimed));
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestClaimable(quest, &below));
    EXPECT_FALSE(SeasonPassBlueprintExtensions::IsQuestClaimable(quest, nullptr));
    auto other = Record(93, 8, 5);
    // A record of a different quest is a mistake by the caller, so it throws and names both quest
    // ids instead of answering false, which would look like an unfinished quest.
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { (void)SeasonPassBlueprintExtensions::IsQuestClaimable(quest, &other); }),
              "You're trying to compare a quest blueprint " + IdOf(7).ToString() +
                  " that does not match the player quest " + IdOf(8).ToString());
}

TEST(SeasonPassBlueprintExtensionsTest, AvatarIdsEndChestPointsAndRewards) {
    auto season = Season(1, At(1), At(28), At(30));
    // The number is the part after the first dash, and the prefix matches in either case:
    // "Avatar-7-gold" gives 7 and ignores the rest. No number, no dash or another prefix each give
    // -1.
    for (auto [resourceId, expected] : std::vector<std::pair<std::string, int32_t>>{
             {"avatar-12", 12}, {"Avatar-7-gold", 7}, {"avatar-x", -1}, {"avatar", -1}, {"gems", -1}}) {
        // The season is left with a single tier in each round, so the result can come from this
        // resource id alone.
        season->Tiers.clear();
        Blueprints::SeasonPassTierBlueprint tier;
        tier.PremiumResource.ResourceQuantity.ResourceId = resourceId;
        season->Tiers.push_back(tier);
        EXPECT_EQ(SeasonPassBlueprintExtensions::GetSeasonAvatarId(*season), expected) << resourceId;
    }

    season->Tiers.clear();
    // The end chest gets the points left over once the tiers are filled. The thresholds add up to
    // 350 and the quests first give 300 + 40 = 340, so the result is held at 0 instead of going to
    // -10.
    for (int32_t threshold : {100, 100, 150}) {
        Blueprints::SeasonPassTierBlueprint tier;
        tier.SeasonTierPointThreshold = threshold;
        season->Tiers.push_back(tier);
    }
    auto epic = Quest(1, "OpenChest", 1);
    epic.RewardQuantity.Quantity = 300;
    auto daily = Quest(2, "OpenChest", 1, Blueprints::SeasonPassQuestKind::Daily);
    daily.RewardQuantity.Quantity = 40;
    season->Quests = {epic, daily};
    EXPECT_EQ(SeasonPassBlueprintExtensions::GetMaxEndChestPoints(*season), 0) << "350 of thresholds exceed 340";
    daily.RewardQuantity.Quantity = 70;
    auto afterEnd = daily;
    afterEnd.StartTime = At(28);
    // The list holds copies of the quests, so changing the daily's quantity above has no effect
    // until the list is assigned again. Now 300 + 70 - 350 = 20; the third quest starts exactly at
    // the season's end, and counting it would give 90.
    season->Quests = {epic, daily, afterEnd};
    EXPECT_EQ(SeasonPassBlueprintExtensions::GetMaxEndChestPoints(*season), 20)
        << "a daily from the end on is not counted";

    Blueprints::SeasonPassSeasonEndChest chest;
    chest.FreeRewardId = Blueprints::RewardId(IdOf(50));
    chest.FreeMultiplier = 1.5;
    chest.PremiumRewardId = Blueprints::RewardId(IdOf(51));
    chest.PremiumMultiplier = 3;
    season->SeasonEndChests = {chest};
    // Points are divided by this constant and cut to a whole number before the multiplier is
    // applied. 250 points give 2, so the premium amount is 2 * 3 = 6, while an uncut 2.5 would
    // have led to 7.5.
    season->SeasonEndChestConstant = 100;
    auto free = SeasonPassBlueprintExtensions::GetAllEndChestRewards(*season, 250, true);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].Id, chest.FreeRewardId);
    EXPECT_EQ(free[0].Quantity, 3) << "250 / 100 = 2, times 1.5";
    EXPECT_EQ(SeasonPassBlueprintExtensions::CalculateRewardAmount(*season, chest.PremiumRewardId, 250, false), 6);
    // The free multiplier is looked up among the free reward ids only, so the premium id of the
    // very same chest is not found and the lookup throws instead of returning a default.
    EXPECT_EQ(SeasonalStateTestsErrorOf(
                  [&] { (void)SeasonPassBlueprintExtensions::GetFreeMultiplier(*season, chest.PremiumRewardId); }),
              "Sequence contains no matching element");
}

// --- client proxy ---

class FakeServer final : public ApiGateway::IPlayerSeasonPassClient {
public:
    // Each method of this fake logs its name before it decides on an answer, so failed requests
    // show up in the log as well, in the order in which they arrived.
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>>,
                                                               Runtime::CancellationToken) override {
        calls.push_back("claim quests");
        return Runtime::FromResult(Quests::ClaimQuestResponse{});
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        calls.push_back("claim tiers");
        return Runtime::FromResult(std::vector<Runtime::Guid>{});
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(Runtime::Guid, int32_t,
                                                                                  Runtime::CancellationToken) override {
        calls.push_back("increment");
        return Runtime::FromResult(std::vector<Quests::PlayerSeasonPassQuest>{});
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        calls.push_back("increment range");
        // The failure comes back as a faulted task and is not thrown from the call, which is how
        // an asynchronous client reports it. Of the writes, only this one and the chest claim look
        // at the flag; the others succeed whatever it says.
        if (failWrites)
            return Runtime::FromException<std::vector<Quests::PlayerSeasonPassQuest>>(
                std::make_exception_ptr(std::runtime_error("unreachable")));
        return Runtime::FromResult(std::vector<Quests::PlayerSeasonPassQuest>{});
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        calls.push_back("claim chests");
        if (failWrites) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("refused")));
        return Runtime::CompletedTask();
    }
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid seasonId,
                                                              Runtime::CancellationToken token) override {
        calls.push_back("get");
        // A pending read takes priority over the failure flag, and the test that installed it
        // supplies the whole answer, season id included.
        if (pendingGet) return pendingGet->Task();
        if (failGet)
            return Runtime::FromException<Players::PlayerSeasonPassResponse>(
                std::make_exception_ptr(std::runtime_error("server error")));
        // The answer is a copy, so the prepared response stays as it is for later reads. The
        // copy's season id is replaced by the requested one, and an id set on the prepared
        // response therefore never reaches the caller through this path.
        Players::PlayerSeasonPassResponse answer = next;
        answer.SeasonPass.SeasonId = seasonId;
        (void)token;
        return Runtime::FromResult(std::move(answer));
    }
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest) override {
        calls.push_back("consume");
        return Runtime::FromResult(Purchases::PurchaseConsumptionResponse{});
    }

    std::vector<std::string> calls;
    bool failGet = false;
    bool failWrites = false;
    Players::PlayerSeasonPassResponse next;
    // When filled, reads hang until the test completes or cancels this source. It stays in place
    // afterwards, so every later read gets the same task until the optional is reset.
    std::optional<Runtime::TaskCompletionSource<Players::PlayerSeasonPassResponse>> pendingGet;
};

class Servers final : public Online::IApiGatewayClientProvider<ApiGateway::IPlayerSeasonPassClient> {
public:
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> GetClient() override {
        // Counting here shows whether the proxy asks for a client at each call or holds on to the
        // first one it got.
        ++gets;
        return server;
    }
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    int gets = 0;
};

class SeasonalStateTestsConnection final : public Online::IConnectionChecker {
public:
    // The connection check writes into the fake server's own log, so a single list shows whether
    // the check came before the request. Only a reference is kept, and the server that owns the
    // log must outlive this object.
    explicit SeasonalStateTestsConnection(std::vector<std::string>& calls) : m_calls(calls) {}
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool popup, bool canClose) override {
        // The expected call is not silent, shows the popup and does not let it be closed. Any
        // other combination is logged under a different text, so a wrong flag fails the log
        // comparisons without an extra assertion.
        m_calls.push_back(!silent && popup && !canClose ? "check" : "check with other flags");
        return Runtime::FromResult(connected);
    }
    bool connected = true;

private:
    std::vector<std::string>& m_calls;
};

// One flag drives all the answers, so a session that is down while the internet is reachable
// cannot be set up with this fake.
class SeasonalStateTestsOfflineMode final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

struct ProxyRig {
    std::shared_ptr<Servers> servers = std::make_shared<Servers>();
    // This refers to the log inside the fake server, so that server object must not be replaced on
    // a living rig. The connection below is built with this reference, which fixes the order of
    // the three members; the proxy comes last because it takes the others.
    std::vector<std::string>& calls = servers->server->calls;
    std::shared_ptr<SeasonalStateTestsConnection> connection = std::make_shared<SeasonalStateTestsConnection>(calls);
    std::shared_ptr<SeasonalStateTestsOfflineMode> offline = std::make_shared<SeasonalStateTestsOfflineMode>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ApiGateway::PlayerSeasonPassClientProxy> proxy =
        std::make_shared<ApiGateway::PlayerSeasonPassClientProxy>(servers, connection, offline, configuration, logger);
};

// The empty pass is a real answer that carries the id of the season asked for, with no claims, no
// chest points and no quests. Callers can use it without a null check.
void ExpectEmptyPass(const Players::PlayerSeasonPassResponse& answer, const Runtime::Guid& season) {
    EXPECT_EQ(answer.SeasonPass.SeasonId, season);
    EXPECT_TRUE(answer.SeasonPass.ClaimedRewards.empty());
    EXPECT_TRUE(answer.SeasonPass.PointsDeltasAtSeasonEndChestClaims.empty());
    EXPECT_FALSE(answer.SeasonPass.PointsAtLatestSeasonEndChestClaim);
    EXPECT_TRUE(answer.Quests.empty());
}

// The three reads differ in what they admit. GetAsync always answers, with the empty pass if need
// be; TryGetAsync gives the empty pass offline but no value on failure; TryReadServerAsync gives a
// value only when the server itself has answered.
TEST(PlayerSeasonPassClientProxyTest, OfflineReadsSendNothingAndFailuresOnlineAreToldApart) {
    ProxyRig rig;
    rig.offline->offline = true;
    // The server is prepared with a claimed reward, so the empty claims seen offline prove that
    // the answer was not taken from it.
    rig.servers->server->next.SeasonPass.ClaimedRewards = {IdOf(3)};
    auto offline = rig.proxy->GetAsync(IdOf(1), {});
    ASSERT_TRUE(offline.IsCompletedSuccessfully());
    ExpectEmptyPass(offline.Result(), IdOf(1));
    auto offlineTry = rig.proxy->TryGetAsync(IdOf(1), {});
    ASSERT_TRUE(offlineTry.Result()) << "offline is an answer, not a failure";
    auto offlineServerRead = rig.proxy->TryReadServerAsync(IdOf(1), {});
    ASSERT_TRUE(offlineServerRead.IsCompletedSuccessfully());
    EXPECT_FALSE(offlineServerRead.Result()) << "offline is no word of the server";
    EXPECT_TRUE(rig.calls.empty()) << "no request offline";

    rig.offline->offline = false;
    rig.servers->server->failGet = true;
    auto failed = rig.proxy->GetAsync(IdOf(2), {});
    ASSERT_TRUE(failed.IsCompletedSuccessfully()) << "a failed read does not reach the caller";
    ExpectEmptyPass(failed.Result(), IdOf(2));
    auto failedTry = rig.proxy->TryGetAsync(IdOf(2), {});
    ASSERT_TRUE(failedTry.IsCompletedSuccessfully());
    EXPECT_FALSE(failedTry.Result()) << "the cache's read tells the failure apart";
    auto failedServerRead = rig.proxy->TryReadServerAsync(IdOf(2), {});
    ASSERT_TRUE(failedServerRead.IsCompletedSuccessfully());
    EXPECT_FALSE(failedServerRead.Result());
    rig.servers->server->failGet = false;
    auto serverRead = rig.proxy->TryReadServerAsync(IdOf(2), {});
    ASSERT_TRUE(serverRead.IsCompletedSuccessfully());
    ASSERT_TRUE(serverRead.Result());
    EXPECT_EQ(serverRead.Result()->SeasonPass.ClaimedRewards, std::vector<Runtime::Guid>{IdOf(3)});
    // The three failed reads logged one exception each, while the offline reads and the successful
    // one logged nothing. The log of calls shows four reads because the last one succeeded.
    EXPECT_EQ(rig.logger->Exceptions().size(), 3u);
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"get", "get", "get", "get"})) << "no connection check for reads";
}

// A read its caller gave up on answers nothing and reports nothing; a read canceled by anything
// else is a failure, reported as the others are.
TEST(PlayerSeasonPassClientProxyTest, AReadItsCallerCanceledIsNotReported) {
    for (const bool callerCanceled : {true, false}) {
        SCOPED_TRACE(callerCanceled ? "canceled by its caller" : "canceled by another");
        ProxyRig rig;
        // The source must be installed before the read starts, so that the read is still in flight
        // when the cancellation comes.
        rig.servers->server->pendingGet.emplace();
        Runtime::CancellationTokenSource caller;
        Runtime::CancellationTokenSource other;
        auto read = rig.proxy->TryGetAsync(IdOf(1), caller.Token());
        if (callerCanceled) {
            // The token is canceled before the task is, so the caller's own token already shows
            // the cancellation when the read resumes. In the other branch that token stays
            // untouched, and this difference alone decides between zero and one logged exception.
            caller.Cancel();
            rig.servers->server->pendingGet->TrySetCanceled(caller.Token());
        } else {
            other.Cancel();
            rig.servers->server->pendingGet->TrySetCanceled(other.Token());
        }
        ASSERT_TRUE(read.IsCompletedSuccessfully());
        EXPECT_FALSE(read.Result());
        EXPECT_EQ(rig.logger->Exceptions().size(), callerCanceled ? 0u : 1u);
    }
}

TEST(PlayerSeasonPassClientProxyTest, WritesWaitForTheCheckAndOnlyIncrementsMaySkipIt) {
    ProxyRig rig;
    // With the popup setting off, the range increment goes out directly, while the claim still
    // runs the check first. The purchase consumption is sent without a check of its own, as the
    // log below shows.
    rig.configuration->value.ShouldShowConnectionPopup = false;
    EXPECT_TRUE(rig.proxy->IncrementQuestRangeAsync({}, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(rig.proxy->ClaimQuestsAsync(std::vector<Runtime::Guid>{IdOf(1)}, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(rig.proxy->ConsumePremiumSeasonPassPurchaseAsync({}).IsCompletedSuccessfully());
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"increment range", "check", "claim quests", "consume"}));

    // Only the log is cleared, not the count of client requests. The 5 expected at the end is
    // therefore the three calls above plus the two below.
    rig.calls.clear();
    rig.configuration->value.ShouldShowConnectionPopup = true;
    rig.connection->connected = false;
    rig.servers->server->failWrites = true;
    auto increment = rig.proxy->IncrementQuestRangeAsync({}, {});
    // The connection check has answered false, yet the request still goes out. What the caller
    // finally sees is the error from the server and not the result of the check.
    auto chests = rig.proxy->ClaimSeasonEndChestsAsync(IdOf(1), {});
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"check", "increment range", "check", "claim chests"}))
        << "a false check still sends";
    EXPECT_EQ(SeasonalStateTestsFaultOf(increment), "unreachable");
    ASSERT_TRUE(chests.IsFaulted());
    EXPECT_EQ(SeasonalStateTestsFaultOf(chests), "refused") << "the server's error reaches the caller";
    EXPECT_EQ(rig.servers->gets, 5) << "the client is asked for at every call";
}

// --- cache and server-side quests ---

struct CacheRig {
    // Seasons and gateway come first because the members below are built from them. The processor
    // and the cache share this provider and its clock, so moving the clock changes the season for
    // both at once.
    SeasonalStateTestsProviderRig seasons;
    ProxyRig gateway;
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<Quests::ServerSideQuestProcessor> processor =
        std::make_shared<Quests::ServerSideQuestProcessor>(seasons.clock, seasons.provider, data);
    // Kept apart from the gateway's logger, so a warning counted here comes from the cache or its
    // refresh and is not mixed with the failed reads that the proxy logs.
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    Players::PlayerSeasonPassCacheController cache{gateway.proxy, gateway.proxy, seasons.provider, processor, logger};
    // The season runs from day 1 to day 28 and the clock starts on day 10, so it is the current
    // one from the start.
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    std::vector<std::vector<Runtime::Guid>> announced;
    int refreshed = 0;

    // Both callbacks capture this rig by address, so it must not be copied or moved once built.
    // The season is stored before any refresh, since a refresh asks for the pass of the current
    // season.
    CacheRig() {
        seasons.provider->SetBlueprints({season});
        processor->SetServerQuestCompleted([this](const std::vector<Runtime::Guid>& ids) { announced.push_back(ids); });
        cache.Refreshed = [this] { ++refreshed; };
    }
    FakeServer& server() { return *gateway.servers->server; }
    // True only if the refresh is already finished, without a fault, when the call returns. With a
    // pending read installed it would answer false, so such a test calls RefreshAsync itself.
    bool Refresh() { return cache.RefreshAsync({}).IsCompletedSuccessfully(); }
};

TEST(PlayerSeasonPassCacheTest, BeforeTheFirstRefreshReadsFailAndTheTryFormsAnswerFalse) {
    CacheRig rig;
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { (void)rig.cache.GetPlayerSeasonPass(); }), "Player season pass is null");
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { (void)rig.cache.GetQuests(); }),
              "GetQuests: Player season pass quests are null");
    Blueprints::QuestRecordPtr record;
    // Despite its name, this one throws before the first refresh. Its bool tells whether a record
    // was found in the list, and without a list there is nothing to search; only the two try forms
    // at the end answer false here.
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { (void)rig.cache.TryGetPlayerQuest(Quest(1, "OpenChest", 1), record); }),
              "TryGetPlayerQuest: Player season pass quests are null");
    std::shared_ptr<Players::PlayerSeasonPass> pass;
    Players::QuestListPtr quests;
    EXPECT_FALSE(rig.cache.TryGetPlayerSeasonPass(pass));
    EXPECT_FALSE(rig.cache.TryGetQuests(quests));
}

TEST(PlayerSeasonPassCacheTest, AFailingRefreshKeepsTheLastGoodCopyAndAFirstOneTakesTheEmptyPass) {
    CacheRig rig;
    // With nothing cached there is no copy to keep, so even a failed first read leaves a usable
    // pass behind. It also raises Refreshed, which is why the count after the next successful
    // refresh is 2.
    rig.server().failGet = true;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.cache.GetPlayerSeasonPass()->SeasonId, IdOf(1)) << "nothing cached: the empty pass of the season";
    EXPECT_TRUE(rig.cache.GetQuests()->empty());

    rig.server().failGet = false;
    rig.server().next.SeasonPass.ClaimedRewards = {IdOf(40)};
    rig.server().next.Quests = {Record(90, 7, 2)};
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.refreshed, 2);

    // Now a good copy of the same season exists, so the failure leaves it alone. Taking the empty
    // pass here would make claimed rewards look open again.
    rig.server().failGet = true;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.cache.GetPlayerSeasonPass()->ClaimedRewards, std::vector<Runtime::Guid>{IdOf(40)})
        << "claimed rewards stay claimed";
    ASSERT_EQ(rig.cache.GetQuests()->size(), 1u) << "quests do not vanish";
    EXPECT_EQ(rig.refreshed, 2) << "nothing new: no Refreshed";
    EXPECT_EQ(rig.logger->Warnings().size(), 1u);

    // Being offline is an answer and not a failure, so the empty pass replaces the good copy that
    // the failed read had just left in place.
    rig.gateway.offline->offline = true;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_TRUE(rig.cache.GetPlayerSeasonPass()->ClaimedRewards.empty()) << "offline answers the empty pass";
}

TEST(PlayerSeasonPassCacheTest, AFailingRefreshInANewSeasonDropsTheEndedSeasonsCopy) {
    CacheRig rig;
    rig.server().next.SeasonPass.SeasonId = IdOf(1);
    rig.server().next.SeasonPass.ClaimedRewards = {IdOf(40)};
    rig.server().next.Quests = {Record(90, 7, 2)};
    ASSERT_TRUE(rig.Refresh());

    // The first season ends on day 28 and the second runs until late on day 29, so with the clock
    // on day 29 the current season is the second. The cached copy belongs to the first, and the
    // failed read must not carry it over.
    rig.seasons.provider->SetBlueprints({rig.season, Season(2, At(28), At(29, 23), At(30))});
    rig.seasons.clock->now = At(29);
    rig.server().failGet = true;
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.cache.GetPlayerSeasonPass()->SeasonId, IdOf(2)) << "the ended season's claims are not this one's";
    EXPECT_TRUE(rig.cache.GetPlayerSeasonPass()->ClaimedRewards.empty());
    EXPECT_TRUE(rig.cache.GetQuests()->empty());
    EXPECT_EQ(rig.refreshed, 2);
}

TEST(PlayerSeasonPassCacheTest, ACancelledRefreshChangesNothing) {
    CacheRig rig;
    rig.server().next.Quests = {Record(90, 7, 2)};
    ASSERT_TRUE(rig.Refresh());
    auto before = rig.cache.GetQuests();
    rig.server().pendingGet.emplace();
    Runtime::CancellationTokenSource source;
    // The refresh stays suspended on the pending read, which lets the test cancel it before any
    // answer has arrived.
    auto refresh = rig.cache.RefreshAsync(source.Token());
    source.Cancel();
    Players::PlayerSeasonPassResponse answer;
    answer.Quests = {Record(91, 8, 1)};
    // The server answers although the caller has already canceled. The late record must be
    // dropped, Refreshed must not be raised, and the cached list must still be the same object.
    // The refresh itself ends normally and does not report the cancellation as an error.
    rig.server().pendingGet->SetResult(answer);
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());
    EXPECT_EQ(rig.cache.GetQuests(), before);
    EXPECT_EQ(rig.refreshed, 1);
}

TEST(PlayerSeasonPassCacheTest, QuestsMergeInPlaceOrIntoANewListAndAreFoundByQuestId) {
    CacheRig rig;
    rig.cache.SetQuests({Record(90, 7, 1)});
    auto first = rig.cache.GetQuests();
    ASSERT_EQ(first->size(), 1u) << "before any refresh the list is made from the records";
    // Holding the record and the list from before the merge shows what an outside reader sees of
    // it afterwards.
    auto held = first->front();

    // Record 90 is already known, so its values are written into the existing object; record 91 is
    // new and goes into a fresh list. Whoever kept the old list sees changed counters but no added
    // quests, and its size does not change while it is being walked.
    rig.cache.SetQuests({Record(90, 7, 5, true), Record(91, 8, 2)});
    EXPECT_EQ(held->CounterValue, 5) << "the cached object itself changes";
    EXPECT_TRUE(held->Claimed);
    EXPECT_EQ(first->size(), 1u) << "a list taken earlier does not see the addition";
    EXPECT_EQ(rig.cache.GetQuests()->size(), 2u);

    Blueprints::QuestRecordPtr found;
    ASSERT_TRUE(rig.cache.TryGetPlayerQuest(Quest(8, "OpenChest", 1), found)) << "record 91 links quest 8";
    EXPECT_EQ(found->Id(), IdOf(91));
    Blueprints::QuestRecordPtr byOwnId;
    EXPECT_FALSE(rig.cache.TryGetPlayerQuest(Quest(91, "OpenChest", 1), byOwnId)) << "not by the record's own Id";

    // The ids given here are quest ids, not record ids: 8 marks record 91 as claimed. An id with
    // no matching record throws instead of being skipped.
    rig.cache.SetClaimedQuests({IdOf(8)});
    EXPECT_TRUE(found->Claimed);
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { rig.cache.SetClaimedQuests({IdOf(99)}); }),
              "Sequence contains no matching element");
}

TEST(ServerSideQuestProcessorTest, ACompletionIsAnnouncedOnceUntilItsRecordChanges) {
    CacheRig rig;
    // Quests 7 and 9 have actions that the server counts, quest 8 does not. Quest 7 has reached
    // its target of 3, and quest 9 stands at 1 of 5, so only 7 may be announced.
    rig.season->Quests = {Quest(7, "WinArenaMatch", 3), Quest(8, "OpenChest", 1), Quest(9, "PlayClanBattle", 5)};
    auto completed = Record(90, 7, 3);
    completed.SetCreatedAt(At(5));
    auto chest = Record(91, 8, 1);
    chest.SetCreatedAt(At(6));
    auto below = Record(92, 9, 1);
    below.SetCreatedAt(At(9));
    rig.server().next.Quests = {completed, chest, below};

    ASSERT_TRUE(rig.Refresh());
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.announced, (std::vector<std::vector<Runtime::Guid>>{{IdOf(7)}}))
        << "once over two refreshes; OpenChest is client-counted";
    // The stamp comes from record 92, which is not finished itself but is the latest of the
    // server-counted ones. Quest 7's record dates from day 5, so the second refresh finds it older
    // than the stamp and does not announce it again.
    EXPECT_EQ(rig.data->value->LastServerQuestUpdateTimeStamp(), At(9).Ticks()) << "the latest of the kept records";

    // This record is newer than the stamp but has only 2 of 5, so nothing can be claimed. The
    // stamp moves only when there is something to announce.
    auto newer = Record(93, 9, 2);
    newer.SetCreatedAt(At(10));
    rig.server().next.Quests = {completed, chest, below, newer};
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.data->value->LastServerQuestUpdateTimeStamp(), At(9).Ticks()) << "nothing claimable: stamp stays";

    // A modification on day 11 lies after the stamp of day 9, so the completed quest counts as
    // news, is announced a second time and takes the stamp with it to day 11.
    completed.SetModifiedAt(At(11));
    completed.CounterValue = 4;
    rig.server().next.Quests = {completed, chest, below};
    ASSERT_TRUE(rig.Refresh());
    EXPECT_EQ(rig.announced.size(), 2u) << "a later modification is looked at again";
    EXPECT_EQ(rig.data->value->LastServerQuestUpdateTimeStamp(), At(11).Ticks());
}

TEST(ServerSideQuestsIdsTest, TheNineServerCountedActionsInOrder) {
    // The comparison covers spelling and order, so a change to the list has to be made here as
    // well. OpenChest is absent, which is why the processor test above expects it to be passed
    // over.
    EXPECT_EQ(Quests::ServerSideQuestsIds::All(),
              (std::vector<std::string>{"CollectApples", "CompleteAllDailyQuests", "CompleteArenaStreak",
                                        "WinArenaMatch", "EarnAQBCoins", "PlayClanBattle", "PlayClanEvent",
                                        "WinClanBattle", "CompleteAQBRoom"}));
}

// --- tiers ---

Blueprints::SeasonPassTierBlueprint SeasonalStateTestsTier(int32_t number, int32_t threshold) {
    // The ids encode track and tier, so expected lists can be read at a glance: tier 2 has free
    // resource 102 and premium resource 202. The reward ids are the same on every tier, and error
    // texts and claims use the resource ids.
    Blueprints::SeasonPassTierBlueprint tier;
    tier.TierNumber = number;
    tier.SeasonTierPointThreshold = threshold;
    tier.FreeResource.Id = IdOf(100 + number);
    tier.FreeResource.RewardQuantity.Id = Blueprints::RewardId(IdOf(300));
    tier.PremiumResource.Id = IdOf(200 + number);
    tier.PremiumResource.RewardQuantity.Id = Blueprints::RewardId(IdOf(301));
    return tier;
}

TEST(SeasonPassTierControllerTest, MilestonesCountTheTiersWhoseRunningSumThePointsReach) {
    SeasonalStateTestsProviderRig rig;
    Tiers::SeasonPassTierController tiers(rig.provider, rig.clock);
    // The tiers are given out of order to show that they are sorted by number first. Sorted, the
    // sums are 100, 200 and 350; taken as listed they would be 150, 250 and 350, and 100 points
    // would reach nothing.
    const std::vector<Blueprints::SeasonPassTierBlueprint> season{
        SeasonalStateTestsTier(3, 150), SeasonalStateTestsTier(1, 100), SeasonalStateTestsTier(2, 100)};
    for (auto [points, milestone] :
         std::vector<std::pair<int64_t, int32_t>>{{99, 0}, {100, 1}, {199, 1}, {200, 2}, {349, 2}, {350, 3}, {9000, 3}})
        EXPECT_EQ(tiers.GetCurrentMilestoneIndex(points, season), milestone) << points;
    EXPECT_EQ(tiers.GetCurrentMilestoneIndex(500, {}), 0);

    auto current = Season(1, At(1), At(28), At(30));
    current->Tiers = {SeasonalStateTestsTier(1, 100), SeasonalStateTestsTier(2, 100), SeasonalStateTestsTier(3, 100),
                      SeasonalStateTestsTier(4, 100)};
    rig.provider->SetBlueprints({current});
    std::vector<int32_t> raised;
    tiers.TierChanged = [&](int32_t tier) { raised.push_back(tier); };
    // The points reach tier 4 and the last known tier is 2, so each tier in between is raised, in
    // rising order, and not just the final one. A listener can therefore react to every step.
    tiers.UpdateMilestoneIndex(400, 2);
    EXPECT_EQ(raised, (std::vector<int32_t>{3, 4}));

    // The season object is shared with the test, so one tier can be spoiled in place. A single
    // tier without a premium reward id makes the whole call throw, and the message carries the
    // tier's resource ids.
    current->Tiers[1].PremiumResource.RewardQuantity.Id = Blueprints::RewardId();
    EXPECT_EQ(SeasonalStateTestsErrorOf([&] { (void)tiers.GetRewardTierElements(*current); }),
              "Invalid tier reward on tier number: 2 free reward id: " + IdOf(102).ToString() +
                  " premium reward id: " + IdOf(202).ToString());
}

// Resources whose reads fail, as the repository does before its first fetch.
class UnreadableResources final
    : public ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using Ptr = ::Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourcePtr;
    using List = ::Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourceList;
    // The asynchronous reads of this class also throw from the call itself and do not return a
    // faulted task, so a caller has to guard the call as well as the awaiting.
    Ptr Get(const std::string&) override { throw Runtime::InvalidOperationException("not fetched"); }
    Runtime::Task<Ptr> GetAsync(std::string) override { throw Runtime::InvalidOperationException("not fetched"); }
    List GetAll() override { throw Runtime::InvalidOperationException("not fetched"); }
    Runtime::Task<List> GetAllAsync() override { throw Runtime::InvalidOperationException("not fetched"); }
};

struct ClaimableRig {
    CacheRig cache;
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<ObjectStore> store = std::make_shared<ObjectStore>();
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(cache.seasons.provider, cache.seasons.clock);
    // This pointer has no owner behind it and merely refers to the cache inside the rig. It keeps
    // nothing alive, so a provider built from it must not be used after the rig is gone.
    std::shared_ptr<Players::PlayerSeasonPassCacheController> shared{std::shared_ptr<void>(), &cache.cache};

    ClaimableRig() {
        // The season was already handed to the provider when the cache rig was built. Changing it
        // here still works because both hold the same object.
        cache.season->Tiers = {SeasonalStateTestsTier(1, 100), SeasonalStateTestsTier(2, 100),
                               SeasonalStateTestsTier(3, 100)};
    }
    // Every provider made here shares the store, configuration and offline flag. That lets one
    // provider remember the pass and another, built over unreadable resources, find it again.
    Tiers::SeasonPassClaimableRewardsProvider Make(std::shared_ptr<Tiers::PlayerResources> over = nullptr) {
        return Tiers::SeasonPassClaimableRewardsProvider(
            cache.seasons.provider, shared, tiers, cache.gateway.configuration, cache.gateway.offline,
            over ? over : std::shared_ptr<Tiers::PlayerResources>(resources), store);
    }
    // The same text serves as the id of the premium resource and as the value remembered on the
    // device, so the season it belongs to can be read from it.
    std::string Premium() const { return "PremiumSeasonPass-" + IdOf(1).ToString(); }
};

TEST(SeasonPassClaimableRewardsTest, ReachedTiersListFreeThenPremiumSkippingClaimedOnes) {
    ClaimableRig rig;
    auto provider = rig.Make();
    EXPECT_TRUE(provider.Get().empty()) << "no cached pass yet";

    rig.cache.server().next.SeasonPass.SeasonId = IdOf(1);
    rig.cache.server().next.SeasonPass.ClaimedRewards = {IdOf(101), IdOf(202)};
    ASSERT_TRUE(rig.cache.Refresh());
    // The running sums are 100, 200 and 300, so 250 points reach two tiers. Free reward 101 is
    // claimed already and the premium track is closed, which leaves 102.
    rig.resources->amounts["SeasonPassPoints-" + IdOf(1).ToString()] = 250;
    EXPECT_EQ(provider.Get(), std::vector<Runtime::Guid>{IdOf(102)}) << "without the pass: free rewards only";

    rig.resources->amounts[rig.Premium()] = 1;
    EXPECT_EQ(provider.Get(), (std::vector<Runtime::Guid>{IdOf(201), IdOf(102)}))
        << "tier by tier, free before premium; tier 3 is not reached";
    // Exactly 300 is enough for tier 3, which adds its free and premium rewards behind the open
    // ones of the lower tiers.
    rig.resources->amounts["SeasonPassPoints-" + IdOf(1).ToString()] = 300;
    EXPECT_EQ(provider.Get(), (std::vector<Runtime::Guid>{IdOf(201), IdOf(102), IdOf(103), IdOf(203)}));

    // The switch closes the premium track even though the premium resource is still held, while
    // free rewards stay claimable.
    rig.cache.gateway.configuration->value.IsEnabled = false;
    EXPECT_EQ(provider.Get(), (std::vector<Runtime::Guid>{IdOf(102), IdOf(103)})) << "switched off: no premium track";
}

TEST(SeasonPassClaimableRewardsTest, OfflineTheRememberedPassOfTheCurrentSeasonOpensThePremiumTrack) {
    ClaimableRig rig;
    auto online = rig.Make();
    // Without the premium resource nothing is written, so the store gets no entry that could be
    // mistaken for a purchase.
    online.CachePremium();
    EXPECT_FALSE(rig.store->HasKey("SeasonPassBoughtStatus")) << "nothing owned: nothing remembered";
    rig.resources->amounts[rig.Premium()] = 1;
    online.CachePremium();
    EXPECT_EQ(rig.store->values["SeasonPassBoughtStatus"], rig.Premium());

    // The store already holds the right entry at this point. The refusal while online therefore
    // shows that the remembered pass is consulted only when the device is offline.
    auto unreadable = rig.Make(std::make_shared<UnreadableResources>());
    EXPECT_FALSE(unreadable.IsPremiumAvailable()) << "online a failed read counts as no pass";
    rig.cache.gateway.offline->offline = true;
    EXPECT_TRUE(unreadable.IsPremiumAvailable()) << "offline the device remembers it";

    // The remembered text has to match the current season in full, so an entry left over from
    // another season opens nothing.
    rig.store->values["SeasonPassBoughtStatus"] = "PremiumSeasonPass-" + IdOf(2).ToString();
    EXPECT_FALSE(unreadable.IsPremiumAvailable()) << "a past season's pass does not open this one";
    rig.store->values["SeasonPassBoughtStatus"] = rig.Premium();
    rig.cache.gateway.configuration->value.IsEnabled = false;
    EXPECT_FALSE(unreadable.IsPremiumAvailable());
}

TEST(SeasonPassBlueprintExtensionsTest, PremiumRewardsAreSummedPerIdInTheOrderTheyFirstOccur) {
    auto season = Season(1, At(1), At(28), At(30));
    // Reward 305 occurs twice and gives 10 + 7 = 17, reward 301 gives 5 + 1 = 6, and 309 stays at
    // 2. Ordering by id would put 301 first, so the expected list also proves the order of first
    // occurrence.
    const std::vector<std::pair<int, int32_t>> premium{{305, 10}, {301, 5}, {305, 7}, {301, 1}, {309, 2}};
    int number = 0;
    for (auto [reward, quantity] : premium) {
        auto tier = SeasonalStateTestsTier(++number, 100);
        tier.PremiumResource.RewardQuantity.Id = Blueprints::RewardId(IdOf(reward));
        tier.PremiumResource.RewardQuantity.Quantity = quantity;
        season->Tiers.push_back(tier);
    }
    const auto sums = SeasonPassBlueprintExtensions::GetSumOfPremiumRewards(*season);
    std::vector<std::pair<Runtime::Guid, int32_t>> got;
    for (const auto& sum : sums) got.emplace_back(Runtime::Guid::Parse(sum.Id.ToString()), sum.Quantity);
    EXPECT_EQ(got, (std::vector<std::pair<Runtime::Guid, int32_t>>{{IdOf(305), 17}, {IdOf(301), 6}, {IdOf(309), 2}}));
}

TEST(SeasonPassBlueprintExtensionsTest, TheQuestListShowsActiveDailiesAndActiveOrClaimableEpics) {
    using Kind = Blueprints::SeasonPassQuestKind;
    struct Case {
        Kind kind;
        bool enabled;
        bool active;
        bool claimable;
        bool shown;
    };
    // The telling rows are the second and fourth: a daily that is over disappears even if it can
    // be claimed, while an epic in the same state stays. A disabled quest is hidden in any state,
    // and a DailyReplacement is not listed even when active and claimable.
    const std::vector<Case> cases{
        {Kind::Daily, true, true, false, true},   {Kind::Daily, true, false, true, false},
        {Kind::Epic, true, true, false, true},    {Kind::Epic, true, false, true, true},
        {Kind::Epic, true, false, false, false},  {Kind::Epic, false, true, true, false},
        {Kind::Daily, false, true, false, false}, {Kind::DailyReplacement, true, true, true, false},
    };
    auto season = Season(1, At(1), At(28), At(30));
    Blueprints::QuestRecordList records;
    std::vector<Runtime::Guid> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        auto quest = Quest(id, "OpenChest", 3, cases[i].kind);
        quest.Enabled = cases[i].enabled;
        // The list is taken as of day 10, so an end on day 5 makes the quest inactive without
        // touching its other fields.
        if (!cases[i].active) quest.EndTime = At(5);
        season->Quests.push_back(quest);
        // The record's own Id differs from its quest's: the link is QuestId.
        records.push_back(
            std::make_shared<Quests::PlayerSeasonPassQuest>(Record(100 + id, id, cases[i].claimable ? 3 : 2)));
        if (cases[i].shown) expected.push_back(IdOf(id));
    }
    std::vector<Runtime::Guid> shown;
    for (const auto* quest : SeasonPassBlueprintExtensions::GetActiveAndClaimableQuests(*season, At(10), records))
        shown.push_back(quest->Id());
    EXPECT_EQ(shown, expected);
}

// --- loading the seasons ---

class SeasonRepository final
    : public GameServer::Common::Blueprints::ReadOnlyBlueprintRepositoryAsyncBase<Blueprints::SeasonPassBlueprint,
                                                                                  Runtime::Guid> {
public:
    // The failure is returned as a faulted task, so the provider meets it while awaiting the load
    // and not in the call itself.
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken) override {
        ++reads;
        if (fail) return Runtime::FromException<ItemList>(std::make_exception_ptr(std::runtime_error("offline")));
        return Runtime::FromResult(seasons);
    }
    ItemList seasons;
    bool fail = false;
    int reads = 0;
};

class SeasonClients final : public Online::IBlueprintClients {
public:
    // The test keeps hold of the repository while the provider reaches it through the client.
    // Seasons can thus be swapped or made to fail between loads without rebuilding anything.
    std::shared_ptr<SeasonRepository> repository = std::make_shared<SeasonRepository>();
    std::shared_ptr<Online::SeasonPassBlueprintClient> client =
        std::make_shared<Online::SeasonPassBlueprintClient>(repository);

    // Only SeasonPass returns a client here. The other accessors return null, so a test whose code
    // needs another client has to supply one first.
    std::shared_ptr<Online::ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return nullptr; }
    std::shared_ptr<Online::ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return nullptr; }
    std::shared_ptr<Online::EventBlueprintClientRepository> Events() override { return nullptr; }
    std::shared_ptr<Online::PlayerActivityBlueprintClientRepository> PlayerActivities() override { return nullptr; }
    std::shared_ptr<Online::RegionBlueprintClientRepository> Regions() override { return nullptr; }
    std::shared_ptr<Online::ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override {
        return nullptr;
    }
    std::shared_ptr<Online::CostumeBlueprintClientRepository> Costumes() override { return nullptr; }
    std::shared_ptr<Online::SeasonPassBlueprintClient> SeasonPass() override { return client; }
    std::shared_ptr<Online::SparklesBlueprintClient> Sparkles() override { return nullptr; }
    std::shared_ptr<Online::IRewardRepositories> RewardRepositories() override { return nullptr; }
    std::shared_ptr<Online::ClanLeagueBlueprintRepository> ClanLeagues() override { return nullptr; }
    std::shared_ptr<Online::CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override {
        return nullptr;
    }
    std::shared_ptr<Online::EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override {
        return nullptr;
    }
    Runtime::Task<void> LoadAllAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }
};

class SeasonClientsProvider final : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    std::shared_ptr<SeasonClients> clients = std::make_shared<SeasonClients>();
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return clients; }
};

TEST(SeasonalBlueprintProviderTest, TheRepositorysSeasonsReplaceTheListAndAFailedLoadKeepsIt) {
    auto clients = std::make_shared<SeasonClientsProvider>();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    auto logger = std::make_shared<FakeDebugLogger>();
    SeasonalBlueprintProvider provider(clients, clock, logger);
    SeasonRepository& repository = *clients->clients->repository;
    auto running = Season(1, At(1), At(28), At(30));
    // The running season is placed second, so finding it as the current one shows that the choice
    // depends on time, while GetAll keeps the order in which the repository delivered the list.
    repository.seasons = {Season(2, At(28), At(29), At(30)), running};

    ASSERT_TRUE(provider.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(provider.GetCurrent(), running) << "the start-up loads the list";
    ASSERT_EQ(provider.GetAll().size(), 2u);
    EXPECT_EQ(provider.GetAll()[0]->Id(), IdOf(2)) << "in the repository's order";

    repository.seasons = {Season(3, At(2), At(27), At(30))};
    ASSERT_TRUE(provider.GetUpdatesAsync().IsCompletedSuccessfully());
    ASSERT_EQ(provider.GetAll().size(), 1u) << "replaced whole, not merged";
    EXPECT_EQ(provider.GetCurrent()->Id(), IdOf(3));

    // The two ways of loading treat a failure differently. GetUpdatesAsync passes it on to its
    // caller, whereas InitializeAsync finishes normally so that the start-up is not blocked.
    // Neither one touches the seasons already loaded.
    repository.fail = true;
    auto failed = provider.GetUpdatesAsync();
    EXPECT_EQ(SeasonalStateTestsFaultOf(failed), "offline") << "the caller hears of the failure";
    EXPECT_EQ(provider.GetCurrent()->Id(), IdOf(3)) << "and the old list stays";
    ASSERT_TRUE(provider.InitializeAsync().IsCompletedSuccessfully()) << "the start-up goes on";
    // Two loads failed but one exception was logged: the one InitializeAsync kept to itself. The
    // other was left to the caller, who received it through the faulted task.
    EXPECT_EQ(logger->Exceptions().size(), 1u);
    EXPECT_EQ(provider.GetCurrent()->Id(), IdOf(3));
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
