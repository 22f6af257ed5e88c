/*
 * Runs the particle helper components on a real engine loop and reads the particles back after
 * fixed time steps. The systems emit nothing by themselves, so the particles come from the helper
 * under test, from Emit or from SetParticles with chosen lifetimes. Setting the time scale to zero
 * stops the systems' own simulation, and movement seen after that is the helper's work. The time
 * scale and the service locator are global, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/widgets/ParticleHelpers.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;

// Emission over time and play on awake are off, so the particle count depends on the test alone.
// Tests override the lifetime and speed where they need other values.
Engine::ParticleSystem* ParticleHelperTestsMakeSystem(Engine::GameObject* object, int32_t maxParticles = 100) {
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetRateOverTime(0.0f);
    system->SetStartLifetime(2.0f);
    system->SetStartSpeed(1.0f);
    system->SetDuration(1.0f);
    system->SetLoop(false);
    system->SetMaxParticles(maxParticles);
    return system;
}

// The buffer is made as large as the system's maximum and then cut to the number GetParticles
// reports. The result is a copy: changes to it reach the system only through SetParticles.
std::vector<Engine::Particle> ParticlesOf(const Engine::ParticleSystem& system) {
    std::vector<Engine::Particle> particles(static_cast<size_t>(system.MaxParticles()));
    particles.resize(static_cast<size_t>(system.GetParticles(particles)));
    return particles;
}

class ParticleTest : public ::testing::Test {
protected:
    // The scale is global, and a test that ends paused would otherwise pause the next one.
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }
    Engine::EngineLoop loop;
};

TEST_F(ParticleTest, TheLerperEmitsInSmallBatchesWithinItsMaximum) {
    auto* object = Engine::GameObject::Create("lerper");
    Engine::ParticleSystem* system = ParticleHelperTestsMakeSystem(object);
    // Far longer than the steps below take together, so no particle dies and the count equals what
    // was emitted.
    system->SetStartLifetime(100.0f);
    system->Play();
    auto* lerper = object->AddComponent<ParticleSystemLerper>();
    // The counts below follow from the 30, which is the maximum, and the 2, which is the batch
    // size. There is no target, so nothing is pulled.
    lerper->Configure({system, 0.5f, 0.01f, 30, 2, nullptr});
    // Asks for more than the maximum. The first batch leaves within this call, before a step is
    // run.
    lerper->Emit(Engine::Vector3(1.0f, 2.0f, 0.0f), 50);
    EXPECT_EQ(object->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    std::vector<int32_t> counts{system->ParticleCount()};
    for (int i = 0; i < 15; ++i) {
        loop.Step(0.02);
        counts.push_back(system->ParticleCount());
    }
    EXPECT_EQ(counts.front(), 2);
    // The first 2 and then 14 steps of 2 make 30.
    EXPECT_EQ(counts[14], 30);
    for (size_t i = 1; i < 15; ++i) EXPECT_EQ(counts[i], counts[i - 1] + 2) << i;
    // The 20 particles beyond the maximum are dropped, not kept for later.
    EXPECT_EQ(lerper->PendingAmount(), 0);
    lerper->Emit(Engine::Vector3(), 10);
    loop.Step(0.02);
    // The system is full, so a further request adds nothing.
    EXPECT_EQ(system->ParticleCount(), 30);
}

TEST_F(ParticleTest, TheLerperPullsOnlyParticlesPastTheirThreshold) {
    auto* object = Engine::GameObject::Create("lerper");
    Engine::ParticleSystem* system = ParticleHelperTestsMakeSystem(object);
    system->SetStartSpeed(0.0f);
    system->Play();
    auto* target = Engine::GameObject::Create("target")->Transform();
    target->SetPosition(Engine::Vector3(10.0f, 0.0f, 0.0f));
    auto* lerper = object->AddComponent<ParticleSystemLerper>();
    // The 0.5 lies between the ages of the two particles below. Age is the used share of the
    // lifetime: 1 - 1.8 / 2 = 0.1 and 1 - 0.5 / 2 = 0.75.
    lerper->Configure({system, 0.5f, 1.0f, 30, 2, target});
    std::vector<Engine::Particle> particles(2);
    particles[0].remainingLifetime = 1.8f;  // young: a = 0.1
    particles[0].startLifetime = 2.0f;
    particles[1].remainingLifetime = 0.5f;  // a = 0.75
    particles[1].startLifetime = 2.0f;
    particles[1].velocity = Engine::Vector3(0.0f, 4.0f, 0.0f);
    system->SetParticles(particles);
    Engine::Time::SetTimeScale(0.0f);
    loop.Step(0.1);
    const std::vector<Engine::Particle> after = ParticlesOf(*system);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FLOAT_EQ(after[0].position.x, 0.0f);
    EXPECT_GT(after[1].position.x, 0.0f);  // pulled, also during the pause
    // Pulling also brakes the particle's own velocity: from 4 to no more than 4 * 0.25 * 0.25 =
    // 0.25, where 0.25 is the share of life left.
    EXPECT_LT(after[1].velocity.y, 4.0f * 0.25f * 0.25f + 1e-4f);
}

TEST_F(ParticleTest, ACurveLerperAnnouncesDyingParticlesAndShutsDownWhenAllAreGone) {
    auto events = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    int chimes = 0;
    events->RegisterHandler<ScoreParticleDieEventArgs>([&chimes](const ScoreParticleDieEventArgs&) { ++chimes; });
    auto* root = Engine::GameObject::Create("meter particle");
    auto* child = Engine::GameObject::Create("stream");
    child->Transform()->SetParent(root->Transform());
    Engine::ParticleSystem* system = ParticleHelperTestsMakeSystem(child, 8);
    system->SetStartSpeed(0.0f);
    auto* curve = child->AddComponent<ParticleSystemLerperCurve>();
    curve->Configure(system, Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f));
    auto* particle = root->AddComponent<DestructionMeterScoreParticle>();
    // Adding the component is enough to switch the root off. It stays off until Emmit.
    EXPECT_FALSE(root->ActiveSelf());
    auto* target = Engine::GameObject::Create("meter")->Transform();
    target->SetPosition(Engine::Vector3(8.0f, 0.0f, 0.0f));

    particle->Emmit(Engine::Vector3(0.0f, 0.0f, 0.0f), target);
    EXPECT_TRUE(root->ActiveSelf());
    std::vector<Engine::Particle> two(2);
    // Counted in real time, 0.15 lasts through the first step of 0.1 and runs out in the second.
    // The other particle still has 0.4 left by then.
    two[0].remainingLifetime = 0.15f;
    two[0].startLifetime = 1.0f;
    two[1].remainingLifetime = 0.6f;
    two[1].startLifetime = 1.0f;
    system->SetParticles(two);
    Engine::Time::SetTimeScale(0.0f);
    loop.Step(0.1);
    std::vector<Engine::Particle> moved = ParticlesOf(*system);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_GT(moved[1].position.x, 1.5f);  // a quarter of the way, while paused
    loop.Step(0.1);                        // the first particle dies
    EXPECT_EQ(chimes, 1);
    Engine::Time::SetTimeScale(1.0f);
    // Two seconds are well beyond the 0.4 left to the second particle, so the system empties and
    // the shutdown can follow.
    loop.RunFrames(20, 0.1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(child->Transform()->LocalPosition(), Engine::Vector3());
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

TEST_F(ParticleTest, FollowersAndPauseSteppersKeepParticlesMovingWhilePaused) {
    auto* followed = Engine::GameObject::Create("follow");
    Engine::ParticleSystem* followSystem = ParticleHelperTestsMakeSystem(followed);
    followSystem->Play();
    followSystem->Emit(3);
    auto* follow = followed->AddComponent<ParticleFollow>();
    follow->Configure(followSystem);
    auto* target = Engine::GameObject::Create("target")->Transform();
    target->SetPosition(Engine::Vector3(3.0f, 3.0f, 0.0f));
    follow->SetTraget(target);

    auto* paused = Engine::GameObject::Create("paused");
    Engine::ParticleSystem* pausedSystem = ParticleHelperTestsMakeSystem(paused);
    pausedSystem->Play();
    pausedSystem->Emit(1);
    // Needs no Configure: it steps the system on its own object.
    auto* stepper = paused->AddComponent<UpdateParticlesDuringPause>();

    Engine::Time::SetTimeScale(0.0f);
    loop.Step(0.5);
    for (const Engine::Particle& p : ParticlesOf(*followSystem)) EXPECT_EQ(p.position, target->Position());
    // The lifetime runs on by the step, 2 - 0.5, although the game is paused.
    EXPECT_NEAR(ParticlesOf(*followSystem).at(0).remainingLifetime, 1.5f, 1e-4f);
    ASSERT_EQ(ParticlesOf(*pausedSystem).size(), 1u);
    // A start speed of 1 over half a second gives 0.5 along the y axis.
    EXPECT_NEAR(ParticlesOf(*pausedSystem)[0].position.y, 0.5f, 1e-4f);
    loop.RunFrames(6, 0.5);  // the particle dies at 2 s, and stepping ends with it
    // The steps add up to 3.5 seconds, so a value of 2 shows that the count stopped when the
    // particle died.
    EXPECT_FLOAT_EQ(stepper->LifeTime(), 2.0f);
    EXPECT_FALSE(pausedSystem->IsAlive());
}

}  // namespace
