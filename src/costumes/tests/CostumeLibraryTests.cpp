/*
 * Tests the released-costume list with its cache, the library built from it, and the tier table.
 * Each test fills the fake loader and the game data first and then calls Library or builds a
 * released controller, because the sets are taken in at that point. The game data object stays
 * shared with the code under test, so several tests change it later to see whether a value is read
 * again. Expected ids are compared as ordered lists, since order is part of the results.
 */
#include <gtest/gtest.h>

#include "costumes/tests/CostumeTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes {
namespace {

using namespace Testing;

// Keeps the order of the sets, so a comparison with the result checks order as well as membership.
std::vector<std::string> Ids(const std::vector<CostumeEvolutionVisuals>& sets) {
    std::vector<std::string> ids;
    for (const auto& set : sets) ids.push_back(set.Id);
    return ids;
}

// The list has three possible sources: the fallback in the master data, a list that was set, and
// the cache. The fallback serves until SetCostumes is called; after that neither a new setup event
// nor a restart brings it back.
TEST(ReleasedCostumesTests, WithoutACacheTheFallbackArrivesWithTheMasterDataAndASetListStays) {
    Costumes f;
    f.gameData->initialized = false;
    f.gameData->costumes->ReleasedCostumesFallback = {Released("Pirate"), Released("Royal")};
    // Each controller gets its own cache object over the same prefs, so whatever reaches the
    // restarted controller has to have passed through the prefs.
    ReleasedCostumeController released(f.gameData, std::make_shared<CostumeCache>(f.prefs));
    EXPECT_TRUE(released.GetCostumeIds().empty());

    f.gameData->initialized = true;
    f.gameData->setup.Raise();
    EXPECT_EQ(released.GetCostumeIds(), (std::vector<std::string>{"Pirate", "Royal"}));

    released.SetCostumes({Released("Chef")});
    // The fallback is changed and the event raised again to show that the handler no longer
    // replaces a list that was set. Chef must stay and Viking must not appear.
    f.gameData->costumes->ReleasedCostumesFallback = {Released("Viking")};
    f.gameData->setup.Raise();
    EXPECT_EQ(released.GetCostumeIds(), std::vector<std::string>{"Chef"});

    // The list is cached: the next start reads it and no longer follows the fallback.
    ReleasedCostumeController restarted(f.gameData, std::make_shared<CostumeCache>(f.prefs));
    EXPECT_EQ(restarted.GetCostumeIds(), std::vector<std::string>{"Chef"});
    EXPECT_THROW(restarted.GetCostume("Viking"), Runtime::KeyNotFoundException);
}

TEST(ReleasedCostumesTests, ADeviceEditedCacheThatIsNoListOfCostumesReadsEmptyAndTheFallbackServes) {
    // From an empty text through wrong JSON shapes to single wrong fields. In most rows the Id is
    // good and just one field is bad, yet the whole list is refused rather than read in part.
    // 99999999999 is a valid JSON number but exceeds 2147483647, the largest 32-bit int.
    const char* corrupt[] = {
        "",
        "not json",
        "{\"Id\": \"Chef\"}",
        "[1, 2]",
        "[{\"Id\": 7}]",
        "[{\"Id\": \"Chef\", \"TierId\": \"NoSuchTier\"}]",
        "[{\"Id\": \"Chef\", \"TierId\": 99999999999}]",
        "[{\"Id\": \"Chef\", \"BirdLineup\": \"DarEzid\"}]",
        "[{\"Id\": \"Chef\", \"BasicReleaseDate\": \"yesterday\"}]",
        "[{\"Id\": \"Chef\", \"PurchasableViaHatShop\": \"yes\"}]",
        "[{\"Id\": \"Chef\", \"EvolutionTiers\": [\"Basic\", {}]}]",
        "[{\"Id\": \"Chef\"}",
    };
    for (const char* text : corrupt) {
        EXPECT_FALSE(CostumeCache::Parse(text).has_value()) << text;
        // A new fixture for each text keeps one row's prefs from reaching the next. Parse is
        // checked by itself first, then the controller over the same text, where Royal can come
        // from nowhere but the fallback.
        Costumes f;
        f.gameData->costumes->ReleasedCostumesFallback = {Released("Royal")};
        f.prefs->values[CostumeCache::Key] = text;
        ReleasedCostumeController released(f.gameData, std::make_shared<CostumeCache>(f.prefs));
        EXPECT_EQ(released.GetCostumeIds(), std::vector<std::string>{"Royal"}) << text;
    }
    // What the writer makes reads back whole.
    Costumes f;
    auto cache = std::make_shared<CostumeCache>(f.prefs);
    auto costume = Released("Chef", CostumeTierId::Vaunty, CostumeEvolutionTier::Upgraded);
    costume.BirdLineup = {"DarEzid", "ZoruDevu"};
    costume.PurchasableViaHatShop = true;
    costume.EvolutionTiers = {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded};
    // One date carries a time and a kind, the other just a day, so both forms have to survive
    // being written and read.
    costume.BasicReleaseDate = Runtime::DateTime(2024, 5, 1, 10, 30, 0, Runtime::DateTimeKind::Utc);
    costume.FinalReleaseDate = Runtime::DateTime(2025, 1, 2);
    cache->SaveCostumes({costume});
    const CostumeList read = cache->LoadCostumes();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].CostumeId(), "Chef");
    EXPECT_EQ(read[0].TierId, CostumeTierId::Vaunty);
    EXPECT_EQ(read[0].EvolutionTier, CostumeEvolutionTier::Upgraded);
    EXPECT_EQ(read[0].BirdLineup, costume.BirdLineup);
    EXPECT_EQ(read[0].EvolutionTiers, costume.EvolutionTiers);
    EXPECT_TRUE(read[0].PurchasableViaHatShop);
    EXPECT_EQ(read[0].BasicReleaseDate, costume.BasicReleaseDate);
    EXPECT_EQ(read[0].FinalReleaseDate, costume.FinalReleaseDate);
}

