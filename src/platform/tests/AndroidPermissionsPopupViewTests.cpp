/*
 * Drives the permissions popup view through a stepped engine loop: a test changes the controller,
 * steps a frame and reads the scene objects by path, or presses a button and looks at what the
 * controller did. The fixture holds the controller and a raw pointer to the view, while each test
 * owns the instance that Create returns. That pointer has to be set before a path helper is used.
 * The later tests check the spacing and offsets chosen per language, and that the popup's
 * coordinator reports its layers to the breadcrumb logger.
 */
#include <gtest/gtest.h>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Label.h"
#include "platform/permissions/AndroidPermissions.h"
#include "platform/popups/AndroidPermissionsPopupView.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
using Platform::Permissions::AndroidPermissionsPopupController;
using Platform::Permissions::AndroidPermissionsPopupMode;
using Platform::Permissions::AndroidPermissionsPopupView;

// The controller is a fixture member and the popup instances are locals of the test bodies, so the
// controller outlives each popup built on it.
class AndroidPermissionsPopupViewTest : public EngineTests::EngineTest {
protected:
    // Registration comes before the first Create, so the component types are known by the time a
    // popup is built.
    AndroidPermissionsPopupViewTest() {
        UI::RegisterUISceneComponents();
        Platform::Permissions::RegisterPermissionsPopupSceneComponents();
    }
    // The quit request is application-wide and the first test ends with it set; without this it
    // would carry over into the next test.
    ~AndroidPermissionsPopupViewTest() override { Engine::Application::ClearQuitRequest(); }

