// The setup HUDs of event runs, on an entered event run state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/EventRunSetupHUDs.h"
#include "game/orchestration/runs/RunTimer.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/screens/EventHudContracts.h"
#include "game/tests/RunStateTestSupport.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;

// A HUD that also offers the event set-up. The set-up calls are written to the log as text, so the
// tests can check both their arguments and their order; the remaining members do nothing.
struct EventHud final : Run::IRunHud, Run::IEventRunHud {
    Log* log;
    Engine::GameObject* HudObject() const override { return nullptr; }
    void SetHudScoringState(Run::RunType type) override {
        log->push_back("scoring " + std::to_string(static_cast<int>(type)));
    }
    Run::Hand* GetHand() override { return nullptr; }
    bool IsPauseButtonActive() const override { return true; }
    void HidePauseButton() override {}
    void TearDown() override {}
    Engine::Routine PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>>,
                                   std::function<void(std::shared_ptr<Cards::Card>)>) override {
        // Makes the body a coroutine that ends at once, without playing a card or calling the
        // callback.
        co_return;
    }
    void DisplayBracketTournamentHud() override { log->push_back("bracket display"); }
    void UseBattleEventLayout(int32_t highscore, bool alternative) override {
        log->push_back("battle layout " + std::to_string(highscore) + (alternative ? " alternative" : ""));
    }
    void InitializeAQBRoomRewardHud() override { log->push_back("room reward hud"); }
    void SetShuffleAndRestartAllowanceState(bool restart, bool shuffle) override {
        log->push_back(std::string("restart ") + (restart ? "on" : "off") + ", shuffle " + (shuffle ? "on" : "off"));
    }
};

// The run screens of the fixture, whose HUD has the event set-up (or, with `plainHud`, has not).
struct EventHudScreens final : Run::IRunScreens {
    // The fixture's own screens. Apart from the HUD creation, the calls are handed on to them
    // unchanged, so the run behaves as in the other run state tests.
    std::shared_ptr<Run::IRunScreens> inner;
    Log* log;
    bool plainHud = false;
    std::shared_ptr<Run::IRunHud> CreateHud() override {
        // The fixture's HUD lacks the event interface, which is the case the logged error is
        // tested with.
        if (plainHud) return inner->CreateHud();
        auto hud = std::make_shared<EventHud>();
        hud->log = log;
        return hud;
    }
    void SetUserInteraction(bool enabled) override { inner->SetUserInteraction(enabled); }
    bool IsFullscreenPopupStackEmpty() const override { return inner->IsFullscreenPopupStackEmpty(); }
    std::shared_ptr<Run::IPauseMenuScreen> ShowPauseMenu(Run::IPauseMenuScreen::InitContext c) override {
        return inner->ShowPauseMenu(std::move(c));
    }
    std::shared_ptr<Run::IRunCompletedScreen> ShowRunCompleted(Run::IRunCompletedScreen::InitContext c) override {
        return inner->ShowRunCompleted(c);
    }
    std::shared_ptr<Run::IRunFailedScreen> ShowRunFailed(Run::IRunFailedScreen::InitContext c) override {
        return inner->ShowRunFailed(c);
    }
    void ShowErrorPopup(std::function<void()> onClose) override { inner->ShowErrorPopup(std::move(onClose)); }
    void SetPlayerInfoState(Run::PlayerInfoState state) override { inner->SetPlayerInfoState(state); }
    void SetSleepTimeout(int32_t timeout) override { inner->SetSleepTimeout(timeout); }
    void ShowBrandedSpellPayOff(std::function<void(bool)> onClosed) override {
        inner->ShowBrandedSpellPayOff(std::move(onClosed));
    }
};

