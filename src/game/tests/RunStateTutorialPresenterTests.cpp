// The run states' tutorial highlight presenter and the starting-currency report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/ports/StartingCurrencyReport.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/TutorialScreen.h"
#include "game/run/RunInitializers.h"
#include "game/run/hud/RunStateTutorialPresenter.h"
#include "game/screens/RunScreenContracts.h"
#include "runtime/tasks/Task.h"

namespace Code::State::Tutorial {
namespace {

namespace StartScreen = Brask::Tezra::StartScreen;
namespace RunStateTutorialPresenterTestsGameStates = Brask::Tezra::GameStates;
using StartScreen::TutorialHighlightType;

// Keeps the calls the tests care about in one ordered list of strings. Methods with an empty body
// drop their arguments, so no test here depends on them. The close and exited callbacks are only
// stored, and a test fires them by hand at the moment it needs.
struct RunStateTutorialPresenterTestsFakeScreen final : StartScreen::GUITutorialScreen {
    void Init(bool block, bool wait, float minimum, bool tap) override {
        // The flags and the minimum are joined without separators, so "init 1100" reads block 1,
        // wait 1, minimum 0, tap 0. The cast to int drops any fraction of the minimum.
        calls.push_back("init " + std::to_string(block) + std::to_string(wait) + std::to_string(int(minimum)) +
                        std::to_string(tap));
    }
    void SetCloseInputType(StartScreen::OutInputType) override {}
    void SetExtraAreaState(bool) override {}
    void PlaceZivAtTransformState(Engine::Transform*, float, StartScreen::PointerAnimationState, const std::string&,
                                  Engine::Vector3, int32_t) override {}
    void SetWidgetAnchor(float, float) override {}
    void SetTopLabelState(bool, const std::string&) override {}
    void SetLabelState(bool) override {}
    void SetPause(std::function<void()>) override {}
    void SetClose(std::function<void()> onClose) override { close = std::move(onClose); }
    void CloseButton_Click() override {}
    void HighlightElement(TutorialHighlightType type, Engine::GameObject*, float radius, Engine::GameObject*) override {
        calls.push_back("highlight " + std::to_string(static_cast<int>(type)) + " " + std::to_string(int(radius)));
    }
    void AllowCloseTutorialAfterUserTap(bool allow) override { calls.push_back("tap " + std::to_string(allow)); }
    void SetExited(std::function<void()> onExited) override { exited = std::move(onExited); }
    void CloseAfterTween() override {
        calls.push_back("close after tween");
        destroyed = true;  // the closing animation ends and the object goes
    }
    void Destroy() override {
        calls.push_back("destroy");
        destroyed = true;
    }
    bool IsDestroyed() const override { return destroyed; }
    void SetSpellSelect(bool) override {}
    void PlacePointerAt(Engine::Transform*, float, StartScreen::PointerAnimationState, float) override {}

    std::vector<std::string> calls;
    std::function<void()> close;
    std::function<void()> exited;
    bool destroyed = false;
};

// Finding nothing in the scene leaves the presenter to create a screen for each request it
// accepts. The list shares ownership, so a test can still read a screen's calls and fire its
// callbacks after the presenter has let go of it.
struct FakeProvider final : StartScreen::ITutorialScreenProvider {
    std::shared_ptr<StartScreen::GUITutorialScreen> FindInScene() override { return nullptr; }
    std::shared_ptr<StartScreen::GUITutorialScreen> CreateUnderUIRoot() override {
        screens.push_back(std::make_shared<RunStateTutorialPresenterTestsFakeScreen>());
        return screens.back();
    }
    std::vector<std::shared_ptr<RunStateTutorialPresenterTestsFakeScreen>> screens;
};

class RunStateTutorialPresenterTests : public ::testing::Test {
protected:
    void SetUp() override {
        bus->RegisterHandler<Brask::Tezra::Run::TutorialHighlightEventArgs>(
            [this](const Brask::Tezra::Run::TutorialHighlightEventArgs& e) {
                sent.push_back(std::string(e.Hide ? "hide" : "show") + " " +
                               std::to_string(static_cast<int>(e.HideAllExcept)));
            });
        // The second call must not add a second subscription: the tests below expect one screen
        // per show request, and a single dispose must leave only the fixture's handler.
        presenter.InitInGameTutorialHighlight();
        presenter.InitInGameTutorialHighlight();
    }
    // The default type, DestructoMeter, is the 2 in the expected strings. Every request's Closed
    // callback adds to the same counter, so closedCalls is the sum over all requests of a test.
    void Request(bool show, TutorialHighlightType type = TutorialHighlightType::DestructoMeter) {
        StartScreen::TutorialScreenHighlightEventArgs e;
        e.ShowTutorialScreen = show;
        e.HighlightType = type;
        e.BlockInteraction = true;
        e.DisableGameUI = true;
        e.HighlightClipRadius = 40.0f;
        e.Closed = [this] { ++closedCalls; };
        bus->Send(e);
    }

