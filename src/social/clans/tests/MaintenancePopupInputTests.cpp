// The maintenance popup over the UI core's input switch: the player can close it whatever turned
// the input off, and closing it gives the input back as its owners left it, changes they made
// while it was up included.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/EventSystem.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::SocialTests {
namespace {

// The screen under test is built without being given a core, so the fixture registers this one in
// the service locator. The destructor takes it out again, so no later test finds it there.
class MaintenancePopupInput : public UI::Tests::UICoreTest {
protected:
    MaintenancePopupInput() {
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~MaintenancePopupInput() override { ::ServiceLocator<UI::UICore>::SetService(nullptr); }

    UI::GUIErrorPopup* Popup() const { return core->GetFullScreenPopupStack()->Find<UI::GUIErrorPopup>(); }
    static bool InputOn() { return Engine::Widgets::EventSystem::InputEnabled(); }

    // Declared before `core`, whose initializer uses it, because members are built in the order of
    // declaration.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
};

// An owner holds the input off for as long as its InputActivationContext lives. Traced for the
// third row: the input starts off, the popup turns it on, the owner lets go meanwhile, and after
// the close it stays on. In the fourth row the owner's request has no visible effect until the
// popup closes, and then the input goes off.
TEST_F(MaintenancePopupInput, ItTakesInputWhileUpAndLeavesItAsItsOwnersLastAskedWhenClosed) {
    enum class Meanwhile { Nothing, OwnerLetsGo, OwnerTakesIt };
    struct Case {
        const char* name;
        bool offBefore;  // an owner has the input off when the popup opens
        Meanwhile meanwhile;
        bool onAfter;
    };
    const std::vector<Case> cases = {
        {"on throughout", false, Meanwhile::Nothing, true},
        {"off, its owner still holding it at the close", true, Meanwhile::Nothing, false},
        {"off, its owner letting go while the popup is up", true, Meanwhile::OwnerLetsGo, true},
        {"on, an owner turning it off while the popup is up", false, Meanwhile::OwnerTakesIt, false},
    };
    ASSERT_NE(core->PanewareEventSystem(), nullptr);
    for (const Case& c : cases) {
        std::unique_ptr<UI::InputActivationContext> owner;
        if (c.offBefore) owner = core->DisableUserInput();
        ASSERT_EQ(InputOn(), !c.offBefore) << c.name;

        bool closed = false;
        Social::UICoreServerErrorScreen().ShowMaintenancePopup([&closed] { closed = true; });
        Run(20);
        ASSERT_NE(Popup(), nullptr) << c.name;
        EXPECT_TRUE(InputOn()) << c.name << ": the player can close the popup";
        // Neither change may show yet. It counts only for the state after the close.
        if (c.meanwhile == Meanwhile::OwnerLetsGo) owner.reset();
        if (c.meanwhile == Meanwhile::OwnerTakesIt) owner = core->DisableUserInput();
        EXPECT_TRUE(InputOn()) << c.name << ": the popup keeps the input while it is up";

        Popup()->OkButton()->PerformClick();
        Run(20);
        EXPECT_TRUE(closed) << c.name;
        EXPECT_EQ(Popup(), nullptr) << c.name;
        EXPECT_EQ(InputOn(), c.onAfter) << c.name << ": as the owners asked";
        // Ends the row with nothing held, so the next one starts with the input on. Resetting an
        // empty pointer does nothing, which covers the row without an owner.
        owner.reset();
        EXPECT_TRUE(InputOn()) << c.name << ": back once every owner has let go";
    }
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
