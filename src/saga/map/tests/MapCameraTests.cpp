// The map's cameras: the pan threshold, the slide after release, the bounds that widen with the
// depth, the wheel at a depth limit, point moves and the zoom message, and the daily-limit camera
// that frames today's window.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScriptedInput.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/document/PlayerProgress.h"
#include "saga/catalogue/DailySagaLevelLimitController.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/StaticSagaMapCameraController.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapPlayerAvatarController.h"

namespace Brask::Tezra::Saga {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Starting depth of the camera on z. The map lies at z = 0 and the camera looks along +z, so a
// larger z is nearer the map. Several tests compare against this value to show that a move in x
// and y left the depth alone.
constexpr float kStartDepth = -50.0f;

class MapCameraTest : public EngineTests::EngineTest {
protected:
    // The recording handler is registered here and not in MakeCamera. A test that builds a second
    // camera on the same event manager therefore still gets one entry in zoomLevels per message.
    MapCameraTest() {
        MakeCamera();
        events->RegisterHandler<Cameras::ZoomLevelChangedEventArgs>(
            [this](const Cameras::ZoomLevelChangedEventArgs& e) { zoomLevels.push_back(e.ZoomLevel); });
    }

    // Builds a controller with its own camera, focus point and bounds and points the two fixture
    // pointers at them. It can run again inside a test, but the new controller has not seen the
    // splash event, so SplashDone must be sent again before it takes input.
    void MakeCamera() {
        controller = MakeWith<ChapterCameraController>("MapCamera");
        camera = controller->GameObject()->AddComponent<Engine::Camera>();
        camera->Transform()->SetPosition({0.0f, 0.0f, kStartDepth});
        controller->m_mainCamera = camera;
        controller->m_focusPoint = Make("Focus")->Transform();
        controller->m_upperLeftBounds = Make("UpperLeft")->Transform();
        controller->m_lowerRightBounds = Make("LowerRight")->Transform();
        // Bounds of 1000 each way lie far outside the distances most tests move, so clamping plays
        // no part unless a test narrows them.
        controller->m_upperLeftBounds->SetPosition({-1000.0f, 1000.0f, 0.0f});
        controller->m_lowerRightBounds->SetPosition({1000.0f, -1000.0f, 0.0f});
        ChapterCameraServices services;
        services.Events = events;
        // No popup is open and GUI interaction is on, which leaves the splash event, the pan
        // threshold and the controller's own switches to decide whether input moves the camera.
        services.IsFullScreenPopupOpen = [] { return false; };
        services.IsGUIInteractionOn = [] { return true; };
        controller->SetServices(services);
    }

    // Drags and wheel input have no effect until this event has been sent, so tests that use input
    // call it first.
    void SplashDone() {
        events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
    }
    // Screen pixels per world unit on the map's plane (the camera looks along +z at z = 0).
    float PixelsPerUnit() const {
        // Projects two points one unit apart and takes the distance in pixels. The result depends
        // on the camera's current depth, so it is worked out afresh for each drag and not kept.
        const Vector3 a = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        const Vector3 b = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f});
        return b.x - a.x;
    }
    Vector2 Centre() const { return {200.0f, 150.0f}; }
    // Presses at the centre, moves by `units` of the map plane in x over `steps` frames, releases.
    void Drag(float units, int32_t steps) {
        const Vector2 from = Centre();
        const Vector2 to{from.x + units * PixelsPerUnit(), from.y};
        // The drag is scripted to begin on the next frame, and the returned frame number is the
        // one of the release. The loop below stops as soon as the frame count reaches it, so a
        // caller sees the camera just as the button has gone up, before further sliding.
        const int32_t release = input.Drag(Engine::ScriptedInput::NextFrame(), from, to, steps);
        while (Engine::Time::FrameCount() < release) loop.Step(kFrame);
    }
    float X() const { return camera->Transform()->Position().x; }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    Engine::ScriptedInput input;
    // Both pointers refer to the pair MakeCamera built last. A copy taken before a second call
    // would still refer to the earlier camera.
    ChapterCameraController* controller = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<float> zoomLevels;
};

