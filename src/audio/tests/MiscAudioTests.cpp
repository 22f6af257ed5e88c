/*
 * Sends game events through the inherited bus to a MiscAudio handler and compares the text lines
 * that the inherited manager collects, such as "Play Misc/FanLoop @A", with the expected ones.
 * Since whole lists are compared, an extra, missing or reordered audio call fails a test. Several
 * tests clear the list after their setup, so that only the calls under test remain. The handler
 * keeps state between events, such as the running fans and the loops now playing, so the order of
 * the sends within a test matters.
 */
#include <gtest/gtest.h>

#include "audio/handlers/MiscAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Screen.h"
#include "events/currency/wheels/RewardWheel.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"
#include "game/screens/run_end/RunCompleted.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::MiscAudio;
using Run::ClassicCameraState;

class MiscAudioTest : public HandlerTest {
protected:
    // The camera goes in first because fans are panned by their position in its viewport.
    MiscAudioTest() {
        AddMainCamera();
        audio.RegisterEventHandlers(bus);
    }
    // The handler leaves the bus here, before the member audio is destroyed, so the bus keeps no
    // registration for a dead handler.
    ~MiscAudioTest() override { audio.RemoveEventHandlers(bus); }

    // A fan at horizontal viewport position `viewportX`.
    Engine::GameObject* Fan(const std::string& name, float viewportX = 0.5f) {
        Engine::GameObject* fan = Make(name);
        // Turns a viewport fraction into a world x, for a view 200 units wide and centred on zero:
        // 0.5 gives 0, 1.0 gives 100 and -0.2 gives -140, which lies off the left edge.
        fan->Transform()->SetPosition(Engine::Vector3(viewportX * 200.0f - 100.0f, 0.0f, 0.0f));
        return fan;
    }
    void Start(Engine::GameObject* fan) { bus.Send(Run::StartFanEventArgs(fan)); }
    void Stop(Engine::GameObject* fan) { bus.Send(Run::StopFanEventArgs(fan)); }

    // Lives as long as one test, so fan lists and loop flags start fresh in each.
    MiscAudio audio;
};

// One loop stands for all running fans. A starts first and carries it, so B and C start without a
// line of their own.
TEST_F(MiscAudioTest, TheFanLoopMovesToTheLastRunningFanOneSecondAfterItsCarrierStops) {
    Engine::GameObject* a = Fan("A");
    Engine::GameObject* b = Fan("B");
    Engine::GameObject* c = Fan("C");
    Start(a);
    Start(b);
    Start(c);
    // B is running but doesn't carry the loop, so stopping it adds no line. It only takes B out of
    // the candidates, which leaves C to take over when A stops.
    Stop(b);
    EXPECT_EQ(manager->lines, std::vector<std::string>{"Play Misc/FanLoop @A"});
    Stop(a);
    Stop(c);
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Misc/FanLoop @A", "Stop Misc/FanLoop @A",
                                                        "Play Misc/FanLoop after 1 @C", "Stop Misc/FanLoop @C"}));
    // Nothing plays now, so the next fan carries the loop at once.
    Start(b);
    EXPECT_EQ(manager->lines.back(), "Play Misc/FanLoop @B");
}

// C is destroyed without a Stop event. It was started last and would be next to carry the loop, so
// the hand-over has to pass over it and settle on B.
TEST_F(MiscAudioTest, ADestroyedFanIsSkippedByTheHandOverAndThePan) {
    Engine::GameObject* a = Fan("A", 0.5f);
    Engine::GameObject* b = Fan("B", 1.0f);
    Engine::GameObject* c = Fan("C", 0.75f);
    Start(a);
    Start(b);
    Start(c);
    Engine::Object::DestroyImmediate(c);
    // Called directly rather than through a zoom event. A at 0.5 and B at 1.0 average 0.75, and
    // 0.75 * 2 - 1 gives the pan of 0.5.
    audio.PanFans(ClassicCameraState::PlayerControl);
    Stop(a);
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Misc/FanLoop @A", "SetPan Misc/FanLoop 0.5 @A",
                                                        "Stop Misc/FanLoop @A", "Play Misc/FanLoop after 1 @B"}));
    // Only B is left: A was stopped and the destroyed C is not counted.
    EXPECT_EQ(audio.ActiveFanCount(), 1u);
}

