// The tower screen's floor flow on the frame clock: entering the first floor, a resumed run, a run
// past the top, the express ride, the card slots, the advisor's floor remarks, a screen without a
// loot table and a floor whose deal failed.
#include <gtest/gtest.h>

#include "analytics/core/AnalyticsLifecycle.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/GUIRewardList.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Rewards::RewardType;

// Builds a reward card for a hand. A card with `visible` false still takes its place in the hand
// but gets no slot.
Cards::CardPtr EntryViewFloorsTestsReward(bool visible = true) {
    auto card =
        std::make_shared<Cards::RewardCard>(Testing::MakeReward(RewardType::HardCurrency, 5), false, std::nullopt);
    card->SetIsVisible(visible);
    return card;
}

std::vector<std::string> Names(const std::vector<RezidEdUrereruAudioActionsEventArgs>& sounds) {
    std::vector<std::string> names;
    // Card moves send "CardFlip" on their own, so it is left out and the list keeps just the order
    // of the floor's other sounds.
    for (const auto& sound : sounds)
        if (sound.EventName != "CardFlip") names.push_back(sound.EventName);
    return names;
}

class EntryViewFloorsTest : public EntryViewTest {
protected:
    EntryViewFloorsTest() {
        // The default hand has four visible rewards and no pig; tests that need another hand
        // replace it before Open() or before the run starts.
        dealer->cards = {EntryViewFloorsTestsReward(), EntryViewFloorsTestsReward(), EntryViewFloorsTestsReward(),
                         EntryViewFloorsTestsReward()};
        config.FloorIndicatorDuration = 0.1f;
        config.DoorOpenDuration = 0.1f;
        config.LineUpCardsDuration = 0.1f;
    }
};

TEST_F(EntryViewFloorsTest, ANewRunRidesToFloorOneAndDealsACardEveryThreeHundredthsOfASecond) {
    Open();
    // Clears what the opening played, so the expected list starts with the ride.
    sounds->clear();
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(start.IsCompleted());
    const std::vector<std::string> names = Names(*sounds);
    const std::vector<std::string> expected{"WhooshMid", "ClockDrop", "Button/Plop", "Transition", "DoorOpen",
                                            "DrawCard",  "DrawCard",  "DrawCard",    "DrawCard"};
    EXPECT_EQ(names, expected);
    // Asserted, not expected, since at(0) below would throw on an empty list.
    ASSERT_EQ(floorsReached->size(), 1u);
    EXPECT_EQ(floorsReached->at(0).CurrentFloor, 1);
    ASSERT_EQ(cardViews.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The queues run 3200, 3204, 3208, 3212: each card draws over the one before it, with a
        // gap of four between neighbours.
        EXPECT_EQ(cardViews[i]->renderQueue, 3200 + 4 * static_cast<int32_t>(i));
        ASSERT_EQ(cardViews[i]->moves.size(), 2u) << i;  // to the lift at set-up, then to its slot
        EXPECT_EQ(cardViews[i]->moves[1].target, slots[i]);
        EXPECT_TRUE(cardViews[i]->shown);
    }
    // The gap is measured between neighbours, so the loop starts at the second card. The tolerance
    // of 0.011 is just over one 0.01 frame, because a move can only begin on a frame.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(cardViews[i]->moves[1].at - cardViews[i - 1]->moves[1].at, 0.03f, 0.011f);
    // One entry means that the floor was dealt once, for floor 1.
    EXPECT_EQ(dealer->floors, (std::vector<int32_t>{1}));
}