TEST_F(MapCameraTest, APressPansOnlyOnceItHasTravelledTheThreshold) {
    struct Case {
        float threshold;
        float drag;
        bool pans;
    };
    // The same 0.3 drag fails against a threshold of 0.5 and passes against 0, so it is the
    // threshold that decides and not the size of the drag.
    for (Case c : {Case{0.5f, 0.3f, false}, Case{0.5f, 3.0f, true}, Case{0.0f, 0.3f, true}}) {
        controller->m_panThreshold = c.threshold;
        loop.Step(kFrame);
        SplashDone();
        const float before = X();
        Drag(c.drag, 3);
        EXPECT_EQ(X() != before, c.pans) << "threshold " << c.threshold << ", drag " << c.drag;
        if (c.pans) {
            EXPECT_LT(X(), before) << "dragging the map right moves the camera left";
        }
        // Forty frames of 20 ms are 800 ms, in which a slide fades to 0.991^800, under a
        // thousandth of its starting speed.
        loop.RunFrames(40, kFrame);
        // A fresh camera for the next case.
        Engine::Object::Destroy(controller->GameObject());
        MakeCamera();
    }
}

TEST_F(MapCameraTest, TheSlideAfterReleaseSlowsByTheDampingFactorPerMillisecond) {
    // With no threshold the drag pans from its first movement, so there is a velocity at release.
    controller->m_panThreshold = 0.0f;
    loop.Step(kFrame);
    SplashDone();
    Drag(6.0f, 3);
    EXPECT_EQ(controller->CurrentMode(), ChapterCameraController::Mode::VelocityPan);
    const Vector3 velocity = controller->Velocity();
    // A zero velocity would leave the camera still and make the ratios below 0 / 0, so the test
    // stops here in that case.
    ASSERT_NE(velocity.x, 0.0f);
    std::vector<float> xs{X()};
    for (int i = 0; i < 4; ++i) {
        loop.Step(kFrame);
        xs.push_back(X());
    }
    // A frame lasts 20 ms, so the factor per frame is 0.991^20, about 0.835: each frame should
    // cover roughly 83.5 % of the distance of the one before.
    const float perFrame = std::pow(0.991f, 20.0f);
    // A ratio needs two successive distances and so three positions, which is why the loop starts
    // at 2. The five samples give three ratios.
    for (size_t i = 2; i < xs.size(); ++i) {
        const float ratio = (xs[i] - xs[i - 1]) / (xs[i - 1] - xs[i - 2]);
        EXPECT_NEAR(ratio, perFrame, 1e-3f) << "frame " << i;
    }
    EXPECT_NE(xs.back(), xs.front()) << "the camera keeps sliding after release";
}

TEST_F(MapCameraTest, TheBoundsWidenFromNothingAtTheFarthestDepthToTheSpanOver324AtTheNearest) {
    loop.Step(kFrame);
    controller->m_upperLeftBounds->SetPosition({-100.0f, 50.0f, 0.0f});
    controller->m_lowerRightBounds->SetPosition({100.0f, -50.0f, 0.0f});
    const float span = controller->MaxZoom() - controller->MinZoom();
    ASSERT_FLOAT_EQ(span, 45.0f);
    struct Case {
        float depth;
        float t;
    };
    // t is the share of the depth range already covered from the far end: 22.5 of 45 gives 0.5.
    for (Case c : {Case{controller->MinZoom(), 0.0f}, Case{controller->MinZoom() + 22.5f, 0.5f},
                   Case{controller->MaxZoom(), 1.0f}}) {
        // The requested point lies far outside the bounds, so the resulting position is the limit
        // itself. At t = 1 the x limit is 100 + 45 / 3.24, about 113.89, and the y limit is -50 -
        // 45 / 5.625 = -58. At t = 0 they are the plain 100 and -50.
        controller->SetCameraPosition({500.0f, -500.0f, c.depth});
        EXPECT_FLOAT_EQ(X(), 100.0f + span / 3.24f * c.t) << "depth " << c.depth;
        EXPECT_FLOAT_EQ(camera->Transform()->Position().y, -50.0f - span / 5.625f * c.t);
        controller->SetCameraPosition({-500.0f, 500.0f, c.depth});
        EXPECT_FLOAT_EQ(X(), -100.0f - span / 3.24f * c.t);
        EXPECT_FLOAT_EQ(camera->Transform()->Position().y, 50.0f + span / 5.625f * c.t);
    }
    controller->SetUseDefaultLimits(false);
    controller->SetCameraPosition({500.0f, -500.0f, controller->MinZoom()});
    EXPECT_FLOAT_EQ(X(), 500.0f) << "without the default limits nothing is clamped";
}

