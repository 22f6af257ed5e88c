// The shipped tutorial overlay: the provider builds it from its mapped template under the UI root
// with its parts bound, and the game's handle closes it once and then reads it as gone; a pause
// overlay that offers its tap area closes through it on the player's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/FeatureInitializers.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScriptedInput.h"
#include "game/orchestration/events/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "platform/input/GameInputBehaviour.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Runs the tutorial overlay through the handle its provider returns, and also checks which
// automation steps are registered. The fixture publishes one event manager, one coordinator and
// one UI core through the service locator before each test and withdraws them afterwards. An
// overlay test creates a screen under the core's root, sets it up with Init, closes it through a
// click or an input, and steps frames before it counts the callbacks. The registration test steps
// no frames and compares lists of names instead.
class TutorialScreenTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    TutorialScreenTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // By this line the event manager and the coordinator are published. The core is offered as
        // root provider only after it has initialized, so keep this order when adding services.
        core->Initialize();
        ::ServiceLocator<UI::IUIRootProvider>::SetService(core);
    }
    // The locator is reached through static calls, so a service left in it would outlive the
    // fixture. The services are withdrawn in the reverse of the order they were set, while the
    // members still hold them.
    ~TutorialScreenTemplateTests() override {
        ::ServiceLocator<UI::IUIRootProvider>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(TutorialScreenTemplateTests, TheProviderBuildsTheOverlayUnderTheUIRootAndItsHandleClosesItOnce) {
    StartScreen::Tutorials::TutorialScreenProvider provider;
    EXPECT_EQ(provider.FindInScene(), nullptr);
    std::shared_ptr<StartScreen::GUITutorialScreen> handle = provider.CreateUnderUIRoot();
    ASSERT_NE(handle, nullptr);
    // The cast is unchecked: it holds only while the provider hands out a TutorialScreenHandle
    // behind the general handle type.
    auto* screen = static_cast<StartScreen::Tutorials::TutorialScreenHandle&>(*handle).Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Transform()->Parent(), core->UIRoot());
    for (bool bound :
         {screen->Pointer() != nullptr, screen->ZivTips() != nullptr, screen->Message() != nullptr,
          screen->Highlight() != nullptr, screen->Highlight()->Clip() != nullptr, screen->CloseButton() != nullptr}) {
        EXPECT_TRUE(bound);
    }
    // The pause test passes the opposite flags, (true, false, 0.0f, true), and there the close
    // button is hidden and a tap area exists.
    handle->Init(false, true, 0.0f, false);
    EXPECT_NE(provider.FindInScene(), nullptr);

    // Both callbacks write to one list, so the final comparison checks their order as well as
    // their number.
    std::vector<std::string> calls;
    handle->SetClose([&] { calls.push_back("close"); });
    handle->SetExited([&] { calls.push_back("exited"); });
    // Two clicks without a frame between them: the second arrives when the first has already
    // closed the screen and must add nothing to `calls`.
    handle->CloseButton_Click();
    handle->CloseButton_Click();
    // The handle and the provider must report the screen gone at once, before another frame runs.
    // The callbacks are compared only after a frame, so a late or repeated one would show up.
    EXPECT_TRUE(handle->IsDestroyed());
    EXPECT_EQ(provider.FindInScene(), nullptr);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "exited"}));
    handle->CloseButton_Click();  // a gone screen does nothing
    EXPECT_EQ(calls.size(), 2u);
}

