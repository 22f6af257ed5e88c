// The tower screen built on a scene with every outside service faked: its set-up, back key and
// closing, the ways into a run and the start of play, and the entry buttons' refresh on the
// unscaled frame clock.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "analytics/core/AnalyticsLifecycle.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "backend/session/FakeSessionManager.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;

// --- set-up and closing ------------------------------------------------------------------------

TEST_F(EntryViewTest, ARegularSetUpStartsTheLoopAndDecidesTheFtueOnce) {
    // Set before Open, because the eligibility is decided during the set-up; an earlier play makes
    // the answer false further down.
    playedBefore = true;
    Open();
    ASSERT_TRUE(screen->Model());
    EXPECT_EQ(screen->Model()->FloorNumber(), 1);
    EXPECT_TRUE(screen->CanAutoPlay());
    EXPECT_EQ(liveEvent->asked, 1);  // the runner was initialised
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_EQ(loops->at(0).EventName, "Loop");
    EXPECT_TRUE(loops->at(0).IsActive);
    EXPECT_TRUE(tofData.IsFtueEligibilityDecided);
    EXPECT_FALSE(tofData.IsEligibleForFtue);  // played before
    // The seed is the low 32 bits of the clock's ticks. Going through uint32_t drops the high bits
    // first, and the signed cast may then give a negative seed, so the expected value repeats the
    // same two casts.
    EXPECT_EQ(screen->Model()->InitialSeed(), static_cast<int32_t>(static_cast<uint32_t>(clock->now.Ticks())));
}

TEST_F(EntryViewTest, TheSetUpRedrawsTheDailyEggAndCountsPigDetectorChargesAsTimes) {
    auto egg = std::make_shared<CountingEggController>();
    // The hook has to be in place before Open, which runs it while the screen's services are put
    // together. The egg is captured by reference, so it must live until that call is over.
    moreServices = [&](EntryViewServices& s) { s.JackpotEggController = egg; };
    Open();
    EXPECT_EQ(egg->refreshed, 1);
    // No frame runs between this change and the check, so the label has to follow the amount at
    // once rather than wait for a refresh.
    charges->SetAmount(2, false);
    EXPECT_EQ(chargesText->Text(), "x2");
}

// Answers with the value it was built with. The model asks this object, while the screen asks its
// own IsDataDrivenDealerEnabled function, so the test below gives both the same value.
class Switch final : public Configuration::ITowerDataDrivenConfigurationChecker {
public:
    explicit Switch(bool on) : m_on(on) {}
    bool IsDataDrivenDealerEnabled() override { return m_on; }

private:
    bool m_on;
};

TEST_F(EntryViewTest, TheSwitchChoosesTheDataDrivenDealerWhichDealsFloorsCountedFromZero) {
    // Each pass opens a new screen, first with the switch off and then on. The fixture's dealer is
    // shared by both passes, so its floors are cleared, while the data-driven one is made afresh.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto dataDriven = std::make_shared<HandDealer>();
        dealer->floors.clear();
        moreServices = [&](EntryViewServices& s) {
            s.IsDataDrivenDealerEnabled = [on] { return on; };
            // The factory refers to this pass's local dealer, yet moreServices outlives the pass.
            // It has to be assigned again before an Open outside the loop, as happens below.
            s.CreateDataDrivenDealer = [&](std::shared_ptr<RezidEdUrereruConfiguration>,
                                           std::shared_ptr<JackpotFloorHelper>,
                                           const std::vector<FloorRewardInfo>&) { return dataDriven; };
            s.CompleteModelServices = [on](RezidEdUrereruGameModelServices& model) {
                model.DataDrivenConfigurationChecker = std::make_shared<Switch>(on);
            };
        };
        Open();
        ASSERT_TRUE(screen->Model());
        // The first floor is asked for under a different number by each dealer. Switched off, the
        // plain dealer records {1} and the other nothing; switched on, the data-driven dealer
        // records {0} and the plain one nothing.
        EXPECT_EQ(dealer->floors, on ? std::vector<int32_t>{} : std::vector<int32_t>{1});
        EXPECT_EQ(dataDriven->floors, on ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    }
    // Switched on without a data-driven dealer, the set-up fails with its own message.
    moreServices = [](EntryViewServices& s) { s.IsDataDrivenDealerEnabled = [] { return true; }; };
    EXPECT_THROW(Open(), Runtime::InvalidOperationException);
}

