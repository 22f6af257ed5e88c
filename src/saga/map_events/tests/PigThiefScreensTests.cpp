// The pig thief's screens: the start, end and information popups over a recording popup frame,
// the escape page's text, and the out-of-birds content over the shipped templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "runtime/json/JsonRecord.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "runtime/Exception.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefCharacter.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefProgressBar.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "saga/tests/SagaEventFakes.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICoordinator.h"
#include "engine/ui/widgets/Grid.h"

namespace Brask::Tezra::Saga {
namespace {

using PigThiefScreensTestsAction = PigThiefEventAction;

// The message of the error a task failed with; empty when it did not fail.
std::string PigThiefScreensTestsErrorOf(const Runtime::Task<void>& task) {
    // Wait wraps the failure in an AggregateException, so the inner error is thrown again to reach
    // it by its own type. Runtime::Exception is tried first for its Message, then any other
    // standard exception for its what.
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& error) {
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const Runtime::Exception& inner) {
            return inner.Message();
        } catch (const std::exception& inner) {
            return inner.what();
        }
    }
    return "";
}

// A popup frame that opens and closes at once and records what it was asked.
class RecordingFrame final : public UI::IPopupView {
public:
    // Points to the test's own list, which must outlive the frame; the fixture therefore declares
    // calls before frame.
    std::vector<std::string>* log;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Popup");
    // Kept so that a test can press the back button by calling it. Each popup opened on the frame
    // replaces the handler.
    UI::ClickAsyncDelegate back;

    // The frame brings its own coordinator with its layer already pushed, so the popup's buttons
    // belong to the topmost layer and react.
    explicit RecordingFrame(std::vector<std::string>& calls) : log(&calls) { coordinator->PushLayer(layer); }
    Runtime::Task<bool> ShowAsync() override {
        log->push_back("shown");
        return Runtime::FromResult(true);
    }
    // Only this way of closing is recorded. A popup that closed through Back would leave "closed"
    // out of the list and fail the tests.
    Runtime::Task<void> BackAfterTweenAsync() override {
        log->push_back("closed");
        return Runtime::CompletedTask();
    }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) override { back = std::move(handler); }
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 3000; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }
};

// Counts the containers made and gives each a new, plain object, so the reward grids can be filled
// without the real reward icons.
class Containers final : public Rewards::UI::IRewardContainerFactory {
public:
    struct Container final : Rewards::UI::IRewardContainer {
        Engine::Transform* transform;
        Engine::Transform* Transform() override { return transform; }
    };
    int32_t made = 0;
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType, int32_t,
                                                          Frameworks::Localization::ILocale&) override {
        ++made;
        auto container = std::make_shared<Container>();
        container->transform = Engine::GameObject::Create("Reward")->Transform();
        return container;
    }
    // Passes on to the other overload, so made goes up once per reward whichever of the two a view
    // calls.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool, int32_t queue,
                                                          Frameworks::Localization::ILocale& locale,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string&) override {
        return Create(reward, size, type, queue, locale);
    }
};

struct PigThiefScreensTestsFactories final : Rewards::IRewardFactoryProvider {
    std::shared_ptr<Rewards::IRewardFactory> factory = RewardTesting::TypedTestRewards();
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
};

using UI::Tests::PlainLocale;

// Builds the real views from the shipped templates but opens them on the recording frame, so
// showing and closing take no time. Presenters get the shared services; what they did is read from
// calls, containers and recording.
class PigThiefScreensTest : public EngineTests::EngineTest {
protected:
    // The asset root, the component registrations and the asset loader come first, because a view
    // can be created from its template only once they are in place.
    PigThiefScreensTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Rewards::UI::RegisterRewardDisplayComponents();
        RegisterSagaSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(
            std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>());
        // Two rewards, hence the 2 containers the tests expect for each popup that shows them.
        services.Rewards = {std::make_shared<RewardTesting::TestReward>(Rewards::RewardModels::RewardType::HardCurrency,
                                                                        100, Rewards::RewardData()),
                            std::make_shared<RewardTesting::TestReward>(Rewards::RewardModels::RewardType::Feathers, 40,
                                                                        Rewards::RewardData())};
        services.RewardContainerFactory = containers;
        services.Locale = std::make_shared<PlainLocale>();
        services.ServerTime = clock;
        services.Analytics = analytics;
        services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    }
    // The locator, the asset root and the UI registry are shared by the whole process. They are
    // put back here so that the next test does not start with this one's services.
    ~PigThiefScreensTest() override {
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
        ::ServiceLocator<PigThiefController>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    template <class View>
    View* Popup() {
        // The result is null if no view could be made, which is why tests assert on it before use.
        // Every popup of a test is opened on the same frame, so a test with several has to clear
        // calls in between.
        View* view = UI::UI::Create<View>();
        if (view != nullptr) view->Initialize(frame);
        return view;
    }
    std::vector<std::string> PopupRecords() {
        std::vector<std::string> records;
        for (const auto& event : recording->events) records.push_back(event.Name);
        return records;
    }

    std::vector<std::string> calls;
    RecordingFrame frame{calls};
    std::shared_ptr<Containers> containers = std::make_shared<Containers>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    // Declared before analytics, which is built from it.
    std::shared_ptr<Testing::RecordingAnalytics> recording = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<PigThiefAnalytics> analytics = std::make_shared<PigThiefAnalytics>(
        recording, recording, recording, std::make_shared<Testing::FakeLevelInfo>());
    PigThiefPopupServices services;
};