// As the pause step opens it: blocking, no close button but the tap area, which stands at the
// bottom-centre marker when no target is given. A tap on the area, the gamepad's A button or the
// back key closes it; a tap elsewhere does not.
TEST_F(TutorialScreenTemplateTests, ThePauseOverlaysTapAreaAtTheBottomCentreClosesItOnTheClosingInputs) {
    Engine::ScriptedInput input;
    Platform::Input::GameInputBehaviour::Bootstrap();
    // Scripted input is booked for a coming frame, so the connection takes effect only through the
    // Frame() below. It is done once, ahead of the loop, and serves all three passes.
    input.GamepadConnected(Engine::ScriptedInput::NextFrame(), true);
    Frame();
    enum class Way { Tap, AButton, BackKey };
    for (Way way : {Way::Tap, Way::AButton, Way::BackKey}) {
        // A failure shows the pass by number: 0 for the tap, 1 for the A button, 2 for the back
        // key.
        SCOPED_TRACE(static_cast<int>(way));
        StartScreen::Tutorials::TutorialScreenProvider provider;
        std::shared_ptr<StartScreen::GUITutorialScreen> handle = provider.CreateUnderUIRoot();
        ASSERT_NE(handle, nullptr);
        auto* screen = static_cast<StartScreen::Tutorials::TutorialScreenHandle&>(*handle).Screen();
        ASSERT_NE(screen, nullptr);
        int closed = 0;
        // The callback refers to this pass's counter, so it must not be called once the pass has
        // ended.
        screen->Close = [&closed] { ++closed; };
        screen->Init(true, false, 0.0f, true);
        screen->PlaceTapAreaAtTransform(nullptr, 0.0f);
        EXPECT_FALSE(screen->CloseButton()->GameObject()->ActiveInHierarchy());
        ASSERT_NE(screen->TapArea(), nullptr);
        UI::GUI::Button* tap = screen->TapArea()->CloseButton();
        ASSERT_NE(tap, nullptr);
        EXPECT_TRUE(tap->GameObject()->ActiveInHierarchy());
        Engine::Transform* marker = screen->Transform()->Find("BottomCenterMarker");
        ASSERT_NE(marker, nullptr);
        Frame();
        EXPECT_NEAR(tap->Transform()->Position().x, marker->Position().x, 0.01f);
        EXPECT_NEAR(tap->Transform()->Position().y, marker->Position().y, 0.01f);
        // One camera, chosen by the button's layer, converts both the overlay's position and the
        // button's into screen points below.
        Engine::Camera* camera = Engine::Camera::FindForLayer(tap->GameObject()->Layer());
        ASSERT_NE(camera, nullptr);

        switch (way) {
            case Way::Tap: {
                const Engine::Vector3 away = camera->WorldToScreenPoint(screen->Transform()->Position());
                // The point lies 200 pixels above the overlay's own position: if that projects to
                // (400, 300), the tap goes to (400, 500).
                input.Tap(Engine::ScriptedInput::NextFrame(), {away.x, away.y + 200.0f});
                // The tap has to play out before the count is read, or the expected zero would
                // prove nothing.
                Frames(3);
                EXPECT_EQ(closed, 0) << "a tap above the area";
                const Engine::Vector3 at = camera->WorldToScreenPoint(tap->Transform()->Position());
                input.Tap(Engine::ScriptedInput::NextFrame(), {at.x, at.y});
                break;
            }
            case Way::AButton: {
                // With a next frame of 10, the button goes down in 10 and up in 11. The three
                // frames stepped after the switch take in both and one more.
                const int32_t frame = Engine::ScriptedInput::NextFrame();
                input.GamepadButtonDown(frame, Engine::GamepadButton::A);
                input.GamepadButtonUp(frame + 1, Engine::GamepadButton::A);
                break;
            }
            case Way::BackKey:
                // The event goes straight to the manager the fixture published, without passing
                // through the scripted input.
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
                break;
        }
        Frames(3);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(handle->IsDestroyed());
        // A failed expectation does not end the pass, so an overlay that stayed open is removed
        // here. Its callback is dropped first because it refers to `closed`, and the next pass
        // then starts without the old overlay.
        if (!handle->IsDestroyed()) {
            handle->SetClose(nullptr);
            handle->Destroy();
        }
        Frame();
    }
}

TEST_F(TutorialScreenTemplateTests, TheAutomationInitializerRegistersTheTutorialStepsOnceInTheirOrder) {
    StartScreen::AutomationAction::Init();
    // Names already present after Init are counted so they can be cut off later: with 4 of them,
    // the tutorial steps start at index 4.
    const size_t framework = StartScreen::AutomationAction::RegisteredNames().size();
    // The second run must add nothing; repeated names would lengthen the slice compared below.
    // Each task must also be complete on return, as no frame is stepped for it.
    for (int run = 0; run < 2; ++run) {
        auto initialized = Bootstrap::AutomationInitializer().InitializeAsync();
        EXPECT_TRUE(initialized.IsCompletedSuccessfully());
    }
    const std::vector<std::string> names = StartScreen::AutomationAction::RegisteredNames();
    const std::vector<std::string> tutorial(names.begin() + static_cast<std::ptrdiff_t>(framework), names.end());
    // Comparing whole vectors fixes the order and the number of the 16 names, so a new step has to
    // be entered here at its place of registration.
    EXPECT_EQ(tutorial, (std::vector<std::string>{"CardPile", "TutorialPause", "TutorialHighlight", "TutorialSlingshot",
                                                  "TutorialZiv", "TutorialAimZiv", "TutorialSelectCard", "TutorialAim",
                                                  "SetBool", "SpellTutorial", "TutorialLabel", "TutorialInitSpell",
                                                  "TutorialSpellSwap", "SpellSwapContext", "TutorialFastForward",
                                                  "TutorialSelectCardOrAnyValidAction"}));
    // A listed name is not enough: each must also yield an action when asked for by that name.
    for (const std::string& name : tutorial) EXPECT_NE(StartScreen::AutomationAction::Create(name), nullptr) << name;
    StartScreen::AutomationAction::Init();
}

}  // namespace
}  // namespace Brask::Tezra
