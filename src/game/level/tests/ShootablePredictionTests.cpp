/*
 * Checks the path that ShootablePrediction computes for a launched body, mostly against step
 * arithmetic worked out in the test and once against a real body flown by the physics engine.
 * Tests that involve level objects put them in the fake room's lists, call
 * UpdateLevelObjectsThatModifyPrediction to take a snapshot, and then collect frames through
 * Forecast. That order matters, because a forecast works from the last snapshot and not from the
 * objects as they stand now. The prediction reaches the room through the current run, so the
 * fixture links room, run and run info first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/ShootablePrediction.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/Portal.h"
#include "game/objects/hazards/WindTunnel.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Frame = ShootablePrediction::SimulationFrameData;

// The lists are public and returned by reference, so a test can fill them after the room has been
// handed to the run. They hold plain pointers and own nothing; the components belong to their game
// objects.
class PredictionRoom final : public FakeRoom {
public:
    std::vector<WindTunnel*> windTunnels;
    std::vector<Portal*> portals;
    std::vector<Bumper*> bumpers;
    std::vector<Lava*> lavas;
    std::vector<GravityScaleZone*> zones;
    const std::vector<WindTunnel*>& WindTunnels() const override { return windTunnels; }
    const std::vector<Portal*>& Portals() const override { return portals; }
    const std::vector<Bumper*>& Bumpers() const override { return bumpers; }
    const std::vector<Lava*>& Lavas() const override { return lavas; }
    const std::vector<GravityScaleZone*>& GravityScaleZones() const override { return zones; }
};

// The room can be swapped or set to null in mid-test, which is how the last test makes a snapshot
// fail.
class PredictionRun final : public FakeRun {
public:
    IRoom* currentRoom = nullptr;
    IRoom* CurrentRoom() const override { return currentRoom; }
};

class ShootablePredictionTest : public BirdTest {
protected:
    ShootablePredictionTest() {
        predictionRun.currentRoom = &predictionRoom;
        runInfo->SetCurrentRun(&predictionRun);
        // Gravity is global to the engine and some tests set it to zero. The fixture is built anew
        // for each test, so setting it here gives every test the same start.
        Engine::Physics2D::SetGravity({0.0f, -10.0f});
        // Expected values are worked out from the engine's own step, so they follow it if the step
        // length changes.
        dt = Engine::Time::FixedDeltaTime();
    }

    // A drag-free body of mass 2 with a circle of radius 0.5.
    Engine::Rigidbody2D* MakeBody(Engine::Vector3 position = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Bird");
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // With mass 2 the launch velocity is half the force: a force of {20, 30} starts the body
        // at {10, 15}.
        body->SetMass(2.0f);
        body->SetDrag(0.0f);
        body->SetSleepingAllowed(false);
        // The tests count on this radius when they work out contact: the body touches an edge at x
        // = 5 once its centre reaches 4.5.
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        return body;
    }
    // A level object of kind T on a box trigger (`box`) or a circle of `size.x`.
    template <class T>
    T* MakeObject(Engine::Vector3 position, Engine::Vector2 size, bool box = true,
                  const std::function<void(T&, Engine::Collider2D&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("LevelObject");
        // The object stays inactive until its component is added and configured, so its settings
        // are in place by the time it goes active.
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        Engine::Collider2D* collider = nullptr;
        if (box) {
            auto* shape = object->AddComponent<Engine::BoxCollider2D>();
            shape->SetSize(size);
            collider = shape;
        } else {
            auto* shape = object->AddComponent<Engine::CircleCollider2D>();
            // A circle reads only size.x; size.y is ignored.
            shape->SetRadius(size.x);
            collider = shape;
        }
        collider->SetIsTrigger(true);
        T* made = object->AddComponent<T>();
        // The default is an empty std::function, which tests false here; calling it would throw.
        if (configure) configure(*made, *collider);
        object->SetActive(true);
        return made;
    }
    // Multiplier shows up as the speed after the bounce, not as a factor on the incoming speed: 40
    // turns a launch speed of 10 into 40, not 400.
    Bumper* MakeBumper(Engine::Vector3 position, float radius, float multiplier) {
        return MakeObject<Bumper>(position, {radius, radius}, false,
                                  [multiplier](Bumper& bumper, Engine::Collider2D& c) {
                                      bumper.m_triggerCollider = &c;
                                      bumper.Multiplier = multiplier;
                                  });
    }
    // Copies the lazy sequence into a vector, so the whole path has been simulated on return and
    // can be indexed. The first `skip` steps are simulated but yield no frame.
    std::vector<Frame> Forecast(Engine::Rigidbody2D* body, Engine::Vector2 start, Engine::Vector2 force, int32_t frames,
                                int32_t skip = 0) {
        std::vector<Frame> out;
        for (const Frame& frame : prediction.Calculate(body, start, force, frames, skip)) out.push_back(frame);
        return out;
    }
    // Frames whose position jumped by more than `distance` from the one before.
    static int32_t Jumps(const std::vector<Frame>& frames, float distance) {
        int32_t jumps = 0;
        // Each comparison adds 0 or 1. It uses the frame's own previousPosition, so the first
        // frame is tested as well.
        for (const Frame& frame : frames) jumps += (frame.position - frame.previousPosition).Magnitude() > distance;
        return jumps;
    }

    PredictionRoom predictionRoom;
    PredictionRun predictionRun;
    ShootablePrediction prediction;
    float dt = 0.0f;
};

TEST_F(ShootablePredictionTest, WithoutLevelObjectsThePathFollowsTheStepRuleAfterTheSilentSteps) {
    Engine::Rigidbody2D* body = MakeBody();
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(body, {1.0f, 2.0f}, {20.0f, 30.0f}, 10, 3);
    ASSERT_EQ(frames.size(), 10u);
    Engine::Vector2 v{10.0f, 15.0f};
    Engine::Vector2 x{1.0f, 2.0f};
    const Engine::Vector2 g{0.0f, -10.0f};
    // These three steps advance the state unseen, so frame 0 is the result of the fourth step,
    // though its frameIndex is still 0.
    for (int i = 0; i < 3; ++i) {
        v = v + g * dt;
        x = x + v * dt;
    }
    for (int32_t n = 0; n < 10; ++n) {
        const Engine::Vector2 previous = x;
        v = v + g * dt;
        x = x + v * dt;
        EXPECT_EQ(frames[n].frameIndex, n);
        EXPECT_NEAR(frames[n].position.x, x.x, 1e-4f) << n;
        EXPECT_NEAR(frames[n].position.y, x.y, 1e-4f) << n;
        EXPECT_NEAR(frames[n].previousPosition.y, previous.y, 1e-4f) << n;
        EXPECT_NEAR(frames[n].velocity.y, v.y, 1e-4f) << n;
    }
    EXPECT_TRUE(Forecast(body, {1.0f, 2.0f}, {20.0f, 30.0f}, 0).empty());
    const std::vector<Frame> unskipped = Forecast(body, {1.0f, 2.0f}, {20.0f, 30.0f}, 1, -4);
    ASSERT_EQ(unskipped.size(), 1u);
    EXPECT_NEAR(unskipped[0].position.x, 1.0f + 10.0f * dt, 1e-5f) << "a negative skip skips nothing";
}

TEST_F(ShootablePredictionTest, TheSequenceIsLazyStartsAfreshAndCannotBeReset) {
    Engine::Rigidbody2D* body = MakeBody();
    auto sequence = prediction.Calculate(body, {0.0f, 0.0f}, {20.0f, 0.0f}, 5, 0);
    auto enumerator = sequence.GetEnumerator();
    EXPECT_EQ(prediction.Body().Velocity(), Engine::Vector2(0.0f, 0.0f)) << "nothing simulated before the first ask";
    ASSERT_TRUE(enumerator.MoveNext());
    const Frame first = enumerator.Current();
    EXPECT_THROW(enumerator.Reset(), Runtime::NotSupportedException);
    std::vector<Frame> again;
    // The loop asks for a second enumerator while the first is one frame in. Five frames with the
    // same first position show that it starts over and does not carry on from there.
    for (const Frame& frame : sequence) again.push_back(frame);
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[0].position, first.position);
    EXPECT_EQ(prediction.Body().Velocity(), Engine::Vector2(0.0f, 0.0f)) << "cleared at the end";
}

TEST_F(ShootablePredictionTest, ADragFreeBodyFliesWhereTheForecastSaid) {
    Engine::Rigidbody2D* body = MakeBody({-30.0f, 10.0f, 0.0f});
    Frames(1);
    const std::vector<Frame> frames = Forecast(body, {-30.0f, 10.0f}, {24.0f, 40.0f}, 150);
    body->SetPosition({-30.0f, 10.0f});  // back where the first frame's gravity took it from
    // The force of {24, 40} divided by the mass of 2.
    body->SetVelocity({12.0f, 20.0f});
    const double start = Engine::Time::FixedTimeAsDouble();
    for (int i = 0; i < 100; ++i) loop.Step(dt);
    // Counts the physics steps from the fixed clock, because rounding can make 100 loop steps run
    // one physics step fewer or more. The 150 forecast frames leave room for that.
    const auto steps = static_cast<int32_t>(std::lround((Engine::Time::FixedTimeAsDouble() - start) / dt));
    ASSERT_GE(steps, 99);
    // Frame 0 is the state after one step, so the state after `steps` steps is at steps - 1.
    const Frame& matching = frames[static_cast<size_t>(steps - 1)];
    EXPECT_NEAR(body->Position().x, matching.position.x, 0.001f);
    EXPECT_NEAR(body->Position().y, matching.position.y, 0.001f);
}

TEST_F(ShootablePredictionTest, AGravityZoneActsOneStepLateBecauseItIsTestedAtThePreviousPosition) {
    // The zone starts at x = 5; the aim body's radius 0.5 reaches it from x = 4.5 on.
    predictionRoom.zones.push_back(
        MakeObject<GravityScaleZone>({55.0f, 0.0f, 0.0f}, {100.0f, 100.0f}, true,
                                     [](GravityScaleZone& zone, Engine::Collider2D&) { zone.m_scale = 0.0f; }));
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(MakeBody(), {0.0f, 0.0f}, {20.0f, 0.0f}, 40);
    size_t entry = 0;
    while (entry < frames.size() && frames[entry].position.x < 4.5f) ++entry;
    // The checks below read from entry - 1 to entry + 3, so both ends must exist.
    ASSERT_GT(entry, 1u);
    ASSERT_LT(entry + 3, frames.size());
    // With a step of 0.02 the body moves 0.2 per frame and the entering step goes from 4.4 to 4.6.
    // The next step is still tested at 4.4 and keeps its pull; the one after is tested at 4.6 and
    // loses it.
    const std::vector<std::pair<size_t, float>> pulls = {
        {entry, -10.0f * dt},      // the entering step
        {entry + 1, -10.0f * dt},  // starts inside, but is tested where the step before started
        {entry + 2, 0.0f},         // tested at the first position inside
        {entry + 3, 0.0f},
    };
    for (const auto& [frame, pull] : pulls) {
        EXPECT_NEAR(frames[frame].velocity.y - frames[frame - 1].velocity.y, pull, 1e-5f) << frame - entry;
    }
}

TEST_F(ShootablePredictionTest, LavaSlowsOnceAndLeavingRestoresAndWindInsideIsWeaker) {
    // Lava from x = 5 to 10; a wind tunnel everywhere pushing up by 50 (0.5 per step on mass 2).
    predictionRoom.lavas.push_back(MakeObject<Lava>({7.5f, 0.0f, 0.0f}, {5.0f, 400.0f}));
    predictionRoom.windTunnels.push_back(MakeObject<WindTunnel>(
        {0.0f, 0.0f, 0.0f}, {1000.0f, 1000.0f}, true, [](WindTunnel& tunnel, Engine::Collider2D&) {
            tunnel.m_powerCurve = Engine::AnimationCurve::Constant(-10.0f, 10.0f, 50.0f);
        }));
    // Without gravity, every change in vertical speed outside the lava comes from the wind alone.
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(MakeBody(), {0.0f, 0.0f}, {20.0f, 0.0f}, 120);
    std::vector<size_t> inside;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The circle overlaps the lava while its centre is between 4.5 and 10.5.
        if (frames[i].position.x + 0.5f >= 5.0f && frames[i].position.x - 0.5f <= 10.0f) inside.push_back(i);
    }
    ASSERT_GT(inside.size(), 3u);
    const size_t first = inside.front();
    const size_t last = inside.back();
    // The path must leave the lava again within the forecast: about 22 frames to reach it and 50
    // to cross at 0.12 per frame, out of 120.
    ASSERT_LT(last + 1, frames.size());
    EXPECT_NEAR(frames[first - 1].velocity.x, 10.0f, 1e-4f);
    EXPECT_NEAR(frames[first].velocity.x, 6.0f, 1e-4f) << "cut to 60 % on entry";
    EXPECT_NEAR(frames[last].velocity.x, 6.0f, 1e-4f) << "once";
    // The factor undoes the cut: 6 * 1.6666666 is 10 again, the launch speed.
    EXPECT_NEAR(frames[last + 1].velocity.x, 6.0f * 1.6666666f, 1e-4f);
    EXPECT_NEAR(frames[first - 1].velocity.y - frames[first - 2].velocity.y, 0.5f, 1e-4f);
    // Both frames lie past the entry, where the velocity itself is cut, so the difference is the
    // wind's push alone: 0.5 * 0.6 = 0.3.
    EXPECT_NEAR(frames[first + 2].velocity.y - frames[first + 1].velocity.y, 0.3f, 1e-4f) << "wind x 0.6";
}

TEST_F(ShootablePredictionTest, InsideLavaGravityPullsAtSixtyPercent) {
    predictionRoom.lavas.push_back(MakeObject<Lava>({7.5f, 0.0f, 0.0f}, {5.0f, 400.0f}));
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(MakeBody(), {0.0f, 0.0f}, {20.0f, 0.0f}, 150);
    auto inLava = [](const Frame& frame) {
        return frame.position.x + 0.5f >= 5.0f && frame.position.x - 0.5f <= 10.0f;
    };
    size_t first = 0;
    while (first < frames.size() && !inLava(frames[first])) ++first;
    size_t after = first;
    while (after < frames.size() && inLava(frames[after])) ++after;
    ASSERT_LT(after + 2, frames.size());
    ASSERT_GT(after, first + 3);
    // Samples start one frame after each crossing, so the change of speed at the lava's edge does
    // not mix with gravity's pull. For a step of 0.02 the pull is -0.12 inside and -0.2 outside.
    EXPECT_NEAR(frames[first + 2].velocity.y - frames[first + 1].velocity.y, -10.0f * 0.6f * dt, 1e-4f);
    EXPECT_NEAR(frames[after + 2].velocity.y - frames[after + 1].velocity.y, -10.0f * dt, 1e-4f) << "back to 1";
}

TEST_F(ShootablePredictionTest, APathThroughAPortalPairTeleportsOnceToTheFirstConnection) {
    Portal* entry = MakeObject<Portal>({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f});
    Portal* exit = MakeObject<Portal>({20.0f, 10.0f, 0.0f}, {1.0f, 1.0f});
    Portal* other = MakeObject<Portal>({20.0f, -10.0f, 0.0f}, {1.0f, 1.0f});
    entry->m_connectedPortals = {exit, other};
    // The exit links back to the entry, so a path that teleported again on arriving inside the
    // exit would bounce between the two and show more than one jump.
    exit->m_connectedPortals = {entry};
    predictionRoom.portals = {entry, exit, other};
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(MakeBody(), {0.0f, 0.0f}, {20.0f, 0.0f}, 60);
    // Ordinary steps cover about 0.2 and the teleport about 18, so a threshold of 2 separates them
    // clearly.
    EXPECT_EQ(Jumps(frames, 2.0f), 1);
    EXPECT_NEAR(frames.back().position.y, 10.0f, 1e-3f);
    // The exit's right edge is at 20.5; with the radius of 0.5 the body is clear of it beyond 21.
    EXPECT_GT(frames.back().position.x, 21.0f) << "and carries on out of the exit";
}

TEST_F(ShootablePredictionTest, APathRestingInABumperIsRedirectedOnce) {
    // The radius of 50 keeps the whole path inside: 20 frames at speed 4 cover less than 2 units.
    // A redirect on every step, not just on first contact, could then show up as a changed
    // velocity.
    predictionRoom.bumpers.push_back(MakeBumper({0.0f, 0.0f, 0.0f}, 50.0f, 4.0f));
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    prediction.UpdateLevelObjectsThatModifyPrediction();
    const std::vector<Frame> frames = Forecast(MakeBody(), {1.0f, 0.0f}, {2.0f, 0.0f}, 20);
    EXPECT_NEAR(frames[0].velocity.Magnitude(), 4.0f, 1e-4f);
    for (const Frame& frame : frames) EXPECT_EQ(frame.velocity, frames[0].velocity) << frame.frameIndex;
}

TEST_F(ShootablePredictionTest, AMovedBumperIsTestedWhereItWasAndAFailedSnapshotForgetsEverything) {
    Bumper* bumper = MakeBumper({5.0f, 0.0f, 0.0f}, 1.0f, 40.0f);
    predictionRoom.bumpers.push_back(bumper);
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    prediction.UpdateLevelObjectsThatModifyPrediction();
    // Moved after the snapshot, so only the remembered position can still put the bumper in the
    // path.
    bumper->Transform()->SetPosition({500.0f, 0.0f, 0.0f});
    auto redirected = [&] {
        const std::vector<Frame> frames = Forecast(MakeBody(), {0.0f, 0.0f}, {20.0f, 0.0f}, 40);
        // The launch speed is 10 and gravity is off, so a speed of 40 can come only from the
        // bumper.
        return std::any_of(frames.begin(), frames.end(),
                           [](const Frame& frame) { return std::fabs(frame.velocity.Magnitude() - 40.0f) < 1e-3f; });
    };
    EXPECT_TRUE(redirected());

    ::TestSupport::ExpectLoggedErrors expected("ShootablePrediction failed. ");
    // Without a room the snapshot fails. It logs one error and does not throw, and the bumper
    // remembered from the earlier snapshot is dropped, so the same launch now flies on unchanged.
    predictionRun.currentRoom = nullptr;
    prediction.UpdateLevelObjectsThatModifyPrediction();
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_FALSE(redirected());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