    // Paths are relative to the view's own transform, such as "Panel/Title". Gives null when no
    // such child exists.
    Engine::GameObject* Find(const std::string& path) {
        Engine::Transform* found = view->Transform()->Find(path);
        return found != nullptr ? found->GameObject() : nullptr;
    }
    // Asks for activity in the hierarchy, so a button under a hidden Panel counts as hidden too. A
    // path that finds nothing also gives false, so false alone does not tell a hidden object from
    // a misspelt path.
    bool Shown(const std::string& path) {
        Engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The path must name an existing object that carries a Button, as neither step is checked for
    // null.
    void Click(const std::string& path) { Find(path)->GetComponent<UI::GUI::Button>()->PerformClick(); }

    AndroidPermissionsPopupController controller;
    // Not owned: it is valid while the instance from Create is held, and is set again for each new
    // instance.
    AndroidPermissionsPopupView* view = nullptr;
};

TEST_F(AndroidPermissionsPopupViewTest, TheTemplateShowsTheControllersStateAndItsButtonsActOnIt) {
    int continued = 0, moreInfo = 0, settings = 0;
    controller.SetContinueAction([&] { ++continued; });
    controller.SetMoreInfoAction([&] { ++moreInfo; });
    controller.SetSettingsAction([&] { ++settings; });
    auto instance = AndroidPermissionsPopupView::Create(controller, "Korean");
    ASSERT_TRUE(instance);
    view = static_cast<AndroidPermissionsPopupView*>(instance.get());
    loop.Step(kFrame);
    EXPECT_FALSE(Shown("Panel")) << "hidden until the controller enables it";
    EXPECT_EQ(Find("Panel/Title")->GetComponent<Engine::Widgets::Label>()->SpacingX(), 25);

    controller.SetMessage("Storage is needed");
    controller.SetEnabled(true);
    loop.Step(kFrame);
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_EQ(Find("Panel/Info")->GetComponent<Engine::Widgets::Label>()->Text(), "Storage is needed");
    EXPECT_TRUE(Shown("Panel/Continue"));
    // No mode has been set yet, so this is the controller's starting mode. The negated "or"
    // demands that all three be hidden.
    EXPECT_FALSE(Shown("Panel/MoreInfo") || Shown("Panel/Settings") || Shown("Panel/Close"));
    Click("Panel/Continue");
    EXPECT_EQ(continued, 1);

    controller.SetMode(AndroidPermissionsPopupMode::MoreInfo);
    loop.Step(kFrame);
    EXPECT_FALSE(Shown("Panel/Continue"));
    EXPECT_TRUE(Shown("Panel/MoreInfo") && Shown("Panel/Settings") && Shown("Panel/Close"));
    Click("Panel/MoreInfo");
    Click("Panel/Settings");
    EXPECT_EQ(moreInfo, 1);
    EXPECT_EQ(settings, 1);
    // More info and settings just run their actions; closing is the button that asks to quit.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Click("Panel/Close");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    // Cleared so that the back key check at the end starts without a pending quit.
    Engine::Application::ClearQuitRequest();

    // Releasing the instance destroys the popup.
    {
        auto other = AndroidPermissionsPopupView::Create(controller, "English");
        ASSERT_TRUE(other);
        // A Ref reads as null once its object is destroyed, so it can still be asked after the
        // release, where a raw pointer would dangle.
        Engine::Ref<AndroidPermissionsPopupView> alive(static_cast<AndroidPermissionsPopupView*>(other.get()));
        other.reset();
        loop.Step(kFrame);
        EXPECT_EQ(alive.Get(), nullptr);
    }

    // While shown, a release of the back key closes (and so quits).
    Engine::ScriptedInput input;
    // Input is scripted by frame number. If the next frame is 7, the key goes down in 7 and up in
    // 8, and the loop steps until the frame count reaches 8, the frame of the release.
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    input.KeyDown(frame, Engine::KeyCode::Escape);
    input.KeyUp(frame + 1, Engine::KeyCode::Escape);
    while (Engine::Time::FrameCount() < frame + 1) loop.Step(kFrame);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(AndroidPermissionsPopupViewTest, ChineseMovesTheFirstButtonTextAndOtherLanguagesKeepTheLayout) {
    auto chinese = AndroidPermissionsPopupView::Create(controller, "Simplified Chinese");
    ASSERT_TRUE(chinese);
    view = static_cast<AndroidPermissionsPopupView*>(chinese.get());
    // No frame has been stepped: the language's layout is already in place when Create returns.
    EXPECT_EQ(Find("Panel/Continue/Label")->GetComponent<Engine::Widgets::Label>()->SpacingX(), 22);
    EXPECT_EQ(Find("Panel/Info")->GetComponent<Engine::Widgets::Label>()->SpacingX(), 12);
    EXPECT_EQ(Find("Panel/Continue/Label")->Transform()->LocalPosition().x, -16.0f);
    // The offset belongs to the continue label alone; this one stays at 0 in Chinese as well.
    EXPECT_EQ(Find("Panel/MoreInfo/Label")->Transform()->LocalPosition().x, 0.0f);

    auto english = AndroidPermissionsPopupView::Create(controller, "English");
    view = static_cast<AndroidPermissionsPopupView*>(english.get());
    EXPECT_EQ(Find("Panel/Title")->GetComponent<Engine::Widgets::Label>()->SpacingX(), 0);
    EXPECT_EQ(Find("Panel/Continue/Label")->Transform()->LocalPosition().x, 0.0f);
}

using BreadcrumbLogger = Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger;

// Keeps pushes and pops in one list, so their order can be compared as well as their names.
class RecordingLayerLogger final : public BreadcrumbLogger {
public:
    std::vector<std::string> lines;
    void TrackInteractionLayerPushed(const std::string& layer) override { lines.push_back("pushed " + layer); }
    void TrackInteractionLayerPopped(const std::string& layer) override { lines.push_back("popped " + layer); }
};

TEST_F(AndroidPermissionsPopupViewTest, ThePopupsCoordinatorReportsItsLayersToTheBreadcrumbs) {
    auto logger = std::make_shared<RecordingLayerLogger>();
    ::ServiceLocator<BreadcrumbLogger>::SetService(logger);
    // The logger is registered just around Create and removed before the first push. The lines
    // still arrive, so the coordinator must have taken its logger while the popup was being
    // created.
    auto instance = AndroidPermissionsPopupView::Create(controller, "English");
    ::ServiceLocator<BreadcrumbLogger>::SetService(nullptr);
    ASSERT_TRUE(instance);
    view = static_cast<AndroidPermissionsPopupView*>(instance.get());
    ASSERT_TRUE(view->Coordinator());
    auto layer = std::make_shared<UI::UIInteractionLayer>("Explanation");
    view->Coordinator()->PushLayer(layer);
    view->Coordinator()->PopLayer(layer.get());
    EXPECT_EQ(logger->lines, (std::vector<std::string>{"pushed Explanation", "popped Explanation"}));
}

}  // namespace