TEST_F(EntryViewTest, ADecidedEligibilityIsLeftAlone) {
    tofData.IsFtueEligibilityDecided = true;
    tofData.IsEligibleForFtue = true;
    // An earlier play would turn the eligibility to false if it were decided now, as in the
    // regular set-up. The true value surviving shows that the decided flag stops a second
    // decision.
    playedBefore = true;
    Open();
    EXPECT_TRUE(tofData.IsEligibleForFtue);
}

TEST_F(EntryViewTest, TheTutorialRunUsesTheDisabledFacadeAndLeavesTheRunnerAlone) {
    config.Tutorial.EnableTutorial = true;
    Open(true);
    EXPECT_FALSE(screen->CanAutoPlay());
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::TowerMania::DisabledTowerManiaFacade>(screen->TowerManiaFacade()));
    // The regular set-up asks the live event once while it initialises the runner. Zero here shows
    // that the tutorial skips that step altogether.
    EXPECT_EQ(liveEvent->asked, 0);
    EXPECT_FALSE(runner->IsActivated());
}

TEST_F(EntryViewTest, BackInTheIntroClosesTheScreenWithoutEndingTheRun) {
    Open();
    // The screen closes below, so the model is held here.
    const auto model = screen->Model();
    // A floor other than the starting 1, so that ending the run on the way out would show up as a
    // changed number.
    model->SetFloorNumber(6);
    screen->OnAndroidBackButtonPressed({});
    // A frame is 0.02 s, so this gives the closing 1.2 s to play out before the floor and the loop
    // are checked.
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(model->FloorNumber(), 6);  // not marked complete
    ASSERT_GE(loops->size(), 2u);
    // The opening sent the loop's start; the closing has to send a matching stop as the last loop
    // event, or the sound would play on without the screen.
    EXPECT_FALSE(loops->back().IsActive);
}

TEST_F(EntryViewTest, BackDuringARunDoesNothingWhileThePigLocksOrTheExitIsOff) {
    Open();
    Runtime::Task<void> start = screen->StartAsync(true);
    ASSERT_TRUE(screen->TowerStarted());
    loop.RunFrames(200, kFrame);  // the first floor is set up
    ASSERT_TRUE(start.IsCompleted());
    // The layer's current operation is the witness for whether a press did something. Holding the
    // old one also keeps it alive, so a new operation can't turn up at the same address and pass
    // for it.
    std::shared_ptr<Tezra::UI::UIOperation> before = Layer()->CurrentOperation;
    screen->Model()->State().WaitingForPigResponse = true;
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    // Each block is lifted before the next one is set, so just one of them can be holding the
    // press back at a time.
    screen->Model()->State().WaitingForPigResponse = false;
    collect->SetEnabled(false);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    collect->SetEnabled(true);
    screen->SetBlockAndroidBackButton(true);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    screen->SetBlockAndroidBackButton(false);
    // The expectation has to exist before the press that logs. This last press, with the three
    // blocks lifted, proves that the earlier ones were stopped by the blocks and not by a key that
    // does nothing.
    TestSupport::ExpectLoggedErrors collectRan("No exit question is wired");
    screen->OnAndroidBackButtonPressed({});
    EXPECT_NE(Layer()->CurrentOperation, before);
    EXPECT_EQ(collectRan.Count(), 1u);  // the collect ran as far as the exit question
}

// --- entry and start of play -------------------------------------------------------------------

