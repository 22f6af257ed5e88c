// Particle systems stepped by the frame loop: emission, ageing, playback
// states, children and the particle buffer.
#include <vector>

#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/tests/EngineTestSupport.h"

namespace {

using namespace EngineTests;
using Engine::Particle;
using Engine::ParticleSystem;

// Shares the step length and a builder of silent systems; the tests drive time themselves through
// the frame loop.
class ParticleSystemTest : public EngineTest {
protected:
    static constexpr double kTenth = 0.1;

    // A system that emits only when told to.
    ParticleSystem* MakeSystem(const std::string& name) {
        auto* system = MakeWith<ParticleSystem>(name);
        // Otherwise the system's own emission would add to the particles that a test counts.
        system->SetEmissionEnabled(false);
        return system;
    }
};

TEST_F(ParticleSystemTest, FiftyEmittedTwoPerFrameAreAllAliveAfterTwentyFiveFrames) {
    // An eighth of a second is exact in binary, so lifetimes end on a frame.
    constexpr double kEighth = 0.125;
    ParticleSystem* system = MakeSystem("burst");
    // Four seconds are 32 frames of an eighth, so within the first 25 frames nothing dies.
    system->SetStartLifetime(4.0f);
    for (int frame = 0; frame < 25; ++frame) {
        system->Emit(2);
        // Emitting comes before the step, so a new pair ages in the same frame: the last pair has
        // 4 - 0.125 = 3.875 seconds left, the first 4 - 25 * 0.125 = 0.875.
        loop.Step(kEighth);
    }
    ASSERT_EQ(system->ParticleCount(), 50);
    // The buffer is larger than needed on purpose; the returned count says how many entries are
    // filled.
    std::vector<Particle> buffer(64);
    ASSERT_EQ(system->GetParticles(buffer), 50);
    // The first pair has aged 25 frames, the last pair one.
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 0.875f);
    EXPECT_FLOAT_EQ(buffer[49].remainingLifetime, 3.875f);
    EXPECT_FLOAT_EQ(buffer[0].startLifetime, 4.0f);
    EXPECT_TRUE(system->IsAlive());

    loop.RunFrames(7, kEighth);  // the first pair reaches the end of its life
    // 25 + 7 = 32 frames make exactly 4 seconds. A particle with nothing left is removed in that
    // very frame, while the second pair still has an eighth to go.
    EXPECT_EQ(system->ParticleCount(), 48);
}