TEST_F(EntryViewFloorsTest, AResumedRunWaitingForAPigReopensTheBadCardQuestionForTheFirstPig) {
    // Two pigs, at places 1 and 2, so the test can tell the first pig from just any pig.
    dealer->cards = {EntryViewFloorsTestsReward(), std::make_shared<Cards::PigCard>(),
                     std::make_shared<Cards::PigCard>(), EntryViewFloorsTestsReward()};
    Open();
    // The saved run is written into the model between Open() and StartAsync(), which is where the
    // screen picks it up.
    screen->Model()->SetFloorNumber(7);
    screen->Model()->State().WaitingForPigResponse = true;
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_EQ(dial->ActiveFloor(), 7);
    ASSERT_EQ(badCardContexts.size(), 1u);
    EXPECT_EQ(badCardContexts[0].floorNumber, 7);
    ASSERT_EQ(cardViews.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        ASSERT_FALSE(cardViews[p]->moves.empty());
        // Only the first pig's last move turns it face up. The second pig, at place 2, stays as
        // unrevealed as the rewards.
        EXPECT_EQ(cardViews[p]->moves.back().flip, p == 1 ? CardFlip::ShowFront : CardFlip::None) << p;
    }
    // Reopening the question is not an answer to it, so the lock must still be on.
    EXPECT_TRUE(screen->Model()->IsLockedDownBecauseOfPig());
}

TEST_F(EntryViewFloorsTest, AResumedRunWaitingForAPigThatIsNoLongerDealtLetsThePlayerPick) {
    Open();
    screen->Model()->SetFloorNumber(7);
    // The flag says a pig is waiting, but the fixture's hand holds none, so there is no card to
    // ask about.
    screen->Model()->State().WaitingForPigResponse = true;
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_EQ(dial->ActiveFloor(), 7);
    // The flag and the lock must both go, since no question comes up whose answer could clear
    // them.
    EXPECT_FALSE(screen->Model()->State().WaitingForPigResponse);
    EXPECT_FALSE(screen->Model()->IsLockedDownBecauseOfPig());
}

TEST_F(EntryViewFloorsTest, ARunPastTheTopIsCollectedWithoutEnteringAFloor) {
    config.AmountOfFloors = 10;
    Open();
    // One floor beyond the ten configured.
    screen->Model()->SetFloorNumber(11);
    sounds->clear();
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(20, 0.01);
    // The dial stops at the top floor, 10, though the model says 11.
    EXPECT_EQ(dial->ActiveFloor(), 10);
    ASSERT_FALSE(actions->empty());
    EXPECT_EQ(actions->back().Action, "collect");
    const std::vector<std::string> names = Names(*sounds);
    // The sounds were cleared before the start, so a single "DoorOpen" would mean that a floor had
    // been entered.
    EXPECT_EQ(std::count(names.begin(), names.end(), "DoorOpen"), 0);
}

TEST_F(EntryViewFloorsTest, TheExpressRideToTwentyMakesFiftyExtraStepsHalfWay) {
    player->wallet->TOFExpressTickets = 1;
    // Shorter than the fixture's 0.1 so that all 70 steps of the ride fit into the six seconds run
    // below.
    config.FloorIndicatorDuration = 0.02f;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonExpressTicketPressed();
    // Checked before any frame runs: the press moves the model to floor 20 at once and the ride
    // only shows the way there.
    ASSERT_EQ(screen->Model()->FloorNumber(), 20);
    loop.RunFrames(600, 0.01);
    // 20 regular steps and 50 extra ones. Indices 0 to 10 show floors 1 to 11, indices 11 to 60
    // the extra floors 12 to 61, and indices 61 to 69 go on with floors 12 to 20.
    ASSERT_EQ(floorsReached->size(), 70u);
    EXPECT_EQ(floorsReached->at(10).CurrentFloor, 11);  // the eleventh regular step
    EXPECT_EQ(floorsReached->at(60).CurrentFloor, 61);  // the last extra step
    EXPECT_EQ(floorsReached->at(61).CurrentFloor, 12);  // the ride goes on from step i = 11
    EXPECT_EQ(floorsReached->back().CurrentFloor, 20);
    EXPECT_TRUE(press.IsCompleted());
    // One move to the lift at set-up and one to the slot: the ride past 70 floors dealt nothing on
    // the way.
    EXPECT_EQ(cardViews[0]->moves.size(), 2u);  // the cards came in after the ride
}

