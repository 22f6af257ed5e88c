/*
 * Plays rooms on a simulated frame loop and checks where the game cameras stand, which state they
 * are in and how far they zoom. The fixture wires a fake run and room to a camera on a rig; tests
 * then call the camera directly, send events on the bus or script input for coming frames, and
 * step time in frames of 0.02 s. Zooming moves the room's own slingshot and castle transforms
 * along their lines from the overview, so an anchor's position is valid only for the zoom level at
 * which it is read. Tests of player control run StartFirstRoom beforehand, since the camera is
 * locked until the intro has ended.
 */
#include <memory>
#include <vector>

#include "engine/ui/ScriptedInput.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/cameras/ClassicGameCamera.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/run/RoomEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

// A room whose slingshot camera stands at x, castle camera 20 further and overview camera between
// them, farther out.
class CameraRoom final : public FakeRoom {
public:
    // The anchors have to be real transforms, because the camera writes to them. With x = 0 the
    // slingshot is placed at (0, 0, -10) and the overview at (10, 4, -30); zoom 0.2 then moves the
    // slingshot anchor to (8, 3.2, -26).
    explicit CameraRoom(float x) {
        slingshot = Place("SlingshotCamera", {x, 0.0f, -10.0f});
        castle = Place("CastleCamera", {x + 20.0f, 0.0f, -10.0f});
        overview = Place("OverviewCamera", {x + 10.0f, 4.0f, -30.0f});
        end = Place("CameraEnd", {x + 30.0f, 0.0f, 0.0f});
    }
    Engine::Transform* SlingshotCamera() const override { return slingshot; }
    Engine::Transform* CastleCamera() const override { return castle; }
    Engine::Transform* OverviewCamera() const override { return overview; }
    Engine::Transform* CameraEndTransform() const override { return end; }
    bool IsSlingshotActivated() const override { return slingshotActivated; }

    Engine::Transform* slingshot;
    Engine::Transform* castle;
    Engine::Transform* overview;
    Engine::Transform* end;
    // Stays false in these tests, so the camera sees a slingshot that has not been activated.
    bool slingshotActivated = false;

private:
    static Engine::Transform* Place(const char* name, Vector3 position) {
        Engine::Transform* transform = Engine::GameObject::Create(name)->Transform();
        transform->SetPosition(position);
        return transform;
    }
};

// Answers from plain fields, so a test can switch the room or declare it the last one in the
// middle of a scenario, and the next query sees the change.
class CameraRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    Tezra::Run::RunState state = Tezra::Run::RunState::Running;
    bool lastRoom = false;
    IRoom* CurrentRoom() const override { return room; }
    // The method has the same name as its return type and hides it inside the class, which is why
    // the type is written with its namespace here and at the field.
    Tezra::Run::RunState RunState() const override { return state; }
    bool IsAtLastRoom() const override { return lastRoom; }
};

class GameCameraTest : public LevelVisualsTest {
protected:
    // The run needs its room before the camera component is added, so that the camera can find
    // both from its first call on.
    GameCameraTest() {
        runInfo->SetCurrentRun(&run);
        run.room = &room;
        Engine::GameObject* rig = Engine::GameObject::Create("Camera Rig");
        main = MakeMainCamera();
        main->Transform()->SetParent(rig->Transform(), false);
        // With a local offset of zero the main camera stands exactly where the rig stands, so
        // positions of the rig are also positions of the view.
        main->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        main->SetOrthographic(true);
        camera = rig->AddComponent<ClassicGameCamera>();
        // These values are set here so that the input tests can rely on them: with a zoom speed of
        // 1, one scroll unit changes the preferred zoom by 1.
        camera->m_mouseSmoothingSpeed = 10.0f;
        camera->m_mouseZoomSpeed = 1.0f;
        camera->m_limitForAnchorSnapping_Mouse = 1000.0f;
        // Recording starts here and also collects what the intro announces, so a test that counts
        // zoom events has to clear the list after StartFirstRoom.
        zooms = Record<Cameras::ZoomLevelChangedEventArgs>();
    }