TEST_F(ParticleSystemTest, RateOverTimeRespectsTheLimitAndTheEndOfANonLoopingSystem) {
    auto* system = MakeWith<ParticleSystem>("fountain");
    system->SetRateOverTime(25.0f);  // 2.5 a frame: 2, 3, 2, 3 ...
    // The lifetime falls between two frames, so rounding in the sum of tenths cannot shift a death
    // by a frame.
    system->SetStartLifetime(0.55f);
    system->SetLoop(false);
    system->SetDuration(1.0f);
    system->SetMaxParticles(11);
    // The fraction left over in one frame is carried into the next: four frames of 2.5 give 10
    // particles and not 8.
    loop.RunFrames(4, kTenth);
    EXPECT_EQ(system->ParticleCount(), 10);
    loop.RunFrames(2, kTenth);
    EXPECT_EQ(system->ParticleCount(), 11);  // capped
    // Ten frames have now run, which is the whole duration. Emission has ended, but the youngest
    // particles still live.
    loop.RunFrames(4, kTenth);
    EXPECT_FALSE(system->IsEmitting());  // its one second is over
    EXPECT_TRUE(system->IsAlive());
    // 0.7 seconds outlast the lifetime of 0.55. With the last particle gone, the system counts as
    // stopped without a call to Stop.
    loop.RunFrames(7, kTenth);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, StartDelayPauseStopAndSimulate) {
    auto* system = MakeWith<ParticleSystem>("delayed");
    system->SetRateOverTime(10.0f);
    system->SetStartDelay(0.3f);
    // The start delay uses up these three frames.
    loop.RunFrames(3, kTenth);
    EXPECT_EQ(system->ParticleCount(), 0);
    loop.RunFrames(2, kTenth);
    EXPECT_EQ(system->ParticleCount(), 1);

    system->Pause();
    // Paused frames neither emit nor age anything.
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(system->ParticleCount(), 1);
    EXPECT_TRUE(system->IsPaused());

    // Stepping by hand while the game is paused, as UI effects do.
    Engine::Time::SetTimeScale(0.0f);
    // The scaled time would be zero here, so the unscaled one is passed. The last argument keeps
    // the system from starting over: one more particle joins the one already there.
    system->Simulate(Engine::Time::UnscaledDeltaTime(), true, false);
    // The time scale is global and has to be put back before the loop steps on.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(system->ParticleCount(), 2);
    EXPECT_TRUE(system->IsPaused());

    system->Play();
    system->Stop();  // emission ends; the live particles play out
    EXPECT_TRUE(system->IsStopped());
    EXPECT_TRUE(system->IsAlive());
    loop.RunFrames(60, kTenth);
    EXPECT_FALSE(system->IsAlive());

    // Without further arguments Simulate starts over and forgets earlier particles: 1.05 - 0.3
    // leaves 0.75 seconds, and at 10 a second that makes 7 whole particles.
    system->Simulate(1.05f);  // from the start: the start delay, then 0.75 s of emission
    EXPECT_EQ(system->ParticleCount(), 7);
    // Unlike the plain Stop above, this takes the live particles away at once.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ChildrenFollowTheParentsPlaybackAndAliveness) {
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child");
    child->Transform()->SetParent(parent->Transform());
    parent->Stop();
    child->Emit(1);
    // The flag says whether children count. The parent has stopped and is empty, so on its own it
    // is dead, but the child's one particle keeps the family alive.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Pause(true);
    EXPECT_TRUE(child->IsPaused());
    // Clearing without children must leave the child's particle alone.
    parent->Clear(false);
    EXPECT_EQ(child->ParticleCount(), 1);
    parent->Clear(true);
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndCanBeRewritten) {
    ParticleSystem* system = MakeSystem("steered");
    system->Transform()->SetPosition(Engine::Vector3(1.0f, 0.0f, 0.0f));
    system->SetStartSpeed(2.0f);
    system->Emit(2);
    loop.Step(kTenth);
    std::vector<Particle> buffer(2);
    ASSERT_EQ(system->GetParticles(buffer), 2);
    // Positions are in world space: the system stands at x = 1, and a speed of 2 for a tenth of a
    // second adds 0.2 upwards.
    EXPECT_EQ(buffer[0].position, Engine::Vector3(1.0f, 0.2f, 0.0f));  // along the system's up
    buffer[0].position = Engine::Vector3(5.0f, 5.0f, 0.0f);
    // With its velocity gone, the particle must still be at (5, 5, 0) after another step.
    buffer[0].velocity = Engine::Vector3::Zero();
    buffer[1].remainingLifetime = 0.0f;  // written back dead
    // The buffer holds copies, so edits count once they are written back. The entry with no
    // lifetime left is dropped by the next step.
    system->SetParticles(buffer, 2);
    loop.Step(kTenth);
    ASSERT_EQ(system->GetParticles(buffer), 1);
    EXPECT_EQ(buffer[0].position, Engine::Vector3(5.0f, 5.0f, 0.0f));

    system->SetMaxParticles(0);
    system->Emit(3);
    // A limit of zero blocks new particles and also removes the one that was still alive.
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSpeedModifierScalesTheMovementButKeepsTheVelocity) {
    struct Case {
        float modifier;
        float expectedY;
    };
    // The height after one step is 2 * 0.1 * modifier; a negative modifier moves the particle
    // backwards along its velocity.
    for (const Case& c : {Case{1.0f, 0.2f}, Case{-1.0f, -0.2f}, Case{0.5f, 0.1f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.modifier);
        ParticleSystem* system = MakeSystem("modified");
        system->SetStartSpeed(2.0f);
        system->SetVelocityOverLifetimeSpeedModifier(c.modifier);
        system->Emit(1);
        loop.Step(kTenth);
        std::vector<Particle> buffer(1);
        ASSERT_EQ(system->GetParticles(buffer), 1);
        EXPECT_NEAR(buffer[0].position.y, c.expectedY, 1e-6f);
        // The modifier acts while the particle moves and is not written into the velocity, or it
        // would be applied again at each step.
        EXPECT_EQ(buffer[0].velocity, Engine::Vector3(0.0f, 2.0f, 0.0f));
        // Destroyed at once, so that the next case does not run beside an old system.
        Engine::Object::DestroyImmediate(system->GameObject());
    }
}

TEST_F(ParticleSystemTest, RendererSortingIsKept) {
    auto* renderer = MakeWith<Engine::ParticleSystemRenderer>("fx");
    renderer->SetSortingLayerName("Foreground");
    renderer->SetSortingOrder(5);
    renderer->SetSortMode(Engine::ParticleSystemSortMode::YoungestInFront);
    // The settings have to be part of what Instantiate copies; each differs from the others in
    // type, so each is checked by itself.
    auto* copy = Engine::Object::Instantiate(renderer);
    EXPECT_EQ(copy->SortingLayerName(), "Foreground");
    EXPECT_EQ(copy->SortingOrder(), 5);
    EXPECT_EQ(copy->SortMode(), Engine::ParticleSystemSortMode::YoungestInFront);
}

TEST_F(ParticleSystemTest, AParticleCrossingACollisionPlaneDiesThere) {
    ParticleSystem* system = MakeSystem("bubbles");
    system->SetStartSpeed(1.0f);  // upwards, 0.1 a step
    // Ten seconds rule out old age as the cause of death.
    system->SetStartLifetime(10.0f);
    Engine::GameObject* surface = Make("surface");
    surface->Transform()->SetPosition(Engine::Vector3(0.0f, 0.25f, 0.0f));
    // Filling slot 1 first leaves slot 0 empty, and the count covers the gap. Empty slots and
    // slots past the end both read as null.
    system->SetCollisionPlane(1, surface->Transform());
    EXPECT_EQ(system->CollisionPlaneCount(), 2);
    EXPECT_EQ(system->CollisionPlane(0), nullptr);
    EXPECT_EQ(system->CollisionPlane(1), surface->Transform());
    EXPECT_EQ(system->CollisionPlane(5), nullptr);
    system->Emit(1);
    loop.Step(kTenth);
    loop.Step(kTenth);
    EXPECT_EQ(system->ParticleCount(), 1);  // at 0.2, below the plane
    // The third step goes from 0.2 to 0.3 and crosses the plane at 0.25.
    loop.Step(kTenth);
    EXPECT_EQ(system->ParticleCount(), 0);
    Engine::Object::Destroy(surface);
    loop.Step(kTenth);
    system->Emit(1);
    // Five steps carry the new particle to 0.5, well past where the plane stood.
    for (int i = 0; i < 5; ++i) loop.Step(kTenth);
    EXPECT_EQ(system->ParticleCount(), 1);  // a destroyed plane stops nothing
    // Reading past the end is allowed, but writing to a negative slot raises.
    EXPECT_THROW(system->SetCollisionPlane(-1, nullptr), Runtime::ArgumentOutOfRangeException);
}

}  // namespace
