// The pig fight's screens: the progress bar's entry and countdown over the map event bar entry,
// the event presenter between the controller and the bar, the info popup's reward row and the
// out-of-birds content over the shipped templates.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map_events/MapEventBarEntry.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/pig_fight/PigFightOutOfBirdsContent.h"
#include "saga/map_events/pig_fight/PigFightProgressBar.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "saga/quests/PigFightQuestProgressWidget.h"
#include "saga/tests/SagaEventFakes.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga::PigFight {
namespace {

// One instance fills both the Controller and the EventTimer slot of the bar's services, so
// clearing the active flag ends the event for both at once. The end time is the largest DateTime,
// so the countdown cannot run out by itself during a test.
struct FakeEvent final : ISagaMapEvent, IPigFightEventTimer {
    bool active = true;
    bool IsEnabled() override { return true; }
    bool IsEventActive() override { return active; }
    float SagaEnergyCostMultiplier() override { return 1.0f; }
    Runtime::Task<void> EnterSagaMapAsync(int32_t, int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t, int32_t) override { return Runtime::CompletedTask(); }
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    void StartRun(int32_t, int32_t) override {}
    void InitializeSagaMapVisuals(Engine::Transform*, ISagaMapPointProvider*, ISagaMapActionsHandler*) override {}
    std::string GetActiveEventStateAnalytics() override { return ""; }
    std::string GetRelevantEventStateAnalytics() override { return ""; }
    bool CanStartEventAtLevel(int32_t, int32_t) override { return false; }
    Runtime::DateTime EventEndTime() override { return Runtime::DateTime::MaxValue(); }
};

// The recorded run amount is kept apart from the shared quest data, so a test can raise one
// without moving the other.
struct FakeQuests final : IQuestController {
    std::shared_ptr<PigFightData> data = std::make_shared<PigFightData>();
    bool hasQuest = true;
    int32_t recordedInRun = 0;
    int32_t QuestsCompleted() override { return 0; }
    bool CompletedAllQuests() override { return false; }
    int32_t TotalQuestsCount() override { return 1; }
    void ProcessRunStats() override {}
    // Builds a new Quest on each call, but over the same data pointer, so every returned quest
    // shares one progress state. The target of 40 and the parameter "Wood" come back in the tests
    // as "0/40" and "Wood_icon".
    std::optional<Quest> GetActiveQuest() override {
        if (!hasQuest) return std::nullopt;
        PigFightQuestConfigModel model;
        model.QuestType = "DestroyBlocks";
        model.Parameter = "Wood";
        model.TargetValue = 40;
        return Quest(model, data, "wood");
    }
    bool UpdateQuestProgress(Rewards::RewardPtr&) override { return false; }
    bool StartNextQuest() override { return false; }
    Rewards::RewardPtr GetRewardForActiveQuest() override { return nullptr; }
    int32_t RecordedStatForActiveQuestInCurrentRun() override { return recordedInRun; }
};

// Icon names are derived from the quest parameter, so a sprite name shows which quest reached a
// widget: "Wood" becomes "Wood_icon".
struct FakeAssets final : IPigFightQuestAssets {
    std::optional<std::string> GetIcon(const PigFightQuestConfigModel& model) override {
        return model.Parameter + "_icon";
    }
    std::optional<std::string> GetIcon(const std::string&, const std::string& parameter) override {
        return parameter + "_icon";
    }
    std::string GetLocale(const PigFightQuestConfigModel&) override { return ""; }
    std::string GetLocale(const std::string&, const std::string&) override { return ""; }
};

// Holds one event, one quest controller and one interaction layer that all bars of a test share.
// The entries counter is also shared, so it adds up callbacks across bars.
class PigFightBarTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<FakeEvent> event = std::make_shared<FakeEvent>();
    std::shared_ptr<FakeQuests> quests = std::make_shared<FakeQuests>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("InfoBar");
    int entries = 0;
    // Returns a finished task, so an entry that runs this callback needs no further frames for it.
    std::function<Runtime::Task<void>()> onEntry = [this] {
        ++entries;
        return Runtime::CompletedTask();
    };

    PigFightBarTest() { coordinator->PushLayer(layer); }

    // The bar made last.
    PigFightProgressBarView* view = nullptr;

