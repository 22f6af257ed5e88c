/*
 * Checks how the costume controller changes a player's saved costume data and which events it
 * sends on the way, and how two copies of that data are merged. The controller tests seed the data
 * directly, make their calls, then compare the resulting data, the controller's answers or the
 * recorded messages. Messages from five event types land in one list, so their order across types
 * can be checked too. The merge test needs no controller and starts from JSON text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "costumes/CostumeEvents.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "player/document/PlayerData.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes {
namespace {

using namespace Testing;

// Pirate has three parts and Royal one, so a test can stop one part short of Pirate, while a
// single Royal part is already the whole set. The handlers write into sent although it is declared
// further down, which works because members are built before the constructor body runs.
struct Inventory : ::testing::Test {
    Inventory() {
        f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu", "RadirEvar"});
        f.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid"});
        f.Library({Released("Pirate"), Released("Royal")});
        f.bus->RegisterHandler<Analytics::CostumeRewardedEventArgs>(
            [this](const Analytics::CostumeRewardedEventArgs& e) {
                sent.push_back("rewarded " + e.PartId.SetId + "/" + e.PartId.BirdId + " " + e.Source + " " +
                               std::to_string(e.SagaLevel));
            });
        f.bus->RegisterHandler<Analytics::CostumeDuplicateRewardedEventArgs>(
            [this](const Analytics::CostumeDuplicateRewardedEventArgs& e) {
                sent.push_back("duplicate " + e.PartId.SetId);
            });
        f.bus->RegisterHandler<CostumeSetCompletedEventArgs>(
            [this](const CostumeSetCompletedEventArgs& e) { sent.push_back("completed " + e.SetId); });
        f.bus->RegisterHandler<Player::SlingshotUpgradedEventArgs>([this](const Player::SlingshotUpgradedEventArgs& e) {
            sent.push_back("slingshot " + std::to_string(e.Level));
        });
        f.bus->RegisterHandler<CostumeChangedEventArgs>([this](const CostumeChangedEventArgs& e) {
            sent.push_back("changed " + e.costumePartId.SetId + "/" + e.costumePartId.BirdId);
        });
    }
    Costumes f;
    std::vector<std::string> sent;
};

TEST_F(Inventory, TheLastPartOfASetCompletesItInOrderAndGivingItAgainChangesNothing) {
    auto& c = *f.controller;
    // Royal counts as completed through this list alone, without any owned part. Together with
    // Pirate it makes the 2 expected at the end; NotInLibrary would make it 3 if ids were not
    // checked against the library.
    f.section->data->SetsReceivedRewardFor = {"Royal", "NotInLibrary"};
    f.Own("Pirate", "DarEzid");
    f.Own("Pirate", "ZoruDevu");
    EXPECT_TRUE(c.AllButOnePartOwned("Pirate"));
    EXPECT_TRUE(c.AddHatToInventory({"Pirate", "RadirEvar"}, "Shop", std::nullopt));
    // The whole vector is compared, so the reward must be announced before the completion, and the
    // completion before the slingshot upgrade.
    EXPECT_EQ(sent, (std::vector<std::string>{"rewarded Pirate/RadirEvar Shop 0", "completed Pirate", "slingshot 2"}));
    EXPECT_TRUE(c.IsSetCompleted("Pirate"));
    EXPECT_EQ(c.GetNumberOfPartsOwned("Pirate"), 3);

    sent.clear();
    // No running event stores duplicates here, so the refused part does not even produce a
    // "duplicate" message.
    EXPECT_FALSE(c.AddHatToInventory({"Pirate", "RadirEvar"}, "Shop", std::nullopt));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(f.section->data->OwnedParts.size(), 3u);
    EXPECT_EQ(c.GetCompletedSetsCount(), 2) << "a rewarded id outside the library does not count";
}

TEST_F(Inventory, AnEntryOfAmountZeroIsNotOwnedAndALevelPickupNamesTheLevelBefore) {
    auto& c = *f.controller;
    f.Own("Royal", "DarEzid", CostumeEvolutionTier::Basic, 0);
    EXPECT_FALSE(c.IsPartOwned({"Royal", "DarEzid"}));
    // Two different rules: owning a part needs an amount above zero, while the question about the
    // set is satisfied by the mere entry.
    EXPECT_TRUE(c.IsAnyCostumeOwnedOfSet("Royal"));
    // With 12 as the last unlocked level, the pickup is reported for level 11. The Shop reward in
    // the test above carries 0 instead.
    f.progress->progress->LastRunUnlocked = 12;
    EXPECT_TRUE(c.AddHatToInventory({"Royal", "DarEzid"}, "LevelPickup", std::nullopt));
    // The entry of amount 0 is not topped up. A second entry for the same part is appended behind
    // it, so index 1 holds the new one.
    ASSERT_EQ(f.section->data->OwnedParts.size(), 2u);
    EXPECT_EQ(f.section->data->OwnedParts[1].Amount, 1);
    EXPECT_EQ(sent.front(), "rewarded Royal/DarEzid LevelPickup 11");
}

TEST_F(Inventory, EquippingReplacesTheBirdsPartAndRepeatsSendNothing) {
    auto& c = *f.controller;
    // Nothing is owned in this test, so equipping does not depend on ownership. Both hats belong
    // to the same bird, hence the second replaces the first.
    c.Equip({"Pirate", "DarEzid"});
    c.Equip({"Royal", "DarEzid"});
    c.Equip({"Royal", "DarEzid"});
    c.Unequip("ZoruDevu");
    EXPECT_EQ(c.GetEquippedParts(), (std::vector<CostumePartId>{{"Royal", "DarEzid"}}));
    EXPECT_EQ(sent, (std::vector<std::string>{"changed Pirate/DarEzid", "changed Royal/DarEzid"}));
    c.Unequip("DarEzid");
    // Taking a hat off sends an event whose part id has neither set nor bird, whereas the getter
    // below still fills in the bird and leaves only the id invalid.
    EXPECT_EQ(sent.back(), "changed /");
    const CostumePartId bare = c.GetEquippedPartForBird("DarEzid");
    EXPECT_EQ(bare.BirdId, "DarEzid");
    EXPECT_FALSE(bare.IsValid());
}

TEST_F(Inventory, AResetOwnsTheFreePartsAndStripsUnreleasedAndDeprecatedSets) {
    // The reset hands out parts of tiers priced 0. Free is put in the Rare tier for this, and
    // Pirate, whose parts stay unowned, shows that other tiers are not given away.
    f.gameData->costumes->Tiers["Rare"].Price = 0;
    f.loader->sets["Free"] = MakeSet("Free", {"DarEzid", "ZoruDevu"});
    f.loader->sets["Old"] = MakeSet("Old", {"DarEzid"});
    f.Library({Released("Pirate"), Released("Royal"), Released("Free", CostumeTierId::Rare), Released("Old")});
    auto& data = *f.section->data;
    f.Own("Old", "DarEzid");
    data.SetsReceivedRewardFor = {"Old", "Royal"};
    // The equipped list is filtered by set and not by part: Royal/RadirEvar survives although it
    // is not owned and the Royal set has no part for that bird.
    data.EquippedParts = {{"Old", "DarEzid"}, {"Gone", "ZoruDevu"}, {"Royal", "RadirEvar"}};
    f.controller->OnPlayerDataReset();
    EXPECT_TRUE(f.controller->IsPartOwned({"Free", "DarEzid"}));
    EXPECT_TRUE(f.controller->IsPartOwned({"Free", "ZoruDevu"}));
    EXPECT_FALSE(f.controller->IsPartOwned({"Pirate", "DarEzid"}));
    EXPECT_FALSE(f.controller->IsAnyCostumeOwnedOfSet("Old"));
    EXPECT_EQ(data.SetsReceivedRewardFor, std::vector<std::string>{"Royal"});
    EXPECT_EQ(data.EquippedParts, (std::vector<CostumePartId>{{"Royal", "RadirEvar"}}));
    // The reset completes the Free set as a side effect, yet it stays silent: neither rewards nor
    // completions nor equipment changes are sent.
    EXPECT_TRUE(sent.empty());
}

TEST_F(Inventory, TheCrownPatchGivesTheRoyalHatOnceToACrownHolder) {
    PlayerData document;
    document.PlayerProgress = std::make_shared<Player::PlayerProgress>();
    f.controller->Patch(document);
    // Without the crown bonus the patch may leave the costume section null or empty; both are
    // accepted.
    EXPECT_FALSE(document.CostumeData && !document.CostumeData->OwnedParts.empty());
    document.PlayerProgress->UnlockedFeatureBonuses = {Player::FeatureBonus::RodeCrown};
    f.controller->Patch(document);
    // The repeated call proves the patch can run again on the same document: a second entry or a
    // raised amount would break the comparison below.
    f.controller->Patch(document);
    ASSERT_TRUE(document.CostumeData);
    EXPECT_EQ(document.CostumeData->OwnedParts,
              std::vector<OwnedCostumePart>{OwnedCostumePart("Royal", "DarEzid", 1, CostumeEvolutionTier::Basic)});
    // Any entry of it counts, whatever its amount.
    document.CostumeData->OwnedParts = {OwnedCostumePart("Royal", "DarEzid", 0, CostumeEvolutionTier::Basic)};
    f.controller->Patch(document);
    EXPECT_EQ(document.CostumeData->OwnedParts.size(), 1u);
}

TEST(PersistentCostumeDataTests, AMergeTakesTheLargerOfEachAndKeepsTheUnknownKeysOfBothCopies) {
    auto read = [](const char* text) {
        return std::make_shared<PersistentCostumeData>(Runtime::Json::Deserialize<PersistentCostumeData>(text));
    };
    auto local = read(R"({
        "SetsReceivedRewardFor": ["Pirate"],
        "OwnedParts": [{"SetId": "Pirate", "BirdId": "DarEzid", "Amount": 1, "EvolutionTier": "Upgraded"}],
        "EquippedParts": [{"SetId": "Pirate", "BirdId": "DarEzid"}],
        "ClaimedCostumeEvolutionUpgrades": {"Pirate": 1, "Chef": 2},
        "LocalOnly": 1, "Both": "local"})");
    auto remote = read(R"({
        "SetsReceivedRewardFor": ["Royal", "Pirate"],
        "OwnedParts": [{"SetId": "Pirate", "BirdId": "DarEzid", "Amount": 2, "EvolutionTier": "Basic"},
                       {"SetId": "Royal", "BirdId": "DarEzid", "Amount": 1, "EvolutionTier": "Final"}],
        "EquippedParts": [{"SetId": "Royal", "BirdId": "DarEzid"}, {"SetId": "Royal", "BirdId": "ZoruDevu"}],
        "ClaimedCostumeEvolutionUpgrades": {"Pirate": 2},
        "HasAutoConsumed": true,
        "RemoteOnly": [1], "Both": "remote"})");
    auto merged = std::dynamic_pointer_cast<PersistentCostumeData>(local->Resolve(remote));
    ASSERT_TRUE(merged);
    EXPECT_NE(merged, local);
    // Amount and tier are merged independently: Pirate takes amount 2 from the remote copy and
    // Upgraded from the local one, a pair that neither copy held. Royal exists only remotely and
    // is added behind.
    EXPECT_EQ(merged->OwnedParts,
              (std::vector<OwnedCostumePart>{{"Pirate", "DarEzid", 2, CostumeEvolutionTier::Upgraded},
                                             {"Royal", "DarEzid", 1, CostumeEvolutionTier::Final}}));
    // Equipment is merged per bird. DarEzid keeps the local Pirate hat, and the remote copy only
    // fills in ZoruDevu, which has nothing locally.
    EXPECT_EQ(merged->EquippedParts, (std::vector<CostumePartId>{{"Pirate", "DarEzid"}, {"Royal", "ZoruDevu"}}));
    EXPECT_EQ(merged->SetsReceivedRewardFor, (std::vector<std::string>{"Pirate", "Royal"}));
    // The larger claim count wins, 2 over the local 1. Chef is missing remotely and keeps its
    // local 2.
    EXPECT_EQ(merged->ClaimedCostumeEvolutionUpgrades.at("Pirate"), 2);
    EXPECT_EQ(merged->ClaimedCostumeEvolutionUpgrades.at("Chef"), 2);
    EXPECT_TRUE(merged->HasAutoConsumed);
    const auto& kept = merged->UnknownData().Get();
    EXPECT_EQ(kept.at("LocalOnly"), 1);
    EXPECT_EQ(kept.at("RemoteOnly"), nlohmann::ordered_json::array({1}));
    // For an unknown key found in both copies the local value wins, so the result depends on which
    // copy Resolve is called on.
    EXPECT_EQ(kept.at("Both"), "local");
    // Written back after the section's own members.
    const auto written = nlohmann::ordered_json::parse(Runtime::Json::Serialize(*merged));
    EXPECT_TRUE(written.contains("RemoteOnly"));
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