    // The bus and the provider must stay declared above the presenter: members are initialized in
    // declaration order, and its initializer takes both.
    std::shared_ptr<RunStateTutorialPresenterTestsGameStates::EventManager> bus =
        std::make_shared<RunStateTutorialPresenterTestsGameStates::EventManager>();
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    RunStateTutorialPresenter presenter{bus, provider};
    std::vector<std::string> sent;
    int closedCalls = 0;
};

// Closing has three separate stages here: the close callback brings the HUD back and runs Closed,
// the exited callback runs the finished action, and only the end of the object allows popups
// again.
TEST_F(RunStateTutorialPresenterTests, AShowRequestOpensAHighlightingScreenUntilItCloses) {
    EXPECT_TRUE(presenter.CanShowPopup());
    int finished = 0;
    presenter.SetTutorialFinishedAction([&] { ++finished; });
    Request(true);
    ASSERT_EQ(provider->screens.size(), 1u);
    RunStateTutorialPresenterTestsFakeScreen& screen = *provider->screens[0];
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"init 1100", "highlight 2 40", "tap 1"}));
    EXPECT_EQ(sent, std::vector<std::string>{"hide 2"});
    EXPECT_FALSE(presenter.CanShowPopup());
    screen.close();
    EXPECT_EQ(sent, (std::vector<std::string>{"hide 2", "show 0"}));
    EXPECT_EQ(closedCalls, 1);
    screen.exited();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(presenter.CanShowPopup());  // closed, but its object is not gone yet
    // No callback goes with this change, so CanShowPopup has to ask the screen for its state when
    // called; a flag cleared on closing would give the wrong answer above.
    screen.destroyed = true;
    EXPECT_TRUE(presenter.CanShowPopup());
}

// The BirdPower request creates no screen and leaves the HUD alone, so the hide that follows has
// nothing to close and must not send a stray show event.
TEST_F(RunStateTutorialPresenterTests, BirdPowerShowsNothingAndAHideWithoutAScreenSendsNothing) {
    Request(true, TutorialHighlightType::BirdPower);
    Request(false);
    EXPECT_TRUE(provider->screens.empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(RunStateTutorialPresenterTests, AHideRequestClosesTheScreenWithItsAnimation) {
    Request(true);
    Request(false);
    // Hiding goes through the animated close, not through Destroy. The test never fires the close
    // callback, so the "show 0" comes from handling the hide request itself.
    EXPECT_EQ(provider->screens[0]->calls.back(), "close after tween");
    EXPECT_EQ(sent, (std::vector<std::string>{"hide 2", "show 0"}));
    EXPECT_TRUE(presenter.CanShowPopup());
}

TEST_F(RunStateTutorialPresenterTests, ASecondShowRequestLeavesOneOpenScreen) {
    Request(true);
    Request(true, TutorialHighlightType::ScoreObject);
    ASSERT_EQ(provider->screens.size(), 2u);
    EXPECT_TRUE(provider->screens[0]->destroyed);
    EXPECT_FALSE(provider->screens[1]->destroyed);
    EXPECT_FALSE(presenter.CanShowPopup());
    // The first screen was closed before it went: its request heard so, once, and the HUD ends
    // hidden for the second.
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"hide 2", "show 0", "hide 4"}));
    // A close callback that arrives late from the replaced screen must not run Closed again,
    // neither for the first request nor for the second, whose screen is still open.
    provider->screens[0]->close();
    EXPECT_EQ(closedCalls, 1);
    Request(false);
    EXPECT_TRUE(presenter.CanShowPopup());
}

TEST_F(RunStateTutorialPresenterTests, DisposeDestroysTheOpenScreenAndStopsListening) {
    Request(true);
    presenter.DisposeInGameTutorialHighlight();
    EXPECT_TRUE(provider->screens[0]->destroyed);
    EXPECT_TRUE(presenter.CanShowPopup());
    Request(true);
    EXPECT_EQ(provider->screens.size(), 1u);
    EXPECT_EQ(bus->GetDebugInfoCount(), 1u);  // the test's own handler
}

struct FakeReport final : Brask::Tezra::Analytics::IStartingCurrencyReport {
    void SendStartingCurrencyEvent() override { ++sent; }
    int sent = 0;
};

// Runs both start-up states through the same events. With completedBefore false, two ready events
// must give one report; with true, none.
TEST(StartingCurrencyReport, SentOnceAndOnlyWhenLevelZeroWasNotCompletedAtStartUp) {
    for (bool completedBefore : {false, true}) {
        auto bus = std::make_shared<RunStateTutorialPresenterTestsGameStates::EventManager>();
        auto director = std::make_shared<RunStateTutorialPresenterTestsGameStates::DefaultDirector>();
        // Has to come before InitializeAsync: the sender goes by the flag's value at that time,
        // which is why setting it to true afterwards still gives one report in the false case.
        director->SetHasCompletedLevelZero(completedBefore);
        // The locator is shared by the whole program, so each pass installs its own report and
        // clears it at the end to keep it out of other tests.
        auto report = std::make_shared<FakeReport>();
        ::ServiceLocator<Brask::Tezra::Analytics::IStartingCurrencyReport>::SetService(report);
        StartingCurrencyAnalyticsEventSender sender(bus, director);
        sender.InitializeAsync().Wait();
        director->SetHasCompletedLevelZero(true);  // completing it later does not matter
        bus->Send(Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs{});
        bus->Send(Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs{});
        EXPECT_EQ(report->sent, completedBefore ? 0 : 1) << completedBefore;
        // No handler may remain in either case, whether the report was sent or was never due.
        EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
        ::ServiceLocator<Brask::Tezra::Analytics::IStartingCurrencyReport>::SetService(nullptr);
    }
}

}  // namespace
}  // namespace Code::State::Tutorial
