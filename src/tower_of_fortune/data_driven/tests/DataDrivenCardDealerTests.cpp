// The data-driven dealer: its steps, their draws, the capacity caps and the special cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/data_driven/dealer/CardHandBuilder.h"
#include "tower_of_fortune/data_driven/dealer/DataDrivenCardDealer.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/live_events/TowerManiaJackpotBigReward.h"
#include "tower_of_fortune/model/RezidEdUrereruConfigurationProvider.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {
namespace {

using GameServer::Common::Models::Rewards::RewardType;
using Testing::FakeEventController;
using Testing::FakeTofCostumeEventData;
using Testing::ScriptedRandom;

// A reward naming the resource id (or the type) it was made for.
class MadeReward : public Rewards::BaseReward {
public:
    // The base is built first and gets a copy of the text as its name; the move into the member
    // comes after that, so the parameter is still whole when the base reads it.
    MadeReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount, std::string madeFor)
        : BaseReward(type, amount, madeFor, "description", "art"), madeFor(std::move(madeFor)) {}
    // Shows which form of the factory made the reward: the resource form leaves the id as given,
    // such as gems, while the random form leaves the enum name, such as HardCurrency.
    std::string madeFor;
};

class MadeFoodReward final : public MadeReward, public Rewards::IFoodReward {
public:
    MadeFoodReward(int32_t amount, std::string id)
        : MadeReward(GameServer::Common::Models::Rewards::RewardType::Food, amount, "food"), claimId(std::move(id)) {}
    // Parsed on demand, so a claim id that is not a valid Guid fails here. The raw text stays in
    // claimId, where a test can check its exact form.
    std::vector<Runtime::Guid> ClaimIds() const override { return {Runtime::Guid::Parse(claimId)}; }
    std::string claimId;
};

// Leaves a different mark for each way of making a reward, so a test can tell from the hand which
// form the dealer used. The form that works out amounts from an average cost throws, because the
// dealer is expected to bring its own amounts.
class FakeRewardFactory final : public ITowerRewardFactory {
public:
    // Counts the calls that take the random source; rewards made by resource id or with metadata
    // are not in it.
    int randomRewards = 0;
    Runtime::Task<Rewards::RewardPtr> CreateRewardAsync(std::string resourceId, int32_t amount) override {
        return Runtime::FromResult<Rewards::RewardPtr>(
            std::make_shared<MadeReward>(RewardType::Undefined, amount, resourceId));
    }
    Rewards::RewardPtr CreateReward(RewardType type, int32_t amount, const Rewards::RewardData& metadata) override {
        // The form the pearl provider uses for an owned costume. Food also comes this way and must
        // bring its claim id as text under ClaimIds; any other type throws.
        if (type == RewardType::BlackPearl) return std::make_shared<MadeReward>(type, amount, "blackpearl");
        if (type != RewardType::Food) throw Runtime::NotSupportedException();
        return std::make_shared<MadeFoodReward>(amount, Rewards::Unbox<std::string>(metadata.at("ClaimIds")));
    }
    Rewards::RewardPtr CreateReward(RewardType type, int32_t amount, Tezra::Commons::System::IRandom&) override {
        ++randomRewards;
        return std::make_shared<MadeReward>(type, amount, Runtime::EnumToString(type));
    }
    Rewards::RewardPtr CreateReward(RewardType, bool, float, Tezra::Commons::System::IRandom&) override {
        throw Runtime::NotSupportedException();
    }
};

class FakeTowers final : public Configuration::ITowerConfigProvider {
public:
    // Shared with the dealer, so floors added after the dealer was built are seen by the next
    // read.
    std::shared_ptr<TowerConfig> tower = std::make_shared<TowerConfig>();
    // Set: the read waits for the test.
    std::optional<Runtime::TaskCompletionSource<std::shared_ptr<TowerConfig>>> pending;
    Runtime::Task<std::shared_ptr<TowerConfig>> GetAsync() override {
        // Without a pending source the task is finished at once. With one, the deal stops at this
        // read until the test sets the result.
        return pending ? pending->Task() : Runtime::FromResult(tower);
    }
};

class FakeSettings final : public RezidEdUrereru::Configuration::IRezidEdUrereruConfigurationProvider {
public:
    std::shared_ptr<RezidEdUrereruConfiguration> configuration = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<RezidEdUrereruConfiguration> GetConfiguration() override { return configuration; }
};

class FakeCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    // Off by default, so a test that wants spells dealt has to switch it on; any other card is
    // reported as not owned.
    bool hasMagicDuck = false;
    bool HasCard(const std::string& card) override { return card == "MagicDuck" && hasMagicDuck; }
};

class FakeFood final : public Pet::IFoodController {
public:
    // Handed out for the tower's own source alone, so a dealer asking for another source would
    // find no food. The single-entry getters stay empty, which means that food can reach the hand
    // only through this list or through the entry given to the build.
    std::vector<FoodEntry> entries;
    void UpdatePlayerFood(int32_t, bool) override {}
    void UpdateDailyFood(const std::optional<DailyFoodList>&) override {}
    std::optional<DailyFoodList> DailyFood() const override { return std::nullopt; }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const override {
        return source == FoodSource::RezidEdUrereru ? entries : std::vector<FoodEntry>{};
    }
    std::optional<FoodEntry> GetFoodBySource(FoodSource) const override { return std::nullopt; }
};

