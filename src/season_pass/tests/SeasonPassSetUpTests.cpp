/*
 * Runs the season pass's set-up against fakes, from its configuration and saved section to its
 * initializer and its dependency-injection wiring. The initializer tests drive a rig in which one
 * recorder plays three ports, so the order of the set-up steps shows in a single list. The
 * installer tests register the surrounding services, run an installer, build a scope and resolve
 * from it. Some services are also reached through the process-wide ServiceLocator, and one fake
 * counts in a static member. Such state can outlive a test, so a test clears the service it set,
 * and the count is compared as a difference.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/screens/gacha/OpenChestQuestEvaluator.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/quests/QuestState.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"
#include "player/document/ObjectConvert.h"
#include "player/sections/rewards/TimedRewardData.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "season_pass/SeasonPassInstallers.h"
#include "season_pass/SeasonPassInitializers.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/main_screen/MainScreenFactory.h"
#include "season_pass/services/BackButtonHandler.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/offline/OfflineQuests.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "backend/compliance/CustomCriteria.h"
#include <algorithm>
#include "season_pass/SeasonPassServices.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/SeasonPassInitializer.h"
#include "season_pass/core/SeasonPassInitializerPorts.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "ui/tests/UIHelperFakes.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/system/ServiceLocator.h"
#include "flock/birds/Sparkles.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "season_pass/analytics/QuestAnalytics.h"
#include "season_pass/start_screen/StartScreenButton.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/mapping/RewardMapper.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/rewards/SeasonPassPassiveRewards.h"
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/offline/OfflineQuests.h"
#include "season_pass/tests/OfflineQuestFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/ports/season_pass/SeasonPassClient.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using Client::Initializers::SeasonPassInitializer;
using Runtime::DateTime;

// --- configuration ---

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Reading an empty object still yields a configuration section filled with the defaults, so
// callers need no branch for a missing section. A section that names one member changes that
// member alone.
TEST(SeasonPassConfigurationTest, ASectionGivesOnlyWhatItNamesAndNoSectionGivesTheDefaults) {
    auto none = Player::GameMasterData::FromJson("{}")->SeasonPassConfiguration;
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsEnabled);
    EXPECT_TRUE(none->OfflineSeasonPassEnabled);
    EXPECT_EQ(none->SecondsBetweenPlayerProgressSyncs, 10);
    EXPECT_FLOAT_EQ(none->DailyQuestToastDuration, 3.0f);
    EXPECT_EQ(none->IapProductId, "com.brask.quon.seasonpass");
    EXPECT_FLOAT_EQ(none->DailyReminderPurchasePopupChance, 0.0f);
    EXPECT_EQ(none->SagaLevelCompletedForDeeplinkFlow, 30);

    auto disabled = Player::GameMasterData::FromJson(R"({"SeasonPassConfiguration": {"IsEnabled": false}})");
    ASSERT_TRUE(disabled && disabled->SeasonPassConfiguration);
    EXPECT_FALSE(disabled->SeasonPassConfiguration->IsEnabled);
    // The expectation starts from a default-constructed GameMasterData written to JSON, with one
    // member patched. Comparing whole documents covers members that the test does not list,
    // including those of other sections. Objects of ordered_json compare in member order too, so
    // both sides have to be written in the same order.
    auto expected = nlohmann::ordered_json::parse(Player::GameMasterData().ToJson());
    expected["SeasonPassConfiguration"]["IsEnabled"] = false;
    EXPECT_EQ(nlohmann::ordered_json::parse(disabled->ToJson()), expected) << "every other member keeps its default";
}

TEST(SeasonPassConfigurationTest, TheProductIdFollowsAReplacedConfigurationAtOnce) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    Configuration::SeasonPassProductIdProvider provider(configuration);
    EXPECT_EQ(provider.Get(), "com.brask.quon.seasonpass");
    // The value changes inside the object the provider was built with, and no new provider is
    // made. The second Get gives the new id only because the provider reads the configuration at
    // each call; an id copied in the constructor would still end in "seasonpass".
    configuration->value.IapProductId = "com.brask.quon.seasonpass2";
    EXPECT_EQ(provider.Get(), "com.brask.quon.seasonpass2");
}

// --- saved section ---

using Player::DictionaryExtensions::ToDictionary;
using Player::DictionaryExtensions::ToObject;

// The date of a new record is present and holds the minimum value, which is a different state from
// an absent date. The round-trip and merge tests below rely on that difference.
TEST(SeasonPassDataTest, ANewRecordHoldsTheMinimumDateAndNoTexts) {
    SeasonPassData data;
    ASSERT_TRUE(data.TicketPurchaseExpirationDate.has_value());
    EXPECT_EQ(*data.TicketPurchaseExpirationDate, DateTime::MinValue());
    EXPECT_FALSE(data.SeenVipTrackAnimationForSeasonId);
    EXPECT_FALSE(data.SeenGracePopupForSeasonId);
    EXPECT_FALSE(data.UnlockedEndChestForSeasonId);
    EXPECT_EQ(data.LastServerQuestUpdateTimeStamp(), 0);
}

TEST(SeasonPassDataTest, AMergeTakesTheOtherCopyWholeAndKeepsTheUnknownMembersOfBoth) {
    auto local = std::make_shared<SeasonPassData>();
    // The local copy leads on purpose: its flags are set and its time stamp is 900 against 300. A
    // merge that joined flags with "or", or took the larger stamp, would leave true and 900 here,
    // so the checks below tell such a merge from one that takes the other copy.
    local->HasSeenEndChestFtue = true;
    local->HasUnClaimedRewards = true;
    local->SeenVipTrackAnimationForSeasonId = "local-season";
    local->SetLastServerQuestUpdateTimeStamp(900);
    local->UnknownData().Get()["LocalOnly"] = 1;
    local->UnknownData().Get()["Both"] = "local";
    auto remote = std::make_shared<SeasonPassData>();
    // Absence has to be set explicitly, because a new record starts with the minimum date.
    remote->TicketPurchaseExpirationDate.reset();
    remote->SeasonPassEndChestCachedScore = 120;
    remote->SetLastServerQuestUpdateTimeStamp(300);
    remote->UnknownData().Get()["RemoteOnly"] = 2;
    remote->UnknownData().Get()["Both"] = "remote";

    // Resolve writes into the record it is called on and returns that same object, so references
    // to the local record see the merged values.
    auto merged = local->Resolve(remote);
    EXPECT_EQ(merged.get(), local.get());
    EXPECT_FALSE(local->HasSeenEndChestFtue) << "a flag goes back: no field is combined";
    EXPECT_FALSE(local->HasUnClaimedRewards);
    EXPECT_FALSE(local->SeenVipTrackAnimationForSeasonId);
    EXPECT_FALSE(local->TicketPurchaseExpirationDate) << "the date's absence is taken too";
    EXPECT_EQ(local->SeasonPassEndChestCachedScore, 120);
    EXPECT_EQ(local->LastServerQuestUpdateTimeStamp(), 300);
    EXPECT_EQ(local->UnknownData().Get()["LocalOnly"], 1);
    EXPECT_EQ(local->UnknownData().Get()["RemoteOnly"], 2);
    // Unknown members are united rather than replaced, and on a clash the local value wins. That
    // is the opposite of the known fields, where the other copy's value wins.
    EXPECT_EQ(local->UnknownData().Get()["Both"], "local");

    auto other = std::make_shared<::Brask::Tezra::Rewards::TimedRewardData>();
    // The merge above cleared this flag, so it is set again. If a record of another type were
    // taken as an empty SeasonPassData, the flag would fall back to false.
    local->HasSeenEndChestFtue = true;
    EXPECT_EQ(local->Resolve(other).get(), local.get());
    EXPECT_TRUE(local->HasSeenEndChestFtue) << "another kind of record changes nothing";
}

// A section written before the pending tier claims existed reads with none, and keeps the members of
// the list of handed-out rewards it carried as members it does not know; the pending claims
// round-trip.
TEST(SeasonPassDataTest, AnOlderSectionReadsWithoutPendingClaimsAndThePendingClaimsRoundTrip) {
    auto old = ToObject<SeasonPassData>(Player::ObjectMap{{"HasSeenEndChestFtue", true},
                                                          {"TierRewardsHandedOutForSeasonId", "s1"},
                                                          {"TierRewardsHandedOut", Player::ObjectMap::array({"a"})}});
    EXPECT_TRUE(old->HasSeenEndChestFtue);
    EXPECT_FALSE(old->TierRewardClaimsPendingForSeasonId);
    EXPECT_TRUE(old->TierRewardClaimsPending.empty());
    // The two handed-out members have no field of their own, so they have to pass through the
    // unknown data. Writing the record back proves that loading and saving an older section does
    // not drop them.
    const auto rewritten = ToDictionary(*old);
    EXPECT_EQ(rewritten.at("TierRewardsHandedOutForSeasonId"), "s1");
    EXPECT_EQ(rewritten.at("TierRewardsHandedOut"), Player::ObjectMap::array({"a"}));
    // An unset season id may be written as null or left out altogether; both forms are accepted
    // here.
    EXPECT_TRUE(!rewritten.contains("TierRewardClaimsPendingForSeasonId") ||
                rewritten.at("TierRewardClaimsPendingForSeasonId").is_null());

    SeasonPassData pending;
    pending.TierRewardClaimsPendingForSeasonId = "s2";
    pending.TierRewardClaimsPending = {"b", "c"};
    // Claims for "s3" are added while the plain fields already hold those of "s2". The call must
    // not replace them: after the round trip "s2" still has b and c, and "s3" is looked up by its
    // id and has d.
    pending.SetTierRewardClaimsPending("s3", {"d"});
    auto back = ToObject<SeasonPassData>(ToDictionary(pending));
    EXPECT_EQ(back->TierRewardClaimsPendingForSeasonId, "s2");
    EXPECT_EQ(back->TierRewardClaimsPending, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(back->TierRewardClaimsPendingOf("s3"), std::vector<std::string>{"d"}) << "a second season's claims";
}

// The date has three written forms with two meanings when read into a new record. Null reads as
// absent, a value reads as that date, and a missing key leaves the minimum date of the new record.
// Treating null and a missing key alike would lose the difference.
TEST(SeasonPassDataTest, TheExpirationDateRoundTripsAbsentPresentAndMissing) {
    SeasonPassData absent;
    absent.TicketPurchaseExpirationDate.reset();
    // An unknown member travels along with the null date, to show that writing the null does not
    // disturb the unknown data.
    absent.UnknownData().Get()["Tier"] = 12;
    const auto written = ToDictionary(absent);
    EXPECT_TRUE(written["TicketPurchaseExpirationDate"].is_null());
    auto back = ToObject<SeasonPassData>(written);
    EXPECT_FALSE(back->TicketPurchaseExpirationDate) << "null reads back absent";
    EXPECT_EQ(back->UnknownData().Get()["Tier"], 12);

    SeasonPassData present;
    present.TicketPurchaseExpirationDate = DateTime(2024, 6, 30, 12, 0, 0, Runtime::DateTimeKind::Utc);
    present.SeenGracePopupForSeasonId = "season";
    back = ToObject<SeasonPassData>(ToDictionary(present));
    ASSERT_TRUE(back->TicketPurchaseExpirationDate);
    // Ticks are compared, so a loss below one second or a shift by a time zone would show as a
    // different count.
    EXPECT_EQ(back->TicketPurchaseExpirationDate->Ticks(), present.TicketPurchaseExpirationDate->Ticks());
    EXPECT_EQ(back->SeenGracePopupForSeasonId, "season");

    back = ToObject<SeasonPassData>(
        Player::ObjectMap{{"HasSeenEndChestFtue", true}, {"SeenGracePopupForSeasonId", nullptr}});
    ASSERT_TRUE(back->TicketPurchaseExpirationDate) << "a section without the key keeps the minimum date";
    EXPECT_EQ(*back->TicketPurchaseExpirationDate, DateTime::MinValue());
    EXPECT_FALSE(back->SeenGracePopupForSeasonId);
    EXPECT_TRUE(back->HasSeenEndChestFtue);

    // Nulls read into a filled record: only the date turns absent, every other member keeps its value.
    SeasonPassData filled;
    // Each field gets a value that differs from its default. A null that reset a field would then
    // be visible: the score, for example, would no longer be 7.
    filled.SeenGracePopupForSeasonId = "grace";
    filled.UnlockedEndChestForSeasonId = "chest";
    filled.SeasonPassEndChestCachedScore = 7;
    filled.SetLastServerQuestUpdateTimeStamp(42);
    // FillObject reads into an existing record, unlike ToObject above, which returns a new one.
    // That is why values from before the read can survive a null.
    Player::ObjectConvert().FillObject(Player::ObjectMap{{"SeenGracePopupForSeasonId", nullptr},
                                                         {"TicketPurchaseExpirationDate", nullptr},
                                                         {"UnlockedEndChestForSeasonId", nullptr},
                                                         {"SeasonPassEndChestCachedScore", nullptr},
                                                         {"LastServerQuestUpdateTimeStamp", nullptr}},
                                       filled);
    EXPECT_FALSE(filled.TicketPurchaseExpirationDate);
    EXPECT_EQ(filled.SeenGracePopupForSeasonId, "grace");
    EXPECT_EQ(filled.UnlockedEndChestForSeasonId, "chest");
    EXPECT_EQ(filled.SeasonPassEndChestCachedScore, 7);
    EXPECT_EQ(filled.LastServerQuestUpdateTimeStamp(), 42);
}

// --- initializer ---

class FakeOfflineMode final : public Backend::Vantor::IOfflineModeChecker {
public:
    // All the answers come from the one flag, so in these tests a lost session, offline mode and
    // an unreachable network coincide. A test switches the state by assigning the flag, even after
    // the fake has been handed to the container.
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    // The task is already completed when returned, so code that awaits it goes on without a
    // scheduler.
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

// A clock that stands still until a test assigns to it. Now and UtcNow return the same stored
// value, so an interval measured with either comes out the same and no time zone of the machine
// enters into it.
class FakeClock final : public Commons::LocalTime::ILocalTime {
public:
    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return now; }
    DateTime now = DateTime(2024, 5, 1, 9, 0, 0, Runtime::DateTimeKind::Local);
};

// The season pass's blueprints, premium cache and player cache, recording the calls they get.
class FakeSeasonPassState final : public ISeasonalBlueprintInitialization,
                                  public ISeasonPassPremiumCache,
                                  public IPlayerSeasonPassCacheController {
public:
    Runtime::Task<void> InitializeAsync() override {
        calls.push_back("blueprints");
        return Runtime::CompletedTask();
    }
    void CachePremium() override { calls.push_back("premium"); }
    // The one member that records nothing, so a call to it would not show in the expected lists.
    bool TryGetQuests() override { return false; }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override {
        // The call is recorded before the failure is chosen, so a refresh that fails still appears
        // in the list.
        calls.push_back("refresh");
        // The failure arrives as a faulted task and is not thrown from the call itself, so it
        // reaches the caller through the task it waits on.
        if (failRefresh) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("no answer")));
        return Runtime::CompletedTask();
    }
    // One list serves all three interfaces. With a list for each, the order between blueprints,
    // premium and refresh could not be checked.
    std::vector<std::string> calls;
    bool failRefresh = false;
};

// An initializer with everything it depends on within a test's reach. Members are initialized in
// the order they are declared, so state, offline and clock have to stay above the initializer that
// is built from them.
struct InitializerRig {
    std::shared_ptr<FakeSeasonPassState> state = std::make_shared<FakeSeasonPassState>();
    std::shared_ptr<FakeOfflineMode> offline = std::make_shared<FakeOfflineMode>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The same object fills the first three ports, which is how calls to different ports end up in
    // one list.
    SeasonPassInitializer initializer{state, state, state, offline, clock};
    // The configuration is not given to the initializer at construction. Each test passes it with
    // the call, so a change between two calls takes effect at the second one.
    SeasonPassConfiguration configuration;
};

TEST(SeasonPassInitializerTest, DisabledDoesNothingAndOfflineLoadsOnlyTheBlueprints) {
    InitializerRig disabled;
    disabled.configuration.IsEnabled = false;
    auto task = disabled.initializer.InitializeSeasonPassAsync(disabled.configuration, {});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // Disabled is a success and not a failure: the task completes, and not even the blueprints are
    // loaded.
    EXPECT_TRUE(disabled.state->calls.empty());

    InitializerRig offline;
    offline.offline->offline = true;
    task = offline.initializer.InitializeSeasonPassAsync(offline.configuration, {});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // Offline still loads the blueprints, but neither the premium cache nor the refresh is
    // touched.
    EXPECT_EQ(offline.state->calls, std::vector<std::string>{"blueprints"});
    EXPECT_FALSE(offline.initializer.ShouldRefreshSeasonPass(offline.configuration));
    // An hour is far beyond the default interval of 10 seconds, so elapsed time cannot be what
    // keeps the pass from being due. Being offline alone decides it.
    offline.clock->now = offline.clock->now.AddSeconds(3600);
    EXPECT_FALSE(offline.initializer.ShouldRefreshSeasonPass(offline.configuration)) << "never due while offline";
}

// Follows one rig from never synced, through a sync, to both sides of the interval. The clock
// moves only by assignment, so the edges are exact and no test has to wait.
TEST(SeasonPassInitializerTest, ASyncMakesThePassDueOnlyAfterTheIntervalHasPassed) {
    InitializerRig rig;
    EXPECT_TRUE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration)) << "never synced: due when online";

    auto task = rig.initializer.InitializeSeasonPassAsync(rig.configuration, {});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The order is part of the check: the blueprints come first, then the premium cache, and the
    // refresh comes last.
    EXPECT_EQ(rig.state->calls, (std::vector<std::string>{"blueprints", "premium", "refresh"}));
    const DateTime synced = rig.clock->now;
    rig.clock->now = synced.AddSeconds(10);
    EXPECT_FALSE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration)) << "exactly the interval is not more";
    // With the interval at 10, an elapsed time of 10 is not due while 10.1 is, so the comparison
    // is a strict "more than".
    rig.clock->now = synced.AddSeconds(10.1);
    EXPECT_TRUE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration));
    // The clock stays at 10.1 seconds after the sync. Raising the interval to 11 makes the same
    // moment not due again, with no new sync in between.
    rig.configuration.SecondsBetweenPlayerProgressSyncs = 11;
    EXPECT_FALSE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration)) << "the interval is read at each call";
}

TEST(SeasonPassInitializerTest, AFailedRefreshFaultsTheSetUpAndLeavesTheLastSync) {
    InitializerRig rig;
    // A successful set-up comes first so that there is a sync time for the failed one to leave
    // alone. Without it the pass would count as never synced and would be due at any time while
    // online.
    ASSERT_TRUE(rig.initializer.InitializeSeasonPassAsync(rig.configuration, {}).IsCompletedSuccessfully());
    const DateTime synced = rig.clock->now;
    // The clock moves before the failing call, so that the two possible sync times, 0 and 60
    // seconds, can be told apart afterwards.
    rig.clock->now = synced.AddSeconds(60);
    rig.state->failRefresh = true;
    auto task = rig.initializer.InitializeSeasonPassAsync(rig.configuration, {});
    ASSERT_TRUE(task.IsFaulted());
    try {
        // The task's exception is an aggregate around the original one, so the message is read
        // from the inner exception. An exception of another type would leave this block uncaught
        // and fail the test.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        EXPECT_EQ(Runtime::MessageOf(error.InnerException()), "no answer") << "the refresh's own error";
    }
    // The clock is set back to 5 seconds after the first sync, inside the interval. The pass would
    // be due here if the failure had wiped the recorded sync, because a pass that never synced is
    // due when online.
    rig.clock->now = synced.AddSeconds(5);
    EXPECT_FALSE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration))
        << "the failed set-up did not move the sync time to 60 s";
    // Counted from the first sync, 61 seconds are more than 10, so the pass is due. Counted from
    // the failed attempt at 60 it would be 1 second and not due, which makes this the check that
    // separates the two.
    rig.clock->now = synced.AddSeconds(61);
    EXPECT_TRUE(rig.initializer.ShouldRefreshSeasonPass(rig.configuration));
}

// What the season pass's installer resolves of the rest of the client: no seasons, no server.
class SeasonPassSetUpTestsNoBlueprintClients final
    : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    // There is a provider but no client behind it, so whatever asks for blueprints has to cope
    // with null.
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return nullptr; }
};
// Gives no client but counts how often it is asked. The proxy test uses the count to show that the
// proxy keeps no client from an earlier call.
class NoSeasonPassClient final : public Online::IApiGatewayClientProvider<SeasonPassClient> {
public:
    std::shared_ptr<SeasonPassClient> GetClient() override {
        ++gets;
        return nullptr;
    }
    // The fake is created inside RegisterSeasonPassNeighbours and the tests hold no pointer to it,
    // so the count is static. It is never reset and adds up over the tests of a run, so read it
    // before and after and use the difference.
    static inline int gets = 0;
};
class AlwaysConnected final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool, bool, bool) override { return Runtime::FromResult(true); }
};

// No downloaded bundle holds anything.
class SeasonPassSetUpTestsNoBundles final
    : public ::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider {
public:
    using Result = ::Brask::Frameworks::Assets::AssetBundles::AssetLookupResult;
    using AssetType = ::Brask::Frameworks::Assets::AssetType;
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        // A lookup that finds nothing is a completed task with a false result and a null asset,
        // not a fault.
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, std::string, AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    bool TryGetAssetOfType(const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        // The out parameter is left as it was, so a caller has to go by the returned false.
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    Runtime::Task<> UnloadBundledAssetAsync(std::string) override { return Runtime::CompletedTask(); }
};

class EmptyMasterData final : public Player::IGameMasterDataProvider {
public:
    // Null stands for master data that has not been loaded, which is different from a record
    // filled with defaults. Building the scope and resolving the season pass's services has to
    // work in that state.
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return nullptr; }
};

// Registers what the season pass's installer needs from other features. It leaves out the offline
// checker, the clock and the configuration provider, which each test registers itself because some
// tests keep hold of them to change them later. Call it before Build; the localization and costume
// services are likewise added by the one test that needs them.
void RegisterSeasonPassNeighbours(Runtime::DI::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<EmptyMasterData>()).As<Player::IGameMasterDataProvider>();
    builder.RegisterInstance(std::make_shared<TestFakes::Files>()).As<::Brask::Frameworks::FileSystem::IFileSystem>();
    builder.RegisterInstance(std::make_shared<TestFakes::TextJson>())
        .As<::Brask::Commons::System::Serialization::Json::IJsonSerializer>();
    builder.RegisterInstance(std::make_shared<TestFakes::OfflineMode>())
        .As<Backend::Vantor::IOfflineModeConfigurationProvider>();
    // Server time is a separate fixed moment in 2026 and is not linked to FakeClock, which starts
    // in 2024. Moving one does not move the other.
    builder
        .RegisterInstance(std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc)))
        .As<Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(std::make_shared<TestFakes::FakeDebugLogger>()).As<Commons::Logging::IDebugLogger>();
    builder.RegisterInstance(std::make_shared<TestFakes::Section<SeasonPassData>>())
        .As<Commons::Persistence::IPersistentDataProvider<SeasonPassData>>();
    builder.RegisterInstance(std::make_shared<SeasonPassSetUpTestsNoBlueprintClients>())
        .As<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>();
    builder.RegisterInstance(std::make_shared<NoSeasonPassClient>())
        .As<Online::IApiGatewayClientProvider<SeasonPassClient>>();
    builder.RegisterInstance(std::make_shared<AlwaysConnected>()).As<Online::IConnectionChecker>();
    builder.RegisterInstance(std::make_shared<TestFakes::ObjectStore>()).As<IObjectStore>();
    builder.RegisterInstance(std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(nullptr));
    builder.RegisterInstance(std::make_shared<SeasonPassSetUpTestsNoBundles>())
        .As<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider>();
    builder.RegisterInstance(std::make_shared<GameStates::EventManager>()).As<GameStates::IEventManager>();
    builder.RegisterInstance(std::make_shared<TestFakes::AnalyticsLogger>()).As<Analytics::IAnalyticsLogger>();
    builder.RegisterInstance(std::make_shared<TestFakes::SessionAnalytics>()).As<Analytics::ISessionAnalytics>();
    builder.RegisterInstance(std::make_shared<Tezra::Rewards::RewardMerger>(nullptr))
        .As<Tezra::Rewards::IRewardMerger>();
    // A mapper without handlers or replacers is enough here, since these tests resolve the
    // services around rewards but map no reward.
    builder.RegisterInstance(std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{},
        std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}));
}

TEST(SeasonPassInitializerTest, TheLaunchAndTheOnlineRefreshEachHoldAnInitializerOfTheirOwn) {
    auto offline = std::make_shared<FakeOfflineMode>();
    auto clock = std::make_shared<FakeClock>();
    // The test keeps this pointer after registering it, so the checks at the end can change the
    // configuration of a scope that is already built.
    auto configuration = std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(offline).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(clock).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(configuration).As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    Wirework::SeasonPassInstaller().Install(builder);
    auto scope = builder.Build();

    auto launch = scope->Resolve<ILaunchSeasonPass>();
    auto check = scope->Resolve<ISeasonPassInitializer>();
    auto switches = scope->Resolve<ISeasonPassRefreshConfiguration>();
    // This sync belongs to the launch's initializer alone. The clock does not move afterwards, so
    // with a shared initializer 0 seconds would have passed and the refresh check below would
    // answer false.
    EXPECT_TRUE(launch->InitializeSeasonPassAsync(configuration->value, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(check->ShouldRefreshSeasonPass()) << "the refresh's own initializer never synced";
    offline->offline = true;
    EXPECT_FALSE(check->ShouldRefreshSeasonPass());

    EXPECT_TRUE(switches->IsEnabled());
    // The same switches object is asked again after the change. It reads the live configuration,
    // so a setting changed during play needs no new scope.
    configuration->value.IsEnabled = false;
    configuration->value.ShouldRefreshBlueprints = false;
    EXPECT_FALSE(switches->IsEnabled());
    EXPECT_FALSE(switches->ShouldRefreshBlueprints());
}

// Records downloads of a single bundle by name. The other two calls fail and record nothing, so a
// download that took one of those ways would leave the list empty.
class RecordedDownloads final : public ::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { return Runtime::FromResult(false); }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string>) override {
        return Runtime::FromResult(false);
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override {
        bundles.push_back(bundleName);
        return Runtime::FromResult(true);
    }
    std::vector<std::string> bundles;
};

TEST(SeasonPassInitializerTest, TheLaunchListsEverySeasonsAssetsAndDownloadsASkinsBundle) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<FakeOfflineMode>()).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(std::make_shared<FakeClock>()).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>())
        .As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    Wirework::SeasonPassInstaller().Install(builder);
    auto scope = builder.Build();

    auto first = TestFakes::Season(1, TestFakes::At(1), TestFakes::At(10), TestFakes::At(12));
    first->SkinAsset = "SummerBash";
    first->SparkleId = "Spring Bloom";
    // The second season gets no skin. It still has to appear in the result, with an empty skin
    // name, so the entries keep the count and order of the blueprints.
    auto second = TestFakes::Season(2, TestFakes::At(12), TestFakes::At(20), TestFakes::At(22));
    second->SparkleId = "Frost";
    // The blueprints are set on the scope's shared provider after the build. The launch sees them
    // because that provider is a singleton; a copy of its own would hold no seasons.
    scope->Resolve<Blueprints::SeasonalBlueprintProvider>()->SetBlueprints({first, second});

    auto launch = scope->Resolve<ILaunchSeasonPass>();
    const std::vector<SeasonAssets> assets = launch->GetAllSeasonAssets();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].SkinAsset, "SummerBash");
    EXPECT_EQ(assets[0].SparkleId, "Spring Bloom");
    EXPECT_EQ(assets[1].SkinAsset, "");
    EXPECT_EQ(assets[1].SparkleId, "Frost");

    // The downloader is not registered in the container but placed in the ServiceLocator, where
    // the launch looks it up. It has to be set before the download call, and it is cleared right
    // after so that later tests do not find it.
    auto downloads = std::make_shared<RecordedDownloads>();
    ::ServiceLocator<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>::SetService(downloads);
    EXPECT_TRUE(launch->DownloadSeasonAssetAsync("SummerBash").IsCompletedSuccessfully());
    ::ServiceLocator<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>::SetService(nullptr);
    // The bundle name is the skin's name in lower case behind a fixed prefix: "SummerBash" becomes
    // "seasonpass_summerbash".
    EXPECT_EQ(downloads->bundles, (std::vector<std::string>{"seasonpass_summerbash"}));
}

TEST(SeasonPassInstallerTest, TheSeasonPassClientIsTheProxyOverTheGatewaysCurrentClientAtEachCall) {
    auto offline = std::make_shared<FakeOfflineMode>();
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(offline).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(std::make_shared<FakeClock>()).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>())
        .As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    Wirework::SeasonPassInstaller().Install(builder);
    auto scope = builder.Build();

    auto client = scope->Resolve<ApiGateway::IPlayerSeasonPassClient>();
    ASSERT_NE(std::dynamic_pointer_cast<ApiGateway::PlayerSeasonPassClientProxy>(client), nullptr);
    // The count is static and other tests may already have raised it, so its value before the
    // calls is subtracted at the end.
    const int before = NoSeasonPassClient::gets;
    const Runtime::Guid season = TestFakes::IdOf(1);
    for (int call = 0; call < 2; ++call) {
        auto read = client->GetAsync(season, {});
        // With a null gateway client the proxy does not fault. It answers with a pass that carries
        // the season id it was asked for, so callers can go on before a client exists.
        ASSERT_TRUE(read.IsCompletedSuccessfully()) << "no gateway client yet: the empty pass";
        EXPECT_EQ(read.Result().SeasonPass.SeasonId, season);
    }
    // Two reads give two requests to the gateway provider. A proxy that kept the first answer
    // would give 1 and would stay without a client once one became available.
    EXPECT_EQ(NoSeasonPassClient::gets - before, 2) << "the gateway is asked at every call";
}

// Checks the installed services while the scope lives, and that the located ones are gone when it
// ends. The inner block sets that moment: everything resolved is local to it, and the scope is
// destroyed at its closing brace.
TEST(SeasonPassInstallerTest, TheOfflineWrapperIsTheLocatedQuestActionProcessorWhileTheScopeLives) {
    auto offline = std::make_shared<FakeOfflineMode>();
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(offline).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(std::make_shared<FakeClock>()).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>())
        .As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    builder.Register<Gachas::OpenChestQuestEvaluator>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    Wirework::SeasonPassInstaller().Install(builder);
    {
        auto scope = builder.Build();
        auto processor = scope->Resolve<IQuestActionProcessor>();
        ASSERT_NE(std::dynamic_pointer_cast<Quests::OfflineQuestActionProcessor>(processor), nullptr);
        // Code outside the container finds the processor through the locator. It has to be the
        // same object as the resolved one, or quest actions from the two sides would reach
        // different processors.
        EXPECT_EQ(::ServiceLocator<IQuestActionProcessor>::Service(), processor);
        // Every user of the sender shares one instance, and so one send guard.
        auto sender = scope->Resolve<IOfflineQuestSender>();
        ASSERT_NE(std::dynamic_pointer_cast<OfflineQuestSender>(sender), nullptr);
        EXPECT_EQ(scope->Resolve<IOfflineQuestSender>(), sender);
        EXPECT_EQ(scope->Resolve<IOfflineQuestStateHandler>(), scope->Resolve<OfflineQuestStateHandler>());
        EXPECT_EQ(scope->Resolve<Quests::QuestClaimingController>(), scope->Resolve<Quests::QuestClaimingController>());
        // Unlike the claiming controller above, the state controller is made anew at each resolve,
        // so its users do not share one.
        EXPECT_NE(scope->Resolve<Quests::QuestStateController>(), scope->Resolve<Quests::QuestStateController>());

        // The analytics start-up finds the quest, progress, reward and end-chest handlers; the
        // daily-quest toast locates the completion mark, which is the handler the quest processor
        // announces to.
        EXPECT_EQ(scope->ResolveAll<Analytics::IAnalyticsEventHandler>().size(), 8u);
        // One rewards claimer for the application, which the end chest and grace period share.
        auto claimer = scope->Resolve<Rewards::SeasonPassRewardsClaimer>();
        // The cast brings both sides to the same pointer type. The comparison is then about the
        // identity of one object, seen once through its class and once through its interface.
        EXPECT_EQ(scope->Resolve<EndChest::ISeasonPassRewardsClaimer>(),
                  std::static_pointer_cast<EndChest::ISeasonPassRewardsClaimer>(claimer));
        EXPECT_NE(scope->Resolve<EndChest::EndChestRewardsClaimer>(), nullptr);
        EXPECT_NE(scope->Resolve<Grace::GracePeriodRewardsController>(), nullptr);
        // Resolving the claimer does not start it. Code that gets it from the container has to
        // allow for the time before its initialization.
        EXPECT_FALSE(claimer->IsInitialized()) << "until its start-up unit runs";
        EXPECT_EQ(::ServiceLocator<Assets::SpriteMapProvider>::Service(), scope->Resolve<Assets::SpriteMapProvider>())
            << "for the reward widgets";
        EXPECT_EQ(::ServiceLocator<RunScreens::IOutOfBirdsAmountOverrider>::Service(),
                  scope->Resolve<RunScreens::IOutOfBirdsAmountOverrider>())
            << "the level code finds the passive rewards";
        EXPECT_NE(::ServiceLocator<ITrajectoryMarkerDotsOverrider>::Service(), nullptr);
        EXPECT_NE(::ServiceLocator<ISeasonPassPassiveRewardsProvider>::Service(), nullptr);
        EXPECT_EQ(scope->ResolveAll<Analytics::IPlayerStateAnalyticsPlugin>().size(), 1u);
        auto completed = scope->Resolve<Reporting::SeasonPassQuestCompletedEventHandler>();
        EXPECT_EQ(::ServiceLocator<ISeasonPassQuestCompletedEventHandler>::Service(),
                  std::static_pointer_cast<ISeasonPassQuestCompletedEventHandler>(completed));
        // Initialize is what connects the completion handler to the processor's QuestUpdated. The
        // check asks for the processor by its own class, because the interface gives the offline
        // wrapper instead.
        completed->Initialize();
        EXPECT_TRUE(scope->Resolve<Quests::QuestActionProcessor>()->QuestUpdated);
        EXPECT_EQ(::ServiceLocator<StartScreen::StartScreenButtonControllerFactory>::Service(),
                  scope->Resolve<StartScreen::StartScreenButtonControllerFactory>());
    }
    // The scope is gone here, and with it the entries it had placed in the locator. Entries left
    // behind would be found by whichever test runs next in the same process.
    EXPECT_EQ(::ServiceLocator<StartScreen::StartScreenButtonControllerFactory>::Service(), nullptr);
    EXPECT_EQ(::ServiceLocator<IQuestActionProcessor>::Service(), nullptr);
    EXPECT_EQ(::ServiceLocator<Assets::SpriteMapProvider>::Service(), nullptr);
    EXPECT_EQ(::ServiceLocator<ITrajectoryMarkerDotsOverrider>::Service(), nullptr);
    EXPECT_EQ(::ServiceLocator<ISeasonPassQuestCompletedEventHandler>::Service(), nullptr);
}
// The costume feature's sentences, as its installer registers them.
class CostumeSentences final : public ICollectCostumeSetQuestLocalizer, public ICompleteCostumeSetQuestLocalizer {
public:
    // Both interfaces declare this same signature, so one override serves both. The answer echoes
    // the quest's parameters, which shows that they arrive unchanged; the other two arguments are
    // ignored.
    std::string Localize(const std::string&, const std::string& questParams, int32_t) override {
        return "costume " + questParams;
    }
};

TEST(SeasonPassInstallerTest, TheQuestSentencesUseTheInstalledChestSentenceAndTheCostumeFeaturesOnes) {
    auto offline = std::make_shared<FakeOfflineMode>();
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(offline).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(std::make_shared<FakeClock>()).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>())
        .As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    // The table holds just the sentence for any chest, with a placeholder for the count.
    texts->texts = {{"SeasonPass-Quest-OpenChest-Any", "Open {0} chests of any kind"}};
    builder.RegisterInstance(texts).As<Frameworks::Localization::ILocalizationAdapter>();
    auto costumes = std::make_shared<CostumeSentences>();
    // One instance is registered under both interfaces, so the collecting and the completing quest
    // find the same object.
    builder.RegisterInstance(costumes).As<ICollectCostumeSetQuestLocalizer>().As<ICompleteCostumeSetQuestLocalizer>();
    Wirework::SeasonPassInstaller().Install(builder);
    auto scope = builder.Build();

    auto sentences = scope->Resolve<Quests::QuestDescriptionLocalizer>();
    ASSERT_TRUE(sentences);
    // Empty parameters select the sentence for any chest, and the count 2 replaces {0}.
    EXPECT_EQ(sentences->Localize("OpenChest", 2, ""), "Open 2 chests of any kind");
    // The costume quest takes its sentence from the registered costume localizer and not from the
    // text table: the prefix "costume " and the parameter "costume-pirate" give the expected text.
    EXPECT_EQ(sentences->Localize("CollectCostumesFromSet", 2, "costume-pirate"), "costume costume-pirate");
    EXPECT_EQ(sentences->Localize("CompleteCostumeSet", 1, "Rare"), "costume Rare");
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass

namespace Brask::Tezra::SeasonPass {
namespace {

// Resolves T twice: a singleton gives one object, a transient a new one each time.
template <class T>
void ExpectLifetime(Runtime::DI::IObjectResolver& scope, bool singleton, const char* name) {
    // The trace adds the type's name to each failure below. Without it, all the rows of the
    // lifetime test would report the same line.
    SCOPED_TRACE(name);
    std::shared_ptr<T> first;
    std::shared_ptr<T> second;
    // A failed resolve is caught and reported here. The assertion leaves just this function, so
    // one missing registration does not stop the rows after it.
    ASSERT_NO_THROW(first = scope.Resolve<T>());
    ASSERT_NO_THROW(second = scope.Resolve<T>());
    // Two null pointers would compare equal and pass for a singleton, so null is ruled out before
    // the comparison.
    ASSERT_TRUE(first);
    // Both pointers are still held at this point. A transient's second object therefore cannot
    // reuse the address of the first and look like the same one.
    EXPECT_EQ(first == second, singleton);
}

TEST(SeasonPassInstallerTest, TheRowsResolveWithTheirLifetimesAndSingletonsAreSharedAcrossTheirInterfaces) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<FakeOfflineMode>()).As<Backend::Vantor::IOfflineModeChecker>();
    builder.RegisterInstance(std::make_shared<FakeClock>()).As<Commons::LocalTime::ILocalTime>();
    builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>())
        .As<Client::Initializers::SeasonPassConfigurationProvider>();
    RegisterSeasonPassNeighbours(builder);
    Wirework::SeasonPassInstaller().Install(builder);
    auto scope = builder.Build();
// The macro turns the type's spelling into the name shown in the trace, so the name cannot drift
// from the type that is tested.
#define TEZRA_EXPECT_LIFETIME(T, singleton) ExpectLifetime<T>(*scope, singleton, #T)
    TEZRA_EXPECT_LIFETIME(Services::IBackButtonHandler, false);
    TEZRA_EXPECT_LIFETIME(Quests::DefaultQuestProgressCalculator, false);
    TEZRA_EXPECT_LIFETIME(Quests::FeatureNavigator, false);
    // The rows marked true hold state or guards that their users have to share. Changing one to
    // false would give each user a copy of its own.
    TEZRA_EXPECT_LIFETIME(Quests::ServerSideQuestProcessor, true);
    TEZRA_EXPECT_LIFETIME(Players::PlayerSeasonPassCacheController, true);
    TEZRA_EXPECT_LIFETIME(Quests::QuestProgressProvider, false);
    TEZRA_EXPECT_LIFETIME(Quests::QuestStateController, false);
    TEZRA_EXPECT_LIFETIME(Blueprints::SeasonalBlueprintProvider, true);
    // Being transient is what lets the launch and the online refresh each keep their own sync
    // time. As a singleton, a sync at launch would also put off the first online refresh.
    TEZRA_EXPECT_LIFETIME(Client::Initializers::SeasonPassInitializer, false);
    TEZRA_EXPECT_LIFETIME(Configuration::ISeasonPassConfigurationProvider, false);
    TEZRA_EXPECT_LIFETIME(Configuration::SeasonPassProductIdProvider, true);
    TEZRA_EXPECT_LIFETIME(Quests::QuestActionProcessor, true);
    TEZRA_EXPECT_LIFETIME(Quests::OfflineQuestActionProcessor, true);
    TEZRA_EXPECT_LIFETIME(OfflineQuestStateHandler, true);
    TEZRA_EXPECT_LIFETIME(PassState::ICriteriaPurchasePersistentHandler, true);
    TEZRA_EXPECT_LIFETIME(Commons::Vantor::ICustomCriteriaService, true);
    TEZRA_EXPECT_LIFETIME(MainScreen::MainScreenPresenterFactory, false);
    TEZRA_EXPECT_LIFETIME(Screens::IMainScreenPresenterFactory, false);
    TEZRA_EXPECT_LIFETIME(PassState::SeasonPassLauncher, false);
    TEZRA_EXPECT_LIFETIME(::Brask::Tezra::GameStates::State<::Code::System::GameState>, true);
#undef TEZRA_EXPECT_LIFETIME
    // The state is registered under the general state type, so the cast checks which class stands
    // behind it.
    EXPECT_NE(std::dynamic_pointer_cast<PassState::SeasonPassGameState>(
                  scope->Resolve<::Brask::Tezra::GameStates::State<::Code::System::GameState>>()),
              nullptr);
    // One wrapper, whether asked for by class or by interface; one blueprint provider likewise.
    EXPECT_EQ(std::static_pointer_cast<SeasonPass::IQuestActionProcessor>(
                  scope->Resolve<Quests::OfflineQuestActionProcessor>()),
              scope->Resolve<SeasonPass::IQuestActionProcessor>());
    EXPECT_EQ(std::static_pointer_cast<SeasonPass::ISeasonalBlueprintProvider>(
                  scope->Resolve<Blueprints::SeasonalBlueprintProvider>()),
              scope->Resolve<SeasonPass::ISeasonalBlueprintProvider>());
    EXPECT_NE(std::dynamic_pointer_cast<Commons::Vantor::CustomCriteriaServiceAdapter>(
                  scope->Resolve<Commons::Vantor::ICustomCriteriaService>()),
              nullptr);
}

// Counts its initializations, so that a second start-up call would show as 2 and not pass
// unnoticed.
class NoteInitialize final : public PassState::ICriteriaPurchasePersistentHandler {
public:
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

TEST(CustomCriteriaInstallerTest, TheInitializerStartsUpOverTheHandlerAndTheOneCriteriaAdapter) {
    Runtime::DI::ContainerBuilder builder;
    // The installer runs before the handler it depends on is registered. That order works because
    // nothing is resolved until the scope is built, so the handler has to be in place by then.
    Wirework::CustomCriteriaInstaller().Install(builder);
    auto handler = std::make_shared<NoteInitialize>();
    builder.RegisterInstance(handler).As<PassState::ICriteriaPurchasePersistentHandler>();
    auto scope = builder.Build();
    std::vector<std::shared_ptr<Bootstrap::IAsyncInitializable>> units =
        scope->ResolveAll<Bootstrap::IAsyncInitializable>();
    // Exactly one start-up unit is expected. The check also protects the access to the first
    // element below.
    ASSERT_EQ(units.size(), 1u);
    ASSERT_NE(dynamic_cast<Initializers::CustomCriteriaInitializer*>(units[0].get()), nullptr);
    auto adapter = std::dynamic_pointer_cast<Commons::Vantor::CustomCriteriaServiceAdapter>(
        scope->Resolve<Commons::Vantor::ICustomCriteriaService>());
    ASSERT_NE(adapter, nullptr);
    // Resolving the unit and the adapter must not start the adapter. This makes the check after
    // InitializeAsync mean that the unit did it.
    EXPECT_FALSE(adapter->IsInitialized());
    EXPECT_TRUE(units[0]->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(handler->initialized, 1);
    // The adapter was resolved separately from the unit, yet the unit's start-up initialized it.
    // Both therefore hold the same instance; with a transient adapter this one would still be
    // uninitialized.
    EXPECT_TRUE(adapter->IsInitialized());
    EXPECT_EQ(scope->Resolve<Commons::Vantor::ICustomCriteriaService>(), adapter);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
