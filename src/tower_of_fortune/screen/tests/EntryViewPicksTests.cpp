// The tower screen's picks: a good card on the last floor collects at once, the pig-detector card's
// message and counter, a duplicate hat's replacement, a declined repick, and a press whose flow fails still ends.
#include <gtest/gtest.h>

#include "platform/events/RateAppEvents.h"
#include "rewards/screens/GUIRewardList.h"
#include "tower_of_fortune/glue/pig_detector/Detector.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Rewards::RewardType;

// Fixture for a press on a dealt card. Open copies config when it runs, so a test changes config
// before calling OpenOnFloor; a later change to config does not reach the screen.
class EntryViewPicksTest : public EntryViewTest {
protected:
    EntryViewPicksTest() {
        // Each of these waits lasts about five frames of 0.01 s, so the fixed frame counts in the
        // tests leave plenty of room for the whole flow.
        config.FloorIndicatorDuration = 0.05f;
        config.DoorOpenDuration = 0.05f;
        config.LineUpCardsDuration = 0.05f;
        config.SavingRateInFloors = 0;  // no cloud-save floors
        config.SlowerPacingUntilFloorNumber = 0;
    }

    // Deals four like cards, so the model's shuffle of the pick does not matter.
    void DealRewards() {
        // Clearing first makes the hand exactly four cards however often this runs, and lets a
        // test that opens the screen twice deal anew.
        dealer->cards.clear();
        for (int32_t i = 0; i < 4; ++i)
            dealer->cards.push_back(std::make_shared<Cards::RewardCard>(
                Testing::MakeReward(RewardType::HardCurrency, 5), false, std::nullopt));
    }

    // Brings the screen to the moment before a pick: open, set the floor, start the run, then give
    // the deal 100 frames of 0.01 s, one second in all. The floor has to be set before StartAsync,
    // which deals for it. The helper returns void because the ASSERT macros need that.
    void OpenOnFloor(int32_t floor) {
        Open();
        screen->Model()->SetFloorNumber(floor);
        start = screen->StartAsync(true);
        loop.RunFrames(100, 0.01);
        ASSERT_TRUE(start.IsCompleted());
        // The views gather in cardViews over every opening, so a test that opens a second screen
        // must empty the list first or this finds eight.
        ASSERT_EQ(cardViews.size(), 4u);
        // Drops what opening and starting reported, so that Actions and Sounded speak only of what
        // the pick causes. The lists are emptied in place because the bus goes on recording into
        // the same ones.
        actions->clear();
        sounds->clear();
    }

    // Calls the delegate the screen bound to the view, without the layer tracking that a real
    // button adds. The index counts views in the order the screen created them, and the returned
    // task ends when the pick's flow does.
    Runtime::Task<void> Pick(int32_t index) {
        EXPECT_TRUE(cardViews[static_cast<size_t>(index)]->press);
        return cardViews[static_cast<size_t>(index)]->press();
    }

    // Reduces the recorded events to name and floor so that a whole sequence, order included, can
    // be compared in one expectation. Other fields, such as the gems spent, are read from the
    // records directly.
    std::vector<std::pair<std::string, int32_t>> Actions() const {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& action : *actions) out.emplace_back(action.Action, action.Floor);
        return out;
    }

    // True when the sound was played at least once since OpenOnFloor cleared the list; how often
    // it was played is not told.
    bool Sounded(const std::string& name) const {
        for (const auto& sound : *sounds)
            if (sound.EventName == name) return true;
        return false;
    }

    Runtime::Task<void> start;
};