TEST_F(EntryViewTest, TheDisabledPressSaysWhenTheTowerOpens) {
    // Returns the key itself, so the expected texts show which key was picked: the singular for
    // exactly 1, the plural above it.
    auto localize = [](const std::string& key) { return key; };
    struct Case {
        TimeSpan untilOpen;
        std::optional<std::string> suffix;
    };
    // The largest whole unit is used and the rest is dropped: 2 h 30 min gives 2 hours, and 1 min
    // 59 s gives 1 minute. Less than a minute, or a time already past, gives no suffix.
    for (const Case& c :
         {Case{TimeSpan(1, 0, 0), "1 Time-Duration-Hour"}, Case{TimeSpan(2, 30, 0), "2 Time-Duration-Hours"},
          Case{TimeSpan(0, 1, 59), "1 Time-Duration-Minute"}, Case{TimeSpan(0, 5, 0), "5 Time-Duration-Minutes"},
          Case{TimeSpan(0, 0, 30), std::nullopt}, Case{TimeSpan(0, 0, -5), std::nullopt}}) {
        EXPECT_EQ(EntryView::OpeningTimeSuffix(c.untilOpen, localize), c.suffix) << c.untilOpen.ToString();
    }
    Open();
    // Thirty seconds yields no suffix, so the message below ends in the blank that would otherwise
    // stand before the time.
    controller->untilOpen = TimeSpan(0, 0, 30);
    EXPECT_TRUE(screen->OnDisabledInfoButtonPressed()->HasFinished());
    ASSERT_EQ(advisor->said.size(), 2u);
    EXPECT_EQ(advisor->said[0], "<No-Connection-Window-Title>");
    EXPECT_EQ(advisor->said[1], "<Tower-Of-Fortune-Information-Message4> ");
    EXPECT_FLOAT_EQ(advisor->durations[0], 3.0f);
}

TEST_F(EntryViewTest, ThePermissionCheckClosesItsPopupOnEveryPath) {
    Open();
    // With no pending source set, the faked connection answers at once, so the result can be read
    // without running a frame.
    Runtime::Task<bool> allowed = screen->EnsureIsAllowedToPlayAsync(true);
    EXPECT_TRUE(allowed.Result());
    connection->online = false;
    Runtime::Task<bool> offline = screen->EnsureIsAllowedToPlayAsync(false);
    EXPECT_FALSE(offline.Result());
    // Comparing both counts after an allowed and a refused check shows that each showing of the
    // popup was matched by a hiding.
    EXPECT_EQ(connecting->shown, 2);
    EXPECT_EQ(connecting->hidden, 2);
    // The argument is handed on to the connection check unchanged, in call order: true from the
    // first call, false from the second.
    EXPECT_EQ(connection->silentChecks, (std::vector<bool>{true, false}));
    EXPECT_EQ(advisor->said.back(), "<No-Connection-Window-Message>");

    // A check that fails closes the popup too, and its failure reaches the caller.
    connection->pending = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    Runtime::Task<bool> failing = screen->EnsureIsAllowedToPlayAsync(true);
    // The answer is still held back, so the third popup is up and the count stays at the 2 from
    // the earlier checks. It moves to 3 as soon as the failure is set, with no frame in between.
    EXPECT_EQ(connecting->hidden, 2);
    connection->pending->TrySetException(std::make_exception_ptr(std::runtime_error("no route")));
    EXPECT_EQ(connecting->hidden, 3);
    EXPECT_ANY_THROW(failing.Result());
}

TEST_F(EntryViewTest, AFreeEntryCountsTheVisitAndStartsTheRun) {
    tofData.VisitCount = 4;
    Open();
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_TRUE(screen->TowerStarted());
    EXPECT_EQ(tofData.VisitCount, 5);
    ASSERT_EQ(opened->size(), 1u);
    // The opening event carries the count after the increment: 4 became 5 before the event was
    // built.
    EXPECT_EQ(opened->at(0).VisitCount, 5);
    EXPECT_FALSE(screen->Model()->State().DidBuyEntry);
}

