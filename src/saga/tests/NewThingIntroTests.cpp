// The new-thing intro before a run: which entry a level gets, the steps it places, the close wait,
// and that a level without an intro makes no view.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "game/tests/HudFakes.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "saga/screens/NewThingIntro.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga {
namespace {

namespace NewThingIntroTestsAssets = ::Brask::Frameworks::Assets;

// Serves assets from text held in memory. The loads counter goes up before the lookup, so a
// missing key counts as a read too, and a test that expects zero proves the loader was not asked
// at all.
class NewThingIntroTestsTextAssetLoader final : public NewThingIntroTestsAssets::IAssetLoader {
public:
    std::map<std::string, std::string> texts;
    int loads = 0;

    std::shared_ptr<NewThingIntroTestsAssets::Asset> LoadAsset(const std::string& key,
                                                               NewThingIntroTestsAssets::AssetType type) override {
        ++loads;
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        // The bytes are copied into the asset, so a test may change or clear texts later without
        // touching assets already created.
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    // The key is taken by value because this is a coroutine: its frame then owns the text,
    // whatever happens to the caller's string. Nothing is awaited, so the result is the same as
    // that of LoadAsset.
    Runtime::Task<std::shared_ptr<NewThingIntroTestsAssets::Asset>> LoadAssetAsync(
        std::string key, NewThingIntroTestsAssets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<NewThingIntroTestsAssets::Asset>&) override {}
    std::vector<std::shared_ptr<NewThingIntroTestsAssets::Asset>> LoadAllAssets(
        const std::string&, NewThingIntroTestsAssets::AssetType) override {
        return {};
    }
};

// Stands in for the popup around the view. Showing and closing are counted and return finished
// tasks, so no tween delays a test and the whole flow can be checked without stepping frames.
class FakePopupSide final : public UI::IPopupView {
public:
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Intro");
    int shown = 0;
    int closed = 0;

    // The layer is pushed in the constructor body, when both members exist, so the coordinator has
    // a layer before any view is initialized with this popup.
    FakePopupSide() { coordinator->PushLayer(layer); }

    Runtime::Task<bool> ShowAsync() override {
        ++shown;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }
};

NewThingData NewThingIntroTestsEntry(int32_t level, std::string title, std::vector<int32_t> steps) {
    NewThingData data;
    data.LevelNumber = level;
    data.Title = std::move(title);
    data.StepsSelection = std::move(steps);
    return data;
}

class NewThingIntroTest : public EngineTests::EngineTest {
protected:
    // The folder name holds a new Guid, so test runs at the same time do not share files. The
    // resource root has to point there before a step template is loaded.
    NewThingIntroTest()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-intro-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root / "Intro");
        Engine::Resources::SetRoot(m_root.string());
        // A step names its template without the extension: "Intro/Arena" is found as the file
        // Intro/Arena.json under the root. The name inside the file is what the tests later read
        // from the placed object.
        for (const char* name : {"Slingshot", "Arena", "Hats"}) {
            Runtime::File::WriteAllText((m_root / "Intro" / (std::string(name) + ".json")).string(),
                                        R"({"name": ")" + std::string(name) + R"("})");
        }
        // The position in this list is the index used by StepsSelection, counted from 0: 0 is
        // Slingshot, 1 is Arena and 2 is Hats. A test that changes the order here changes the
        // meaning of those selections.
        loader->texts["NewThingIntroAsset"] =
            R"({"Steps": [{"Template": "Intro/Slingshot", "Description": "Step-Sling"},
                          {"Template": "Intro/Arena", "Description": "Step-Arena"},
                          {"Template": "Intro/Hats", "Description": "Step-Hats"}]})";
    }
    // The root is reset before its folder is deleted. The error_code form of remove_all reports a
    // failure without throwing, which matters in a destructor, where an escaping exception would
    // end the program.
    ~NewThingIntroTest() override {
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The presenter gets a factory, not a view, so a view is made only when the factory is called
    // and viewsMade can count that. The factory captures this, so the presenter must not be used
    // after the fixture is gone.
    std::shared_ptr<NewThingIntroPopupPresenter> MakePresenter(std::vector<NewThingData> entries) {
        NewThingIntroConfiguration config;
        config.NewThingsData = std::move(entries);
        return std::make_shared<NewThingIntroPopupPresenter>([this] { return MakeView(); }, config, loader,
                                                             localization);
    }

    // Builds a view with room for three steps, which sets the limit that the surplus-step test
    // runs into. The ok, title and lastView pointers are overwritten on each call and refer to the
    // latest view.
    NewThingIntroPopupView* MakeView() {
        ++viewsMade;
        Engine::GameObject* object = Make("NewThingIntroPopup");
        auto* view = object->AddComponent<NewThingIntroPopupView>();
        std::vector<std::pair<Engine::GameObject*, Engine::Widgets::Label*>> steps;
        for (int i = 1; i <= 3; ++i) {
            Engine::GameObject* container = Make("Step" + std::to_string(i));
            container->Transform()->SetParent(object->Transform(), false);
            // The pairs are stored in step order, so the first pair belongs to step 1. The
            // containers are children of the popup object, while the labels are separate objects
            // reached through the pair.
            steps.emplace_back(container, MakeWith<Engine::Widgets::Label>("StepLabel" + std::to_string(i)));
        }
        ok = MakeWith<UI::GUI::Button>("Ok");
        title = MakeWith<Engine::Widgets::Label>("Title");
        view->Bind(ok, title, steps);
        view->Initialize(popupSide);
        lastView = view;
        return view;
    }

    std::shared_ptr<NewThingIntroTestsTextAssetLoader> loader = std::make_shared<NewThingIntroTestsTextAssetLoader>();
    std::shared_ptr<Tezra::Run::Testing::KeyLocalization> localization =
        std::make_shared<Tezra::Run::Testing::KeyLocalization>();
    FakePopupSide popupSide;
    int viewsMade = 0;
    // A plain pointer that does not follow the view's lifetime: once a test has destroyed the
    // view, it must ask the presenter's View() instead.
    NewThingIntroPopupView* lastView = nullptr;
    UI::GUI::Button* ok = nullptr;
    Engine::Widgets::Label* title = nullptr;

private:
    std::filesystem::path m_root;
};

