/*
 * Tests the tower climb's celebration, cash-out and boss encounter popups and its info button.
 * Presenters run against fake views that record their calls as strings; the real views run on
 * engine objects against a fake popup frame. Where an order matters, the fake hands out a task
 * that the test completes by hand, so a test can look at the state between the start of a closing
 * tween and its end. Fixtures that need a service put a fake in the service locator and clear it
 * again in their destructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/ports/shell/LabelCounting.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindMoreInfoButtonHandler.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/ui/RewardGrid.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::PowerGrind::UI {
namespace {

using Tezra::PowerGrind::Testing::kTowerClimbTestFeathers;
using Tezra::PowerGrind::Testing::kTowerClimbTestGems;
using Tezra::PowerGrind::Testing::TowerClimbTestFloor;

// A popup frame whose open and closing tween end when the test says so.
class PopupsTestPopupView final : public Tezra::UI::IPopupView {
public:
    // The task stays pending until the test sets `shown`, which lets a test check what must wait
    // for the popup to be open.
    Runtime::Task<bool> ShowAsync() override {
        calls.push_back("show");
        return shown.Task();
    }
    // The call is recorded at once but the task ends only with `tweenedOut`, so "close" in `calls`
    // means that closing has started, not that it is over.
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("close");
        return Closing();
    }
    void Back() override { calls.push_back("back"); }
    // Kept so that a test can press back by calling `back()` itself.
    void SetBackClickAsyncDelegate(Tezra::UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<Tezra::UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<Tezra::UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    std::vector<std::string> calls;
    Runtime::TaskCompletionSource<bool> shown;
    Runtime::TaskCompletionSource<bool> tweenedOut;
    Tezra::UI::ClickAsyncDelegate back;
    // Must stay declared before `coordinator`: members are initialised in declaration order, and
    // the coordinator's initialiser pushes this layer.
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Tezra::UI::UIInteractionLayer>("PowerGrind");
    // The popup's layer on top, so that its buttons take clicks.
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = [this] {
        auto made = std::make_shared<Tezra::UI::UICoordinator>();
        made->PushLayer(layer);
        return made;
    }();

private:
    // Turns the source's bool task into the void task that the interface wants; the value itself
    // is dropped.
    Runtime::Task<void> Closing() {
        Runtime::Task<bool> done = tweenedOut.Task();
        co_await done;
    }
};

// ---------------------------------------------------------------------------------------------
// Celebration

class CelebrationTestView final : public IPowerGrindEventCelebrationView {
public:
    const std::function<void()>& OnClose() const override { return onClose; }
    void SetOnClose(std::function<void()> close) override { onClose = std::move(close); }
    void Init(Tezra::UI::IPopupView&) override {}
    // Finishes at once, so what the presenter does after the showing has already been recorded
    // when its own ShowAsync returns to the test.
    Runtime::Task<void> ShowAsync() override {
        calls.push_back("show");
        return Runtime::CompletedTask();
    }
    void PlayEffects() override { calls.push_back("effects"); }
    // The leading word, "all" here and "single" below, records which variant was chosen, followed
    // by the three texts in the order header, subheader, footer.
    void SetAllAdventuresCompleteText(const std::string& h, const std::string& s, const std::string& f) override {
        calls.push_back("all " + h + " " + s + " " + f);
    }
    void SetSingleAdventureCompleteText(const std::string& h, const std::string& s, const std::string& f) override {
        calls.push_back("single " + h + " " + s + " " + f);
    }
    std::function<void()> onClose;
    std::vector<std::string> calls;
};

// The two flags are tried in all four combinations. Completed chapters win whatever the level flag
// says, completed levels come next, and with neither the cashed-out texts appear. Only the first
// variant goes on to "effects".
TEST(PowerGrindEventCelebrationPresenter, ChoosesTheVariantByPrecedenceAndPlaysParticlesOnlyForFullCompletion) {
    // The expected lines hold text keys and not translated sentences, because the presenter is
    // given KeyTexts; a renamed key therefore fails here.
    const std::string all =
        "all PowerGrind-All-Challenges-Complete-Header PowerGrind-All-Challenges-Complete-Subheader "
        "PowerGrind-Boss-Encounter-Tap-To-Continue";
    const std::string chapter =
        "single PowerGrind-Challenge-Completed-Header PowerGrind-Challenge-Completed-Subheader2 "
        "PowerGrind-Boss-Encounter-Tap-To-Continue";
    const std::string cashedOut =
        "single PowerGrind-Cashed-Out-Stash-Header PowerGrind-Cashed-Out-Stash-Subheader1 "
        "PowerGrind-Cashed-Out-Stash-Subheader2";
    const std::vector<std::tuple<bool, bool, std::vector<std::string>>> cases = {
        {true, true, {all, "show", "effects"}},
        {true, false, {all, "show", "effects"}},
        {false, true, {chapter, "show"}},
        {false, false, {cashedOut, "show"}},
    };
    for (const auto& [allChapters, allLevels, expected] : cases) {
        // Each case gets a new view, since the recorded calls and the close callback would
        // otherwise carry over from the case before.
        auto view = std::make_shared<CelebrationTestView>();
        auto presenter = std::make_shared<PowerGrindEventCelebrationPresenter>(
            view, std::make_shared<Events::Currency::ScreenTesting::KeyTexts>());
        Runtime::Task<bool> shown = presenter->ShowAsync(allChapters, allLevels);
        EXPECT_EQ(view->calls, expected) << allChapters << allLevels;
        EXPECT_FALSE(shown.IsCompleted()) << "open until the player closes it";
        ASSERT_TRUE(view->onClose);
        // Closed twice on purpose: the second call arrives when the result is already set and must
        // leave it as it is, as a double tap on the button would.
        view->onClose();
        view->onClose();
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_TRUE(shown.Result());
    }
}

// Builds the real view by hand, with three child labels and a close button, and hands it the fake
// popup frame. The labels are kept in the order header, subheader, footer.
class PowerGrindEventCelebrationViewTest : public EngineTests::EngineTest {
protected:
    PowerGrindEventCelebrationViewTest() {
        view = MakeWith<PowerGrindEventCelebrationView>("Celebration");
        for (const char* name : {"Header", "SubHeader", "Footer"}) {
            Engine::GameObject* child = Make(name);
            child->Transform()->SetParent(view->Transform(), false);
            labels.push_back(child->AddComponent<Engine::Widgets::Label>());
        }
        view->header = labels[0];
        view->subHeader = labels[1];
        view->footer = labels[2];
        // Starts hidden so that a test can tell a variant that reveals the subheader from one that
        // only writes its text.
        labels[1]->GameObject()->SetActive(false);
        view->close = Make("Close")->AddComponent<Tezra::UI::GUI::Button>();
        // Comes after the labels and the button are assigned, so that the view is complete when it
        // is given its popup.
        view->Init(popup);
    }
    PopupsTestPopupView popup;
    PowerGrindEventCelebrationView* view = nullptr;
    std::vector<Engine::Widgets::Label*> labels;
};

TEST_F(PowerGrindEventCelebrationViewTest, OnlyTheSingleVariantRevealsAHiddenSubheader) {
    // The text is written even though the label stays hidden: "s" is there to read while the
    // object is inactive.
    view->SetAllAdventuresCompleteText("h", "s", "f");
    EXPECT_FALSE(labels[1]->GameObject()->ActiveSelf());
    EXPECT_EQ(labels[1]->Text(), "s");
    view->SetSingleAdventureCompleteText("h2", "s2", "f2");
    EXPECT_TRUE(labels[1]->GameObject()->ActiveSelf());
    // Joining the three labels checks in one comparison that each text went to its own label; two
    // swapped texts would give another string.
    EXPECT_EQ(labels[0]->Text() + labels[1]->Text() + labels[2]->Text(), "h2s2f2");
}

TEST_F(PowerGrindEventCelebrationViewTest, PlaysEveryParticleSystemAndTheShowingEndsOnlyAfterTheClosingTween) {
    for (int i = 0; i < 2; ++i) {
        auto* particles = Make("Particles" + std::to_string(i))->AddComponent<Engine::ParticleSystem>();
        // Stopped first, so that a system found playing later can only have been started by the
        // view.
        particles->Stop();
        view->celebrationParticleSystems.emplace_back(particles);
    }
    // The presenter reaches the view through the adapter, so this test covers presenter, adapter,
    // view and popup frame together.
    auto presenter = std::make_shared<PowerGrindEventCelebrationPresenter>(
        std::make_shared<PowerGrindEventCelebrationViewAdapter>(Engine::Ref<PowerGrindEventCelebrationView>(view)),
        std::make_shared<Events::Currency::ScreenTesting::KeyTexts>());
    Runtime::Task<bool> shown = presenter->ShowAsync(true, true);
    EXPECT_FALSE(view->celebrationParticleSystems[0].Get()->IsPlaying()) << "not before the popup is open";
    // Ends the popup's opening; the particles have to be playing by the time this call returns,
    // without a frame being run.
    popup.shown.SetResult(true);
    EXPECT_TRUE(view->celebrationParticleSystems[0].Get()->IsPlaying());
    EXPECT_TRUE(view->celebrationParticleSystems[1].Get()->IsPlaying());

    // Closes through the view itself. The popup frame has been told to close, yet the presenter's
    // task must wait for `tweenedOut`, because whoever awaits it may go on as soon as it ends.
    Runtime::Task<void> closing = view->CloseAsync();
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(shown.IsCompleted()) << "the closing tween still runs";
    popup.tweenedOut.SetResult(true);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
}

// The way out when the view's object disappears without CloseAsync, for example with its scene. No
// tween is ever completed here, so a showing that waited for one would stay pending for good.
TEST_F(PowerGrindEventCelebrationViewTest, APopupDestroyedWithoutItsCloseStillEndsTheShowing) {
    auto presenter = std::make_shared<PowerGrindEventCelebrationPresenter>(
        std::make_shared<PowerGrindEventCelebrationViewAdapter>(Engine::Ref<PowerGrindEventCelebrationView>(view)),
        std::make_shared<Events::Currency::ScreenTesting::KeyTexts>());
    Runtime::Task<bool> shown = presenter->ShowAsync(false, false);
    popup.shown.SetResult(true);
    Engine::Object::Destroy(view->GameObject());
    // Gives the destruction frames to take effect before the task is looked at.
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
}

// ---------------------------------------------------------------------------------------------
// Cash-out confirmation and the info button

class CashOutTestView final : public ICashOutConfirmationView {
public:
    // The answer is the test's to give, standing for the press on one of the two buttons.
    Runtime::Task<bool> WaitForResult() override { return answer.Task(); }
    Runtime::Task<void> ShowAsync() override {
        calls.push_back("show");
        return Runtime::CompletedTask();
    }
    // Records the start of the closing and then waits for `tweenedOut`, so the presenter is held
    // between the answer and the end of the tween.
    Runtime::Task<void> CloseAsync() override {
        calls.push_back("close");
        Runtime::Task<bool> done = tweenedOut.Task();
        return Await(done);
    }
    // Keeps the list as well as the call, so that a test can compare the amounts and their order.
    void ShowMissingRewards(const Rewards::RewardList& rewards) override {
        calls.push_back("missing");
        missing = rewards;
    }
    void ShowEarnedRewards(const Rewards::RewardList&) override { calls.push_back("earned"); }

    // Takes the task by value: the coroutine's frame then owns its copy and does not depend on the
    // caller's local variable, which is gone while the wait goes on.
    static Runtime::Task<void> Await(Runtime::Task<bool> task) { co_await task; }

    Runtime::TaskCompletionSource<bool> answer;
    Runtime::TaskCompletionSource<bool> tweenedOut;
    Rewards::RewardList missing;
    std::vector<std::string> calls;
};

class CashOutTestAnalytics final : public Tezra::Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Tezra::Analytics::PopupShownContext& context) override { shown.push_back(context); }
    // The two forms that take a plain string and a number fail the test when called, so the
    // presenter is held to the context forms.
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE() << "the cost form is not used"; }
    void LogPopupClosed(const Tezra::Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {
        ADD_FAILURE() << "the cost form is not used";
    }
    std::vector<Tezra::Analytics::PopupShownContext> shown;
    std::vector<Tezra::Analytics::PopupClosedContext> closed;
};

class CashOutConfirmationPresenterTest : public ::testing::Test {
protected:
    // Red's chapter: 10 feathers ×1, then 10 feathers and 5 gems ×2; red has won `level` floors.
    std::shared_ptr<CashOutConfirmationPresenter> Build(int32_t level) {
        // One chapter of two floors is enough for the three states the tests use: nothing won, one
        // floor won and the chapter completed.
        event =
            Tezra::PowerGrind::Testing::MakeTowerClimbTestEvent({Tezra::PowerGrind::Testing::MakeTowerClimbTestChapter(
                "red", {{1.0f, {{kTowerClimbTestFeathers, 10}}, false},
                        {2.0f, {{kTowerClimbTestFeathers, 10}, {kTowerClimbTestGems, 5}}, false}})});
        // The chapter, the selected bird and the progression entry carry the same id, so that
        // `level` applies to the one chapter of the event.
        data->SelectedBird = "red";
        Events::PowerGrindBirdProgression red;
        red.BirdId = "red";
        red.Level = level;
        data->BirdProgressions = std::vector<Events::PowerGrindBirdProgression>{red};
        auto controller = std::make_shared<PowerGrindProgressionController>(
            event, data, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(), multiplier);
        // The presenter gets the `view` and `analytics` that the fixture holds at this moment. A
        // test that wants new ones has to replace them before it calls Build.
        return std::make_shared<CashOutConfirmationPresenter>(view, controller, mapper, analytics,
                                                              std::make_shared<RewardsProvider>(multiplier));
    }
    // Reduces a reward list to its amounts in list order, so that an expectation can be written as
    // {30, 5}.
    static std::vector<int32_t> Amounts(const Rewards::RewardList& rewards) {
        std::vector<int32_t> amounts;
        for (const Rewards::RewardPtr& reward : rewards) amounts.push_back(reward->Amount());
        return amounts;
    }

    // The declaration order matters from here on: the mapper is made from this handler and the
    // multiplier from that mapper, each in its own initialiser.
    std::shared_ptr<Tezra::PowerGrind::Testing::TowerClimbTestRewardHandler> handler =
        std::make_shared<Tezra::PowerGrind::Testing::TowerClimbTestRewardHandler>();
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper =
        Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper(handler);
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<Tezra::PowerGrind::Testing::TowerClimbTestEvent> event;
    std::shared_ptr<CashOutTestView> view = std::make_shared<CashOutTestView>();
    std::shared_ptr<CashOutTestAnalytics> analytics = std::make_shared<CashOutTestAnalytics>();
};

// Runs the popup once for each answer. Both go through the same steps and differ in the result and
// in the reported status: "Consumed" when confirmed, "Close" when declined.
TEST_F(CashOutConfirmationPresenterTest, AnswersAfterTheClosingTweenAndReportsHowThePopupClosed) {
    for (const auto& [confirmed, status] : {std::pair{true, "Consumed"}, std::pair{false, "Close"}}) {
        view = std::make_shared<CashOutTestView>();
        analytics = std::make_shared<CashOutTestAnalytics>();
        // The test keeps no pointer to the presenter, so the pending answer must be able to go on
        // without the caller holding one.
        Runtime::Task<bool> answer = Build(0)->WaitForResult();
        // The shown event is expected before any answer is given; the closed event must not come
        // until the tween has ended.
        ASSERT_EQ(analytics->shown.size(), 1u);
        EXPECT_EQ(analytics->shown[0].Context, "reward_collect_confirmation_popup");
        EXPECT_EQ(analytics->shown[0].EntryPoint, "Event_PowerGrind");
        EXPECT_EQ(analytics->shown[0].Metadata, (Tezra::Analytics::PopupMetadata{{"status", "manual"}}));
        EXPECT_FALSE(analytics->shown[0].Source.has_value());

        // Answering makes the presenter start the closing in the same call. The list was filled in
        // after "show", and "close" is the last entry.
        view->answer.SetResult(confirmed);
        EXPECT_EQ(view->calls, (std::vector<std::string>{"show", "missing", "close"}));
        EXPECT_FALSE(answer.IsCompleted()) << "the closing tween still runs";
        // Logging the close at the answer instead of after the tween would fail here.
        EXPECT_TRUE(analytics->closed.empty());
        view->tweenedOut.SetResult(true);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), confirmed);
        ASSERT_EQ(analytics->closed.size(), 1u);
        EXPECT_EQ(analytics->closed[0].Context, "reward_collect_confirmation_popup");
        EXPECT_EQ(analytics->closed[0].EntryPoint, "Event_PowerGrind");
        EXPECT_EQ(analytics->closed[0].Metadata, (Tezra::Analytics::PopupMetadata{{"status", status}}));
    }
}

TEST_F(CashOutConfirmationPresenterTest, ListsWhatTheFloorsNotYetWonWouldStillPay) {
    // Level 0 leaves both floors: 10 × 1 + 10 × 2 = 30 feathers in one entry, and 5 gems that the
    // ×2 does not touch. Level 1 leaves the second floor, 10 × 2 = 20 feathers and 5 gems. Level 2
    // leaves nothing, which must give an empty list and not entries of zero.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> cases = {
        {0, {30, 5}},  // the whole chapter, feathers multiplied
        {1, {20, 5}},
        {2, {}},  // the chapter completed
    };
    for (const auto& [level, amounts] : cases) {
        view = std::make_shared<CashOutTestView>();
        // The handler is shared by the three cases, so its record is emptied to hold only the
        // sources this case maps.
        handler->sources.clear();
        Runtime::Task<bool> answer = Build(level)->WaitForResult();
        EXPECT_EQ(Amounts(view->missing), amounts) << "level " << level;
        for (auto source : handler->sources)
            EXPECT_EQ(source, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
        // Takes the popup to its end in each case, which also shows that an empty list does not
        // keep it from closing.
        view->answer.SetResult(false);
        view->tweenedOut.SetResult(true);
        EXPECT_TRUE(answer.IsCompleted());
    }
}

// Makes an empty object per container, named after the amount, and records how it was asked for.
class CashOutTestArt final : public Rewards::Screens::IRewardArt {
public:
    // Forwards to the full form with neutral arguments, so the expectations there apply whichever
    // form the view calls.
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t renderQueue,
                                                       const std::string& locale) override {
        return CreateContainerWithAmountLabel(std::move(reward), size, type, false, renderQueue, locale,
                                              Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt,
                                              "");
    }
    Engine::GameObject* CreateContainerWithAmountLabel(
        Rewards::RewardPtr reward, Rewards::Size size, Rewards::RewardContainerType type, bool usePrefix,
        int32_t renderQueue, const std::string&, const Rewards::RewardDisplayContext&,
        const std::string& overrideLabelText, std::optional<int32_t> overrideAmount, const std::string&) override {
        // The checks sit inside the fake because the created object carries nothing but a name; a
        // wrong size, container type or render queue could not be seen from it later.
        EXPECT_EQ(size, Rewards::Size::Medium);
        EXPECT_EQ(type, Rewards::RewardContainerType::WithArtAndSideNumberThick);
        EXPECT_FALSE(usePrefix);
        EXPECT_EQ(renderQueue, 3310);
        EXPECT_EQ(overrideLabelText, "");
        EXPECT_FALSE(overrideAmount.has_value());
        // The amount in the name lets a test read the order of the containers from the scene, as
        // in "Art30" before "Art5".
        return Engine::GameObject::Create("Art" + std::to_string(reward->Amount()));
    }
};

class CashOutConfirmationViewTest : public EngineTests::EngineTest {
protected:
    // The locator is shared beyond this fixture, so the destructor sets it back to null; otherwise
    // the fake would still be found by tests that run later.
    CashOutConfirmationViewTest() { ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art); }
    ~CashOutConfirmationViewTest() override { ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr); }
    std::shared_ptr<CashOutTestArt> art = std::make_shared<CashOutTestArt>();
};

TEST_F(CashOutConfirmationViewTest, TheFirstButtonPressedIsTheAnswerAndAGoneViewCancelsIt) {
    auto* view = MakeWith<CashOutConfirmationView>("CashOut");
    auto* ok = Make("Ok")->AddComponent<Tezra::UI::GUI::AnimatedButton>();
    auto* close = Make("Close")->AddComponent<Tezra::UI::GUI::AnimatedButton>();
    view->ok = ok;
    view->close = close;
    PopupsTestPopupView popup;
    view->Initialize(popup);
    Runtime::Task<bool> answer = view->WaitForResult();
    // Close is pressed first and ok second. The answer must be false: if the last press won, it
    // would be true.
    close->PerformClick();
    ok->PerformClick();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());

    // This view has no buttons assigned, so its Initialize logs an error. The inner block limits
    // the expected error to that one call.
    auto* unanswered = MakeWith<CashOutConfirmationView>("Unanswered");
    {
        TestSupport::ExpectLoggedErrors buttonless("lacks one of its two buttons");
        unanswered->Initialize(popup);
    }
    CashOutConfirmationViewAdapter adapter{Engine::Ref<CashOutConfirmationView>(unanswered)};
    // The adapter holds an engine reference and not the view itself, so the object can go while
    // the adapter lives on.
    Engine::Object::Destroy(unanswered->GameObject());
    loop.Step(kFrame);
    // Asked only after the view is gone. The task must come back already cancelled, because nobody
    // is left to press a button and a pending one would never end.
    Runtime::Task<bool> gone = adapter.WaitForResult();
    ASSERT_TRUE(gone.IsCompleted());
    EXPECT_TRUE(gone.IsCanceled());
}

TEST_F(CashOutConfirmationViewTest, TheMissingRewardsGoUnderTheTotalsGridInOrder) {
    auto* view = MakeWith<CashOutConfirmationView>("CashOut");
    Engine::GameObject* totals = Make("Totals");
    // Counts how often the grid lays itself out; two rewards must lead to one layout, not one for
    // each.
    int32_t repositions = 0;
    auto repositioned =
        totals->AddComponent<Engine::Widgets::Grid>()->OnReposition().Subscribe([&repositions] { ++repositions; });
    // Both parents are set, so that a reward put under the wrong one shows up: the stash has to
    // stay empty.
    view->totalRewardsParent = totals->Transform();
    view->stashParent = Make("Stash")->Transform();
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper();
    const auto source = GameServer::Common::Models::Rewards::RewardSource::PowerGrind;
    view->ShowMissingRewards(
        {mapper->Map({kTowerClimbTestFeathers, 30}, source), mapper->Map({kTowerClimbTestGems, 5}, source)});
    ASSERT_EQ(totals->Transform()->ChildCount(), 2);
    // The child order is the list order, feathers first and then gems.
    EXPECT_EQ(totals->Transform()->GetChild(0)->GameObject()->Name(), "Art30");
    EXPECT_EQ(totals->Transform()->GetChild(1)->GameObject()->Name(), "Art5");
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(view->stashParent.Get()->ChildCount(), 0);
}

// Keeps the requests it is sent and finishes at once, so the handler's call leaves nothing
// running.
class MoreInfoTestPopups final : public Social::IMoreInfoPopups {
public:
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        requests.push_back(std::move(request));
        return Runtime::CompletedTask();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
};

TEST(PowerGrindMoreInfoButtonHandler, OpensTheEventInformationOfTheTowerClimbKind) {
    auto popups = std::make_shared<MoreInfoTestPopups>();
    // The handler is a temporary that is gone after this statement; what it sent is read from the
    // fake, which the test owns.
    PowerGrindMoreInfoButtonHandler(popups).OnClick();
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].Type, Social::InfoPopupType::PowerGrind);
    // The number is checked beside the name, so that inserting or reordering members of the enum
    // fails here.
    EXPECT_EQ(static_cast<int32_t>(popups->requests[0].Type), 21);
    EXPECT_EQ(popups->requests[0].HeaderKey, "Event-Information-Header");
}

// ---------------------------------------------------------------------------------------------
// Boss encounter

class BossTestView final : public IPowerGrindBossEncounterView {
public:
    // The timing tests below count their frames against this value.
    float AutoCloseDelay() const override { return 2.5f; }
    Runtime::Task<void> ShowAsync() override {
        calls.push_back("show");
        return Runtime::CompletedTask();
    }
    // Writes the plain value before the modified one, the reverse of the parameter order:
    // AddReward(container, 20, 10) is recorded as "reward 10->20".
    void AddReward(std::shared_ptr<Rewards::UI::IRewardContainer>, int32_t modifiedValue, int32_t plainValue) override {
        calls.push_back("reward " + std::to_string(plainValue) + "->" + std::to_string(modifiedValue));
    }
    void SetMultiplier(float multiplier) override { calls.push_back("multiplier " + std::to_string(multiplier)); }
    // Keeps only the address, to compare with the presenter; it does not keep the presenter alive.
    void SetPresenter(PowerGrindBossEncounterPresenter& presenter) override { bound = &presenter; }
    // No tween to wait for, so a closing is over in the same call and the presenter tests can
    // check the end of the showing directly.
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("close");
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
    PowerGrindBossEncounterPresenter* bound = nullptr;
};

// Wraps a scene object through an engine reference. Without an object, or once the object is
// destroyed, the transform is null.
class BossTestContainer final : public Rewards::UI::IRewardContainer {
public:
    explicit BossTestContainer(Engine::GameObject* widget = nullptr) : m_widget(widget) {}
    Engine::Transform* Transform() override { return m_widget ? m_widget->Transform() : nullptr; }

private:
    Engine::Ref<Engine::GameObject> m_widget;
};

class BossTestContainers final : public Rewards::UI::IRewardContainerFactory {
public:
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type, int32_t renderQueue,
                                                          Frameworks::Localization::ILocale& locale) override {
        // Forwards with no prefix, an empty display context and an empty label text, so that both
        // forms end in the same checks.
        return Create(reward, size, type, false, renderQueue, locale,
                      Rewards::RewardDisplayContext(std::nullopt, false, false, "",
                                                    GameServer::Common::Models::Rewards::RewardSource::Empty),
                      "");
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool usePrefix,
                                                          int32_t renderQueue, Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string&) override {
        // Records the amount the container is made with. That is the plain one, since the view
        // later counts from it up to the multiplied amount.
        shownAmounts.push_back(reward->Amount());
        EXPECT_EQ(size, Rewards::Size::Medium);
        EXPECT_EQ(type, Rewards::RewardContainerType::WithArtAndSideNumberThick);
        EXPECT_FALSE(usePrefix);
        EXPECT_EQ(renderQueue, 0);
        // Made without a scene object, which is enough here because the fake view ignores the
        // container it is given.
        return std::make_shared<BossTestContainer>();
    }
    std::vector<int32_t> shownAmounts;
};

class PowerGrindBossEncounterPresenterTest : public EngineTests::EngineTest {
protected:
    // Hides the base fixture's Make, which creates named scene objects; tests of this fixture get
    // a presenter from that name instead.
    std::shared_ptr<PowerGrindBossEncounterPresenter> Make() {
        return std::make_shared<PowerGrindBossEncounterPresenter>(
            view, mapper, containers, std::make_shared<PowerGrindRewardMultiplier>(mapper),
            std::make_shared<Events::Currency::ScreenTesting::PlainLocale>());
    }
    // Two kinds on purpose: the multiplier raises the feathers and leaves the gems, so one floor
    // shows both results.
    static GameServer::Common::Models::Events::FloorRewards TenFeathersAndThreeGems(float multiplier) {
        GameServer::Common::Models::Events::FloorRewards rewards;
        rewards.Multiplier = multiplier;
        rewards.RewardQuantities = std::make_shared<std::vector<Tezra::PowerGrind::Testing::TowerClimbTestQuantity>>(
            std::vector<Tezra::PowerGrind::Testing::TowerClimbTestQuantity>{{kTowerClimbTestFeathers, 10},
                                                                            {kTowerClimbTestGems, 3}});
        return rewards;
    }

    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper();
    std::shared_ptr<BossTestView> view = std::make_shared<BossTestView>();
    std::shared_ptr<BossTestContainers> containers = std::make_shared<BossTestContainers>();
};

TEST_F(PowerGrindBossEncounterPresenterTest, ShowsThePlainAmountsAndClosesByItselfAfterTheDelay) {
    auto presenter = Make();
    // The presenter binds itself to the view when it is constructed, before anything is shown.
    EXPECT_EQ(view->bound, presenter.get());
    Runtime::Task<void> shown = presenter->ShowAsync(TenFeathersAndThreeGems(2.0f));
    // With ×2 the containers still get 10 and 3. The multiplied values go only to the view, as
    // 10->20 and 3->3, and the rewards and the multiplier are in place before "show".
    EXPECT_EQ(containers->shownAmounts, (std::vector<int32_t>{10, 3}));
    EXPECT_EQ(view->calls,
              (std::vector<std::string>{"reward 10->20", "reward 3->3", "multiplier " + std::to_string(2.0f), "show"}));
    loop.RunFrames(124, kFrame);  // 2.48 s
    EXPECT_FALSE(shown.IsCompleted());
    // Two more frames make 126, or 2.52 s, just past the view's delay of 2.5 s.
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(view->calls.back(), "close");
}

TEST_F(PowerGrindBossEncounterPresenterTest, TheFirstBackPressClosesAtOnceAndLaterOnesChangeNothing) {
    auto presenter = Make();
    Runtime::Task<void> shown = presenter->ShowAsync(TenFeathersAndThreeGems(2.0f));
    // One frame in, long before the delay is over, so the close that follows can only come from
    // the press.
    loop.Step(kFrame);
    EXPECT_TRUE(presenter->OnCloseClicked().IsCompleted());
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(presenter->OnCloseClicked().IsCompleted());
    // 200 frames are 4 s, well past the delay: the timer that was already running must not close
    // the popup a second time.
    loop.RunFrames(200, kFrame);
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "close"), 1);
}

// Records each count and runs it for one frame.
class BossTestCounting final : public Code::Helpers::ILabelCounting {
public:
    struct Count {
        int32_t start;
        int32_t end;
        float duration;
        float delay;
    };
    // The real counting changes the text over the duration; this one notes the arguments and goes
    // straight to the end value after a frame.
    Engine::Routine CountOverDuration(Engine::Widgets::Label* label, int32_t start, int32_t end, float duration,
                                      float delay) override {
        counts.push_back({start, end, duration, delay});
        return Run(Engine::Ref<Engine::Widgets::Label>(label), end);
    }
    // Holds the label by engine reference, since it may be destroyed while the routine waits.
    static Engine::Routine Run(Engine::Ref<Engine::Widgets::Label> label, int32_t end) {
        // Waits one frame, which gives the tests a moment when the count has begun but is not
        // over.
        co_yield nullptr;
        if (auto* shown = label.Get()) shown->SetText(std::to_string(end));
    }
    std::vector<Count> counts;
};

class PowerGrindBossEncounterViewTest : public EngineTests::EngineTest {
protected:
    PowerGrindBossEncounterViewTest() {
        ::ServiceLocator<Code::Helpers::ILabelCounting>::SetService(counting);
        // The counting service is registered before the view is created, and the view's references
        // are assigned before Initialize.
        view = MakeWith<PowerGrindBossEncounterView>("Boss");
        view->multiplierAnimationEventSignal = Make("Signal")->AddComponent<Animation::AnimationEventSignal>();
        view->multiplierLabel = Make("Multiplier")->AddComponent<Engine::Widgets::Label>();
        view->rewardsParent = Make("Rewards")->Transform();
        view->multipliedRewardBackgroundTemplate = Make("Highlight");
        view->Initialize(popup);
    }
    ~PowerGrindBossEncounterViewTest() override {
        ::ServiceLocator<Code::Helpers::ILabelCounting>::SetService(nullptr);
    }

    // A container with an amount label showing `shown`.
    Engine::Widgets::Label* AddReward(int32_t shown, int32_t modified) {
        // Builds what the view expects of a container: an object with the amount label below it.
        // The label is child 0, so anything the view adds comes after it.
        Engine::GameObject* container = Make("Container" + std::to_string(shown));
        Engine::GameObject* labelObject = Make("Label");
        labelObject->Transform()->SetParent(container->Transform(), false);
        auto* label = labelObject->AddComponent<Engine::Widgets::Label>();
        label->SetText(std::to_string(shown));
        // The modified amount goes before the shown one, unlike in this helper's own parameters.
        view->AddReward(std::make_shared<BossTestContainer>(container), modified, shown);
        return label;
    }

    std::shared_ptr<BossTestCounting> counting = std::make_shared<BossTestCounting>();
    PopupsTestPopupView popup;
    PowerGrindBossEncounterView* view = nullptr;
};

TEST_F(PowerGrindBossEncounterViewTest, TheMultiplierShowsRoundedHalfToEven) {
    // The halves decide: 2.5 gives x2 while 1.5 and 3.5 go up to x2 and x4. Rounding halves away
    // from zero would show x3 for 2.5.
    for (const auto& [multiplier, text] :
         {std::pair{1.5f, "x2"}, std::pair{2.5f, "x2"}, std::pair{2.0f, "x2"}, std::pair{3.5f, "x4"}}) {
        view->SetMultiplier(multiplier);
        EXPECT_EQ(view->multiplierLabel.Get()->Text(), text) << multiplier;
    }
}

TEST_F(PowerGrindBossEncounterViewTest, OnTheSignalMultipliedAmountsCountUpAndTurnGold) {
    // With ×2 the feathers' count starts at 20 / 2 = 10 and ends at 20. The gems, equal before and
    // after, count from 3 to 3 and are not divided.
    Engine::Widgets::Label* feathers = AddReward(10, 20);
    Engine::Widgets::Label* gems = AddReward(3, 3);
    view->SetMultiplier(2.0f);
    const Engine::Color before = feathers->Color();
    // Stands for the event in the multiplier's animation; the counts are expected to start within
    // this call.
    view->multiplierAnimationEventSignal.Get()->Signal();

    ASSERT_EQ(counting->counts.size(), 2u);
    EXPECT_EQ(std::tie(counting->counts[0].start, counting->counts[0].end), std::make_tuple(10, 20));
    EXPECT_FLOAT_EQ(counting->counts[0].duration, 0.5f);
    EXPECT_FLOAT_EQ(counting->counts[0].delay, 0.0f);
    EXPECT_EQ(std::tie(counting->counts[1].start, counting->counts[1].end), std::make_tuple(3, 3));
    EXPECT_EQ(feathers->Color(), before) << "coloured only once the count is over";
    // The fake count needs a frame to end, and the colour follows only then.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(feathers->Text(), "20");
    const Engine::Color gold{1.0f, 0.843f, 0.173f, 1.0f};
    EXPECT_EQ(feathers->Color(), gold);
    // The gems turn gold and get a highlight as well, although their amount did not change.
    EXPECT_EQ(gems->Color(), gold);
    for (Engine::Widgets::Label* label : {feathers, gems}) {
        Engine::Transform* container = label->Transform()->Parent();
        // Child 0 is the label and child 1 the highlight that the view added, which takes its own
        // scale and not the template's.
        ASSERT_EQ(container->ChildCount(), 2) << "the highlight is behind the amount";
        EXPECT_EQ(container->GetChild(1)->LocalScale(), (Engine::Vector3{0.4f, 0.4f, 0.4f}));
    }
}

TEST_F(PowerGrindBossEncounterViewTest, ThePopupsBackActionClosesItAndTheShowingEndsAfterTheClosingTween) {
    EXPECT_FLOAT_EQ(view->AutoCloseDelay(), 2.5f);
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = Tezra::PowerGrind::Testing::MakeTowerClimbTestMapper();
    auto presenter = std::make_shared<PowerGrindBossEncounterPresenter>(
        std::make_shared<PowerGrindBossEncounterViewAdapter>(Engine::Ref<PowerGrindBossEncounterView>(view)), mapper,
        std::make_shared<BossTestContainers>(), std::make_shared<PowerGrindRewardMultiplier>(mapper),
        std::make_shared<Events::Currency::ScreenTesting::PlainLocale>());
    // Only the multiplier is set: a floor without reward quantities must still open and close.
    GameServer::Common::Models::Events::FloorRewards floor;
    floor.Multiplier = 2.0f;
    Runtime::Task<void> shown = presenter->ShowAsync(floor);
    popup.shown.SetResult(true);
    // The view must have given the popup its back handler by now; calling an empty one would throw
    // instead of failing cleanly.
    ASSERT_TRUE(popup.back);
    Runtime::Task<void> pressed = popup.back();
    // The press itself is over at once and does not wait for the tween; only the showing does. No
    // frames are run, so the automatic close cannot be what ended it.
    EXPECT_TRUE(pressed.IsCompleted());
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(shown.IsCompleted()) << "the closing tween still runs";
    popup.tweenedOut.SetResult(true);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST(PowerGrindBossEncounterView, CountStartsDivideOnlyWhatTheMultiplierChangedAndNeverByZeroOrLess) {
    // The count starts at modified / multiplier when the amount changed: 20 / 2 = 10 and 15 / 1.5
    // = 10. An unchanged 3 stays 3. With a multiplier of zero, below zero or NaN, the start is the
    // modified amount itself, so the count stands still. NaN has its own case because it compares
    // false with everything, so a plain `<= 0` test would let it through.
    const std::vector<std::tuple<int32_t, int32_t, float, int32_t>> cases = {
        {20, 10, 2.0f, 10}, {15, 10, 1.5f, 10}, {3, 3, 2.0f, 3},           {0, 10, 0.0f, 0},
        {20, 10, 0.0f, 20}, {5, 10, -1.0f, 5},  {7, 10, std::nanf(""), 7},
    };
    for (const auto& [modified, plain, multiplier, start] : cases) {
        // A static function of three numbers, so this test needs neither a scene nor the fixture.
        EXPECT_EQ(PowerGrindBossEncounterView::CountStart(modified, plain, multiplier), start)
            << modified << " " << plain << " " << multiplier;
    }
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::UI
