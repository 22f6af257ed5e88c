// The clan climb's info popup from its shipped template on a real UI core: launching it opens the
// popup with its go button bound, and the go button closes it and ends the launch.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "events/core/clan_climb/ClanClimbInfo.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace ClanClimbInfoTemplateTestsInfo = ::Brask::Tezra::Events::ClanClimb::UI::Info;

// Launches the info popup through its factory on a real UI core and follows one launch from
// opening to its end. The launch task is the thread through the test: it stays pending while the
// popup is on the stack and completes after the go button is clicked. The fixture must publish its
// services and initialize the core before the launcher is made, since the launcher's factory is
// given the core's popup stack.
class ClanClimbInfoTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    ClanClimbInfoTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        // Scene components and the UI come before the core, which is initialized on top of them.
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    // Empties the static service slots so that the next test does not meet a core or event manager
    // from this one.
    ~ClanClimbInfoTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(ClanClimbInfoTemplateTest, TheLaunchOpensThePopupAndItsGoButtonClosesItAndEndsTheLaunch) {
    // The pointer targets the stack but shares ownership of the core, so the core lives as long as
    // the adapter does.
    auto stack = std::make_shared<UI::PopupStackAdapter>(
        std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack()));
    ClanClimbInfoTemplateTestsInfo::ClanClimbInfoLauncher launcher(
        std::make_shared<ClanClimbInfoTemplateTestsInfo::ClanClimbInfoFactory>(stack));

    Runtime::Task<void> launch = launcher.LaunchAsync();
    // A launch that fails straight away is caught here, before frames are spent on it.
    ASSERT_FALSE(launch.IsFaulted());
    // A fixed number of frames, because the launch is expected to stay open and there is no
    // completion to wait for.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(launch.IsCompleted());
    EXPECT_TRUE(stack->IsOnStack<ClanClimbInfoTemplateTestsInfo::ClanClimbInfoView>());

    auto* view = Engine::Object::FindObjectOfType<ClanClimbInfoTemplateTestsInfo::ClanClimbInfoView>(true);
    ASSERT_NE(view, nullptr);
    // The button reference is filled from the template, so null here would mean that the binding
    // failed. The name check below makes sure it is bound to the right object.
    ASSERT_NE(view->goButton.Get(), nullptr);
    EXPECT_EQ(view->goButton->GameObject()->Name(), "Go");
    view->goButton->PerformClick();
    // The launch ends some frames after the click, and the limit of 50 turns a launch that never
    // ends into a failed assertion.
    for (int i = 0; i < 50 && !launch.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_FALSE(stack->IsOnStack<ClanClimbInfoTemplateTestsInfo::ClanClimbInfoView>());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