class DataDrivenCardDealerTestsFakeCostumeEvents final : public Costumes::ICostumeEventController {
public:
    // Null means that no costume event is running; tests set it and reset it to start and end one.
    Events::LiveEventPtr running;
    Events::LiveEventPtr GetRunningTOFCostumeEvent() override { return running; }
};

class FakeSetMultipliers final : public Costumes::ICostumeControllerScoreMultiplier {
public:
    // The same for every set: 2.0 less one is index 1, so the second entry of the payout list is
    // paid.
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 2.0f; }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId&, bool) override {
        throw Runtime::NotSupportedException();
    }
};

class DataDrivenCardDealerTestsHatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    DataDrivenCardDealerTestsHatReward() : BaseReward(RewardType::Costume, 1, "", "", "") {}
    // An empty part is enough, because the fake multipliers ignore the set they are asked about.
    Costumes::CostumePartId CostumePartId() const override { return {}; }
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }
};

// The cap and the replacement keep their configured defaults; a test that needs them sets them on
// the finished reward. The tier is text, as in the configuration, and is read as a number later.
TowerRewardConfig DataDrivenCardDealerTestsReward(std::string type, std::string spec, int32_t amount,
                                                  std::string id = "", std::string tier = "") {
    TowerRewardConfig reward;
    reward.Type = std::move(type);
    reward.Spec = std::move(spec);
    reward.Amount = amount;
    reward.Id = std::move(id);
    reward.Tier = std::move(tier);
    return reward;
}

TowerCardConfig DataDrivenCardDealerTestsCard(int32_t chance, std::vector<TowerRewardConfig> rewards) {
    return {chance, std::move(rewards)};
}

// A regular card of the same spec in both draws.
TowerCardConfig Regular(int32_t chance, const std::string& spec, int32_t amount, int32_t luckyAmount,
                        const std::string& id = "") {
    // The lucky reward gets the same id with an L behind it. The two ids differ so that a test can
    // see which of them the dealt card reports.
    return DataDrivenCardDealerTestsCard(chance,
                                         {DataDrivenCardDealerTestsReward("RegularDraw", spec, amount, id),
                                          DataDrivenCardDealerTestsReward("LuckyDraw", spec, luckyAmount, id + "L")});
}

// The dealer is built from the members above it, so it has to stay below them. The checker holds
// the same event fakes as the fixture, so a cache built from those in a test writes the counts
// that the checker later reads.
struct DataDrivenCardDealerTestsDealerFixture {
    std::shared_ptr<FakeTowers> towers = std::make_shared<FakeTowers>();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<FakeCards> cards = std::make_shared<FakeCards>();
    std::shared_ptr<FakeRewardFactory> rewards = std::make_shared<FakeRewardFactory>();
    std::shared_ptr<FakeFood> food = std::make_shared<FakeFood>();
    std::shared_ptr<DataDrivenCardDealerTestsFakeCostumeEvents> costumeEvents =
        std::make_shared<DataDrivenCardDealerTestsFakeCostumeEvents>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    std::shared_ptr<CapacityResourceChecker> checker = std::make_shared<CapacityResourceChecker>(costumeEvents, events);
    std::shared_ptr<Flock::CostumeConfiguration> costumes = std::make_shared<Flock::CostumeConfiguration>();
    DataDrivenCardDealer dealer{
        towers,
        settings,
        cards,
        rewards,
        std::make_shared<CostumeRewardReplacementProvider>(rewards, std::make_shared<FakeSetMultipliers>(), costumes),
        checker,
        food};
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    // A hand size of 0 keeps the filler idle. Otherwise it would copy cards and ask for integer
    // draws that most tests do not script.
    DataDrivenCardDealerTestsDealerFixture() { settings->configuration->CardCount = 0; }

    // The reference points into the floor list and is good until the next floor is added, since
    // growing the list may move its elements. The dealer finds a floor by its number, not by its
    // place in the list.
    TowerFloorConfig& Floor(int32_t number = 0, int32_t luckDrawChance = 0, int32_t pigChance = 0) {
        TowerFloorConfig floor;
        floor.Number = number;
        floor.LuckDrawChance = luckDrawChance;
        floor.PigChance = pigChance;
        towers->tower->Floors.push_back(floor);
        return towers->tower->Floors.back();
    }
    // Real draws of 0 (no lucky draw unless the floor's chance is above 0) as many as asked.
    void Rolls(int count, double value = 0.0) {
        // Appends, so calls can follow one another to script different values for different steps.
        for (int i = 0; i < count; ++i) random->doubles.push_back(value);
    }
    // A leftover draw fails the test, so the scripted count also checks how often the steps roll,
    // not only what they deal. An error of the build is thrown out of Result, which is why tests
    // of failing builds call the dealer directly.
    CardHand Build(int32_t floor = 0, std::optional<FoodEntry> entry = std::nullopt) {
        CardHand hand = dealer.BuildAsync(floor, 0, std::move(entry), random).Result();
        EXPECT_TRUE(random->doubles.empty()) << random->doubles.size() << " real draws left over";
        EXPECT_TRUE(random->integers.empty()) << random->integers.size() << " integer draws left over";
        return hand;
    }
    // The event stays running until the test sets it back to null, so it covers the builds and
    // saves that follow.
    void StartCostumeEvent() {
        auto config = std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>();
        costumeEvents->running =
            Testing::MakeLiveEvent(GameServer::Common::Models::Events::EventType::TOFCostumeEvent, config);
    }
};

