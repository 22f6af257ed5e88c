// The saga announcement popup: the showing with the advisor's line, the two buttons (the close, the
// logged record and, for OK, every click handler in the scene), and a showing that fails, which
// must still end the start-up action that polls the popup.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaAnnouncementConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/announcement/SagaAnnouncementClickHandler.h"
#include "saga/announcement/SagaAnnouncementPopup.h"
#include "saga/quests/SagaAnnouncementStartupAction.h"
#include "saga/tests/SagaEventFakes.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga::Announcement {
namespace {

// One list shared by the fake view and the fake advisor, so a test can check the order of calls
// across both.
struct Calls {
    std::vector<std::string> list;
};

// Its showing and back-out stay pending until the test completes shown or backedOut, which lets
// the state between the steps be checked. The listeners are public so that a test presses a button
// by calling one.
class RecordingView final : public ISagaAnnouncementPopupView {
public:
    explicit RecordingView(Calls& calls) : m_calls(calls) {}
    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override { ok = std::move(onClick); }
    void SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) override { close = std::move(onClick); }
    Runtime::Task<bool> ShowAsync() override {
        m_calls.list.push_back("show");
        return shown.Task();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        m_calls.list.push_back("back");
        return backedOut.Task();
    }

    std::function<Runtime::Task<void>()> ok;
    std::function<Runtime::Task<void>()> close;
    Runtime::TaskCompletionSource<bool> shown;
    Runtime::TaskCompletionSource<void> backedOut;

private:
    Calls& m_calls;
};

// Writes each Show as one line of text, so a single string comparison covers the key, character,
// duration, side and offset.
class RecordingAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    explicit RecordingAdvisor(Calls& calls) : m_calls(calls) {}
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        // Only an offset that is present and equal to (0, 0, 0) is written as " no offset"; a
        // missing one is written as " offset", like a nonzero one.
        const bool zeroOffset = offset && offset->x == 0.0f && offset->y == 0.0f && offset->z == 0.0f;
        m_calls.list.push_back("advisor " + key + " " + character + (std::isinf(seconds) ? " until hidden" : " timed") +
                               (side == StartScreen::AdvisorSide::Right ? " right" : " left") +
                               (zeroOffset ? " no offset" : " offset"));
    }
    void Hide() override { m_calls.list.push_back("advisor hidden"); }
    // Left unrecorded because the presenter calls only Show and Hide.
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }

private:
    Calls& m_calls;
};

// A scene component that can take the player to the saga map.
class MapOpener final : public Engine::Behaviour, public ISagaAnnouncementClickHandler {
public:
    void HandleSagaAnnouncementClick() override { ++clicks; }
    // A count rather than a flag, so a handler called twice for one press fails the test.
    int clicks = 0;
};

// The stored count starts at 2, which is the number the logged description must carry.
class SagaAnnouncementPopupTest : public ClientCommonsTests::FrameTest {
protected:
    SagaAnnouncementPopupTest() { data->Section->AnnouncementsShown = 2; }

    // The recording logger fills all three analytics roles, so it also supplies the session and
    // player-state fields. Each call binds the shared view's listeners to the new presenter,
    // replacing the earlier ones.
    std::shared_ptr<SagaAnnouncementPopupPresenter> Presenter() {
        auto analytics = std::make_shared<SagaAnnouncementAnalytics>(logger, logger, logger);
        return SagaAnnouncementPopupPresenter::Create(view, advisor, analytics, data);
    }

    // Declared before the view and the advisor, which keep references to it: members are built in
    // this order and destroyed in reverse.
    Calls calls;
    RecordingView view{calls};
    std::shared_ptr<RecordingAdvisor> advisor = std::make_shared<RecordingAdvisor>(calls);
    std::shared_ptr<Testing::RecordingAnalytics> logger = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<Testing::HeldSection<SagaAnnouncementPersistentData>> data =
        std::make_shared<Testing::HeldSection<SagaAnnouncementPersistentData>>();
};

TEST_F(SagaAnnouncementPopupTest, EachButtonClosesThePopupThenLogsItsStatusAndOnlyOkCallsEveryClickHandler) {
    struct Case {
        bool ok;
        const char* status;
        int clicks;
    };
    // Both buttons go through the same steps. OK must reach each handler once with "success", and
    // close must reach none with "closed".
    for (const Case& c : {Case{true, "success", 1}, Case{false, "closed", 0}}) {
        calls.list.clear();
        logger->events.clear();
        // The first pass has already completed the old sources, so the second needs new ones to
        // hold its showing and back-out open.
        view.shown = {};
        view.backedOut = {};
        auto* active = Engine::GameObject::Create("MapButton")->AddComponent<MapOpener>();
        auto* inactive = Engine::GameObject::Create("HomeAccess")->AddComponent<MapOpener>();
        inactive->GameObject()->SetActive(false);

        auto presenter = Presenter();
        // Runs straight through to the pending shown task, so the view's call is the only one
        // recorded so far.
        auto showing = presenter->ShowAsync();
        EXPECT_EQ(calls.list, (std::vector<std::string>{"show"})) << "the advisor waits for the popup";
        // The showing resumes inside this call; the checks below rely on that, as no frame passes
        // in between.
        view.shown.SetResult(true);
        EXPECT_TRUE(showing.IsCompleted());
        EXPECT_EQ(calls.list.back(), "advisor MainScreen-AdvisoryBird-Text DarEzid until hidden right no offset");

        calls.list.clear();
        // The press runs until the pending back-out. The advisor must already be hidden by then,
        // with nothing logged yet.
        auto click = c.ok ? view.ok() : view.close();
        EXPECT_EQ(calls.list, (std::vector<std::string>{"advisor hidden", "back"}));
        EXPECT_FALSE(presenter->IsClosed()) << "closed once the back-out ends";
        EXPECT_TRUE(logger->events.empty());
        // Resumes the click, which marks the popup closed, logs the record and, for OK, calls the
        // handlers before this line returns.
        view.backedOut.SetResult();
        EXPECT_TRUE(presenter->IsClosed());
        ASSERT_EQ(logger->events.size(), 1u) << c.status;
        EXPECT_EQ(logger->events[0].Name, "saga_indication");
        EXPECT_EQ(logger->events[0].Fields, (Analytics::AnalyticsFields{{"session", "1"},
                                                                        {"state", "player"},
                                                                        {"level_id", "from the player state"},
                                                                        {"status", c.status},
                                                                        {"description", "2"}}));
        EXPECT_EQ(active->clicks, c.clicks);
        EXPECT_EQ(inactive->clicks, c.clicks) << "inactive handlers are called too";

        // The presenter is still marked as closing from the first press, so this one returns early
        // and adds no record.
        auto again = view.close();
        EXPECT_EQ(logger->events.size(), 1u) << "a closed popup stays closed";
        // Removed so that the next pass finds only its own two handlers in the scene.
        Engine::Object::DestroyImmediate(active->GameObject());
        Engine::Object::DestroyImmediate(inactive->GameObject());
    }
}