// Checks an order: the closing has to be logged before the wait ends, since whoever waits may go
// on at once, for instance to the next screen.
TEST_F(PigThiefScreensTest, TheStartPopupShowsTheRewardsAndLogsItsClosingBeforeItsWaitEnds) {
    auto* view = Popup<PigThiefEventStartView>();
    ASSERT_NE(view, nullptr);
    auto presenter = std::make_shared<PigThiefEventStartPresenter>(*view, services);
    Runtime::Task<void> shown = presenter->ShowAsync(clock->now + Runtime::TimeSpan::FromSeconds(90));
    // The frame's ShowAsync is complete at once, so nothing else in the presenter's showing may
    // wait for a frame.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(containers->made, 2);
    EXPECT_EQ(view->m_rewardGrid->RewardContainers().size(), 2u);
    EXPECT_EQ(PopupRecords(), (std::vector<std::string>{"popup_shown"}));

    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    std::vector<std::string> recordsAtClose;
    auto watch = [&]() -> Runtime::Task<void> {
        co_await closed;
        recordsAtClose = PopupRecords();
    }();
    // A frame without a click, to show that the wait does not end by itself.
    loop.Step(kFrame);
    EXPECT_FALSE(closed.IsCompleted());
    view->m_okButton->PerformClick();
    // The click starts the closing; what waits for it goes on in the next frame.
    loop.Step(kFrame);
    EXPECT_TRUE(watch.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed"}));
    // Had the closing been logged after the wait ended, this copy would hold popup_shown alone.
    EXPECT_EQ(recordsAtClose, (std::vector<std::string>{"popup_shown", "popup_closed"}));
}

TEST_F(PigThiefScreensTest, TheEndPopupPicksTheLayoutOfItsEndAndRefusesAnyOtherActionBeforeShowing) {
    struct Case {
        PigThiefScreensTestsAction action;
        const char* layout;
    };
    for (const Case& c : {Case{PigThiefScreensTestsAction::ThiefEscape, "Escaped"},
                          Case{PigThiefScreensTestsAction::TimeoutEvent, "Timeout"},
                          Case{PigThiefScreensTestsAction::CompleteEvent, "Completed"}}) {
        // All popups share the one frame, so the list of the case before is dropped first.
        calls.clear();
        auto* view = Popup<PigThiefEventEndView>();
        ASSERT_NE(view, nullptr);
        auto presenter = std::make_shared<PigThiefEventEndPresenter>(*view);
        // An empty text means that the task did not fail. A failed task would otherwise go
        // unnoticed, as nothing else looks at its error.
        EXPECT_EQ(PigThiefScreensTestsErrorOf(presenter->ShowAsync(c.action)), "");
        EXPECT_EQ(view->m_layoutSwitcher->ActiveLayout(), c.layout);
        Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
        EXPECT_FALSE(closed.IsCompleted());
        view->m_okButton->PerformClick();
        loop.Step(kFrame);
        EXPECT_TRUE(closed.IsCompleted()) << c.layout;
        EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed"}));
    }

    calls.clear();
    auto* view = Popup<PigThiefEventEndView>();
    auto presenter = std::make_shared<PigThiefEventEndPresenter>(*view);
    // WinLevel does not end an event and so has no layout. The error comes out through the task,
    // not from the call itself.
    EXPECT_EQ(PigThiefScreensTestsErrorOf(presenter->ShowAsync(PigThiefScreensTestsAction::WinLevel)),
              "Unsupported event end type: WinLevel");
    // The action is checked before the frame is asked to show, so a refused popup never appears.
    EXPECT_TRUE(calls.empty());
    // A presenter that goes ends the wait on it.
    Runtime::Task<void> orphan = presenter->WaitUntilClosedAsync();
    presenter.reset();
    // No frame is stepped in between: destroying the presenter itself completes the wait, so
    // nobody is left waiting for a click that can no longer come.
    EXPECT_TRUE(orphan.IsCompleted());

    // So does a view destroyed while it is open.
    auto* destroyed = Popup<PigThiefEventEndView>();
    auto open = std::make_shared<PigThiefEventEndPresenter>(*destroyed);
    EXPECT_EQ(PigThiefScreensTestsErrorOf(open->ShowAsync(PigThiefScreensTestsAction::TimeoutEvent)), "");
    Runtime::Task<void> gone = open->WaitUntilClosedAsync();
    // The presenter is still held by open, so it is the loss of the view that ends the wait. The
    // frame stepped next lets the destroy take effect.
    Engine::Object::Destroy(destroyed->GameObject());
    loop.Step(kFrame);
    EXPECT_TRUE(gone.IsCompleted());
}

TEST_F(PigThiefScreensTest, TheInfoPopupHasOneIndicatorDotPerPageAndItsEscapePageNamesTheEscapeDistance) {
    Frameworks::Localization::LocalizationAdapter localization;
    // The length is counted by hand and has to follow any change to the text; 46 bytes end just
    // before the last line break.
    ASSERT_TRUE(localization.LoadCsv(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("KEY,English\nPigThief-Info-Content2,Gone at {0}\n"),
                                 46),
        false));
    localization.SetLanguage("English");
    // The dictionary is shared by all adapters, as the clean-up through a new one shows. A
    // destructor does it so that the texts are also removed when an assertion leaves the test
    // early.
    struct Restore {
        ~Restore() { Frameworks::Localization::LocalizationAdapter().SetDictionary({}); }
    } restore;

    auto* view = Popup<PigThiefInfoPopupView>();
    ASSERT_NE(view, nullptr);
    // The view is made after the text was loaded, as the escape page already has its label filled
    // in below. Three pages need three dots, and the first page is the current one.
    EXPECT_EQ(view->m_pageGrid->ChildCount(), 3);
    EXPECT_EQ(view->m_indicator->Dots().size(), 3u);
    EXPECT_EQ(view->m_indicator->CurrentIndex(), 0);
    auto* page = view->GetComponentInChildren<PigThiefEscapeInfoPage>(true);
    ASSERT_NE(page, nullptr);
    // The {0} of the loaded text is filled with the escape distance. The locator has no controller
    // here, so the page falls back to 9.
    EXPECT_EQ(page->m_label->Text(), "Gone at 9") << "no controller: the default escape distance";

    auto presenter = std::make_shared<PigThiefInfoPopupPresenter>(*view, services);
    presenter->ShowAsync(clock->now + Runtime::TimeSpan::FromSeconds(90)).Wait();
    EXPECT_EQ(PopupRecords(), (std::vector<std::string>{"popup_shown"}));
    // The same two rewards as in the start popup; the page's own look at the escape distance needs
    // none.
    EXPECT_EQ(containers->made, 2);
    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    ASSERT_TRUE(frame.back);
    // Pressing back closes the popup just as a button would: the handler's task includes the
    // closing, so the wait is over without another frame.
    frame.back().Wait();
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed"}));
}