TEST_F(MiscAudioTest, TheFanPanTakesTheMeanViewportPositionOfTheFansTheCameraStateCounts) {
    // The first element fixes the pair type that the other two braces convert to. Left is started
    // first and so carries the loop, which is why both pan lines end in @Left although it is off
    // screen.
    for (auto [name, x] : {std::pair{"Left", -0.2f}, {"Middle", 0.3f}, {"Right", 0.9f}}) Start(Fan(name, x));
    manager->lines.clear();
    bus.Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, nullptr, nullptr));
    bus.Send(Cameras::ZoomLevelChangedEventArgs{0.5f, ClassicCameraState::PlayerControl});
    bus.Send(Cameras::ZoomLevelChangedEventArgs{0.5f, ClassicCameraState::RoomTransition});
    // An assertion that ends the test, because the next checks index into the list. Room
    // activation adds no line; the two lines come from the two zoom events.
    ASSERT_EQ(manager->lines.size(), 2u);
    // Under PlayerControl the off-screen Left is not counted: (0.3 + 0.9) / 2 = 0.6, and 0.6 * 2 -
    // 1 = 0.2. Under RoomTransition all three count, for a mean of 1/3 and a pan of -1/3.
    EXPECT_EQ(manager->lines[0], "SetPan Misc/FanLoop 0.2 @Left");
    EXPECT_EQ(manager->lines[1],
              "SetPan Misc/FanLoop " + Number(((-0.2f + 0.3f + 0.9f) / 3.0f) * 2.0f - 1.0f) + " @Left");
    // The prefix "SetPan Misc/FanLoop " is 20 characters long, so the substring starts at the
    // number, and stof stops at the space before @Left.
    EXPECT_NEAR(std::stof(manager->lines[1].substr(20)), -1.0f / 3.0f, 1e-5f);
}

TEST_F(MiscAudioTest, AVortexSoundsForHeavyBodiesBetweenTwentyAndOneHundredFiftyInclusive) {
    struct Case {
        float mass;
        float speed;
        bool remove;
        bool sounds;
    };
    // The first four rows hold the mass at 5 and step over both speed limits. The last two use a
    // speed inside the range, so that only the mass of 4 or the remove flag can silence the sound.
    const Case cases[] = {{5.0f, 19.9f, false, false},  {5.0f, 20.0f, false, true},  {5.0f, 150.0f, false, true},
                          {5.0f, 150.1f, false, false}, {4.0f, 50.0f, false, false}, {5.0f, 50.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Number(c.mass) + " at " + Number(c.speed));
        manager->lines.clear();
        auto* body = Make("Body")->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(c.mass);
        body->SetVelocity(Engine::Vector2(c.speed, 0.0f));
        bus.Send(Run::VortexAudioEvent{body, c.remove, Make("Vortex")});
        EXPECT_EQ(manager->lines,
                  c.sounds ? std::vector<std::string>{"Play Misc/Vortex @Vortex"} : std::vector<std::string>{});
    }
}

// The first velocity starts the loop and each one sets the parameter. At 0.01 the parameter is
// still sent before the loop is stopped, and 0.9 then has to start it again.
TEST_F(MiscAudioTest, TheRewardWheelLoopFollowsTheSpin) {
    Engine::GameObject* wheel = Make("Wheel");
    for (float velocity : {1.0f, 0.5f, 0.01f, 0.9f}) {
        bus.Send(Events::Currency::Wheels::RewardWheelAudioEventArgs(velocity, wheel));
    }
    EXPECT_EQ(manager->lines, (std::vector<std::string>{
                                  "Play Event/WheelOfFortune/Loop @Wheel",
                                  "SetParameter Event/WheelOfFortune/Loop WheelVelocity 1 @Wheel",
                                  "SetParameter Event/WheelOfFortune/Loop WheelVelocity 0.5 @Wheel",
                                  "SetParameter Event/WheelOfFortune/Loop WheelVelocity 0.01 @Wheel",
                                  "StopAll Event/WheelOfFortune/Loop @Wheel", "Play Event/WheelOfFortune/Loop @Wheel",
                                  "SetParameter Event/WheelOfFortune/Loop WheelVelocity 0.9 @Wheel"}));
}

