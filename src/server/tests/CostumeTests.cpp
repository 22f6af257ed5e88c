// Costume definitions and the identifiers derived from them.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/costumes/Bird.h"
#include "server/model/costumes/Costume.h"
#include "server/model/costumes/CostumeExtensions.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/costumes/IReadOnlyCostumeRepository.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Costumes;
using Runtime::DateTime;

// The costume repository is read wherever a blueprint repository of costumes is.
static_assert(
    std::is_base_of_v<Blueprints::IReadOnlyBlueprintRepositoryAsync<Costume, std::string>, IReadOnlyCostumeRepository>);

// Checks how costume ids, release tiers and bird versions are derived from the records that hold
// them. The id tests expand one costume into its bird and tier combinations and compare their text
// forms, which a helper collects in the order they are generated. The tier tests pass the release
// dates and the current time in as arguments, so no clock is read. The rest reads and writes JSON
// with WireJsonSettings and runs the version text through valid, malformed and overflowing input,
// where each kind of fault has its own exception type.
std::vector<std::string> IdTexts(Runtime::Generator<CostumeId> ids) {
    std::vector<std::string> texts;
    for (const CostumeId& id : ids) texts.push_back(id.ToString());
    return texts;
}

TEST(CostumeExtensionsTest, IdsPerBirdAndTier) {
    Costume costume;
    costume.SetId("hat");
    costume.BirdLineup = {"a", "b"};
    costume.EvolutionTiers = {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Final};
    // Without the flag the ids carry the Basic tier alone, although the costume lists Final as
    // well.
    EXPECT_EQ(IdTexts(CostumeExtensions::GetIds(costume)), (std::vector<std::string>{"hat-a-Basic", "hat-b-Basic"}));
    // With the flag the bird is the outer loop and the tier the inner one, so both tiers of bird a
    // come before bird b.
    EXPECT_EQ(IdTexts(CostumeExtensions::GetIds(costume, true)),
              (std::vector<std::string>{"hat-a-Basic", "hat-a-Final", "hat-b-Basic", "hat-b-Final"}));
    EXPECT_EQ(CostumeId(CostumeSetId("hatA"), BirdIdV2("birdB"), CostumeEvolutionTier::Final).Value(),
              "hatA-birdB-Final");
    // Leaving out the tier means Basic, so the two ids are equal.
    EXPECT_EQ(CostumeId(CostumeSetId("x"), BirdIdV2("y")),
              CostumeId(CostumeSetId("x"), BirdIdV2("y"), CostumeEvolutionTier::Basic));
    // Identifiers differ by letter case.
    EXPECT_NE(CostumeId(CostumeSetId("x"), BirdIdV2("y")), CostumeId(CostumeSetId("x"), BirdIdV2("Y")));
}

TEST(CostumeExtensionsTest, ReleaseDatesByTier) {
    Costume costume;
    // Three different months make a mix-up between the tiers' dates show as a wrong value.
    costume.BasicReleaseDate = DateTime(2024, 1, 1);
    costume.UpgradedReleaseDate = DateTime(2024, 2, 1);
    costume.FinalReleaseDate = DateTime(2024, 3, 1);
    EXPECT_EQ(CostumeExtensions::GetTierReleaseDate(costume, CostumeEvolutionTier::Upgraded), DateTime(2024, 2, 1));
    EXPECT_EQ(CostumeExtensions::GetTierReleaseDate(costume, CostumeEvolutionTier::Final), DateTime(2024, 3, 1));
    try {
        CostumeExtensions::GetTierReleaseDate(costume, static_cast<CostumeEvolutionTier>(3));
        // FAIL leaves the test at once, so reaching it means that no exception came.
        FAIL() << "tier 3 has no date";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        // The exception is caught by hand because EXPECT_THROW would check its type but not the
        // parameter it names.
        EXPECT_EQ(error.ParamName(), "evolutionTier");
    }
}

TEST(CostumeEvolutionTiersHelperTest, ReleasedAndHighestTiers) {
    const DateTime jan(2024, 1, 1), feb(2024, 2, 1), mar(2024, 3, 1), apr(2024, 4, 1);
    using Tiers = std::vector<CostumeEvolutionTier>;
    // The rows below fill these members by position, so the order of the four dates matters:
    // basic, upgraded, final, then the current time.
    struct Case {
        const char* label;
        DateTime basic, upgraded, final, now;
        Tiers released;
        CostumeEvolutionTier highest;
    };
    // In the first row the current time equals the upgraded date, and that tier already counts as
    // released. In the second no tier is out, yet the highest tier is still Basic. The third shows
    // that tiers are judged one by one: in March, Upgraded (April) is missing while Final
    // (February) is released and is the highest.
    const Case cases[] = {
        {"now at the upgraded date",
         jan,
         feb,
         mar,
         feb,
         {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded},
         CostumeEvolutionTier::Upgraded},
        {"all in the future", feb, mar, apr, jan, {}, CostumeEvolutionTier::Basic},
        {"final past, upgraded future",
         jan,
         apr,
         feb,
         mar,
         {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Final},
         CostumeEvolutionTier::Final},
        {"all past",
         jan,
         feb,
         mar,
         apr,
         {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded, CostumeEvolutionTier::Final},
         CostumeEvolutionTier::Final},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CostumeEvolutionTiersHelper::GetCostumeEvolutionTiers(c.basic, c.upgraded, c.final, c.now),
                  c.released)
            << c.label;
        EXPECT_EQ(CostumeEvolutionTiersHelper::GetHighestEvolutionTier(c.basic, c.upgraded, c.final, c.now), c.highest)
            << c.label;
    }
}

