// The feats: configurations and their ids, tiers advanced by values (with and without progress
// kept between tiers), saved tiers cut to the configuration, the screen order, claims and the
// proxy's start-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "social/clans/tests/ClanTestSupport.h"
#include "social/progress/FeatsController.h"

namespace Brask::Tezra::Feats {
namespace {

using Progression::FeatConfiguration;
using Progression::FeatsConfiguration;
using Progression::PersistentFeatData;
using Progression::PersistentFeatsData;

// Hands out the same object at each call, so a test can put saved feats in through data and read
// back there what the controller wrote.
class FeatsTestsData final : public Commons::Persistence::IPersistentDataProvider<PersistentFeatsData> {
public:
    std::shared_ptr<PersistentFeatsData> Value() const override { return data; }
    std::shared_ptr<PersistentFeatsData> data = std::make_shared<PersistentFeatsData>();
};

// Stands in for a real feat and records each context it is given. It holds a reference to the
// fixture's vector, so the contexts of all recording feats land in one list in call order, and
// that vector has to outlive the feat.
class FeatsTestsGameFeat final : public IGameFeat {
public:
    explicit FeatsTestsGameFeat(std::vector<GameFeatContext>& contexts) : m_contexts(contexts) {}
    void SetContext(GameFeatContext context) override { m_contexts.push_back(std::move(context)); }
    void Resolve() override {}
    void Dispose() override {}

private:
    std::vector<GameFeatContext>& m_contexts;
};

// Builds one tier per target, in the order given. The parameter is derived from the target (10
// gives "p10"), so a test can tell from a recorded context which tier it belongs to. A null id
// leaves Id at its default, for the case of a configuration without one.
FeatConfiguration FeatsControllerTestsFeat(const char* id, std::vector<int32_t> targets, bool keep = false) {
    FeatConfiguration feat;
    if (id) feat.Id = id;
    feat.Title = "Feat-{0}";
    feat.KeepProgressBetweenTiers = keep;
    for (int32_t target : targets) {
        Progression::FeatConfigTier tier;
        tier.TargetValue = target;
        tier.Parameter = "p" + std::to_string(target);
        feat.Tiers.push_back(tier);
    }
    return feat;
}

// Each pair is one saved tier: its current value, then whether its reward was claimed. tierIndex
// is stored unchecked, so a test can save an index that does not fit the tiers.
PersistentFeatData FeatsControllerTestsSaved(const char* id, int32_t tierIndex,
                                             std::vector<std::pair<int32_t, bool>> tiers) {
    PersistentFeatData feat;
    feat.Id = id;
    feat.CurrentTierIndex = tierIndex;
    for (auto [value, claimed] : tiers) {
        Progression::PersistentFeatTierData tier;
        tier.CurrentValue = value;
        tier.HasClaimedReward = claimed;
        feat.Tiers.push_back(tier);
    }
    return feat;
}

// Shares one set of saved data, events, logger and feat factory between all controllers a test
// makes. Their records therefore add up across controllers, and a test clears contexts or
// tierChanges when it wants to see just the next step.
class FeatsControllerTest : public ::testing::Test {
protected:
    FeatsControllerTest() {
        // Puts recording feats in place for these four ids. Tests that count contexts have to
        // configure feats from this list, as others would not write to it.
        for (const char* id : {"PopPigs", "Login", "ArenaWin", "Spell"})
            gameFeats->Set(id, [this](IFeatsController&) { return std::make_unique<FeatsTestsGameFeat>(contexts); });
        events->RegisterHandler<FeatTierChangedEventArgs>(
            [this](const FeatTierChangedEventArgs& e) { tierChanges.push_back(e.FeatTier); });
    }
    FeatsServices Services() {
        FeatsServices services;
        services.Data = data;
        services.EventManager = events;
        services.Logger = logger;
        services.GameFeats = gameFeats;
        return services;
    }
    // Saved feats have to be in data before this call when a test is about how they are fitted to
    // the configuration, because that happens while the controller is constructed.
    std::unique_ptr<FeatsController> Make(std::vector<FeatConfiguration> feats) {
        FeatsConfiguration config;
        config.Feats = std::move(feats);
        return std::make_unique<FeatsController>(config, Services());
    }
    // Gives the saved values in tier order, read from the stored data rather than from the
    // controller. An id with no saved feat gives an empty list.
    std::vector<int32_t> Values(const char* id) {
        std::vector<int32_t> values;
        for (const PersistentFeatData& feat : data->data->Feats)
            if (feat.Id == id)
                for (const auto& tier : feat.Tiers) values.push_back(tier.CurrentValue);
        return values;
    }