TEST_F(EntryViewFloorsTest, AHandWithAHiddenCardUsesTheFirstSlotsCentredForTheVisibleOnes) {
    // Both ways of lining up: face down at once, and shown first, then shuffled face down.
    for (const bool showContents : {true, false}) {
        SCOPED_TRACE(showContents ? "contents shown first" : "face down");
        // The slots and card views of the previous round are dropped, so index 0 below means this
        // round's first slot and card.
        slots.clear();
        cardViews.clear();
        config.ShowCardContentsBeforeSelect = showContents;
        config.LookAtAllTheCardsDuration = 0.1f;
        dealer->cards = {EntryViewFloorsTestsReward(), EntryViewFloorsTestsReward(false), EntryViewFloorsTestsReward(),
                         EntryViewFloorsTestsReward()};
        Open();
        Runtime::Task<void> start = screen->StartAsync(true);
        loop.RunFrames(150, 0.01);
        // Three slots 160 apart, at -155, 5 and 165: the row is centred on 5 for three cards
        // rather than spaced for four.
        EXPECT_FLOAT_EQ(slots[0]->LocalPosition().x, -155.0f);
        EXPECT_FLOAT_EQ(slots[1]->LocalPosition().x, 5.0f);
        EXPECT_FLOAT_EQ(slots[2]->LocalPosition().x, 165.0f);
        EXPECT_TRUE(cardViews[1]->moves.size() == 1u);  // the hidden card stays in the lift
        EXPECT_EQ(cardViews[0]->moves.back().target, slots[0]);
        // The visible cards 0, 2 and 3 take slots 0, 1 and 2, so the hidden card leaves no gap.
        // The index of a card and that of its slot differ after it.
        EXPECT_EQ(cardViews[2]->moves.back().target, slots[1]);
        EXPECT_EQ(cardViews[3]->moves.back().target, slots[2]);
    }
}

TEST_F(EntryViewFloorsTest, TheFloorAfterTheFirstSuperJackpotTellsTheNumberOfFloors) {
    Open();
    // The run resumes directly on floor 31, so the remark depends on the floor number and not on
    // having played the floor before.
    screen->Model()->SetFloorNumber(31);
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    // The advisor may say other things on this floor too, so the message is searched for instead
    // of compared by position.
    EXPECT_NE(std::find(advisor->said.begin(), advisor->said.end(), "<Tower-Of-Fortune-Information-Message6>"),
              advisor->said.end());
}

TEST_F(EntryViewFloorsTest, WithTheLootTableOnTheFloorsFocusItAndWithItOffNothingTouchesIt) {
    config.UseJackPotDisplay = true;
    Open();
    // Stops the test before the pointer is used if Open() made no table.
    ASSERT_TRUE(lootTable);
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_EQ(lootTable->focused, (std::vector<int32_t>{1}));
    EXPECT_EQ(lootTable->repositioned, 1);

    // The fixture's pointer is emptied first, so that the check after the second run proves no
    // table was made for it.
    lootTable = nullptr;
    config.UseJackPotDisplay = false;
    Open();
    Runtime::Task<void> again = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_FALSE(lootTable);
    EXPECT_TRUE(again.IsCompleted());
}

// Keeps the names of the measurements begun, in order, so a test can see which screen change was
// being timed.
class RecordingPerformance final : public Tezra::Analytics::IPerformanceMonitor {
public:
    void StartMeasure(const std::string& name) override { measures.push_back(name); }
    void StartIODiagnostics() override {}
    std::vector<std::string> measures;
};

TEST_F(EntryViewFloorsTest, AResumedRunListsItsLootPileInPileOrder) {
    Open();
    screen->Model()->SetFloorNumber(7);
    // Two different kinds of reward, so a swapped order would show in the comparison.
    const Rewards::RewardList pile{Testing::MakeReward(RewardType::HardCurrency, 5),
                                   Testing::MakeReward(RewardType::Feathers, 100)};
    screen->Model()->State().RewardsInLootPile = pile;
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_EQ(lootList->added, pile);
}

