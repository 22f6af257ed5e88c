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

TEST(FeatureConfigurationTest, ScoreVisualsPickOffsetsByRunTypeName) {
    ScoreVisualsConfiguration configuration;
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForRunType(configuration, "Arena"), -75);
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForRunType(configuration, "Normal"), 0);
    configuration.Offsets.push_back({"Tutorial", 12});
    EXPECT_EQ(ScoreVisualsConfigurationExtensions::GetOffsetForEventType(configuration, "Tutorial"), 12);
    configuration.UseNewSagaScorePanel = true;
    EXPECT_TRUE(ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(configuration, 3));
    EXPECT_FALSE(ScoreVisualsConfigurationExtensions::ShouldUseNewSagaScorePanel(configuration, 4));
}

TEST(FeatureConfigurationTest, StarRankRewardsComeFromTheFirstMatchingBand) {
    FeatureUnlockConfiguration configuration;
    EXPECT_FALSE(configuration.GetStarRankReward(1).has_value());
    EXPECT_EQ(configuration.GetStarRankReward(7)->find("RewardType")->second.Get(), "Feathers");
    EXPECT_EQ(configuration.GetStarRankReward(8)->find("RewardType")->second.Get(), "PremiumGacha");
    configuration.StarRankRewards.insert(configuration.StarRankRewards.begin(), {5, 9, {}});
    EXPECT_TRUE(configuration.GetStarRankReward(8)->empty()) << "overlapping bands: the first wins";
}

}  // namespace
}  // namespace Brask::Tezra::Player