// An index past the end of the hand throws. A card of another kind, such as the pig, is reported
// as a failure and comes back as null.
std::shared_ptr<RewardCard> RewardAt(const CardHand& hand, size_t index) {
    auto card = std::dynamic_pointer_cast<RewardCard>(hand.Cards().at(index));
    EXPECT_TRUE(card) << "card " << index << " is not a reward card";
    return card;
}

// For rewards made by this file's fake factory only; the cast gives null for any other reward.
std::string MadeFor(const Rewards::RewardPtr& reward) { return std::dynamic_pointer_cast<MadeReward>(reward)->madeFor; }

// Real draws per one-card floor without spells, food or jackpot: steps 1, 2, 3, 4, 6 and 10.
constexpr int kPlainRolls = 6;

// The application may close while the tower is read: the deal goes on without its dealer.
TEST(DataDrivenCardDealerTest, ADealWhoseDealerIsGoneFinishesOnWhatItHolds) {
    // Held by pointer so that the whole fixture, dealer included, can be destroyed in the middle
    // of a deal.
    auto f = std::make_unique<DataDrivenCardDealerTestsDealerFixture>();
    f->Floor(0, 0, 35);
    f->Rolls(1);  // the costume step's
    // Has to be set before the build starts, or the tower read would finish at once and there
    // would be no moment in which the dealer could go away.
    f->towers->pending.emplace();
    // Taken out of the fixture first: the source that completes the read lives in the towers fake,
    // so it must outlive the reset below.
    std::shared_ptr<FakeTowers> towers = f->towers;
    std::shared_ptr<ScriptedRandom> random = f->random;
    Runtime::Task<CardHand> deal = f->dealer.BuildAsync(0, 0, std::nullopt, random);
    // Proves that the deal really waits at the tower read; without this the test could pass
    // without testing anything.
    ASSERT_FALSE(deal.IsCompleted());
    f.reset();
    // Completing the read resumes the deal, and the next line expects it to be finished already,
    // so the rest must run within this call and use nothing that belonged to the dealer.
    towers->pending->SetResult(towers->tower);
    ASSERT_TRUE(deal.IsCompletedSuccessfully());
    ASSERT_EQ(deal.Result().Count(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<PigCard>(deal.Result().Cards()[0]));
}

TEST(DataDrivenCardDealerTest, ThePigCardFollowsThePigChance) {
    for (int32_t pigChance : {0, 35}) {
        SCOPED_TRACE(pigChance);
        DataDrivenCardDealerTestsDealerFixture fixture;
        fixture.Floor(0, 0, pigChance);
        // The costume step rolls once per floor, even when the floor has no card configs, so one
        // draw is needed whatever the pig chance is.
        fixture.Rolls(1);  // the costume step's
        const CardHand hand = fixture.Build();
        if (pigChance == 0) {
            EXPECT_EQ(hand.Count(), 0);
        } else {
            ASSERT_EQ(hand.Count(), 1);
            auto pig = std::dynamic_pointer_cast<PigCard>(hand.Cards()[0]);
            ASSERT_TRUE(pig);
            // The floor's pig chance is handed on unchanged as the chance of the card.
            EXPECT_EQ(pig->Chance(), 35);
            EXPECT_TRUE(pig->IsVisible());
        }
    }
}

TEST(DataDrivenCardDealerTest, TheLuckyDrawRollPicksTheRewardOfEachCard) {
    struct Case {
        int32_t luckDrawChance;
        double roll;
        int32_t amount;
        bool lucky;
    };
    // A draw is lucky when the roll times 100 is strictly below the chance: 0.29 gives 29, below
    // 30, while 0.30 gives 30 and is not. That is also why a roll of 0.0 is not lucky at a chance
    // of 0.
    const Case cases[] = {{0, 0.0, 50, false}, {100, 0.999, 150, true}, {30, 0.29, 150, true}, {30, 0.30, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.luckDrawChance);
        DataDrivenCardDealerTestsDealerFixture fixture;
        fixture.Floor(0, c.luckDrawChance).Cards = {Regular(60, "gems", 50, 150, "0_RegularDraw.Gems")};
        // The steps roll for a card config even when its spec is not theirs, so one gems card uses
        // six rolls but is dealt once.
        fixture.Rolls(kPlainRolls, c.roll);
        const CardHand hand = fixture.Build();
        ASSERT_EQ(hand.Count(), 1);
        auto card = RewardAt(hand, 0);
        EXPECT_EQ(card->Reward()->RewardType(), RewardType::HardCurrency);
        EXPECT_EQ(card->Reward()->Amount(), c.amount);
        EXPECT_EQ(card->IsLuckyDraw(), c.lucky);
        EXPECT_EQ(card->Chance(), 60);
        // The identifier is that of the first reward, also when the lucky one was dealt; the lucky
        // id ends in L and would show here.
        EXPECT_EQ(card->Identifier(), std::optional<std::string>("0_RegularDraw.Gems"));
    }
}

TEST(DataDrivenCardDealerTest, EachStepDealsItsKindWithItsRewardTypeInTheFixedOrder) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.cards->hasMagicDuck = true;
    // The feathers spec does not fix the type of feathers: the configuration decides it, which is
    // why RainbowFeathers turns up in the hand.
    fixture.settings->configuration->FeatherRewardType = RewardType::RainbowFeathers;
    auto& floor = fixture.Floor(0, 0, 20);
    // The configs stand in exactly the reverse of the order in which the steps deal them, so a
    // dealer that simply walked the configs would fail the comparison.
    floor.Cards = {Regular(10, "feathers", 1, 1),   Regular(10, "spells", 2, 2),     Regular(10, "eventcurrency", 3, 3),
                   Regular(10, "JackpotEgg", 4, 4), Regular(10, "blackpearl", 5, 5), Regular(10, "gems", 6, 6)};
    // Six card configs rolled in steps 1 to 6 and once in step 10; the spell step also made the
    // spell through the reward factory with the run's random source.
    fixture.Rolls(6 * 6 + 1);
    const CardHand hand = fixture.Build();
    std::vector<std::string> dealt;
    for (const CardPtr& card : hand.Cards()) {
        auto reward = std::dynamic_pointer_cast<RewardCard>(card);
        // Anything that is not a reward card is written as pig, the one other kind this floor can
        // deal.
        dealt.push_back(reward ? MadeFor(reward->Reward()) : "pig");
    }
    EXPECT_EQ(dealt, (std::vector<std::string>{"HardCurrency", "BlackPearl", "JackpotEgg", "EventCurrency", "Spell",
                                               "RainbowFeathers", "pig"}));
    // One less than the six reward cards, so exactly one of them is made without the run's random
    // source. A change of this count would shift the draws of a seeded run.
    EXPECT_EQ(fixture.rewards->randomRewards, 5);
}

