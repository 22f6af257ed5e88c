/*
 * Tests the life of a rule-breaking bird from grant to saved document. The factory checks the
 * reward data and builds a reward; consuming it writes the bird's template and expiry into the
 * persistent section through the inventory handler and saves. The card overrider and the run data
 * extractor then ask the inventory which birds are owned at the clock's current time. The clock is
 * a fake that moves only when a test sets it, so expiry can be checked to the minute. The last
 * tests cover merging two copies of the section and reading a grant back from a player's
 * serialized document.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Cards::RuleBreaking {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Rewards::Box;
using Rewards::RewardData;
using Rewards::ValueText;

// Hands out the same object on each call, so what the inventory writes can be read directly from
// value.
class Section final : public Commons::Persistence::IPersistentDataProvider<RuleBreakingBirdsPersistentData> {
public:
    std::shared_ptr<RuleBreakingBirdsPersistentData> Value() const override { return value; }
    std::shared_ptr<RuleBreakingBirdsPersistentData> value = std::make_shared<RuleBreakingBirdsPersistentData>();
};

class CountingSave final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// The hours come in boxed so that a test can also pass a wrong type, such as a 64-bit integer or a
// string.
RewardData BirdData(Rewards::Object hours) {
    RewardData data;
    data.insert_or_assign("BirdIdentifier", Box(std::string("DarEzid")));
    data.insert_or_assign("PrefabName", Box(std::string("DarEzid_RuleBreaking")));
    data.insert_or_assign("DurationHours", std::move(hours));
    return data;
}

class RuleBreakingBirdTest : public ::testing::Test {
protected:
    // Sets the clock to a time in March 2026, in UTC. A test that never calls it runs at the
    // clock's starting time, noon on 1 January 2026.
    void At(int32_t day, int32_t hour, int32_t minute) {
        clock->now = Runtime::DateTime(2026, 3, day, hour, minute, 0, Runtime::DateTimeKind::Utc);
    }
    // Amount 5 and multiplier 3 are passed on purpose: neither may show in the reward, whose
    // amount stays 1.
    Rewards::RewardPtr Create(const RewardData& data) {
        Testing::FixedMultiplier multiplier(3);
        return factory.Create(RewardType::RuleBreakingBird, 5, data, RewardSource::Bundle, multiplier, root);
    }
    // Takes the full path through factory and Consume, unlike the tests that call Add on the
    // inventory. Set the clock first, since the expiry counts from the current time. A failed
    // assertion here leaves only this helper, not the calling test.
    void Grant(Rewards::Object hours) {
        auto reward = std::dynamic_pointer_cast<Rewards::IRewardConsumableBySystem>(Create(BirdData(std::move(hours))));
        ASSERT_NE(reward, nullptr);
        reward->Consume(nullptr, {});
    }
    // The 7 tokens are an arbitrary mark that lets a test see whether a clone keeps the card's own
    // values.
    std::shared_ptr<Card> BirdCard(const std::string& id) {
        auto cardTemplate = std::make_shared<CardTemplate>();
        cardTemplate->Identifier = id;
        cardTemplate->ShootableTemplatePath = "Birds/" + id;
        Flock::CardsConfiguration configuration;
        return std::make_shared<Card>(cardTemplate, 1, 7, &configuration);
    }

    // Members are initialised in the order they are declared, so the clock and section must stand
    // before the inventory that receives them, and the inventory and save before the factory.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<RuleBreakingBirdInventoryHandler> inventory =
        std::make_shared<RuleBreakingBirdInventoryHandler>(clock, section);
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    RuleBreakingBirdRewardFactory factory{inventory, save};
    Rewards::Testing::FakeRewardFactory root = Testing::RecordingRootRewardFactory();
};

// Ownership ends at the exact expiry: 24 hours from 10 March 10:00 run to 11 March 10:00, so 9:59
// leaves one minute and 10:00 leaves none. Expired entries are filtered out when read, not
// deleted.
TEST_F(RuleBreakingBirdTest, ADayLongBirdIsOwnedUntilTheSameTimeNextDayAndItsEntriesStay) {
    At(10, 10, 0);
    Grant(Box(int32_t{24}));
    EXPECT_EQ(save->saves, 1);
    At(11, 9, 59);
    EXPECT_TRUE(inventory->HasRuleBreakingBird("DarEzid"));
    EXPECT_EQ(inventory->GetTimeRemaining("DarEzid"), Runtime::TimeSpan::FromMinutes(1));
    EXPECT_EQ(inventory->GetActiveBirdTemplates().size(), 1u);
    At(11, 10, 0);
    EXPECT_FALSE(inventory->HasRuleBreakingBird("DarEzid"));
    EXPECT_EQ(inventory->GetTimeRemaining("DarEzid"), Runtime::TimeSpan::Zero());
    EXPECT_TRUE(inventory->GetActiveBirdTemplates().empty());
    EXPECT_EQ(section->value->BirdTemplates.at("DarEzid"), "DarEzid_RuleBreaking");
    // The section holds the end time as ticks, not the duration, so the time left can be worked
    // out from the clock alone.
    EXPECT_EQ(section->value->BirdExpirations.at("DarEzid"), Runtime::DateTime(2026, 3, 11, 10, 0, 0).Ticks());
}

TEST_F(RuleBreakingBirdTest, ANewGrantReplacesTheTimeLeft) {
    At(10, 10, 0);
    inventory->Add("DarEzid", "DarEzid_RuleBreaking", 10);
    // The new 5 hours win although 10 were left: grants are neither added up to 15 nor settled by
    // the longer one.
    Grant(Box(int32_t{5}));
    EXPECT_EQ(inventory->GetTimeRemaining("DarEzid"), Runtime::TimeSpan::FromHours(5));
}

TEST_F(RuleBreakingBirdTest, MissingOrMistypedDataIsRefusedWithItsMessage) {
    struct Case {
        RewardData data;
        const char* key;
    };
    // Each bad record starts from a complete one and changes a single entry, so the key named in
    // the message can only come from that entry.
    RewardData noBird = BirdData(Box(int32_t{5}));
    noBird.erase("BirdIdentifier");
    RewardData numberTemplate = BirdData(Box(int32_t{5}));
    numberTemplate.insert_or_assign("PrefabName", Box(int32_t{3}));
    // The type must match exactly: 24 as a 64-bit integer is refused although the number itself
    // would do. Zero, negative and too large durations are refused as well.
    const std::vector<Case> cases = {
        {noBird, "BirdIdentifier"},
        {numberTemplate, "PrefabName"},
        {BirdData(Box(int64_t{24})), "DurationHours"},
        {BirdData(Box(std::string("24"))), "DurationHours"},
        {BirdData(Box(int32_t{0})), "DurationHours"},
        {BirdData(Box(int32_t{-3})), "DurationHours"},
        {BirdData(Box(int32_t{100000})), "DurationHours"},
    };
    for (const Case& c : cases) {
        try {
            Create(c.data);
            FAIL() << c.key << " accepted";
        } catch (const Runtime::InvalidOperationException& error) {
            // A mistyped or out-of-range value is reported with the same "missing" text as an
            // absent one.
            EXPECT_EQ(std::string(error.what()),
                      std::string("Failed to create RuleBreakingBirdReward, missing ") + c.key + " in reward data.");
        }
    }
    // The limit counts 10 years of 365 days: 10 * 365 * 24 = 87600 hours, leap days left out.
    EXPECT_NE(Create(BirdData(Box(int32_t{87600}))), nullptr) << "ten years is the longest grant";
}

TEST_F(RuleBreakingBirdTest, TheRewardIgnoresAmountAndMultiplierAndWritesItsDataForm) {
    auto reward = Create(BirdData(Box(int32_t{24})));
    EXPECT_EQ(reward->RewardType(), RewardType::RuleBreakingBird);
    EXPECT_EQ(reward->Amount(), 1);
    EXPECT_EQ(reward->RewardArtId(), "RuleBreakingBird");
    EXPECT_EQ(reward->RewardName(), "");
    const RewardData data = reward->ToDictionary();
    ASSERT_NE(data.at("RewardType").As<RewardType>(), nullptr) << "the type value itself";
    EXPECT_EQ(*data.at("RewardType").As<RewardType>(), RewardType::RuleBreakingBird);
    EXPECT_EQ(ValueText(data.at("Amount")), "1");
    EXPECT_EQ(ValueText(data.at("BirdIdentifier")), "DarEzid");
    EXPECT_EQ(ValueText(data.at("PrefabName")), "DarEzid_RuleBreaking");
    // Written as a 32-bit integer, the only integer type the factory takes for this key, so the
    // duration stays readable when the data form goes back in.
    ASSERT_NE(data.at("DurationHours").As<int32_t>(), nullptr);
    EXPECT_EQ(*data.at("DurationHours").As<int32_t>(), 24);
}

TEST_F(RuleBreakingBirdTest, AnOwnedBirdsCardIsShownAsAFlaggedCloneAndTheGivenCardStaysUnchanged) {
    At(10, 10, 0);
    inventory->Add("DarEzid", "DarEzid_RuleBreaking", 2);
    RuleBreakingBirdCardOverrider overrider(inventory);
    auto card = BirdCard("DarEzid");
    auto other = BirdCard("PinkBird");
    // A bird that is not owned gives back the very same card, so no clone is made.
    EXPECT_EQ(overrider.Override(other), other);

    auto plain = overrider.Override(card);
    auto timed = overrider.OverrideWithTimer(card);
    for (const auto& [shown, timer] : {std::pair{plain, false}, std::pair{timed, true}}) {
        // Compares pointers: an owned bird must yield a new card, because the flags and the
        // replaced template path would otherwise change the card passed in.
        ASSERT_NE(shown, card);
        EXPECT_TRUE(shown->HasRuleBreaking());
        EXPECT_EQ(shown->HasRuleBreakingTimer(), timer);
        EXPECT_EQ(shown->ShootableTemplatePath(), "DarEzid_RuleBreaking");
        EXPECT_EQ(shown->Tokens(), 7);
        EXPECT_EQ(shown->Level(), card->Level());
    }
    EXPECT_FALSE(card->HasRuleBreaking());
    EXPECT_EQ(card->ShootableTemplatePath(), "Birds/DarEzid");

    // Two hours after the grant is the exact expiry, so the overrider returns the original card
    // again.
    At(10, 12, 0);
    EXPECT_EQ(overrider.Override(card), card) << "no longer owned";
}

TEST_F(RuleBreakingBirdTest, TheRunDataListsTheOwnedBirdsOnly) {
    RuleBreakingRewardDataExtractor extractor(inventory);
    RuleBreakingOverrides overrides;
    const Run::StartRunInfo anyRun;
    // With no bird owned the extractor reports false and leaves the map empty.
    EXPECT_FALSE(extractor.TryGetRelevantRuleBreakingData(anyRun, overrides));
    EXPECT_TRUE(overrides.empty());
    At(10, 10, 0);
    inventory->Add("DarEzid", "DarEzid_RuleBreaking", 2);
    inventory->Add("PinkBird", "PinkBird_RuleBreaking", 1);
    inventory->Add("ZoruDevu", "ZoruDevu_RuleBreaking", 4);
    // At 11:30 the one-hour PinkBird has run out at 11:00, while DarEzid lasts until 12:00 and
    // ZoruDevu until 14:00, so two of the three are listed.
    At(10, 11, 30);
    EXPECT_TRUE(extractor.TryGetRelevantRuleBreakingData(anyRun, overrides));
    EXPECT_EQ(overrides,
              (RuleBreakingOverrides{{"DarEzid", "DarEzid_RuleBreaking"}, {"ZoruDevu", "ZoruDevu_RuleBreaking"}}));
}

TEST_F(RuleBreakingBirdTest, TheSectionKeepsUnknownMembersThroughLoadMergeAndSaveAndTakesTheOtherCopysBirds) {
    auto local = Runtime::Json::Deserialize<RuleBreakingBirdsPersistentData>(
        R"({"BirdTemplates": {"DarEzid": "A"}, "BirdExpirations": {"DarEzid": 5}, "LocalOnly": 1})");
    auto remote =
        std::make_shared<RuleBreakingBirdsPersistentData>(Runtime::Json::Deserialize<RuleBreakingBirdsPersistentData>(
            R"({"BirdTemplates": {"PinkBird": "B"}, "BirdExpirations": {"PinkBird": 9}, "RemoteOnly": "x"})"));
    auto mine = std::make_shared<RuleBreakingBirdsPersistentData>(local);
    auto merged = std::dynamic_pointer_cast<RuleBreakingBirdsPersistentData>(mine->Resolve(remote));
    // Resolve merges into the object it is called on and returns that same object, not a new one.
    ASSERT_EQ(merged, mine);
    // The birds are replaced as a whole, not joined: local DarEzid is gone and only the other
    // copy's PinkBird remains. Members unknown to the section are joined instead, so both
    // LocalOnly and RemoteOnly reach the saved text.
    EXPECT_EQ(merged->BirdTemplates.size(), 1u);
    EXPECT_EQ(merged->BirdTemplates.at("PinkBird"), "B");
    EXPECT_EQ(merged->BirdExpirations.at("PinkBird"), 9);
    const std::string saved = Runtime::Json::Serialize(*merged);
    EXPECT_NE(saved.find("\"LocalOnly\":1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"RemoteOnly\":\"x\""), std::string::npos) << saved;
}

TEST_F(RuleBreakingBirdTest, ABirdGrantedToANewPlayerIsInTheSavedDocument) {
    class OneDocument final : public Player::IPlayerDataProvider {
    public:
        std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return document; }
        std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
    };
    // The document starts out newly made, so the grant must land in a section that belongs to it.
    // A section created on the side would accept the bird but be absent from the JSON.
    auto player = std::make_shared<OneDocument>();
    auto inventoryOfPlayer = std::make_shared<RuleBreakingBirdInventoryHandler>(
        clock,
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<RuleBreakingBirdsPersistentData>>(player));
    // The fixture's own factory writes to the stand-alone section, so this test needs one bound to
    // the player's document.
    RuleBreakingBirdRewardFactory playerFactory{inventoryOfPlayer, save};
    At(10, 10, 0);
    Testing::FixedMultiplier multiplier(3);
    auto reward = std::dynamic_pointer_cast<Rewards::IRewardConsumableBySystem>(playerFactory.Create(
        RewardType::RuleBreakingBird, 5, BirdData(Box(int32_t{24})), RewardSource::Bundle, multiplier, root));
    ASSERT_NE(reward, nullptr);
    reward->Consume(nullptr, {});

    ::PlayerData loaded(::PlayerData::ReadSections(player->document->GetCombinedPlayerDataJson()), false);
    // Checked on a second document parsed from the first one's JSON, which proves that the bird
    // was serialized and not merely held in memory.
    ASSERT_NE(loaded.RuleBreakingBirdsPersistentData, nullptr);
    EXPECT_EQ(loaded.RuleBreakingBirdsPersistentData->BirdTemplates.at("DarEzid"), "DarEzid_RuleBreaking");
    EXPECT_EQ(loaded.RuleBreakingBirdsPersistentData->BirdExpirations.at("DarEzid"),
              Runtime::DateTime(2026, 3, 11, 10, 0, 0).Ticks());
}

}  // namespace
}  // namespace Brask::Tezra::Cards::RuleBreaking