// Sets up an event run state whose HUD calls and label events go into one log, so a test can
// compare the order of entries from both sources.
class EventRunSetupHUDTests : public RunStateFixture {
protected:
    EventRunSetupHUDTests() {
        // The member initialisers have already run here, so the event screens exist. They replace
        // the fixture's screens before the state is built from the services.
        eventScreens->inner = screens;
        eventScreens->log = &log;
        services->Screens = eventScreens;
        bus->RegisterHandler<TutorialLabelChangeEventArgs>(
            [this](const TutorialLabelChangeEventArgs&) { log.push_back("label shown"); });
        bus->RegisterHandler<TutorialLabelOverrideTextEventArgs>(
            [this](const TutorialLabelOverrideTextEventArgs& e) { log.push_back("label " + e.Text); });
        state = std::make_unique<EventRunState>(bus, services, std::make_shared<EventRunServices>());
    }
    // Enters an event run whose setup HUD is `setup`; the state creates the HUD as the run loads.
    void Enter(std::shared_ptr<CountdownRunSetupHUD> setup, EventRunType type) {
        // The services must be set before the state is initialised, because loading the run
        // creates the HUD. The clock reads the member at the time of the call, so a test moves
        // time by assigning to it.
        setup->SetServices({bus, [](const std::string& key) { return "<" + key + ">"; }, [this] { return now; }});
        info->EventType = type;
        info->RunSetupHUD = setup;
        MakeInfo(3, info);
        state->Initialize(std::make_shared<EventRunStateInfo>(info), false);
        // Enough frames for the run to load; at 0.1 s a frame this is 4 s.
        Step(40);
    }
    // Stands still while frames pass; only an assignment in a test moves it.
    Runtime::DateTime now = Runtime::DateTime(2026, 12, 29, 12, 0, 0);
    std::shared_ptr<EventHudScreens> eventScreens = std::make_shared<EventHudScreens>();
    std::shared_ptr<StartEventRunInfo> info = std::make_shared<StartEventRunInfo>();
    std::unique_ptr<EventRunState> state;
};

TEST_F(EventRunSetupHUDTests, TheScoreEventHudCountsDownInItsLastFiveMinutesUntilItIsCleanedUp) {
    // Ten minutes is well above the five-minute limit, so the run starts with the label hidden.
    info->Metadata["EndDate"] = now + Runtime::TimeSpan::FromMinutes(10);
    info->Metadata["HighScore"] = 900;
    auto setup = std::make_shared<ScoreEventSetupHUD>();
    Enter(setup, EventRunType::ScoreEvent);
    const std::string scoring = "scoring " + std::to_string(static_cast<int>(run->RunType()));
    // Checked first because a missing entry has position -1, which would pass the less-than check
    // below.
    ASSERT_GE(Position(scoring), 0);
    EXPECT_LT(Position(scoring), Position("battle layout 900"));
    EXPECT_LT(Position("battle layout 900"), Position("room reward hud"));
    EXPECT_FALSE(Logged("label shown")) << "ten minutes left keep the label hidden";

    // 600 s minus 301 s leaves 299 s, the first whole second that shows the label.
    now = now + Runtime::TimeSpan::FromMinutes(5) + Runtime::TimeSpan::FromSeconds(1);
    // 1.1 s of frames, just over the one second between two checks of the countdown.
    Step(11);
    EXPECT_TRUE(Logged("label shown"));
    EXPECT_TRUE(Logged("label <Early-Bird-Offer-Popup-Time> 04:59"));
    EXPECT_TRUE(setup->LabelVisible());

    setup->Cleanup();
    // Cleared after the clean-up, so that only what a countdown still running would write can fail
    // the test.
    log.clear();
    Step(20);
    EXPECT_TRUE(log.empty()) << "no countdown after the clean-up";
}

TEST_F(EventRunSetupHUDTests, ABracketRunWithoutAnEndDateHasNoCountdownAndAReusedHudKeepsTheLabelShown) {
    auto setup = std::make_shared<BracketRunSetupHUD>();
    Enter(setup, EventRunType::BracketTournament);
    EXPECT_TRUE(Logged("bracket display"));
    // Three seconds would hold several checks if a countdown had been started without an end date.
    Step(30);
    EXPECT_EQ(Position("label"), -1);

    // The next run of the same description, past the end date: the label is already shown, so
    // the times-up text comes without showing it again.
    info->Metadata["EndDate"] = now + Runtime::TimeSpan::FromSeconds(100);
    // Called directly, without entering the run again. The end date was set after the run had
    // loaded and must still be picked up; 100 s left is under five minutes, so the label comes at
    // the first check.
    setup->CreateHUD(*state, *run);
    Step(2);
    ASSERT_TRUE(Logged("label shown"));
    setup->Cleanup();
    // 200 s later the end date lies 100 s in the past.
    now = now + Runtime::TimeSpan::FromSeconds(200);
    log.clear();
    // The same set-up object is used again. Its clean-up ended the countdown but did not forget
    // that the label is on, so no second show event is expected.
    setup->CreateHUD(*state, *run);
    Step(2);
    EXPECT_FALSE(Logged("label shown"));
    EXPECT_TRUE(Logged("label <Early-Bird-Offer-Popup-Times-Up>"));
    setup->Cleanup();
}

TEST_F(EventRunSetupHUDTests, AHudWithoutTheEventSetUpIsStillUsedAndTheGapIsLogged) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the error it checks
    // Has to be set before the run is entered, since that is when the HUD is created.
    eventScreens->plainHud = true;
    Enter(std::make_shared<ScoreEventSetupHUD>(), EventRunType::ScoreEvent);
    EXPECT_TRUE(state->HUD());
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "offers no event set-up"));
}

