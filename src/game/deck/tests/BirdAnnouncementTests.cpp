#include <gtest/gtest.h>

#include "player/sections/game/deck/DeckPersistentSections.h"
#include "player/sections/game/deck/config/BirdAnnouncementConfiguration.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Cards {
namespace {

TEST(BirdAnnouncementTest, TheAnnouncementIsOffUntilTheConfigurationNamesABird) {
    const BirdAnnouncementConfiguration defaults;
    EXPECT_FALSE(defaults.IsEnabled);
    EXPECT_FALSE(defaults.BirdId.has_value());
    const auto read =
        Runtime::Json::Deserialize<BirdAnnouncementConfiguration>(R"({"IsEnabled": true, "BirdId": "DarEzid"})");
    EXPECT_TRUE(read.IsEnabled);
    EXPECT_EQ(read.BirdId, "DarEzid");
    EXPECT_FALSE(Runtime::Json::Deserialize<BirdAnnouncementConfiguration>(R"({"IsEnabled": true, "BirdId": null})")
                     .BirdId.has_value());
}

TEST(BirdAnnouncementTest, AShownAnnouncementIsRecordedOnceAndSurvivesAMergeWithTheKeptMembersOfBothCopies) {
    auto mine =
        std::make_shared<BirdAnnouncementPersistentData>(Runtime::Json::Deserialize<BirdAnnouncementPersistentData>(
            R"({"ShownAnnouncements": ["PinkBird"], "LocalOnly": 1})"));
    mine->AddShownAnnouncement("PinkBird");
    EXPECT_EQ(mine->ShownAnnouncements, (std::vector<std::string>{"PinkBird"}));
    EXPECT_FALSE(mine->HasShownAnnouncement("DarEzid"));

    auto other =
        std::make_shared<BirdAnnouncementPersistentData>(Runtime::Json::Deserialize<BirdAnnouncementPersistentData>(
            R"({"ShownAnnouncements": ["DarEzid", "PinkBird", "ZoruDevu"], "RemoteOnly": "x"})"));
    auto merged = std::dynamic_pointer_cast<BirdAnnouncementPersistentData>(mine->Resolve(other));
    ASSERT_EQ(merged, mine);
    EXPECT_EQ(merged->ShownAnnouncements, (std::vector<std::string>{"PinkBird", "DarEzid", "ZoruDevu"}));
    EXPECT_TRUE(merged->HasShownAnnouncement("DarEzid"));

    const std::string saved = Runtime::Json::Serialize(*merged);
    EXPECT_NE(saved.find(R"("ShownAnnouncements":["PinkBird","DarEzid","ZoruDevu"])"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"LocalOnly\":1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"RemoteOnly\":\"x\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace Brask::Tezra::Cards
