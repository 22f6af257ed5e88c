/*
 * Checks how costume parts move through the Basic, Upgraded and Final tiers, and how sets whose
 * birds have all moved up earn slingshot upgrades. The evolution, costume and slingshot
 * controllers all work on one owned-data section, so a tier written through one is read back
 * through another or straight from the stored entries. Each set has a highest released tier that
 * limits its parts. Slingshot claims are counted per set in the same section, and the automatic
 * claim does its work while its result is being walked.
 */
#include <gtest/gtest.h>

#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes {
namespace {

using namespace Testing;

// The three sets cover the limits the tests need: Pirate stops at Upgraded, Royal reaches Final
// and has a third bird, and Empty is released up to Final but has no parts.
struct Evolutions : ::testing::Test {
    Evolutions() {
        f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid", "ZoruDevu", "GuestBird"});
        f.loader->sets["Empty"] = MakeSet("Empty", {});
        f.Library({Released("Pirate", CostumeTierId::Common, CostumeEvolutionTier::Upgraded),
                   Released("Royal", CostumeTierId::Common, CostumeEvolutionTier::Final),
                   Released("Empty", CostumeTierId::Common, CostumeEvolutionTier::Final)});
    }
    // The controller is built on the fixture's own section, so parts owned before or after this
    // call count alike, and claims can be read from f.section.
    std::shared_ptr<CostumeSlingshotUpgradeController> Slingshot() {
        return std::make_shared<CostumeSlingshotUpgradeController>(f.evolution, f.section, f.released, f.controller);
    }
    Costumes f;
};

TEST_F(Evolutions, AnUnownedPartHasNoEvolutionAndUpgradingItAddsAnEntryOfAmountZero) {
    auto& e = *f.evolution;
    // Starting from Final proves that the failing call itself writes Basic into the argument; it
    // does not just leave it alone.
    CostumeEvolutionTier tier = CostumeEvolutionTier::Final;
    EXPECT_FALSE(e.TryGetOwnedEvolution({"Pirate", "DarEzid"}, tier));
    EXPECT_EQ(tier, CostumeEvolutionTier::Basic);
    tier = CostumeEvolutionTier::Final;
    EXPECT_FALSE(e.TryGetNextEvolution({"Pirate", "DarEzid"}, tier));
    EXPECT_EQ(tier, CostumeEvolutionTier::Basic);
    EXPECT_FALSE(e.TryGetPreviousEvolution({"Pirate", "DarEzid"}, tier));

    EXPECT_EQ(e.UpgradeCostumeEvolution({"Pirate", "DarEzid"}), CostumeEvolutionTier::Upgraded);
    // An entry is not the same as ownership: the upgrade stores a tier with amount 0, and
    // IsPartOwned still answers false. Code that looks only for an entry would take this part as
    // owned.
    EXPECT_EQ(f.section->data->OwnedParts,
              (std::vector<OwnedCostumePart>{{"Pirate", "DarEzid", 0, CostumeEvolutionTier::Upgraded}}));
    EXPECT_FALSE(f.controller->IsPartOwned({"Pirate", "DarEzid"}));
    // Unlike UpgradeCostumeEvolution, this call does not create an entry for a part that is not
    // there; it throws.
    EXPECT_THROW(e.GiveAllPriorEvolutions({"Royal", "DarEzid"}, CostumeEvolutionTier::Final),
                 Runtime::InvalidOperationException);
}

TEST_F(Evolutions, ASetReleasedToUpgradedUpgradesOnceAndThenFails) {
    auto& e = *f.evolution;
    f.Own("Pirate", "DarEzid");
    CostumeEvolutionTier tier{};
    EXPECT_TRUE(e.TryGetNextEvolution({"Pirate", "DarEzid"}, tier));
    EXPECT_EQ(tier, CostumeEvolutionTier::Upgraded);
    EXPECT_EQ(e.UpgradeCostumeEvolution({"Pirate", "DarEzid"}), CostumeEvolutionTier::Upgraded);
    EXPECT_TRUE(e.IsMaxEvolutionOwned({"Pirate", "DarEzid"}));
    EXPECT_FALSE(e.TryGetNextEvolution({"Pirate", "DarEzid"}, tier));
    // A false result does not imply Basic. For an owned part at its set's highest tier the
    // argument reads Upgraded, while for an unowned part it reads Basic.
    EXPECT_EQ(tier, CostumeEvolutionTier::Upgraded);
    // Caught by hand because the message matters too: it names the set, the bird and the highest
    // released tier.
    try {
        e.UpgradeCostumeEvolution({"Pirate", "DarEzid"});
        ADD_FAILURE() << "the second upgrade went through";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Tried to upgrade full upgraded costume Pirate DarEzid with max evolution Upgraded");
    }
    // The refused upgrade must leave the stored tier as it was.
    EXPECT_EQ(f.section->data->OwnedParts.front().EvolutionTier, CostumeEvolutionTier::Upgraded);
    EXPECT_TRUE(e.IsEvolutionReleased("Pirate", CostumeEvolutionTier::Upgraded));
    EXPECT_FALSE(e.IsEvolutionReleased("Pirate", CostumeEvolutionTier::Final));
    {
        // The braces keep the expected error to the single lookup of an unknown set, which logs
        // and answers false without throwing.
        TestSupport::ExpectLoggedErrors expected(
            "Trying to get a max tier for costume Nowhere DarEzid that is not released");
        EXPECT_FALSE(e.HasAnyEvolution({"Nowhere", "DarEzid"}));
    }
}

TEST_F(Evolutions, PriorEvolutionsStopBelowTheTargetAndOnlyCoreBirdsCount) {
    auto& e = *f.evolution;
    f.Own("Royal", "DarEzid");
    f.Own("Royal", "ZoruDevu", CostumeEvolutionTier::Final);
    f.Own("Royal", "GuestBird", CostumeEvolutionTier::Final);
    e.GiveAllPriorEvolutions({"Royal", "DarEzid"}, CostumeEvolutionTier::Upgraded);
    // The target tier itself is not given. With target Upgraded the highest prior tier is Basic,
    // which the part already has; with target Final it rises to Upgraded.
    EXPECT_EQ(f.section->data->OwnedParts[0].EvolutionTier, CostumeEvolutionTier::Basic);
    e.GiveAllPriorEvolutions({"Royal", "DarEzid"}, CostumeEvolutionTier::Final);
    EXPECT_EQ(f.section->data->OwnedParts[0].EvolutionTier, CostumeEvolutionTier::Upgraded);
    // At Final, ZoruDevu and GuestBird both qualify, but the guest is left out, so the count is 1.
    // At Upgraded, DarEzid counts and so does ZoruDevu, because a higher tier satisfies a lower
    // one, which makes 2.
    EXPECT_EQ(e.GetAllOwnedEvolutionParts("Royal", CostumeEvolutionTier::Final), 1);
    EXPECT_EQ(e.GetAllOwnedEvolutionParts("Royal", CostumeEvolutionTier::Upgraded), 2);

    // Through the costume controller an unowned part is given first.
    f.controller->AddCostumeAndPriorEvolutions({"Pirate", "ZoruDevu"}, CostumeEvolutionTier::Upgraded, nullptr);
    // Going through this controller leaves a real copy behind, not the amount-zero entry that a
    // bare upgrade of an unowned part creates.
    EXPECT_TRUE(f.controller->IsPartOwned({"Pirate", "ZoruDevu"}));
}

TEST_F(Evolutions, TheTextsOfAnEvolutionNameTheBirdByItsTableName) {
    // Without texts the store answers each key itself.
    Frameworks::Localization::LocalizationStore::Reset();
    // The store is reached through a static call, so texts loaded elsewhere in the process could
    // otherwise replace the raw keys compared below.
    CostumeEvolutionLocalizationHelper helper;
    EXPECT_EQ(helper.GetEvolutionName({"Pirate", "DarEzid"}), "Hat-Upgrade");
    EXPECT_EQ(helper.GetEvolutionDescription({"Pirate", "DarEzid"}), "Hat-Upgrade-Description-Korrin");
    EXPECT_EQ(helper.GetEvolutionDescription({"Pirate", "ZoruDevu"}), "Hat-Upgrade-Description-Trivo");
    // GuestBird has no table name, so a description for it cannot be built and the lookup throws.
    EXPECT_THROW(helper.GetEvolutionDescription({"Pirate", "GuestBird"}), Runtime::KeyNotFoundException);
    // The analytics text keeps the bird's id, DarEzid, where the description key uses the table
    // name Korrin.
    EXPECT_EQ(EvolutionAnalyticsHelper::GetAnalyticsDetailsForPurchasedEvolution({"Pirate", "DarEzid"},
                                                                                 CostumeEvolutionTier::Upgraded),
              "Pirate_Upgraded_DarEzid");
}

TEST_F(Evolutions, ASetWhoseBirdsAllReachFinalEarnsTwoUpgradesAndALaggingBirdBlocksItsSet) {
    f.Own("Royal", "DarEzid", CostumeEvolutionTier::Final);
    f.Own("Royal", "ZoruDevu", CostumeEvolutionTier::Final);
    f.Own("Royal", "GuestBird", CostumeEvolutionTier::Final);
    f.Own("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded);
    auto slingshot = Slingshot();
    // One missing part is enough to block a set, even with the other bird already at Upgraded.
    EXPECT_FALSE(slingshot->HasUpgradeForCostume("Pirate")) << "ZoruDevu does not own its part";
    EXPECT_FALSE(slingshot->HasUpgradeForCostume("Empty")) << "no birds declared";
    EXPECT_TRUE(slingshot->HasUnclaimedEvolutionUpgrades());

    std::vector<std::string> claimed;
    // Royal appears twice because each step above Basic is a claim of its own: one for Upgraded,
    // one for Final.
    for (const std::string& id : slingshot->AutoClaimEvolutionUpgrades()) claimed.push_back(id);
    EXPECT_EQ(claimed, (std::vector<std::string>{"Royal", "Royal"}));
    EXPECT_EQ(f.section->data->ClaimedCostumeEvolutionUpgrades.at("Royal"), 2);
    EXPECT_EQ(slingshot->EvolutionUpgradesCount(), 2);
    EXPECT_TRUE(f.section->data->HasAutoConsumed);
    EXPECT_FALSE(slingshot->HasUnclaimedEvolutionUpgrades());
    int32_t count = 0;
    for (const std::string& id : slingshot->AutoClaimEvolutionUpgrades()) claimed.push_back(id);
    EXPECT_EQ(claimed.size(), 2u);

    // A later evolution is still claimable by hand.
    f.Own("Pirate", "ZoruDevu", CostumeEvolutionTier::Upgraded);
    // A finished automatic claim does not close off claims by hand. Pirate now has both birds at
    // Upgraded, which is worth exactly one upgrade, so the second attempt fails and count stays 1.
    EXPECT_TRUE(slingshot->TryClaimUpgrade("Pirate", count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(slingshot->TryClaimUpgrade("Pirate", count));
    EXPECT_EQ(count, 1);
}

TEST_F(Evolutions, AnAbandonedAutomaticClaimKeepsItsClaimsAndALaterWalkGoesOn) {
    // The order of these calls matters: Royal's ZoruDevu becomes OwnedParts[1], which is edited
    // directly further down.
    f.Own("Royal", "DarEzid", CostumeEvolutionTier::Final);
    f.Own("Royal", "ZoruDevu", CostumeEvolutionTier::Upgraded);
    f.Own("Royal", "GuestBird", CostumeEvolutionTier::Final);
    f.Own("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded);
    f.Own("Pirate", "ZoruDevu", CostumeEvolutionTier::Upgraded);
    auto slingshot = Slingshot();
    {
        // Only the first id is taken before the walk is dropped at the end of the block. The walk
        // needs a name because the iterator refers to it.
        auto walk = slingshot->AutoClaimEvolutionUpgrades();
        auto it = walk.begin();
        // Must be an assertion that stops the test, since the next line dereferences the iterator.
        ASSERT_NE(it, walk.end());
        EXPECT_EQ(*it, "Pirate");
    }
    // The flag is set only when a walk runs to its end, while each claim is already stored by the
    // time its id is handed out. Stopping early therefore neither loses nor repeats Pirate's
    // claim.
    EXPECT_FALSE(f.section->data->HasAutoConsumed);
    EXPECT_EQ(f.section->data->ClaimedCostumeEvolutionUpgrades.at("Pirate"), 1);

    // The set rises to Final meanwhile: one more claim.
    f.section->data->OwnedParts[1].EvolutionTier = CostumeEvolutionTier::Final;
    std::vector<std::string> rest;
    for (const std::string& id : slingshot->AutoClaimEvolutionUpgrades()) rest.push_back(id);
    EXPECT_EQ(rest, (std::vector<std::string>{"Royal", "Royal"}));
    EXPECT_TRUE(f.section->data->HasAutoConsumed);
    // One claim from the abandoned walk for Pirate plus two from the second walk for Royal.
    EXPECT_EQ(slingshot->EvolutionUpgradesCount(), 3);
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
