// One climb through the game model: picks, pigs and continues, prices, the loot pile, the free
// entry, the express start, cloud synchronisation and the floor's deal.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace Testing;
using Model = RezidEdUrereruGameModel;

// Deals what `hands` makes for a floor (three gem cards by default); a floor in `failing` fails,
// a floor in `pending` waits for the test.
class ScriptDealer final : public Cards::ICardDealer {
public:
    // Runs anew for every deal, so each hand has its own card objects and a card hidden in one
    // hand stays visible in the next. Replacing it affects later deals only; a hand already dealt
    // keeps its cards.
    std::function<Cards::CardList(int32_t)> hands = [](int32_t) {
        Cards::CardList cards;
        for (int i = 0; i < 3; ++i)
            cards.push_back(
                std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, 5), false, std::nullopt));
        return cards;
    };
    // Checked before `pending`, so a floor in both fails at once.
    std::set<int32_t> failing;
    std::map<int32_t, Runtime::TaskCompletionSource<Cards::CardHand>> pending;
    std::vector<int32_t> floors;
    Rewards::RewardPtr replacement = MakeReward(RewardType::BlackPearl, 50);

    // The floor is recorded before the outcome is chosen, so failed and waiting deals also appear
    // in `floors`. A failure comes back as a faulted task and is not thrown from the call. The
    // other arguments are ignored.
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t floor, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom>) override {
        floors.push_back(floor);
        if (failing.contains(floor))
            return Runtime::FromException<Cards::CardHand>(
                std::make_exception_ptr(Runtime::InvalidOperationException("deal failed")));
        if (auto found = pending.find(floor); found != pending.end()) return found->second.Task();
        Cards::CardHand hand;
        for (Cards::CardPtr& card : hands(floor)) hand.Add(std::move(card));
        return Runtime::FromResult(std::move(hand));
    }
    // Hands out the same object each time, which lets a test compare pointers to prove that the
    // reward came from here.
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr) override { return replacement; }
};

class RezidEdUrereruGameModelTestsProgress final : public Model::ProgressProvider {
public:
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
};

// Both ways of synchronising raise the same counter and finish at once, so a pick that awaits one
// is not held up by it.
class CountingCloudSync final : public Player::IPlayerDataCloudSync {
public:
    int synced = 0;
    Runtime::Task<> SynchronizeWithCloudAsync() override {
        ++synced;
        return Runtime::CompletedTask();
    }
    void SynchronizeWithCloud(std::function<void()> done) override {
        ++synced;
        if (done) done();
    }
};

// Records the actions; while `slow` is set, each report waits for the test.
class RecordingQuests final : public Tezra::SeasonPass::IQuestActionProcessor {
public:
    std::vector<std::pair<std::string, std::string>> actions;
    std::optional<Runtime::TaskCompletionSource<void>> slow;
    Runtime::Task<void> ProcessAsync(std::string action, std::string argument, int32_t,
                                     Runtime::CancellationToken) override {
        // Recorded before the wait, so a test can already see the action while its report is still
        // open.
        actions.emplace_back(std::move(action), std::move(argument));
        return slow ? slow->Task() : Runtime::CompletedTask();
    }
};

// Registers its quest recorder in the global service locator and clears it again on destruction,
// so no test leaves one to the next. Tests declare the fixture before the model; the model is then
// destroyed first, while the recorder is still registered.
struct ModelFixture {
    std::shared_ptr<RezidEdUrereruConfiguration> config = std::make_shared<RezidEdUrereruConfiguration>();
    std::shared_ptr<ScriptDealer> dealer = std::make_shared<ScriptDealer>();
    std::shared_ptr<RezidEdUrereruGameModelTestsProgress> progress =
        std::make_shared<RezidEdUrereruGameModelTestsProgress>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 1, 12, 0, 0));
    std::shared_ptr<FakeCostumeEvents> costumes = std::make_shared<FakeCostumeEvents>();
    std::shared_ptr<CountingCloudSync> cloud = std::make_shared<CountingCloudSync>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewards = RecordingRewardFactory();
    std::shared_ptr<RecordingQuests> quests = std::make_shared<RecordingQuests>();

    ModelFixture() { ::ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(quests); }
    ~ModelFixture() { ::ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr); }

    // Making the model already deals floor 1, which is why `floors` starts with 1. A script meant
    // for that first hand must therefore be set before this call, and a test that changes it later
    // has to set a floor again.
    std::unique_ptr<Model> Make(int32_t seed = 7) {
        Model::Services services;
        services.Config = config;
        services.RewardGenerator = dealer;
        services.PlayerProgressProvider = progress;
        services.Time = clock;
        services.CostumeController = costumes;
        services.Seed = seed;
        services.PlayerDataCloudSync = cloud;
        services.RewardFactory = rewards;
        return std::make_unique<Model>(std::move(services));
    }
};