TEST_F(EntryViewFloorsTest, WithoutAGivenLootListTheScreensOwnRewardListShowsThePile) {
    // Filled by the lambda below, which runs during Open(); hence the null check before it is
    // read.
    Engine::Widgets::Label* gems = nullptr;
    moreServices = [&](EntryViewServices& s) {
        // With no loot list supplied, the screen has to find the reward list placed under its own
        // object.
        s.LootList = nullptr;
        // The list sits hidden in the layout until the run starts.
        Engine::GameObject* listObject = Make("rewardList");
        // The list is parented to the screen's object because that is where the fallback is
        // expected to find it.
        listObject->Transform()->SetParent(screenObject->Transform(), false);
        auto* list = listObject->AddComponent<Rewards::Screens::GUIRewardList>();
        gems = MakeWith<Engine::Widgets::Label>("gems");
        list->m_hardCurrencyLabel = gems;
        listObject->SetActive(false);
    };
    Open();
    screen->Model()->SetFloorNumber(7);
    screen->Model()->State().RewardsInLootPile = {Testing::MakeReward(RewardType::HardCurrency, 5),
                                                  Testing::MakeReward(RewardType::HardCurrency, 7)};
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(start.IsCompleted());
    ASSERT_NE(gems, nullptr);
    // 5 and 7 of the same currency add up in the one label.
    EXPECT_EQ(gems->Text(), "12");
}

TEST_F(EntryViewFloorsTest, ThePigDetectorSpendsAChargeAndPlaysTheEffectWhereThePigVanishes) {
    // The pig lies at place 1, which is why slots[1] and cardViews[1] are checked below.
    dealer->cards = {EntryViewFloorsTestsReward(), std::make_shared<Cards::PigCard>(), EntryViewFloorsTestsReward(),
                     EntryViewFloorsTestsReward()};
    Open();
    screen->Model()->SetFloorNumber(7);
    screen->Model()->State().PigDetectorCharges = 2;
    // The counter's display is brought in line with the model's two charges before the run starts.
    charges->SetAmount(2, false);
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(300, 0.01);
    EXPECT_TRUE(start.IsCompleted());
    // One charge for the floor, 2 to 1, and the label follows as "x1".
    EXPECT_EQ(screen->Model()->State().PigDetectorCharges, 1);
    EXPECT_EQ(chargesText->Text(), "x1");
    EXPECT_TRUE(pigDisappearEffect->IsPlaying());
    const Engine::Vector3 at = pigDisappearEffect->Transform()->Position();
    // The effect must stand on the pig's slot across the screen; its depth is not compared.
    const Engine::Vector3 slot = slots[1]->Position();
    EXPECT_FLOAT_EQ(at.x, slot.x);
    EXPECT_FLOAT_EQ(at.y, slot.y);
    ASSERT_EQ(cardViews.size(), 4u);
    EXPECT_FALSE(cardViews[1]->shown);
    // A neighbour stays shown, so it is the pig that vanishes and not the hand.
    EXPECT_TRUE(cardViews[2]->shown);
}

TEST_F(EntryViewFloorsTest, AFailedDealShowsTheErrorAndReturnsToTheStartScreen) {
    auto performance = std::make_shared<RecordingPerformance>();
    // Set before Open(), which is when the screen receives its services.
    moreServices = [&](EntryViewServices& s) { s.PerformanceMonitor = performance; };
    dealer->fail = true;
    // The dealer's own error is logged, not the aggregate that carries it.
    TestSupport::ExpectLoggedErrors failed("The tower floor could not be set up: no hand");
    Open();
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    EXPECT_EQ(failed.Count(), 1u);
    EXPECT_EQ(errorPopups, 1);
    EXPECT_TRUE(uiCore->loadingScreens.empty()) << "the start screen waits for the popup to close";
    // The callback exists only if the popup was really opened, so it is asserted before the call.
    ASSERT_TRUE(closeErrorPopup);
    closeErrorPopup();
    loop.RunFrames(10, 0.01);
    EXPECT_EQ(uiCore->loadingScreens.size(), 1u);
    // Leaving for the start screen begins exactly one measurement.
    EXPECT_EQ(performance->measures, (std::vector<std::string>{"WorldMap"}));
    // The single move is the one to the lift at set-up.
    EXPECT_EQ(cardViews[0]->moves.size(), 1u);  // nothing dealt
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