// The question asked is that of the controller's last level before the escape. With the default
// escape distance 9, a stored distance of 8 shows the loss and its reward, and 7 shows the plain
// layout without rewards.
TEST_F(PigThiefScreensTest, TheConfirmationShowsWhatGivingUpLosesOnlyAtTheLastLevelBeforeTheEscape) {
    auto configuration =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigThiefConfiguration>>();
    configuration->value.IsEnabled = true;
    PigThiefTrigger trigger;
    trigger.TriggerLevel = 5;
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> entry;
    entry.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::json("HardCurrency")));
    entry.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::json(100)));
    trigger.Rewards = {entry};
    configuration->value.ThiefData = {trigger};
    auto data = std::make_shared<Testing::HeldSection<PigThiefData>>();
    PigThiefController::Services controllerServices;
    controllerServices.Configuration = configuration;
    controllerServices.Data = data;
    controllerServices.ServerTime = clock;
    controllerServices.Analytics = analytics;
    controllerServices.RewardFactories = std::make_shared<PigThiefScreensTestsFactories>();
    // Made without a presenter, a reward system or level results, and not initialized: the
    // confirmation only asks about the state and the active rewards, which need the configuration,
    // the section and the reward factory.
    auto controller = std::make_shared<PigThiefController>(controllerServices);

    struct Case {
        int32_t storedDistance;
        const char* layout;
        size_t rewardsShown;
    };
    for (const Case& c : {Case{8, "LoseEvent", 1}, Case{7, "Default", 0}}) {
        // The running event is written into the section directly, and anew for each case, so
        // neither case depends on the other.
        data->Section->IsEventActive = true;
        data->Section->ActivatedTrigger = 5;
        data->Section->ThiefDistance = c.storedDistance;
        PigThiefConfirmationServices confirmation{controller, containers, std::make_shared<PlainLocale>()};
        // The provider is a temporary and is gone after this line, so the content must not rely on
        // it afterwards.
        Engine::GameObject* content = PigThiefOutOfBirdsConfirmationContentProvider(confirmation).GetContent();
        ASSERT_NE(content, nullptr);
        auto* view = content->GetComponent<PigThiefOutOfBirdsConfirmationView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_layoutSwitcher->ActiveLayout(), c.layout);
        EXPECT_EQ(view->m_rewardGrid->RewardContainers().size(), c.rewardsShown) << c.layout;
    }

    PigThiefOutOfBirdsContentFactory factory;
    auto plain = factory.CreateContentProvider();
    // The event brings its own content in place of the default, for the first question as well as
    // for the confirmation.
    EXPECT_FALSE(plain->ShouldShowDefaultContent());
    EXPECT_EQ(plain->GetRecordedStatObject(), nullptr);
    Engine::GameObject* content = plain->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->GetComponent<PigThiefOutOfBirdsView>(), nullptr);
    EXPECT_FALSE(factory.CreateConfirmationContentProvider()->ShouldShowDefaultContent());
}

// A map that knows the points of the levels it was given.
class Points final : public ISagaMapPointProvider {
public:
    // Looked up at each call, so a test can add a level's point after the thief has been made.
    std::map<int32_t, Engine::Vector3> points;
    bool TryGetLevelPointPosition(int32_t level, Engine::Vector3& position) override {
        auto found = points.find(level);
        // An unknown level gives the zero vector together with false; callers have to look at the
        // result and not at the position.
        position = found != points.end() ? found->second : Engine::Vector3();
        return found != points.end();
    }
    bool TryGetLevelPointObject(int32_t, Engine::GameObject*& object) override {
        object = nullptr;
        return false;
    }
    LevelPointInfo GetCurrentLevelPointInfo() override { return {}; }
};

