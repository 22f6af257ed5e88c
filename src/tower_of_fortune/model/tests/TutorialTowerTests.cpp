// The scripted first run: the controller's answers and steering, and the tutorial dealer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Random.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/TutorialCardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace Testing;

class TutorialTowerTestsFlags final : public Brask::Tezra::Commons::Repositories::IRepository<bool> {
public:
    std::map<std::string, bool> values;
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Reading with `operator[]` answers false for an unknown key and also stores that false in the
    // map, so a key found in `values` does not prove that somebody set it.
    bool GetValue(const std::string& key) override { return values[key]; }
};

// Not the shared configuration fake: it answers the configuration the fixture shares with the
// card dealer, so an edit a test makes between questions is read by both.
class TutorialTowerTestsConfigurationSource final : public RezidEdUrereruTutorialController::ConfigurationProvider {
public:
    // Must be set before the first question, because the getter dereferences it. The fixture does
    // so before it builds the controller.
    std::shared_ptr<RezidEdUrereruConfiguration> config;
    // Hands out a copy made at the moment of the call; a test's edit is seen by the next call and
    // not by a copy taken earlier.
    RezidEdUrereruConfiguration GetConfiguration() override { return *config; }
};

// Deals the hand the test sets and records the floors asked for.
class FixedDealer final : public Cards::ICardDealer {
public:
    Cards::CardList cards;
    std::vector<int32_t> floors;
    Rewards::RewardPtr replacement = MakeReward(RewardType::BlackPearl, 5);

    // Looks at the floor alone and ignores the generator, so the hand doesn't depend on a seed.
    // The hand is new on each call but shares the card objects in `cards`, which lets tests
    // compare by pointer.
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t floor, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom>) override {
        floors.push_back(floor);
        Cards::CardHand hand;
        for (const Cards::CardPtr& card : cards) hand.Add(card);
        return Runtime::FromResult(std::move(hand));
    }
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr) override { return replacement; }
};

// Wires the controller and both dealers to one configuration object. The initializers run before
// the constructor's body, so all parts but the controller exist when the body connects them.
struct TutorialFixture {
    std::shared_ptr<RezidEdUrereruConfiguration> config = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewards = RecordingRewardFactory();
    std::shared_ptr<TutorialTowerTestsFlags> flags = std::make_shared<TutorialTowerTestsFlags>();
    std::shared_ptr<TutorialTowerTestsConfigurationSource> source =
        std::make_shared<TutorialTowerTestsConfigurationSource>();
    std::shared_ptr<RezidEdUrereruTutorialController> controller;
    std::shared_ptr<FixedDealer> wrapped = std::make_shared<FixedDealer>();

    TutorialFixture() {
        source->config = config;
        controller = std::make_shared<RezidEdUrereruTutorialController>(rewards, flags, source);
    }
    // Builds a new dealer on each call over the fixture's shared controller, configuration and
    // wrapped dealer. Clock and egg floor are fakes made for this dealer alone, so the result
    // doesn't depend on the real time.
    Cards::TutorialCardDealer Dealer() {
        auto helper = std::make_shared<JackpotFloorHelper>(
            *config, ToFFloorConfiguration(), std::make_shared<EggFloorData>(),
            std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 1, 12, 0, 0)),
            rewards);
        return Cards::TutorialCardDealer(controller, config, wrapped, helper);
    }
};

// Cards made here get no tier; the amount merely tells them apart when a check fails.
Cards::CardPtr TutorialTowerTestsReward(int32_t amount, bool lucky = false) {
    return std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, amount), lucky, std::nullopt);
}

// A null card counts as no pig, since `dynamic_cast` of a null pointer is null.
bool TutorialTowerTestsIsPig(const Cards::CardPtr& card) {
    return dynamic_cast<Cards::PigCard*>(card.get()) != nullptr;
}

TEST(TutorialControllerTest, ActiveWhileEnabledAndNotSeen) {
    struct Case {
        bool enabled, seen, active;
    };
    // Covers all four combinations; the tutorial is active in just one of them, enabled and not
    // yet seen.
    for (const Case& c :
         {Case{false, false, false}, Case{false, true, false}, Case{true, false, true}, Case{true, true, false}}) {
        TutorialFixture f;
        f.config->Tutorial.EnableTutorial = c.enabled;
        f.controller->SetTutorialSeen(c.seen);
        // Reading the map with `at` throws if the key is absent, so this also pins the name under
        // which the controller stores the flag.
        EXPECT_EQ(f.flags->values.at("hasSeenToFTutorial"), c.seen);
        EXPECT_EQ(f.controller->IsTutorialActive(), c.active) << c.enabled << c.seen;
    }
}