// Each event adds its stinger, if it has one, and then the same three lines. Zero stars has no
// stinger, so the expected list opens with the bare tail.
TEST_F(MiscAudioTest, TheWinScreenStingerFollowsTheStars) {
    for (int32_t stars : {0, 1, 3}) bus.Send(RunScreens::DisplayScoreScreenEventArgs{stars});
    const std::vector<std::string> tail = {"PlayAmbience Ambiences/WinScreen/Star",
                                           "Play Interface/WinScreen/StarMeter",
                                           "Stop Animations/Circus/RollerCoaster"};
    std::vector<std::string> expected = tail;
    expected.push_back("Play Music/Stinger/WinScreen/1star");
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected.push_back("Play Music/Stinger/WinScreen/3stars");
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(manager->lines, expected);
}

TEST_F(MiscAudioTest, APigsExplosionIsHeardOffScreenAPlainOneCloseOnlyOnScreen) {
    Engine::GameObject* pig = Make("Pig");
    pig->AddComponent<Run::Grubling>();
    Engine::GameObject* pigBlast = Make("PigBlast");
    // Parenting the blast to an object with a Grubling is the only thing that sets it apart from
    // the plain blast below.
    pigBlast->Transform()->SetParent(pig->Transform(), false);
    bus.Send(Run::ExplosionEventArgs(pigBlast->AddComponent<Run::Explosion>()));
    bus.Send(Run::ExplosionEventArgs(Make("Blast")->AddComponent<Run::Explosion>()));
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Spells/Chili/PigExplosion @PigBlast",
                                                        "Play Destructibles/Explosion onscreen-only @Blast",
                                                        "Play Destructibles/DistantExplosion @Blast"}));
}

// The same bird enters the water twice and only HasCollided changes between the sends. The
// velocity parameter is the length of the vector (3, 4), which is 5, and the mass is passed on as
// 2.
TEST_F(MiscAudioTest, ABirdSplashesBeforeItsFirstCollisionAndEntersWithItsBodyAfter) {
    Engine::GameObject* object = Make("Bird");
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    body->SetMass(2.0f);
    body->SetVelocity(Engine::Vector2(3.0f, 4.0f));
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    auto* bird = object->AddComponent<Run::Shootable>();
    bus.Send(Run::WaterEnteredEventArgs{collider, bird, nullptr, nullptr, nullptr});
    bird->HasCollided = true;
    bus.Send(Run::WaterEnteredEventArgs{collider, bird, nullptr, nullptr, nullptr});
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Water/Impact/Bird @Bird", "Play Water/Enter @Bird",
                                                        "SetParameter Water/Enter mass 2 @Bird",
                                                        "SetParameter Water/Enter velocity 5 @Bird"}));
}

// Stop lines appear only for loops that were started: the later checks, which compare full lists,
// show no second stop for the geyser or the fan.
TEST_F(MiscAudioTest, TheLevelLoopsStopWhenTheRoomEnds) {
    Start(Fan("Fan"));
    bus.Send(Run::GeyserLoopingEventArgs(Make("Geyser")));
    manager->lines.clear();
    bus.Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, nullptr, nullptr));
    bus.Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"StopAll Misc/GeyserLoop", "Stop Misc/FanLoop @Fan"}));
    EXPECT_EQ(audio.ActiveFanCount(), 1u) << "the list of running fans stays";

    // A gravity pig's zone stops its own loop and preset, with or without a gravity machine.
    bus.Send(Run::GravityPigZoneEventArgs{nullptr, true});
    manager->lines.clear();
    bus.Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomReloadRequested, nullptr, nullptr));
    bus.Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"StopAll Misc/Gravity/RbLoop", "RemovePreset GravityVolDown"}));
    // This time a machine's loop is started, and the end of the run stops it without any room
    // event.
    bus.Send(Run::GravityLoopEventArgs(Make("Machine")));
    manager->lines.clear();
    bus.Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_EQ(manager->lines, std::vector<std::string>{"StopAll Misc/GravityMachineLoop"});
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
