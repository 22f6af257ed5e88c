// The season blueprints: their file form, the current seasons and a tier's resources.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "runtime/json/JsonRecord.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"

namespace Brask::Tezra::SeasonPass::Blueprints {
namespace {

using GameServer::Common::WireJsonSettings;
using Runtime::DateTime;

// Serves whatever the test puts into Records. Only the read of all items is written here, and the
// base class supplies the remaining reads.
class CachedSeasons final
    : public GameServer::Common::Blueprints::ReadOnlyBlueprintRepositoryAsyncBase<SeasonPassBlueprint, Runtime::Guid> {
public:
    ItemList Records;
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken) override { co_return Records; }
};

// A moment in March 2026 in UTC: At(5) is the 5th at midnight. The kind is given so that the local
// time zone plays no part.
DateTime At(int day, int hour = 0) { return DateTime(2026, 3, day, hour, 0, 0, Runtime::DateTimeKind::Utc); }

// EndTime is set to the start on purpose of the cases below: a season counted by EndTime would be
// over as soon as it began, so only the grace period can keep it current.
std::shared_ptr<SeasonPassBlueprint> Season(const char* id, DateTime start, DateTime graceEnd) {
    auto season = std::make_shared<SeasonPassBlueprint>();
    season->SetId(Runtime::Guid::Parse(id));
    season->StartTime = start;
    season->EndTime = start;
    season->GracePeriodEndTime = graceEnd;
    return season;
}

// Shortens each id to the first eight characters of its GUID, which is where the test's seasons
// differ. Order is kept, as the cases check it.
std::vector<std::string> Ids(const SeasonPassBlueprintList& seasons) {
    std::vector<std::string> ids;
    for (const auto& season : seasons) ids.push_back(season->Id().ToString().substr(0, 8));
    return ids;
}

// A season is current while start <= moment < end of grace. The first runs from the 1st to the
// 10th and the second from the 5th to the 20th, so the 5th has both and the 10th only the second.
TEST(SeasonPassBlueprintTest, TheCurrentSeasonsStartInclusivelyAndEndBeforeTheGracePeriodEnds) {
    auto seasons = std::make_shared<CachedSeasons>();
    // Repository order is not date order: the later season comes first.
    seasons->Records = {Season("00000002-0000-0000-0000-000000000000", At(5), At(20)),
                        Season("00000001-0000-0000-0000-000000000000", At(1), At(10))};
    Online::SeasonPassBlueprintClient client(seasons);

    struct Case {
        DateTime moment;
        std::vector<std::string> current;
    };
    // The last case is one second before the first season starts and pairs with the first one,
    // which is exactly at the start.
    const std::vector<Case> cases = {
        {At(1), {"00000001"}},              // starts at that moment
        {At(5), {"00000002", "00000001"}},  // overlapping: both, in repository order
        {At(10), {"00000002"}},             // the first one's grace period ends at that moment
        {At(20), {}},                       // none left
        {DateTime(2026, 2, 28, 23, 59, 59, Runtime::DateTimeKind::Utc), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(client.GetCurrent(c.moment)), c.current) << c.moment.ToString();
        // The asynchronous form must agree with the blocking one for every moment, order included.
        auto async = client.GetCurrentAsync(c.moment, Runtime::CancellationToken::None());
        async.Wait();
        EXPECT_EQ(Ids(async.Result()), c.current) << c.moment.ToString();
    }
    EXPECT_STREQ(Online::SeasonPassBlueprintClient::ResourceName, "game/1/seasonpass/blueprint");
}

TEST(SeasonPassBlueprintTest, AFileReadsItsListsEmptyWhenLeftOutAndKeepsWhatItDoesNotDeclare) {
    // The text leaves out PassiveRewards and SeasonEndChests and adds NewFeature, which the type
    // does not declare. The checks below follow these through reading and writing.
    const std::string file = R"({"Id":"00000001-0000-0000-0000-000000000000","SeasonName":"Spring",
        "StartTime":"2026-03-01T00:00:00Z","SeasonEndChestConstant":100,"NewFeature":{"On":true},
        "Tiers":[{"TierNumber":1,"SeasonTierPointThreshold":150,
                  "FreeResource":{"Id":"00000000-0000-0000-0000-00000000000a",
                                  "ResourceQuantity":{"ResourceId":"Gems","Quantity":5}},
                  "FreeReplacementResource":{"Id":"00000000-0000-0000-0000-00000000000c"},
                  "PremiumResource":{"Id":"00000000-0000-0000-0000-00000000000b"}}],
        "Quests":[{"QuestId":"daily-1","Kind":"Epic","GameActionId":"CompleteGRX","QuestCount":3,
                   "EndTime":"2026-03-02T00:00:00Z"}]})";
    auto season = Runtime::Json::Deserialize<SeasonPassBlueprint>(file, WireJsonSettings);
    EXPECT_TRUE(season.PassiveRewards.empty());
    EXPECT_TRUE(season.SeasonEndChests.empty());
    EXPECT_EQ(season.SeasonName, "Spring");
    EXPECT_EQ(season.SeasonEndChestConstant, 100);
    ASSERT_EQ(season.Tiers.size(), 1u);
    ASSERT_EQ(season.Quests.size(), 1u);
    EXPECT_EQ(season.Quests[0].Kind, SeasonPassQuestKind::Epic);
    // A time left out stays an empty optional and does not become a default date, while EndTime
    // beside it is read as UTC.
    EXPECT_FALSE(season.Quests[0].StartTime.has_value());
    EXPECT_EQ(season.Quests[0].EndTime, DateTime(2026, 3, 2, 0, 0, 0, Runtime::DateTimeKind::Utc));

    // Has to be a reference: the threshold set through it below must change the season that is
    // then serialised. With a copy, 150 would be written instead of 200.
    SeasonPassTierBlueprint& tier = season.Tiers[0];
    EXPECT_EQ(tier.FreeResource.ResourceQuantity.ResourceId, "Gems");
    // ExperienceThreshold is a second name for SeasonTierPointThreshold and has no value of its
    // own, so setting one changes the other.
    EXPECT_EQ(tier.ExperienceThreshold(), 150);
    tier.SetExperienceThreshold(200);
    EXPECT_EQ(tier.SeasonTierPointThreshold, 200);

    const auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(season, WireJsonSettings));
    EXPECT_EQ(written["Tiers"][0]["SeasonTierPointThreshold"], 200);
    // Both names are written with the same value, 200, so a reader that knows either one finds it.
    EXPECT_EQ(written["Tiers"][0]["ExperienceThreshold"], 200);
    EXPECT_EQ(written["NewFeature"]["On"], true);
    // A list missing from the file is written as an empty array, neither left out nor null.
    EXPECT_EQ(written["PassiveRewards"], nlohmann::ordered_json::array());
    // Written back and read again, it is the same season.
    const auto again = Runtime::Json::Deserialize<SeasonPassBlueprint>(written.dump(), WireJsonSettings);
    // Compares parsed JSON and not text, so spacing does not matter. The ordered form keeps the
    // order of members, which is therefore compared too.
    EXPECT_EQ(nlohmann::ordered_json::parse(Runtime::Json::Serialize(again, WireJsonSettings)), written);

    // A file that names the threshold by its second name alone sets it too.
    const auto named =
        Runtime::Json::Deserialize<SeasonPassTierBlueprint>(R"({"ExperienceThreshold":75})", WireJsonSettings);
    EXPECT_EQ(named.SeasonTierPointThreshold, 75);
}

TEST(SeasonPassBlueprintTest, ATierListsTheFreeResourceThenThePremiumOneNeverAReplacement) {
    SeasonPassTierBlueprint tier;
    tier.FreeResource.Id = Runtime::Guid::Parse("00000000-0000-0000-0000-00000000000a");
    tier.PremiumResource.Id = Runtime::Guid::Parse("00000000-0000-0000-0000-00000000000b");
    // The replacement is optional and is filled in here so that it could be picked by mistake.
    // Neither call may return it.
    tier.FreeReplacementResource.emplace();
    tier.FreeReplacementResource->Id = Runtime::Guid::Parse("00000000-0000-0000-0000-00000000000c");

    // Without premium the list holds the free resource alone. With it, the premium resource is
    // added behind the free one, so callers may rely on the first entry being free.
    const auto free = SeasonPassTierExtensions::GetResources(tier, false);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].Id, tier.FreeResource.Id);
    const auto premium = SeasonPassTierExtensions::GetResources(tier, true);
    ASSERT_EQ(premium.size(), 2u);
    EXPECT_EQ(premium[0].Id, tier.FreeResource.Id);
    EXPECT_EQ(premium[1].Id, tier.PremiumResource.Id);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass::Blueprints