    // The run's first room: the camera lands and plays the intro to its end.
    void StartFirstRoom() {
        // Without a previous room and with a duration of 0 the move completes inside the call, so
        // the intro can start at once. Empty callbacks are accepted.
        camera->GoToRoom(nullptr, &room, 0.0f, {}, {});
        camera->StartRoomIntro(true);
        // 55 frames, slightly more than the intro needs. Ending sooner could leave the camera in
        // RoomIntro, where the player does not have control yet.
        Seconds(1.1);
    }
    Vector3 Position() const { return camera->Transform()->Position(); }

    CameraRoom room{0.0f};
    CameraRun run;
    Engine::Camera* main = nullptr;
    ClassicGameCamera* camera = nullptr;
    std::shared_ptr<std::vector<Cameras::ZoomLevelChangedEventArgs>> zooms;
};

TEST_F(GameCameraTest, FirstRoomLandsAtTheOverviewAndTheIntroReachesTheSlingshotView) {
    int32_t completions = 0;
    camera->GoToRoom(nullptr, &room, 0.0f, {}, [&] { ++completions; });
    // Checked before any frame has run: the completion callback comes from within GoToRoom itself.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Position(), room.overview->Position());
    EXPECT_EQ(camera->State(), ClassicCameraState::Locked);
    camera->StartRoomIntro(true);
    EXPECT_EQ(camera->State(), ClassicCameraState::RoomIntro);
    // At zoom 0.2 the slingshot camera stands a fifth of the way from the overview.
    const Vector3 slingshotView =
        Vector3(10.0f, 4.0f, -30.0f) + (Vector3(0.0f, 0.0f, -10.0f) - Vector3(10.0f, 4.0f, -30.0f)) * 0.2f;
    // The anchor is already at its zoomed place when the intro starts, while the camera still has
    // to travel there. The expected point is built from literals because the transform no longer
    // holds its original position.
    EXPECT_NEAR((room.slingshot->Position() - slingshotView).Magnitude(), 0.0f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(camera->State(), ClassicCameraState::RoomIntro);
    Seconds(0.6);
    EXPECT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    EXPECT_NEAR((Position() - slingshotView).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->ZoomLevel(), 0.2f);
    EXPECT_FLOAT_EQ(camera->PreferedZoomLevel(), 0.2f);
}

TEST_F(GameCameraTest, ZoomStopsAtItsLimitsAndAnnouncesEachChange) {
    StartFirstRoom();
    zooms->clear();
    // Starting from 0.2, a step of 10 would give 10.2; the call returns the level actually
    // reached, here the upper limit of 1.5.
    EXPECT_FLOAT_EQ(camera->Zoom(10.0f), 1.5f);
    ASSERT_EQ(zooms->size(), 1u);
    EXPECT_FLOAT_EQ(zooms->back().ZoomLevel, 1.5f);
    EXPECT_EQ(zooms->back().CameraState, ClassicCameraState::PlayerControl);
    // Beyond the room's own placement: half as far again from the overview.
    EXPECT_NEAR(room.castle->Position().x, 10.0f + 10.0f * 1.5f, 1e-4f);
    // 1.5 - 10 is cut off at 0. There the anchors fall together with the overview, so the
    // slingshot position can be compared exactly.
    EXPECT_FLOAT_EQ(camera->Zoom(-10.0f), 0.0f);
    EXPECT_EQ(zooms->size(), 2u);
    EXPECT_EQ(room.slingshot->Position(), room.overview->Position());
}

TEST_F(GameCameraTest, ExtraZoomBouncesBackAfterASecondWithoutInput) {
    Engine::ScriptedInput input;
    StartFirstRoom();
    // Input is scheduled by frame number and has to be queued before that frame is stepped. The
    // scroll raises the preferred level from 0.2 to 1.2, above 1 but still below the hard limit of
    // 1.5.
    input.Scroll(Engine::ScriptedInput::NextFrame(), 1.0f);
    Frames(1);
    EXPECT_NEAR(camera->PreferedZoomLevel(), 1.2f, 1e-5f);
    // 48 frames, which with the frame of the scroll makes 0.98 s: just short of the second after
    // which the bounce begins.
    Seconds(0.96);
    EXPECT_NEAR(camera->PreferedZoomLevel(), 1.2f, 1e-5f);
    // Three more frames reach 1.04 s, so the bounce has started but not yet arrived at 1.
    Seconds(0.06);
    EXPECT_LT(camera->PreferedZoomLevel(), 1.2f);
    EXPECT_GT(camera->PreferedZoomLevel(), 1.0f);
    Seconds(0.2);
    EXPECT_LE(camera->PreferedZoomLevel(), 1.0f);
    // The last step may overshoot 1 a little: the bound is 1 - 0.0483 = 0.9517. It also shows that
    // the bounce ends near 1 and does not go back to the 0.2 from before the scroll.
    EXPECT_GT(camera->PreferedZoomLevel(), 1.0f - 2.3f * 0.021f);
}

TEST_F(GameCameraTest, AFastSwipeRightThrowsTheCameraBackToTheSlingshot) {
    Engine::ScriptedInput input;
    StartFirstRoom();
    // At zoom 1 the anchors are where the room placed them, at x = 0 and x = 20, which leaves a
    // long way to pan.
    camera->ForceZoomLevel(1.0f);
    camera->Zoom(0.0f);
    // Drag left: the view moves towards the castle.
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerDown(frame, {1500.0f, 500.0f});
    for (int32_t i = 1; i <= 10; ++i) input.PointerMove(frame + i, {1500.0f - 100.0f * static_cast<float>(i), 500.0f});
    // The last move is at frame + 10, so the pointer then rests for 20 frames. The speed of the
    // drag to the left has died away before the flick begins.
    StepTo(frame + 30);
    ASSERT_GT(Position().x, 8.0f);
    // A fast move right in the frame of the release.
    frame = Engine::ScriptedInput::NextFrame();
    // From x = 500 to x = 1000 in a single frame of 0.02 s, against 100 per frame in the drag
    // before. Move and release share the frame, so the speed is still high when the pointer goes
    // up.
    input.PointerMove(frame, {1000.0f, 500.0f});
    input.PointerUp(frame, {1000.0f, 500.0f});
    StepTo(frame);
    EXPECT_EQ(camera->State(), ClassicCameraState::DriftingTowardsAnchor);
    EXPECT_EQ(camera->TargetAnchorPoint(), room.slingshot);
    std::vector<float> distances;
    // The limit of 600 frames, 12 s, keeps a drift that never ends from hanging the test; the
    // state check after the loop then fails instead.
    for (int32_t i = 0; i < 600 && camera->State() == ClassicCameraState::DriftingTowardsAnchor; ++i) {
        Frames(1);
        distances.push_back((room.slingshot->Position() - Position()).Magnitude());
    }
    ASSERT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    EXPECT_EQ(camera->TargetAnchorPoint(), nullptr);
    EXPECT_LE(distances.back(), 0.1f);
    EXPECT_LT(distances.front(), 20.0f);
}

TEST_F(GameCameraTest, HoldingThePointerCancelsTheDriftOfAShot) {
    Engine::ScriptedInput input;
    StartFirstRoom();
    FireSlingshotEventArgs fired;
    // A positive horizontal velocity sends the camera after the shot, towards the castle.
    fired.LaunchVelocity = {20.0f, 5.0f};
    bus->Send(fired);
    EXPECT_EQ(camera->State(), ClassicCameraState::DriftingTowardsAnchor);
    EXPECT_EQ(camera->TargetAnchorPoint(), room.castle);
    EXPECT_TRUE(camera->MayAutoZoomOut());
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    // The pointer is never released or moved, so the length of the press alone has to end the
    // drift. A press that is still short leaves the drift running.
    input.PointerDown(frame, {500.0f, 500.0f});
    StepTo(frame + 6);  // 0.12 s held
    EXPECT_EQ(camera->State(), ClassicCameraState::DriftingTowardsAnchor);
    StepTo(frame + 9);  // beyond 0.15 s
    EXPECT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    EXPECT_EQ(camera->TargetAnchorPoint(), nullptr);
    EXPECT_FALSE(camera->MayAutoZoomOut());
}

TEST_F(GameCameraTest, ARedrawThatPushesTheCameraBackDriftsToTheSlingshotAtSpeed30) {
    StartFirstRoom();
    Cardgame::RedrawCardsEventArgs redraw;
    // Sent with the flag at its default first, to show that an ordinary redraw leaves the camera
    // with the player.
    bus->Send(redraw);
    EXPECT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    redraw.PushCameraBackToSlingshot = true;
    bus->Send(redraw);
    EXPECT_EQ(camera->State(), ClassicCameraState::DriftingTowardsAnchor);
    EXPECT_EQ(camera->TargetAnchorPoint(), room.slingshot);
    EXPECT_FLOAT_EQ(camera->PanToTargetAnchorTargetSpeed(), 30.0f);
}

TEST_F(GameCameraTest, PauseAndLockFreezeInputAndTransitions) {
    Engine::ScriptedInput input;
    StartFirstRoom();
    CameraRoom next(40.0f);
    // The first pass freezes by pause and the second by lock. The pause is lifted at the end of
    // its pass, so the second pass tests the lock alone.
    for (int32_t freeze = 0; freeze < 2; ++freeze) {
        if (freeze == 0) {
            bus->Send(GameStates::PauseEventArgs{true});
        } else {
            bus->Send(LockCameraEventArgs{true});
        }
        const float zoom = camera->ZoomLevel();
        // The same scroll would raise the preferred zoom by 1 if input were accepted.
        input.Scroll(Engine::ScriptedInput::NextFrame(), 1.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(camera->ZoomLevel(), zoom);
        if (freeze == 1) {
            const Vector3 before = Position();
            camera->GoToRoom(&room, &next, 4.0f, {}, {});
            Seconds(1.0);
            // A transition can be started under the lock, but it waits: it reports itself as
            // running while the position stands still, and moves on once the lock is lifted.
            EXPECT_EQ(Position(), before);
            EXPECT_TRUE(camera->IsInTransition());
            bus->Send(LockCameraEventArgs{false});
            Seconds(1.0);
            EXPECT_NE(Position(), before);
        } else {
            bus->Send(GameStates::PauseEventArgs{false});
        }
    }
}

TEST_F(GameCameraTest, AStaticCameraCompletesATransitionAndCallsBackOnce) {
    auto* fixed = Engine::GameObject::Create("Static Rig")->AddComponent<StaticGameCamera>();
    CameraRoom next(40.0f);
    int32_t syncs = 0;
    int32_t completions = 0;
    // Has to be registered before GoToRoom, or the Started event would be missed.
    auto transitions = Record<CameraRoomTransitionEventArgs>();
    fixed->GoToRoom(
        &room, &next, 4.0f, [&] { ++syncs; }, [&] { ++completions; });
    EXPECT_TRUE(fixed->IsInTransition());
    // 3.9 s and then 4.1 s enclose the duration of 4 s, so completion can come neither early nor
    // noticeably late.
    Seconds(3.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fixed->IsInTransition());
    EXPECT_EQ(fixed->Transform()->Position(), next.castle->Position());
    ASSERT_EQ(transitions->size(), 2u);
    EXPECT_EQ(transitions->at(0).Type, CameraRoomTransitionEventType::Started);
    EXPECT_EQ(transitions->at(1).Type, CameraRoomTransitionEventType::Completed);
    // Further frames after the end must not call back again.
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(GameCameraTest, GamepadPreviewPansWithTheDirectionButtonsUnlessAPanelIsOpen) {
    using StartScreen::OnOutInputEvent;
    using StartScreen::OutInputType;
    StartFirstRoom();
    camera->ForceZoomLevel(1.0f);
    camera->Zoom(0.0f);
    // Gives the camera time to settle on the moved slingshot anchor before its position is taken
    // as the starting point.
    Seconds(1.0);
    const float home = Position().x;
    // Holding Y starts the preview and the direction button pans within it. Releasing the
    // direction stops the pan where it is; releasing Y returns the view to the slingshot.
    bus->Send(OnOutInputEvent{OutInputType::InputHoldPressY});
    bus->Send(OnOutInputEvent{OutInputType::InputHoldPressRight});
    Seconds(1.0);
    // Reads the target and not the position, so that the camera's lag behind its target does not
    // blur the comparison.
    const float panned = camera->TargetPosition().x;
    EXPECT_GT(panned, home + 0.5f);
    bus->Send(OnOutInputEvent{OutInputType::InputPressRightUp});
    Seconds(0.2);
    EXPECT_FLOAT_EQ(camera->TargetPosition().x, panned);
    bus->Send(OnOutInputEvent{OutInputType::InputPressYUp});
    Seconds(2.0);
    EXPECT_NEAR(Position().x, room.slingshot->Position().x, 0.01f);

    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    // The stack is static and outlives the test, so it is cleared below before anything else can
    // run with a panel still open.
    StartScreen::OutInput::PopUpStack.emplace_back(panel);
    bus->Send(OnOutInputEvent{OutInputType::InputHoldPressY});
    bus->Send(OnOutInputEvent{OutInputType::InputHoldPressRight});
    Seconds(0.5);
    StartScreen::OutInput::PopUpStack.clear();
    EXPECT_NEAR(camera->TargetPosition().x, room.slingshot->Position().x, 0.01f);
}

TEST_F(GameCameraTest, TheRotationTiltsUpWithinItsLimitAndComesBack) {
    auto* rotation = camera->GameObject()->AddComponent<CameraRotation>();
    rotation->LookUp(10.0f);
    // Looking up is a negative angle, and the request of 10 is cut to 3. AdjustAngle(5) further
    // down is likewise held at 0, so the camera does not tilt below straight.
    EXPECT_FLOAT_EQ(rotation->TargetXAngle(), -3.0f);
    EXPECT_FALSE(rotation->IsLookingStraight());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(rotation->TargetXAngle(), -3.0f);  // waits 1 s before going back
    // 1.7 s in all: the wait of one second and up to 0.7 s for the way back.
    Seconds(1.2);
    EXPECT_TRUE(rotation->IsLookingStraight());
    rotation->AdjustAngle(5.0f);
    EXPECT_FLOAT_EQ(rotation->TargetXAngle(), 0.0f);
}

TEST_F(GameCameraTest, ALaterRoomIsPresentedFromItsCastleAndTheLastRoomEndsOnTheOverview) {
    StartFirstRoom();
    CameraRoom next(40.0f);
    int32_t completions = 0;
    // The sync callback makes the next room the run's current one. The intro and outro that follow
    // are then checked against that room's anchors.
    camera->GoToRoom(
        &room, &next, 4.0f, [&] { run.room = &next; }, [&] { ++completions; });
    EXPECT_EQ(camera->State(), ClassicCameraState::RoomTransition);
    Seconds(4.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(camera->State(), ClassicCameraState::CastlePresentation);
    EXPECT_FLOAT_EQ(camera->ZoomLevel(), 1.0f);
    EXPECT_EQ(Position(), next.castle->Position());
    Seconds(1.0);
    EXPECT_EQ(Position(), next.castle->Position());  // held until the run starts the intro

    camera->StartRoomIntro(false);
    Seconds(1.1);
    EXPECT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    Tezra::Run::RoomEventSequenceEventArgs sequence;
    sequence.Sequence = Tezra::Run::RoomEventSequence::RoomCompletedSequence;
    bus->Send(sequence);  // not the last room
    EXPECT_EQ(camera->State(), ClassicCameraState::PlayerControl);
    run.lastRoom = true;
    // The same event as before; only the run's answer to IsAtLastRoom has changed, and that
    // decides whether the outro starts.
    bus->Send(sequence);
    EXPECT_EQ(camera->State(), ClassicCameraState::RunOutro);
    Seconds(2.1);
    EXPECT_NEAR((Position() - next.overview->Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->ZoomLevel(), 0.0f);
}

TEST_F(GameCameraTest, InputIsRefusedDuringACutscene) {
    EXPECT_TRUE(camera->IsInputAllowed());
    // Input is refused from the started event until the stopped event, without any frame in
    // between.
    bus->Send(CutsceneStartedEventArgs(nullptr, ""));
    EXPECT_FALSE(camera->IsInputAllowed());
    bus->Send(CutsceneStoppedEventArgs(nullptr, true));
    EXPECT_TRUE(camera->IsInputAllowed());
    EXPECT_EQ(main->TransparencySortMode(), Engine::TransparencySortMode::Orthographic);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
