// The aim steps over a slingshot on the physics world: the aim marker's forced first shot, its aim
// progress, and the key lesson's steps with their key sprite positions.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/widgets/Localization.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "runtime/Exception.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/TutorialAimActions.h"
#include "shell/tutorials/TutorialAimMarker.h"
#include "shell/tutorials/TutorialScreen.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class AimTutorialTest : public Run::Testing::BirdTest {
protected:
    AimTutorialTest() {
        TutorialScreenAction::SetScreenCreator(
            [] { return Engine::GameObject::Create("TutorialScreen")->AddComponent<Tutorials::GUITutorialScreen>(); });
        Engine::Physics2D::SetGravity({0.0f, -9.81f});
    }
    ~AimTutorialTest() override {
        TutorialScreenAction::SetScreenCreator(nullptr);
        Engine::Widgets::Localization::SetLanguage(m_language);
        Engine::PlayerPrefs::DeleteKey(TutorialAimZivAction::kTutorialStepPreference);
    }

    TutorialAimMarker* MakeMarker(Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("AimTarget");
        object->Transform()->SetPosition(position);
        return object->AddComponent<TutorialAimMarker>();
    }

    static float PlaneDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    AutomationPlan plan;
    std::string m_language = Engine::Widgets::Localization::Language();
};

// The bird is pulled far off the perfect path; the aim step's marker replaces the shot, and the bird
// then flies past the marker as close as the forecast said. The next bird flies as it was pulled.
TEST_F(AimTutorialTest, TheFirstShotAfterTheAimStepFliesThePerfectPathAndTheSecondIsThePlayersOwn) {
    Run::Slingshot* slingshot = MakeSlingshot(5.0f, 20.0f);
    TutorialAimMarker* marker = MakeMarker({18.0f, 3.0f, 0.0f});
    EXPECT_FALSE(marker->Enabled()) << "disabled until an aim step enables it";
    EXPECT_EQ(marker->GameObject()->Layer(), TutorialAimMarker::kLayer);

    AutomationContext context(plan);
    context.Set("target", Engine::Ref<Engine::GameObject>(marker->GameObject()));
    auto step = std::make_shared<TutorialAimAction>();
    step->AimTransform = "target";
    step->Enter(context);
    EXPECT_TRUE(marker->Enabled());
    ASSERT_NE(step->Screen(), nullptr);
    EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::InProgress);

    Run::Shootable* bird = MakeBird();
    Load(slingshot, bird);
    bird->Transform()->SetPosition({-3.0f, 7.0f, 0.0f});  // aimed downwards
    slingshot->Activate();
    ASSERT_TRUE(marker->IsPerfectAimCalculated());
    const Vector2 start = marker->PerfectStart();
    const Vector2 force = marker->PerfectForce();
    const float forecast = marker->DistanceToTarget(std::atan2(force.y, force.x));
    EXPECT_LT(forecast, 1.0f) << "the search finds a path through the marker";

    bird->TryToFire();
    ASSERT_TRUE(bird->IsFired());
    Engine::Rigidbody2D* body = bird->Rigidbody2D();
    EXPECT_NEAR(body->Position().x, start.x, 1e-4f);
    EXPECT_NEAR(body->Position().y, start.y, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, force.x / body->Mass(), 1e-4f);
    EXPECT_NEAR(body->Velocity().y, force.y / body->Mass(), 1e-4f);
    EXPECT_NEAR(body->Rotation(), std::atan2(force.y, force.x) * TutorialAimMarker::kDegreesPerRadian, 1e-2f);
    EXPECT_FALSE(marker->ForcePerfectAim());
    EXPECT_EQ(step->Update(0.02f, context), AutomationAction::Status::Finished);
    step->Exit(context);

    // Until the bird is well past the marker (or gone below the world).
    Engine::Ref<Run::Shootable> flying(bird);
    float closest = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 250 && flying.Get() != nullptr; ++frame) {
        loop.Step(kFrame);
        if (Run::Shootable* live = flying.Get()) {
            closest = std::min(closest, PlaneDistance(live->Transform()->Position(), marker->Transform()->Position()));
            if (live->Transform()->Position().x > marker->Transform()->Position().x + 10.0f) break;
        }
    }
    EXPECT_LE(closest, forecast + 0.05f);

    Run::Shootable* second = MakeBird();
    Load(slingshot, second);
    auto fired = Record<Run::FireSlingshotEventArgs>();
    second->Transform()->SetPosition({-3.0f, 7.0f, 0.0f});
    slingshot->Activate();
    second->TryToFire();
    ASSERT_EQ(fired->size(), 1u);
    const Vector2 velocity = second->Rigidbody2D()->Velocity();
    EXPECT_EQ(velocity.x, fired->front().LaunchVelocity.x);
    EXPECT_EQ(velocity.y, fired->front().LaunchVelocity.y);
    EXPECT_NEAR(std::atan2(velocity.y, velocity.x), std::atan2(-2.0f, 3.0f), 1e-3f) << "towards the aim point";
    static_cast<AutomationAction&>(*step).Dispose();
}

