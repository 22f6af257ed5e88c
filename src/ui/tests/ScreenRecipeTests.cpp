// The "Adding a screen" recipe of docs/ARCHITECTURE.md, followed in a copy of the UI tests'
// resources by scripts/tests/add-screen-test.sh: the script maps this screen to the template the
// test wrote, and the UI core opens it by its type. Run alone, with no copy named, it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {

// The new screen: a full-screen popup whose back button closes it.
class ScreenRecipeTestsScreen : public GUIFullscreenPopup {};

namespace {

class ScreenRecipeTests : public UICoreTest {};

TEST_F(ScreenRecipeTests, TheAddedScreenOpensByItsTypeAndClosesByTheBackKey) {
    const char* root = std::getenv("TEZRA_SCREEN_RECIPE_ROOT");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "run by scripts/tests/add-screen-test.sh";

    // The component's registration, as the module's Register...SceneComponents does it.
    Engine::ComponentRegistry::Register<ScreenRecipeTestsScreen>("ScreenRecipeTestsScreen");
    ASSERT_EQ(TypeRef::Of<ScreenRecipeTestsScreen>().name, "Brask.Tezra.UI.Tests.ScreenRecipeTestsScreen");

    Engine::Resources::SetRoot(root);
    UI::Initialize();
    EXPECT_EQ(UI::TemplatePath(TypeRef::Of<ScreenRecipeTestsScreen>()), "UI/ScreenRecipeTestsScreen");

    auto coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
    core.Initialize();
    IFullScreenPopupStack* stack = core.GetFullScreenPopupStack();
    ScreenRecipeTestsScreen* screen = stack->Show<ScreenRecipeTestsScreen>();
    ASSERT_NE(screen, nullptr);
    Run(10);
    EXPECT_TRUE(stack->IsOnTop(screen));
    TakeEvents();
    PressBack();
    Run(10);
    EXPECT_TRUE(stack->IsEmpty());
    const std::vector<std::string> events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "popped ScreenRecipeTestsScreen"), events.end());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