Cards::CardList Pigs(int n) {
    Cards::CardList cards;
    for (int i = 0; i < n; ++i) cards.push_back(std::make_shared<Cards::PigCard>());
    return cards;
}

// A null card counts as no pig, because dynamic_cast of a null pointer gives null.
bool RezidEdUrereruGameModelTestsIsPig(const Cards::CardPtr& card) {
    return dynamic_cast<Cards::PigCard*>(card.get()) != nullptr;
}

TEST(RezidEdUrereruGameModelTest, PigLockContinueAndThePriceList) {
    ModelFixture f;
    f.dealer->hands = [](int32_t) { return Pigs(3); };
    auto model = f.Make();
    model->StartTowerThroughBuyEntry();
    model->SetFloorNumber(2);

    CardSelectionContext pig = model->SelectCardAtIndex(1);
    EXPECT_TRUE(RezidEdUrereruGameModelTestsIsPig(pig.SelectedCard));
    EXPECT_TRUE(model->IsLockedDownBecauseOfPig());
    EXPECT_EQ(model->FloorNumber(), 2);
    EXPECT_EQ(model->Stats().PigsEncountered, 1);

    // A locked pick changes nothing.
    const Cards::CardList before = *model->CardContents();
    // Caught by hand because the message is checked too; ADD_FAILURE covers the case where nothing
    // is thrown.
    try {
        model->SelectCardAtIndex(0);
        ADD_FAILURE() << "the locked pick went through";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(),
                     "Can't select card while locked down because of pig. Only continue or forfeit is possible.");
    }
    EXPECT_EQ(*model->CardContents(), before);

    EXPECT_EQ(model->GetContinueCost(), 20);
    // Takes the index of the pig that was picked, and that card is hidden. The 20 gems booked are
    // the price before the step rises from 0 to 1; the next continue then costs 50.
    model->ContinueAndTrackPayment(1, false);
    EXPECT_FALSE(model->CardContents()->at(1)->IsVisible());
    EXPECT_EQ(model->State().ContinueStep, 1);
    EXPECT_FALSE(model->IsLockedDownBecauseOfPig());
    EXPECT_EQ(model->Stats().GemsSpent, 20);
    EXPECT_EQ(model->GetContinueCost(), 50);

    f.config->DiscountEnabled = true;
    // At step 1 the full price is 50 and the discounted one 30. Moving the fake clock on by 22
    // seconds is enough to end a discount started with 1.0.
    model->StartDiscountTimer(1.0f);
    EXPECT_TRUE(model->IsDiscountActive());
    EXPECT_EQ(model->GetContinueCost(), 30);
    f.clock->now = f.clock->now + Runtime::TimeSpan::FromSeconds(22);
    EXPECT_FALSE(model->IsDiscountActive());
    // Stopping the timer makes the discount count as active again, even though the clock still
    // stands past its end.
    model->StopDiscountTimer();
    EXPECT_TRUE(model->IsDiscountActive());

    f.config->DiscountEnabled = false;
    // Step 20 lies beyond the end of the price list, so the last price, 3200, is charged. The
    // discount is switched off first so that the full price is compared.
    model->State().ContinueStep = 20;
    EXPECT_EQ(model->GetContinueCost(), 3200);
}

TEST(RezidEdUrereruGameModelTest, AFreeRunCountsItsEntryOncePerRun) {
    for (bool bought : {false, true}) {
        ModelFixture f;
        f.dealer->hands = [](int32_t) { return Pigs(1); };
        auto model = f.Make();
        // The bought run is the counterpart: the same picks must leave the free entry counter at 0
        // and the played flag unset.
        if (bought) model->StartTowerThroughBuyEntry();
        // Pig, continue, pick again (the only card left is the hidden pig).
        model->SelectCardAtIndex(0);
        model->ContinueAndTrackPayment(0, true);
        model->SelectCardAtIndex(0);
        // A refused pick counts nothing either.
        EXPECT_THROW(model->SelectCardAtIndex(0), Runtime::InvalidOperationException);
        // Two picks went through and one was refused, yet a free run counts 1. FreeEntryCounted in
        // the run's state records that the entry has been counted.
        EXPECT_EQ(f.progress->progress->FreeRezidEdUrereruEntriesUsed, bought ? 0 : 1) << bought;
        EXPECT_EQ(f.progress->progress->HasPlayedToFBefore, !bought);
        EXPECT_EQ(model->State().FreeEntryCounted, !bought);
        if (!bought) {
            // An exact match is possible because this test never moves the clock.
            EXPECT_EQ(f.progress->progress->RezidEdUrereruPlayedTimestamp, f.clock->now);
        }
    }
}

