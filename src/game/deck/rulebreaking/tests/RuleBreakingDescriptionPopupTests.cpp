/*
 * Tests the popup that explains a rule-breaking bird, from the JSON description asset to the calls
 * its view receives. The asset comes from an in-memory loader, the step visuals from small JSON
 * files in a temporary resource folder, and a recording view keeps the title, the steps and the OK
 * handler for the checks. The fakes finish their work inside the call, so a test can look at the
 * returned task and the recorded values right after showing the popup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "commons/assets/IAssetLoader.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"
#include "game/tests/HudFakes.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cards::RuleBreaking {
namespace {

namespace Assets = ::Brask::Frameworks::Assets;

// Texts in memory, read as the asked kind.
class TextAssetLoader final : public Assets::IAssetLoader {
public:
    void Add(const std::string& key, const std::string& text) { m_texts[key] = text; }

    // An unknown key gives null instead of throwing; the failed-load test depends on this. A known
    // text is turned into bytes and built by the asset type that the caller asked for.
    std::shared_ptr<Assets::Asset> LoadAsset(const std::string& key, Assets::AssetType type) override {
        auto found = m_texts.find(key);
        if (found == m_texts.end()) return nullptr;
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    // Has no await, so it adds no suspension of its own. The key is taken by value because a
    // coroutine may outlive a caller's reference.
    Runtime::Task<std::shared_ptr<Assets::Asset>> LoadAssetAsync(std::string key, Assets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<Assets::Asset>&) override {}
    std::vector<std::shared_ptr<Assets::Asset>> LoadAllAssets(const std::string&, Assets::AssetType) override {
        return {};
    }

private:
    std::map<std::string, std::string> m_texts;
};

struct Step {
    int32_t number;
    Engine::GameObject* visual;
    std::string text;
};

class RuleBreakingDescriptionPopupTestsRecordingView final : public Saga::INewThingIntroPopupView {
public:
    void SetupTitle(const std::string& text) override { title = text; }
    void SetStep(int32_t step, Engine::GameObject* visual, const std::string& text) override {
        steps.push_back({step, visual, text});
    }
    // Kept, not run, so a test decides when OK is pressed.
    void SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) override { ok = std::move(handler); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowAsync() override {
        ++shown;
        return Runtime::CompletedTask();
    }

    std::string title;
    std::vector<Step> steps;
    std::function<Runtime::Task<void>()> ok;
    int closed = 0;
    int shown = 0;
};

// The view is a member and is handed out as a raw pointer, so the factory has to outlive the
// popups made from it. Each call returns the same view, and what it recorded adds up within one
// test.
class Views final : public Saga::INewThingIntroPopupViewFactory {
public:
    Saga::INewThingIntroPopupView* CreateAndInit() override {
        ++created;
        return &view;
    }
    RuleBreakingDescriptionPopupTestsRecordingView view;
    int created = 0;
};

// Builds one description entry as JSON text. With the header "Pink", step 1 becomes {"template":
// "Steps/Step1", "localizationKey": "Pink-1"}, so each expected text can be worked out from the
// header and the step number. The arguments are not escaped and must hold no quotes or
// backslashes.
std::string Description(const std::string& key, const std::string& header) {
    auto step = [&](const std::string& n) {
        return R"({"template": "Steps/Step)" + n + R"(", "localizationKey": ")" + header + "-" + n + R"("})";
    };
    return R"({"ruleBreakingKey": ")" + key + R"(", "headerLocalizationKey": ")" + header +
           R"(", "ruleBreakingDescriptionStepStepOne": )" + step("1") + R"(, "ruleBreakingDescriptionStepStepTwo": )" +
           step("2") + R"(, "ruleBreakingDescriptionStepStepThree": )" + step("3") + "}";
}

class RuleBreakingDescriptionPopupTest : public ::testing::Test {
protected:
    // The new guid in the folder name keeps runs that share the temp directory apart.
    RuleBreakingDescriptionPopupTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("tezra-rule-breaking-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root / "Steps");
        Engine::Resources::SetRoot(m_root.string());
        // The files sit where the templates in Description point: "Steps/Step1" is
        // Steps/Step1.json below the resource root. The object's name inside the file is what the
        // test later finds on the visual.
        for (const char* n : {"1", "2", "3"}) {
            Runtime::File::WriteAllText((m_root / ("Steps/Step" + std::string(n) + ".json")).string(),
                                        R"({"name": "Step)" + std::string(n) + R"("})");
        }
    }
    ~RuleBreakingDescriptionPopupTest() override {
        // The root is static state, so it is put back before the folder it names is deleted.
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::filesystem::remove_all(m_root, ignored);
    }
    RuleBreakingDescriptionPopupFactory MakeFactory() { return {views, localization, loader}; }

    Engine::EngineLoop loop;

    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<Tezra::Run::Testing::KeyLocalization> localization =
        std::make_shared<Tezra::Run::Testing::KeyLocalization>();
    std::shared_ptr<TextAssetLoader> loader = std::make_shared<TextAssetLoader>();

private:
    std::filesystem::path m_root;
};

TEST_F(RuleBreakingDescriptionPopupTest, TheFirstDescriptionWhoseKeyContainsTheTextFillsTheTitleAndTheThreeSteps) {
    // The second entry only contains the wanted key and stands before the exact third one. A
    // search for equality would give "Exact" and one that takes the last match would too, so
    // "Around" proves both first and contains.
    loader->Add("RuleBreakingDescriptionAsset", R"({"ruleBreakingBirds": [)" +
                                                    Description("PinkBird_RuleBreaking", "Pink") + ", " +
                                                    Description("Birds/DarEzid_RuleBreaking_Big", "Around") + ", " +
                                                    Description("DarEzid_RuleBreaking", "Exact") + "]}");
    auto factory = MakeFactory();
    Runtime::Task<void> shown = factory.CreateAndShowAsync("DarEzid_RuleBreaking");
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    const RuleBreakingDescriptionPopupTestsRecordingView& view = views->view;
    EXPECT_EQ(view.title, "Around");
    ASSERT_EQ(view.steps.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        // Step numbers count from 1 and the index from 0: index 0 must hold step 1 with the text
        // "Around-1".
        EXPECT_EQ(view.steps[i].number, i + 1);
        EXPECT_EQ(view.steps[i].text, "Around-" + std::to_string(i + 1));
        // EXPECT lets the test go on, so a null visual is read as an empty name here; the ASSERT
        // below then stops before the pointer is used.
        EXPECT_EQ(view.steps[i].visual ? view.steps[i].visual->Name() : "", "Step" + std::to_string(i + 1));
        ASSERT_NE(view.steps[i].visual, nullptr);
        EXPECT_EQ(view.steps[i].visual->Transform()->Parent(), nullptr) << "made without a parent";
    }
    EXPECT_EQ(view.shown, 1);
    ASSERT_TRUE(view.ok);
    EXPECT_EQ(view.closed, 0);
    // The view's BackAfterTweenAsync counts before it returns a finished task, so the count can be
    // read without stepping the loop.
    view.ok();
    EXPECT_EQ(view.closed, 1) << "OK closes the popup";
}

TEST_F(RuleBreakingDescriptionPopupTest, WithoutAMatchingDescriptionThePopupOpensUnfilled) {
    // The asset loads and parses, it just has no entry for the bird asked for; this is kept apart
    // from the failed load below.
    loader->Add("RuleBreakingDescriptionAsset",
                R"({"ruleBreakingBirds": [)" + Description("PinkBird_RuleBreaking", "Pink") + "]}");
    auto factory = MakeFactory();
    EXPECT_TRUE(factory.Create("ZoruDevu_RuleBreaking")->ShowAsync().IsCompletedSuccessfully());
    EXPECT_EQ(views->view.title, "");
    EXPECT_TRUE(views->view.steps.empty());
    EXPECT_EQ(views->view.shown, 1);
}

TEST_F(RuleBreakingDescriptionPopupTest, AFailedLoadEndsTheTaskWithTheFailureAndThePopupStaysClosed) {
    auto factory = MakeFactory();
    // Nothing was added to the loader, so the load yields null. The failure has to arrive through
    // the task: a throw out of ShowAsync would end the test here.
    Runtime::Task<void> shown = factory.Create("DarEzid_RuleBreaking")->ShowAsync();
    ASSERT_TRUE(shown.IsFaulted());
    (void)shown.Exception();
    EXPECT_EQ(views->view.shown, 0);
}

TEST_F(RuleBreakingDescriptionPopupTest, NoViewIsAClearError) {
    struct NoViews final : Saga::INewThingIntroPopupViewFactory {
        Saga::INewThingIntroPopupView* CreateAndInit() override { return nullptr; }
    };
    RuleBreakingDescriptionPopupFactory factory(std::make_shared<NoViews>(), localization, loader);
    // The error comes from Create itself, before anything is shown.
    EXPECT_THROW(factory.Create("DarEzid_RuleBreaking"), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Cards::RuleBreaking
