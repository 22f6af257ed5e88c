/*
 * Checks the registration of the custom run's root object and the slingshot launcher's whole
 * cycle: building its visual, aiming, lowering the band and shooting the bird. The launcher tests
 * share a fixture that keeps templates under an inactive object and makes launchers from them with
 * Make. Aiming and releasing are coroutines, so those checks advance the engine loop frame by
 * frame. Aiming has to come first, since it hands the launcher the player that the release shoots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/SlingshotStringAnimator.h"
#include "game/orchestration/states/CustomRunState.h"
#include "pet/custom_run/CustomRun.h"
#include "pet/jetpack/JetpackRunLauncher.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/tests/JetpackRunTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// The smallest concrete root. Registration happens on creation, so Initialize is never needed and
// returns nothing to run.
struct JetpackRunLauncherTestsMinigameRoot final : CustomRuns::CustomRun {
    std::shared_ptr<Engine::IEnumerator> Initialize(GameStates::ICustomRunState&) override { return nullptr; }
};

TEST(CustomRunRegistration, TheLastRootCreatedIsTheCustomRunAndADestroyedOneIsForgotten) {
    Engine::EngineLoop loop;
    auto* first = Engine::GameObject::Create("First")->AddComponent<JetpackRunLauncherTestsMinigameRoot>();
    EXPECT_EQ(GameStates::CustomRunState::CustomRun, first);
    auto* second = Engine::GameObject::Create("Second")->AddComponent<JetpackRunLauncherTestsMinigameRoot>();
    EXPECT_EQ(GameStates::CustomRunState::CustomRun, second);
    // Destroying the older root must leave the newer one registered, so a root may clear the
    // shared pointer only while it points to itself. The Step lets the destruction take effect
    // before the check.
    Engine::Object::Destroy(first->GameObject());
    loop.Step(0.02);
    EXPECT_EQ(GameStates::CustomRunState::CustomRun, second);
    Engine::Object::Destroy(second->GameObject());
    loop.Step(0.02);
    EXPECT_EQ(GameStates::CustomRunState::CustomRun, nullptr);
}

// A launcher made from an inactive template whose slingshot visual has an animator and a band,
// and a bird without gravity at 50 frames a second.
struct LauncherFixture : ::testing::Test {
    LauncherFixture() {
        // Without gravity the launch velocity can be compared exactly with the requested speed.
        Engine::Physics2D::SetGravity({0.0f, 0.0f});
        templates = Engine::GameObject::Create("Templates");
        templates->SetActive(false);
        visual = Engine::GameObject::Create("Slingshot");
        visual->Transform()->SetParent(templates->Transform(), false);
        Engine::GameObject* art = Engine::GameObject::Create("Art");
        art->Transform()->SetParent(visual->Transform(), false);
        // The animator sits on a child and the band on the visual's root, so the launcher has to
        // search the children for the animator.
        art->AddComponent<Engine::Animator>();
        visual->AddComponent<Run::SlingshotStringAnimator>();
        Engine::GameObject* launcherObject = Engine::GameObject::Create("Launcher");
        launcherObject->Transform()->SetParent(templates->Transform(), false);
        launcherTemplate = launcherObject->AddComponent<JetpackRunLauncher>();
        launcherTemplate->m_slingshotVisualPrefab = visual;

        Engine::GameObject* bird = Engine::GameObject::Create("Bird");
        body = bird->AddComponent<Engine::Rigidbody2D>();
        player = bird->AddComponent<JetpackRunPlayer>();
        player->Initialize(run, JetpackRunPlayerConfiguration{});
    }

    JetpackRunLauncher* Make() {
        // Made without a parent, the copy lies outside the inactive templates, so it is active and
        // its creation hooks run. That is when the slingshot visual gets built.
        JetpackRunLauncher* launcher = Engine::Object::Instantiate(launcherTemplate);
        launcher->Transform()->SetPosition({-80.0f, -29.0f, 290.0f});
        // A copied animator reloads its controller by path; this one lives only in the test.
        Engine::GameObject* copy = launcher->SlingshotVisual();
        // Both lookups may come back null, because the test with stripped visuals also uses Make.
        if (Engine::Animator* animator = copy != nullptr ? copy->GetComponentInChildren<Engine::Animator>() : nullptr)
            animator->SetController(Engine::RuntimeAnimatorController::Parse(
                R"({"parameters": [{"name": "x", "type": "Float"}, {"name": "Release", "type": "Trigger"}],
                    "clips": [], "layers": []})",
                "Slingshot"));
        return launcher;
    }

    // Declared first so that the engine exists before the constructor creates objects in it, and
    // is torn down after the other members.
    Engine::EngineLoop loop;
    FakeJetpackRun run;
    Engine::GameObject* templates = nullptr;
    Engine::GameObject* visual = nullptr;
    JetpackRunLauncher* launcherTemplate = nullptr;
    Engine::Rigidbody2D* body = nullptr;
    JetpackRunPlayer* player = nullptr;
};

// Pins the pose of the parent object that the launcher creates by name, and the two depth offsets
// it gives the band. The angle gets a tolerance because it is read back from a rotation.
TEST_F(LauncherFixture, TheSlingshotIsBuiltUnderItsParentWithTheBandsDepths) {
    JetpackRunLauncher* launcher = Make();
    Engine::Transform* parent = launcher->Transform()->Find("Slingshot Parent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->LocalPosition(), Engine::Vector3(-5.0f, 0.0f, -5.0f));
    EXPECT_EQ(parent->LocalScale(), Engine::Vector3(3.0f, 3.0f, 0.0f));
    EXPECT_NEAR(parent->LocalEulerAngles().y, 179.0f, 1e-3f);
    ASSERT_NE(launcher->SlingshotVisual(), nullptr);
    EXPECT_EQ(launcher->SlingshotVisual()->Transform()->Parent(), parent);
    auto* band = launcher->SlingshotVisual()->GetComponent<Run::SlingshotStringAnimator>();
    EXPECT_FLOAT_EQ(band->LeftStringPointZOffset(), 0.5f);
    EXPECT_FLOAT_EQ(band->RightStringPointZOffset(), 10.0f);
}

// Each case takes away one thing: the visual template itself, its animator or its band. The
// launcher must log exactly one error, the one naming the missing part, so its checks have to stop
// at the first failure.
TEST_F(LauncherFixture, AVisualWithoutWhatTheLauncherNeedsStopsItWithItsOwnError) {
    struct Case {
        const char* strip;
        std::string message;
    };
    for (const Case& c :
         {Case{"template", "Failed to instantiate m_slingshotVisualPrefab. (m_slingshotVisual = null)"},
          Case{"animator",
               "Failed to locate Animator within instantiated m_slingshotVisualPrefab. (m_slingshotAnimator = null)"},
          Case{"band",
               "Failed to locate SlingshotStringAnimator within instantiated m_slingshotVisualPrefab. "
               "(m_slingshotStringAnimator = null)"}}) {
        Engine::GameObject* broken = Engine::GameObject::Create("Broken");
        broken->Transform()->SetParent(templates->Transform(), false);
        // The animator is left out in one case only; the others keep it, so that the error can
        // come from nothing else.
        if (std::string(c.strip) != "animator") {
            Engine::GameObject* art = Engine::GameObject::Create("Art");
            art->Transform()->SetParent(broken->Transform(), false);
            art->AddComponent<Engine::Animator>();
        }
        if (std::string(c.strip) != "band") broken->AddComponent<Run::SlingshotStringAnimator>();
        launcherTemplate->m_slingshotVisualPrefab = std::string(c.strip) == "template" ? nullptr : broken;
        // The engine logs what a creation hook throws and keeps the half-made copy.
        TestSupport::ExpectLoggedErrors expected(c.message);
        JetpackRunLauncher* launcher = Make();
        EXPECT_EQ(expected.Count(), 1u) << c.strip;
        // Only a missing template leaves no visual; in the other two cases the copy was made
        // before the check failed.
        if (std::string(c.strip) == "template") {
            EXPECT_EQ(launcher->SlingshotVisual(), nullptr);
        }
    }
}

// Runs aim and release for three pairs of speed and frame time. One lowering takes speed x frame
// time off the tension of 23: 60 at 0.02 gives steps of 1.2 and 20 lowerings, 100 at 0.02 gives 2
// and 12, and 7 at 0.05 gives 0.35 and 66. The shot comes on a frame of its own after the last
// lowering.
TEST_F(LauncherFixture, TheBandIsLoweredOnCeilOfTensionOverStepFramesAndThenTheBirdIsShotUp) {
    struct Case {
        float speed;
        float frameTime;
    };
    for (const Case& c : {Case{60.0f, 0.02f}, Case{100.0f, 0.02f}, Case{7.0f, 0.05f}}) {
        JetpackRunLauncher* launcher = Make();
        launcher->StartCoroutine(launcher->AimSlingshot(player));
        loop.Step(c.frameTime);
        loop.Step(c.frameTime);
        // The player is shared by the cases, so from the second case on this also shows that
        // aiming switches off the simulation the previous shot switched on.
        EXPECT_FALSE(player->PhysicsSimulationEnabled());
        EXPECT_FLOAT_EQ(launcher->SlingshotTension(), 23.0f);
        EXPECT_EQ(launcher->SlingshotVisual()->GetComponentInChildren<Engine::Animator>()->GetFloat("x"), -1.0f);
        auto* band = launcher->SlingshotVisual()->GetComponent<Run::SlingshotStringAnimator>();
        EXPECT_EQ(band->StringState(), Run::StringState::Aiming);
        // At full tension the bird is 23 to the left of and 23 below the launch point (-80, 0), at
        // the launcher's depth.
        EXPECT_EQ(player->Transform()->Position(), Engine::Vector3(-103.0f, -23.0f, 290.0f));

        const float step = c.speed * c.frameTime;
        const int32_t expected = static_cast<int32_t>(std::ceil(23.0f / step));
        launcher->StartCoroutine(launcher->ReleaseSlingshot(c.speed));
        // Starts at 1 for the lowering already done inside StartCoroutine, before the tension is
        // first sampled below.
        int32_t lowered = 1;
        float tension = launcher->SlingshotTension();
        // The limit of 1000 frames ends the loop if the bird is never shot; the checks after it
        // then fail instead of the test hanging.
        for (int32_t frame = 0; frame < 1000 && !player->PhysicsSimulationEnabled(); ++frame) {
            loop.Step(c.frameTime);
            const Engine::Vector3 bird = player->Transform()->Position();
            // While the band is lowered the bird may reach the launch point but not pass it, even
            // when the last step takes the tension below zero.
            EXPECT_LE(bird.y, 0.0f);
            EXPECT_LE(bird.x, -80.0f);
            if (launcher->SlingshotTension() != tension) {
                ++lowered;
                tension = launcher->SlingshotTension();
                EXPECT_FALSE(player->PhysicsSimulationEnabled()) << "shot on a lowering frame";
            }
        }
        EXPECT_EQ(lowered, expected) << c.speed << " at " << c.frameTime;
        // The last lowering may overshoot zero, but by less than one step: 23 - 20 x 1.2 is -1,
        // above -1.2.
        EXPECT_GT(tension, -step);
        EXPECT_TRUE(player->PhysicsSimulationEnabled());
        EXPECT_FLOAT_EQ(body->Velocity().y, c.speed);
        // The shot starts exactly at the launch point, whatever the overshoot was.
        EXPECT_EQ(player->Transform()->Position(), Engine::Vector3(-80.0f, 0.0f, 290.0f));
        EXPECT_EQ(launcher->SlingshotVisual()->GetComponentInChildren<Engine::Animator>()->GetFloat("x"), 0.0f);
        EXPECT_EQ(band->StringState(), Run::StringState::Released);
        Engine::Object::Destroy(launcher->GameObject());
        // The body outlives the case, so its speed is cleared to keep it from drifting into the
        // next one.
        body->SetVelocity({0.0f, 0.0f});
    }
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
