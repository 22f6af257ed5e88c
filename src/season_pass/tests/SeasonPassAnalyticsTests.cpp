/*
 * Feeds claims, tier changes and popup calls to the season pass analytics classes and compares
 * what they report with tables of expected events. Each test builds an AnalyticsRig, whose fakes
 * supply the claimer, seasons and session, and whose logger records each event with its fields in
 * the order sent. Handlers react only between Initialize and Dispose or destruction, so a test
 * initializes them, raises a claimer event and then reads the logger. OwnEvents compares just the
 * fields an event sets itself, while the raw sent list also shows the common fields added after
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "flock/ports/social/InfoPopups.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Analytics::AnalyticsFields;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// One raised claim reaches three handlers at once, so a row also proves which handlers stay
// silent. Season points, for example, yield a resource_gained event and no reward_claimed event.
TEST(SeasonPassRewardAnalyticsTest, EachClaimedRewardSendsTheEventsOfItsType) {
    struct Case {
        const char* name;
        RewardType type;
        int32_t amount;
        Tezra::Rewards::RewardData data;
        bool premium;
        bool grace;
        // Events of all three handlers together, in the order they must be logged.
        std::vector<Sent> expected;
    };
    // The grace flag turns the description from "button" into "auto", and the premium flag turns
    // the details from "free" into "paid". A points reward of 40 reports delta_points "40", while
    // an amount of 0 leaves that field out altogether instead of sending "0".
    const std::vector<Case> cases = {
        {"free gems on the grace path",
         RewardType::HardCurrency,
         50,
         {},
         false,
         true,
         {{"reward_claimed",
           {{"reward_type", "SeasonPass"}, {"reward_tier", "3"}, {"details", "free"}, {"description", "auto"}}}}},
        {"premium gems by button",
         RewardType::HardCurrency,
         50,
         {},
         true,
         false,
         {{"reward_claimed",
           {{"reward_type", "SeasonPass"}, {"reward_tier", "3"}, {"details", "paid"}, {"description", "button"}}}}},
        {"season points",
         RewardType::SeasonPassPoints,
         40,
         {},
         false,
         false,
         {{"resource_gained",
           {{"details", "SeasonPassPoints"},
            {"source", "Daily"},
            {"delta_points", "40"},
            {"quest_id", IdOf(10).ToString()}}}}},
        {"no points",
         RewardType::SeasonPassPoints,
         0,
         {},
         false,
         false,
         {{"resource_gained",
           {{"details", "SeasonPassPoints"}, {"source", "Daily"}, {"quest_id", IdOf(10).ToString()}}}}},
        {"sparkles",
         RewardType::Sparkles,
         1,
         {{"PackName", Tezra::Rewards::Box("Ember")}, {"BirdId", Tezra::Rewards::Box("VudariZizu")}},
         false,
         false,
         {{"reward_claimed",
           {{"reward_type", "SeasonPass"}, {"reward_tier", "3"}, {"details", "free"}, {"description", "button"}}},
          {"resource_gained", {{"details", "Sparkles"}, {"source", "tier_3"}, {"description", "Ember_VudariZizu"}}}}},
        {"avatar",
         RewardType::Avatar,
         1,
         {{"Identifier", Tezra::Rewards::Box(int32_t{12})}},
         true,
         false,
         {{"reward_claimed",
           {{"reward_type", "SeasonPass"}, {"reward_tier", "3"}, {"details", "paid"}, {"description", "button"}}},
          {"avatar_change", {{"avatar_new_id", "12"}, {"avatar_old_id", "null"}, {"source", "SeasonPass_Tier_3"}}}}},
    };
    for (const auto& c : cases) {
        // A fresh rig per case keeps the events of one row out of the next.
        AnalyticsRig rig;
        auto season = Season(1, At(1), At(28), At(30));
        // The points rows expect the source "Daily", which is the kind of this quest, so its
        // number has to match the QuestId put into the context below.
        season->Quests = {Quest(10, "WatchAd", 1, Blueprints::SeasonPassQuestKind::Daily)};
        rig.seasons->SetBlueprints({season});
        Reporting::SeasonPassRewardClaimingEventHandler claiming{rig.claimer};
        Reporting::SeasonPassResourceGainedEventHandler resources{rig.claimer, rig.seasons};
        Reporting::SeasonPassAvatarGainedEventHandler avatars{rig.claimer};
        // The order matters for rows with two events: the comparison is ordered, and sparkles
        // expect reward_claimed from the first handler before resource_gained from the second.
        claiming.Initialize();
        resources.Initialize();
        avatars.Initialize();
        EndChest::SeasonPassRewardClaimedContext context;
        context.Reward = std::make_shared<DataReward>(c.type, c.amount, c.data);
        context.QuestId = IdOf(10);
        // Tier 3 shows up in three spellings: "3" as reward_tier, "tier_3" as the sparkles source
        // and "SeasonPass_Tier_3" as the avatar source.
        context.Tier = 3;
        context.IsPremium = c.premium;
        context.GivenOnGracePeriod = c.grace;
        rig.claimer->rewardClaimed.Raise(context);
        EXPECT_EQ(rig.logger->OwnEvents(), c.expected) << c.name;

        // The logger is not cleared before the same claim is raised again, so the total must stay
        // as it was. For sparkles that is 2, and a handler still subscribed would raise it.
        claiming.Dispose();
        resources.Dispose();
        avatars.Dispose();
        rig.claimer->rewardClaimed.Raise(context);
        EXPECT_EQ(rig.logger->sent.size(), c.expected.size()) << c.name << ": nothing after Dispose";
    }
}

// Checks the raw fields rather than OwnEvents, because the common fields and their position are
// the subject here.
TEST(SeasonPassRewardAnalyticsTest, EventsCarryTheCommonFieldsAfterTheirOwnWithoutReplacingThem) {
    AnalyticsRig rig;
    Reporting::SeasonPassRewardClaimingEventHandler claiming{rig.claimer};
    claiming.Initialize();
    EndChest::SeasonPassRewardClaimedContext context;
    // The tier is left at its default, so the event's own reward_tier is "0" and can be told apart
    // from the value that the player state offers under the same key.
    context.Reward = std::make_shared<DataReward>(RewardType::HardCurrency, 5, Tezra::Rewards::RewardData{});
    rig.claimer->rewardClaimed.Raise(context);
    ASSERT_EQ(rig.logger->sent.size(), 1u);
    const AnalyticsFields& fields = rig.logger->sent[0].second;
    // Four own fields (reward_type, reward_tier, details, description) plus player_state and
    // session make 6. The clashing reward_tier adds no seventh.
    ASSERT_EQ(fields.size(), 6u);
    auto it = fields.begin();
    // Skipping the four own fields lands on the first common one. This relies on the fields
    // keeping their insertion order, so a container sorted by key would break the check.
    std::advance(it, 4);
    EXPECT_EQ(it->first, "player_state");
    EXPECT_EQ(fields.at("reward_tier"), "0") << "the player state's own \"reward_tier\" does not replace it";
    EXPECT_EQ(fields.at("session"), "1");
}

// Both handlers filter: an unlock is dropped when the season has no end chests, and a claim is
// dropped when it brought 0 points.
TEST(SeasonPassEndChestAnalyticsTest, UnlockNeedsChestsAndAClaimNeedsPoints) {
    AnalyticsRig rig;
    auto season = Season(1, At(1), At(28), At(30));
    rig.seasons->SetBlueprints({season});
    Reporting::SeasonPassEndChestUnlockEventHandler unlock{rig.session, rig.logger, rig.claimer, rig.seasons};
    unlock.Initialize();
    rig.claimer->reachedLastTier.Raise(true);
    EXPECT_TRUE(rig.logger->sent.empty()) << "a season without end chests";

    // The season is shared with the fake provider, so this resize is visible to the handler
    // without another SetBlueprints or Initialize. The handler therefore has to look at the chests
    // when the event arrives, not when it subscribes.
    season->SeasonEndChests.resize(1);
    rig.claimer->reachedLastTier.Raise(true);
    rig.claimer->reachedLastTier.Raise(false);
    const std::vector<Sent> unlocked = {{"end_chest_unlocked", {{"description", "TRUE"}}},
                                        {"end_chest_unlocked", {{"description", "FALSE"}}}};
    EXPECT_EQ(rig.logger->OwnEvents(), unlocked);

    // Drops the two unlock events so that the claim checks below start from an empty log.
    rig.logger->sent.clear();
    auto chest = rig.EndChestClaimer();
    Reporting::SeasonPassEndChestClaimingEventHandler claiming{rig.session, rig.logger, chest};
    claiming.Initialize();
    // The first value is the number of points and decides whether anything is sent. With 4200 it
    // becomes the description "4200"; the flags true, false are reported as "paid" and false, true
    // as "free".
    chest->EndChestClaimed(EndChest::SeasonPassEndChestClaimedContext{0, 20, true, false});
    EXPECT_TRUE(rig.logger->sent.empty()) << "0 points";
    chest->EndChestClaimed(EndChest::SeasonPassEndChestClaimedContext{4200, 20, true, false});
    chest->EndChestClaimed(EndChest::SeasonPassEndChestClaimedContext{7, 20, false, true});
    const std::vector<Sent> claimed = {
        {"end_chest_claimed", {{"context", "SeasonPassPoints"}, {"details", "paid"}, {"description", "4200"}}},
        {"end_chest_claimed", {{"context", "SeasonPassPoints"}, {"details", "free"}, {"description", "7"}}}};
    EXPECT_EQ(rig.logger->OwnEvents(), claimed);
    claiming.Dispose();
    // The callback tests false when nobody is attached, which shows the detachment directly
    // instead of through a further claim.
    EXPECT_FALSE(chest->EndChestClaimed) << "Dispose lets go of the claimer";
}

TEST(SeasonPassProgressAnalyticsTest, EveryTierChangeIsReportedUntilDisposed) {
    AnalyticsRig rig;
    auto tiers = std::make_shared<Tiers::SeasonPassTierController>(rig.seasons, rig.clock);
    {
        // The handler lives in an inner scope and is never disposed by hand, so its destructor has
        // to detach it from the controller, which outlives it.
        Reporting::SeasonPassProgressEventHandler progress{tiers};
        progress.Initialize();
        tiers->TierChanged(4);
        const std::vector<Sent> expected = {{"season_pass_progress", {{"pass_progress", "4"}}}};
        EXPECT_EQ(rig.logger->OwnEvents(), expected);
    }
    EXPECT_FALSE(tiers->TierChanged) << "the destroyed handler is no longer called";
}

// Runs the appender against each combination that changes a field, then again on fields that
// already hold one of its keys.
TEST(SeasonPassPlayerStateTest, FieldsFollowTheSwitchTheSeasonAndThePlayersResources) {
    struct Case {
        const char* name;
        bool enabled;
        bool season;
        int64_t premium;
        int64_t points;
        std::vector<std::string> expected;  // active_season, active_pass, sp_progress
    };
    // A progress of "-1" means there is no season to measure, whereas "0" is a running season
    // without a completed tier. The first two rows hold a pass and 250 points, so their empty
    // fields come from the switch or the lacking season and not from the balance.
    const std::vector<Case> cases = {
        {"switched off", false, true, 1, 250, {"", "", "-1"}},
        {"no season", true, false, 1, 250, {"", "", "-1"}},
        {"no pass, no points", true, true, 0, 0, {IdOf(1).ToString(), "", "0"}},
        {"pass and two tiers", true, true, 1, 250, {IdOf(1).ToString(), "com.brask.quon.seasonpass", "2"}},
    };
    for (const auto& c : cases) {
        AnalyticsRig rig;
        auto configuration = std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
        configuration->value.IsEnabled = c.enabled;
        auto season = Season(1, At(1), At(28), At(30));
        season->Tiers.resize(3);
        // Each threshold counts for its own tier and is not a running total. 250 points pay for
        // tiers 1 and 2 with 100 each, and the remaining 50 do not reach tier 3, hence the
        // progress "2".
        for (size_t i = 0; i < season->Tiers.size(); ++i) {
            season->Tiers[i].TierNumber = static_cast<int32_t>(i + 1);
            season->Tiers[i].SeasonTierPointThreshold = 100;
        }
        if (c.season) rig.seasons->SetBlueprints({season});
        auto resources = std::make_shared<HeldResources>();
        // The balances are stored under ids derived from the season's id, so they only count for
        // season 1.
        resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(IdOf(1))] = c.premium;
        resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(IdOf(1))] = c.points;
        Reporting::SeasonPassPlayerStateAppender appender{
            configuration, resources, rig.seasons,
            std::make_shared<Tiers::SeasonPassTierController>(rig.seasons, rig.clock),
            std::make_shared<Configuration::SeasonPassProductIdProvider>(configuration)};
        AnalyticsFields fields;
        appender.AddFields(fields);
        const AnalyticsFields expected = {
            {"active_season", c.expected[0]}, {"active_pass", c.expected[1]}, {"sp_progress", c.expected[2]}};
        EXPECT_EQ(fields, expected) << c.name;

        // A key that is already present keeps its value, and the other two are added beside it,
        // which gives 3 fields.
        AnalyticsFields present = {{"sp_progress", "kept"}};
        appender.AddFields(present);
        EXPECT_EQ(present.at("sp_progress"), "kept") << c.name;
        EXPECT_EQ(present.size(), 3u) << c.name;
    }
}

TEST(SeasonPassPopupAnalyticsTest, PopupsReportTheirContextEntryPointAndStatus) {
    AnalyticsRig rig;
    Reporting::SeasonPassDailyPopupAnalytics daily{rig.logger, rig.playerState, rig.session};
    daily.LogPopupShown(true);
    daily.LogPopupClosed(false, true);
    daily.LogPopupClosed(true, false);
    Reporting::SeasonPassEndChestPopupAnalytics chest{rig.logger, rig.playerState, rig.session};
    chest.LogPopupShown();
    // Only "upgrade" counts as "Success". "claim" and "closed" give "Closed", and an empty action
    // gives an empty status.
    for (const char* action : {"upgrade", "claim", "closed", ""}) chest.LogPopupClosed(action);

    struct Row {
        const char* event;
        const char* context;
        const char* details;
        const char* description;
        const char* entryPoint;
        const char* status;  // null when the event has none
    };
    // The rows follow the order of the calls above. For the daily popup, closing with false, true
    // reports "go" and "Success", and closing with true, false reports "claim" and "Closed".
    const std::vector<Row> expected = {
        {"popup_shown", "SeasonPassDaily", "", "claim", "start_screen", nullptr},
        {"popup_closed", "SeasonPassDaily", "SeasonPassDaily", "go", "start_screen", "Success"},
        {"popup_closed", "SeasonPassDaily", "SeasonPassDaily", "claim", "start_screen", "Closed"},
        {"popup_shown", "SeasonPassEndChest", "", "", "season_pass_screen", nullptr},
        {"popup_closed", "SeasonPassEndChest", "upgrade", "", "season_pass_screen", "Success"},
        {"popup_closed", "SeasonPassEndChest", "claim", "", "season_pass_screen", "Closed"},
        {"popup_closed", "SeasonPassEndChest", "closed", "", "season_pass_screen", "Closed"},
        {"popup_closed", "SeasonPassEndChest", "", "", "season_pass_screen", ""},
    };
    // Stops the test on a different count, since the loop indexes both lists together.
    ASSERT_EQ(rig.logger->sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [event, fields] = rig.logger->sent[i];
        const Row& row = expected[i];
        EXPECT_EQ(event, row.event) << i;
        // A null context must not pass as an empty one, hence the marker text. In the other
        // columns null and empty are treated alike, but the key itself has to exist because at
        // throws without it.
        EXPECT_EQ(fields.at("context").value_or("<null>"), row.context) << i;
        EXPECT_EQ(fields.at("details").value_or(""), row.details) << i;
        EXPECT_EQ(fields.at("description").value_or(""), row.description) << i;
        EXPECT_EQ(fields.at("entry_point").value_or(""), row.entryPoint) << i;
        // The guard keeps at from throwing on events that carry no status, and avoids comparing
        // with a null pointer.
        if (row.status != nullptr) {
            EXPECT_EQ(fields.at("status").value_or(""), row.status) << i;
        }
    }
}

TEST(SeasonPassPopupAnalyticsTest, TheInfoPopupReportsTheFurthestPage) {
    AnalyticsRig rig;
    auto pages = std::make_shared<Social::InfoPopupPageTracker>();
    // Only the page tracker is passed in, yet the events arrive in the rig's logger, so the rig is
    // needed even though this object never receives it.
    Reporting::SeasonPassInfoPopupAnalytics info{pages};
    info.LogPopupShown(true);
    pages->PageVisited(3);
    // Going back to page 1 after page 3 must not lower the result: the closing event reports "3",
    // the furthest page and not the last one.
    pages->PageVisited(1);
    info.LogPopupClosed(false);
    ASSERT_EQ(rig.logger->sent.size(), 2u);
    EXPECT_EQ(rig.logger->sent[0].second.at("context"), "SeasonPassInfo");
    EXPECT_EQ(rig.logger->sent[0].second.at("entry_point"), "season_pass_screen");
    EXPECT_EQ(rig.logger->sent[1].second.at("details"), "SeasonPassInfo");
    EXPECT_EQ(rig.logger->sent[1].second.at("description"), "3");
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