TEST_F(SagaAnnouncementPopupTest, APopupClosedBeforeItFinishedOpeningCountsAsClosedWithoutTheAdvisor) {
    auto presenter = Presenter();
    auto showing = presenter->ShowAsync();
    // False stands for a popup taken off the stack while opening. The presenter marks itself
    // closed without a back-out, so backedOut can stay pending.
    view.shown.SetResult(false);
    EXPECT_TRUE(showing.IsCompleted());
    EXPECT_TRUE(presenter->IsClosed()) << "the start-up action polling it ends";
    EXPECT_EQ(calls.list, (std::vector<std::string>{"show"})) << "no advisor line over a closed popup";
    EXPECT_TRUE(logger->events.empty());
}

// The popup's showing fails at once (its view cannot open).
class BrokenView final : public ISagaAnnouncementPopupView {
public:
    // The listeners are dropped because this view's buttons are not pressed.
    void SetButtonOkListener(std::function<Runtime::Task<void>()>) override {}
    void SetButtonCloseListener(std::function<Runtime::Task<void>()>) override {}
    Runtime::Task<bool> ShowAsync() override { return Fail(); }
    // Completes at once, so the close that follows the failed showing needs no help from the test.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backOuts;
        return Runtime::CompletedTask();
    }
    int backOuts = 0;

private:
    // The co_return is never reached, but it makes this a coroutine, so the exception is kept in
    // the task and comes out when the presenter awaits it.
    static Runtime::Task<bool> Fail() {
        throw Runtime::InvalidOperationException("the popup went away");
        co_return false;
    }
};

// Gives the start-up action a real presenter over the broken view, with null analytics and data,
// which the presenter accepts. The presenter keeps a plain pointer to the view member, so the
// factory has to outlive the showing.
class BrokenPopups final : public ISagaAnnouncementPopupPresenterFactory {
public:
    explicit BrokenPopups(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor)
        : m_advisor(std::move(advisor)) {}
    std::shared_ptr<ISagaAnnouncementPopupPresenter> Create() override {
        return SagaAnnouncementPopupPresenter::Create(view, m_advisor, nullptr, nullptr);
    }
    BrokenView view;

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
};

TEST_F(SagaAnnouncementPopupTest, AShowingThatFailsIsLoggedClosesThePopupAndEndsTheStartUpAction) {
    // The failed showing is logged.
    TestSupport::ExpectLoggedErrors expected("The popup could not be shown");
    auto popups = std::make_shared<BrokenPopups>(advisor);
    auto configuration = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaAnnouncementConfiguration>>();
    // Together with the count of 2 and the unlocked level 4, these values must let the condition
    // pass; the assert below stops the test if they do not.
    configuration->value = {true, 3, 10};
    StartupActions::SagaAnnouncementStartupAction::Services services;
    services.Configuration = configuration;
    services.Data = data;
    services.LastLevelUnlocked = [] { return 4; };
    services.PopupFactory = popups;
    StartupActions::SagaAnnouncementStartupAction action(std::move(services));
    ASSERT_TRUE(action.ConditionPassed());

    bool ended = false;
    // The flag is set only after the action's own routine has finished, so it proves that the
    // polling stopped. Both arguments are references to locals of the test body, which outlive the
    // frames run below.
    auto run = [](StartupActions::SagaAnnouncementStartupAction& a, bool& done) -> Engine::Routine {
        co_yield a.Execute(std::make_shared<StartScreen::StartupActionContext>());
        done = true;
    };
    MakeHost()->StartCoroutine(run(action, ended));
    // No press or result is supplied here: the failed showing alone has to close the popup and let
    // the action end.
    Frames(3);
    EXPECT_TRUE(ended);
    // The count goes from 2 to 3 although the popup never opened.
    EXPECT_EQ(data->Section->AnnouncementsShown, 3) << "the showing was counted";
    EXPECT_EQ(popups->view.backOuts, 1);
    // CloseAsync hides the advisor without asking whether it was shown, so a lone hide is
    // expected.
    EXPECT_EQ(calls.list, (std::vector<std::string>{"advisor hidden"})) << "the advisor never spoke";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "the popup went away"));
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Announcement