    std::shared_ptr<FeatsTestsData> data = std::make_shared<FeatsTestsData>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<SocialTests::FakeDebugLogger> logger = std::make_shared<SocialTests::FakeDebugLogger>();
    std::shared_ptr<GameFeatFactory> gameFeats = std::make_shared<GameFeatFactory>();
    std::vector<GameFeatContext> contexts;
    std::vector<int32_t> tierChanges;
};

// A configuration without an id costs one log line and is skipped, while a repeated or unknown id
// makes the construction throw.
TEST_F(FeatsControllerTest, ConfigurationsNeedADistinctKnownIdAndOneWithoutIsLeftOutWithAnError) {
    auto feats = Make({FeatsControllerTestsFeat(nullptr, {1}), FeatsControllerTestsFeat("PopPigs", {1}),
                       FeatsControllerTestsFeat("Login", {3})});
    // Checked before the next controllers are made, since those share this logger and the
    // contexts.
    EXPECT_EQ(logger->Lines().size(), 1u);
    ASSERT_EQ(feats->GetFeats().size(), 2u);
    EXPECT_EQ(contexts.size(), 2u) << "the other feats start";
    EXPECT_THROW(Make({FeatsControllerTestsFeat("PopPigs", {1}), FeatsControllerTestsFeat("PopPigs", {2})}),
                 Runtime::ArgumentException);
    try {
        Make({FeatsControllerTestsFeat("Knitting", {1})});
        ADD_FAILURE() << "an unknown feat id starts";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Knitting not implemented.");
    }
}

// Uses a plain factory without the fixture's Set calls, so the ids it knows are its own. The id
// after the last hat tier is asked for as well, to show that Knows does not accept just any name.
TEST(GameFeatFactoryTest, EveryFeatIdOfTheGameIsListed) {
    const GameFeatFactory factory;
    for (const char* id : {"SlingshotUpgrade",
                           "DefeatBoss",
                           "OpenChestCommon",
                           "OpenChestRare",
                           "OpenChestLegendary",
                           "UnlockTrivo",
                           "UnlockZipp",
                           "UnlockWrenna",
                           "UnlockQuilla",
                           "UnlockDunmor",
                           "UnlockBrumble",
                           "PopPigs",
                           "Spell",
                           "WeeklyTournament",
                           "ArenaWinStreak",
                           "ArenaWin",
                           "Login",
                           "JoinClan",
                           "DailyChallenge",
                           "DailyQuest",
                           "RezidEdUrereru",
                           "BirdLevel",
                           "PlayClanEvent",
                           "CompleteHatTier1",
                           "CompleteHatTier2",
                           "CompleteHatTier3",
                           "CompleteHatTier4",
                           "GruntharPanic"})
        EXPECT_TRUE(factory.Knows(id)) << id;
    EXPECT_FALSE(factory.Knows("CompleteHatTier5"));
}

TEST_F(FeatsControllerTest, AValueAdvancesThroughEveryReachedTierOnlyWhenProgressIsKept) {
    auto feats =
        Make({FeatsControllerTestsFeat("PopPigs", {1, 5, 10}, true), FeatsControllerTestsFeat("Login", {1, 5, 10})});
    // Drops the contexts handed out while the controller was made, so that the counts below belong
    // to the update alone.
    contexts.clear();
    // With kept progress, 12 passes target 1 and is carried into the next tier, passes 5 and is
    // carried again, then meets 10 in the last tier. That makes two tier changes, a stored 12 in
    // all three tiers and one new context per change, the last with the parameter of target 10.
    feats->UpdateFeat("PopPigs", 12);
    EXPECT_EQ(tierChanges, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Values("PopPigs"), (std::vector<int32_t>{12, 12, 12}));
    EXPECT_EQ(data->data->Feats[0].CurrentTierIndex, 2);
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts.back().Value, 12);
    EXPECT_EQ(contexts.back().Parameter, "p10");
    feats->UpdateFeat("PopPigs", 20);
    EXPECT_EQ(data->data->Feats[0].CurrentTierIndex, 2) << "the last tier stays";
    EXPECT_EQ(Values("PopPigs"), (std::vector<int32_t>{12, 12, 20})) << "the value replaces the stored one";