// No field is set before the first questions, so this test pins the configuration's default
// script: pigs on floors 9 and 16, the best reward on 20 and the exit on 21. A change of those
// defaults has to be followed here.
TEST(TutorialControllerTest, AnswersTheDefaultScriptFloorByFloor) {
    TutorialFixture f;
    RezidEdUrereruTutorialController& c = *f.controller;
    EXPECT_TRUE(c.ShouldSelectPig(9) && c.ShouldSelectPig(16) && !c.ShouldSelectPig(10));
    EXPECT_TRUE(c.ShowVideoRewardContinueButton(16) && !c.ShowVideoRewardContinueButton(9));
    EXPECT_TRUE(c.ShouldSelectBestReward(20) && !c.ShouldSelectBestReward(16));
    EXPECT_TRUE(c.CanAutoPlay(2) && !c.CanAutoPlay(3));
    EXPECT_TRUE(c.ShouldExitOnFloor(21) && !c.ShouldExitOnFloor(20));
    // With the default settings the exit button works on the exit floor and is blocked on the
    // floor before it; clearing the setting below opens it on floor 20 as well.
    EXPECT_TRUE(c.ShouldEnableExitButton(21));
    EXPECT_FALSE(c.ShouldEnableExitButton(20));
    f.config->Tutorial.DisableExitButton = false;  // read anew at every question
    EXPECT_TRUE(c.ShouldEnableExitButton(20));
}

TEST(TutorialControllerTest, TheFinishingRewardCarriesItsDescription) {
    TutorialFixture f;
    Rewards::RewardList rewards = f.controller->GetTutorialRewards();
    // Stops the test before the indexing below if the list is empty.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->RewardType(), RewardType::TOFEntryTicket);
    EXPECT_EQ(rewards[0]->Amount(), 3);
    EXPECT_TRUE(f.rewards->calls.back().data.contains("RewardType"));

    // The factory fake would fall back to an amount of 1, so the exception expected here does not
    // come from its build step: a description without an amount is refused on the way there.
    f.config->Tutorial.TutorialRewardData.erase("Amount");
    EXPECT_THROW(f.controller->GetTutorialRewards(), Runtime::InvalidOperationException);
}

// The steering reorders the list it is given, and the pressed index stays the same. The player's
// press thus lands on the scripted card because that card was moved under it.
TEST(TutorialControllerTest, SteersThePickToTheScriptsCard) {
    TutorialFixture f;
    auto hiddenPig = std::make_shared<Cards::PigCard>();
    hiddenPig->SetIsVisible(false);
    auto pig = std::make_shared<Cards::PigCard>();
    Cards::CardPtr plain = TutorialTowerTestsReward(1), lucky = TutorialTowerTestsReward(2, true),
                   other = TutorialTowerTestsReward(3);

    // The pressed card is at 0, a hidden pig at 1 and a visible one at 3. The hidden pig is passed
    // over, and cards 0 and 3 trade places, so the hand keeps its cards.
    Cards::CardList hand{plain, hiddenPig, lucky, pig};
    f.controller->ChangeSelectedCard(0, 9, hand);  // pig floor: the first visible pig
    EXPECT_EQ(hand[0], pig);
    EXPECT_EQ(hand[3], plain);

    // The pressed card is the pig at index 1, and the lucky card at index 3 has to take its place.
    hand = {plain, pig, other, lucky};
    f.controller->ChangeSelectedCard(1, 20, hand);  // best-reward floor
    EXPECT_EQ(hand[1], lucky);

    // One seed could avoid the pig by chance, so several are tried. The engine's shared generator
    // is seeded anew each round, and the seed is printed, so a failing round can be repeated.
    for (int32_t seed : {1, 2, 3, 4, 5}) {
        Engine::Random::InitState(seed);
        hand = {pig, plain, other, lucky};
        f.controller->ChangeSelectedCard(0, 5, hand);  // any other floor: never the pig
        EXPECT_FALSE(TutorialTowerTestsIsPig(hand[0])) << seed;
    }

    hand = {plain, other};
    f.controller->ChangeSelectedCard(1, 9, hand);  // no pig to steer to: nothing changes
    EXPECT_EQ(hand, (Cards::CardList{plain, other}));
}

