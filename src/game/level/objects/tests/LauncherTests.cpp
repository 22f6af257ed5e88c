/*
 * Runs a Launcher through its cycle: wait for the room, catch a body in the trigger, hold it
 * closed, open, fire and rest. Bodies are placed inside the trigger and real frames are run, so
 * catching happens through physics and not by calling callbacks. Times are compared as differences
 * of scaled time between observed changes. Room activation comes first in every test that expects
 * a catch, since the launcher is paused until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "game/birds/BirdTemplates.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/objects/Launcher.h"
#include "game/objects/hazards/Water.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using AimPoints = Gameplay::Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Gives the launcher a current room, null unless a test sets one, and notes each launch delay it
// reports to the run.
class LauncherRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    IRoom* CurrentRoom() const override { return room; }
    std::vector<float> launchDelays;
    void LauncherLaunching(Launchable*, float launchDelay) override { launchDelays.push_back(launchDelay); }
};

class LauncherTest : public DestructibleTest {
protected:
    // The launcher reaches its run through runInfo, so this must be in place before any launcher
    // is made.
    LauncherTest() { runInfo->SetCurrentRun(&launcherRun); }

    // A launcher at the origin (trigger radius 1) aiming at (3, 4) and firing from (0, 1).
    Launcher* MakeLauncher() {
        Engine::GameObject* object = Engine::GameObject::Create("Launcher");
        // Inactive until the aim point, fire position and scale are assigned, so the launcher does
        // not wake half set up.
        object->SetActive(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        Engine::GameObject* aim = Engine::GameObject::Create("Aim");
        aim->Transform()->SetParent(object->Transform(), false);
        // The aim point lies 5 from the origin, so the local direction (3, 4) / 5 = (0.6, 0.8)
        // comes out in round numbers.
        aim->Transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
        Engine::GameObject* fire = Engine::GameObject::Create("Fire");
        fire->Transform()->SetParent(object->Transform(), false);
        fire->Transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* launcher = object->AddComponent<Launcher>();
        launcher->m_aimPoint = aim->Transform();
        launcher->m_firePosition = fire->Transform();
        launcher->m_scaleWhenHoldingLaunchable = 1.5f;
        object->SetActive(true);
        return launcher;
    }
    // A dynamic body of mass 2 resting inside the launcher's trigger, with a mesh and a particle
    // renderer; `launchable` makes it catchable.
    Engine::GameObject* MakeBody(bool launchable = true, Engine::Vector3 position = {0.5f, 0.0f, 0.0f}) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(2.0f);
        // A body at rest in the trigger could otherwise fall asleep while the test waits for it to
        // be caught.
        body->SetSleepingAllowed(false);
        // With radius 0.2 at x = 0.5 the body lies wholly inside the trigger of radius 1.
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
        object->AddComponent<Engine::MeshRenderer>();
        // The particle renderer sits on a child object, to show that hiding the held body spares
        // its particles.
        Engine::GameObject* sparkles = Engine::GameObject::Create("Sparkles");
        sparkles->Transform()->SetParent(object->Transform(), false);
        sparkles->AddComponent<Engine::ParticleSystemRenderer>();
        if (launchable) object->AddComponent<Launchable>();
        object->SetActive(true);
        return object;
    }
    void ActivateRoom() {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    }
    // Frames until `done` holds (at most 200); answers the scaled time then.
    template <class F>
    float Until(F done) {
        // Running out of frames is not reported here: the time is returned either way, so callers
        // have to check the outcome or the elapsed time themselves.
        for (int i = 0; i < 200 && !done(); ++i) Frames(1);
        return Engine::Time::ScaledTime();
    }

    LauncherRun launcherRun;
};

TEST_F(LauncherTest, ACatchOpensAfterOneSecondFiresAfterOnePointTwoAndThenRestsForPointFour) {
    Launcher* launcher = MakeLauncher();
    auto attached = Record<LauncherAttachEventArgs>();
    auto fired = Record<LauncherFireEventArgs>();
    ActivateRoom();
    Engine::GameObject* first = MakeBody();
    const float caught = Until([&] { return !attached->empty(); });
    ASSERT_EQ(attached->size(), 1u);
    EXPECT_EQ(attached->front().Launchable, first);
    EXPECT_EQ(attached->front().Launcher, launcher);
    EXPECT_EQ(attached->front().SceneObject(), launcher->GameObject());
    // The delay is announced to the run at the catch, once, well before the shot.
    EXPECT_EQ(launcherRun.launchDelays, std::vector<float>{1.2f});
    EXPECT_TRUE(launcher->IsClosed());
    EXPECT_EQ(launcher->Transform()->LocalScale().x, 1.5f);
    // While held, the body is taken out of the simulation and its mesh is hidden, but its
    // particles keep showing.
    EXPECT_TRUE(first->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(first->GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_TRUE(first->GetComponentInChildren<Engine::ParticleSystemRenderer>()->Enabled());

    // Opening and firing are both measured from the catch, not from one another, so the shot
    // follows 0.2 s after the opening. The tolerance of 0.03 s allows for changes being seen at
    // frame ends.
    EXPECT_NEAR(Until([&] { return !launcher->IsClosed(); }) - caught, 1.0f, 0.03f);
    EXPECT_NEAR(Until([&] { return !fired->empty(); }) - caught, 1.2f, 0.03f);
    auto* body = first->GetComponent<Engine::Rigidbody2D>();
    EXPECT_FALSE(body->IsKinematic());
    // The mass of 2 does not enter into it: the body leaves at speed 25, giving 25 * 0.6 = 15 and
    // 25 * 0.8 = 20.
    EXPECT_NEAR(body->Velocity().x, 15.0f, 1e-3f) << "25 along the aim direction (0.6, 0.8)";
    EXPECT_NEAR(body->Velocity().y, 20.0f, 1e-3f);
    EXPECT_TRUE(first->GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(launcher->Transform()->LocalScale().x, 1.0f);

    const float launched = Engine::Time::ScaledTime();
    // Placed in the trigger straight after the shot, so the delay until its catch is the
    // launcher's rest and not travel time.
    Engine::GameObject* second = MakeBody();
    const float next = Until([&] { return attached->size() == 2u; });
    ASSERT_EQ(attached->size(), 2u);
    EXPECT_EQ(attached->back().Launchable, second);
    EXPECT_NEAR(next - launched, 0.4f, 0.05f) << "nothing is caught right after a launch";
}

TEST_F(LauncherTest, NothingIsCaughtBeforeTheRoomIsActivated) {
    Launcher* launcher = MakeLauncher();
    MakeBody();
    Frames(10);
    EXPECT_TRUE(launcher->IsPaused());
    EXPECT_EQ(launcher->CurrentLaunchable(), nullptr);
    ActivateRoom();
    // The body was in the trigger before activation and does not enter anew, yet it must now be
    // caught.
    Frames(2);
    EXPECT_NE(launcher->CurrentLaunchable(), nullptr);
}

TEST_F(LauncherTest, AColliderWithoutLaunchableIsExaminedOnceAndIgnoredForGood) {
    Launcher* launcher = MakeLauncher();
    ActivateRoom();
    Engine::GameObject* plain = MakeBody(false);
    // These frames let the launcher examine the collider and rule it out. The Launchable added
    // afterwards comes too late, even though the body is still in the trigger.
    Frames(3);
    plain->AddComponent<Launchable>();
    Frames(5);
    EXPECT_EQ(launcher->CurrentLaunchable(), nullptr);
}

TEST_F(LauncherTest, AHeldDestructibleThatIsResetIsReleasedVisibleAndDynamic) {
    Launcher* launcher = MakeLauncher();
    ActivateRoom();
    Engine::GameObject* block = MakeBody(false);
    // No frame has run since the body was made, so the launcher has not yet examined it without a
    // Launchable and ruled it out. Switching it off also lets the maximum health be set before the
    // destructible wakes.
    block->SetActive(false);
    block->AddComponent<Destructible>()->m_maxHealth = 10.0f;
    block->AddComponent<Launchable>();
    block->SetActive(true);
    Frames(2);
    ASSERT_EQ(launcher->CurrentLaunchable(), block->GetComponent<Launchable>());
    auto* destructible = block->GetComponent<Destructible>();
    EXPECT_TRUE(destructible->m_inLauncher);
    // Reset must free the body within the call itself: no frame runs before the checks that
    // follow.
    destructible->Reset();
    EXPECT_EQ(launcher->CurrentLaunchable(), nullptr);
    EXPECT_FALSE(block->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_TRUE(block->GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_FALSE(destructible->m_inLauncher);
}

TEST_F(LauncherTest, TheRoomsActivationTakesTheTerrainsAimPointAndTellsWhetherTheLauncherIsUnderWater) {
    auto config = std::make_shared<FakeConfigurationDataProvider<Gameplay::FlowerLauncherConfig>>();
    // The aim point applies to the listed terrains, so the name must match the one given to the
    // room definition below.
    config->value.ApplyOnTerrains = {"Jungle_01"};
    config->value.AimPointX = -6.0f;
    config->value.AimPointY = 8.0f;
    ::ServiceLocator<AimPoints>::SetService(std::make_shared<AimPoints>(config));
    auto level = std::make_shared<Level::LevelDefinition>();
    // Two definitions are made and just the second gets the terrain, so reading the wrong index
    // would leave the aim point unchanged.
    level->m_roomDefinitions->resize(2);
    (*level->m_roomDefinitions)[1].m_terrain = "Jungle_01";
    launcherRun.Info->LevelDefinition = level;
    FakeRoom second(1);
    // ActivateRoom still sends the fixture's own room, so the terrain has to come from the run's
    // current room, whose index 1 picks the second definition.
    launcherRun.room = &second;

    Engine::GameObject* pool = Engine::GameObject::Create("Pool");
    auto* surface = pool->AddComponent<Engine::BoxCollider2D>();
    // A 10 by 10 box around the origin reaches 5 each way and so covers the launcher.
    surface->SetSize({10.0f, 10.0f});
    surface->SetIsTrigger(true);
    pool->AddComponent<Water>();
    Launcher* launcher = MakeLauncher();
    // Lets a frame pass with pool and launcher both present before activation asks about the
    // water.
    Frames(1);
    ActivateRoom();
    ::ServiceLocator<AimPoints>::SetService(nullptr);
    // The configured point replaces the local (3, 4) set by MakeLauncher. The shared service is
    // cleared before these checks, so a failing one cannot leave it set for later tests.
    EXPECT_EQ(launcher->m_aimPoint->LocalPosition(), Engine::Vector3(-6.0f, 8.0f, 0.0f));
    EXPECT_TRUE(launcher->IsUnderWater());
    EXPECT_FALSE(launcher->IsPaused());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