    // Makes a bar on a fresh view and points the view member at it. The caller's pointer is the
    // only strong hold on the presenter, so dropping it destroys the bar. Server time and
    // localization keep their defaults here; the template test fills them in.
    std::shared_ptr<PigFightProgressBarPresenter> MakeBar() {
        view = MakeWith<PigFightProgressBarView>("Bar");
        PigFightProgressBarServices services;
        services.Controller = event;
        services.EventTimer = event;
        services.QuestController = quests;
        services.Coordinator = coordinator;
        services.QuestAssets = std::make_shared<FakeAssets>();
        auto bar = PigFightProgressBarPresenter::Create(*view, services, layer);
        // Set before the bar is ever shown, so the first entry already finds the callback.
        bar->SetProgressBarEntryCallback(onEntry);
        return bar;
    }
    // False while an entry blocks the layer, and also while another layer lies on top of it.
    bool LayerFree() const { return coordinator->IsInteractionAllowed(layer.get()); }
    void Run(double seconds) {
        // Steps whole frames until the time is covered. The small tolerance absorbs rounding in
        // the sum: with a step of 0.1, nine additions give 0.8999999999999999, which would
        // otherwise count as less than 0.9 and cost a tenth frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
};

TEST_F(PigFightBarTest, ShowBlocksTheLayerUntilTheFirstEntryHasRunTheCallbackOnceAndLaterShowsOnlyReenter) {
    auto bar = MakeBar();
    bar->SetEnabled(true);
    EXPECT_FALSE(LayerFree());
    // Taken while the first entry is still pending, so this task follows that entry and not a
    // later one.
    Runtime::Task<void> entered = bar->WaitForEntryCompleted();
    // 0.9 and then 1.1 seconds in total bracket the entry length of a view made in code, so the
    // callback has to fall between the two checks.
    Run(0.9);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(entered.IsCompleted());
    Run(0.2);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(entered.IsCompleted());
    EXPECT_TRUE(LayerFree());

    // A popup closed: the bar enters again, blocking until then, without a second progress update.
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    EXPECT_FALSE(LayerFree());
    Run(1.1);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(LayerFree());
    EXPECT_EQ(bar->EntriesBegun(), 2);

    // An ended event is not shown.
    event->active = false;
    // The bar was already enabled when the event ended; enabling it again must start no entry, or
    // the layer would be blocked.
    bar->SetEnabled(true);
    EXPECT_TRUE(LayerFree());
}

TEST_F(PigFightBarTest, ABarHiddenDuringItsFirstEntryEndsItWithFalseAndTheProgressWaitsForTheNextBar) {
    auto first = MakeBar();
    first->Show();
    Runtime::Task<void> entered = first->WaitForEntryCompleted();
    Run(0.5);
    // Hiding has to finish the wait and free the layer at once, as no frame runs before the two
    // checks.
    first->Hide();
    EXPECT_TRUE(entered.IsCompleted());
    EXPECT_TRUE(LayerFree());
    // Brings the total to 2.5 seconds, well past the entry length, so a timer left over from the
    // hidden entry would have run the callback by now.
    Run(2.0);
    EXPECT_EQ(entries, 0);

    // The skipped callback is not lost: a new bar counts its own first entry and runs it, which
    // brings the shared counter to 1.
    auto second = MakeBar();
    second->Show();
    Run(1.1);
    EXPECT_EQ(entries, 1);
}

TEST_F(PigFightBarTest, ABarDestroyedDuringItsEntryEndsTheEntryAndFreesTheLayer) {
    auto bar = MakeBar();
    bar->Show();
    Runtime::Task<void> entered = bar->WaitForEntryCompleted();
    Run(0.5);
    // The player info bar goes with the map while the bar still enters.
    Engine::Object::Destroy(view->GameObject());
    // Gives the destruction frames to take effect. The test still holds the presenter, so the
    // entry must end because the view is gone, not because the presenter was destroyed.
    Run(0.1);
    EXPECT_TRUE(entered.IsCompleted()) << "a claim waiting for the entry goes on";
    EXPECT_TRUE(LayerFree());
    // 1.6 seconds in total, past the moment the entry would have completed; the callback must
    // still not have run.
    Run(1.0);
    EXPECT_EQ(entries, 0);
}

TEST_F(PigFightBarTest, AFailingEntryCallbackStillFreesTheLayer) {
    TestSupport::ExpectLoggedErrors expected("entry failed");
    auto bar = MakeBar();
    // The co_return is never reached, but it makes the lambda a coroutine. The exception therefore
    // goes to the coroutine's promise instead of straight out of the call.
    bar->SetProgressBarEntryCallback([]() -> Runtime::Task<void> {
        throw std::runtime_error("entry failed");
        co_return;
    });
    bar->Show();
    Run(1.1);
    EXPECT_TRUE(LayerFree());
    EXPECT_GE(expected.Count(), 1u);
}

// Traces a claim that restarts the bar from inside the entry callback. The first entry runs the
// callback, which hides and shows the bar; that begins a second entry, and the claim's wait must
// follow the second one to its end.
TEST_F(PigFightBarTest, AHandoutThatHidTheBarEndsTheClaimsWaitAtTheNextEntryWithoutASecondUpdate) {
    PigFightEventPresenter presenter(nullptr);
    Runtime::Task<void> claimWait;
    int32_t entriesBeforeHandout = 0;
    presenter.SetProgressBarEntryCallback([&]() -> Runtime::Task<void> {
        ++entries;
        // The handout's popup hides the bar and shows it again when it closes.
        entriesBeforeHandout = presenter.ProgressBarEntriesBegun();
        // The callback of the first entry is still running here, so the new entry begins before
        // the old one has finished.
        presenter.ProgressBar()->Hide();
        presenter.ProgressBar()->Show();
        // Asked for after Show, so the wait belongs to the second entry. Asked for before Hide, it
        // would follow the entry that Hide ends.
        claimWait = presenter.WaitForProgressBarEntryCompleted();
        co_return;
    });
    auto bar = MakeBar();
    // Handing over the bar puts the presenter's callback in place of the one MakeBar set. Had both
    // run, the counter would read 2 after the first entry.
    presenter.SetProgressBar(bar);
    bar->Show();
    Run(1.1);
    EXPECT_EQ(entries, 1);
    // Comparing the count with the value saved before the handout shows that the bar entered again
    // in between.
    EXPECT_GT(presenter.ProgressBarEntriesBegun(), entriesBeforeHandout);
    EXPECT_FALSE(claimWait.IsCompleted());
    // The end of the first entry must not release the block that the second entry now holds.
    EXPECT_FALSE(LayerFree());
    Run(1.1);
    EXPECT_TRUE(claimWait.IsCompleted());
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(LayerFree());

    // Ending the event hides the bar; without a bar every wait ends at once.
    bar->Show();
    EXPECT_FALSE(LayerFree());
    // No frame runs between Show and this check, so the timeout itself must end the pending entry
    // and free the layer.
    EXPECT_TRUE(presenter.TimeoutEventAsync().IsCompleted());
    EXPECT_TRUE(LayerFree());
    PigFightEventPresenter barless(nullptr);
    EXPECT_TRUE(barless.WaitForProgressBarEntryCompleted().IsCompleted());
    EXPECT_TRUE(barless.UpdateQuestProgress({}, true).IsCompleted());
    EXPECT_EQ(barless.GetAdvisorLocaleForCompletedLevels(), "PigFight-AdvisoryBird");
}

TEST_F(PigFightBarTest, TheEventPresenterLeavesTheBarToItsMaker) {
    // The bar holds the controller, which holds the event presenter: a strong hold here would
    // keep all three alive for ever.
    PigFightEventPresenter presenter(nullptr);
    auto bar = MakeBar();
    std::weak_ptr<PigFightProgressBarPresenter> watched = bar;
    presenter.SetProgressBar(bar);
    EXPECT_EQ(presenter.ProgressBar(), bar);
    // Drops the last strong pointer. The event presenter then reports no bar, and its wait
    // completes at once instead of hanging on a bar that is gone.
    bar.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(presenter.ProgressBar(), nullptr);
    EXPECT_TRUE(presenter.WaitForProgressBarEntryCompleted().IsCompleted());
}

TEST_F(PigFightBarTest, TheExpiryWaitsFrameByFrameWhileAPopupHoldsTheLayer) {
    auto entry = std::make_shared<MapEventBarEntry>(coordinator, layer);
    auto popup = std::make_shared<UI::UIInteractionLayer>("Popup");
    // Lies above the info bar's layer, so the timeout check finds the layer not free and has to
    // wait.
    coordinator->PushLayer(popup);
    int expired = 0;
    Runtime::Task<void> check = entry->CheckEventTimeoutAsync([&] {
        ++expired;
        return Runtime::CompletedTask();
    });
    Run(0.5);
    EXPECT_EQ(expired, 0);
    coordinator->PopLayer(popup.get());
    // A pending entry holds the layer too.
    entry->Block();
    // The popup was popped and the entry blocked with no frame in between. A frame between the two
    // would show the check a free layer and let it expire early.
    Run(0.2);
    EXPECT_EQ(expired, 0);
    entry->Release(true);
    Run(0.1);
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(check.IsCompleted());

    // A wait whose entry is gone ends without telling anyone.
    coordinator->PushLayer(popup);
    Runtime::Task<void> orphan = entry->CheckEventTimeoutAsync([&] {
        ++expired;
        return Runtime::CompletedTask();
    });
    entry.reset();
    // The popup still covers the layer, so the task can end only because its entry is gone, and
    // the count stays at 1.
    Run(0.1);
    EXPECT_TRUE(orphan.IsCompleted());
    EXPECT_EQ(expired, 1);
}

TEST_F(PigFightBarTest, ARewardRowShowsItsCompletionAndReplacesItsContainer) {
    struct Case {
        bool completed;
        Engine::Color background;
    };
    // Each case initializes the row twice, first with the opposite state. The completed case goes
    // from open to done and must end grey with fill and check mark on; the other goes back to
    // white with both off.
    for (const Case& c : {Case{true, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)}, Case{false, Engine::Color(1, 1, 1, 1)}}) {
        auto* row = MakeWith<EventPopupRewardItem>("Row");
        row->m_rewardBG = MakeWith<Engine::Widgets::Sprite>("BG");
        row->m_rewardParent = Make("Parent")->Transform();
        row->m_questNumber = MakeWith<Engine::Widgets::Label>("Number");
        row->m_diamondFill = Make("Fill");
        row->m_checkMark = Make("Check");
        Engine::GameObject* first = Make("First");
        // A Ref reads as null once its object is destroyed, whereas the raw pointer would dangle
        // and could not be checked.
        Engine::Ref<Engine::GameObject> firstRef(first);
        first->Transform()->SetLocalPosition(Engine::Vector3(5, 5, 5));
        row->Initialize(first, "1", !c.completed);
        Engine::GameObject* second = Make("Second");
        // A scale other than one shows that Initialize resets the container after putting it under
        // the reward parent.
        second->Transform()->SetLocalScale(Engine::Vector3(3, 3, 3));
        row->Initialize(second, "2", c.completed);
        // The replaced container is gone only after a frame has run.
        loop.Step(kFrame);
        EXPECT_EQ(firstRef.Get(), nullptr);
        EXPECT_EQ(second->Transform()->Parent(), row->m_rewardParent.Get());
        EXPECT_EQ(second->Transform()->LocalScale(), Engine::Vector3(1, 1, 1));
        EXPECT_EQ(row->m_questNumber->Text(), "2");
        EXPECT_EQ(row->m_rewardBG->Color(), c.background);
        EXPECT_EQ(row->m_diamondFill->ActiveSelf(), c.completed);
        EXPECT_EQ(row->m_checkMark->ActiveSelf(), c.completed);
    }
}

