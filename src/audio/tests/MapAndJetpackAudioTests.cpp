/*
 * Checks the sounds of the world map and of the custom jetpack run by sending events on the bus
 * and comparing the recorded lines. The blimp is also driven frame by frame, because its pitch and
 * volume come from how far the vehicle moved in the time of a frame. Each fixture registers its
 * handlers on construction and removes them on destruction. The expected lists are exact, so an
 * extra, missing or reordered call fails a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/handlers/CustomRunAudio.h"
#include "audio/handlers/MapAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/ports/saga/ChapterEvents.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "saga/map/ChapterScreenEvents.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapEvents.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Lines = std::vector<std::string>;

class MapAudioTest : public HandlerTest {
protected:
    MapAudioTest() {
        chapter.RegisterEventHandlers(bus);
        blimp.RegisterEventHandlers(bus);
        vehicle = MakeWith<Saga::WorldMapBossVehicle>("Blimp");
        // The reference yields null once the vehicle is destroyed, while the raw pointer beside it
        // would dangle; Frame therefore goes through this one.
        kept = vehicle;
    }
    ~MapAudioTest() override {
        chapter.RemoveEventHandlers(bus);
        blimp.RemoveEventHandlers(bus);
    }

    // One frame of `seconds` in which the vehicle moves by `distance` along x.
    Lines Frame(float distance, double seconds = kFrame) {
        // Time advances first, then the vehicle moves, then the handler updates, so the distance
        // and the frame time it sees belong together. Lines are cleared just before Update, which
        // leaves only what that update posted.
        loop.Step(seconds);
        if (Saga::WorldMapBossVehicle* alive = kept.Get()) {
            Engine::Transform* transform = alive->Transform();
            transform->SetPosition(transform->Position() + Engine::Vector3(distance, 0.0f, 0.0f));
        }
        manager->lines.clear();
        blimp.Update(0.0f);
        return manager->lines;
    }
    // The seconds are the length of the move, which the handler counts down in its updates.
    void StartMove(float seconds) { bus.Send(Saga::BossVehicleMovingEventArgs{vehicle, seconds}); }

    Handlers::ChapterAudio chapter;
    Handlers::BossBlimpAudio blimp{0.025f, 1.0f};
    Saga::WorldMapBossVehicle* vehicle = nullptr;
    Engine::Ref<Saga::WorldMapBossVehicle> kept;
};

TEST_F(MapAudioTest, TheBlimpsPitchFollowsItsSpeedAndSettlesOnceWhenItArrives) {
    // A move of 0.03 s covers two frames of 0.02 s: 0.01 s is left after the first and none after
    // the second. The third frame posts the resting volume 0.48, and the following ends there.
    StartMove(0.03f);
    // 0.8 units in 0.02 s: 40 units a second.
    EXPECT_EQ(Frame(0.8f),
              (Lines{"SetPitch RoomEvent/BlimpLoopChapter 2 @Blimp", "SetVolume RoomEvent/BlimpLoopChapter 1 @Blimp"}));
    EXPECT_EQ(Frame(0.0f),
              (Lines{"SetPitch RoomEvent/BlimpLoopChapter 1 @Blimp", "SetVolume RoomEvent/BlimpLoopChapter 1 @Blimp"}));
    EXPECT_EQ(Frame(0.0f), (Lines{"SetPitch RoomEvent/BlimpLoopChapter 1 @Blimp",
                                  "SetVolume RoomEvent/BlimpLoopChapter 0.48 @Blimp"}));
    // The vehicle still moves 0.8 units here, but the move is over, so its speed no longer
    // matters.
    EXPECT_EQ(Frame(0.8f), Lines{});
    EXPECT_FALSE(blimp.Moving());
}

TEST_F(MapAudioTest, AFrameWithoutTimePostsNothingAndCountsNothingDown) {
    // The move is shorter than one frame, so a single counted frame would use it up. Two frames at
    // time scale zero must leave it whole.
    StartMove(0.01f);
    Engine::Time::SetTimeScale(0.0f);
    // The map's tweens run on unscaled time, so the vehicle goes on moving while the game stands.
    EXPECT_EQ(Frame(0.5f), Lines{});
    EXPECT_EQ(Frame(0.5f), Lines{});
    EXPECT_TRUE(blimp.Moving()) << "nothing was counted down";
    Engine::Time::SetTimeScale(1.0f);
    // The first timed frame without a move has no speed: the paused moves are not counted in it.
    EXPECT_EQ(Frame(0.0f),
              (Lines{"SetPitch RoomEvent/BlimpLoopChapter 1 @Blimp", "SetVolume RoomEvent/BlimpLoopChapter 1 @Blimp"}));
    // The one timed frame above used up the 0.01 s, so this one is already the settling frame.
    EXPECT_EQ(Frame(0.0f).back(), "SetVolume RoomEvent/BlimpLoopChapter 0.48 @Blimp");
}

TEST_F(MapAudioTest, AVehicleDestroyedMidMoveEndsTheFollowingSilently) {
    StartMove(1.0f);
    // One pitch line and one volume line show that the blimp was being followed before it is
    // destroyed.
    EXPECT_EQ(Frame(0.2f).size(), 2U);
    Engine::Object::Destroy(vehicle->GameObject());
    // A frame passes after Destroy, so the next update meets a vehicle that is already gone. It
    // must neither post to it nor wait out the rest of the second.
    loop.Step(kFrame);
    EXPECT_EQ(Frame(0.0f), Lines{});
    EXPECT_FALSE(blimp.Moving());
}

TEST_F(MapAudioTest, TheChaptersEventsPostTheirSoundsAndALevelStartKillsTheLoops) {
    Engine::GameObject* pod = Make("Pod");
    Engine::GameObject* pig = Make("Pig");
    // Five events give seven lines: the first three post two each, and the two SantaPig events
    // only one between them. The StopAll lines carry no object.
    bus.Send(Saga::ChapterStartBouncingEventArgs(pod));
    bus.Send(Saga::ReturnToPlayerEventArgs{});
    bus.Send(Saga::StartLevelFromChapterEventArgs{});
    bus.Send(Run::SantaPigAudioEventArgs{pig, false});
    bus.Send(Run::SantaPigAudioEventArgs{pig, true});
    EXPECT_EQ(manager->lines,
              (Lines{"Play Birds/Duv/LevelSelect @Pod", "Play Menu/LevelSelect @Pod", "Play Interface/Rewind",
                     "Play Interface/RewindDone after 0.5", "StopAll RoomEvent/BlimpLoopChapter",
                     "StopAll Animations/Grubling/motorSaw", "Play Animations/SantaPig/Fly @Pig"}));
}

class CustomRunAudioTest : public HandlerTest {
protected:
    CustomRunAudioTest() { audio.RegisterEventHandlers(bus); }
    ~CustomRunAudioTest() override { audio.RemoveEventHandlers(bus); }

    Handlers::CustomRunAudio audio;
};

TEST_F(CustomRunAudioTest, PauseDucksTheRunAndOtherNamesPlayUnderTheJetpackPath) {
    using namespace Pet::Jetpack;
    Engine::GameObject* bird = Make("Bird");
    // "Pause" and "Unpause" are not played as sounds but add and remove a preset, so the bird does
    // not appear in those lines. Any other name tested here is appended to the jetpack path.
    bus.Send(JetPackPostAudioEventArgs{"Pause", bird});
    EXPECT_EQ(manager->lines, Lines{"AddPreset JetpackDuck 0"});
    // Cleared so that the second comparison holds only the three events that follow.
    manager->lines.clear();
    bus.Send(JetPackPostAudioEventArgs{"Unpause", bird});
    bus.Send(JetPackPostAudioEventArgs{"Thrust", bird});
    bus.Send(JetPackAudioEventArgs{"Thrust", "Power", 0.5f, bird});
    EXPECT_EQ(manager->lines, (Lines{"RemovePreset JetpackDuck", "Play CustomRun/JetPackRun/JetPack/Thrust @Bird",
                                     "SetParameter CustomRun/JetPackRun/JetPack/Thrust Power 0.5 @Bird"}));
}

TEST_F(CustomRunAudioTest, APullWaitsSoALaunchSoonAfterIsHeardFirstAndImpactsPlayOnTheManager) {
    using namespace Pet::Jetpack;
    Engine::GameObject* bird = Make("Bird");
    // Far to the left the recording manager reports off screen, yet all three sounds are posted,
    // and none of them as "onscreen-only".
    bird->Transform()->SetPosition(Engine::Vector3(-5000.0f, 0.0f, 0.0f));
    bus.Send(SlingshotPullAudioEventArgs{bird});
    bus.Send(SlingshotLaunchAudioEventArgs{bird});
    bus.Send(ShootableImpactAudioEventArgs{bird, "Impact"});
    // The lines stand in the order of sending, not of hearing: the pull waits 2.4 s while the
    // launch has no delay. The impact has no "@Bird", since it is posted without an object.
    EXPECT_EQ(manager->lines,
              (Lines{"Play CustomRun/JetPackRun/Slingshot/Pull after 2.4 @Bird",
                     "Play CustomRun/JetPackRun/Slingshot/Launch @Bird", "Play Birds/HatchlingBird/Impact"}));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
