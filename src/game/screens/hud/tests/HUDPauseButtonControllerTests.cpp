// The pause button: its press paths and its real-time steps in step with the pause menu.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

using StartScreen::OnOutInputEvent;
using StartScreen::OutInputType;

// Each test gets a fresh button wired to a real event manager and UI coordinator. Input arrives as
// sent events, sent messages or clicks, and results are read from the opened counter and the
// button object's active flag.
class HUDPauseButtonControllerTests : public ::testing::Test {
protected:
    HUDPauseButtonControllerTests() {
        // OutInput holds static state, including PopUpStack, so a popup left by an earlier test
        // would otherwise still be there for this one.
        StartScreen::OutInput::ResetForTests();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        Engine::GameObject* anchor = Engine::GameObject::Create(HUDPauseButtonController::AnchorObjectName);
        // The anchor stays inactive until m_pauseButton is assigned, so the controller is
        // activated with its button already in place.
        anchor->SetActive(false);
        pause = anchor->AddComponent<HUDPauseButtonController>();
        Engine::GameObject* buttonObject = Engine::GameObject::Create("PauseButton");
        buttonObject->Transform()->SetParent(anchor->Transform(), false);
        pause->m_pauseButton = buttonObject->AddComponent<UI::GUI::Button>();
        anchor->SetActive(true);
        pause->Init(layer, [this] { ++opened; });
        pause->SetEnabled(true);
    }
    // The time scale is global, and a test that leaves it at 0 would freeze scaled time for the
    // next one. This body runs before the members are destroyed, so the locators are cleared while
    // both services still exist.
    ~HUDPauseButtonControllerTests() override {
        Engine::Time::SetTimeScale(1.0f);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // Reads the button's own flag, so the anchor's active state does not affect the result.
    bool ButtonShown() const { return pause->m_pauseButton->GameObject()->ActiveSelf(); }
    // Each frame advances 0.05 s, so 20 frames make one second.
    void Frames(int32_t count) { loop.RunFrames(count, 0.05); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("InGame");
    // Not owned here: the pointer dangles once its game object is destroyed.
    HUDPauseButtonController* pause = nullptr;
    int opened = 0;
};

TEST_F(HUDPauseButtonControllerTests, AMenuSlidingInHidesTheButtonAfterThreeQuartersOfItsRealTime) {
    // With scaled time stopped, the steps below can only progress on real time.
    Engine::Time::SetTimeScale(0.0f);
    events->Send(PauseMenuAnimatingEventArgs{true, 0.4f});
    // The hide is due at 0.75 * 0.4 = 0.3 s, so the two checks fall on either side of it, at 0.25
    // s and 0.35 s.
    Frames(5);  // 0.25 s
    EXPECT_TRUE(ButtonShown());
    Frames(2);  // 0.35 s
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(pause->PendingSteps(), 0u);

    events->Send(PauseMenuAnimatingEventArgs{false, 0.4f});
    Frames(1);  // 0.05 s
    EXPECT_FALSE(ButtonShown());
    Frames(2);  // 0.15 s, past the quarter of 0.4 s
    EXPECT_TRUE(ButtonShown());
}

TEST_F(HUDPauseButtonControllerTests, ClosingTheMenuBeforeTheHideCancelsItAndAZeroTimeAppliesAtOnce) {
    events->Send(PauseMenuAnimatingEventArgs{true, 1.0f});
    Frames(2);
    events->Send(PauseMenuAnimatingEventArgs{false, 1.0f});
    // These 40 frames cover 2 s, well past the 0.75 s at which the hide would have run.
    Frames(40);
    EXPECT_TRUE(ButtonShown()) << "the cancelled hide never runs";
    EXPECT_EQ(pause->PendingSteps(), 0u);

    events->Send(PauseMenuAnimatingEventArgs{true, 0.0f});
    // No frame runs between the send and this check, so the hide must happen inside Send.
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HUDPauseButtonControllerTests, StartOnAnEnabledButtonWithNoPanelOpenAndTheAlarmOpenTheMenu) {
    events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressStart));
    EXPECT_EQ(opened, 1);
    events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressA));
    EXPECT_EQ(opened, 1) << "only Start pauses";

    // The payload travels as a pointer to std::any, so the local must outlive the call.
    const std::any message = std::string("alarm");
    EXPECT_TRUE(pause->ReceiveMessage("OnAlarmTriggered", &message));
    EXPECT_EQ(opened, 2);

    StartScreen::OutInput::PopUpStack.emplace_back(Engine::GameObject::Create("SomePopup"));
    events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressStart));
    EXPECT_EQ(opened, 2) << "a popup owns the keys";
    // Unless the popup is cleared, it could by itself explain the ignored Start below, and the
    // disabled case would prove nothing.
    StartScreen::OutInput::ResetForTests();

    pause->SetEnabled(false);
    EXPECT_FALSE(pause->IsPauseEnabled());
    events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressStart));
    EXPECT_EQ(opened, 2) << "a disabled button ignores Start";
}

TEST_F(HUDPauseButtonControllerTests, WithoutACallbackAClickStillFinishesAndADestroyedButtonHearsNothing) {
    pause->m_pauseButton->PerformClick();
    Frames(1);
    EXPECT_EQ(opened, 1);
    pause->Init(layer, nullptr);
    pause->m_pauseButton->PerformClick();
    // A frame runs after each click before the counter is checked.
    Frames(1);
    EXPECT_EQ(opened, 1);
    // The empty press finished its operation, so the layer takes the next click.
    pause->Init(layer, [this] { ++opened; });
    pause->m_pauseButton->PerformClick();
    Frames(1);
    EXPECT_EQ(opened, 2);

    // From here pause must not be dereferenced, so the check relies on opened alone. The zero-time
    // event needs no frames, because a handler still subscribed would act during Send.
    Engine::Object::DestroyImmediate(pause->GameObject());
    events->Send(OnOutInputEvent::CreatePressEvent(OutInputType::InputShortPressStart));
    events->Send(PauseMenuAnimatingEventArgs{true, 0.0f});
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