// Chef comes first as Common and again as Rare. It keeps its first place in the order, before
// Royal, but takes the data of the last record, so the result is Chef, Royal with Chef at Rare.
TEST(ReleasedCostumesTests, ARepeatedIdKeepsTheLaterRecordWithAnErrorLine) {
    Costumes f;
    ReleasedCostumeController released(f.gameData, std::make_shared<NullCostumeCache>());
    TestSupport::ExpectLoggedErrors expected("Released costume Chef is listed twice");
    released.SetCostumes(
        {Released("Chef", CostumeTierId::Common), Released("Royal"), Released("Chef", CostumeTierId::Rare)});
    EXPECT_EQ(released.GetCostumeIds(), (std::vector<std::string>{"Chef", "Royal"}));
    EXPECT_EQ(released.GetReleasedTier("Chef"), CostumeTierId::Rare);
}

// Four sets that differ in one respect each: Pirate is plain, Hidden is loaded but not released,
// Saga is a pickup set, and Excluded is barred from rewards.
TEST(CostumeLibraryTests, AvailabilityFollowsTheReleasedListTheSagaSetsAndTheExclusions) {
    Costumes f;
    f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
    f.loader->sets["Hidden"] = MakeSet("Hidden", {"DarEzid"});
    f.loader->sets["Saga"] = MakeSet("Saga", {"DarEzid"});
    f.loader->sets["Excluded"] = MakeSet("Excluded", {"ZoruDevu"});
    f.gameData->costumes->SagaCostumePickupHatSetIds = {"Saga"};
    f.gameData->costumes->CostumesExcludedFromRewards = {{"Excluded"}};
    f.Library({Released("Pirate", CostumeTierId::Rare), Released("Saga"), Released("Excluded")});
    auto& c = *f.controller;

    EXPECT_EQ(c.GetAllSetIds(), (std::vector<std::string>{"Pirate", "Hidden", "Saga", "Excluded"}));
    // Hidden is missing because it is not released, and Saga because pickups are not enabled yet.
    // Excluded stays: being barred from rewards does not make a set unavailable.
    EXPECT_EQ(Ids(c.GetAllAvailableBasicSets()), (std::vector<std::string>{"Pirate", "Excluded"}));
    // The unreleased set still counts, as Common.
    EXPECT_EQ(Ids(c.GetCostumeSetsForTier(CostumeTierId::Common)),
              (std::vector<std::string>{"Hidden", "Saga", "Excluded"}));
    EXPECT_EQ(Ids(c.GetAllSetsAvailableInShopForTier(CostumeTierId::Rare)), std::vector<std::string>{"Pirate"});
    // Saga is not in the exclusion list; being a pickup set is enough. The same check is repeated
    // after pickups are enabled, and the answer must not change.
    EXPECT_TRUE(c.IsSetExcludedFromRewards("Saga"));
    EXPECT_TRUE(c.IsSetExcludedFromRewards("Excluded"));
    EXPECT_FALSE(c.IsSetExcludedFromRewards("Pirate"));

    // The switch takes effect without loading the library again, so availability has to be worked
    // out at each call.
    f.gameData->costumes->SagaCostumePickupEnabled = true;
    EXPECT_EQ(Ids(c.GetAllAvailableBasicSets()), (std::vector<std::string>{"Pirate", "Saga", "Excluded"}));
    EXPECT_TRUE(c.IsSetExcludedFromRewards("Saga"));

    std::vector<CostumePartId> forDarEzid;
    for (const CostumePartId& part : c.GetAllPartsAvailableForBird("DarEzid")) forDarEzid.push_back(part);
    // Excluded is available too but has no DarEzid part, and Hidden has one but is not released,
    // so two parts remain.
    EXPECT_EQ(forDarEzid, (std::vector<CostumePartId>{{"Pirate", "DarEzid"}, {"Saga", "DarEzid"}}));
    EXPECT_EQ(c.DeprecatedSets(), std::vector<std::string>{"Old"});

    // Copies are deep: changing one leaves the library alone.
    auto copies = c.GetAllSetsCloned();
    // The change is made deep inside the copy, in a part's list of bones. A copy that shared its
    // parts with the library would show it in the look-up below.
    copies[0].BirdParts.begin()->second.BonesToHide.push_back("changed");
    EXPECT_EQ(c.GetPartInfo({"Pirate", "DarEzid"}, CostumeEvolutionTier::Basic)->BonesToHide,
              std::vector<std::string>{"Basic"});
}

