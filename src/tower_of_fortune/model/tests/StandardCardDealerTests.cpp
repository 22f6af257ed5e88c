// The standard dealer's hands: prices, kinds, the pig, the detector, food, jackpot floors and
// the replacement of owned costumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/RewardData.h"
#include "runtime/Guid.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/model/cards/StandardCardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace Testing;
namespace Ev = GameServer::Common::Models::Events;
using Food = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;

// The dealer shares these objects through pointers, so a test can still change a fake after the
// dealer is made, as the pig detector test does. The replacement provider gets the same factory
// and costume events as the dealer, so one setting steers both.
struct StandardCardDealerTestsDealerFixture {
    std::shared_ptr<RezidEdUrereruConfiguration> config = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<FakePlayerCards> cards = std::make_shared<FakePlayerCards>();
    std::shared_ptr<FakeCostumeEvents> costumes = std::make_shared<FakeCostumeEvents>();
    std::shared_ptr<FakeDetectorReplacer> detector = std::make_shared<FakeDetectorReplacer>();
    std::shared_ptr<FakeTowerRewardFactory> factory = std::make_shared<FakeTowerRewardFactory>();
    std::shared_ptr<Flock::CostumeConfiguration> costumeConfig = std::make_shared<Flock::CostumeConfiguration>();
    std::vector<FloorRewardInfo> jackpots;

    StandardCardDealer Dealer() {
        return StandardCardDealer(config, cards, costumes, jackpots, detector, factory,
                                  std::make_shared<CostumeRewardReplacementProvider>(factory, costumes, costumeConfig));
    }
};