// Unlike the other HUDs here, this one gets no clock: the time left reaches it through the timer's
// ticks, and later in the test through direct calls.
TEST_F(EventRunSetupHUDTests, TheDailyHudFollowsItsTimersTicksAndHidesTheLabelAgainForEachNewHud) {
    DailyRunSetupHUD daily({eventScreens, bus, [](const std::string& key) { return "<" + key + ">"; }});
    Runtime::DateTime serverNow = now;
    // 302 s with a tick a second puts the third tick at 299 s. The clock is a separate variable,
    // so moving it leaves the end time as it was.
    RunTimer timer(now + Runtime::TimeSpan::FromSeconds(302), 1, [&serverNow] { return serverNow; });
    // The HUD has to be created before the first tick, which comes one interval after the timer's
    // construction.
    ASSERT_TRUE(daily.CreateHUD(*run, timer));
    EXPECT_TRUE(Logged("scoring " + std::to_string(static_cast<int>(run->RunType()))));

    // 301 s left at the first tick, 300 at the second: still hidden; 299 shows it. The clock moves
    // half a second before each tick.
    Step(5);
    for (int second = 1; second <= 3; ++second) {
        serverNow = now + Runtime::TimeSpan::FromSeconds(second);
        Step(10);
    }
    // The show event is second to last and the text last, so the label came on with the third tick
    // and not earlier.
    EXPECT_EQ(Position("label shown"), static_cast<int>(log.size()) - 2);
    EXPECT_EQ(log.back(), "label <Early-Bird-Offer-Popup-Time> 04:59");
    // 302 - 400 = -98 s. With this tick the timer finishes and its routine ends, so the ticks
    // below are given to the HUD by hand.
    serverNow = now + Runtime::TimeSpan::FromSeconds(400);
    Step(10);
    EXPECT_EQ(log.back(), "label <Early-Bird-Offer-Popup-Times-Up>");
    // More than zero, so it is not yet the times-up text, though the whole seconds are cut to 0.
    daily.OnTick(Runtime::TimeSpan::FromMilliseconds(500));
    EXPECT_EQ(log.back(), "label <Early-Bird-Offer-Popup-Time> 00:00") << "half a second is still time left";

    log.clear();
    // Ten minutes would keep a hidden label hidden; this one is already on.
    daily.OnTick(Runtime::TimeSpan::FromMinutes(10));
    EXPECT_FALSE(log.empty()) << "a shown label is refreshed whatever the time left";
    // Creating a HUD again resets the shown flag, so the same ten-minute tick that was written
    // above now writes nothing.
    ASSERT_TRUE(daily.CreateHUD(*run, timer));
    EXPECT_FALSE(daily.LabelVisible());
    log.clear();
    daily.OnTick(Runtime::TimeSpan::FromMinutes(10));
    EXPECT_TRUE(log.empty()) << "the new HUD's label starts hidden";
    timer.Stop();
}

// The shared HUDs on a server clock that follows the frames (0.1 s each); every label message is
// kept with the seconds elapsed when it came.
class BaseRunSetupHUDTests : public EventRunSetupHUDTests, public ::testing::WithParamInterface<bool> {
protected:
    // One label event with its time. Show events and texts share one list, so their order can be
    // checked.
    struct Message {
        double Elapsed;
        std::string Text;  // empty: the label was switched on
        bool OverrideColor;
    };
    // These handlers are added to those of the base fixture, so a label event lands both in the
    // log and in this list.
    BaseRunSetupHUDTests() {
        bus->RegisterHandler<TutorialLabelChangeEventArgs>([this](const TutorialLabelChangeEventArgs&) {
            messages.push_back({Elapsed(), "", false});
        });
        bus->RegisterHandler<TutorialLabelOverrideTextEventArgs>([this](const TutorialLabelOverrideTextEventArgs& e) {
            messages.push_back({Elapsed(), e.Text, e.UseOverrideColor});
        });
    }
    double Elapsed() const { return frame * 0.1; }
    // Enters a run that ends the given time after the start, or before it when the span is
    // negative. The parameter picks the HUD: true for the clan battle one, false for the default
    // one.
    void EnterBase(Runtime::TimeSpan untilEnd) {
        info->Metadata["EndDate"] = now + untilEnd;
        // The default one as the gameplay-event provider makes it.
        std::shared_ptr<BaseRunSetupHUD> setup;
        if (GetParam()) {
            setup = std::make_shared<ClanBattleRunSetupHUD>();
        } else {
            auto board = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
            // The tile list is empty of a value at first and must be given one before a tile can
            // be added through it.
            board->Tiles.emplace();
            GameServer::Common::Models::Events::GameplayTileSettings tile;
            tile.RunSettings = GameServer::Common::Models::Shared::RunSettings{};
            board->Tiles->push_back(tile);
            // Index 0 asks for the single tile added above. Going through the provider also checks
            // that it hands out the default HUD.
            auto made = GameplayEventRunInfoProvider(Runtime::Guid(), board, 0)
                            .Get({std::make_shared<Events::EventDefinition>(), {}, {}});
            setup = std::dynamic_pointer_cast<DefaultRunSetupHUD>(made->RunSetupHUD);
            // A failed assertion returns from this helper only; the test that called it goes on.
            ASSERT_NE(setup, nullptr);
        }
        hud = setup;
        info->EventType = EventRunType::Gameplay;
        info->RunSetupHUD = setup;
        // The start time stays fixed and the frame count supplies the progress: frame 3010 reads
        // as 301 s after the start.
        setup->SetServices({bus, [](const std::string& key) { return "<" + key + ">"; },
                            [this] { return now + Runtime::TimeSpan::FromMilliseconds(frame * 100); }});
        MakeInfo(3, info);
        state->Initialize(std::make_shared<EventRunStateInfo>(info), false);
    }
    std::vector<Message> messages;
    std::shared_ptr<BaseRunSetupHUD> hud;
};

