/*
 * Drives a real hand through whole runs by sending bus events and stepping frames, then reads its
 * cards, its selection and the dealer's piles. The timings rest on frames of 0.02 seconds: the
 * first card comes on frame 1 of a run, each further one 0.3 seconds later, and a selection about
 * 0.3 seconds after the hand is full. Most step counts are chosen just below or just above such a
 * moment. The time scale and the service locator are shared by the whole process, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/tests/HandTestSupport.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/run/Run.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Snapshot = GameStates::RoomSnapshotEventArgs;

// A dealer whose every mulligan shuffle leaves the old hand on top.
class StuckDealer final : public Cardgame::CardDealer {
public:
    using CardDealer::CardDealer;
    bool TryShuffleForMulligan(const std::vector<std::string>&) override {
        // Reports success without touching the pile, so the hand sees its old cards on top after
        // each try and has to rely on its own limit to stop.
        ++shuffles;
        return true;
    }
    CardPtr RequestCardFromDiscardPile(const std::string&) override { return nullptr; }
    std::vector<CardPtr> RedrawCards(int32_t, float, bool, bool, bool, const std::string&, bool) override { return {}; }
    std::vector<CardPtr> DrawCustomCards(const std::vector<CardPtr>&) override { return {}; }
    CardPtr GetRandomWeightedSpellFromDiscardPile(const CardPtr&) override { return nullptr; }
    CardPtr DrawRandomCard(float, bool) override { return nullptr; }
    void AddCardToRandomPosition(const CardPtr&) override {}
    int32_t shuffles = 0;
};

// Counts the launches and opens nothing, so a test can tell that no popup was asked for.
class HandTestsPopups final : public IReplaceCardWithSpellPopupLauncher {
public:
    std::shared_ptr<IReplaceCardWithSpellPopup> Show(CardVisual*, Cardgame::ICardDealer*) override {
        ++shown;
        return nullptr;
    }
    int32_t shown = 0;
};

class HandFlowTest : public HandTest {
protected:
    // Steps frames of `seconds` each until `done` or `limit` frames.
    void Step(int32_t frames, double seconds = kFrame) {
        // Runs exactly the given number of frames, with no early stop. At the default length 16
        // frames are 0.32 seconds, just past one draw cooldown.
        for (int32_t i = 0; i < frames; ++i) loop.Step(seconds);
    }
    // Returns the lowest selected slot, or -1 when no card is selected; empty slots are skipped.
    int32_t Selected(const Hand& hand) const {
        for (int32_t i = 0; i < static_cast<int32_t>(hand.Slots().size()); ++i) {
            if (CardVisual* view = View(hand, i); view != nullptr && view->IsSelected) return i;
        }
        return -1;
    }
};

// Four cards for three slots leave one in the draw pile, so it is the full hand and not an empty
// pile that stops the drawing at the end.
TEST_F(HandFlowTest, ARunsFirstCardComesOnTheNextFrameAndTheNextEveryThreeTenths) {
    Deal({"DarEzid", "PinkBird", "ZoruDevu", "VudariZizu"});
    Hand* hand = MakeHand(3);
    Step(5);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 0);  // idle until the run is set up
    StartRun();
    Step(1);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);
    // Frame 14 is still inside the cooldown of 0.3 seconds and frame 17 is past it, which pins the
    // second draw between the two.
    Step(13);  // 0.26 s later
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);
    Step(3);  // 0.32 s
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);
    Step(16);
    EXPECT_TRUE(hand->IsHandFull());
    const float cooldown = hand->DrawCardCoolDownTimer();
    Step(30);  // a full hand does not count down
    EXPECT_FLOAT_EQ(hand->DrawCardCoolDownTimer(), cooldown);
    // Three cards use the third position entry, which MakeHand put at x = 20.
    EXPECT_EQ(hand->Transform()->LocalPosition(), Engine::Vector3(20.0f, 0.0f, 0.0f));
}

TEST_F(HandFlowTest, WhileTheShufflePopupIsOpenTheHandDrawsOnRealTime) {
    Deal({"DarEzid", "PinkBird", "ZoruDevu"});
    Hand* hand = MakeHand(3);
    StartRun();
    Step(1);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);
    Engine::Time::SetTimeScale(0.0f);
    // Twenty frames are 0.4 real seconds, more than a cooldown, so a hand counting real time would
    // have drawn by now.
    Step(20);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);  // game time stands still
    bus->Send(ShuffleDeckToggledEventArgs{true});
    Step(16);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);
    // Closing the popup must bring the hand back to game time, which is still stopped, so the
    // third card stays in the pile.
    bus->Send(ShuffleDeckToggledEventArgs{false});
    Step(20);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);
    // The scale is global and would freeze the hands of later tests if it stayed at 0.
    Engine::Time::SetTimeScale(1.0f);
}

// The shuffle-deck popup's one toggle reaches every listener: the pause controller stops the
// level, the hand draws on real time and the card animators keep selected cards down.
TEST_F(HandFlowTest, OneShuffleToggleReachesThePauseControllerTheHandAndTheCardAnimators) {
    Deal({"DarEzid", "PinkBird", "ZoruDevu"});
    Hand* hand = MakeHand(3);
    // Listens on the same bus as the hand and has to exist before the toggle is sent, or it would
    // miss the event.
    GameStates::PauseController pause(bus);
    StartRun();
    Step(1);
    ASSERT_EQ(hand->NumberOfCardsInHand(), 1);
    // Reads the flags afresh on each call, one per slot from slot 0 up, whether or not the slot
    // holds a card.
    auto animators = [&] {
        std::vector<bool> ignoring;
        for (const auto& slot : hand->Slots()) ignoring.push_back(slot->m_cardVisualAnimator->m_ignoreIfSelected);
        return ignoring;
    };

    bus->Send(ShuffleDeckToggledEventArgs{true});
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(animators(), (std::vector<bool>{true, true, true}));
    Step(16);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);  // drawn on real time while the level stands

    bus->Send(ShuffleDeckToggledEventArgs{false});
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(animators(), (std::vector<bool>{false, false, false}));
}

// Sixty frames are 1.2 seconds, long enough for several attempts on the empty pile. The timer has
// to be above zero after each frame, so a failed draw waits out a new cooldown instead of trying
// again on the next frame.
TEST_F(HandFlowTest, AnEmptyDrawPileResetsTheCooldownOnEveryAttempt) {
    Deal({"DarEzid"});
    Hand* hand = MakeHand(3);
    StartRun();
    for (int32_t i = 0; i < 60; ++i) {
        Step(1);
        EXPECT_GT(hand->DrawCardCoolDownTimer(), 0.0f);
        EXPECT_LE(hand->DrawCardCoolDownTimer(), Hand::kDrawCooldown);
    }
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);
}

TEST_F(HandFlowTest, TheRightmostCardIsSelectedAMomentAfterTheHandFillsUnlessTheSlingshotIsPulled) {
    // Both rounds run the same steps and differ only in whether the slingshot counts as pulled
    // when the selection falls due.
    for (bool pulled : {false, true}) {
        Slingshot* slingshot = MakeSlingshot();
        Deal({"DarEzid", "PinkBird", "ZoruDevu"});
        Hand* hand = MakeHand(2);
        StartRun();
        Step(1);
        Step(16);  // full now
        ASSERT_TRUE(hand->IsHandFull());
        EXPECT_EQ(Selected(*hand), -1);
        slingshot->IsActivated = pulled;
        // Counted from the full hand, 13 frames are 0.26 seconds and still too early; 3 more make
        // 0.32 and the selection is due.
        Step(13);
        EXPECT_EQ(Selected(*hand), -1);
        Step(3);
        EXPECT_EQ(Selected(*hand), pulled ? -1 : 0) << pulled;
        if (!pulled) {
            EXPECT_EQ(slingshot->AttachedShootable(), View(*hand, 0)->Shootable.Get());
        }
        // The hand's parent is the panel object, so panel and hand go together. The old hand must
        // be gone before the next round sends its run setup event on the same bus, and one frame
        // is stepped in between.
        Engine::Object::Destroy(hand->Transform()->Parent()->GameObject());
        Engine::Object::Destroy(slingshot->GameObject());
        Step(1);
    }
}

TEST_F(HandFlowTest, InAnOrderedRunOnlySlotZeroTakesTaps) {
    MakeSlingshot();
    Deal<Cardgame::OrderedCardDealer>({"DarEzid", "PinkBird", "ZoruDevu"});
    Hand* hand = MakeHand(2);
    // Holds before the run starts, so it follows from the kind of dealer and not from the cards
    // drawn.
    EXPECT_TRUE(hand->EnableOnlyFirstCard());
    StartRun();
    // The hand is full on frame 17 and slot 0 is selected by frame 33, so 40 frames cover both.
    Step(40);
    ASSERT_EQ(Selected(*hand), 0);
    EXPECT_TRUE(View(*hand, 1)->IsDeactivated());
    // Slot 1 holds a card, but its view is deactivated, so the press must leave the selection on
    // slot 0.
    hand->Slots()[1]->Press();
    EXPECT_EQ(Selected(*hand), 0);

    handRun.state = RunState::Paused;  // and no tap at all while paused
    hand->SwitchBridCardDown();
    EXPECT_EQ(Selected(*hand), 0);
}

TEST_F(HandFlowTest, GamepadNavigationWrapsAroundTheCardsInHand) {
    MakeSlingshot();
    Deal({"DarEzid", "PinkBird", "ZoruDevu", "VudariZizu"});
    Hand* hand = MakeHand(3);
    StartRun();
    // Three cards are in hand by frame 33 and the first is selected by frame 49.
    Step(60);
    ASSERT_EQ(Selected(*hand), 0);
    std::vector<int32_t> down;
    for (int32_t i = 0; i < 3; ++i) {
        // Down moves to the next higher slot: from 0 to 1, then 2, then back to 0.
        hand->SwitchBridCardDown();
        down.push_back(Selected(*hand));
    }
    EXPECT_EQ(down, (std::vector<int32_t>{1, 2, 0}));
    hand->SwitchBridCardUp();
    EXPECT_EQ(Selected(*hand), 2);  // up from slot 0 wraps to slot 2
}

TEST_F(HandFlowTest, AMulliganWhoseShufflesKeepTheOldHandOnTopStopsAfterAHundredAttempts) {
    auto stuck =
        std::make_unique<StuckDealer>(bus.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; });
    stuck->Initialize(PlayableCards({"DarEzid", "PinkBird", "ZoruDevu"}), {}, 7, &handRun);
    // The typed pointer is taken before the move, because the fixture's dealer member is a
    // CardDealer and does not show the shuffle count.
    StuckDealer* dealerView = stuck.get();
    dealer = std::move(stuck);
    handRun.Dealer = dealer.get();
    Hand* hand = MakeHand(2);
    StartRun();
    Step(20);
    ASSERT_TRUE(hand->IsHandFull());
    hand->Mulligan(1.0f);
    EXPECT_EQ(dealerView->shuffles, Hand::kMaxMulliganShuffles);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 0);
    // The two cards in hand went back to the one left in the pile, so giving up on the shuffles
    // loses no card.
    EXPECT_EQ(dealer->CountCardsToDraw(), 3);
    // 40 frames are 0.8 seconds, short of the pause of 1 second passed to Mulligan. The next 60
    // bring the total to 2 seconds, enough for the pause and both draws.
    Step(40);  // drawing waits for the pause
    EXPECT_EQ(hand->NumberOfCardsInHand(), 0);
    Step(60);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);
}

TEST_F(HandFlowTest, ASpellSwapWithoutASpellInTheDiscardPileOpensNothing) {
    auto popups = std::make_shared<HandTestsPopups>();
    ::ServiceLocator<IReplaceCardWithSpellPopupLauncher>::SetService(popups);
    MakeSlingshot();
    Deal({"DarEzid", "PinkBird"});
    Hand* hand = MakeHand(2);
    StartRun();
    Step(40);
    // A card must be selected here; otherwise the refusal below could come from having nothing to
    // replace.
    ASSERT_EQ(Selected(*hand), 0);
    EXPECT_FALSE(hand->TryToReplaceCurrentCardWithRandomSpell());
    EXPECT_EQ(popups->shown, 0);
    ::ServiceLocator<IReplaceCardWithSpellPopupLauncher>::SetService(nullptr);
}

TEST_F(HandFlowTest, AFiredBirdsCardIsDiscardedAndTheHandPacksToTheRight) {
    Slingshot* slingshot = MakeSlingshot();
    Deal({"DarEzid", "PinkBird", "ZoruDevu"});
    Hand* hand = MakeHand(2);
    std::vector<std::string> discarded;
    Runtime::Connection connection =
        hand->OnCardDiscarded().Subscribe([&](CardPtr card) { discarded.push_back(card->CardTemplateIdentifier()); });
    StartRun();
    Step(40);
    // The deal is shuffled, so the expected ids are read from the hand instead of being written
    // out.
    const std::vector<std::string> before = HandIds(*hand);
    FireSelected(*hand, slingshot);
    EXPECT_EQ(discarded, std::vector<std::string>{before[0]});
    // No frame runs between the shot and this check, so the third card is still in the draw pile
    // and the hand holds one card.
    EXPECT_EQ(HandIds(*hand), std::vector<std::string>{before[1]});  // packed into slot 0
    EXPECT_EQ(dealer->CountCardsDiscarded(), 1);
}

TEST_F(HandFlowTest, ARoomReloadDealsTheSnapshotsHandAgain) {
    Slingshot* slingshot = MakeSlingshot();
    Deal({"DarEzid", "PinkBird", "ZoruDevu", "VudariZizu", "RadirEvar"});
    Hand* hand = MakeHand(3);
    StartRun();
    Step(60);
    ASSERT_TRUE(hand->IsHandFull());
    const std::vector<std::string> dealt = HandIds(*hand);
    bus->Send(Snapshot{Snapshot::Action::TakePostConstruction});
    FireSelected(*hand, slingshot);
    Step(40);
    // Guards the test itself: if the hand had not changed since the snapshot, finding the same ids
    // at the end would prove nothing.
    ASSERT_NE(HandIds(*hand), dealt);

    bus->Send(Snapshot{Snapshot::Action::RestorePostConstruction});
    // The restore empties the hand and the discard pile at once, while the cards come back one by
    // one at the normal draw pace.
    EXPECT_EQ(hand->NumberOfCardsInHand(), 0);
    EXPECT_EQ(dealer->CountCardsDiscarded(), 0);
    Step(60);
    EXPECT_EQ(HandIds(*hand), dealt);
}

TEST_F(HandFlowTest, ARunHandedTheHandCountsItsCardsDressesItsBirdsAndSeesItRunOutOfCards) {
    Slingshot* slingshot = MakeSlingshot();
    Deal({"DarEzid", "PinkBird"});
    Hand* hand = MakeHand(1);
    Engine::GameObject* runObject = Engine::GameObject::Create("Run");
    // The object is kept inactive so that the run component does not start up by itself; the test
    // needs only its link to the hand.
    runObject->SetActive(false);
    auto* run = runObject->AddComponent<Tezra::Run::Run>();
    run->SetHand(hand);
    ASSERT_EQ(run->GetHand(), static_cast<IRunHand*>(hand));
    StartRun();
    Step(40);
    EXPECT_EQ(run->GetNumberOfCardsInHand(), 1);
    // Set while the first card is already in hand, so it can show only on the card drawn after the
    // first shot.
    run->OverrideHatSet("HatSetOfTheRun");
    FireSelected(*hand, slingshot);
    EXPECT_FALSE(run->IsOutOfCards());  // one card left to draw
    Step(40);
    EXPECT_EQ(initializer->hatSets.back(), "HatSetOfTheRun");
    FireSelected(*hand, slingshot);
    // Hand and draw pile are both empty now. The two fired cards lie in the discard pile and do
    // not count as cards left.
    EXPECT_TRUE(run->IsOutOfCards());
}

TEST_F(HandFlowTest, AHandWithoutARunOrDealerIsNotCreated) {
    struct Case {
        bool runInfo, run;
        const char* named;
    };
    // Each row supplies one link more than the row before: no RunInfo, then RunInfo without a run,
    // then a run without a dealer. The hand must name the first missing link and log just one
    // error.
    for (const Case& c :
         {Case{false, false, "RunInfo"}, Case{true, false, "CurrentRun"}, Case{true, true, "CardDealer"}}) {
        TestSupport::ExpectLoggedErrors expected(c.named);
        ::ServiceLocator<RunInfo>::SetService(c.runInfo ? runInfo : nullptr);
        runInfo->SetCurrentRun(c.run ? &handRun : nullptr);
        handRun.Dealer = nullptr;
        // The object is active, so the hand wakes as soon as it is added and the error is logged
        // before the count is read.
        Engine::GameObject::Create("Hand")->AddComponent<Hand>();
        EXPECT_EQ(expected.Count(), 1) << c.named;
    }
    ::ServiceLocator<RunInfo>::SetService(runInfo);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
