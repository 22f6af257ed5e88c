// The lift dial: label texts, speed lines and colours for ordinary and express redraws, one floor
// step on the frame clock, and the jackpot disco.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace EngineTests;

// Builds a dial from freshly made engine objects and reads back what it draws. A test calls Build
// first, because the widget pointers stay null and the two vectors empty until then; after that
// Text, Colour and Line look up label, background sprite and speed line by the same index. Sounds
// and reached floors are read from what the bus recorded, and time passes only when a test runs
// frames on the loop.
class ElevatorFloorIndicatorTest : public EngineTest {
protected:
    // Index i means the same label in both lists: the floor object carries the Label, its child
    // carries the Sprite, and the speed line is an object of its own. The lists are handed to the
    // dial first and kept in the fixture afterwards for the readers below.
    void Build(int32_t labels) {
        std::vector<Engine::Ref<Engine::GameObject>> floors;
        std::vector<Engine::Ref<Engine::GameObject>> lines;
        for (int32_t i = 0; i < labels; ++i) {
            auto* floor = Make("floor" + std::to_string(i));
            floor->AddComponent<Engine::Widgets::Label>();
            auto* background = Make("bg" + std::to_string(i));
            background->Transform()->SetParent(floor->Transform());
            background->AddComponent<Engine::Widgets::Sprite>();
            floors.emplace_back(floor);
            lines.emplace_back(Make("line" + std::to_string(i)));
        }
        center = Make("center")->Transform();
        background = MakeWith<Engine::Widgets::Texture>("background");
        panel = Make("panel");
        glow = Make("glow");
        dial = MakeWith<ElevatorFloorIndicator>("dial");
        dial->SetEventManager(bus);
        dial->SetParts(floors, lines, center, background, panel, glow);
        floorObjects = floors;
        speedLines = lines;
    }
    std::string Text(size_t i) { return floorObjects[i].Get()->GetComponent<Engine::Widgets::Label>()->Text(); }
    // The sprite sits on the child object that Build hangs under the label's object, so the search
    // has to go through the children.
    Engine::Color Colour(size_t i) {
        return floorObjects[i].Get()->GetComponentInChildren<Engine::Widgets::Sprite>(true)->Color();
    }
    bool Line(size_t i) { return speedLines[i].Get()->ActiveSelf(); }

    // Must stay declared above the two recorders: members are initialised in order of declaration,
    // and both call Record on this bus.
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<std::vector<RezidEdUrereruAudioActionsEventArgs>> sounds =
        bus->Record<RezidEdUrereruAudioActionsEventArgs>();
    std::shared_ptr<std::vector<RezidEdUrereruABTestAudioActionsEventArgs>> floorsReached =
        bus->Record<RezidEdUrereruABTestAudioActionsEventArgs>();
    ElevatorFloorIndicator* dial = nullptr;
    Engine::Transform* center = nullptr;
    Engine::Widgets::Texture* background = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* glow = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> floorObjects;
    std::vector<Engine::Ref<Engine::GameObject>> speedLines;
};

TEST_F(ElevatorFloorIndicatorTest, ComesToLifeWithTheDiscoOff) {
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    // This dial gets no SetEventManager call, so the locator has to hold the bus while the
    // component is made. It is emptied right afterwards so that dials built by other tests do not
    // find this bus.
    auto* fresh = MakeWith<ElevatorFloorIndicator>("fresh");
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    EXPECT_FALSE(fresh->IsJackpotDiscoActive());
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(sounds->at(0).EventName, "JackpotDisco");
    EXPECT_FALSE(sounds->at(0).IsEntering);
}