TEST_F(EntryViewTest, AGemEntryAtPriceZeroAsksNothingAndCountsAsBought) {
    config.BuyEntryGemCost = 0;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonPressed();
    ASSERT_EQ(confirmations.size(), 1u);
    // The confirmation step is still passed through at price 0, but with its flag false, so the
    // player is not asked. The withdrawal of 0 gems is made as well, which keeps one path for free
    // and priced entries.
    EXPECT_FALSE(confirmations[0].second);
    EXPECT_EQ(player->gemWithdrawals, (std::vector<int32_t>{0}));
    EXPECT_TRUE(screen->Model()->State().DidBuyEntry);
    EXPECT_TRUE(screen->TowerStarted());
}

TEST_F(EntryViewTest, TooFewGemsOpenTheShopAndStartNothing) {
    config.BuyEntryGemCost = 60;
    player->wallet->Gems = 10;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonPressed();
    // A price above zero sets the flag that was false at price 0, even though the wallet holds 10
    // of the 60 gems needed.
    EXPECT_TRUE(confirmations[0].second);
    EXPECT_EQ(gemShops, (std::vector<int32_t>{15}));
    EXPECT_FALSE(screen->TowerStarted());
}

TEST_F(EntryViewTest, ATicketEntryTakesOneTicketWithoutAsking) {
    player->wallet->TOFEntryTickets = 2;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonEntryTicketPressed();
    EXPECT_EQ(player->ticketWithdrawals, (std::vector<int32_t>{1}));
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(player->wallet->TOFEntryTickets, 1);
    ASSERT_EQ(ticketSounds->size(), 1u);
    EXPECT_EQ(ticketSounds->at(0).EventName, "Entry");
    EXPECT_TRUE(screen->TowerStarted());

    // No ticket left: the advisor says so and nothing starts again.
    player->wallet->TOFEntryTickets = 0;
    Runtime::Task<void> again = screen->OnBuyButtonEntryTicketPressed();
    EXPECT_EQ(advisor->said.back(), "<Generic-Error-Message>");
}

TEST_F(EntryViewTest, AResumeSkipsTheWaitsWhileANewStartWaitsForTheIntro) {
    Open();
    // Drops what the opening played, so that index 0 below is the first sound of the start itself.
    sounds->clear();
    Runtime::Task<void> resume = screen->StartAsync(true);
    // No frame has run: the play area is up and the start's sounds are out.
    EXPECT_TRUE(gameContainer->ActiveSelf());
    ASSERT_GE(sounds->size(), 3u);
    EXPECT_EQ(sounds->at(0).EventName, "WhooshMid");
    EXPECT_EQ(sounds->at(1).EventName, "ClockDrop");
    EXPECT_FLOAT_EQ(sounds->at(1).Delay, 0.2f);
    EXPECT_EQ(sounds->at(2).EventName, "Button/Plop");
    EXPECT_FLOAT_EQ(sounds->at(2).Delay, 0.5f);

    // A second opening gives a fresh screen whose play area is hidden again, so the slow start is
    // not judged on what the resume left behind.
    Open();
    sounds->clear();
    Runtime::Task<void> fresh = screen->StartAsync(false);
    EXPECT_FALSE(gameContainer->ActiveSelf());  // the intro's 0.5 s exit first
    EXPECT_TRUE(sounds->empty());
    // 30 frames of 0.02 s make 0.6 s, just past the intro's 0.5 s.
    loop.RunFrames(30, kFrame);
    EXPECT_TRUE(gameContainer->ActiveSelf());
}

TEST_F(EntryViewTest, ClosingTheScreenEndsAStartAndAPlayCheckStillUnderWay) {
    // A fresh start waits for the intro's exit; the screen going ends it rather than leaving it to
    // go on without the screen.
    Open();
    Runtime::Task<void> start = screen->StartAsync(false);
    ASSERT_FALSE(start.IsCompleted());
    Engine::Object::DestroyImmediate(screenObject);
    // The cancellation arrives within the destruction itself; no frame is run to let it through.
    EXPECT_TRUE(start.IsCanceled());

    // A connection check that answers after the screen went starts nothing, and its popup closes.
    Open();
    // Holds the connection's answer back, so that the press is still waiting when the screen is
    // destroyed.
    connection->pending = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    const int32_t visits = tofData.VisitCount;
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    Engine::Object::DestroyImmediate(screenObject);
    // The answer is positive on purpose: a refusal would stop the entry anyway and prove nothing
    // about the missing screen.
    connection->pending->TrySetResult(true);
    EXPECT_TRUE(press.IsCanceled());
    // The visit is counted after the check has passed, so a press cancelled at the check must
    // leave the number as it was.
    EXPECT_EQ(tofData.VisitCount, visits);
    EXPECT_EQ(connecting->hidden, connecting->shown);
    EXPECT_TRUE(opened->empty());
}