TEST_F(MapCameraTest, TheWheelStopsAtADepthLimitAndCoastsOtherwise) {
    loop.Step(kFrame);
    SplashDone();
    // A very small scroll keeps the camera short of the depth limit, so the next frame, which has
    // no scroll, can show it still moving.
    input.Scroll(Engine::ScriptedInput::NextFrame(), 0.001f);
    loop.Step(kFrame);
    const float afterScroll = camera->Transform()->Position().z;
    EXPECT_GT(afterScroll, kStartDepth);
    loop.Step(kFrame);
    EXPECT_GT(camera->Transform()->Position().z, afterScroll) << "the wheel's velocity carries on";

    // This scroll is large enough to overshoot the nearest depth, and the camera must land exactly
    // on the limit.
    input.Scroll(Engine::ScriptedInput::NextFrame(), 10.0f);
    loop.Step(kFrame);
    EXPECT_FLOAT_EQ(camera->Transform()->Position().z, controller->MaxZoom());
    EXPECT_FLOAT_EQ(controller->ZoomLevel(), 1.0f);
    // A tiny scroll back exposes any forward velocity kept from the clamped scroll: it would hold
    // the camera against the limit. The second check bounds the step, so the camera may not jump
    // away either.
    input.Scroll(Engine::ScriptedInput::NextFrame(), -0.0001f);
    loop.Step(kFrame);
    const float back = camera->Transform()->Position().z;
    EXPECT_LT(back, controller->MaxZoom()) << "no velocity is left over from the clamped scroll";
    EXPECT_GT(back, controller->MaxZoom() - 0.1f);
}

TEST_F(MapCameraTest, PointMovesEaseXAndYAndAZeroDurationArrivesInOneFrame) {
    loop.Step(kFrame);
    // Messages from the first frame are dropped, so what is recorded from here on comes from the
    // moves below.
    zoomLevels.clear();
    controller->MoveToPoint({30.0f, 8.0f, 999.0f}, 0.0f);
    loop.Step(kFrame);
    EXPECT_EQ(camera->Transform()->Position(), Vector3(30.0f, 8.0f, kStartDepth)) << "the depth stays";
    EXPECT_EQ(controller->CurrentMode(), ChapterCameraController::Mode::None);
    EXPECT_TRUE(zoomLevels.empty()) << "no zoom message without a zoom change";

    controller->MoveToPoint({130.0f, 8.0f, 0.0f}, 1.0f);
    // 25 frames of 20 ms are half of the one-second move, and the easing is at 0.5 there: 30 + 100
    // * 0.5 = 80.
    loop.RunFrames(25, kFrame);
    EXPECT_NEAR(X(), 80.0f, 0.01f) << "half way at half time (quadratic in and out)";
    loop.RunFrames(10, kFrame);
    // After 35 frames, 0.7 s, the easing is at 1 - 2 * 0.3^2 = 0.82, so x is about 112. The limit
    // of 125 is 95 % of the way, which shows the camera has not arrived early.
    EXPECT_LT(X(), 130.0f * 0.95f + 30.0f * 0.05f);
    // This brings the total to 55 frames, 1.1 s, past the end of the move, so the target must be
    // met exactly and not overshot.
    loop.RunFrames(20, kFrame);
    EXPECT_FLOAT_EQ(X(), 130.0f);

    // The first call changes the depth to the farthest, zoom level 0, and sends a message. The
    // second changes nothing and must stay silent.
    controller->SetCameraPosition({130.0f, 8.0f, controller->MinZoom()});
    controller->SetCameraPosition({130.0f, 8.0f, controller->MinZoom()});
    EXPECT_EQ(zoomLevels, std::vector<float>{0.0f}) << "one message per change";
}