// Each perfect-path point is looked for further along the aimed path than the last match; the
// matched share of the collision index is the progress, below 1 until the aim is perfect.
TEST(TutorialAimMarkerProgress, MatchedPointsOverTheCollisionIndexAndNothingForAnIndexOfZero) {
    auto path = [](std::vector<float> xs) {
        std::vector<Run::TrajectoryPoint> points;
        for (float x : xs) points.push_back({{x, 0.0f, 0.0f}, {}});
        return points;
    };
    struct Case {
        std::vector<float> perfect, aimed;
        int32_t collisionIndex;
        float progress;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0.99f},  // all of it, held below 1
        {{1, 2, 3, 4}, {1, 2, 9}, 4, 0.5f},      // the walk ends at the first point without a match
        {{3, 1}, {1, 3}, 2, 0.5f},               // a match before the last one does not count
        {{1, 2}, {1, 2}, 0, 0.0f},               // no collision index: no progress, not a division by 0
        {{}, {}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const float progress = TutorialAimMarker::PathProgress(path(c.perfect), path(c.aimed), 0.5f, c.collisionIndex);
        EXPECT_FALSE(std::isnan(progress));
        EXPECT_FLOAT_EQ(progress, c.progress) << c.perfect.size() << " points, index " << c.collisionIndex;
    }
}

