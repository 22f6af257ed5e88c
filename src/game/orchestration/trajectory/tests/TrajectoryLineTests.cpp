#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// A straight flight along x: frame i lies `spacing` * i beyond the start.
class StraightPrediction final : public IShootablePrediction {
public:
    explicit StraightPrediction(float spacing) : m_spacing(spacing) {}
    void Simulate(Engine::Rigidbody2D*, Engine::Vector2 start, Engine::Vector3, int32_t frames, int32_t,
                  const FrameCallback& onFrame) override {
        for (int32_t i = 0; i < frames; ++i) {
            const Engine::Vector2 position{start.x + m_spacing * static_cast<float>(i), start.y};
            onFrame(i, position, {position.x - m_spacing, position.y}, {m_spacing / 0.02f, 0.0f});
        }
    }
    Engine::Vector2 StepAimBody(const TrajectoryPoint& point, float) override {
        return {point.Position.x, point.Position.y};
    }
    void CollectLevelObjects() override {}

private:
    float m_spacing;
};

class TrajectoryTest : public BirdTest {
protected:
    TrajectoryTest() {
        SetShootablePredictionFactory([] { return std::make_unique<StraightPrediction>(0.5f); });
        dot = Engine::GameObject::Create("Dot");
        dot->SetActive(false);
        hitMarker = Engine::GameObject::Create("Hit");
        hitMarker->SetActive(false);
    }
    ~TrajectoryTest() override {
        SetShootablePredictionFactory({});
        Engine::Physics2D::SetQueriesHitTriggers(true);
    }

    TrajectoryLine* MakeLine(Engine::GameObject* target = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("Trajectory");
        object->SetActive(false);
        Engine::GameObject* markerObject = Engine::GameObject::Create("Marker");
        markerObject->Transform()->SetParent(object->Transform(), false);
        marker = markerObject->AddComponent<TrajectoryMarker>();
        marker->m_dotTemplate = dot;
        marker->m_hitMarkerTemplate = hitMarker;
        marker->m_numDots = 20;
        line = object->AddComponent<TrajectoryLine>();
        line->m_marker = marker;
        line->m_perfectAimObject = target;
        object->SetActive(true);
        return line;
    }
    Shootable* Aim(Engine::Vector3 force, bool spell = false) {
        Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) { s.IsSpell = spell; });
        line->ForceVectorCallback = [force] { return force; };
        bus->Send(ActivateSlingshotEventArgs(nullptr, bird));
        return bird;
    }
    int32_t ShownDots() const {
        int32_t shown = 0;
        for (const auto& d : marker->Dots()) shown += d->ActiveSelf() ? 1 : 0;
        return shown;
    }
    Engine::GameObject* Wall(float leftFace, bool trigger = false) {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->Transform()->SetPosition({leftFace + 0.5f, 0.0f, 0.0f});
        auto* box = wall->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({1.0f, 20.0f});
        box->SetIsTrigger(trigger);
        return wall;
    }

    Engine::GameObject* dot = nullptr;
    Engine::GameObject* hitMarker = nullptr;
    TrajectoryMarker* marker = nullptr;
    TrajectoryLine* line = nullptr;
};

TEST_F(TrajectoryTest, ProgressFallsWithTheDistanceBeyondTheRadiusDownToTheMinimum) {
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->Transform()->SetPosition({10.0f, 7.0f, 0.0f});  // 6 beyond the radius of 1
    struct Case {
        float minProgress;
        float expected;
    };
    for (const Case c : {Case{0.0f, 0.4f}, Case{0.5f, 0.5f}}) {
        MakeLine(target);
        line->SetPerfectAimEnabled(true);
        line->m_minProgress = c.minProgress;
        Aim({50.0f, 0.0f, 0.0f});
        Frames(1);
        EXPECT_NEAR(marker->Progress, c.expected, 1e-4f);
        EXPECT_NEAR(line->DistanceFromPerfectAim(), 6.0f, 1e-4f);
        EXPECT_EQ(marker->Color(), line->m_incorrectAimColor);
    }
}

TEST_F(TrajectoryTest, PerfectAimNeedsTheRequiredLaunchSpeedAndTheFirstFrameOfEachAimAnnouncesIt) {
    auto changes = Record<PerfectAimChangedEventArgs>();
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->Transform()->SetPosition({10.0f, 0.0f, 0.0f});
    MakeLine(target);
    line->SetPerfectAimEnabled(true);
    Aim({41.9f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(line->PerfectAim());
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_FALSE(changes->back().IsPerfectAim);

    line->ForceVectorCallback = [] { return Engine::Vector3{42.0f, 0.0f, 0.0f}; };
    Frames(3);
    EXPECT_TRUE(line->PerfectAim());
    ASSERT_EQ(changes->size(), 2u);
    EXPECT_TRUE(changes->back().IsPerfectAim);
    EXPECT_EQ(marker->Color(), line->m_perfectAimColor);

    // A new aim announces its first state again, though it did not change.
    bus->Send(ActivateSlingshotEventArgs(nullptr, line->CurrentShootable()));
    Frames(2);
    EXPECT_EQ(changes->size(), 3u);
}

TEST_F(TrajectoryTest, ASpellShowsNoLineAndWithoutGradingProgressIsFullInTheDefaultColour) {
    MakeLine();
    Aim({50.0f, 0.0f, 0.0f}, /*spell=*/true);
    Frames(2);
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(ShownDots(), 0);

    Aim({50.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(line->Enabled());
    EXPECT_FLOAT_EQ(marker->Progress, 1.0f);
    EXPECT_EQ(marker->Color(), line->m_defaultColor);
    EXPECT_EQ(ShownDots(), 20);
    EXPECT_FALSE(marker->HitMarker()->ActiveSelf());
}

TEST_F(TrajectoryTest, AHitAtFrameFiftyWithSkipThreeShowsSevenDotsAndTheTriggerSettingComesBack) {
    Wall(25.8f);        // the cast of frames 45..52 hits it at frame 50
    Wall(15.0f, true);  // a trigger is never hit
    Frames(1);
    MakeLine();
    marker->m_traceVelocity = 25.0f;  // one frame of 0.02 s gives a phase of 3.5 fixed steps
    Engine::Physics2D::SetQueriesHitTriggers(true);
    Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f});
    marker->UpdatePoints(bird->Rigidbody2D(), {0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
    EXPECT_EQ(marker->FullPathLevelCollisionIndex(), 50);
    EXPECT_EQ(marker->PointLevelCollisionIndex(), 7);
    EXPECT_EQ(ShownDots(), 7);
    EXPECT_TRUE(marker->HitMarker()->ActiveSelf());
    EXPECT_TRUE(Engine::Physics2D::QueriesHitTriggers());
}

TEST_F(TrajectoryTest, ARoomCompletionRemovesTheLineAndItNoLongerUpdates) {
    MakeLine();
    Engine::Ref<TrajectoryLine> ref(line);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, nullptr, nullptr));
    EXPECT_FALSE(line->AllowedToUpdateCallback());
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