// Floor 60 of 60 has no floor after it, so the reward is collected without the player being asked
// whether to leave.
TEST_F(EntryViewPicksTest, AGoodCardOnTheLastFloorCollectsAtOnce) {
    DealRewards();
    config.AmountOfFloors = 60;
    int32_t handedOut = 0;
    std::vector<std::vector<std::string>> clanMessages;
    int32_t exitQuestions = 0;
    // Open applies this after its own defaults, so both services replace or add to the fixture's.
    // They only count calls, which lets the test show that neither is used.
    moreServices = [&](EntryViewServices& s) {
        s.SendClanHubMessage = [&](std::vector<std::string> parameters) { clanMessages.push_back(parameters); };
        s.CreateExitConfirmation = [&]() -> std::shared_ptr<ExitConfirmationPopup::ExitConfirmationPopupPresenter> {
            ++exitQuestions;
            return nullptr;
        };
    };
    auto rateMoments = bus->Record<Platform::RateApplicationSignificantEventArgs>();
    OpenOnFloor(60);
    // Added after opening because the screen does not exist before. The handler completes at once
    // and so does not hold up the collect.
    screen->RewardsCollectingAsync().Add([&] {
        ++handedOut;
        return Runtime::CompletedTask();
    });
    // Moves made while dealing are already in the records. Keeping the count for each view marks
    // where the pick begins: with 2 moves before the press, the reveal is moves[2].
    std::vector<size_t> movesBefore;
    for (const auto& view : cardViews) movesBefore.push_back(view->moves.size());
    Runtime::Task<void> press = Pick(1);
    loop.RunFrames(200, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    // The order matters: the reward is gained on 60, and the collect is reported with 61 because
    // the floor number has already moved on by then.
    EXPECT_EQ(Actions(), (std::vector<std::pair<std::string, int32_t>>{{"gained_reward", 60}, {"collect", 61}}));
    EXPECT_EQ(handedOut, 1);
    EXPECT_EQ(exitQuestions, 0);
    EXPECT_TRUE(clanMessages.empty());
    ASSERT_EQ(rateMoments->size(), 1u);
    EXPECT_EQ(rateMoments->at(0).EventId, "tower_collect");
    // The whole hand was shown face up: the pick in focus, the lowered others out of focus.
    for (size_t p = 0; p < 4; ++p) {
        const std::vector<RecordingCardView::MoveRecord>& moves = cardViews[p]->moves;
        // Stops the test before the index below could run past the end when a card was not
        // revealed.
        ASSERT_GT(moves.size(), movesBefore[p]) << p;
        const RecordingCardView::MoveRecord& reveal = moves[movesBefore[p]];
        EXPECT_EQ(reveal.flip, CardFlip::ShowFront) << p;
        EXPECT_EQ(reveal.inFocus, p == 1) << p;
    }
    // The reward flew to the loot list and was listed.
    EXPECT_TRUE(Sounded("RewardFly"));
    // The flight is looked for on the picked view, index 1, and is counted so that a second flight
    // of the same art would show.
    EXPECT_EQ(cardViews[1]->flights.size(), 1u);
    EXPECT_EQ(lootList->added.size(), 1u);
}

// A detector card gives charges instead of loot, so the flow shows a text where another card would
// send its art to the list.
TEST_F(EntryViewPicksTest, APigDetectorCardTellsItsMessageAndFliesNothing) {
    dealer->cards.clear();
    for (int32_t i = 0; i < 4; ++i)
        dealer->cards.push_back(std::make_shared<PigDetectorCard>(PigDetector::Detector({}, 2)));
    // Longer than the fixture's other waits, so that the time the text stays up can be measured in
    // frames.
    config.DuplicateTextDuration = 0.5f;
    OpenOnFloor(5);
    Runtime::Task<void> press = Pick(2);
    loop.RunFrames(300, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    ASSERT_EQ(cardViews[2]->texts.size(), 1u);
    EXPECT_EQ(cardViews[2]->texts[0].text, "<Pig-Detector-Description>");
    // Shown and hidden times come from the view's own records. The tolerance of 0.015 s is one and
    // a half frames of 0.01 s, since a wait can only end on a frame.
    EXPECT_NEAR(cardViews[2]->textHiddenAt - cardViews[2]->texts[0].at, 0.5f, 0.015f);
    // The 2 is the second argument of the Detector on the card, so the model took over the card's
    // charges in full.
    EXPECT_EQ(screen->Model()->State().PigDetectorCharges, 2);
    EXPECT_TRUE(cardViews[2]->flights.empty());
    EXPECT_FALSE(Sounded("RewardFly"));
    EXPECT_TRUE(lootList->added.empty());
    // The floor ends like any good card's: the door closes and the run moves up.
    EXPECT_TRUE(Sounded("DoorClose"));
    EXPECT_EQ(Actions(), (std::vector<std::pair<std::string, int32_t>>{{"gained_reward", 5}}));
    EXPECT_EQ(screen->Model()->FloorNumber(), 6);
}

// A hat already in the loot pile is handed out as its replacement: an event duplicate keeps the
// card's art under its own message, any other replacement swaps the art for its own.
struct DuplicateCase {
    // The type of the reward that the dealer hands back in place of the hat; it alone decides
    // which of the two ways the screen takes.
    RewardType replacement;
    // The expected text is the localization key in angle brackets, as the fixture's Localize
    // returns it.
    const char* message;
    bool swapsArt;
};

// Runs the same pick for each kind of replacement, on top of the short waits and helpers of the
// picks fixture.
class EntryViewDuplicatePickTest : public EntryViewPicksTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(EntryViewDuplicatePickTest, ADuplicateHatTellsItsReplacementAndSwapsTheArtUnlessItIsAnEventDuplicate) {
    const DuplicateCase& c = GetParam();
    dealer->cards.clear();
    for (int32_t i = 0; i < 4; ++i)
        dealer->cards.push_back(std::make_shared<Cards::RewardCard>(
            std::make_shared<Testing::HatReward>("winter", "red"), false, std::nullopt));
    // The dealer returns this very object when asked to replace an owned costume, so the checks
    // below can compare against it directly.
    dealer->replacement = Testing::MakeReward(c.replacement, 3);
    config.DuplicateTextDuration = 0.2f;
    OpenOnFloor(5);
    // The pile gets its hat after the start and before the pick, which makes the dealt card a
    // duplicate only when it is pressed. It is a separate object with the same two names, so the
    // match cannot rest on the pointer.
    screen->Model()->State().RewardsInLootPile.push_back(std::make_shared<Testing::HatReward>("winter", "red"));
    Runtime::Task<void> press = Pick(2);
    loop.RunFrames(300, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    ASSERT_EQ(cardViews[2]->texts.size(), 1u);
    EXPECT_EQ(cardViews[2]->texts[0].text, c.message);
    // The count tells removal from no removal and also catches art that is removed twice.
    EXPECT_EQ(cardViews[2]->artRemoved, c.swapsArt ? 1 : 0);
    if (c.swapsArt) {
        ASSERT_EQ(cardViews[2]->spawned.size(), 1u);
        EXPECT_EQ(cardViews[2]->spawned[0], dealer->replacement);
    } else {
        EXPECT_TRUE(cardViews[2]->spawned.empty());
    }
    // The switching sound goes with the swap of the art: it must be heard when the art changes and
    // must be absent when the card keeps it.
    EXPECT_EQ(Sounded("SwitchRewards"), c.swapsArt);
    // The replacement, not the hat, is listed.
    ASSERT_EQ(lootList->added.size(), 1u);
    EXPECT_EQ(lootList->added[0], dealer->replacement);
}

// One case for each branch: the event duplicate keeps its art, while hard currency stands for a
// replacement that brings its own.
INSTANTIATE_TEST_SUITE_P(
    Replacements, EntryViewDuplicatePickTest,
    ::testing::Values(DuplicateCase{RewardType::DuplicateCostume, "<Duplicate-Hat-Event-Description4>", false},
                      DuplicateCase{RewardType::HardCurrency, "<Duplicate-Hat-Set-Message1>", true}));

// A quiet event that offers a repick on every pick, which the player declines.
class DeclinedRepick final : public Events::TowerMania::ITowerManiaFacade {
public:
    // Notes the size of the hand offered and answers false, the player's refusal, in a task that
    // is already complete, so the flow goes on without waiting.
    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList& cards, int32_t) override {
        offeredCards.push_back(cards.size());
        return Runtime::FromResult(false);
    }
    // True for every selection, so that the pick is sure to reach HandleRepickAsync; the
    // big-reward answers below are false and keep that path out of the test.
    bool CanRepick(CardSelectionContext&, int32_t) override { return true; }
    bool CanRollBigReward(const Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<FloorRewardInfo>&) override {}
    Events::TowerMania::JackpotBigRewardList GetJackpotRewards() override { return {}; }
    bool IsEventRunning() override { return false; }
    std::optional<std::string> GetAdvisoryMessage() override { return std::nullopt; }
    std::shared_ptr<Events::TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return nullptr; }
    bool HasSeenAnnouncement() override { return true; }
    void SetAnnouncementState(bool) override {}
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return nullptr; }
    // Gets one entry for each offer, so its size is the number of times the player was asked.
    std::vector<size_t> offeredCards;
};