TEST_F(EntryViewTest, AnExpressStartHidesTheAutoplaySwitch) {
    player->wallet->TOFExpressTickets = 1;
    config.FloorIndicatorDuration = 0.01f;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonExpressTicketPressed();
    EXPECT_TRUE(screen->Model()->DidBuyExpress());
    EXPECT_TRUE(screen->TowerStarted());
    loop.RunFrames(40, kFrame);  // the intro's 0.5 s
    EXPECT_FALSE(autoPlay->GameObject()->ActiveSelf());
}

// Idle until one of the start triggers: "Play" and "PlayExpress" each lead to their own state, "Exit"
// to its own, from any state.
constexpr const char* kStartAnimatorController = R"({
  "parameters": [{"name": "Play", "type": "Trigger"}, {"name": "PlayExpress", "type": "Trigger"},
                 {"name": "Exit", "type": "Trigger"}],
  "clips": [{"name": "Still", "length": 0.2, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Still"}, {"name": "Play", "clip": "Still"},
               {"name": "PlayExpress", "clip": "Still"}, {"name": "Exit", "clip": "Still"}],
    "transitions": [{"from": "Any", "to": "Play", "conditions": [{"parameter": "Play", "mode": "If"}]},
                    {"from": "Any", "to": "PlayExpress", "conditions": [{"parameter": "PlayExpress", "mode": "If"}]},
                    {"from": "Any", "to": "Exit", "conditions": [{"parameter": "Exit", "mode": "If"}]}]}]
})";

// The screen with its intro and information animators running the start controller.
class EntryViewStartTriggerTest : public EntryViewTest {
protected:
    void OpenWithStartAnimators() {
        config.FloorIndicatorDuration = 0.01f;
        // Runs inside Open, before the screen gets its parts, so the animators exist from the
        // first frame. Until then both pointers are null.
        moreParts = [this](EntryView::Parts& parts) {
            auto start = Engine::RuntimeAnimatorController::Parse(kStartAnimatorController, "Start");
            intro = MakeWith<Engine::Animator>("introAnimator");
            // Both animators share one parsed controller but keep their own current state, which
            // is why one can end in "Play" while the other is in "Exit".
            intro->SetController(start);
            info = MakeWith<Engine::Animator>("infoAnimator");
            info->SetController(start);
            parts.IntroAnimator = intro;
            parts.InfoAnimator = info;
        };
        Open();
    }
    Engine::Animator* intro = nullptr;
    Engine::Animator* info = nullptr;
};

TEST_F(EntryViewStartTriggerTest, AnExpressRunPlaysTheExpressTrigger) {
    player->wallet->TOFExpressTickets = 1;
    OpenWithStartAnimators();
    Runtime::Task<void> press = screen->OnBuyButtonExpressTicketPressed();
    // Asserted first, since the trigger is chosen from this flag and a wrong state below would
    // otherwise be hard to place.
    ASSERT_TRUE(screen->Model()->DidBuyExpress());
    loop.RunFrames(120, kFrame);  // the intro's 0.5 s and the ride's first steps
    EXPECT_EQ(intro->GetCurrentStateName(0), "PlayExpress");
    // The information panel left with the intro ("Exit"); the express ride brings it back.
    EXPECT_EQ(info->GetCurrentStateName(0), "PlayExpress");
}