TEST_F(MapCameraTest, AHeldDirectionStepsUnclampedAndAShortPressEasesThirtyAcrossOrTenUp) {
    loop.Step(kFrame);
    controller->m_upperLeftBounds->SetPosition({-1.0f, 1.0f, 0.0f});
    controller->m_lowerRightBounds->SetPosition({1.0f, -1.0f, 0.0f});
    // Ten held steps add up to 8, so each call moves 0.8 on each axis at once, without waiting for
    // a frame.
    for (int i = 0; i < 10; ++i) controller->NewCameraMove(1.0f, -1.0f, true);
    EXPECT_EQ(camera->Transform()->Position(), Vector3(8.0f, -8.0f, kStartDepth)) << "past the bounds";
    // The short press below ends at x = -22, well beyond the narrow bounds of 1, so the limits are
    // switched off first.
    controller->SetUseDefaultLimits(false);
    controller->NewCameraMove(-1.0f, 1.0f, false);
    EXPECT_EQ(controller->CurrentMode(), ChapterCameraController::Mode::MoveToPoint);
    EXPECT_LT(X(), 8.0f) << "the first frame of the move is done at once";
    loop.RunFrames(60, kFrame);
    // From (8, -8) the press goes 30 left and 10 up, giving (-22, 2). Sixty frames, 1.2 s, are
    // enough for the eased move to finish.
    EXPECT_EQ(camera->Transform()->Position(), Vector3(-22.0f, 2.0f, kStartDepth));
}

TEST_F(MapCameraTest, NoInputIsTakenBeforeTheSplashHasGivenWayToTheMap) {
    // A zero threshold rules out the threshold as the reason the first drag does nothing.
    controller->m_panThreshold = 0.0f;
    loop.Step(kFrame);
    const float before = X();
    Drag(3.0f, 3);
    EXPECT_EQ(X(), before);
    SplashDone();
    loop.Step(kFrame);
    // The same drag as before now pans, so the splash event alone made the difference.
    Drag(3.0f, 3);
    EXPECT_LT(X(), before);
}

// The daily-limit camera over a map whose window is levels 2 to 4 of points placed by hand.
class StaticMapCameraTest : public MapCameraTest {
protected:
    // A limit of 3 levels starting at level 2 gives the window 2, 3, 4. Configuration and progress
    // are filled in before the limit controller is initialised, and the map receives that
    // controller before any test initialises the map.
    StaticMapCameraTest() {
        sagaMap->value.UseDailyLevelLimit = true;
        sagaMap->value.DailyLevelLimit = 3;
        progress->DailySagaMapLimitActive = true;
        progress->DailySagaMapStartLevel = 2;
        limit = std::make_shared<DailySagaLevelLimitController>(sagaMap, nullptr, nullptr);
        limit->Initialize(progress, 10);
        map = MakeWith<WorldMap>("WorldMap");
        map->SetDailyLevelLimitController(limit);
    }