// Adds the shipped assets and the component registrations to the bar fixture, so that views can be
// made from templates. The resource root and the asset loader are global, so the destructor has to
// reset them for the tests that follow.
class PigFightOutOfBirdsTest : public PigFightBarTest {
protected:
    PigFightOutOfBirdsTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        RegisterSagaSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(
            std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>());
    }
    ~PigFightOutOfBirdsTest() override {
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }
    // The providers share the fixture's event and quests, so a change made later in a test also
    // reaches providers that already exist.
    PigFightOutOfBirdsContentFactory factory{[this] {
        return PigFightOutOfBirdsServices{event, quests, std::make_shared<FakeAssets>()};
    }};
};

TEST_F(PigFightOutOfBirdsTest, NothingGatheredShowsNoBubbleAndListsNothingGatheredShowsTheQuestAndTheAmount) {
    auto content = factory.CreateContentProvider();
    auto confirmation = factory.CreateConfirmationContentProvider();
    EXPECT_TRUE(content->ShouldShowDefaultContent());
    EXPECT_TRUE(confirmation->ShouldShowDefaultContent());
    EXPECT_EQ(content->GetRecordedStatObject(), nullptr);

    // The content object is made even with nothing gathered; only its bubble stays inactive.
    Engine::GameObject* empty = content->GetContent();
    ASSERT_NE(empty, nullptr);
    auto* emptyView = empty->GetComponent<PigFightOutOfBirdsView>();
    ASSERT_NE(emptyView, nullptr);
    EXPECT_FALSE(emptyView->m_bubble->ActiveSelf());
    EXPECT_EQ(confirmation->GetRecordedStatObject(), nullptr);
    ASSERT_NE(confirmation->GetContent(), nullptr);

    // The confirmation provider made earlier is kept on purpose: it reads the amount at each call,
    // so it goes from null to a widget without being made again.
    quests->recordedInRun = 35;
    Engine::GameObject* gathered = factory.CreateContentProvider()->GetContent();
    ASSERT_NE(gathered, nullptr);
    auto* view = gathered->GetComponent<PigFightOutOfBirdsView>();
    EXPECT_TRUE(view->m_bubble->ActiveSelf());
    EXPECT_EQ(view->m_icon->SpriteName(), "Wood_icon");
    Engine::GameObject* stat = confirmation->GetRecordedStatObject();
    ASSERT_NE(stat, nullptr);
    auto* widget = stat->GetComponent<PigFightRunStatWidget>();
    ASSERT_NE(widget, nullptr);
    // Shows the amount gathered in this run, 35, and not the progress towards the target of 40.
    EXPECT_EQ(widget->m_amount->Text(), "35");
    EXPECT_EQ(widget->m_icon->SpriteName(), "Wood_icon");

    // The amount is still 35, so the ended event alone makes the provider return null.
    event->active = false;
    EXPECT_EQ(confirmation->GetRecordedStatObject(), nullptr);
}

