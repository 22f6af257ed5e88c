/*
 * Sends scripted gamepad input through the engine loop and checks which events the input component
 * puts on the event bus, and in which order. The fixture registers a recording bus with the
 * service locator, which is where the component's events arrive. The one test covers a button that
 * reports on release, a directional button that reports at once and a power button with a hold,
 * then destroys the component and creates it again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/ScriptedInput.h"
#include "platform/input/GameInputBehaviour.h"
#include "ui/ports/shell/OutInput.h"

namespace {

using namespace Brask::Tezra;
using Engine::GamepadButton;
using Engine::ScriptedInput;
using Platform::Input::GameInputBehaviour;
using StartScreen::OnOutInputEvent;
using StartScreen::OutInputType;

// Records every OnOutInputEvent sent.
class RecordingBus final : public GameStates::IEventManager {
public:
    std::vector<OutInputType> sent;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The event arrives as an untyped pointer, so the cast is valid only after the type
        // matches. Type records are compared by address, and other events are dropped.
        if (&type == &Runtime::TypeOf<OnOutInputEvent>()) {
            sent.push_back(static_cast<const OnOutInputEvent*>(event)->inputType);
        }
    }
    // Handlers are not stored, so they all share key 1 and nothing sent is delivered to them.
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 1; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey) override {}
};

class GameInputBehaviourTest : public EngineTests::EngineTest {
protected:
    // The bus member is initialised before this body runs, so a live object is registered. The
    // destructor clears the slot so that later tests do not find this bus.
    GameInputBehaviourTest() { ::ServiceLocator<GameStates::IEventManager>::SetService(bus); }
    ~GameInputBehaviourTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }
    std::shared_ptr<RecordingBus> bus = std::make_shared<RecordingBus>();
    ScriptedInput input;
};

TEST_F(GameInputBehaviourTest, TheEnginesPadReachesTheBusThroughTheOneComponent) {
    GameInputBehaviour* system = GameInputBehaviour::Bootstrap();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GameInputBehaviour::Bootstrap(), system) << "one component for the process";

    int32_t frame = ScriptedInput::NextFrame();
    input.GamepadConnected(frame, true);
    // Press and release fall in separate frames after the connection. A sends nothing on the way
    // down; its release sends the up event and then the short press.
    input.GamepadButtonDown(frame + 1, GamepadButton::A);
    input.GamepadButtonUp(frame + 2, GamepadButton::A);
    StepTo(frame + 3);
    EXPECT_EQ(bus->sent, (std::vector<OutInputType>{OutInputType::InputPressAUp, OutInputType::InputShortPressA}));

    // The directional pad's press is sent in the frame it goes down.
    bus->sent.clear();
    frame = ScriptedInput::NextFrame();
    input.GamepadButtonDown(frame, GamepadButton::DPadLeft);
    StepTo(frame);
    EXPECT_EQ(bus->sent, (std::vector<OutInputType>{OutInputType::InputPressLeft}));
    input.GamepadButtonUp(frame + 1, GamepadButton::DPadLeft);
    StepTo(frame + 1);
    // The list was not cleared after the press, so the first entry is the one already checked and
    // the release added two.
    EXPECT_EQ(bus->sent, (std::vector<OutInputType>{OutInputType::InputPressLeft, OutInputType::InputPressLeftUp,
                                                    OutInputType::InputShortPressLeft}));

    // Joystick button 12 is the power button: held past 2.5 s of game time it sends one hold.
    bus->sent.clear();
    frame = ScriptedInput::NextFrame();
    input.GamepadButtonDown(frame, GamepadButton::JoystickButton12);
    input.GamepadButtonUp(frame + 150, GamepadButton::JoystickButton12);  // 3 s of 20 ms frames
    StepTo(frame + 151);
    // The button is down for 150 * 20 ms = 3 s, past the 2.5 s limit. The hold is sent once, not
    // per frame, and the release then brings no short press.
    EXPECT_EQ(bus->sent,
              (std::vector<OutInputType>{OutInputType::InputHoldPressPower, OutInputType::InputPressPowerUp}));

    // Destruction empties the instance at once, so the next Bootstrap creates a component instead
    // of returning the destroyed one.
    Engine::Object::DestroyImmediate(system->GameObject());
    EXPECT_EQ(GameInputBehaviour::Instance(), nullptr);
    GameInputBehaviour* next = GameInputBehaviour::Bootstrap();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(GameInputBehaviour::Instance(), next);
}

}  // namespace