TEST(DataDrivenCardDealerTest, NoSpellIsDealtWithoutTheMagicDuck) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.Floor().Cards = {Regular(100, "spells", 2, 2)};
    // No roll is added for the spell step: without the duck it is skipped as a whole, instead of
    // rolling and then dealing nothing.
    fixture.Rolls(kPlainRolls);
    EXPECT_EQ(fixture.Build().Count(), 0);
}

TEST(DataDrivenCardDealerTest, ACardTakesTheHighestTierOfItsRewards) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    auto card = Regular(100, "gems", 1, 1);
    // Compared as numbers, 10 is above 2; compared as text, 2 would win. A tier that is not a
    // number counts as 0, and so does a card without rewards.
    card.Rewards[0].Tier = "2";
    card.Rewards[1].Tier = "10";
    fixture.Floor().Cards = {card};
    fixture.Rolls(kPlainRolls);
    EXPECT_EQ(RewardAt(fixture.Build(), 0)->Tier(), 10);
    EXPECT_EQ(CardHandBuilderExtensions::GetTier(DataDrivenCardDealerTestsCard(
                  1, {DataDrivenCardDealerTestsReward("RegularDraw", "x", 1, "", "abc")})),
              0);
    EXPECT_EQ(CardHandBuilderExtensions::GetTier(DataDrivenCardDealerTestsCard(1, {})), 0);
}

TEST(DataDrivenCardDealerTest, TheFillerCopiesRewardCardsUpToTheHandSize) {
    // The floor itself deals three cards, two gems cards and the pig, so the sizes ask for one
    // copy, two copies and none.
    for (int32_t cardCount : {4, 5, 3}) {
        SCOPED_TRACE(cardCount);
        DataDrivenCardDealerTestsDealerFixture fixture;
        fixture.settings->configuration->CardCount = cardCount;
        fixture.Floor(0, 0, 30).Cards = {Regular(40, "gems", 1, 1, "a"), Regular(60, "gems", 2, 2, "b")};
        fixture.Rolls(2 * 5 + 1);
        // One integer draw per missing card. The order matters: 1 picks the second gems card for
        // the first copy, then 0 picks the first one for the second copy.
        if (cardCount == 5) fixture.random->integers = {1, 0};
        if (cardCount == 4) fixture.random->integers = {1};
        const CardHand hand = fixture.Build();
        ASSERT_EQ(hand.Count(), std::max(cardCount, 3));
        for (size_t i = 3; i < hand.Cards().size(); ++i) {
            // The pig is no candidate, so the first copy is drawn from 2 cards although the hand
            // holds 3. That copy is a candidate itself from then on, so the second draw is from 3.
            EXPECT_EQ(fixture.random->ranges[i - 3], std::make_pair(0, static_cast<int32_t>(i) - 1));
            auto copy = RewardAt(hand, i);
            auto original = RewardAt(hand, i == 3 ? 1 : 0);
            // The copy is a new card around the same reward object, so a change made to the reward
            // through one card shows in the other.
            EXPECT_EQ(copy->Reward(), original->Reward());  // the same reward object
            EXPECT_NE(copy, original);
            EXPECT_EQ(copy->Chance(), original->Chance());
            EXPECT_EQ(copy->Identifier(), original->Identifier());
        }
    }
}