// A declined repick ends the floor as a good card does: the reward is listed, the door closes and
// the run moves up.
TEST_F(EntryViewPicksTest, ADeclinedRepickEndsTheFloorLikeAGoodCard) {
    DealRewards();
    auto repick = std::make_shared<DeclinedRepick>();
    // The lambda keeps the facade by value, so the screen and the test share one object and the
    // test can read the offers afterwards. It replaces the fixture's factory, which returns no
    // facade.
    moreServices = [&](EntryViewServices& s) { s.CreateTowerManiaFacade = [repick] { return repick; }; };
    OpenOnFloor(5);
    Runtime::Task<void> press = Pick(1);
    loop.RunFrames(300, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_FALSE(press.IsFaulted());
    // One offer for one pick: a refusal must not lead to the question being asked again.
    EXPECT_EQ(repick->offeredCards.size(), 1u);
    EXPECT_EQ(lootList->added.size(), 1u);
    EXPECT_TRUE(Sounded("DoorClose"));
    EXPECT_EQ(Actions(), (std::vector<std::pair<std::string, int32_t>>{{"gained_reward", 5}}));
    EXPECT_EQ(screen->Model()->FloorNumber(), 6);
}

TEST_F(EntryViewPicksTest, AFlowThatFailsIsLoggedAndStillEndsThePress) {
    DealRewards();
    OpenOnFloor(5);
    // Set on all four views after the deal, so the throw comes from the reward's flight to the
    // list whichever card is picked.
    for (const auto& view : cardViews) view->failFlight = true;
    // Made before the pick so that it is in place when the error is logged. The text joins the
    // screen's own prefix with the message that RecordingCardView::MoveRewardArtTo throws.
    TestSupport::ExpectLoggedErrors failed("The card pick failed: the art is gone");
    Runtime::Task<void> press = Pick(0);
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    // The error ends in the log and not in the task, so whoever awaits the press sees an ordinary
    // end.
    EXPECT_FALSE(press.IsFaulted());
    EXPECT_EQ(failed.Count(), 1u);
}

// The press is tracked on the screen's layer, as the card's button does: a reveal that throws, awaited
// (the repick's) or started beside the flow (the plain one), still ends it and frees the layer.
TEST_F(EntryViewPicksTest, AThrowingRevealStillFreesTheInteractionLayer) {
    // Both passes share one fixture, so each has to set its own hand, services and views, and take
    // its screen down at the end.
    for (const bool repick : {true, false}) {
        SCOPED_TRACE(repick ? "repick reveal" : "plain reveal");
        DealRewards();
        auto declined = std::make_shared<DeclinedRepick>();
        // Refers to this pass's locals, which is sound because Open calls it within the same pass
        // and the next pass assigns a new one. Without a repick the fixture's null facade stays in
        // place.
        moreServices = [&](EntryViewServices& s) {
            if (repick) s.CreateTowerManiaFacade = [declined] { return declined; };
        };
        // Without this the second pass would find eight views, and Pick would press a card of the
        // first screen.
        cardViews.clear();
        OpenOnFloor(5);
        for (const auto& view : cardViews) view->failReveal = true;
        TestSupport::ExpectLoggedErrors failed("the card is stuck");
        // Pick runs first, as an argument, so the flow has begun when the coordinator takes its
        // task. The layer is then busy until that task ends, which is what the last check depends
        // on.
        Runtime::Task<void> press = coordinator->TrackOperationAsync(Layer(), Pick(1));
        loop.RunFrames(300, 0.01);
        EXPECT_TRUE(press.IsCompleted());
        EXPECT_FALSE(press.IsFaulted());
        // At least one, not exactly one: all four views throw when turned face up, and the two
        // ways of starting the reveal need not log the same number.
        EXPECT_GE(failed.Count(), 1u);
        EXPECT_TRUE(coordinator->IsInteractionAllowed(Layer().get()));
        // The first pass's screen must go before the second opens. The fixture's destructor later
        // finds the reference empty and skips it.
        if (Engine::GameObject* open = screens.back().Get()) Engine::Object::DestroyImmediate(open);
    }
}

// Deals four pigs, so whichever card is pressed the model can only turn up a pig.
class EntryViewPigTest : public EntryViewPicksTest {
protected:
    EntryViewPigTest() {
        for (int32_t i = 0; i < 4; ++i) dealer->cards.push_back(std::make_shared<Cards::PigCard>());
    }
};

TEST_F(EntryViewPigTest, APigAsksTheQuestionAndAGemContinueSendsThePigToTheLiftAndEndsThePress) {
    OpenOnFloor(5);
    Runtime::Task<void> press = Pick(1);
    loop.RunFrames(100, 0.01);
    // The fixture's ShowBadCardPopup stores the prompt it hands out, so a null here means the
    // question was not asked.
    ASSERT_NE(badCardPrompt, nullptr);
    ASSERT_EQ(badCardContexts.size(), 1u);
    EXPECT_EQ(badCardContexts[0].floorNumber, 5);
    EXPECT_FALSE(badCardContexts[0].isTutorial);
    EXPECT_EQ(Actions(), (std::vector<std::pair<std::string, int32_t>>{{"encountered_pig", 5}}));
    // Only the pig turned face up, and only it in focus (the others show no reveal).
    for (size_t p = 0; p < 4; ++p) {
        ASSERT_FALSE(cardViews[p]->moves.empty());
        // The last move of each view is compared: the picked one ends with ShowFront, and the
        // other three end with a move that does not flip.
        EXPECT_EQ(cardViews[p]->moves.back().flip, p == 1 ? CardFlip::ShowFront : CardFlip::None) << p;
        EXPECT_EQ(cardViews[p]->moves.back().inFocus, p == 1) << p;
    }
    EXPECT_TRUE(screen->Model()->IsLockedDownBecauseOfPig());
    // The press stays open while the question waits, so the flow is paused on the player's answer
    // and not finished behind it.
    EXPECT_FALSE(press.IsCompleted());

    // Read before answering, because continuing can change the model that works out the cost.
    const int32_t cost = screen->Model()->GetContinueCost();
    badCardPrompt->onContinue();
    loop.RunFrames(100, 0.01);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_EQ(badCardPrompt->closed, 1);
    EXPECT_EQ(actions->back().Action, "continue");
    EXPECT_EQ(actions->back().GemsSpent, cost);
    EXPECT_FALSE(screen->Model()->IsLockedDownBecauseOfPig());
    EXPECT_EQ(cardViews[1]->pigSwapped, 1);
    EXPECT_FALSE(cardViews[1]->shown);
    // The answer was tracked as an operation on the question's own layer, and that has to end as
    // well as the press on the screen's layer.
    EXPECT_TRUE(badCardPrompt->layer->CurrentOperation->HasFinished());
}

// The screen holds the question while it is open, as the popup that shows it holds its answers
// only weakly: a question nobody else keeps still takes the continue, closes and ends the press,
// and is let go once it has gone.
TEST_F(EntryViewPigTest, TheOpenQuestionIsHeldSoThatAContinueClosesItAndEndsThePress) {
    // A weak pointer, so that the test itself does not keep the question alive and hide a screen
    // that fails to hold it.
    std::weak_ptr<FakeBadCardPrompt> shown;
    // Replaces the fixture's version, which would keep a strong pointer in badCardPrompt and make
    // the check meaningless.
    moreServices = [&shown](EntryViewServices& s) {
        s.ShowBadCardPopup = [&shown](const BadCardPopup::InitContext&) -> std::shared_ptr<IBadCardPrompt> {
            auto prompt = std::make_shared<FakeBadCardPrompt>();
            shown = prompt;
            return prompt;
        };
    };
    OpenOnFloor(5);
    Runtime::Task<void> press = Pick(1);
    loop.RunFrames(100, 0.01);
    std::shared_ptr<FakeBadCardPrompt> prompt = shown.lock();
    ASSERT_NE(prompt, nullptr) << "the open question is held";
    prompt->onContinue();
    loop.RunFrames(100, 0.01);
    EXPECT_EQ(prompt->closed, 1);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_FALSE(screen->Model()->IsLockedDownBecauseOfPig());
    // The lock above made the test an owner for a while; its share must go before the check that
    // no owner is left.
    prompt.reset();
    EXPECT_TRUE(shown.expired()) << "the question is let go once it has gone";
}

TEST_F(EntryViewPigTest, AForfeitEmptiesTheScreensOwnRewardListEvenWhileItIsHidden) {
    Engine::Widgets::Label* gems = nullptr;
    std::function<void()> leave;
    // Runs inside Open once screenObject exists, so the list can be placed under the screen. With
    // no loot list service set, the amounts must show in this child, though it is inactive.
    moreServices = [&](EntryViewServices& s) {
        s.LootList = nullptr;
        Engine::GameObject* listObject = Make("rewardList");
        listObject->Transform()->SetParent(screenObject->Transform(), false);
        auto* list = listObject->AddComponent<Rewards::Screens::GUIRewardList>();
        gems = MakeWith<Engine::Widgets::Label>("gems");
        list->m_hardCurrencyLabel = gems;
        listObject->SetActive(false);
        // Keeps only the leave answer, so the test decides when the player leaves; the other
        // callback is dropped.
        s.ShowLeavePopup = [&](bool, int32_t, std::function<void()> onLeave, std::function<void()>) {
            leave = std::move(onLeave);
        };
    };
    // Opens step by step instead of through OpenOnFloor, since the loot pile has to be filled
    // between opening and starting for the list to show 12 at the start.
    Open();
    screen->Model()->SetFloorNumber(5);
    screen->Model()->State().RewardsInLootPile = {Testing::MakeReward(RewardType::HardCurrency, 12)};
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(100, 0.01);
    ASSERT_TRUE(start.IsCompleted());
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Text(), "12");
    Runtime::Task<void> press = Pick(0);
    loop.RunFrames(100, 0.01);
    ASSERT_NE(badCardPrompt, nullptr);
    badCardPrompt->onForfeit();
    ASSERT_TRUE(leave);
    leave();
    // Goes frame by frame and stops at the first "0", with a limit of 100 frames, so the label is
    // checked as soon as the loot leaves and before the rest of the forfeit plays.
    for (int32_t frame = 0; frame < 100 && gems->Text() != "0"; ++frame) loop.RunFrames(1, 0.01);
    EXPECT_EQ(gems->Text(), "0") << "the lost loot leaves the list";
    loop.RunFrames(300, 0.01);
    EXPECT_TRUE(press.IsCompleted());
}