TEST(CostumeLibraryTests, MalformedSetsAndMissingPartsAreAnsweredWithoutAFault) {
    Costumes f;
    f.loader->sets["Royal"] =
        MakeSet("Royal", {"DarEzid"}, {CostumeEvolutionTier::Basic, CostumeEvolutionTier::Upgraded});
    // This set has Upgraded but no Basic. Basic is what a missing tier falls back to, so a set
    // without it is left out of the library with an error line.
    f.loader->sets["Broken"] = MakeSet("Broken", {"DarEzid"}, {CostumeEvolutionTier::Upgraded});
    {
        TestSupport::ExpectLoggedErrors expected("Costume set Broken has no Basic evolution");
        f.Library({Released("Royal"), Released("Broken")});
    }
    auto& c = *f.controller;
    EXPECT_EQ(c.GetAllSetIds(), std::vector<std::string>{"Royal"});

    EXPECT_EQ(c.GetPartInfo({"Royal", "DarEzid"}, CostumeEvolutionTier::Upgraded)->BonesToHide,
              std::vector<std::string>{"Upgraded"});
    EXPECT_TRUE(f.logger->WarningsAndErrors().empty());
    // Royal has Basic and Upgraded. A request for Final goes straight to Basic, not to the nearer
    // Upgraded, and leaves one warning. The check before it shows that a tier that is found logs
    // nothing.
    EXPECT_EQ(c.GetPartInfo({"Royal", "DarEzid"}, CostumeEvolutionTier::Final)->BonesToHide,
              std::vector<std::string>{"Basic"});
    EXPECT_EQ(f.logger->WarningsAndErrors(),
              std::vector<std::string>{
                  "Tried to get Final for Royal-DarEzid but wasn't found in manifest. Falling back to Basic"});
    // An unknown bird or an unknown set gives no value instead of an exception, so callers must
    // test the result before using it.
    EXPECT_FALSE(c.GetPartInfo({"Royal", "ZoruDevu"}, CostumeEvolutionTier::Basic).has_value());
    EXPECT_FALSE(c.GetPartInfo({"Nowhere", "DarEzid"}, CostumeEvolutionTier::Basic).has_value());
    EXPECT_TRUE(c.ContainsBirdIdInManifest({"Royal", "DarEzid"}));
    EXPECT_FALSE(c.ContainsBirdIdInManifest({"Royal", "ZoruDevu"}));

    // Adding a tier twice is the caller's fault.
    CostumeEvolutionVisuals upgraded;
    upgraded.Id = "Royal";
    upgraded.EvolutionTier = CostumeEvolutionTier::Upgraded;
    EXPECT_THROW(c.AddSet(upgraded), Runtime::InvalidOperationException);
}