TEST_P(BaseRunSetupHUDTests, TenMinutesAheadTheLabelComesAt299SecondsLeftAndTheCountdownEndsOnTimesUp) {
    info->RestartAllowed = true;
    info->Metadata["HighScore"] = 900;
    EnterBase(Runtime::TimeSpan::FromMinutes(10));
    // 620 s of frames, 20 s beyond the end date, so the whole countdown fits in.
    Step(6200);
    EXPECT_TRUE(Logged("restart on, shuffle off"));
    EXPECT_TRUE(Logged("battle layout 900 alternative"));

    ASSERT_GE(messages.size(), 3u);
    // Checked about once a second: hidden while 300 whole seconds are left, on at the first check
    // with 299.
    EXPECT_EQ(messages[0].Text, "") << "the label is switched on first";
    // 299 whole seconds means less than 300 s left of 600, hence later than 300 s. The upper bound
    // leaves room for one check interval.
    EXPECT_GT(messages[0].Elapsed, 300.0);
    EXPECT_LT(messages[0].Elapsed, 301.5);
    EXPECT_EQ(messages[1].Text, "<Early-Bird-Offer-Popup-Time> 04:59");
    int timesUp = 0;
    for (const auto& message : messages) {
        if (!message.Text.empty()) {
            // Only the clan battle HUD asks for the override colour.
            EXPECT_EQ(message.OverrideColor, GetParam()) << message.Text;
        }
        if (message.Text == "<Early-Bird-Offer-Popup-Times-Up>") ++timesUp;
    }
    EXPECT_EQ(timesUp, 1);
    EXPECT_EQ(messages.back().Text, "<Early-Bird-Offer-Popup-Times-Up>");
    // The bound is 599 and not 600 because with less than a second left the whole seconds are
    // already 0.
    EXPECT_GT(messages.back().Elapsed, 599.0);
    EXPECT_LT(messages.back().Elapsed, 601.5);
    EXPECT_EQ(messages[messages.size() - 2].Text, "<Early-Bird-Offer-Popup-Time> 00:01")
        << "one refresh about every 1.1 s";
    const size_t count = messages.size();
    // Five more seconds, several check intervals, must bring no further message.
    Step(50);
    EXPECT_EQ(messages.size(), count) << "the countdown has ended";
    hud->Cleanup();
}

// A run entered after its end date gets one show event and one time text, and then the countdown
// is over. This differs from the score event and bracket HUDs above, which share another base.
TEST_P(BaseRunSetupHUDTests, APastEndDateSwitchesTheLabelOnOnceAndEndsWithoutTimesUp) {
    EnterBase(-Runtime::TimeSpan::FromSeconds(30));
    Step(100);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Text, "");
    // Only the start of the text is compared, as the clock part depends on the frame of the first
    // check.
    EXPECT_NE(messages[1].Text.find("<Early-Bird-Offer-Popup-Time> "), std::string::npos);
    EXPECT_FALSE(Logged("battle layout 900 alternative")) << "no high score, no battle layout";
}

// Runs the tests above twice, first with false for the default HUD, then with true for the clan
// battle one.
INSTANTIATE_TEST_SUITE_P(DefaultAndClanBattle, BaseRunSetupHUDTests, ::testing::Bool());

}  // namespace
}  // namespace Brask::Tezra::GameStates
