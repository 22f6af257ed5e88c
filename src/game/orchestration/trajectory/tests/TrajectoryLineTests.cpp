/*
 * Checks the aim line and its marker through a fixture that swaps the flight prediction for a
 * straight, evenly spaced path, so expected distances, frames and dot indices can be worked out by
 * hand. Most tests build a line, send a slingshot activation with a fixed force, then let frames
 * run so that the line updates itself. Where the phase, the progress or the camera must be exact,
 * they call the marker's UpdatePoints directly and run no frame in between. The prediction factory
 * and the trigger query setting are global, so the fixture puts both back after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Camera.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "game/ports/seasonpass/TrajectoryDotsOverrider.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// A straight flight along x: frame i lies `spacing` * i beyond the start.
class StraightPrediction final : public IShootablePrediction {
public:
    explicit StraightPrediction(float spacing) : m_spacing(spacing) {}
    // The force is ignored, so a test can change the launch speed without moving the path. With a
    // spacing of 0.5, frame 20 is at x = 10 and the reported velocity is 0.5 / 0.02 = 25.
    void Simulate(Engine::Rigidbody2D*, Engine::Vector2 start, Engine::Vector3, int32_t frames, int32_t,
                  const FrameCallback& onFrame) override {
        for (int32_t i = 0; i < frames; ++i) {
            const Engine::Vector2 position{start.x + m_spacing * static_cast<float>(i), start.y};
            // The third argument lies one spacing behind the frame, so for frame 0 it is already
            // behind the start.
            onFrame(i, position, {position.x - m_spacing, position.y}, {m_spacing / 0.02f, 0.0f});
        }
    }
    // Returns the predicted point unchanged, so a body stepped along the path stays exactly on it.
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
        // The factory has to be in place before MakeLine, because a marker gets its prediction
        // when it is created.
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

    // Leaves the new line and marker in the members. A second call in the same test only repoints
    // them; the former objects are not destroyed here.
    TrajectoryLine* MakeLine(Engine::GameObject* target = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("Trajectory");
        // The parent stays inactive while the fields are filled in, so that Awake finds the
        // templates, the dot count and the marker already set when the parent is activated at the
        // end.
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
    // The force callback is installed before the event goes out, so the first update of the new
    // aim already sees this force. It replaces the callback of any earlier aim.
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
    // The box is 1 wide and centred half a unit beyond leftFace, so its near side is at leftFace.
    // Its height of 20 makes it cross the flight path at y = 0.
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
    // The path runs along y = 0 and frame 20 lands on x = 10, so the closest distance is 7.
    // Progress is then 1 - (7 - 1) / 10 = 0.4, and a minimum of 0.5 lifts it to 0.5.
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
        // The stored distance is measured from the edge of the radius, not from the target's
        // centre, and the minimum progress does not alter it.
        EXPECT_NEAR(line->DistanceFromPerfectAim(), 6.0f, 1e-4f);
        EXPECT_EQ(marker->Color(), line->m_incorrectAimColor);
    }
}

TEST_F(TrajectoryTest, PerfectAimNeedsTheRequiredLaunchSpeedAndTheFirstFrameOfEachAimAnnouncesIt) {
    auto changes = Record<PerfectAimChangedEventArgs>();
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    // The target lies on the path itself, so the distance always passes and only the launch speed
    // decides.
    target->Transform()->SetPosition({10.0f, 0.0f, 0.0f});
    MakeLine(target);
    line->SetPerfectAimEnabled(true);
    Aim({41.9f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(line->PerfectAim());
    // Three frames give one event: the first update announces the state even though it is false,
    // and the next two change nothing.
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_FALSE(changes->back().IsPerfectAim);

    // Exactly 42 must pass, since the required velocity is an inclusive limit. The aim goes on
    // without a new activation, so the second event comes from the change alone.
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
    // A spell disables the line component itself; the ordinary bird aimed next must enable it
    // again.
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(ShownDots(), 0);

    Aim({50.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(line->Enabled());
    EXPECT_FLOAT_EQ(marker->Progress, 1.0f);
    EXPECT_EQ(marker->Color(), line->m_defaultColor);
    EXPECT_EQ(ShownDots(), 20);
    // No wall stands in the path, so all 20 dots show and the hit marker stays hidden.
    EXPECT_FALSE(marker->HitMarker()->ActiveSelf());
}

TEST_F(TrajectoryTest, AHitAtFrameFiftyWithSkipThreeShowsSevenDotsAndTheTriggerSettingComesBack) {
    Wall(25.8f);        // the cast of frames 45..52 hits it at frame 50
    // This wall is nearer than the solid one, so a hit on it would give a frame index well below
    // 50.
    Wall(15.0f, true);  // a trigger is never hit
    Frames(1);
    MakeLine();
    marker->m_traceVelocity = 25.0f;  // one frame of 0.02 s gives a phase of 3.5 fixed steps
    // Set explicitly so that the last check proves UpdatePoints restores the setting after a cast
    // that ignores triggers.
    Engine::Physics2D::SetQueriesHitTriggers(true);
    Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f});
    // Frame 50 is at x = 25, within reach of the face at 25.8 once the cast's radius is added.
    marker->UpdatePoints(bird->Rigidbody2D(), {0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
    EXPECT_EQ(marker->FullPathLevelCollisionIndex(), 50);
    // Dots are 7 frames apart. Starting from a phase of 3.5, dot 6 falls at frame 45.5, before the
    // hit, and dot 7 at 52.5, beyond it, which leaves dots 0 to 6.
    EXPECT_EQ(marker->PointLevelCollisionIndex(), 7);
    EXPECT_EQ(ShownDots(), 7);
    EXPECT_TRUE(marker->HitMarker()->ActiveSelf());
    EXPECT_TRUE(Engine::Physics2D::QueriesHitTriggers());
}

TEST_F(TrajectoryTest, ARoomCompletionRemovesTheLineAndItNoLongerUpdates) {
    MakeLine();
    // The raw pointer dangles once the object is destroyed, so the final check goes through a Ref,
    // which then tests false.
    Engine::Ref<TrajectoryLine> ref(line);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, nullptr, nullptr));
    // Must come before the next frame: the line is already barred from updating but still exists.
    EXPECT_FALSE(line->AllowedToUpdate());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(TrajectoryTest, TheGradedEndIsARedCrossAndTheOtherDotsShowTheSharedCopyOfTheDotMaterial) {
    // The renderer goes on the template before any line is made, because each dot's material is
    // read through its own renderer.
    dot->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    auto dotMaterial = std::make_shared<Engine::Material>(nullptr);
    auto crossMaterial = std::make_shared<Engine::Material>(nullptr);
    for (const bool withCross : {true, false}) {
        MakeLine();
        marker->m_dotMaterial = dotMaterial;
        marker->m_crossMaterial = withCross ? crossMaterial : nullptr;
        marker->m_crossScale = 3.0f;
        Shootable* bird = Aim({50.0f, 0.0f, 0.0f});
        // Half the line graded: dots 0-9 of 20 are progressed, dot 9 is the graded end.
        marker->Progress = 0.5f;
        // No frame runs after Aim, so the line's own update cannot overwrite the progress set by
        // hand.
        marker->UpdatePoints(bird->Rigidbody2D(), {0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
        auto shown = [&](size_t j) { return marker->Dots()[j]->GetComponent<Engine::Renderer>()->SharedMaterial(); };
        auto scale = [&](size_t j) { return marker->Dots()[j]->Transform()->LocalScale().x; };
        ASSERT_NE(marker->DotMaterial(), nullptr);
        EXPECT_NE(marker->DotMaterial(), dotMaterial);  // a copy shared by the dots
        EXPECT_EQ(shown(8), marker->DotMaterial());
        EXPECT_EQ(shown(12), marker->DotMaterial());
        EXPECT_FLOAT_EQ(scale(8), 1.0f);
        // Dot 12 is past the graded end, so it takes the default not-progressed scale of 0.5.
        EXPECT_FLOAT_EQ(scale(12), 0.5f);
        EXPECT_EQ(marker->IsTutorialCross(9), withCross) << withCross;
        EXPECT_FALSE(marker->IsTutorialCross(8));
        if (withCross) {
            EXPECT_EQ(shown(9), crossMaterial);
            EXPECT_EQ(crossMaterial->Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
            EXPECT_FLOAT_EQ(scale(9), 3.0f);
        } else {
            EXPECT_EQ(shown(9), marker->DotMaterial());
            EXPECT_FLOAT_EQ(scale(9), 1.0f);
        }
        // The line's colour goes to every dot material but the cross.
        marker->SetColor(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(marker->DotMaterial()->Color(), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        if (withCross) {
            EXPECT_EQ(crossMaterial->Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

TEST_F(TrajectoryTest, DotsGrowUpToDoubleAsTheCameraZoomsOutWhenTheyScaleWithTheCamera) {
    // One world unit spans 1 / (2 * size * aspect) of the viewport's width.
    const float aspect = mainCamera->Aspect();
    struct Case {
        float viewportPerUnit;
        bool scaleWithCamera;
        float expected;
    };
    // The growth runs linearly from 0.009 down to 0.004, so 0.0065 is halfway and gives 1.5. The
    // values 0.02 and 0.002 lie outside that range and test the limits of 1 and 2.
    for (const Case c :
         {Case{0.02f, true, 1.0f}, Case{0.0065f, true, 1.5f}, Case{0.002f, true, 2.0f}, Case{0.002f, false, 1.0f}}) {
        // Solves the span formula above for the orthographic size, so the case holds for whatever
        // aspect the test camera has.
        mainCamera->SetOrthographicSize(1.0f / (2.0f * aspect * c.viewportPerUnit));
        MakeLine();
        marker->m_scaleDotsWithCamera = c.scaleWithCamera;
        Shootable* bird = Aim({50.0f, 0.0f, 0.0f});
        marker->UpdatePoints(bird->Rigidbody2D(), {0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
        EXPECT_NEAR(marker->Dots()[0]->Transform()->LocalScale().x, c.expected, 1e-3f) << c.viewportPerUnit;
    }
}

TEST_F(TrajectoryTest, TheSeasonPassMayLengthenTheLine) {
    struct Longer final : SeasonPass::ITrajectoryMarkerDotsOverrider {
        int32_t Get(int32_t numDots) const override { return numDots + 10; }
    };
    ::ServiceLocator<SeasonPass::ITrajectoryMarkerDotsOverrider>::SetService(std::make_shared<Longer>());
    // The dot count is settled while the line is being made: the service is registered just before
    // and cleared just after, yet 20 + 10 = 30 dots remain when the bird is aimed.
    MakeLine();
    ::ServiceLocator<SeasonPass::ITrajectoryMarkerDotsOverrider>::SetService(nullptr);
    EXPECT_EQ(marker->Dots().size(), 30u);
    Aim({50.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(ShownDots(), 30);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