// Neither the filler nor the food entry finds a reward card to copy or to hold the food.
TEST(DataDrivenCardDealerTest, AFloorWithoutRewardCardsIsLeftShortAndWithoutFood) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.settings->configuration->CardCount = 4;
    fixture.Floor(0, 0, 50);
    fixture.Rolls(1);
    const CardHand hand = fixture.Build(0, FoodEntry{Runtime::Guid::NewGuid(), {}, 4, false});
    EXPECT_EQ(hand.Count(), 1);
    // With no candidates neither step may draw at all; a draw from an empty range would have no
    // valid answer and would also move the random source on.
    EXPECT_TRUE(fixture.random->ranges.empty());
}

TEST(DataDrivenCardDealerTest, ACapBelowOneDealsTheReplacementWhenThereIsOne) {
    for (bool withReplacement : {true, false}) {
        SCOPED_TRACE(withReplacement);
        DataDrivenCardDealerTestsDealerFixture fixture;
        auto card =
            DataDrivenCardDealerTestsCard(100, {DataDrivenCardDealerTestsReward("RegularDraw", "gems", 50, "cap_gems"),
                                                DataDrivenCardDealerTestsReward("LuckyDraw", "gems", 70)});
        // A cap of 0 is used up from the start, so it applies without a costume event and without
        // any saved count.
        card.Rewards[0].Cap = 0;
        if (withReplacement) {
            // Without a replacement spec the cap has nothing to deal instead, so the original 50
            // gems stay in the hand.
            card.Rewards[0].ReplacementSpec = "blackpearl";
            card.Rewards[0].ReplacementAmount = 7;
        }
        fixture.Floor().Cards = {card};
        fixture.Rolls(kPlainRolls);
        const CardHand hand = fixture.Build();
        ASSERT_EQ(hand.Count(), 1);
        auto dealt = RewardAt(hand, 0);
        EXPECT_EQ(dealt->Reward()->RewardType(), withReplacement ? RewardType::BlackPearl : RewardType::HardCurrency);
        EXPECT_EQ(dealt->Reward()->Amount(), withReplacement ? 7 : 50);
        // The replaced first reward has no id, so the card is not counted when collected.
        EXPECT_EQ(dealt->Identifier().has_value(), !withReplacement);
    }
}

TEST(DataDrivenCardDealerTest, ACollectedCapIsReplacedOnlyWhileTheCostumeEventRuns) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    auto card =
        DataDrivenCardDealerTestsCard(100, {DataDrivenCardDealerTestsReward("RegularDraw", "gems", 50, "cap_gems"),
                                            DataDrivenCardDealerTestsReward("LuckyDraw", "gems", 70, "x")});
    // Reached after one collected card, and not before, so this test needs a saved count to see
    // the replacement.
    card.Rewards[0].Cap = 1;
    card.Rewards[0].ReplacementSpec = "blackpearl";
    card.Rewards[0].ReplacementAmount = 5;
    fixture.Floor().Cards = {card};
    auto data = std::make_shared<FakeTofCostumeEventData>();
    fixture.events->costumeData = data;
    fixture.StartCostumeEvent();
    // Built on the same event fakes as the dealer's checker; the saved counts travel from one to
    // the other through the event data.
    CapacityResourceCache cache(fixture.costumeEvents, fixture.events);

    fixture.Rolls(kPlainRolls);
    // Nothing has been collected yet, and 0 is below the cap of 1, so the original reward is
    // dealt.
    CardHand hand = fixture.Build();
    EXPECT_EQ(RewardAt(hand, 0)->Reward()->Amount(), 50);
    cache.AddPickedCard(hand.Cards()[0]);
    // Picking only notes the card; the count reaches the event data, and so the checker, with the
    // save.
    cache.SavePickedCards();
    ASSERT_TRUE(data->capacity);
    EXPECT_EQ(data->capacity->at("cap_gems"), 1);

    fixture.Rolls(kPlainRolls);
    // The saved count of 1 now meets the cap of 1, so the same card config deals the 5 pearls.
    hand = fixture.Build();
    EXPECT_EQ(RewardAt(hand, 0)->Reward()->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(RewardAt(hand, 0)->Reward()->Amount(), 5);

    // With the event over, the saved count no longer matters. The cap itself is 1 and not below
    // one, so the original reward returns.
    fixture.costumeEvents->running = nullptr;
    fixture.Rolls(kPlainRolls);
    EXPECT_EQ(RewardAt(fixture.Build(), 0)->Reward()->Amount(), 50);
}

TEST(CapacityResourceCacheTest, OnlyCappedIdentifiersAreCountedAndOnlyDuringTheCostumeEvent) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    auto data = std::make_shared<FakeTofCostumeEventData>();
    fixture.events->costumeData = data;
    CapacityResourceCache cache(fixture.costumeEvents, fixture.events);
    // The cache needs nothing of a card but its identifier, so the cards carry no reward.
    const auto cardWith = [](std::optional<std::string> identifier) {
        auto card = std::make_shared<RewardCard>();
        card->SetIdentifier(std::move(identifier));
        return card;
    };
    for (auto identifier :
         {std::optional<std::string>("cap_a"), std::optional<std::string>("cap_a"), std::optional<std::string>("Cap_b"),
          std::optional<std::string>("gems"), std::optional<std::string>()})
        cache.AddPickedCard(cardWith(identifier));
    cache.SavePickedCards();
    EXPECT_FALSE(data->capacity);  // no costume event: nothing saved

    fixture.StartCostumeEvent();
    // The earlier save wrote nothing but must not have dropped the counts either, because the two
    // cap_a cards are expected here without being picked again.
    cache.SavePickedCards();
    ASSERT_TRUE(data->capacity);
    EXPECT_EQ(data->capacity->size(), 1u);
    EXPECT_EQ(data->capacity->at("cap_a"), 2);
    // Had the counts been added a second time, cap_a would read 4.
    cache.SavePickedCards();  // saved once
    EXPECT_EQ(data->capacity->at("cap_a"), 2);
}