TEST(RezidEdUrereruGameModelTest, TheLootPileMergesCollectsAndSpotsDuplicates) {
    ModelFixture f;
    f.dealer->hands = [](int32_t) {
        Cards::CardList cards;
        for (int i = 0; i < 3; ++i)
            cards.push_back(
                std::make_shared<Cards::RewardCard>(std::make_shared<HatReward>("Crown", "red"), false, std::nullopt));
        return cards;
    };
    auto model = f.Make();
    // Collecting an empty pile gives no value instead of an empty list, but it still marks the run
    // as collecting.
    auto empty = model->CollectRewards();
    EXPECT_FALSE(empty.has_value());
    EXPECT_TRUE(model->State().Collecting);

    CardSelectionContext first = model->SelectCardAtIndex(0);
    ASSERT_TRUE(first.RewardInfo.has_value());
    EXPECT_FALSE(first.RewardInfo->GotDuplicateReward);
    EXPECT_EQ(first.RewardInfo->IntegrationResult, IntegrationResult::AddedAsNewReward);
    // Picking a reward moves the run up one floor and deals that floor, so the next pick finds
    // three fresh cards.
    EXPECT_EQ(model->FloorNumber(), 2);

    // Not owned, but already in the pile: a duplicate, replaced by the dealer's reward.
    CardSelectionContext second = model->SelectCardAtIndex(2);
    EXPECT_TRUE(second.RewardInfo->GotDuplicateReward);
    EXPECT_EQ(second.RewardInfo->RewardToBeHandedOut, f.dealer->replacement);
    EXPECT_EQ(second.RewardInfo->OriginalReward->RewardType(), RewardType::Costume);

    f.dealer->hands = [](int32_t) {
        return Cards::CardList{
            std::make_shared<Cards::RewardCard>(MakeReward(RewardType::BlackPearl, 7), false, std::nullopt)};
    };
    // The second pick has already dealt floor 3 with the hat script. Setting the same floor again
    // deals it once more, now with the new script.
    model->SetFloorNumber(3);
    CardSelectionContext third = model->SelectCardAtIndex(0);
    EXPECT_EQ(third.RewardInfo->IntegrationResult, IntegrationResult::IncreasedAmountInExistingReward);

    auto collected = model->CollectRewards();
    ASSERT_TRUE(collected.has_value());
    // Three picks make two entries: the first hat, and the pearls. The replacement's 50 pearls and
    // the 7 picked later share one entry of 57.
    ASSERT_EQ(collected->size(), 2u);
    EXPECT_EQ(collected->at(1)->Amount(), 57);
    EXPECT_TRUE(model->RewardsInLootPile().empty());
}

TEST(RezidEdUrereruGameModelTest, ExpressStartStandsOnFloorTwentyAndReportsIt) {
    ModelFixture f;
    auto model = f.Make();
    auto start = model->StartTowerThroughExpressBuyEntryAsync();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(model->FloorNumber(), 20);
    EXPECT_TRUE(model->DidBuyExpress());
    // The 1 comes from making the model; the express start goes straight to 20 without dealing the
    // floors between.
    EXPECT_EQ(f.dealer->floors, (std::vector<int32_t>{1, 20}));
    ASSERT_EQ(f.quests->actions.size(), 1u);
    EXPECT_EQ(f.quests->actions[0].first, "ReachLevelTof");
    EXPECT_EQ(f.quests->actions[0].second, R"({"Floor":20,"UsingExpressTicket":true})");
}

