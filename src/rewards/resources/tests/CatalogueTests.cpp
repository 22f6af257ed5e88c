// The built-in resource catalogues and their composite.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/resources/commons/repository/BuiltInResourceRepositories.h"
#include "rewards/resources/commons/repository/CompositeResourceRepository.h"
#include "rewards/resources/commons/resource_caps/ResourceCapResolver.h"
#include "rewards/resources/commons/rewards/ResourceRewardFactory.h"
#include "rewards/resources/tests/ResourceTestSupport.h"

namespace ResourceTesting {
namespace {

using namespace ::Brask::Tezra::Resources::Commons::Repository;
using ::testing::ElementsAre;

// Keeps the order the repository returned, so an ElementsAre over the result checks order as well
// as content. Each record is dereferenced, so a null entry would crash the test rather than fail
// it.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Resource>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record->Id());
    return ids;
}

// Builds new instances on each call. The list order matters to the composite tests, because
// results that span several catalogues come back in this order.
std::vector<std::shared_ptr<IResourceRepositoryAsync>> AllCatalogues() {
    return {std::make_shared<ReadOnlyArenaResourceRepository>(),
            std::make_shared<ReadOnlyDuplicateCostumeCoinsResourceRepository>(),
            std::make_shared<ReadOnlyDuplicateCostumeResourceRepository>(),
            std::make_shared<ReadOnlyEagleCoinResourceRepository>(),
            std::make_shared<ReadOnlyEaglePointResourceRepository>(),
            std::make_shared<ReadOnlyEventResourceRepository>(),
            std::make_shared<ReadOnlyExtraCardResourceRepository>(),
            std::make_shared<ReadOnlyFoodResourceRepository>(),
            std::make_shared<ReadOnlyGachaResourceRepository>(),
            std::make_shared<ReadOnlyInfiniteHeartsResourceRepository>(),
            std::make_shared<ReadOnlyRainbowFeatherResourceRepository>(),
            std::make_shared<ReadOnlySagaEnergyResourceRepository>(),
            std::make_shared<ReadOnlySeasonPassResourceRepository>(),
            std::make_shared<ReadOnlySpellResourceRepository>(),
            std::make_shared<ReadOnlyTofResourceRepository>(),
            std::make_shared<ReadOnlyWalletResourceRepository>()};
}

TEST(BuiltInCatalogueTest, WalletAnswersFromItsTable) {
    ReadOnlyWalletResourceRepository wallet;
    // The expected order is that of the catalogue's table, not alphabetical.
    EXPECT_THAT(Ids(wallet.GetAll()), ElementsAre("ArenaTicket", "HardCurrency", "BlackPearl", "FreeBirdToken",
                                                  "TOFEntryTicket", "TOFExpressTicket", "BirdKey", "ExtraBirdKey"));
    // Identifiers match by exact case, and a miss answers null instead of throwing.
    EXPECT_EQ(wallet.Get("hardcurrency"), nullptr);
    const auto gems = wallet.Get("HardCurrency");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Description, "Gems");
    EXPECT_EQ(gems->CreatedAt(), Runtime::DateTime(2023, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(gems->ModifiedAt(), gems->CreatedAt());
    // The rates are present but empty, which is a different state from the absent reset rate
    // checked below.
    ASSERT_TRUE(gems->ExchangeRates);
    EXPECT_TRUE(gems->ExchangeRates->empty());
    EXPECT_FALSE(gems->ResetRate);
    EXPECT_EQ(wallet.EqualityComparer(), nullptr);
    // A range read follows the table and not the request: BirdKey is asked for first but comes
    // second. The unknown "Nowhere" is dropped without an error or a null entry.
    EXPECT_THAT(Ids(wallet.GetRange({"BirdKey", "ArenaTicket", "Nowhere"})), ElementsAre("ArenaTicket", "BirdKey"));
}

// Sends each identifier through the reward factory and back. A record passes if its identifier
// becomes a reward and that reward yields the same identifier again.
TEST(BuiltInCatalogueTest, EveryIdentifierButOneIsARewardsResource) {
    CompositeResourceRepository all(AllCatalogues());
    ::Brask::Tezra::Resources::Commons::Rewards::ResourceRewardFactory factory;
    ::Brask::Tezra::Resources::Commons::ResourceCaps::ResourceCapResolver caps;
    std::vector<std::string> strays;
    const auto records = all.GetAll();
    // The total over the sixteen catalogues. Adding or removing a built-in record means changing
    // this number.
    EXPECT_EQ(records.size(), 35u);
    for (const auto& record : records) {
        EXPECT_EQ(caps.GetCap(record, Guid()), 0) << record->Id();
        std::optional<::Brask::Tezra::Resources::Commons::Rewards::Reward> reward;
        // A refusal is collected rather than failed on the spot, so that the full set of
        // exceptions can be compared after the loop. The continue is needed because the reward is
        // not to be dereferenced after a refusal.
        if (!factory.TryCreateReward(Resources::ResourceQuantity{record->Id(), 1}, reward)) {
            strays.push_back(record->Id());
            continue;
        }
        EXPECT_EQ(factory.CreateResourceId(*reward), record->Id());
    }
    // An exact list works both ways: a second stray fails here, and so does RainbowFeather once
    // the factory accepts it.
    EXPECT_THAT(strays, ElementsAre("RainbowFeather"));
}

TEST(CompositeCatalogueTest, SearchesAndReadsAcrossMembers) {
    CompositeResourceRepository all(AllCatalogues());
    // The criteria select by date. The wallet's HardCurrency, created and last modified on 1
    // January 2023, falls before this bound and is left out.
    const auto changed = all.GetByCriteria(::Brask::Commons::Blueprints::BlueprintCriteria(
        Runtime::DateTime(2023, 12, 1, 0, 0, 0, Runtime::DateTimeKind::Utc)));
    EXPECT_THAT(Ids(changed), ElementsAre("DuplicateCostumeCoins", "SeasonPassPoints"));
    EXPECT_EQ(all.Get("Spell-Chili")->Description, "Chili Spell");
    EXPECT_EQ(Sync([&] { return all.GetAsync("Nowhere"); }), nullptr);
    // Members answer in the order they were given to the composite, so the request order is lost:
    // Jackpot is asked for first and comes last.
    EXPECT_THAT(Ids(all.GetRange({"Jackpot", "Food", "ArenaCoins"})), ElementsAre("ArenaCoins", "Food", "Jackpot"));

    // The two spell catalogues are separate objects, so dropping one of them cannot rest on
    // pointer identity.
    CompositeResourceRepository twice({std::make_shared<ReadOnlySpellResourceRepository>(),
                                       std::make_shared<ReadOnlyWalletResourceRepository>(),
                                       std::make_shared<ReadOnlySpellResourceRepository>()});
    EXPECT_EQ(twice.Members().size(), 2u);
    // Eight wallet records plus five spells make 13. Had the second spell catalogue been kept, its
    // five records would have made it 18.
    EXPECT_EQ(twice.GetAll().size(), 13u);
    // The first of the equal members keeps its place. If the later one had won, the wallet's
    // ArenaTicket would lead.
    EXPECT_EQ(Ids(twice.GetAll()).front(), "Spell-Blizzard");
}

}  // namespace
}  // namespace ResourceTesting