    // Level points 1..n chained as the chapters chain them, at the given places.
    void PlacePoints(const std::vector<Vector3>& places) {
        std::vector<Engine::Ref<ChapterScreenLevelPoint>> points;
        // The first point has no predecessor. Levels follow the order of the places, so the second
        // place is level 2, the first of the window.
        ChapterScreenLevelPoint* previous = nullptr;
        for (const Vector3& place : places) {
            auto* point = MakeWith<ChapterScreenLevelPoint>("Point");
            point->Transform()->SetPosition(place);
            point->Initialize(map, 0, nullptr, nullptr, previous, nullptr, std::nullopt, nullptr);
            points.emplace_back(point);
            previous = point;
        }
        // The new list replaces the map's earlier one, so a test can call this again to frame a
        // different window.
        map->SetLevelPoints(points);
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaMapConfiguration>> sagaMap =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaMapConfiguration>>();
    // Shared with the limit controller, so a test can change the limit's state later by writing to
    // this object.
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<DailySagaLevelLimitController> limit;
    WorldMap* map = nullptr;
};

TEST_F(StaticMapCameraTest, AMoveFramesTodaysPointsWithTheMarginsAndTheRightEdgesAligned) {
    // Level 1 and 5 lie outside the window and must not widen the frame.
    PlacePoints(
        {{-500.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, 30.0f, 0.0f}, {20.0f, 5.0f, 0.0f}, {900.0f, 90.0f, 0.0f}});
    loop.Step(kFrame);
    // Constructing the limited camera already changes the shared controller: interaction and the
    // default limits are off before any move is made. The function passed in scales the margins.
    StaticSagaMapCameraController limited(controller, map, [] { return 1.0f; });
    EXPECT_FALSE(limited.IsInteractionEnabled()) << "no pan or zoom under the limit";
    EXPECT_FALSE(controller->UseDefaultLimits());
    // The requested point is ignored: the framing comes from the window's points alone.
    limited.MoveToPoint({777.0f, 777.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(limited.TopMargin(), 0.237f);
    EXPECT_FLOAT_EQ(limited.BottomMargin(), 0.213f);

    // Level 4 at x = 20 is the rightmost point of the window. Level 5 at x = 900 would have pushed
    // it well inside the view.
    const Vector3 right = camera->WorldToViewportPoint({20.0f, 5.0f, 0.0f});
    EXPECT_NEAR(right.x, 1.0f, 1e-4f) << "the window's right edge is the view's right edge";
    // Level 2 is the lowest point and level 3 the highest. Viewport y runs from 0 at the bottom to
    // 1 at the top, so the room above is 1 - top.y and the room below is bottom.y.
    const Vector3 bottom = camera->WorldToViewportPoint({0.0f, 0.0f, 0.0f});
    const Vector3 top = camera->WorldToViewportPoint({10.0f, 30.0f, 0.0f});
    // The left edge stays inside the view because this window, 20 wide and 30 high, is fitted by
    // its height.
    EXPECT_GT(bottom.x, 0.0f);
    // The window's height fills the view less both margins; the room above exceeds the room below
    // by exactly the difference of the margins.
    EXPECT_NEAR((1.0f - top.y) - bottom.y, 0.237f - 0.213f, 1e-4f);
    EXPECT_NEAR((1.0f - top.y) + bottom.y, 0.237f + 0.213f, 0.05f);

    // The horizontal fit wins when the window is wide: its left edge then meets the view's.
    PlacePoints({{-500.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {100.0f, 1.0f, 0.0f}, {200.0f, 0.0f, 0.0f}});
    limited.MoveToPoint({}, 0.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({0.0f, 0.0f, 0.0f}).x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint({200.0f, 0.0f, 0.0f}).x, 1.0f, 1e-4f);

    StaticSagaMapCameraController doubled(controller, map, [] { return 2.0f; });
    doubled.MoveToPoint({}, 0.0f);
    // The margin grows with the scale: 2 * 0.237 = 0.474.
    EXPECT_FLOAT_EQ(doubled.TopMargin(), 0.474f);
}

TEST_F(StaticMapCameraTest, WindowLevelsWithoutPointsAreLeftOutAndWithNoneTheCameraStays) {
    PlacePoints({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {30.0f, 6.0f, 0.0f}});
    loop.Step(kFrame);
    StaticSagaMapCameraController limited(controller, map, [] { return 1.0f; });
    // Only levels 2 and 3 exist here, so level 3 at x = 30 becomes the right edge of the frame.
    limited.MoveToPoint({}, 0.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({30.0f, 6.0f, 0.0f}).x, 1.0f, 1e-4f) << "level 4 has no point";

    // The one remaining point is level 1, outside the window, so there is nothing to frame. Even a
    // timed move must not start.
    PlacePoints({{0.0f, 0.0f, 0.0f}});
    const Vector3 before = camera->Transform()->Position();
    limited.MoveToPoint({}, 1.0f);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(camera->Transform()->Position(), before);
}

TEST_F(StaticMapCameraTest, ATimedMoveSetsTheDepthFirstAndABossMoveFollowsThePoint) {
    PlacePoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {20.0f, 10.0f, 0.0f}, {40.0f, 4.0f, 0.0f}});
    loop.Step(kFrame);
    StaticSagaMapCameraController limited(controller, map, [] { return 1.0f; });
    limited.MoveToPoint({}, 0.0f);
    // The immediate move gives the reference position that the timed move and the return from the
    // boss move are compared with.
    const Vector3 framed = camera->Transform()->Position();
    controller->SetCameraPosition({-300.0f, 0.0f, kStartDepth});
    limited.MoveToPoint({}, 1.0f);
    // Checked before any frame has run: the depth jumps inside the call, while x still has the
    // whole second to travel.
    EXPECT_FLOAT_EQ(camera->Transform()->Position().z, framed.z) << "the depth is set at once";
    EXPECT_FLOAT_EQ(X(), -300.0f);
    loop.RunFrames(55, kFrame);
    EXPECT_EQ(camera->Transform()->Position(), framed);

    // Between the start and the end of a boss move the requested point is followed in x and y, and
    // the framed depth is kept. This move needs a frame to arrive, unlike the framing move below,
    // which is in place when the call returns.
    limited.StartBossMove();
    limited.MoveToPoint({500.0f, 20.0f, 0.0f}, 0.0f);
    loop.Step(kFrame);
    EXPECT_EQ(camera->Transform()->Position(), Vector3(500.0f, 20.0f, framed.z));
    limited.EndBossMove();
    // The same request as during the boss move now brings back the frame of the window, since the
    // point is ignored again.
    limited.MoveToPoint({500.0f, 20.0f, 0.0f}, 0.0f);
    EXPECT_EQ(camera->Transform()->Position(), framed);
}

TEST_F(StaticMapCameraTest, TheMapUsesTheDailyLimitCameraOnlyWhileTheLimitIsActive) {
    // The map chooses its camera in Initialize, so the controller has to be assigned before that
    // call.
    map->m_chapterCameraController = controller;
    map->Initialize(nullptr, nullptr);
    EXPECT_NE(dynamic_cast<StaticSagaMapCameraController*>(map->CameraController().get()), nullptr);
    EXPECT_FALSE(controller->IsInteractionEnabled());

    // Both maps share one limit controller, so clearing the flag here makes the second map,
    // initialised afterwards, choose the free camera.
    progress->DailySagaMapLimitActive = false;
    auto* free = MakeWith<WorldMap>("FreeMap");
    free->SetDailyLevelLimitController(limit);
    auto* freeCamera = MakeWith<ChapterCameraController>("FreeCamera");
    free->m_chapterCameraController = freeCamera;
    free->Initialize(nullptr, nullptr);
    // Without the limit the map hands out a thin handle around the controller it was given, and
    // that controller keeps its interaction on.
    auto* handle = dynamic_cast<ChapterCameraControllerHandle*>(free->CameraController().get());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Controller(), freeCamera);
    EXPECT_TRUE(freeCamera->IsInteractionEnabled());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