TEST_F(EntryViewStartTriggerTest, AFreeRunPlaysThePlainTrigger) {
    OpenWithStartAnimators();
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    ASSERT_TRUE(screen->TowerStarted());
    ASSERT_FALSE(screen->Model()->DidBuyExpress());
    loop.RunFrames(120, kFrame);
    EXPECT_EQ(intro->GetCurrentStateName(0), "Play");
    // A plain run has no express ride to bring the panel back, so the "Exit" it received with the
    // intro stays its last trigger.
    EXPECT_EQ(info->GetCurrentStateName(0), "Exit");
}

// --- entry buttons -----------------------------------------------------------------------------

TEST_F(EntryViewTest, AFreeEntryWithExpressTicketsPutsPlayRightInPlayMode) {
    player->wallet->TOFExpressTickets = 2;
    Open();
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(express->GameObject()->ActiveSelf());
    // With the express button showing, play moves right to x = 210; without it, play sits in the
    // middle at x = 0, as the next test checks.
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(210.0f, -303.0f, 0.0f));
    EXPECT_FALSE(play->payMode);
    EXPECT_TRUE(play->inner->IsEnabled());
    EXPECT_FALSE(freeEntryLabel->GameObject()->ActiveSelf());
}

TEST_F(EntryViewTest, WithoutAFreeEntryATicketHolderPaysOneTicketAndSeesTheCountdown) {
    controller->freeEntry = false;
    controller->untilOpen = TimeSpan(1, 2, 3);
    player->wallet->TOFEntryTickets = 3;
    Open();
    EXPECT_FALSE(express->GameObject()->ActiveSelf());
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(0.0f, -303.0f, 0.0f));
    EXPECT_TRUE(play->payMode);
    // The price is counted in the currency checked next, so 1 means one entry ticket and not one
    // gem.
    EXPECT_EQ(play->price, 1);
    EXPECT_EQ(play->currency, Ports::PlayPayCurrency::TOFEntryTicket);
    EXPECT_TRUE(freeEntryLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(freeEntryLabel->Text(), "<Arena-Screen-Ticket-Missing-Message> 1:02:03");
    // A free entry comes back: the label goes again.
    controller->freeEntry = true;
    // 510 frames of 0.02 s make 10.2 s, just past the ten seconds between refreshes. The changed
    // entry is not noticed before that.
    loop.RunFrames(510, kFrame);  // the next refresh
    EXPECT_FALSE(freeEntryLabel->GameObject()->ActiveSelf());
}

TEST_F(EntryViewTest, TheCountdownShowsHoursMinutesAndSecondsOfTheDay) {
    // Hours have no leading zero, while minutes and seconds are padded to two digits. Whole days
    // are dropped, so 25 hours reads as 1:00:00.
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(1, 2, 3)), "1:02:03");
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(0, 0, 9)), "0:00:09");
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(25, 0, 0)), "1:00:00");
}

TEST_F(EntryViewTest, NothingToEnterDisablesThePlayButton) {
    controller->playable = false;
    Open();
    EXPECT_FALSE(play->inner->IsEnabled());
    controller->playable = true;
    // The second way to have nothing to enter: play is allowed again, but there is no free entry
    // and buying one is switched off.
    controller->freeEntry = false;
    config.CanBuyEntry = false;
    Open();
    EXPECT_FALSE(play->inner->IsEnabled());
}

TEST_F(EntryViewTest, TheButtonsRefreshOnTheFirstFrameThenEveryTenUnscaledSeconds) {
    // With the zero the first frame's refresh is still to come, so the count taken next holds just
    // what the set-up asked.
    Open(false, 0);
    const int32_t atSetUp = controller->asked;
    // At a quarter of the speed the 510 frames after the first refresh make 10.2 s unscaled but
    // only 2.55 s scaled. A refresh timed on the scaled clock would miss the last check.
    Engine::Time::SetTimeScale(0.25f);
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(controller->asked, atSetUp + 1);
    loop.RunFrames(400, kFrame);  // 8 s of unscaled time
    EXPECT_EQ(controller->asked, atSetUp + 1);
    loop.RunFrames(110, kFrame);
    EXPECT_EQ(controller->asked, atSetUp + 2);
    // The time scale is global and would slow down later tests. The checks above are EXPECTs, so a
    // failing one still lets the test get here.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(EntryViewTest, ExpressTicketsGainedWhileOpenBindAndPlaceTheExpressButton) {
    Open();
    EXPECT_FALSE(express->GameObject()->ActiveSelf());
    // The wallet is changed directly, with nothing announced, so the button can appear only
    // through the timed refresh.
    player->wallet->TOFExpressTickets = 1;
    loop.RunFrames(510, kFrame);  // the next refresh
    EXPECT_TRUE(express->GameObject()->ActiveSelf());
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(210.0f, -303.0f, 0.0f));
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using Persistence::SaveState::PersistenceSaveState;

