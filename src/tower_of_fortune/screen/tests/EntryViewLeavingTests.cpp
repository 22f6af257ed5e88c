// Leaving the tower screen with the loot: the pig-detector question, the exit question with its
// offline retry, the clan message and the hand-out; and autoplay's switch.
#include "backend/compliance/ports/ShellPorts.h"
#include "platform/events/RateAppEvents.h"
#include "rewards/ports/events/EventServices.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI::ScreenTesting {
namespace {

using Exit = ExitConfirmationPopup::ExitConfirmationPopupPresenter;
using GameServer::Common::Models::Events::EventType;
using PigDetector::UI::PigDetectorExitPresenter;
using PigDetector::UI::PigDetectorExitView;

// The tests answer through the presenter, so this view only counts how often the question appears.
// ClosePopup hands back a finished task, so an answer never waits for a close animation here.
class FakeExitView final : public ExitConfirmationPopup::IExitConfirmationPopupView {
public:
    void SetPresenter(Exit*) override {}
    void Show() override { ++shown; }
    Runtime::Task<void> ClosePopup() override { return Runtime::CompletedTask(); }
    int32_t shown = 0;
};

// Simulates a connection that comes back after a set number of retry popups. Create dereferences
// `offline` once the threshold is reached, so the pointer must be set first; OpenForLeaving does
// that.
class FakeRetry final : public StartScreen::IRetryPopupFactory {
public:
    Runtime::Task<bool> Create() override {
        ++shown;
        // The count is raised before this comparison. With goOnlineAfter 2, the first popup
        // compares 1 >= 2 and stays offline, and the second compares 2 >= 2 and clears the flag.
        if (shown >= goOnlineAfter) *offline = false;
        return Runtime::FromResult(retry);
    }
    // The same flag the screen's IsOfflineMode reads, so clearing it here is what the screen sees
    // at its next check.
    std::shared_ptr<bool> offline;
    int32_t goOnlineAfter = 2;
    bool retry = true;
    int32_t shown = 0;
};

// Keeps what the screen tells the live-event analytics, as "action type".
class LiveEventActions final : public Events::ILiveEventAnalytics {
public:
    void ReportLiveEventStarted(EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(Events::LiveEventAction, EventType, Runtime::DateTime) override {}
    void SendEvent(Events::LiveEventAction action, const std::string& type, const std::string&,
                   Runtime::DateTime) override {
        // Only End is told apart; any other action is kept under "Other", so an unexpected one
        // still breaks an exact comparison of the list. The two overrides above record nothing.
        sent.push_back(std::string(action == Events::LiveEventAction::End ? "End " : "Other ") + type);
    }
    std::vector<std::string> sent;
};

class EntryViewLeavingTest : public EntryViewTest {
protected:
    // Opens the screen with the leaving services replaced. The services must be assigned before
    // Open, while the floor, the charges and the collecting handler need the screen's model and so
    // come after it.
    void OpenForLeaving(int32_t floor, int32_t charges = 0) {
        moreServices = [this](EntryViewServices& s) {
            s.LiveEventAnalytics = liveEventAnalytics;
            // Only the costume event can be running; any other type yields null. The lambda reads
            // the member when called, so a test sets runningCostumeEvent before opening if the
            // intro is to find it.
            s.RunningEventByType = [this](EventType type) {
                return type == EventType::TOFCostumeEvent ? runningCostumeEvent : nullptr;
            };
            s.IsOfflineMode = [this] { return *offline; };
            retry->offline = offline;
            s.RetryPopupFactory = retry;
            s.CreateExitConfirmation = [this] {
                // Checked at the moment the question is created, so a test can open the screen
                // normally and set the flag just before pressing.
                if (failExitQuestion) throw Runtime::InvalidOperationException("no view");
                // Each question replaces the stored presenter. A test that needs an earlier one
                // has to take it out before pressing again.
                exitPresenter = std::make_shared<Exit>(exitView, bus);
                return exitPresenter;
            };
            s.SendClanHubMessage = [this](std::vector<std::string> parameters) { clanMessages.push_back(parameters); };
            s.ShowPigDetectorExitView = [this](std::shared_ptr<PigDetectorExitPresenter> presenter) {
                // The popup's layout is not under test: the view is built bare and opened on the stack.
                detectorView = MakeWith<PigDetectorExitView>("PigDetectorExitView");
                detectorView->Init(std::make_shared<PigDetectorExitView::InitContext>(presenter), *stack, coordinator);
                detectorView->Show();
                return detectorView;
            };
        };
        Open();
        screen->Model()->SetFloorNumber(floor);
        screen->Model()->State().PigDetectorCharges = charges;
        // Counts hand-outs. The handler returns a finished task, so collecting adds no wait to the
        // leaving.
        screen->RewardsCollectingAsync().Add([this] {
            ++handedOut;
            return Runtime::CompletedTask();
        });
    }