TEST(DataDrivenCardDealerTest, BadFloorsFailTheBuild) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.Floor(0);
    try {
        // Calls the dealer directly, since the error is held in the returned task and has to be
        // rethrown from there to check its text and its parameter name.
        Testing::RethrowError(fixture.dealer.BuildAsync(-1, 0, std::nullopt, fixture.random));
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Floor number must positive");
        EXPECT_EQ(error.ParamName(), "floorNumber");
    }
    try {
        // Floor 3 is a valid number, but the tower holds floor 0 alone, so the lookup by number
        // finds nothing.
        Testing::RethrowError(fixture.dealer.BuildAsync(3, 0, std::nullopt, fixture.random));
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Sequence contains no matching element");
    }
}

TEST(DataDrivenCardDealerTest, OneSeedDealsOneHand) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    // More cards than the floor deals, so the filler has to draw too; with the lucky chance of 50
    // and the food entry, the seed decides the rolls, the copies and where the food goes.
    fixture.settings->configuration->CardCount = 6;
    fixture.food->entries = {FoodEntry{Runtime::Guid::NewGuid(), {}, 3, false}};
    auto& floor = fixture.Floor(0, 50, 20);
    floor.Cards = {Regular(30, "gems", 1, 2, "a"), Regular(30, "blackpearl", 3, 4, "b"),
                   DataDrivenCardDealerTestsCard(40, {DataDrivenCardDealerTestsReward("RegularDraw", "food", 1, "c"),
                                                      DataDrivenCardDealerTestsReward("LuckyDraw", "gems", 9, "cL")})};
    const auto deal = [&](int32_t seed) {
        auto random = std::make_shared<Tezra::Commons::System::RandomAdapter>(
            std::make_shared<Tezra::Commons::System::SystemRandom>(seed));
        // The food entry gets a new Guid in each deal. The description below therefore leaves out
        // claim ids, which would differ between two otherwise equal hands.
        CardHand hand =
            fixture.dealer.BuildAsync(0, 0, FoodEntry{Runtime::Guid::NewGuid(), {}, 2, false}, random).Result();
        std::vector<std::string> dealt;
        for (const CardPtr& card : hand.Cards()) {
            auto reward = std::dynamic_pointer_cast<RewardCard>(card);
            dealt.push_back(reward ? MadeFor(reward->Reward()) + std::to_string(reward->Reward()->Amount()) +
                                         (reward->IsLuckyDraw() ? "L" : "")
                                   : "pig");
        }
        return dealt;
    };
    const auto first = deal(7);
    EXPECT_EQ(first.size(), 6u);
    // The second deal uses the same dealer and configuration, so it also shows that the first one
    // left nothing behind that changes a later hand.
    EXPECT_EQ(deal(7), first);
}

TEST(DataDrivenCardDealerTest, OnlyCostumesAreReplacedAsOwnedCostumes) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.costumes->BlackPearlsDuplicateCostumePayoutPerTier = {50, 100, 250};
    // Passes through the real pearl provider: the fake multiplier of 2.0 gives index 1, and so 100
    // of the three payouts.
    const Rewards::RewardPtr pearls =
        fixture.dealer.CreateReplacementRewardForOwnedCostume(std::make_shared<DataDrivenCardDealerTestsHatReward>());
    ASSERT_TRUE(pearls);
    EXPECT_EQ(pearls->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(pearls->Amount(), 100) << "the payout of the set's tier";

    try {
        fixture.dealer.CreateReplacementRewardForOwnedCostume(
            std::make_shared<MadeReward>(RewardType::HardCurrency, 1, "x"));
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Reward must be a costume to be replaced");
    }
}

// --- the special steps ---

TEST(DataDrivenSpecialStepsTest, OnlyTheFirstJackpotCardOfTheHighestTierIsTheBigRewardAndNoneIsLucky) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    // A chance of 100 makes any roll lucky, so a jackpot card marked as not lucky shows that the
    // jackpot step ignores the roll. The tiers 3, 5 and 5 put the big reward on the second card,
    // the first of the highest tier.
    fixture.Floor(0, 100).Cards = {
        DataDrivenCardDealerTestsCard(10, {DataDrivenCardDealerTestsReward("JackpotReward", "gems", 100, "j1", "3")}),
        DataDrivenCardDealerTestsCard(20, {DataDrivenCardDealerTestsReward("JackpotReward", "gems", 200, "j2", "5")}),
        DataDrivenCardDealerTestsCard(30, {DataDrivenCardDealerTestsReward("JackpotReward", "gems", 300, "j3", "5")})};
    // Steps 1, 2, 4 and 6 roll per card config and the costume step once; the jackpot-egg step
    // skips jackpot cards and the jackpot step never rolls.
    fixture.Rolls(3 * 4 + 1);
    const CardHand hand = fixture.Build();
    ASSERT_EQ(hand.Count(), 3);
    std::vector<bool> big;
    for (size_t i = 0; i < 3; ++i) {
        auto card = RewardAt(hand, i);
        big.push_back(card->TowerManiaJackpotBigReward() != nullptr);
        EXPECT_FALSE(card->IsLuckyDraw());
        EXPECT_EQ(card->Reward()->Amount(), static_cast<int32_t>(100 * (i + 1)));
        // The lower-case resource id shows that the jackpot is made from its spec as a resource;
        // the random form would have left HardCurrency here.
        EXPECT_EQ(MadeFor(card->Reward()), "gems");
    }
    EXPECT_EQ(big, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(RewardAt(hand, 1)->Tier(), 5);
    EXPECT_EQ(RewardAt(hand, 1)->Identifier(), std::optional<std::string>("j2"));
}

