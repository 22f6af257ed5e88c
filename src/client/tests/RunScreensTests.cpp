// The run's screens over a real UI core, as the run state calls them: the input switch, the popup
// stack's emptiness, the player info bar's state and the screen's sleep timeout are the UI core's
// and the engine's, and the error popup opens on the stack and calls back once it has gone.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/PlayerInfoWiring.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Screen.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/UICoreRunScreens.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra {
namespace {

// Runs the run screens against a real UI core published through the service locators, and reads
// the results back from the core, the popup stack and the engine's screen. The fixture publishes
// the event manager and coordinator, initializes the core, then publishes the core itself; each
// test makes its own screens object on top of that. Work that takes frames is stepped with Settle
// before it is checked.
class RunScreensTest : public ClientCommonsTests::FrameTest {
protected:
    RunScreensTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // This body runs before the members are destroyed, so the locators are cleared while the core
    // and event manager still exist.
    ~RunScreensTest() override {
        Engine::Screen::SetSleepTimeout(sleepTimeout);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    void Settle() {
        for (int i = 0; i < 50; ++i) Frame();
    }

    // Read before the constructor body and before a test can change it. The value belongs to the
    // engine, not the fixture, so the destructor puts it back for later tests.
    const int32_t sleepTimeout = Engine::Screen::SleepTimeout();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(RunScreensTest, TheInputSwitchIsTheUICoresAndOneOnUndoesAnyNumberOfOffs) {
    ASSERT_TRUE(core->IsGUIInteractionOn());
    {
        Run::UICoreRunScreens screens;
        screens.SetUserInteraction(false);
        EXPECT_FALSE(core->IsGUIInteractionOn());
        screens.SetUserInteraction(false);
        // Two offs precede this single on. A counter would still stand at one off here, so the
        // check below holds only for a plain switch.
        screens.SetUserInteraction(true);
        EXPECT_TRUE(core->IsGUIInteractionOn());
        // A surplus on must not be saved up either: the single off that follows has to turn input
        // off.
        screens.SetUserInteraction(true);
        EXPECT_TRUE(core->IsGUIInteractionOn());
        screens.SetUserInteraction(false);
        EXPECT_FALSE(core->IsGUIInteractionOn());
    }
    EXPECT_TRUE(core->IsGUIInteractionOn()) << "screens that go with the input off give it back";
}

TEST_F(RunScreensTest, TheErrorPopupOpensOnTheStackWhichIsThenNotEmptyAndClosingItCallsBackOnce) {
    Run::UICoreRunScreens screens;
    EXPECT_TRUE(screens.IsFullscreenPopupStackEmpty());
    // A count rather than a flag, so that a second callback would show as 2.
    int closed = 0;
    screens.ShowErrorPopup([&closed] { ++closed; });
    Settle();
    auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(screens.IsFullscreenPopupStackEmpty());
    EXPECT_EQ(closed, 0);
    ASSERT_NE(popup->OkButton(), nullptr);
    popup->OkButton()->PerformClick();
    // The callback and the emptied stack are checked only after these frames, since closing may
    // not finish within the click.
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(screens.IsFullscreenPopupStackEmpty());
}

TEST_F(RunScreensTest, ThePlayerInfoBarTakesTheRunsEndStatesAndTheSleepTimeoutReachesTheScreen) {
    core->SetPlayerInfoFactory(Client::MakePlayerInfoFactory(core));
    // The bar starts in InRun, so both end states checked below are real changes.
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::InRun, std::make_shared<UI::UIInteractionLayer>("Run"));
    Profile::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    Run::UICoreRunScreens screens;
    screens.SetPlayerInfoState(Run::PlayerInfoState::RunFailed);
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::RunFailed);
    screens.SetPlayerInfoState(Run::PlayerInfoState::RunComplete);
    EXPECT_EQ(info->CurrentState(), Profile::GUIPlayerInfoState::RunComplete);

    // Negative values must arrive unchanged too. Each value differs from the one before, so a call
    // that did nothing would fail by the second pass, where -1 would be read instead of -2.
    for (int32_t timeout : {-1, -2, 30}) {
        screens.SetSleepTimeout(timeout);
        EXPECT_EQ(Engine::Screen::SleepTimeout(), timeout);
    }
}

}  // namespace
}  // namespace Brask::Tezra