TEST_F(NewThingIntroTest, ALevelWithoutAnEntryAnswersFalseAtOnceWithNoViewAndNoAssetRead) {
    // The only entry is for level 4 and the test asks for 5. The answer comes from the
    // configuration alone, so a run without an intro pays for neither a view nor an asset load.
    auto presenter = MakePresenter({NewThingIntroTestsEntry(4, "Intro-Four", {0})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(5);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    EXPECT_EQ(viewsMade, 0);
    EXPECT_EQ(loader->loads, 0);
}

TEST_F(NewThingIntroTest, TheFirstOfTwoEntriesForALevelFillsTheTitleAndStepsAndOkEndsTheWait) {
    // Both entries are for level 7 and differ in title and steps, so the checks below can tell
    // which one was used: the earlier in the list wins.
    auto presenter = MakePresenter(
        {NewThingIntroTestsEntry(7, "Intro-First", {1, 2}), NewThingIntroTestsEntry(7, "Intro-Second", {0})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(7);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    EXPECT_EQ(popupSide.shown, 1);
    EXPECT_EQ(title->Text(), "Intro-First");
    ASSERT_EQ(lastView->StepObjects().size(), 2u);
    EXPECT_EQ(lastView->StepObjects()[0]->Name(), "Arena");
    // StepObjects counts from 0 while containers and labels count from 1. Steps fill the
    // containers in the order of the selection, not by asset index: with {1, 2}, asset step 1
    // (Arena) goes to container 1 and asset step 2 (Hats) to container 2.
    EXPECT_EQ(lastView->StepObjects()[0]->Transform()->Parent(), lastView->GetContainerForStep(1)->Transform());
    EXPECT_EQ(lastView->StepObjects()[1]->Name(), "Hats");
    EXPECT_EQ(lastView->GetLabelForStep(1)->Text(), "Step-Arena");
    EXPECT_EQ(lastView->GetLabelForStep(2)->Text(), "Step-Hats");
    EXPECT_EQ(lastView->GetLabelForStep(3)->Text(), "") << "an unused step keeps its label";

    // The wait is started before the click, so the test sees it pending first. The click then runs
    // through at once, because the fake's closing task is already finished.
    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    EXPECT_FALSE(closed.IsCompleted());
    ok->PerformClick();
    EXPECT_EQ(popupSide.closed, 1);
    EXPECT_TRUE(closed.IsCompleted()) << "OK closes with the tween, then ends the wait";
}

TEST_F(NewThingIntroTest, AnEmptyStepListShowsOnlyTheTitleAndOk) {
    // An empty selection is a valid entry and differs from having no entry: the view is still made
    // and shown, and the answer is true.
    auto presenter = MakePresenter({NewThingIntroTestsEntry(3, "Intro-Empty", {})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(3);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    EXPECT_EQ(title->Text(), "Intro-Empty");
    EXPECT_TRUE(lastView->StepObjects().empty());
    EXPECT_EQ(popupSide.shown, 1);
}

TEST_F(NewThingIntroTest, ARepeatedIndexPlacesTwoVisualsAndBadOrSurplusIndexesAreSkippedWithAnError) {
    TestSupport::ExpectLoggedErrors expected;
    // Traced through: 0 fills step 1, 9 is out of range, 0 fills step 2, -1 is out of range, 2
    // fills step 3, and 1 finds no container left. That gives three visuals and three errors. A
    // bad index does not use up a container, so Hats still lands in step 3.
    auto presenter = MakePresenter({NewThingIntroTestsEntry(2, "Intro-Two", {0, 9, 0, -1, 2, 1})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(2);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    ASSERT_EQ(lastView->StepObjects().size(), 3u);
    EXPECT_EQ(lastView->StepObjects()[0]->Name(), "Slingshot");
    EXPECT_EQ(lastView->StepObjects()[1]->Name(), "Slingshot");
    // Equal names would also fit one object listed twice, so the pointers are compared to show
    // that the template was instantiated for each use.
    EXPECT_NE(lastView->StepObjects()[0].Get(), lastView->StepObjects()[1].Get()) << "two instances";
    EXPECT_EQ(lastView->StepObjects()[1]->Transform()->Parent(), lastView->GetContainerForStep(2)->Transform());
    EXPECT_EQ(lastView->StepObjects()[2]->Name(), "Hats") << "the two bad indexes are skipped, not counted";
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u) << "9, -1 and the fourth step";
}

TEST_F(NewThingIntroTest, DestroyingTheViewEndsTheWait) {
    auto presenter = MakePresenter({NewThingIntroTestsEntry(1, "Intro-One", {0})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(1);
    ASSERT_TRUE(shown.IsCompleted());
    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    // The view goes without a click on OK, for instance as when a scene is torn down. The wait has
    // to finish even so, or whoever awaits it would hang, and the presenter must answer null
    // rather than a dead view.
    Engine::Object::DestroyImmediate(lastView->GameObject());
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(presenter->View(), nullptr);
}

TEST_F(NewThingIntroTest, AMissingAssetFaultsAndTheViewMadeForItGoes) {
    // With the text gone the loader returns null. The task faults instead of answering false, so a
    // broken asset cannot be mistaken for a level without an intro.
    loader->texts.clear();
    auto presenter = MakePresenter({NewThingIntroTestsEntry(1, "Intro-One", {0})});
    Runtime::Task<bool> shown = presenter->TryInitializeViewAsync(1);
    ASSERT_TRUE(shown.IsFaulted());
    (void)shown.Exception();
    EXPECT_EQ(popupSide.shown, 0);
    // One frame is run before the check, which gives the destruction of the view time to take
    // effect.
    loop.Step(kFrame);
    EXPECT_EQ(presenter->View(), nullptr) << "the view is destroyed rather than left hidden";
}

TEST(NewThingIntroConfigurationTest, TheSectionReadsItsEntriesFromTheDocument) {
    // The unknown "Other" key is ignored, and the repeated 2 in the selection is kept, which the
    // two-visuals case depends on. A level without an entry gives a null pointer, so callers must
    // check before reading.
    auto config = Runtime::Json::Deserialize<NewThingIntroConfiguration>(
        R"({"NewThingsData": [{"LevelNumber": 5, "Title": "T", "StepsSelection": [2, 2]}], "Other": 1})");
    const NewThingData* data = config.TryGetNewThingIntroDataForLevel(5);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Title, "T");
    EXPECT_EQ(data->StepsSelection, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(config.TryGetNewThingIntroDataForLevel(6), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