// The saved run's file in memory, counting the writes.
class SavedRuns final : public ::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState> {
public:
    bool TryGet(const std::string& path, PersistenceSaveState& document) override {
        auto found = files.find(path);
        // A miss overwrites the caller's document with an empty one, so no values from an earlier
        // read are left in it.
        document = found == files.end() ? PersistenceSaveState{} : found->second;
        return found != files.end();
    }
    void Set(const std::string& path, const PersistenceSaveState& document) override {
        files[path] = document;
        // Overwriting an existing path counts too, so this is the number of saves and not of
        // files. Deleting leaves it alone.
        ++writes;
    }
    void Delete(const std::string& path) override { files.erase(path); }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::map<std::string, PersistenceSaveState> files;
    int writes = 0;
};

// Not the shared configuration fake: one object answers the tower's save data, its store and
// its configuration from the fixture's own fields, so the configuration a test edits is the one read.
// The player document's tower section (the fixture's) and its local store.
class TowerSection final
    : public SaveState::IRezidEdUrereruDataProvider,
      public Tezra::Commons::Persistence::IPersistentDataProvider<TowerOfFortune::PersistentToFData>,
      public Player::IPlayerDataStorageController,
      public Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration> {
public:
    // Keeps references and no copies, so the fixture's data and configuration must outlive this
    // object.
    TowerSection(TowerOfFortune::PersistentToFData& data, RezidEdUrereruConfiguration& config)
        : m_data(data), m_config(config) {}
    std::shared_ptr<Tezra::Commons::Persistence::IPersistentDataProvider<TowerOfFortune::PersistentToFData>> Get()
        override {
        // Sharing an empty owner makes a pointer to this object that owns nothing: dropping it
        // deletes nothing, and holding it does not keep the section alive. The same trick below
        // hands out the fixture's data.
        return std::shared_ptr<Tezra::Commons::Persistence::IPersistentDataProvider<TowerOfFortune::PersistentToFData>>(
            std::shared_ptr<void>(), this);
    }
    std::shared_ptr<TowerOfFortune::PersistentToFData> Value() const override {
        return std::shared_ptr<TowerOfFortune::PersistentToFData>(std::shared_ptr<void>(), &m_data);
    }
    void SaveToLocalStorage() override { ++localSaves; }
    // A copy is made at each call, so an edit to the configuration is seen from the next call on.
    RezidEdUrereruConfiguration GetConfiguration() override { return m_config; }
    int localSaves = 0;

private:
    TowerOfFortune::PersistentToFData& m_data;
    RezidEdUrereruConfiguration& m_config;
};

class EntryViewSaveTest : public EntryViewTest {
protected:
    EntryViewSaveTest() {
        // Runs at each Open and builds a new handler over the same runs and section, so a run
        // saved by one screen can be found by the next. The handler member points to the latest
        // one.
        moreServices = [this](EntryViewServices& s) {
            auto session = std::make_shared<Backend::Vantor::FakeSessionManager>();
            auto rewards = std::make_shared<Persistence::SaveState::PersistenceRewardMapper>();
            auto mapper = std::make_shared<Persistence::SaveState::PersistenceSaveStateMapper>(
                std::make_shared<Persistence::SaveState::PersistenceCardMapper>(rewards), rewards);
            // The one section object is passed four times, standing in for a different interface
            // each time, so the handler and its validity checker read the same data.
            handler = std::make_shared<SaveState::TofSaveStateHandler>(
                session, runs, mapper, clock,
                std::make_shared<SaveState::TofSaveStateValidityChecker>(session, clock, section, section), section,
                section);
            s.SaveStateHandler = handler;
        };
    }
    std::shared_ptr<SavedRuns> runs = std::make_shared<SavedRuns>();
    std::shared_ptr<TowerSection> section = std::make_shared<TowerSection>(tofData, configSource->value);
    std::shared_ptr<SaveState::TofSaveStateHandler> handler;
};