TEST(TutorialCardDealerTest, ScriptedFloorDealsItsTiersWithTheTopOneAsTheBest) {
    TutorialFixture f;
    Cards::TutorialCardDealer dealer = f.Dealer();
    Cards::CardHand hand = dealer.BuildAsync(20, 3, std::nullopt, SeededRandom(1)).Result();
    std::vector<int32_t> tiers;
    // Stays -1 if no card is lucky, which the check for index 3 below would report.
    int lucky = -1;
    for (int32_t i = 0; i < hand.Count(); ++i) {
        auto* card = dynamic_cast<Cards::RewardCard*>(hand.Cards()[static_cast<size_t>(i)].get());
        // A pig in this hand would give null; the assertion stops the test before the tier is
        // read.
        ASSERT_NE(card, nullptr);
        tiers.push_back(card->Tier());
        if (card->IsLuckyDraw()) lucky = i;
    }
    // The tiers come back in rising order, so the top tier is at the last index, and the lucky
    // mark has to sit there too.
    EXPECT_EQ(tiers, (std::vector<int32_t>{1, 2, 2, 4}));
    EXPECT_EQ(lucky, 3);
    // The wrapped dealer was not asked at all: the script supplies this floor's whole hand.
    EXPECT_TRUE(f.wrapped->floors.empty());

    // The pick on floor 20 is the tier-4 card.
    Cards::CardList cards = hand.Cards();
    // Works on a copy of the hand's list with index 0 pressed, the tier-1 card. Steering finds the
    // best card by its lucky mark, so this ties the dealer's marking to the controller's pick.
    f.controller->ChangeSelectedCard(0, 20, cards);
    EXPECT_EQ(dynamic_cast<Cards::RewardCard&>(*cards[0]).Tier(), 4);

    // Every scripted description ignores live events; one that says otherwise keeps its own.
    for (const RewardTierPairConfig& pair : f.config->Tutorial.FloorRewardsData[0].RewardTierPairsData) {
        const nlohmann::ordered_json& exclude = pair.RewardData.at("ExcludeEvents").Get();
        // `ordered_json` keeps its keys in insertion order, so the three keys are compared in this
        // order too.
        EXPECT_EQ(exclude, (nlohmann::ordered_json{{"ExcludeFeatherSwap", true},
                                                   {"ExcludeMutableAmount", true},
                                                   {"IgnoreRewardReplacementEvents", true}}));
    }
    for (const auto& call : f.rewards->calls) EXPECT_TRUE(call.data.contains("ExcludeEvents"));
}

TEST(TutorialCardDealerTest, TwoTopTiersMarkTheFirstAndOwnExclusionsStay) {
    TutorialFixture f;
    // A reference into the shared configuration: the edits below are in place before the dealer is
    // built, and the last check reads the same object after the deal.
    auto& pairs = f.config->Tutorial.FloorRewardsData[0].RewardTierPairsData;
    pairs[1].Tier = 4;
    // An empty object stands for a description with its own exclusions. It excludes nothing, so
    // any default merged into it would show up in the final check.
    pairs[0].RewardData.insert_or_assign("ExcludeEvents", Runtime::Json::JsonValue(nlohmann::ordered_json::object()));
    Cards::TutorialCardDealer dealer = f.Dealer();
    Cards::CardHand hand = dealer.BuildAsync(20, 0, std::nullopt, SeededRandom(1)).Result();
    std::vector<bool> lucky;
    for (const Cards::CardPtr& card : hand.Cards()) lucky.push_back(card->IsLuckyDraw());
    // Sorted by tier: 1, 2, 4 (was the second), 4.
    EXPECT_EQ(lucky, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(pairs[0].RewardData.at("ExcludeEvents").Get().empty());
}

TEST(TutorialCardDealerTest, PigFloorsWithoutAPigLoseTheLastCard) {
    TutorialFixture f;
    Cards::CardPtr a = TutorialTowerTestsReward(1), b = TutorialTowerTestsReward(2), c = TutorialTowerTestsReward(3);
    f.wrapped->cards = {a, b, c};
    Cards::TutorialCardDealer dealer = f.Dealer();

    // Floor 9 is scripted for a pig and the wrapped hand has none. The last card gives way to a
    // pig, so the hand stays at three cards and the first two keep their places.
    Cards::CardHand pigFloor = dealer.BuildAsync(9, 1, std::nullopt, SeededRandom(1)).Result();
    ASSERT_EQ(pigFloor.Count(), 3);
    EXPECT_EQ(pigFloor.Cards()[0], a);
    EXPECT_EQ(pigFloor.Cards()[1], b);
    EXPECT_TRUE(TutorialTowerTestsIsPig(pigFloor.Cards()[2]));

    // Floor 8 has no scripted pig, so the wrapped hand passes through unchanged.
    Cards::CardHand plainFloor = dealer.BuildAsync(8, 1, std::nullopt, SeededRandom(1)).Result();
    EXPECT_EQ(plainFloor.Cards(), (Cards::CardList{a, b, c}));

    auto pig = std::make_shared<Cards::PigCard>();
    // Floor 16 wants a pig and the hand already has one in front. Nothing is replaced, so a pig
    // floor doesn't end up with two.
    f.wrapped->cards = {pig, a, b};
    Cards::CardHand withPig = dealer.BuildAsync(16, 2, std::nullopt, SeededRandom(1)).Result();
    EXPECT_EQ(withPig.Cards(), (Cards::CardList{pig, a, b}));
    // All three floors were asked of the wrapped dealer, each once and with its own number.
    EXPECT_EQ(f.wrapped->floors, (std::vector<int32_t>{9, 8, 16}));
    // The question is passed on to the wrapped dealer, and its very reward object comes back.
    EXPECT_EQ(dealer.CreateReplacementRewardForOwnedCostume(nullptr), f.wrapped->replacement);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