TEST_F(ElevatorFloorIndicatorTest, OrdinaryRedrawNumbersBlanksAboveTheTopAndColoursJackpots) {
    Build(12);
    // Twelve labels from floor 0 cover floors 0 to 11, one more than the top floor 10, so label 11
    // has no floor to show. Floor 5 meets only the regular period, and floor 10 meets both.
    RezidEdUrereruConfiguration config;
    config.AmountOfFloors = 10;
    config.RegularJackpotPeriod = 5;
    config.SuperJackpotPeriod = 10;
    dial->Init(config);  // floors 0 to 11
    EXPECT_EQ(Text(0), "B");
    EXPECT_FALSE(Line(0));
    EXPECT_EQ(Text(1), "1");
    EXPECT_EQ(Text(9), "9");
    EXPECT_FALSE(Line(9));
    EXPECT_EQ(Text(11), "");
    EXPECT_FALSE(Line(11));
    const Engine::Color regular{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    const Engine::Color super{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    EXPECT_EQ(Colour(1), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Colour(5), regular);
    EXPECT_EQ(Colour(10), super);  // both periods divide it: the super colour wins
    // A floor above the top keeps the default colour.
    config.AmountOfFloors = 4;
    // With the top at 4, label 5 still stands for floor 5, a multiple of the regular period 5, yet
    // it must be neither numbered nor coloured.
    dial->Init(config);
    EXPECT_EQ(Text(5), "");
    EXPECT_EQ(Colour(5), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    // The floor is stored without touching the labels, so label 0 still reads "B"; only SetFloor
    // redraws and makes it "3".
    dial->SetFloorWithoutRefresh(3);
    EXPECT_EQ(Text(0), "B");
    dial->SetFloor(3);
    EXPECT_EQ(Text(0), "3");
}

TEST_F(ElevatorFloorIndicatorTest, AnExpressStepBlanksTheMiddleOfTheRideAndAnExtraFloorBlanksAll) {
    Build(22);
    dial->SetEventManager(bus);
    dial->Init(RezidEdUrereruConfiguration{});
    dial->SetFloor(7);
    // The step from 7 to 8 lasts 0.1 seconds. The coroutine runs up to its first wait at once,
    // which is why the glow is already on before a frame has passed.
    dial->StartCoroutine(dial->TransitionToNextFloor(0.1f, 30, false));
    EXPECT_TRUE(glow->ActiveSelf());
    loop.RunFrames(2, kFrame);
    EXPECT_GT(center->LocalEulerAngles().z, 1.0f);  // turning
    // Starting the coroutine counts as the first step and the two frames add two more, so the
    // offset is 3 * 0.02 / 0.1 = 0.6.
    EXPECT_NEAR(background->UvRect().y, 3.0f * 0.02f / 0.1f, 1e-4f);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(dial->ActiveFloor(), 8);
    ASSERT_EQ(floorsReached->size(), 1u);
    EXPECT_EQ(floorsReached->at(0).CurrentFloor, 8);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(center->LocalRotation(), Engine::Quaternion::Identity());
    // Labels now show floors 8 to 29.
    EXPECT_EQ(Text(0), "8");
    EXPECT_FALSE(Line(0));
    // With floor 30 as the target, the last four labels, 26 to 29, keep their numbers, as does the
    // current floor 8. Everything between is blank with its speed line on, which is labels 1 to
    // 17.
    for (int32_t n = 9; n <= 25; ++n) {
        EXPECT_EQ(Text(n - 8), "") << n;
        EXPECT_TRUE(Line(n - 8)) << n;
    }
    EXPECT_EQ(Text(26 - 8), "26");
    EXPECT_FALSE(Line(26 - 8));
    EXPECT_EQ(Text(29 - 8), "29");

    // Passing true extends the blanking: from floor 9, label 20 stands for 29, which the step
    // before still numbered.
    dial->StartCoroutine(dial->TransitionToNextFloor(0.02f, 30, true));
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(dial->ActiveFloor(), 9);
    EXPECT_EQ(Text(20), "");
    EXPECT_TRUE(Line(20));
    // An ordinary redraw never blanks a floor.
    dial->SetFloor(9);
    EXPECT_EQ(Text(0), "9");
    EXPECT_FALSE(Line(0));
}

TEST_F(ElevatorFloorIndicatorTest, TheDiscoFlickersOnTheFirstFrameAndSoundsOnAndOff) {
    Build(1);
    background->SetUvRect(Engine::Rect(0.0f, 2.0f, 1.0f, 1.0f));
    dial->SetJackpotDiscoActive(true);
    EXPECT_TRUE(panel->ActiveSelf());
    // Only the switch-on is recorded, because Build made the dial before handing it the bus.
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(sounds->at(0).EventName, "JackpotDisco");
    EXPECT_TRUE(sounds->at(0).IsEntering);
    EXPECT_FLOAT_EQ(sounds->at(0).Delay, 0.0f);
    loop.RunFrames(1, kFrame);
    // The offset of 2 set above is a marker that the flicker overwrites with 0. The x value is
    // checked only for its range, 0 to 1.
    EXPECT_FLOAT_EQ(background->UvRect().y, 0.0f);
    EXPECT_GE(background->UvRect().x, 0.0f);
    EXPECT_LE(background->UvRect().x, 1.0f);
    dial->SetJackpotDiscoActive(false);
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_EQ(sounds->size(), 2u);
    EXPECT_FALSE(sounds->at(1).IsEntering);
    // The marker is put back so that a flicker still running after the switch-off would show as a
    // changed y.
    background->SetUvRect(Engine::Rect(0.0f, 2.0f, 1.0f, 1.0f));
    loop.RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(background->UvRect().y, 2.0f);  // no flicker while off
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