TEST_F(EntryViewPigTest, AForfeitHandsOutTheExitRewardsLosesTheLootAndClosesTheScreen) {
    std::function<void()> leave;
    // Starts with values that cannot match the expected pair, so a popup that is not shown fails
    // the comparison.
    std::pair<bool, int32_t> asked{false, -1};
    config.CanShowPlayOn = true;
    moreServices = [&](EntryViewServices& s) {
        s.ShowLeavePopup = [&](bool showPlayOn, int32_t cost, std::function<void()> onLeave, std::function<void()>) {
            asked = {showPlayOn, cost};
            leave = std::move(onLeave);
        };
    };
    OpenOnFloor(5);
    int32_t exitRewards = 0;
    screen->ForfeitingAsync().Add([&] {
        ++exitRewards;
        return Runtime::CompletedTask();
    });
    Runtime::Task<void> press = Pick(0);
    loop.RunFrames(100, 0.01);
    ASSERT_NE(badCardPrompt, nullptr);
    // Taken before the forfeit, so the cost given to the popup is compared with the one valid when
    // the question was asked.
    const int32_t cost = screen->Model()->GetContinueCost();
    badCardPrompt->onForfeit();
    ASSERT_TRUE(leave);
    EXPECT_EQ(asked, std::make_pair(true, cost));
    leave();
    loop.RunFrames(2, 0.01);
    EXPECT_EQ(exitRewards, 1);
    EXPECT_EQ(actions->back().Action, "forfeit");
    // The bad-card question has closed: the press is over while the forfeit plays on.
    EXPECT_TRUE(press.IsCompleted());
    // After the loot is lost, a fixed pause of 1.5 s before the run is wiped. The screen closes
    // meanwhile, so the model is held here.
    const auto model = screen->Model();
    // A negative time means not wiped yet; it also ends the loop below as soon as a real time is
    // stored.
    float wipedAt = -1.0f;
    for (int32_t frame = 0; frame < 400 && wipedAt < 0.0f; ++frame) {
        loop.RunFrames(1, 0.01);
        // The floor leaving 5 is taken as the sign of the wipe. The search is limited to 400
        // frames, 4 s, well beyond the pause it measures.
        if (model->FloorNumber() != 5) wipedAt = Engine::Time::ScaledTime();
    }
    ASSERT_EQ(lootList->cleared, 1);
    ASSERT_GE(wipedAt, 0.0f);
    // With the loot cleared at 10.0 s, for example, the wipe is expected between 11.475 and 11.525
    // s. The tolerance is two and a half frames of 0.01 s.
    EXPECT_NEAR(wipedAt - lootList->clearedAt, 1.5f, 0.025f);
    EXPECT_EQ(uiCore->loadingScreens.size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