    tierChanges.clear();
    contexts.clear();
    // Without kept progress the same 12 completes the tier with target 1 and stops there. The next
    // tier starts from 0, as its context shows, although 12 would also be enough for targets 5 and
    // 10.
    feats->UpdateFeat("Login", 12);
    EXPECT_EQ(tierChanges, std::vector<int32_t>{1});
    EXPECT_EQ(Values("Login"), std::vector<int32_t>{12}) << "no saved tier 1 without kept progress";
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].Value, 0);
    // An id that is not configured is ignored: no exception, and no third entry in the saved data.
    feats->UpdateFeat("Unknown", 3);
    EXPECT_EQ(data->data->Feats.size(), 2u);
}

// PopPigs is saved with index 7 and eight tiers but has three configured, so the index becomes 2
// and the first three values remain. Login is saved at index 1 while tier 0 holds 3 against a
// target of 1 with its reward unclaimed, so it goes back to tier 0.
TEST_F(FeatsControllerTest, SavedTiersAreCutToTheConfigurationAndAnUnclaimedTierIsShownFirst) {
    data->data->Feats = {
        FeatsControllerTestsSaved(
            "PopPigs", 7,
            {{1, true}, {5, true}, {7, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}}),
        FeatsControllerTestsSaved("Login", 1, {{3, false}, {0, false}})};
    auto feats = Make({FeatsControllerTestsFeat("PopPigs", {1, 5, 10}), FeatsControllerTestsFeat("Login", {1, 5, 10})});
    EXPECT_EQ(data->data->Feats[0].CurrentTierIndex, 2);
    EXPECT_EQ(Values("PopPigs"), (std::vector<int32_t>{1, 5, 7}));
    EXPECT_EQ(data->data->Feats[1].CurrentTierIndex, 0) << "back to the unclaimed tier";
    auto login = feats->GetFeat("Login");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->TierIndex, 0);
    // The model caps the saved 3 at the target of 1.
    EXPECT_EQ(login->CurrentValue, 1) << "shown up to the target";
    EXPECT_TRUE(feats->HasUnclaimedRewards());
    // The placeholder in the title is filled with the tier number counted from 1, so index 0 reads
    // as 1.
    EXPECT_EQ(login->Title, "Feat-1");
}

// ArenaWin has 2 of 2 and is unclaimed, so it leads. Login at 9 / 10 = 0.9 comes before PopPigs at
// 1 / 2 = 0.5, and Spell is last because its reward is claimed. The configuration without an id
// does not appear.
TEST_F(FeatsControllerTest, TheListPutsClaimableThenInProgressByShareThenFinished) {
    data->data->Feats = {
        FeatsControllerTestsSaved("Spell", 0, {{1, true}}), FeatsControllerTestsSaved("PopPigs", 0, {{1, false}}),
        FeatsControllerTestsSaved("Login", 0, {{9, false}}), FeatsControllerTestsSaved("ArenaWin", 0, {{2, false}})};
    auto feats = Make({FeatsControllerTestsFeat("Spell", {1}), FeatsControllerTestsFeat("PopPigs", {2}),
                       FeatsControllerTestsFeat("Login", {10}), FeatsControllerTestsFeat("ArenaWin", {2}),
                       FeatsControllerTestsFeat(nullptr, {1})});
    std::vector<std::string> order;
    for (const auto& model : feats->GetFeats()) order.push_back(model->Id);
    EXPECT_EQ(order, (std::vector<std::string>{"ArenaWin", "Login", "PopPigs", "Spell"}));

    // 1 of 2 and 5 of 10 are both 0.5. An order by raw value would put Login first, so this shows
    // that shares are compared and that a tie keeps the configured order.
    data->data->Feats = {FeatsControllerTestsSaved("PopPigs", 0, {{1, false}}),
                         FeatsControllerTestsSaved("Login", 0, {{5, false}})};
    auto halves = Make({FeatsControllerTestsFeat("PopPigs", {2}), FeatsControllerTestsFeat("Login", {10})});
    order.clear();
    for (const auto& model : halves->GetFeats()) order.push_back(model->Id);
    EXPECT_EQ(order, (std::vector<std::string>{"PopPigs", "Login"})) << "equal shares keep their order";
}