// The lesson's six steps through the events that move it, with the key sprites of each step in
// English and in another language, and the step written for the bird's key input.
TEST_F(AimTutorialTest, TheKeyLessonWalksItsStepsWithTheSpritePositionsOfTheLanguage) {
    struct Row {
        int32_t step;
        int32_t mask;
        int32_t english, other;    // SpritePos
        int32_t english2, other2;  // Sprite2Pos
    };
    // The plan sets SpritePos 17 and Sprite2Pos 5.
    const Row rows[] = {
        {1, 0, 130, 17, 5, 5},     {2, 2, 240, 230, 5, 5},    {3, 64, 240, 230, 5, 5},   {4, 48, 200, 90, 200, 90},
        {5, 1, 240, 230, 200, 90}, {4, 48, 200, 90, 200, 90}, {5, 1, 240, 230, 200, 90}, {6, 1, 230, 230, 200, 90},
    };
    for (const char* language : {"English", "German"}) {
        Engine::Widgets::Localization::SetLanguage(language);
        const bool english = std::string(language) == "English";
        AutomationContext context(plan);
        auto lesson = std::make_shared<TutorialAimZivAction>();
        lesson->SpritePos = 17;
        lesson->Sprite2Pos = 5;
        lesson->Enter(context);
        auto send = [&](int index) {
            switch (index) {
                case 1:
                    bus->Send(Run::ActivateSlingshotEventArgs(nullptr, nullptr));
                    break;
                case 2:
                    bus->Send(Run::DeactivateSlingshotEventArgs{});
                    break;
                case 3:
                    bus->Send(Run::ActivateSlingshotEventArgs(nullptr, nullptr));
                    break;
                case 4:
                    bus->Send(Run::PerfectAimChangedEventArgs{true});
                    break;
                case 5:
                    bus->Send(Run::PerfectAimChangedEventArgs{false});
                    break;
                case 6:
                    bus->Send(Run::PerfectAimChangedEventArgs{true});
                    break;
                case 7:
                    bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(true));
                    break;
                default:
                    break;
            }
        };
        for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
            send(i);
            const Row& row = rows[i];
            EXPECT_EQ(lesson->NumStep, row.step) << language << " row " << i;
            EXPECT_EQ(lesson->AnimationMask, row.mask) << language << " row " << i;
            EXPECT_EQ(lesson->SpritePos, english ? row.english : row.other) << language << " row " << i;
            EXPECT_EQ(lesson->Sprite2Pos, english ? row.english2 : row.other2) << language << " row " << i;
            EXPECT_TRUE(lesson->Activated());
            EXPECT_EQ(Engine::PlayerPrefs::GetInt(TutorialAimZivAction::kTutorialStepPreference, 0), row.step);
            EXPECT_EQ(lesson->Update(0.02f, context), AutomationAction::Status::InProgress);
        }
        EXPECT_EQ(lesson->AnimationStateValue(), PointerAnimationState::ZIV_A);
        // Events that do not belong to the step change nothing; the button going away ends it.
        bus->Send(Run::DeactivateSlingshotEventArgs{});
        bus->Send(Run::PerfectAimChangedEventArgs{false});
        EXPECT_EQ(lesson->NumStep, 6);
        bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(false));
        EXPECT_EQ(lesson->Update(0.02f, context), AutomationAction::Status::Finished);
        lesson->Exit(context);
        static_cast<AutomationAction&>(*lesson).Dispose();
    }
}

TEST_F(AimTutorialTest, AnAimOkLessonWithoutAStepShowsNoTipAndNoEventMovesIt) {
    AutomationContext context(plan);
    auto lesson = std::make_shared<TutorialAimZivAction>();
    lesson->ActivateSituaion = "AimOK";
    lesson->Enter(context);
    bus->Send(Run::ActivateSlingshotEventArgs(nullptr, nullptr));
    bus->Send(Run::PerfectAimChangedEventArgs{true});
    bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(true));
    bus->Send(RunScreens::FastForwardButtonEnabledChangedEventArgs(false));
    EXPECT_EQ(lesson->NumStep, 0);
    EXPECT_FALSE(lesson->Activated());
    EXPECT_EQ(lesson->Update(0.02f, context), AutomationAction::Status::InProgress);
    static_cast<AutomationAction&>(*lesson).Dispose();
}

// A name that is no value's fails Enter once the screen and the aim are set up.
TEST_F(AimTutorialTest, AnUnknownEnumerationNameFailsEnterAfterTheScreenAndTheAim) {
    TutorialAimMarker* marker = MakeMarker({10.0f, 0.0f, 0.0f});
    for (const auto& [setting, value] : std::vector<std::pair<std::string, std::string>>{
             {"AnimationState", "Blink"}, {"TouchAnimation", "touchA"}, {"ActivateSituaion", "Later"}}) {
        marker->SetEnabled(false);
        AutomationContext context(plan);
        auto lesson = std::make_shared<TutorialAimZivAction>();
        AutomationJson settings = AutomationJson::object();
        settings[setting] = value;
        lesson->Load(settings);
        EXPECT_THROW(lesson->Enter(context), Runtime::ArgumentException) << setting;
        EXPECT_NE(lesson->Screen(), nullptr) << setting;
        EXPECT_TRUE(marker->Enabled()) << setting;
        static_cast<AutomationAction&>(*lesson).Dispose();
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