TEST(RezidEdUrereruGameModelTest, ExpressStartDealsFloorTwentyWhileItsReportIsUnderWay) {
    ModelFixture f;
    // The amount equals the floor number, so the hand itself tells which floor it was dealt for.
    f.dealer->hands = [](int32_t floor) {
        return Cards::CardList{
            std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, floor), false, std::nullopt)};
    };
    f.quests->slow.emplace();
    auto model = f.Make();
    auto start = model->StartTowerThroughExpressBuyEntryAsync();
    // The screen lines up the hand while the season pass is still told of the floor: it must be
    // floor 20's, not floor 1's.
    ASSERT_FALSE(start.IsCompleted());
    EXPECT_EQ(f.dealer->floors, (std::vector<int32_t>{1, 20}));
    // Gives -1 unless the hand is exactly one reward card, so an empty or mixed hand fails the
    // comparison and is never dereferenced.
    const auto amountDealt = [&model] {
        const Cards::CardList& cards = *model->CardContents();
        auto* card = cards.size() == 1 ? dynamic_cast<const Cards::RewardCard*>(cards.front().get()) : nullptr;
        return card ? card->Reward()->Amount() : -1;
    };
    EXPECT_EQ(amountDealt(), 20);
    // Finishing the report also finishes the start, and floor 20 must not be dealt a second time
    // afterwards.
    f.quests->slow->SetResult();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(f.dealer->floors, (std::vector<int32_t>{1, 20}));
    EXPECT_EQ(amountDealt(), 20);
}

TEST(RezidEdUrereruGameModelTest, FloorQueries) {
    ModelFixture f;
    auto model = f.Make();
    for (int32_t floor = 1; floor <= 11; ++floor) {
        model->SetFloorNumber(floor);
        // A jackpot floor counts only once it has been left behind: floor 5 still gives 0 and
        // floor 6 gives 1; floor 10 gives 1 and floor 11 gives 2.
        EXPECT_EQ(model->JackpotFloorsPassed(), floor <= 5 ? 0 : floor <= 10 ? 1 : 2) << floor;
    }
    model->SetFloorNumber(30);
    EXPECT_TRUE(model->IsOnSuperJackpotFloor() && model->IsOnRegularJackpotFloor());
    // The next one lies strictly above the current floor: standing on 30 gives 60, not 30.
    EXPECT_EQ(model->GetNextSuperJackpotFloor(), 60);
    // A period of 0 means there are no super jackpot floors. The query must not divide by it, and
    // it answers with the current floor, 30.
    f.config->SuperJackpotPeriod = 0;
    EXPECT_FALSE(model->IsOnSuperJackpotFloor());
    EXPECT_EQ(model->GetNextSuperJackpotFloor(), 30);
}

TEST(RezidEdUrereruGameModelTest, PicksReportTheFloorAndSynchroniseAfterTheSavingRate) {
    ModelFixture f;
    f.dealer->hands = [](int32_t floor) {
        // Only floor 1 deals pigs, so the first pick leaves the floor unchanged while the later
        // ones climb.
        if (floor == 1) return Pigs(2);
        return Cards::CardList{
            std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, 5), false, std::nullopt)};
    };
    auto model = f.Make();
    model->StartTowerThroughBuyEntry();
    auto pig = model->SelectCardAtIndexAsync(0);  // a pig on floor 1: the floor stays 1
    ASSERT_TRUE(pig.IsCompletedSuccessfully());
    EXPECT_EQ(f.cloud->synced, 1);

    model->ContinueAndTrackPayment(pig.Result().SelectedCardIndex, true);
    model->SetFloorNumber(2);
    model->SelectCardAtIndexAsync(0).Result();  // 2 -> 3
    // The three picks end on floors 1, 3 and 6, and the counter reads 1, 1 and 2 after them: the
    // pick that ends on floor 3 synchronises nothing.
    EXPECT_EQ(f.cloud->synced, 1);
    model->SetFloorNumber(5);
    model->SelectCardAtIndexAsync(0).Result();  // 5 -> 6
    EXPECT_EQ(f.cloud->synced, 2);
    EXPECT_EQ(model->FloorNumber(), 6);
    ASSERT_EQ(f.quests->actions.size(), 3u);
    // The report names the floor the card was picked on, 5, although the model already stands on
    // 6.
    EXPECT_EQ(f.quests->actions[2].second, R"({"Floor":5,"UsingExpressTicket":false})");
}