// Adds a map with points for the levels and a way to let time pass. The thief's timing is checked
// frame by frame, so each helper that steps a frame also uses up a little of the time being
// measured.
class PigThiefCharacterTest : public PigThiefScreensTest {
protected:
    // The thief gets only the address of points, which the fixture keeps for the whole test.
    std::unique_ptr<PigThiefCharacterController> MakeThief(int32_t level, Rewards::RewardList rewards) {
        return std::make_unique<PigThiefCharacterController>(
            level, mapRoot, &points, std::move(rewards),
            std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>());
    }
    void Run(double seconds) {
        // Steps whole frames until the time is reached. The small tolerance keeps a rounding error
        // in the sum from adding one frame too many.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    // The animation the thief plays one frame on.
    std::string Playing(PigThiefCharacter& character) {
        // An animation that was just asked for becomes the current state with the next update, so
        // a frame is stepped before the name is read.
        loop.Step(kFrame);
        return character.m_animator->GetCurrentStateName(0);
    }
    float PlayedFor(PigThiefCharacter& character) {
        // The share of the animation played so far, read without stepping a frame. It falls back
        // when an animation starts over, which the name of the state would not show.
        return character.m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
    static bool BubbleOpening(PigThiefCharacter& character) {
        // Both are needed: after closing, the tween's direction is Reverse, and before the first
        // speech its object is not active at all.
        return character.m_speechBubbleTween->Direction() == Engine::TweenDirection::Forward &&
               character.m_speechBubbleTween->GameObject()->ActiveSelf();
    }

    Engine::Transform* mapRoot = Engine::GameObject::Create("Map")->Transform();
    Points points;
};

// Follows the thief's cycle: wait for the bar, speak for 2 s, stay idle for 4 s, do a backflip,
// then speak again. Index 0 is the only reward, and -1 means that the bubble is closed.
TEST_F(PigThiefCharacterTest, OneRewardOpensTheBubbleForTwoSecondsThenBackflipsAndSpeaksAgainAfterTheBar) {
    points.points[12] = Engine::Vector3(100, 50, 0);
    auto controller = MakeThief(12, {services.Rewards[0]});
    PigThiefCharacter* thief = controller->Character();
    ASSERT_NE(thief, nullptr);
    // The thief takes the point's x and y and stands at z -5.
    EXPECT_EQ(thief->Transform()->Position(), Engine::Vector3(100, 50, -5));
    EXPECT_FALSE(thief->m_speechBubbleTween->GameObject()->ActiveSelf());

    // Silent until the progress bar has made its entry (polled every 0.5 s).
    Run(5.0);
    EXPECT_EQ(thief->VisibleRewardIndex(), -1);
    EXPECT_FALSE(thief->IsIdle());
    controller->OnProgressBarEntry();
    // Counts the time until the bubble opens. The limit of 5 s ends the loop if it never does, and
    // the checks below then fail.
    double waited = 0.0;
    while (thief->VisibleRewardIndex() != 0 && waited < 5.0) {
        loop.Step(kFrame);
        waited += kFrame;
    }
    EXPECT_GE(waited, 2.0 - 1e-6) << "the speech starts 2 s after the bar was seen ready";
    // The readiness is polled every 0.5 s, so up to 0.5 s can pass before the 2 s begin; two
    // frames are allowed for the steps themselves.
    EXPECT_LE(waited, 2.5 + 2 * kFrame);
    EXPECT_TRUE(BubbleOpening(*thief));
    EXPECT_TRUE(thief->IsIdle());
    // Still inside the 2 s of the speech; the next 0.2 s pass its end.
    Run(1.9);
    EXPECT_EQ(thief->VisibleRewardIndex(), 0);
    Run(0.2);  // 2 s shown: closes
    EXPECT_EQ(thief->VisibleRewardIndex(), -1);
    EXPECT_EQ(thief->m_speechBubbleTween->Direction(), Engine::TweenDirection::Reverse);
    EXPECT_EQ(Playing(*thief), "Idle");
    // The bubble closed about 0.1 s earlier, so with 3.7 s more the 4 s are not yet over.
    Run(3.7);
    EXPECT_EQ(Playing(*thief), "Idle");
    Run(0.3);  // 4 s after closing: the backflip
    EXPECT_EQ(Playing(*thief), "Backflip");
    EXPECT_FALSE(thief->IsIdle());
    // A tap during the backflip does nothing (it would start the backflip over).
    const float played = PlayedFor(*thief);
    thief->m_tapInteractor->Tap({thief->m_tapInteractor->Transform()});
    EXPECT_EQ(Playing(*thief), "Backflip");
    // A larger share played means that the same backflip went on. The name alone would also be
    // Backflip if the tap had started it over.
    EXPECT_GT(PlayedFor(*thief), played);
    // A backflip keeps the thief busy for 1.1 s, so after 0.9 s it is not idle yet.
    Run(0.9);
    EXPECT_FALSE(thief->IsIdle());
    Run(0.2);  // 1.1 s: idle
    EXPECT_TRUE(thief->IsIdle());
    EXPECT_EQ(thief->VisibleRewardIndex(), -1);
    Run(1.0);
    EXPECT_EQ(thief->VisibleRewardIndex(), 0) << "1.1 s after the backflip the bubble opens again";
    EXPECT_TRUE(BubbleOpening(*thief));

    // A tap while idle backflips at once and speaks again later.
    thief->m_tapInteractor->Tap({thief->m_tapInteractor->Transform()});
    EXPECT_FALSE(thief->IsIdle());
    // A tap shuts the bubble at once instead of playing its closing, so it does not hang over the
    // backflip.
    EXPECT_EQ(thief->m_speechBubbleTween->TweenFactor(), 0.0f) << "the bubble is closed";
    EXPECT_EQ(Playing(*thief), "Backflip");
    // Longer than the 1.1 s of the backflip; another 1.2 s then reach the next speech.
    Run(1.2);
    EXPECT_TRUE(thief->IsIdle());
    Run(1.2);
    EXPECT_EQ(thief->VisibleRewardIndex(), 0);
}

// A jump takes 0.15 s before the thief leaves and 0.7 s for the way. This thief has no rewards, so
// no speech or backflip of its own gets into the timing.
TEST_F(PigThiefCharacterTest, AJumpMovesToTheNextLevelIgnoresTapsAndEndsQuietlyWhenTheThiefIsDestroyed) {
    points.points[12] = Engine::Vector3(100, 50, 0);
    points.points[13] = Engine::Vector3(200, 90, 0);
    auto controller = MakeThief(12, {});
    PigThiefCharacter* thief = controller->Character();
    ASSERT_NE(thief, nullptr);
    controller->OnProgressBarEntry();
    // Longer than the poll and the wait before a speech together, 0.5 + 2 s, so a start routine
    // would have shown itself by now.
    Run(3.0);
    EXPECT_FALSE(thief->IsIdle()) << "without rewards no start routine runs";

    Runtime::Task<void> jump = controller->JumpForwardAsync(12);
    EXPECT_EQ(Playing(*thief), "Jump");
    thief->m_tapInteractor->Tap({thief->m_tapInteractor->Transform()});
    EXPECT_EQ(Playing(*thief), "Jump") << "no backflip during a jump";
    // Goes to the middle of the way: the 0.15 s before it and half of its 0.7 s, less the two
    // frames that Playing has already stepped.
    Run(0.15 + 0.35 - 2 * kFrame);
    const Engine::Vector3 halfway = thief->Transform()->Position();
    EXPECT_GT(halfway.x, 100.0f);
    EXPECT_LT(halfway.x, 200.0f);
    // More than the 0.35 s that are left, so the thief has landed at level 13, again at z -5.
    Run(0.4);
    EXPECT_TRUE(jump.IsCompleted());
    EXPECT_EQ(thief->Transform()->Position(), Engine::Vector3(200, 90, -5));
    // After the jump its start routine runs: no speech, but idle.
    Run(2.1);
    EXPECT_TRUE(thief->IsIdle());
    EXPECT_EQ(thief->VisibleRewardIndex(), -1);

    // No point for the next level: no jump.
    EXPECT_TRUE(controller->JumpForwardAsync(13).IsCompleted());
    EXPECT_EQ(thief->Transform()->Position(), Engine::Vector3(200, 90, -5));

    points.points[14] = Engine::Vector3(300, 90, 0);
    Runtime::Task<void> interrupted = controller->JumpForwardAsync(13);
    // The thief is on its way, past the 0.15 s at the start and well before the landing at 0.85 s.
    Run(0.3);
    controller->Dispose();
    Run(0.1);
    EXPECT_TRUE(interrupted.IsCompleted());
    // An interrupted jump ends like a finished one. A waiting presenter can go on without having
    // to handle an error for a map that was left.
    EXPECT_NO_THROW(interrupted.Wait());
    EXPECT_EQ(controller->Character(), nullptr);
}

// Sets up a running event without starting it: the section is filled by hand, and the controller
// has no presenter, so nothing but the test clears LastAction.
class PigThiefBarTest : public PigThiefCharacterTest {
protected:
    PigThiefBarTest() {
        // The layer has to be on the coordinator before it can be free or blocked; LayerFree asks
        // about this one.
        coordinator->PushLayer(layer);
        configuration->value.IsEnabled = true;
        PigThiefTrigger trigger;
        trigger.TriggerLevel = 5;
        configuration->value.ThiefData = {trigger};
        data->Section->IsEventActive = true;
        data->Section->ActivatedTrigger = 5;
        data->Section->ActivationTime = clock->now;
        data->Section->CurrentPlayerLevel = 10;
        // The pig's place on the bar follows from this: pod 4 of 9.
        data->Section->ThiefDistance = 4;
        PigThiefController::Services controllerServices;
        controllerServices.Configuration = configuration;
        controllerServices.Data = data;
        controllerServices.ServerTime = clock;
        controllerServices.Analytics = analytics;
        controller = std::make_shared<PigThiefController>(controllerServices);
    }

    // Keeps the new view in the fixture for the checks and counts each finished entry. The
    // callback's task is complete, so a bar that waits for the controller's change goes on at
    // once.
    std::shared_ptr<PigThiefProgressBarPresenter> MakeBar() {
        view = UI::UI::Create<PigThiefProgressBarView>();
        PigThiefProgressBarServices barServices;
        barServices.Controller = controller;
        barServices.ServerTime = clock;
        barServices.Localization = services.Localization;
        barServices.Coordinator = coordinator;
        barServices.Analytics = analytics;
        auto bar = PigThiefProgressBarPresenter::Create(*view, barServices, layer);
        bar->SetEntryAnimationCompleteCallback([this] {
            ++entries;
            return Runtime::CompletedTask();
        });
        return bar;
    }
    // A view whose grid holds pods named P0, P1...
    PigThiefProgressBarView* ViewWithPods(int32_t count) {
        // Made without the template, so the number and the names of the pods are known; Grid is
        // the only part SetPodLayout needs here.
        auto* made = MakeWith<PigThiefProgressBarView>("Bar");
        Engine::GameObject* grid = Make("Pods");
        grid->Transform()->SetParent(made->Transform(), false);
        made->m_podGrid = grid->AddComponent<Engine::Widgets::Grid>();
        for (int32_t i = 0; i < count; ++i) {
            Make("P" + std::to_string(i))->Transform()->SetParent(grid->Transform(), false);
        }
        return made;
    }
    // The order of the children is the order in the row, so the list shows where pods were taken
    // away or added.
    std::vector<std::string> PodNames(PigThiefProgressBarView& bar) {
        std::vector<std::string> names;
        Engine::Transform* pods = bar.m_podGrid->Transform();
        for (int32_t i = 0; i < pods->ChildCount(); ++i) names.push_back(pods->GetChild(i)->GameObject()->Name());
        return names;
    }
    bool LayerFree() const { return coordinator->IsInteractionAllowed(layer.get()); }
    std::string PigPlays() {
        // Works on the view of the last MakeBar and steps one frame, so that a newly started
        // animation is the current one.
        loop.Step(kFrame);
        return view->m_pigAnimator->GetCurrentStateName(0);
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigThiefConfiguration>>
        configuration =
            std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigThiefConfiguration>>();
    std::shared_ptr<Testing::HeldSection<PigThiefData>> data = std::make_shared<Testing::HeldSection<PigThiefData>>();
    std::shared_ptr<PigThiefController> controller;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("InfoBar");
    // Belongs to the engine, not to the fixture; it is no longer valid once a test has destroyed
    // its object.
    PigThiefProgressBarView* view = nullptr;
    int entries = 0;
};

// The player info panel makes the bar from its registered template, under the panel.
TEST_F(PigThiefBarTest, TheFactoryMakesTheBarFromItsTemplateUnderTheParentOnlyWithAController) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    {
        // Without a controller in the locator there is nothing to show: the factory logs one error
        // and returns null, and the caller has to cope with a missing bar.
        TestSupport::ExpectLoggedErrors noController("no pig thief controller");
        EXPECT_EQ(PigThiefProgressBarFactory().Create(panel->Transform(), layer), nullptr);
        EXPECT_EQ(noController.Count(), 1u);
    }
    ::ServiceLocator<PigThiefController>::SetService(controller);
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    // The controller is taken out of the locator right after this; the bar keeps working, as it
    // got its services when it was made.
    std::shared_ptr<PigThiefProgressBarPresenter> bar = PigThiefProgressBarFactory().Create(panel->Transform(), layer);
    ::ServiceLocator<PigThiefController>::SetService(nullptr);
    ASSERT_NE(bar, nullptr);
    auto* made = panel->GetComponentInChildren<PigThiefProgressBarView>(true);
    ASSERT_NE(made, nullptr);
    bar->SetEnabled(true);
    EXPECT_TRUE(made->GameObject()->ActiveSelf());
    bar->SetEnabled(false);
    EXPECT_FALSE(made->GameObject()->ActiveSelf());
    // The presenter goes before the panel that holds its view. The coordinator is then taken out
    // of the locator by the test itself, since the fixture's destructor clears only the asset
    // loader and the controller.
    bar.reset();
    Engine::Object::DestroyImmediate(panel);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

// The row needs as many pods as the escape distance, 9. Of 12 the first three are removed; to 5,
// four copies are added in front, so the last pods, next to the end, stay as they are. A single
// pod is left alone.
TEST_F(PigThiefBarTest, ThePodRowTakesTheEscapeDistanceByRemovingOrCopyingTheFirstPod) {
    struct Case {
        int32_t pods;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {12, {"P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"}},
        {5, {"Pod", "Pod", "Pod", "Pod", "P0", "P1", "P2", "P3", "P4"}},
        {1, {"P0"}},
    };
    for (const Case& c : cases) {
        PigThiefProgressBarView* bar = ViewWithPods(c.pods);
        bar->SetPodLayout(9);
        // Read without a frame in between: removed pods must be out of the row at once, as the
        // pig's positions are worked out from it right away.
        EXPECT_EQ(PodNames(*bar), c.after) << c.pods;
    }

    // Pod 0 is the start pod, the escape distance the end pod.
    PigThiefProgressBarView* bar = ViewWithPods(9);
    Engine::GameObject* start = Make("Start");
    Engine::GameObject* end = Make("End");
    // The two ends differ in y and z as well, to show that only x is taken from the end pod.
    start->Transform()->SetPosition(Engine::Vector3(-200, 10, 3));
    end->Transform()->SetPosition(Engine::Vector3(160, 40, 0));
    bar->m_startPod = start->Transform();
    bar->m_endPod = end->Transform();
    bar->SetPodLayout(9);
    EXPECT_EQ(bar->GetPigPosition(0), Engine::Vector3(-200, 10, 3));
    EXPECT_EQ(bar->GetPigPosition(9), Engine::Vector3(160, 10, 3));
    // From -200 to 160 is 360, so each of the 9 steps is 40 wide and pod 3 is at -200 + 120 = -80.
    // Height and depth stay those of the start pod.
    EXPECT_EQ(bar->GetPigPosition(3), Engine::Vector3(-80, 10, 3));
}

// The bar blocks input from the moment it is shown until the controller has shown its waiting
// change, so that the player cannot tap into it. With nothing waiting it never blocks.
TEST_F(PigThiefBarTest, TheBarBlocksItsLayerOnlyWhileAChangeWaitsAndMovingBackFromPodTwoLooksBack) {
    auto bar = MakeBar();
    ASSERT_NE(view, nullptr);
    bar->SetEnabled(true);
    EXPECT_TRUE(LayerFree()) << "nothing pending, time left";
    EXPECT_EQ(view->PodGrid()->Transform()->ChildCount(), 9);
    // The pig starts at the pod of the stored distance.
    EXPECT_EQ(view->m_pig->Transform()->Position(), view->GetPigPosition(4));
    Run(1.1);
    EXPECT_EQ(entries, 1) << "the entry still tells the controller";

    // Written by hand as a change still to be shown. The test's callback does not clear it, so
    // every later Show blocks again.
    data->Section->LastAction = PigThiefScreensTestsAction::WinLevel;
    bar->Hide();
    bar->Show();
    EXPECT_FALSE(LayerFree());
    // The entry takes about 1 s: after 0.9 s the layer is still blocked, and 0.2 s later the
    // callback has run and the layer is free.
    Run(0.9);
    EXPECT_FALSE(LayerFree());
    Run(0.2);
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(LayerFree());
    // Hiding during a blocked entry frees the layer at once.
    bar->Show();
    EXPECT_FALSE(LayerFree());
    bar->Hide();
    EXPECT_TRUE(LayerFree());
    // Long enough for the hidden entry to have ended. It must not tell the controller any more, or
    // a change would be shown on a bar that nobody sees.
    Run(1.1);
    EXPECT_EQ(entries, 2);

    bar->Show();
    Run(1.1);
    // From pod 1 the pig reaches the start pod, which is the catch; the move ends after about 1 s
    // with no look back, and the popup can follow.
    Runtime::Task<void> fromOne = bar->MovePigBackAsync(1);
    Run(1.05);
    EXPECT_TRUE(fromOne.IsCompleted()) << "a catch does not look back";
    EXPECT_NE(PigPlays(), "LookBack");
    Runtime::Task<void> fromTwo = bar->MovePigBackAsync(2);
    // The way back takes 1 s and the look back comes about 0.3 s later, so it has not begun at
    // 1.25 s.
    Run(1.0 + 0.25);
    EXPECT_NE(PigPlays(), "LookBack");
    Run(0.1);
    EXPECT_EQ(PigPlays(), "LookBack");
    // The move counts as done once the look back has begun; nobody waits for that animation to
    // end.
    EXPECT_TRUE(fromTwo.IsCompleted());

    // A pig moving when the bar goes away stops quietly.
    Runtime::Task<void> forward = bar->MovePigForwardAsync(4);
    // The pig is still on its way when the view is destroyed. The task has to complete without an
    // error, because a presenter may be waiting for it.
    Run(0.3);
    Engine::Object::Destroy(view->GameObject());
    Run(0.1);
    EXPECT_TRUE(forward.IsCompleted());
    EXPECT_EQ(PigThiefScreensTestsErrorOf(forward), "");
}

// The countdown starts after the entry and reports the end of the event only while the bar's layer
// is free, so that a time-out popup does not open on top of another one.
TEST_F(PigThiefBarTest, TheCountdownAfterTheEntryTellsTheExpiryOnceAPopupHasFreedTheLayer) {
    auto bar = MakeBar();
    int expired = 0;
    bar->SetEventTimerExpiredCallback([&] {
        ++expired;
        return Runtime::CompletedTask();
    });
    bar->Show();
    Run(1.1);
    ASSERT_EQ(entries, 1);
    auto popup = std::make_shared<UI::UIInteractionLayer>("Popup");
    coordinator->PushLayer(popup);
    // One second past the end, so the time is up from the next tick on.
    clock->now = controller->EventEndTime() + Runtime::TimeSpan::FromSeconds(1);
    // Enough for several ticks of the countdown: the expiry is held back, not reported and lost.
    Run(2.5);
    EXPECT_EQ(expired, 0) << "the popup holds the layer";
    coordinator->PopLayer(popup.get());
    Run(0.1);
    // Reported soon after the layer is free, and once only, although the time has been up for
    // several ticks.
    EXPECT_EQ(expired, 1);
    bar->Hide();
}

// Joins the real parts: the presenter moves the bar's pig and the map's thief and opens its popups
// on a real stack. Unlike on the recording frame, opening and closing take time here, so the tests
// let about 1 s pass for each.
class PigThiefPresenterTest : public PigThiefBarTest {
protected:
    PigThiefPresenterTest() {
        UI::UI::Initialize();
        PigThiefEventPresenter::Services presenterServices;
        // The stack is built on the bar's coordinator, so an open popup and the bar compete for
        // the same input.
        presenterServices.PopupStack = std::make_shared<UI::PopupStackAdapter>(popups);
        presenterServices.RewardContainerFactory = containers;
        presenterServices.ServerTime = clock;
        presenterServices.Localization = services.Localization;
        presenterServices.Locale = services.Locale;
        presenterServices.Analytics = analytics;
        presenterServices.AssetLoader = std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>();
        presenter = std::make_shared<PigThiefEventPresenter>(presenterServices);
        points.points[12] = Engine::Vector3(100, 50, 0);
        points.points[13] = Engine::Vector3(200, 50, 0);
    }
    // Null as long as no end popup exists, which is how the tests see that it has not opened too
    // early.
    PigThiefEventEndView* EndPopup() { return Engine::Object::FindObjectOfType<PigThiefEventEndView>(); }
    // Without an open popup only the time passes. After the click, the second covers the closing,
    // which has to be over before the presenter's task ends.
    void CloseEndPopup() {
        if (PigThiefEventEndView* end = EndPopup()) end->m_okButton->PerformClick();
        Run(1.0);
    }

    std::shared_ptr<UI::FullScreenPopupStack> popups =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<PigThiefEventPresenter> presenter;
};

// The steps follow one another: the pig moves back, the popup opens and the thief goes, and the
// task ends only when the popup is closed. The reward is no part of it; the controller hands it
// out afterwards.
TEST_F(PigThiefPresenterTest, ACatchMovesThePigBackThenOpensCompletedAndTakesTheThiefOffTheMap) {
    auto bar = MakeBar();
    presenter->SetProgressBar(bar);
    bar->Show();
    presenter->InitializeSagaMapVisuals(true, 12, mapRoot, &points, services.Rewards);
    ASSERT_NE(presenter->CharacterController(), nullptr);

    Runtime::Task<void> shown = presenter->CompleteEventAsync(1);
    // The pig's way takes 1 s and a pause of about 0.3 s follows, so at 1.25 s no popup may exist
    // yet.
    Run(1.0 + 0.25);
    EXPECT_EQ(EndPopup(), nullptr);
    Run(0.1);
    ASSERT_NE(EndPopup(), nullptr);
    Run(1.0);
    EXPECT_EQ(EndPopup()->m_layoutSwitcher->ActiveLayout(), "Completed");
    EXPECT_EQ(presenter->CharacterController(), nullptr) << "the thief is gone";
    // The controller waits for this task before it claims the reward, so it must stay open as long
    // as the popup does.
    EXPECT_FALSE(shown.IsCompleted());
    CloseEndPopup();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(PigThiefScreensTestsErrorOf(shown), "");
    presenter->CloseEvent();
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
}

// The thief's jump from level 12 to 13 and the pig's move from pod 8 to 9 run side by side. Run
// one after the other, they could not both be done at the first check.
TEST_F(PigThiefPresenterTest, AnEscapeJumpsAndMovesTogetherThenOpensEscapedAndATimeoutOpensAtOnce) {
    auto bar = MakeBar();
    presenter->SetProgressBar(bar);
    bar->Show();
    presenter->InitializeSagaMapVisuals(true, 12, mapRoot, &points, {});
    PigThiefCharacter* thief = presenter->CharacterController()->Character();
    Runtime::Task<void> escaped = presenter->ThiefEscapeAsync(8, 12);
    // The jump's 0.15 s and 0.7 s and a margin of 0.1 s. The popup comes a little later, within
    // the next 0.3 s.
    Run(0.15 + 0.7 + 0.1);
    EXPECT_EQ(thief->Transform()->Position().x, 200.0f);
    EXPECT_EQ(view->m_pig->Transform()->Position(), view->GetPigPosition(9));
    EXPECT_EQ(EndPopup(), nullptr);
    Run(0.3);
    ASSERT_NE(EndPopup(), nullptr);
    Run(1.0);
    EXPECT_EQ(EndPopup()->m_layoutSwitcher->ActiveLayout(), "Escaped");
    CloseEndPopup();
    EXPECT_TRUE(escaped.IsCompleted());
    loop.Step(kFrame);

    Runtime::Task<void> timedOut = presenter->TimeoutEventAsync();
    // One frame is enough, as a time-out moves neither the pig nor the thief before its popup.
    loop.Step(kFrame);
    ASSERT_NE(EndPopup(), nullptr);
    Run(1.0);
    EXPECT_EQ(EndPopup()->m_layoutSwitcher->ActiveLayout(), "Timeout");
    CloseEndPopup();
    EXPECT_TRUE(timedOut.IsCompleted());
}

TEST_F(PigThiefPresenterTest, TheStartShowsTheThiefWhileItsPopupIsOpenAndEndsWhenTheStartPopupCloses) {
    // No thief for an inactive event, but the call also hands over the map root and the level
    // points, which the start below needs to place the thief.
    presenter->InitializeSagaMapVisuals(false, 0, mapRoot, &points, {});
    EXPECT_EQ(presenter->CharacterController(), nullptr);
    Runtime::Task<void> started =
        presenter->StartEventAsync(12, clock->now + Runtime::TimeSpan::FromSeconds(600), services.Rewards);
    Run(1.0);
    auto* popup = Engine::Object::FindObjectOfType<PigThiefEventStartView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(presenter->CharacterController(), nullptr);
    // The thief stands at the point of level 12 while the popup is still open, so it is there when
    // the player gets back to the map.
    EXPECT_EQ(presenter->CharacterController()->Character()->Transform()->Position().x, 100.0f);
    EXPECT_FALSE(started.IsCompleted());
    popup->m_okButton->PerformClick();
    Run(1.0);
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_EQ(PigThiefScreensTestsErrorOf(started), "");

    // The bar's entry shows the controller's change, then the thief speaks.
    auto bar = MakeBar();
    int shownChanges = 0;
    // Set before the bar is handed over, and it must still reach the bar: the presenter passes the
    // bar's entry on to it.
    presenter->SetProgressBarEntryCallback([&] {
        ++shownChanges;
        return Runtime::CompletedTask();
    });
    presenter->SetProgressBar(bar);
    bar->Show();
    // 1.1 s for the bar's entry, then up to 0.5 s until the thief sees it and 2 s until it speaks,
    // with a margin of 0.1 s.
    Run(1.1 + 2.6);
    EXPECT_EQ(shownChanges, 1);
    EXPECT_EQ(presenter->CharacterController()->Character()->VisibleRewardIndex(), 0);
}

TEST_F(PigThiefPresenterTest, TheBarOfTheControllersPresenterLeavesNoOwnershipCycle) {
    // The controller holds its presenter, the presenter the bar the info bar made, the bar the
    // controller: once the info bar drops the bar, all three go.
    PigThiefController::Services controllerServices;
    controllerServices.Configuration = configuration;
    controllerServices.Data = data;
    controllerServices.ServerTime = clock;
    controllerServices.Analytics = analytics;
    controllerServices.Presenter = presenter;
    auto owning = std::make_shared<PigThiefController>(controllerServices);
    view = UI::UI::Create<PigThiefProgressBarView>();
    PigThiefProgressBarServices barServices;
    // This reference from the bar to the controller would close the circle if the presenter owned
    // the bar; the three would then keep each other alive for good.
    barServices.Controller = owning;
    auto bar = PigThiefProgressBarPresenter::Create(*view, barServices, layer);
    presenter->SetProgressBar(bar);
    // As long as somebody else holds the bar, the presenter can still reach it.
    EXPECT_EQ(presenter->ProgressBar(), bar);
    // Weak references only watch; a shared one kept here for the check would itself keep the
    // objects alive.
    std::weak_ptr<PigThiefController> controllerGone = owning;
    std::weak_ptr<PigThiefProgressBarPresenter> barGone = bar;
    std::weak_ptr<PigThiefEventPresenter> presenterGone = presenter;
    owning.reset();
    // The service structs hold owners of their own, so they have to let go too, or the objects
    // would outlive the pointers reset around them.
    barServices.Controller.reset();
    controllerServices.Presenter.reset();
    bar.reset();
    presenter.reset();
    // Every owner outside the three is gone by now. That all of them have expired shows that none
    // is held by another in a circle.
    EXPECT_TRUE(barGone.expired());
    EXPECT_TRUE(controllerGone.expired());
    EXPECT_TRUE(presenterGone.expired());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