TEST(DataDrivenSpecialStepsTest, AFoodCardCarriesTheFirstEntryLargeEnough) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    const Runtime::Guid small = Runtime::Guid::NewGuid();
    const Runtime::Guid large = Runtime::Guid::NewGuid();
    // The card asks for 3, so the entry of 2 is passed over and the entry of 5 is taken, although
    // it comes second.
    fixture.food->entries = {FoodEntry{small, {}, 2, false}, FoodEntry{large, {}, 5, false}};
    fixture.Floor().Cards = {
        DataDrivenCardDealerTestsCard(100, {DataDrivenCardDealerTestsReward("RegularDraw", "food", 3, "f"),
                                            DataDrivenCardDealerTestsReward("LuckyDraw", "food", 9, "fL")})};
    fixture.Rolls(kPlainRolls + 1);  // the food step rolls too
    const CardHand hand = fixture.Build();
    ASSERT_EQ(hand.Count(), 1);
    auto food = std::dynamic_pointer_cast<MadeFoodReward>(RewardAt(hand, 0)->Reward());
    ASSERT_TRUE(food);
    // The card carries the whole entry of 5, not the 3 asked for, because the claim id stands for
    // the entry as it is.
    EXPECT_EQ(food->Amount(), 5);
    EXPECT_EQ(food->claimId, large.ToString());
    // The hyphenated form of a Guid: 32 digits and 4 hyphens.
    EXPECT_EQ(food->claimId.size(), 36u);
}

TEST(DataDrivenSpecialStepsTest, WithoutFoodEntriesTheFoodStepMakesNoRoll) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.Floor().Cards = {
        DataDrivenCardDealerTestsCard(100, {DataDrivenCardDealerTestsReward("RegularDraw", "food", 3, "f"),
                                            DataDrivenCardDealerTestsReward("LuckyDraw", "food", 9, "fL")})};
    // One roll fewer than with entries at hand: the food step looks for entries before it rolls.
    // Changing that order would shift the later draws of a run that has no food.
    fixture.Rolls(kPlainRolls);
    EXPECT_EQ(fixture.Build().Count(), 0);
}

TEST(DataDrivenSpecialStepsTest, AJackpotEggCardNeedsTheRolledDrawToBeTheEgg) {
    for (double roll : {0.0, 0.9}) {
        SCOPED_TRACE(roll);
        DataDrivenCardDealerTestsDealerFixture fixture;
        // The egg is the regular reward and gems the lucky one. At a chance of 50, a roll of 0.0
        // is lucky and deals gems, while 0.9 stays regular and deals the egg.
        fixture.Floor(0, 50).Cards = {
            DataDrivenCardDealerTestsCard(100, {DataDrivenCardDealerTestsReward("RegularDraw", "JackpotEgg", 1, "e"),
                                                DataDrivenCardDealerTestsReward("LuckyDraw", "gems", 9, "eL")})};
        fixture.Rolls(kPlainRolls, roll);
        const CardHand hand = fixture.Build();
        // One card in both cases: the step whose spec does not match the rolled reward deals
        // nothing, so the config is not dealt twice.
        ASSERT_EQ(hand.Count(), 1);
        EXPECT_EQ(MadeFor(RewardAt(hand, 0)->Reward()), roll == 0.0 ? "HardCurrency" : "JackpotEgg");
    }
}

TEST(DataDrivenSpecialStepsTest, CostumeSpecsNameTheirResourceIds) {
    struct Case {
        const char* spec;
        const char* resourceId;
    };
    // The specs ending in random give costume-random, costume-samurai and random-hat give the part
    // behind the hyphen, and costume-random-costume is kept whole.
    const Case cases[] = {{"costume-random-costume", "costume-random-costume"},
                          {"costume-samurai", "samurai"},
                          {"hats-random", "costume-random"},
                          {"random-hat", "hat"},
                          {"random", "costume-random"}};
    for (const Case& c : cases)
        EXPECT_EQ(CardHandBuilderRegularFloorCostumeExtensions::CostumeResourceId(c.spec), c.resourceId) << c.spec;
    EXPECT_TRUE(CardHandBuilderRegularFloorCostumeExtensions::IsValidRewardType("hats-random"));
    EXPECT_TRUE(CardHandBuilderRegularFloorCostumeExtensions::IsValidRewardType("costume-x"));
    // The check is case-sensitive, so a spec in capitals is not taken for a costume.
    EXPECT_FALSE(CardHandBuilderRegularFloorCostumeExtensions::IsValidRewardType("Costume-Random"));
}