// The player info panel makes the bar from its registered template, under the panel.
using PigFightBarTemplateTest = PigFightOutOfBirdsTest;

TEST_F(PigFightBarTemplateTest, TheFactoryMakesNoBarWithoutTheControllers) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    TestSupport::ExpectLoggedErrors missing("no pig fight or quest controller");
    // The fixture registers no pig fight or quest controller, so the factory must log one error,
    // return null and leave no view under the panel.
    EXPECT_EQ(PigFightProgressBarFactory().Create(panel->Transform(), layer), nullptr);
    EXPECT_EQ(missing.Count(), 1u);
    EXPECT_EQ(panel->GetComponentInChildren<PigFightProgressBarView>(true), nullptr);
    Engine::Object::DestroyImmediate(panel);
}

TEST_F(PigFightBarTemplateTest, TheRegisteredTemplateShowsTheActiveQuestAndItsCountdownAndSwitchesWithTheBar) {
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    PigFightProgressBarView* made = UI::UI::Create<PigFightProgressBarView>(panel->Transform());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->TimeLabelView(), nullptr);
    ASSERT_NE(made->m_infoButton.Get(), nullptr);
    ASSERT_NE(made->m_animator.Get(), nullptr);
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    event->active = true;
    PigFightProgressBarServices services;
    services.Controller = event;
    services.EventTimer = event;
    services.QuestController = quests;
    services.Coordinator = coordinator;
    services.ServerTime = clock;
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    services.QuestAssets = std::make_shared<FakeAssets>();
    // Built directly instead of through MakeBar, because the view comes from the template. No
    // entry callback is set, so the entry must also end and free the layer without one.
    auto bar = PigFightProgressBarPresenter::Create(*made, services, layer);
    bar->SetEnabled(true);
    EXPECT_TRUE(made->GameObject()->ActiveSelf());
    // The view hands out the widget by a more general type; the cast gives null if the template
    // carries another kind of widget.
    auto* widget = dynamic_cast<PigFightQuestProgressWidget*>(made->QuestProgressWidget());
    ASSERT_NE(widget, nullptr) << "the quest widget is the template's";
    // The quest data starts without progress, so 0 of 40 gives this text and a bar value of 0.0.
    EXPECT_EQ(widget->m_progressLabel->Text(), "0/40");
    EXPECT_EQ(widget->m_questIcon->SpriteName(), "Wood_icon");
    EXPECT_FLOAT_EQ(widget->m_progressBar->Value(), 0.0f);
    EXPECT_FALSE(LayerFree()) << "the entry holds the layer";
    // Takes the length from the template's view and adds a tenth of a second, so a change to the
    // template's timing does not break the test.
    Run(made->m_entryAnimationLength + 0.1);
    EXPECT_TRUE(LayerFree());
    bar->SetEnabled(false);
    EXPECT_FALSE(made->GameObject()->ActiveSelf());
    // The presenter goes before the panel, so it never outlives the view it was made on.
    bar.reset();
    Engine::Object::DestroyImmediate(panel);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Saga::PigFight