// With these fakes a deal completes at once, so the result can be read directly. Passing the same
// generator to several calls continues its sequence instead of restarting it.
Cards::CardHand Deal(StandardCardDealer& dealer, int32_t floor, int32_t jackpotsPassed,
                     std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random,
                     std::optional<Food> food = std::nullopt) {
    auto task = dealer.BuildAsync(floor, jackpotsPassed, food, std::move(random));
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

struct Counts {
    int rewards = 0, pigs = 0, detectors = 0, lucky = 0;
};
// Lucky is counted besides the kind, not instead of it: four rewards with one lucky draw means
// four cards, not five.
Counts CountOf(const Cards::CardHand& hand) {
    Counts counts;
    for (const Cards::CardPtr& card : hand.Cards()) {
        if (dynamic_cast<Cards::RewardCard*>(card.get())) ++counts.rewards;
        if (dynamic_cast<Cards::PigCard*>(card.get())) ++counts.pigs;
        if (dynamic_cast<PigDetectorCard*>(card.get())) ++counts.detectors;
        if (card->IsLuckyDraw()) ++counts.lucky;
    }
    return counts;
}

TEST(StandardCardDealerTest, AverageCostFollowsThePriceListAndClampsItsIndex) {
    StandardCardDealerTestsDealerFixture f;
    StandardCardDealer dealer = f.Dealer();
    // The divisions are whole-number ones: 20 / 4 / 2 gives 2, not 2.5, and 50 / 4 gives 12.
    EXPECT_EQ(dealer.AverageFloorCost(1, 0), 2);      // (20 / 4) / 2 on the grace floor
    EXPECT_EQ(dealer.AverageFloorCost(2, 0), 5);      // 20 / 4
    EXPECT_EQ(dealer.AverageFloorCost(6, 1), 5);      // (6 - 1 - 1 - 1) / 4 = 0
    EXPECT_EQ(dealer.AverageFloorCost(10, 1), 12);    // index 1: 50 / 4
    EXPECT_EQ(dealer.AverageFloorCost(60, 11), 800);  // index 11, limited to 7: 3200 / 4
    // Without grace floors the price of floor 1 is no longer halved, so 20 / 4 gives 5 where the
    // first dealer gave 2.
    f.config->AmountOfGraceFloors = 0;
    StandardCardDealer noGrace = f.Dealer();
    EXPECT_EQ(noGrace.AverageFloorCost(1, 3), 5);  // a negative index takes the first price
}

TEST(StandardCardDealerTest, GraceFloorDealsFourRewardsAndLaterFloorsAPig) {
    StandardCardDealerTestsDealerFixture f;
    StandardCardDealer dealer = f.Dealer();
    auto random = SeededRandom(11);

    Cards::CardHand first = Deal(dealer, 1, 0, random);
    Counts one = CountOf(first);
    EXPECT_EQ(one.rewards, 4);
    EXPECT_EQ(one.pigs, 0);
    EXPECT_EQ(one.lucky, 1);
    for (const auto& call : f.factory->calls) EXPECT_FLOAT_EQ(call.averageCost, 2.0f);

    // Forgets the first floor's calls, so the checks below see floor 2 alone.
    f.factory->calls.clear();
    Counts two = CountOf(Deal(dealer, 2, 0, random));
    EXPECT_EQ(two.rewards, 3);
    EXPECT_EQ(two.pigs, 1);
    EXPECT_EQ(two.lucky, 1);
    // Four cards but three calls: the pig needs no reward from the factory.
    ASSERT_EQ(f.factory->calls.size(), 3u);
    int best = 0;
    for (const auto& call : f.factory->calls) {
        EXPECT_FLOAT_EQ(call.averageCost, 5.0f);
        // Adds up a flag, so the sum of 1 means that exactly one of the three rewards was asked
        // for as the best.
        best += call.best;
    }
    EXPECT_EQ(best, 1);

    // The detector takes the place of a reward card, not of the pig: three rewards and a pig
    // become two rewards, a detector and a pig.
    f.detector->detector = PigDetector::Detector{};
    Counts withDetector = CountOf(Deal(dealer, 3, 0, random));
    EXPECT_EQ(withDetector.rewards, 2);
    EXPECT_EQ(withDetector.detectors, 1);
    EXPECT_EQ(withDetector.pigs, 1);
}

TEST(StandardCardDealerTest, KindsAreGemsFeathersAndASpellOnlyWithTheCard) {
    StandardCardDealerTestsDealerFixture f;
    f.config->FeatherRewardType = RewardType::RainbowFeathers;
    f.cards->cards = {"MagicDuck"};
    StandardCardDealer dealer = f.Dealer();
    Deal(dealer, 1, 0, SeededRandom(3));
    // A multiset ignores the order of the calls but keeps repeats, so the two feather cards must
    // both be there. They have the configured feather type.
    std::multiset<RewardType> kinds;
    for (const auto& call : f.factory->calls) kinds.insert(call.type);
    EXPECT_EQ(kinds, (std::multiset<RewardType>{RewardType::HardCurrency, RewardType::RainbowFeathers,
                                                RewardType::RainbowFeathers, RewardType::Spell}));
}

TEST(StandardCardDealerTest, OneSeedGivesTheSameHandsFloorAfterFloor) {
    // Builds its own fixture, dealer and generator on each call, so two runs have only the seed in
    // common.
    auto describe = [](int32_t seed) {
        StandardCardDealerTestsDealerFixture f;
        f.cards->cards = {"MagicDuck"};
        StandardCardDealer dealer = f.Dealer();
        // One generator serves all twelve floors. A floor that drew one number more or less would
        // shift the draws of the floors after it.
        auto random = SeededRandom(seed);
        std::vector<std::string> hands;
        for (int32_t floor = 1; floor <= 12; ++floor) {
            std::string hand;
            // Held in a variable so that the hand outlives the loop over its cards.
            const Cards::CardHand dealt = Deal(dealer, floor, floor / 5, random);
            for (const Cards::CardPtr& card : dealt.Cards()) {
                // The asterisk records the lucky draw, so the comparison covers the mark as well
                // as the kinds and their order.
                if (auto* reward = dynamic_cast<Cards::RewardCard*>(card.get()))
                    hand += Runtime::EnumToString(reward->Reward()->RewardType()) + (card->IsLuckyDraw() ? "*" : "");
                else hand += "pig";
                hand += ",";
            }
            hands.push_back(hand);
        }
        return hands;
    };
    const auto first = describe(42);
    EXPECT_EQ(first, describe(42));
    EXPECT_NE(first, describe(43));
}

TEST(StandardCardDealerTest, FoodTakesOneRewardCardAndKeepsItsMark) {
    StandardCardDealerTestsDealerFixture f;
    StandardCardDealer dealer = f.Dealer();
    Food food;
    food.Id = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    food.Amount = 7;
    Cards::CardHand hand = Deal(dealer, 2, 0, SeededRandom(5), food);
    int foods = 0;
    int lucky = 0;
    for (const Cards::CardPtr& card : hand.Cards()) {
        auto* reward = dynamic_cast<Cards::RewardCard*>(card.get());
        if (!reward) continue;
        // Counted before the food check, so a lucky mark on the food card is included. The total
        // must stay 1 whichever card the food replaces.
        lucky += card->IsLuckyDraw();
        if (reward->Reward()->RewardType() != RewardType::Food) continue;
        ++foods;
        EXPECT_EQ(reward->Reward()->Amount(), 7);
    }
    EXPECT_EQ(foods, 1);
    EXPECT_EQ(lucky, 1);
    // The food reward is the last one requested, after the ordinary rewards. Its metadata carries
    // the entry's id as text.
    const auto& call = f.factory->calls.back();
    EXPECT_EQ(call.type, RewardType::Food);
    EXPECT_EQ(Rewards::Unbox<std::string>(call.metadata.at("ClaimIds")), food.Id.ToString());

    // No reward card to carry it: no food, and the hand still deals.
    f.config->CardCount = 1;
    f.factory->calls.clear();
    StandardCardDealer tiny = f.Dealer();
    Counts counts = CountOf(Deal(tiny, 2, 0, SeededRandom(5), food));
    EXPECT_EQ(counts.rewards, 0);
    EXPECT_EQ(counts.pigs, 1);
    EXPECT_TRUE(f.factory->calls.empty());
}

TEST(StandardCardDealerTest, JackpotFloorDealsItsPairsAndTheEventHatsDrop) {
    StandardCardDealerTestsDealerFixture f;
    auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
    configuration->SetHatSetId("Crown");
    // Listed before the matching entry, so code that took the first drop instead of the one for
    // floor 5 would give 5, not 30.
    Ev::HatDropInfo elsewhere;
    elsewhere.Floor = 10;
    elsewhere.DropChance = 5;
    Ev::HatDropInfo here;
    here.Floor = 5;
    here.DropChance = 30;
    configuration->SetHatDropInfos(std::vector<Ev::HatDropInfo>{elsewhere, here});
    f.costumes->event = MakeLiveEvent(Ev::EventType::TOFCostumeEvent, configuration);
    f.costumes->eventHatSet = "Crown";
    // Three cards tell the cases apart: gems are no hat, the Crown hat belongs to the event's set,
    // and the Other hat does not. Only tier 2 may be marked as an event hat.
    f.jackpots = {{5,
                   {{MakeReward(RewardType::HardCurrency, 50), 1, nullptr},
                    {std::make_shared<HatReward>("Crown", "red"), 2, nullptr},
                    {std::make_shared<HatReward>("Other", "red"), 3, nullptr}}},
                  {15, {{std::make_shared<HatReward>("Crown", "blue"), 4, nullptr}}}};
    StandardCardDealer dealer = f.Dealer();

    Cards::CardHand hand = Deal(dealer, 5, 0, SeededRandom(1));
    Counts counts = CountOf(hand);
    EXPECT_EQ(counts.rewards, 3);
    EXPECT_EQ(counts.pigs + counts.lucky + counts.detectors, 0);
    std::vector<int32_t> tiers;
    for (const Cards::CardPtr& card : hand.Cards()) {
        auto* reward = dynamic_cast<Cards::RewardCard*>(card.get());
        tiers.push_back(reward->Tier());
        EXPECT_EQ(reward->IsEventHat(), reward->Tier() == 2);
        if (reward->Tier() == 2) {
            ASSERT_TRUE(reward->HatEventDropInfo().has_value());
            EXPECT_EQ(reward->HatEventDropInfo()->DropChance, 30);
        } else {
            EXPECT_FALSE(reward->HatEventDropInfo().has_value());
        }
    }
    // Sorted because the test does not rely on the order in which the pairs are dealt.
    std::sort(tiers.begin(), tiers.end());
    EXPECT_EQ(tiers, (std::vector<int32_t>{1, 2, 3}));
    // Jackpot rewards come ready-made from the list, so the factory is not asked for any.
    EXPECT_TRUE(f.factory->calls.empty());

    // An event hat the event has no drop for on its floor is dealt without one.
    Cards::CardHand other = Deal(dealer, 15, 2, SeededRandom(1));
    auto* hat = dynamic_cast<Cards::RewardCard*>(other.Cards().at(0).get());
    EXPECT_TRUE(hat->IsEventHat());
    EXPECT_FALSE(hat->HatEventDropInfo().has_value());
}

TEST(StandardCardDealerTest, AFailingRewardFailsTheDeal) {
    StandardCardDealerTestsDealerFixture f;
    f.factory->fail = true;
    StandardCardDealer dealer = f.Dealer();
    // Called outside the expectation: the error has to arrive in the returned task, and a throw
    // from the call itself would fail the test.
    auto task = dealer.BuildAsync(2, 0, std::nullopt, SeededRandom(1));
    EXPECT_THROW(RethrowError(task), Runtime::InvalidOperationException);
}

TEST(StandardCardDealerTest, OwnedCostumesBecomeEventDuplicatesOrTheLastPayout) {
    StandardCardDealerTestsDealerFixture f;
    f.costumeConfig->BlackPearlsDuplicateCostumePayoutPerTier = {50, 100, 250};
    // No event is running yet, so this multiplier must not touch the payout: the last tier's 250
    // stays 250.
    f.costumes->setMultiplier = 9.0f;
    StandardCardDealer dealer = f.Dealer();
    auto hat = std::make_shared<HatReward>("Crown", "red");

    Rewards::RewardPtr pearls = dealer.CreateReplacementRewardForOwnedCostume(hat);
    EXPECT_EQ(pearls->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(pearls->Amount(), 250);

    // A running event that still hands out duplicates keeps the costume's data.
    f.costumes->event =
        MakeLiveEvent(Ev::EventType::TOFCostumeEvent, std::make_shared<Ev::TOFCostumeEventConfiguration>());
    // The event alone is not enough; this flag decides. Once it is cleared below, the same event
    // gives pearls again.
    f.costumes->duplicates = true;
    Rewards::RewardPtr duplicate = dealer.CreateReplacementRewardForOwnedCostume(hat);
    EXPECT_EQ(duplicate->RewardType(), RewardType::DuplicateCostume);
    EXPECT_EQ(duplicate->Amount(), 1);

    f.costumes->duplicates = false;
    EXPECT_EQ(dealer.CreateReplacementRewardForOwnedCostume(hat)->RewardType(), RewardType::BlackPearl);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