TEST_F(EntryViewSaveTest, ANewStartSavesTheRunOnceAndAResumeOrTheSwitchOffSavesNothing) {
    config.UseSaveData = true;
    Open();
    // Taken after the opening, so that the difference below belongs to the press alone.
    const int before = runs->writes;
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    ASSERT_TRUE(screen->TowerStarted());
    // The new run is on file under a new id, named by the document, which was stored with it.
    EXPECT_EQ(runs->writes, before + 1);
    ASSERT_EQ(runs->files.count(handler->GetSaveStateFilePath()), 1u);
    const PersistenceSaveState& saved = runs->files.at(handler->GetSaveStateFilePath());
    EXPECT_NE(saved.Id, Runtime::Guid());
    // The document and the file must name the same run, or a later opening could not match the
    // saved run to the player.
    EXPECT_EQ(tofData.CurrentSaveStateId, saved.Id);
    EXPECT_EQ(saved.PlayerId, "FakePlayerId");
    EXPECT_FALSE(saved.PigHasBeenDrawnOnCurrentFloor);
    EXPECT_FALSE(saved.PigHasBeenSkippedOnCurrentFloor);
    EXPECT_EQ(saved.SaveTime, clock->Now());
    EXPECT_GE(section->localSaves, 1);

    struct Case {
        bool useSaveData;
        bool resume;
    };
    // Each case leaves one reason not to save: the first resumes with saving on, the second is a
    // new start with saving off.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.useSaveData) + std::to_string(c.resume));
        config.UseSaveData = c.useSaveData;
        handler->Clear();  // nothing to resume at the opening
        Open();
        const int writes = runs->writes;
        Runtime::Task<void> start = screen->StartAsync(c.resume);
        EXPECT_TRUE(screen->TowerStarted());
        EXPECT_EQ(runs->writes, writes);
    }
}

// A run on file whose resume fails (its floor cannot be dealt): the failure is logged and the
// intro the resume had hidden is shown again, with nothing started.
TEST_F(EntryViewSaveTest, AFailingResumeIsLoggedAndShowsTheIntro) {
    config.UseSaveData = true;
    // The fixture's hook is copied into the lambda before being replaced. Calling moreServices
    // from inside would call this lambda again without end.
    moreServices = [save = moreServices](EntryViewServices& s) {
        save(s);
        s.CompleteModelServices = [](RezidEdUrereruGameModel::Services& model) {
            model.GameStateMapper = std::make_shared<Persistence::SaveState::RezidEdUrereruGameStateMapper>(
                Testing::RecordingRewardFactory());
        };
    };
    Open();
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    ASSERT_TRUE(screen->TowerStarted());
    ASSERT_TRUE(handler->HasValidSaveState());

    // The run was saved on floor 7; only that floor's deal fails.
    runs->files.at(handler->GetSaveStateFilePath()).FloorNumber = 7;
    dealer->failOnFloor = 7;
    TestSupport::ExpectLoggedErrors failed("The saved tower run could not be resumed: no hand");
    Open();  // a resume that went through would keep the intro hidden
    EXPECT_EQ(failed.Count(), 1u);
    // The resume got as far as dealing the stored floor, so it failed there and was not turned
    // away earlier as an invalid save.
    EXPECT_EQ(dealer->floors.back(), 7);
    EXPECT_TRUE(introPopup->ActiveSelf());
    EXPECT_EQ(infoTopMessage->Text(), "<Tower-Of-Fortune-Intro-Message2>");
    EXPECT_FALSE(screen->TowerStarted());
    EXPECT_TRUE(handler->HasValidSaveState());  // the run stays on file for the next try
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