TEST(DataDrivenSpecialStepsTest, TheCostumeStepRollsOnceAndDealsOneCostumePerCardConfig) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    auto first = DataDrivenCardDealerTestsCard(
        40, {DataDrivenCardDealerTestsReward("RegularDraw", "gems", 1, "g"),
             DataDrivenCardDealerTestsReward("LuckyDraw", "costume-samurai", 1, "s", "4")});
    auto second =
        DataDrivenCardDealerTestsCard(60, {DataDrivenCardDealerTestsReward("RegularDraw", "gems", 2, "h"),
                                           DataDrivenCardDealerTestsReward("LuckyDraw", "hats-random", 1, "r", "x")});
    fixture.Floor(0, 50).Cards = {first, second};
    // Generic steps: both rolls fail (gems dealt in step 1); the costume step's single roll succeeds.
    fixture.Rolls(2 * 5, 0.9);
    // The costume step's one roll, 0.1, is lucky and holds for both configs, so each of them deals
    // its lucky costume reward.
    fixture.random->doubles.push_back(0.1);
    const CardHand hand = fixture.Build();
    ASSERT_EQ(hand.Count(), 4);
    EXPECT_EQ(MadeFor(RewardAt(hand, 2)->Reward()), "samurai");
    EXPECT_EQ(MadeFor(RewardAt(hand, 3)->Reward()), "costume-random");
    EXPECT_EQ(RewardAt(hand, 2)->Tier(), 4);
    // The tier x is not a number and counts as 0, while the card itself is still dealt.
    EXPECT_EQ(RewardAt(hand, 3)->Tier(), 0);
    EXPECT_EQ(RewardAt(hand, 3)->Chance(), 60);
    EXPECT_TRUE(RewardAt(hand, 3)->IsLuckyDraw());
    // The costume is the second reward, with the id r, but the card still reports h, the id of the
    // first reward of its config.
    EXPECT_EQ(RewardAt(hand, 3)->Identifier(), std::optional<std::string>("h"));
}

TEST(DataDrivenSpecialStepsTest, TwoEqualCostumeConfigsFailTheBuild) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    auto card =
        DataDrivenCardDealerTestsCard(50, {DataDrivenCardDealerTestsReward("RegularDraw", "costume-samurai", 1, "s"),
                                           DataDrivenCardDealerTestsReward("LuckyDraw", "gems", 1, "g")});
    // The same config twice, equal in all its values. The costume step cannot hold two equal
    // configs and reports that as an argument error instead of dealing one of them.
    fixture.Floor().Cards = {card, card};
    fixture.Rolls(2 * 5 + 1);
    // Started without the fixture's Build, so that the error can be taken from the task and
    // checked for its type.
    const auto task = fixture.dealer.BuildAsync(0, 0, std::nullopt, fixture.random);
    EXPECT_THROW(Testing::RethrowError(task), Runtime::ArgumentException);
}

TEST(DataDrivenSpecialStepsTest, TheFoodEntryReplacesOneDrawnRewardUnlessTheHandHoldsFood) {
    DataDrivenCardDealerTestsDealerFixture fixture;
    fixture.Floor(0, 0, 10).Cards = {Regular(50, "gems", 1, 1, "a"), Regular(50, "gems", 2, 2, "b")};
    const FoodEntry entry{Runtime::Guid::NewGuid(), {}, 4, false};
    // 11 rolls: five steps for two configs, and the costume step. The food step adds none, because
    // the player has no entries yet.
    fixture.Rolls(2 * 5 + 1);
    // Picks the second reward card. The range below is {0, 2} although the hand holds three cards,
    // since the pig cannot carry food.
    fixture.random->integers = {1};
    CardHand hand = fixture.Build(0, entry);
    EXPECT_EQ(fixture.random->ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
    EXPECT_EQ(RewardAt(hand, 0)->Reward()->Amount(), 1);
    auto food = std::dynamic_pointer_cast<MadeFoodReward>(RewardAt(hand, 1)->Reward());
    ASSERT_TRUE(food);
    EXPECT_EQ(food->Amount(), 4);

    // A food card dealt already: every reward stays and nothing is drawn.
    fixture.food->entries = {FoodEntry{Runtime::Guid::NewGuid(), {}, 9, false}};
    fixture.towers->tower->Floors[0].Cards.push_back(
        DataDrivenCardDealerTestsCard(10, {DataDrivenCardDealerTestsReward("RegularDraw", "food", 1, "f"),
                                           DataDrivenCardDealerTestsReward("LuckyDraw", "food", 1, "fL")}));
    // The ranges pile up over builds, so they are cleared to let the last check speak for the
    // second build alone.
    fixture.random->ranges.clear();
    // 19 rolls: the food step now rolls as well, making six steps for three configs, plus the
    // costume step.
    fixture.Rolls(3 * 6 + 1);
    hand = fixture.Build(0, entry);
    // The two gems cards, the food card and the pig. The amounts below show that both gems rewards
    // are still in place.
    ASSERT_EQ(hand.Count(), 4);
    EXPECT_EQ(RewardAt(hand, 0)->Reward()->Amount(), 1);
    EXPECT_EQ(RewardAt(hand, 1)->Reward()->Amount(), 2);
    EXPECT_TRUE(fixture.random->ranges.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
