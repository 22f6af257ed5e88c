/*
 * Drives the low-power popup's presenter through a recording view, and the check that decides
 * whether to show that popup through a fake factory. The presenter hands its listeners to the
 * view, ShowAsync returns a task, and a test settles that task by calling a stored listener as a
 * button press would. Time moves only when a test steps the loop, so the advisor's delayed line
 * can be caught just before and just after it is due. The view, the core and the advisor are
 * shared within a test, so a presenter has to be built after the view it should use is in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Flock::Testing {
namespace {

using BuildYourDeck::LowFlockPowerCheck;
using BuildYourDeck::LowFlockPowerPopupAnswer;
using BuildYourDeck::LowFlockPowerPopupPresenter;

// Records what the presenter asks of the popup and lets a test press its buttons.
class LowFlockPowerPopupTestsView final : public BuildYourDeck::ILowFlockPowerPopupView {
public:
    // Kept, not run: these listeners are empty until the presenter sets them, so a test may press
    // a button only once a presenter has been given this view.
    void SetButtonYesListener(UI::ClickAsyncDelegate handler) override { yes = std::move(handler); }
    void SetButtonNoListener(UI::ClickAsyncDelegate handler) override { no = std::move(handler); }
    void SetFlockPower(int32_t current, int32_t recommended) override {
        // Power, show and close go into one list, so a test can check their order as well as their
        // content. SetFlockPower(100, 120) is stored as "power 100/120".
        calls.push_back("power " + std::to_string(current) + "/" + std::to_string(recommended));
    }
    void SetBackListener(UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    void SetDestroyedListener(std::function<void()> handler) override { destroyed = std::move(handler); }
    void StartShowing() override { calls.push_back("show"); }
    void StartClosing() override { calls.push_back("close"); }

    UI::ClickAsyncDelegate yes, no, back;
    std::function<void()> destroyed;
    std::vector<std::string> calls;
};

class LowFlockPowerPopupTest : public EngineTests::EngineTest {
protected:
    // The advisor is put into the core here, before a test body can build a presenter over that
    // core.
    LowFlockPowerPopupTest() { core->advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor"); }

    std::shared_ptr<LowFlockPowerPopupPresenter> Presenter() {
        // Uses whatever `view` points to at the time of the call, so a test that swaps the view
        // must do it first.
        return std::make_shared<LowFlockPowerPopupPresenter>(view, core, nullptr);
    }
    // Steps frames for `seconds` of game time.
    void Wait(double seconds) {
        // The tiny slack stops rounding in the summed frame times from adding one more frame. A
        // time that is not a whole number of frames is rounded up.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }
    bool AdvisorSpeaks() const {
        // Both parts are needed: text alone could be left over from an earlier popup, and being on
        // screen does not tell which line is spoken.
        return core->advisor->IsOnScreenOrEntering() &&
               core->advisor->CurrentText() == LowFlockPowerPopupPresenter::ADVISOR_MESSAGE_LOCALIZATION_KEY;
    }

    std::shared_ptr<LowFlockPowerPopupTestsView> view = std::make_shared<LowFlockPowerPopupTestsView>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
};

TEST_F(LowFlockPowerPopupTest, TheAdvisorSpeaksAfterTheDelayAndEachAnswerClosesThePopupOnce) {
    struct Case {
        const char* name;
        // Picks the listener from a view passed in later, because each case makes a new view and
        // its listeners are not set when this table is built.
        std::function<UI::ClickAsyncDelegate(LowFlockPowerPopupTestsView&)> button;
        LowFlockPowerPopupAnswer answer;
    } cases[] = {{"yes", [](LowFlockPowerPopupTestsView& v) { return v.yes; }, LowFlockPowerPopupAnswer::Yes},
                 {"no", [](LowFlockPowerPopupTestsView& v) { return v.no; }, LowFlockPowerPopupAnswer::No},
                 {"back", [](LowFlockPowerPopupTestsView& v) { return v.back; }, LowFlockPowerPopupAnswer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = std::make_shared<LowFlockPowerPopupTestsView>();
        // The advisor outlives each case, so it is put away and given a second of frames before
        // the next popup. Otherwise the "not before" check could see the last case's advisor.
        core->advisor->ManualHide(true);
        Wait(1.0);
        auto presenter = Presenter();
        presenter->SetFlockPower(100, 120);
        Runtime::Task<LowFlockPowerPopupAnswer> answer = presenter->ShowAsync();
        // The power is written before the popup shows, and nothing has closed it yet.
        EXPECT_EQ(view->calls, (std::vector<std::string>{"power 100/120", "show"}));
        Wait(0.3);
        EXPECT_FALSE(AdvisorSpeaks()) << "not before 0.35 s";
        // The two waits bracket the 0.35 s delay: about 0.3 s have passed at the first check and
        // about 0.4 s at the second.
        Wait(0.1);
        EXPECT_TRUE(AdvisorSpeaks());
        EXPECT_EQ(core->advisor->CurrentCharacter(), "DarEzid");
        EXPECT_EQ(core->advisor->CurrentSide(), UI::GUIAdvisorCharacter::Side::Right);

        Runtime::Task<void> pressed = c.button(*view)();
        EXPECT_TRUE(pressed.IsCompletedSuccessfully()) << "the press ends at once";
        // An assertion, so the case stops here instead of reading the result of an unfinished
        // task.
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result(), c.answer);
        EXPECT_FALSE(core->advisor->IsOnScreenOrEntering()) << "the advisor goes with the popup";
        // Late presses of both buttons must leave the popup as it is: the last call is still
        // "close" and there is just one of it.
        view->no();
        view->yes();
        EXPECT_EQ(view->calls.back(), "close");
        EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "close"), 1) << "answered once";
    }
}

TEST_F(LowFlockPowerPopupTest, AnAnswerBeforeTheDelayKeepsTheAdvisorSilent) {
    auto presenter = Presenter();
    Runtime::Task<LowFlockPowerPopupAnswer> answer = presenter->ShowAsync();
    // The answer comes at 0.2 s, before the advice is due at 0.35 s. The further 0.5 s runs well
    // past that moment, so advice that was still pending would show up.
    Wait(0.2);
    Runtime::Forget(view->no());
    Wait(0.5);
    EXPECT_EQ(answer.Result(), LowFlockPowerPopupAnswer::No);
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering());
    // Empty text proves more than a hidden advisor does, since an advisor that spoke and then left
    // would also be off screen.
    EXPECT_EQ(core->advisor->CurrentText(), "") << "the delayed advice never came";
}

TEST_F(LowFlockPowerPopupTest, APopupDestroyedUnansweredCancelsTheAnswerAndTheAdvice) {
    auto presenter = Presenter();
    Runtime::Task<LowFlockPowerPopupAnswer> answer = presenter->ShowAsync();
    // Calling the stored listener stands in for the view being destroyed while the answer is still
    // pending.
    view->destroyed();
    EXPECT_TRUE(answer.IsCanceled());
    Wait(0.5);
    EXPECT_EQ(core->advisor->CurrentText(), "");
    // A presenter whose view is gone refuses a new popup by throwing at the call itself, not
    // through the returned task.
    EXPECT_THROW(presenter->ShowAsync(), Runtime::InvalidOperationException);
}

TEST_F(LowFlockPowerPopupTest, TheBackKeyOfAPopupWithoutABackButtonAnswersNo) {
    // Uses the real view component, not the recording one, and gives it a back listener but no
    // button.
    auto* popup = MakeWith<BuildYourDeck::LowFlockPowerPopupView>("Popup");
    int backs = 0;
    popup->SetBackListener([&backs]() -> Runtime::Task<void> {
        ++backs;
        return Runtime::CompletedTask();
    });
    popup->OnAndroidBackButtonPressed(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(backs, 1);
    popup->SetBlockAndroidBackButton(true);
    popup->OnAndroidBackButtonPressed(GameStates::AndroidBackButtonPressedEventArgs{});
    // The count stays at 1 from the first press, so the second press never reached the listener.
    EXPECT_EQ(backs, 1) << "a blocked back key does nothing";
}

// Makes presenters over one recording view that answers as told.
class Factory final : public BuildYourDeck::ILowFlockPowerPopupPresenterFactory {
public:
    class Presenter final : public BuildYourDeck::ILowFlockPowerPopupPresenter {
    public:
        // Holds a plain reference, so the factory must outlive the presenters it makes.
        explicit Presenter(Factory& factory) : m_factory(factory) {}
        // The task is already finished, so the check under test can complete without any frames
        // being stepped.
        Runtime::Task<LowFlockPowerPopupAnswer> ShowAsync() override { return Runtime::FromResult(m_factory.answer); }
        void SetFlockPower(int32_t current, int32_t recommended) override {
            m_factory.shown.push_back(std::to_string(current) + "/" + std::to_string(recommended));
        }

    private:
        Factory& m_factory;
    };
    std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter> Create() override {
        return std::make_shared<Presenter>(*this);
    }
    LowFlockPowerPopupAnswer answer = LowFlockPowerPopupAnswer::Yes;
    std::vector<std::string> shown;
};

TEST(LowFlockPowerCheckTests, OnlyAScoreLevelBelowItsRecommendationAsksAndOnlyYesStarts) {
    using Inputs = LowFlockPowerCheck::Inputs;
    struct Case {
        const char* name;
        // Going by the expected texts, the values are run type, switch, default recommendation,
        // the level's own recommendation and current power. With 120, 150 and 100 the popup shows
        // "100/150"; with the level's own value at 0 the default takes over and it shows
        // "100/120".
        Inputs inputs;
        std::vector<std::string> shown;
    } cases[] = {
        {"below the level's value", {Run::RunType::ScoreLevel, true, 120, 150, 100}, {"100/150"}},
        {"the default for a level without one", {Run::RunType::ScoreLevel, true, 120, 0, 100}, {"100/120"}},
        {"equal", {Run::RunType::ScoreLevel, true, 120, 100, 100}, {}},
        {"another run type", {Run::RunType::Normal, true, 120, 150, 100}, {}},
        {"switched off", {Run::RunType::ScoreLevel, false, 120, 150, 100}, {}},
        {"no recommendation at all", {Run::RunType::ScoreLevel, true, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with both answers, so a case that shows no popup also proves that the
        // answer set in the factory has no effect.
        for (LowFlockPowerPopupAnswer answer : {LowFlockPowerPopupAnswer::Yes, LowFlockPowerPopupAnswer::No}) {
            auto factory = std::make_shared<Factory>();
            factory->answer = answer;
            Runtime::Task<bool> start = LowFlockPowerCheck::ConfirmStartAsync(c.inputs, factory);
            ASSERT_TRUE(start.IsCompletedSuccessfully());
            EXPECT_EQ(factory->shown, c.shown);
            // With nothing shown the run starts whatever the answer; with a popup shown it starts
            // only on Yes.
            EXPECT_EQ(start.Result(), c.shown.empty() || answer == LowFlockPowerPopupAnswer::Yes);
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::Flock::Testing