TEST(CostumeLibraryTests, AFailedLoadOrAMissingManifestLeavesTheLibraryAsItWas) {
    Costumes f;
    f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid"});
    f.Library({Released("Pirate")});
    // Royal is added after the first load. If either failed reload took effect, even in part, the
    // list of ids would no longer be just Pirate.
    f.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid"});

    f.loader->loads = false;
    f.controller->LoadCostumeLibrary().Wait();
    EXPECT_EQ(f.controller->GetAllSetIds(), std::vector<std::string>{"Pirate"});

    // The loader works again here, which leaves the missing manifest text as the sole reason for
    // the second failure.
    f.loader->loads = true;
    f.assets->texts.erase("CostumeManifestV2");
    {
        TestSupport::ExpectLoggedErrors expected("Can't load costume library, missing CostumeManifestV2");
        f.controller->LoadCostumeLibrary().Wait();
    }
    EXPECT_EQ(f.controller->GetAllSetIds(), std::vector<std::string>{"Pirate"});
}

// Legendary has no row in the table, so the whole Common row stands in for it, its TierId
// included. That is why Shiny, released as Legendary, costs Common's 0 and the multiplier is 1.5.
TEST(CostumeTierTests, TiersPricesAndTextsComeFromTheTableWithCommonForAnUnconfiguredTier) {
    Costumes f;
    f.gameData->costumes->Tiers["Common"] = Tier(CostumeTierId::Common, 1.5f, 0);
    f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid"});
    f.Library({Released("Pirate", CostumeTierId::Magical), Released("Shiny", CostumeTierId::Legendary)});
    auto& c = *f.controller;
    EXPECT_EQ(c.GetPrice("Pirate"), 100);
    EXPECT_EQ(c.GetPrice("Shiny"), 0);
    const Flock::CostumeTier legendary = f.tiers->GetCostumeTier(CostumeTierId::Legendary);
    EXPECT_EQ(legendary.TierId, CostumeTierId::Common);
    EXPECT_FLOAT_EQ(legendary.Multiplier, 1.5f);
    EXPECT_EQ(legendary.LocalizationKey, "Tier-Common");
    EXPECT_FLOAT_EQ(c.GetMaxScoreMultiplier(), 3.0f);
    EXPECT_EQ(c.GetTierIdByCostumeName("Unreleased"), CostumeTierId::Common);
    EXPECT_EQ(c.GetLocalizedSetNameKey("Royal", false), "SetName-Royal2");
    EXPECT_EQ(c.GetLocalizedSetNameKey("Royal", true), "SetName-Royal");
}

// C has the latest Vaunty date but is sold in the shop, and D is as late but Legendary, so both
// drop out. A and B share 1 May. A wins because it comes first in the library, although the
// released list names B before A.
TEST(CostumeLibraryTests, TheLatestVauntySetNotSoldInTheShopWinsAndTiesKeepLibraryOrder) {
    Costumes f;
    for (const char* id : {"A", "B", "C", "D"}) f.loader->sets[id] = MakeSet(id, {"DarEzid"});
    auto a = Released("A", CostumeTierId::Vaunty);
    auto b = Released("B", CostumeTierId::Vaunty);
    auto c = Released("C", CostumeTierId::Vaunty);
    auto d = Released("D", CostumeTierId::Legendary);
    a.BasicReleaseDate = b.BasicReleaseDate = Runtime::DateTime(2024, 5, 1);
    c.BasicReleaseDate = d.BasicReleaseDate = Runtime::DateTime(2024, 6, 1);
    c.PurchasableViaHatShop = true;
    f.Library({b, a, c, d});
    ASSERT_TRUE(f.controller->GetLatestAQBCostume().has_value());
    EXPECT_EQ(f.controller->GetLatestAQBCostume()->CostumeId(), "A");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
