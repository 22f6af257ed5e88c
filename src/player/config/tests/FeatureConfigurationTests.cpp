/*
 * Pins down how the feature configuration records behave when read from JSON, built with their
 * defaults, or queried through their helpers. Each test builds its own record, so no state passes
 * between them and they can run in any order. The JSON tests also serialize a record and parse the
 * text again, which compares values rather than formatting. Several expectations rest on built-in
 * defaults, so changing a default in the records means changing the numbers here too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/config/FeatureConfigurationRecords.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Player {
namespace {

TEST(FeatureConfigurationTest, VideoAdsStayOffWhateverTheConfigurationSays) {
    auto ads = Runtime::Json::Deserialize<AdsConfiguration>(R"({"AllowVideoAds": true, "AllowVideoNews": true})");
    EXPECT_FALSE(ads.AllowVideoAds());
    const auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(ads));
    EXPECT_EQ(written["AllowVideoAds"], false) << "reading a true stores false";
    EXPECT_EQ(written["AllowVideoNews"], true);
    // The setter is held to the same rule as the reader: passing true leaves the flag false.
    ads.SetAllowVideoAds(true);
    EXPECT_FALSE(ads.AllowVideoAds());
    EXPECT_TRUE(ads.AllowVideoNews()) << "no Google Play Games build on this platform";
    EXPECT_THROW(Runtime::Json::Deserialize<AdsConfiguration>(R"({"AllowVideoAds": {}})"), Runtime::Exception)
        << "the key must still hold a flag";
}

TEST(FeatureConfigurationTest, SagaProgressionCriteriaCompareCompletedLevels) {
    struct Case {
        int32_t lastUnlocked;
        bool mustBeLess;
        bool satisfied;
    };
    // The four cases sit on both sides of the boundary for 50 completed levels. The expected
    // values fit a completed count one below LastRunUnlocked: 50 unlocked counts as 49, which is
    // less than 50, while 51 counts as 50, which is not. With the flag off the answers swap, so
    // exactly 50 completed satisfies the criterion.
    for (const Case& c : {Case{50, true, true}, Case{51, true, false}, Case{50, false, false}, Case{51, false, true}}) {
        SCOPED_TRACE(c.lastUnlocked);
        NotificationBadgeSagaProgressionCriteria criteria;
        criteria.CompletedLevels = 50;
        criteria.PlayerProgressionMustBeLessThanCompletedLevels = c.mustBeLess;
        PlayerProgress progress;
        progress.LastRunUnlocked = c.lastUnlocked;
        EXPECT_EQ(criteria.IsSatisfied(progress), c.satisfied);
    }
}

TEST(FeatureConfigurationTest, BadgeKindsReadByNameAreTheBadgeLayersKinds) {
    const auto configuration = Runtime::Json::Deserialize<NotificationBadgeConfiguration>(R"({
        "SagaProgressionCriteria": [{"NotificationBadgeType": "PlaySagaMap", "CompletedLevels": 3},
                                    {"NotificationBadgeType": 14, "CompletedLevels": 4}],
        "DisabledNotifications": ["JoinClan", "BackToStartScreen", "FeatsTab"]})");
    // An assertion rather than an expectation, because the lines below index elements 0 and 1 and
    // must not run on a shorter list.
    ASSERT_EQ(configuration.SagaProgressionCriteria.size(), 2u);
    EXPECT_EQ(configuration.SagaProgressionCriteria[0].NotificationBadgeType, UI::NotificationBadgeType::PlaySagaMap);
    // Pins the number behind the name, since configurations may give a kind as a number, as the
    // second criterion does with 14.
    EXPECT_EQ(static_cast<int>(configuration.SagaProgressionCriteria[0].NotificationBadgeType), 27);
    EXPECT_EQ(configuration.SagaProgressionCriteria[1].NotificationBadgeType, UI::NotificationBadgeType::EnterSagaMap)
        << "a number reads as the kind of that value";
    EXPECT_EQ(configuration.DisabledNotifications,
              (std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::JoinClan,
                                                      UI::NotificationBadgeType::BackToStartScreen,
                                                      UI::NotificationBadgeType::FeatsTab}));
    // A record built without JSON carries its own lists: kinds 20 and 32 disabled, in that order,
    // and a first criterion for kind 14.
    const NotificationBadgeConfiguration defaults;
    std::vector<int> disabled;
    for (auto type : defaults.DisabledNotifications) disabled.push_back(static_cast<int>(type));
    EXPECT_EQ(disabled, (std::vector<int>{20, 32}));
    EXPECT_EQ(static_cast<int>(defaults.SagaProgressionCriteria.at(0).NotificationBadgeType), 14);
    const auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(defaults));
    EXPECT_EQ(written["DisabledNotifications"][1], "JoinClan") << "written back by name";
}

TEST(FeatureConfigurationTest, ScoreVisualsPickOffsetsByRunTypeName) {
    ScoreVisualsConfiguration configuration;
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForRunType(configuration, "Arena"), -75);
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForRunType(configuration, "Normal"), 0);
    // The entry is added under a run type name but read back through the event type lookup, which
    // shows that both lookups search the same Offsets list.
    configuration.Offsets.push_back({"Tutorial", 12});
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForEventType(configuration, "Tutorial"), 12);
    configuration.UseNewSagaScorePanel = true;
    // Turning the flag on is not enough by itself: the second argument also decides, with 3
    // accepted and 4 refused.
    EXPECT_TRUE(ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(configuration, 3));
    EXPECT_FALSE(ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(configuration, 4));
}

TEST(FeatureConfigurationTest, StarRankRewardsComeFromTheFirstMatchingBand) {
    FeatureUnlockConfiguration configuration;
    EXPECT_FALSE(configuration.GetStarRankReward(1).has_value());
    // The default bands change between ranks 7 and 8, so these two lines fix that edge from both
    // sides.
    EXPECT_EQ(configuration.GetStarRankReward(7)->find("RewardType")->second.Get(), "Feathers");
    EXPECT_EQ(configuration.GetStarRankReward(8)->find("RewardType")->second.Get(), "PremiumGacha");
    // The new band covers 5 to 9 and goes in front of the default that already matches rank 8. Its
    // empty reward is what comes back, so a present but empty reward differs from the missing one
    // of rank 1.
    configuration.StarRankRewards.insert(configuration.StarRankRewards.begin(), {5, 9, {}});
    EXPECT_TRUE(configuration.GetStarRankReward(8)->empty()) << "overlapping bands: the first wins";
}

}  // namespace
}  // namespace Brask::Tezra::Player