// Follows one reward from 4 of 5, where the claim is refused, to 5 of 5, where the first claim
// succeeds and the second is refused.
TEST_F(FeatsControllerTest, AClaimNeedsTheTargetReachedAndCountsOnce) {
    data->data->Feats = {FeatsControllerTestsSaved("PopPigs", 0, {{4, false}})};
    auto feats = Make({FeatsControllerTestsFeat("PopPigs", {5, 10})});
    EXPECT_FALSE(feats->ClaimReward("PopPigs", 0));
    EXPECT_FALSE(feats->HasUnclaimedRewards());
    feats->UpdateFeat("PopPigs", 5);
    EXPECT_FALSE(feats->ClaimReward("PopPigs", -1)) << "a negative tier is refused, not indexed";
    EXPECT_FALSE(feats->ClaimReward("PopPigs", 7));
    // The refused claims for tiers -1 and 7 must not have used up the reward of tier 0.
    EXPECT_TRUE(feats->HasUnclaimedRewards());
    EXPECT_TRUE(feats->ClaimReward("PopPigs", 0));
    EXPECT_FALSE(feats->ClaimReward("PopPigs", 0));
    // Login is not configured here, so the claim is refused without an exception.
    EXPECT_FALSE(feats->ClaimReward("Login", 0));
}

TEST_F(FeatsControllerTest, AnIndexPastTheSavedTiersFailsTheUpdate) {
    auto feats = Make({FeatsControllerTestsFeat("PopPigs", {5, 10, 20})});
    // Swapped in after construction, so that the fitting of saved tiers at start does not touch
    // it. Index 2 is valid for the three configured tiers, but the saved list ends at index 0,
    // which is the mismatch the update has to report.
    data->data->Feats = {FeatsControllerTestsSaved("PopPigs", 2, {{1, false}})};
    try {
        feats->UpdateFeat("PopPigs", 3);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Invalid tierIndex 2");
    }
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Goes through the three states of the proxy: before Initialize its calls throw, with feats
// disabled it serves the null controller, and with feats enabled it serves a working one.
TEST_F(FeatsControllerTest, TheProxyFailsUntilStartedAndServesTheNullTwinWhenFeatsAreOff) {
    FeatsControllerProxy proxy;
    try {
        proxy.GetFeats();
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "The Feats Controller has not initialized.");
    }
    FakeConfigurationDataProvider<FeatsConfiguration> configuration;
    configuration.value.Feats = {FeatsControllerTestsFeat("PopPigs", {1})};
    // A feat is configured all the same, so the empty list below comes from the switch and not
    // from an empty configuration.
    configuration.value.Enabled = false;
    proxy.Initialize(configuration, Services());
    EXPECT_TRUE(std::dynamic_pointer_cast<NullFeatsController>(proxy.FeatsController()));
    EXPECT_FALSE(proxy.HasUnclaimedRewards());
    EXPECT_TRUE(proxy.GetFeats().empty());

    std::vector<FeatProgressEventArgs> progress;
    // Registered before the second proxy starts, because the progress event is sent during
    // Initialize.
    events->RegisterHandler<FeatProgressEventArgs>(
        [&progress](const FeatProgressEventArgs& e) { progress.push_back(e); });
    data->data->Feats = {FeatsControllerTestsSaved("PopPigs", 0, {{3, false}})};
    configuration.value.Enabled = true;
    configuration.value.ShouldSendAnalyticsProgressAtStartup = true;
    FeatsControllerProxy started;
    started.Initialize(configuration, Services());
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].FeatId, "PopPigs");
    // The event counts tiers from 1, so saved index 0 is sent as 1. The saved value of 3 against a
    // target of 1 is sent as a progress of 1 and as completed.
    EXPECT_EQ(progress[0].FeatTier, 1);
    EXPECT_EQ(progress[0].FeatProgress, 1);
    EXPECT_TRUE(progress[0].FeatCompleted);
    EXPECT_TRUE(started.HasUnclaimedRewards());
}

}  // namespace
}  // namespace Brask::Tezra::Feats