    // Five frames let the press reach its first question, not its end: the operation normally
    // stays unfinished until the test answers.
    void Press() {
        pressOperation = screen->CollectPressed();
        loop.RunFrames(5, kFrame);
    }

    std::shared_ptr<LiveEventActions> liveEventAnalytics = std::make_shared<LiveEventActions>();
    std::shared_ptr<bool> offline = std::make_shared<bool>(false);
    std::shared_ptr<FakeRetry> retry = std::make_shared<FakeRetry>();
    std::shared_ptr<FakeExitView> exitView = std::make_shared<FakeExitView>();
    std::shared_ptr<Exit> exitPresenter;
    // Non-owning, and null until the screen asks for the detector view, so the tests use it as
    // proof that the question appeared.
    PigDetectorExitView* detectorView = nullptr;
    std::vector<std::vector<std::string>> clanMessages;
    std::shared_ptr<std::vector<Platform::RateApplicationSignificantEventArgs>> rateMoments =
        bus->Record<Platform::RateApplicationSignificantEventArgs>();
    std::shared_ptr<Tezra::UI::UIOperation> pressOperation;
    int32_t handedOut = 0;
    bool failExitQuestion = false;
};

TEST_F(EntryViewLeavingTest, WithChargesTheDetectorQuestionComesFirstAndPlayingOnEndsThePress) {
    OpenForLeaving(12, 3);
    Press();
    ASSERT_NE(detectorView, nullptr);
    EXPECT_EQ(exitView->shown, 0);
    EXPECT_FALSE(pressOperation->HasFinished());
    detectorView->OnPlayOnClicked();
    // More frames than Press runs, to leave room for the popup's close animation before the
    // operation is checked.
    loop.RunFrames(40, kFrame);
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(exitView->shown, 0);
    EXPECT_EQ(handedOut, 0);
    EXPECT_TRUE(rateMoments->empty());
}

TEST_F(EntryViewLeavingTest, ABackKeyCloseOfTheDetectorQuestionPlaysOn) {
    OpenForLeaving(12, 2);
    Press();
    ASSERT_NE(detectorView, nullptr);
    detectorView->Back();
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(exitView->shown, 0);
}

TEST_F(EntryViewLeavingTest, ExitingTheDetectorQuestionAsksTheExitQuestionAfterTheCloseAnimation) {
    OpenForLeaving(12, 3);
    Press();
    ASSERT_NE(detectorView, nullptr);
    detectorView->OnExitClicked();
    loop.RunFrames(40, kFrame);
    EXPECT_EQ(exitView->shown, 1);
    ASSERT_NE(exitPresenter, nullptr);
    // Answering "stay" ends the press without a hand-out, which shows that leaving the detector
    // popup is not yet leaving the tower.
    Runtime::Task<void> stay = exitPresenter->DeniedExitAsync();
    loop.RunFrames(5, kFrame);
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(handedOut, 0);
}

// Whichever the answer to the exit question, the live events the intro reported started are reported ended.
TEST_F(EntryViewLeavingTest, EitherAnswerToTheExitQuestionReportsTheLiveEventsEnded) {
    for (const bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "stay" : "leave");
        runningCostumeEvent = Testing::MakeLiveEvent(
            EventType::TOFCostumeEvent,
            std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>());
        OpenForLeaving(12);
        // Drops whatever opening the screen recorded, so the exact comparison below sees only what
        // the press and its answer send.
        liveEventAnalytics->sent.clear();
        Press();
        ASSERT_NE(exitPresenter, nullptr);
        // The question alone must report nothing; the end is sent only once an answer is given.
        EXPECT_TRUE(liveEventAnalytics->sent.empty());
        Runtime::Task<void> answer = stay ? exitPresenter->DeniedExitAsync() : exitPresenter->AcceptExitAsync();
        loop.RunFrames(40, kFrame);
        EXPECT_TRUE(pressOperation->HasFinished());
        EXPECT_EQ(handedOut, stay ? 0 : 1);
        EXPECT_EQ(liveEventAnalytics->sent, std::vector<std::string>{"End TOFCostumeEvent"});
        // Both rounds share one fixture, so the first screen is destroyed before the second opens.
        // Get may return null if the screen is already gone, hence the check.
        if (Engine::GameObject* open = screens.back().Get()) Engine::Object::DestroyImmediate(open);
        handedOut = 0;
    }
}

TEST_F(EntryViewLeavingTest, AnExitAnsweredAfterTheScreenClosedEndsThePressAndTouchesNothing) {
    // Floor 60 would send a clan message on a normal exit, so the empty list below is due to the
    // closed screen and not to a low floor.
    OpenForLeaving(60);
    Press();
    ASSERT_NE(exitPresenter, nullptr);
    ASSERT_FALSE(screens.empty());
    if (Engine::GameObject* open = screens.back().Get()) Engine::Object::DestroyImmediate(open);
    Runtime::Task<void> accept = exitPresenter->AcceptExitAsync();
    loop.RunFrames(40, kFrame);
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(handedOut, 0);
    EXPECT_TRUE(clanMessages.empty());
    EXPECT_TRUE(rateMoments->empty());
}

TEST_F(EntryViewLeavingTest, LeavingFromTheClanMinimumTellsTheClanAndCollects) {
    // 60 is the lowest floor that tells the clan; the next test takes 59 to pin the other side of
    // the limit. The floor travels as text in the message and as a number in the rate event.
    OpenForLeaving(60);
    Press();
    ASSERT_NE(exitPresenter, nullptr);
    Runtime::Task<void> accept = exitPresenter->AcceptExitAsync();
    loop.RunFrames(40, kFrame);
    ASSERT_EQ(clanMessages.size(), 1u);
    EXPECT_EQ(clanMessages[0], std::vector<std::string>{"60"});
    EXPECT_EQ(handedOut, 1);
    EXPECT_TRUE(pressOperation->HasFinished());
    ASSERT_EQ(rateMoments->size(), 1u);
    EXPECT_EQ(rateMoments->at(0).EventId, "tower_collect");
    EXPECT_EQ(rateMoments->at(0).Value, 60);
}

TEST_F(EntryViewLeavingTest, BelowTheClanMinimumNoClanMessage) {
    OpenForLeaving(59);
    Press();
    ASSERT_NE(exitPresenter, nullptr);
    Runtime::Task<void> accept = exitPresenter->AcceptExitAsync();
    loop.RunFrames(40, kFrame);
    EXPECT_TRUE(clanMessages.empty());
    EXPECT_EQ(handedOut, 1);
}

TEST_F(EntryViewLeavingTest, OfflineTheRetryLoopsWhileOfflineAndAnotherAnswerEndsTheLeaving) {
    OpenForLeaving(10);
    *offline = true;
    retry->goOnlineAfter = 2;
    Press();
    // Popup 1 leaves the flag set, so the screen asks again; popup 2 clears it, and the exit
    // question follows once.
    EXPECT_EQ(retry->shown, 2);
    EXPECT_EQ(exitView->shown, 1);

    *offline = true;
    retry->retry = false;
    // The popup count carries on from 2, so a threshold of 100 keeps this second press offline and
    // the refused retry is what ends it.
    retry->goOnlineAfter = 100;
    // Moving empties exitPresenter, so the null check below proves the second press created no
    // question, while the first one stays answerable.
    std::shared_ptr<Exit> firstQuestion = std::move(exitPresenter);
    std::shared_ptr<Tezra::UI::UIOperation> first = pressOperation;
    Press();
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(exitPresenter, nullptr);
    EXPECT_EQ(handedOut, 0);
    // The first press still waits on its question: the player stays, so nothing waits for ever.
    Runtime::Task<void> stay = firstQuestion->DeniedExitAsync();
    loop.RunFrames(5, kFrame);
}

TEST_F(EntryViewLeavingTest, AFailingExitQuestionEndsThePressAndIsLogged) {
    OpenForLeaving(10);
    failExitQuestion = true;
    // Set up before the press so that the error is logged while the expectation is alive. The
    // exception must end the operation rather than leave it pending.
    TestSupport::ExpectLoggedErrors failed{"Leaving the tower failed"};
    Press();
    EXPECT_TRUE(pressOperation->HasFinished());
    EXPECT_EQ(handedOut, 0);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::ScreenTesting