TEST(CostumeTest, DeprecatedIdTravelsBesideTheId) {
    Costume costume;
    costume.SetId("hatA");
    costume.TierId = CostumeTierId::Vaunty;
    const std::string json = Runtime::Json::Serialize(costume, WireJsonSettings);
    // A reverse search from position 0 can match just at the start, so this compares the prefix:
    // the id is written under both names, with the creation time between them.
    EXPECT_EQ(json.rfind(R"({"Id":"hatA","CreatedAt":"0001-01-01T00:00:00","CostumeId":"hatA",)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("TierId":"Vaunty")"), std::string::npos) << json;

    // Either name alone is enough when reading: CostumeId fills the Id, and Id answers for
    // CostumeId.
    EXPECT_EQ(Runtime::Json::Deserialize<Costume>(R"({"CostumeId":"hatB"})", WireJsonSettings).Id(), "hatB");
    EXPECT_EQ(Runtime::Json::Deserialize<Costume>(R"({"Id":"hatC"})", WireJsonSettings).CostumeId(), "hatC");
}

TEST(CostumeTest, TierFourHasNoName) {
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(static_cast<CostumeTierId>(4)), "4");
    std::vector<std::string> names;
    for (const std::string& name : CommonsConfig::CostumeTiers::All()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Common", "Uncommon", "Rare", "Magical", "Exotic", "Legendary", "Vaunty"}));
}

TEST(BirdRecordTest, ReadsItsMembersAndItsMinimumVersion) {
    const auto bird = Runtime::Json::Deserialize<Bird>(
        R"({"Id":"PinkBird","CreatedAt":"2024-01-01T00:00:00Z","ModifiedAt":null,)"
        R"("MinimumSupportedVersion":"3.12.1","BirdType":2,"ReleaseDate":"2024-02-01T00:00:00Z"})");
    EXPECT_EQ(bird.Id, "PinkBird");
    // The type arrives as the number 2, not as a name.
    EXPECT_EQ(bird.BirdType, BirdType::Guest);
    EXPECT_FALSE(bird.ModifiedAt.has_value());
    // The date read with a Z equals one built without a kind, so the kind plays no part in this
    // comparison.
    EXPECT_EQ(bird.ReleaseDate, DateTime(2024, 2, 1));

    using Models::Events::ClientVersion;
    struct Case {
        const char* text;
        ClientVersion version;
    };
    // Parts that are left out become -1, not 0: "3.12" gives 3, 12, -1, -1. "0.0" shows that a
    // written zero stays different from a missing part.
    for (const Case& c : {Case{"3.12", {3, 12, -1, -1}}, Case{"3.12.1", {3, 12, 1, -1}}, Case{"1.2.3.4", {1, 2, 3, 4}},
                          Case{"0.0", {0, 0, -1, -1}}}) {
        Bird versioned;
        versioned.MinimumSupportedVersion = c.text;
        EXPECT_EQ(versioned.MinimumVersion(), c.version) << c.text;
    }
    Bird bad;
    // Two to four parts are accepted; fewer or more raise the argument error before any question
    // of digits.
    for (const char* shortOrLong : {"", "3", "1.2.3.4.5"}) {
        bad.MinimumSupportedVersion = shortOrLong;
        EXPECT_THROW(bad.MinimumVersion(), Runtime::ArgumentException) << shortOrLong;
    }
    // The number of parts is fine here, but one of them is not plain digits: a letter, nothing at
    // all, a minus sign or a trailing space.
    for (const char* notANumber : {"3.x", "3..1", "3.-1", "3.1 "}) {
        bad.MinimumSupportedVersion = notANumber;
        EXPECT_THROW(bad.MinimumVersion(), Runtime::FormatException) << notANumber;
    }
    // These are proper digits whose value does not fit an int32, which is reported as an overflow
    // and not as a format error.
    bad.MinimumSupportedVersion = "3.99999999999";
    EXPECT_THROW(bad.MinimumVersion(), Runtime::OverflowException);
}

}  // namespace
