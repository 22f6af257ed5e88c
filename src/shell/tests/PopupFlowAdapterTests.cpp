/*
 * Checks two adapters that let the start screen use popups of the UI core: one for the advisor
 * bird, one for the connecting popup. Calls go in through the adapter and the results are read
 * from the UI core's own objects. Showing and hiding are animated, so frames are run between a
 * call and its check, and the tasks returned by the adapters tell when the hiding is over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "runtime/tasks/Task.h"
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"
#include "shell/map_menu/ConnectingPopupPresenterAdapter.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::StartScreen::Testing {
namespace {

class PopupFlowAdapterTest : public UI::Tests::UICoreTest {
protected:
    PopupFlowAdapterTest() {
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
        localization->texts["Advice-Key"] = "Go to the map";
    }
    // The locator is global, so the core is taken out again; otherwise a later test could find the
    // core of a fixture that is gone.
    ~PopupFlowAdapterTest() override { ::ServiceLocator<UI::IUICore>::SetService(nullptr); }

    int32_t ConnectingPopups() const {
        return static_cast<int32_t>(Engine::Object::FindObjectsOfType<UI::GUIConnectingPopup>(true).size());
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Must stay below the coordinator: members are initialised in the order of declaration, and
    // this one is built from it.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

// The key is localised and handed to the UI core's advisor with its side and character; the
// wait for the bird to hide ends only once Hide has let it jump out.
TEST_F(PopupFlowAdapterTest, TheAdvisorSaysTheLocalisedKeyAndTheWaitEndsOnceItHasHidden) {
    AdvisoryBird::AdvisoryBirdPresenterAdapter presenter(core, localization);
    UI::GUIAdvisorCharacter* advisor = core->Advisor();
    ASSERT_NE(advisor, nullptr);
    presenter.Show("Advice-Key", 100.0f, AdvisorSide::Left, "Lyssa", std::nullopt);
    Run(60);
    EXPECT_EQ(advisor->CurrentText(), "Go to the map");
    EXPECT_EQ(advisor->CurrentSide(), UI::GUIAdvisorCharacter::Side::Left);
    EXPECT_EQ(advisor->CurrentCharacter(), "Lyssa");
    EXPECT_TRUE(advisor->IsOnScreenOrAnimating());

    Runtime::Task<void> hidden = presenter.WaitUntilBirdHides();
    // Frames pass without a call to Hide, which shows that the wait doesn't end through time
    // alone.
    Run(5);
    EXPECT_FALSE(hidden.IsCompleted()) << "the bird is still on screen";
    presenter.Hide();
    Run(120);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FALSE(advisor->IsOnScreenOrAnimating());
}

TEST_F(PopupFlowAdapterTest, WithoutAnAdvisorNothingIsSaidAndNothingIsAwaited) {
    // With a null core there is no advisor to reach. Each call must then do nothing, and the wait
    // must be complete from the start, or a caller awaiting it would never go on.
    AdvisoryBird::AdvisoryBirdPresenterAdapter presenter(nullptr, localization);
    presenter.ShowLocalized("Hello", 3.0f, AdvisorSide::Right, "DarEzid", std::nullopt);
    presenter.Hide();
    EXPECT_TRUE(presenter.WaitUntilBirdHides().IsCompletedSuccessfully());
    EXPECT_TRUE(AdvisoryBird::AdvisoryBirdPresenterFactory().Create() != nullptr);
}

// Two shows make one popup; hiding completes once its closing tween has run, and hiding with no
// popup completes at once.
TEST_F(PopupFlowAdapterTest, TheConnectingPopupIsShownOnceAndHiddenWithItsTween) {
    ConnectingPopupPresenterAdapter presenter(core);
    EXPECT_TRUE(presenter.Hide().IsCompletedSuccessfully()) << "nothing shown";
    presenter.Show();
    presenter.Show();
    EXPECT_EQ(ConnectingPopups(), 1);
    // Objects and stack entries are counted separately, since a second Show could add to one
    // without the other.
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 1);
    // Gives the popup time to open, so that Hide starts from a popup already on screen.
    Run(30);
    Runtime::Task<void> hidden = presenter.Hide();
    EXPECT_FALSE(hidden.IsCompleted()) << "the tween runs first";
    Run(30);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_TRUE(core->GetFullScreenPopupStack()->IsEmpty());

    // The adapter must have let go of the closed popup by now; if it still counted as shown, this
    // call would add nothing to the stack.
    presenter.Show();
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 1) << "a new popup after the last was hidden";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen::Testing