TEST(RezidEdUrereruGameModelTest, APickWaitsForTheDealAndAFailedDealFailsIt) {
    ModelFixture f;
    f.dealer->pending[2] = Runtime::TaskCompletionSource<Cards::CardHand>();
    f.dealer->failing = {3};
    auto model = f.Make();
    model->SetFloorNumber(2);
    // The synchronous pick cannot wait, so it throws while the deal is open; the asynchronous one
    // below stays pending and picks once the hand arrives.
    EXPECT_THROW(model->SelectCardAtIndex(0), Runtime::InvalidOperationException);
    auto waiting = model->SelectCardAtIndexAsync(0);
    EXPECT_FALSE(waiting.IsCompleted());
    Cards::CardHand hand;
    hand.Add(std::make_shared<Cards::RewardCard>(MakeReward(RewardType::HardCurrency, 5), false, std::nullopt));
    // Delivering the hand completes the waiting pick within this call. The pick moves the run to
    // floor 3, and that floor's deal fails straight away.
    f.dealer->pending[2].SetResult(std::move(hand));
    ASSERT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(model->FloorNumber(), 3);

    // Floor 3's deal failed: no hand of floor 2 is offered again, and the pick fails with the error.
    EXPECT_TRUE(model->CurrentDeal().IsFaulted());
    EXPECT_TRUE(model->CardContents()->empty());
    auto failed = model->SelectCardAtIndexAsync(0);
    EXPECT_THROW(RethrowError(failed), Runtime::InvalidOperationException);
    EXPECT_EQ(model->FloorNumber(), 3);
}

// A saved run taken up replaces the deal of floor 1 the model started: its failure, before or
// after the replacement, is taken by the model and never reported as an unobserved task error
// (the test's error collector fails the test on one).
TEST(RezidEdUrereruGameModelTest, AReplacedDealThatFailsLeavesNoUnobservedError) {
    ModelFixture f;
    f.dealer->failing = {1};
    f.dealer->pending[3] = Runtime::TaskCompletionSource<Cards::CardHand>();
    auto model = f.Make();
    // The failure of floor 1 is kept in the deal; making the model does not throw.
    ASSERT_TRUE(model->CurrentDeal().IsFaulted());
    // Floor 3's deal is still open when floor 4 replaces it, so its failure arrives after the
    // model has moved on. Floor 1 covers the other order, failing before it is replaced.
    model->SetFloorNumber(3);
    model->SetFloorNumber(4);
    f.dealer->pending[3].SetException(std::make_exception_ptr(Runtime::InvalidOperationException("late failure")));
    EXPECT_TRUE(model->CurrentDeal().IsCompletedSuccessfully());
    EXPECT_EQ(f.dealer->floors, (std::vector<int32_t>{1, 3, 4}));
    model.reset();
}

TEST(RezidEdUrereruGameModelTest, ALateDealOfAnEarlierFloorDoesNotReplaceTheHand) {
    ModelFixture f;
    f.dealer->pending[2] = Runtime::TaskCompletionSource<Cards::CardHand>();
    auto model = f.Make();
    model->SetFloorNumber(2);
    model->SetFloorNumber(4);
    ASSERT_TRUE(model->CurrentDeal().IsCompletedSuccessfully());
    const Cards::CardList floorFour = *model->CardContents();
    ASSERT_FALSE(floorFour.empty());

    // A pig is used because floor 4 holds only gem cards, so a hand taken over by mistake would
    // differ. The comparison is by card pointer.
    Cards::CardHand late;
    late.Add(std::make_shared<Cards::PigCard>());
    f.dealer->pending[2].SetResult(std::move(late));
    EXPECT_EQ(*model->CardContents(), floorFour);
    EXPECT_EQ(model->FloorNumber(), 4);
}

TEST(RezidEdUrereruGameModelTest, TheLastVisibleCardIsPickedAndUnknownCardsAreRefused) {
    ModelFixture f;
    f.dealer->hands = [](int32_t) {
        Cards::CardList cards = Pigs(3);
        // The hand becomes pig, feathers, pig, pig. With indices 0, 2 and 3 hidden, only index 1
        // can be seen, and asking for index 3 must still give the feathers.
        cards.insert(cards.begin() + 1,
                     std::make_shared<Cards::RewardCard>(MakeReward(RewardType::Feathers, 5), false, std::nullopt));
        for (size_t i : {0u, 2u, 3u}) cards[i]->SetIsVisible(false);
        return cards;
    };
    auto model = f.Make();
    CardSelectionContext picked = model->SelectCardAtIndex(3);
    EXPECT_EQ(picked.RewardInfo->RewardToBeHandedOut->RewardType(), RewardType::Feathers);

    // A plain base card is neither reward nor pig. The pick must refuse it with the type's name in
    // the message instead of passing over it. The floor is set again because the earlier pick
    // dealt the next hand with the old script.
    f.dealer->hands = [](int32_t) { return Cards::CardList{std::make_shared<Cards::Card>()}; };
    model->SetFloorNumber(4);
    try {
        model->SelectCardAtIndex(0);
        ADD_FAILURE() << "an unknown card was handled";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Don't know how to handle Card");
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
