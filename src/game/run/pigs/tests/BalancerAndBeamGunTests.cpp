/*
 * Tests the physics balancer, the beam gun's visual and the animation poser. Each fixture
 * assembles its object while inactive, activates it and steps frames of 0.02 s, then reads the
 * body, the particles or the animator. The balancer cases rest on signed offsets wrapped to at
 * most half a turn, and the gun cases on a delay between being told to stop and letting go of the
 * target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/run/pigs/AnimationPoser.h"
#include "game/run/pigs/AutoBalancer.h"
#include "game/run/pigs/BeamerGunVisual.h"
#include "game/run/pigs/tests/PigTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Whole turns are added or taken away: -350 + 360 = 10 and 725 - 720 = 5. The lower end is
// excluded, so -180 comes out as +180, the same as 540 - 360.
TEST(WrapSignedDegreesTest, WrapsIntoTheHalfOpenRangeAboveMinus180) {
    struct Case {
        float angle, expected;
    };
    for (const Case& c : {Case{-350.0f, 10.0f}, Case{350.0f, -10.0f}, Case{180.0f, 180.0f}, Case{-180.0f, 180.0f},
                          Case{540.0f, 180.0f}, Case{0.0f, 0.0f}, Case{725.0f, 5.0f}}) {
        EXPECT_NEAR(WrapSignedDegrees(c.angle), c.expected, 1e-4f) << c.angle;
    }
}

class BalancerTest : public PigTest {
protected:
    // Angle, dead zone and both gains are set before activation, which makes them the start values
    // that Reset later brings back.
    AutoBalancer* MakeBalancer(float rotation, float deadZone) {
        Engine::GameObject* object = InRoom("Swimmer", {}, false);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // A sleeping body is left out of the simulation, so sleep is ruled out to keep a resting
        // body responding to torque.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::BoxCollider2D>();
        object->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotation));
        auto* balancer = object->AddComponent<AutoBalancer>();
        balancer->m_idealAngle = 0.0f;
        balancer->m_deadZone = deadZone;
        balancer->m_balancingForce_P = 1.0f;
        balancer->m_balancingForce_D = 0.5f;
        object->SetActive(true);
        return balancer;
    }
};

TEST_F(BalancerTest, ABodyAt350PushesTowardsZeroWithAnOffsetOfPlus10) {
    AutoBalancer* balancer = MakeBalancer(350.0f, 0.0f);
    Frames(1);
    // The raw offset 0 - 350 = -350 wraps to +10, so the body turns forward by the short way and
    // its angular velocity is positive.
    EXPECT_NEAR(balancer->PreviousDiff(), 10.0f, 0.5f);
    EXPECT_GT(balancer->GetComponent<Engine::Rigidbody2D>()->AngularVelocity(), 0.0f);
}

TEST_F(BalancerTest, APigReachesTheBalancerThroughItsOwnViewAndResetBringsTheStartValuesBack) {
    AutoBalancer* balancer = MakeBalancer(350.0f, 0.0f);
    auto* pigView = balancer->GetComponent<IPigBalancer>();
    ASSERT_EQ(pigView, static_cast<IPigBalancer*>(balancer));
    // The offset is 10 and the limit 5, so the balancer leaves the body alone and it gains no
    // angular velocity.
    pigView->SetMaxOffsetBeforeIgnoring(5.0f);
    Frames(1);
    EXPECT_EQ(balancer->GetComponent<Engine::Rigidbody2D>()->AngularVelocity(), 0.0f);

    // Reset puts the limit back to 180, the largest size a wrapped offset can have, so once the
    // balancer is enabled again the same body is pushed.
    pigView->Reset();
    pigView->SetBalancerEnabled(false);
    EXPECT_EQ(balancer->MaxOffsetBeforeIgnoring(), 180.0f);
    EXPECT_FALSE(balancer->Enabled());
    pigView->SetBalancerEnabled(true);
    Frames(1);
    EXPECT_GT(balancer->GetComponent<Engine::Rigidbody2D>()->AngularVelocity(), 0.0f);
}

TEST_F(BalancerTest, AGravityZoneTurnsTheBalancersIdealAngleAndThePigsUpAndLeavingResetsOnlyTheAngle) {
    Engine::GameObject* zoneObject = InRoom("Zone", {0.0f, 0.0f, 0.0f}, false);
    zoneObject->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    auto* area = zoneObject->AddComponent<Engine::BoxCollider2D>();
    area->SetSize({4.0f, 4.0f});
    area->SetIsTrigger(true);
    zoneObject->AddComponent<GravityScaleZone>()->m_scale = -1.0f;
    zoneObject->SetActive(true);

    AutoBalancer* balancer = MakeBalancer(0.0f, 0.0f);  // ideal angle 0 at creation
    auto* pig = balancer->GameObject()->AddComponent<GravityPig>();
    Frames(2);
    // The angle is brought into 0 to 360 first, because -180 and 180 are the same direction here.
    EXPECT_NEAR(Engine::Mathf::Repeat(balancer->m_idealAngle, 360.0f), 180.0f, 0.01f);
    EXPECT_NEAR(pig->Up().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pig->Up().y, -1.0f, 1e-4f);

    // The zone is 4 wide around the origin, so x = 20 lies well outside it and the body leaves the
    // trigger.
    balancer->GetComponent<Engine::Rigidbody2D>()->SetPosition({20.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(balancer->m_idealAngle, 0.0f);
    EXPECT_NEAR(pig->Up().y, -1.0f, 1e-4f);  // a pig keeps the last zone's up
}

TEST_F(BalancerTest, AnOffsetInsideTheDeadZoneAppliesNoTorqueAndKeepsTheDerivativeMemory) {
    // The offset is 0 - (-1.5) = 1.5, inside the dead zone of 2. Nothing is stored as the previous
    // offset either, so it is still 0 after three frames.
    AutoBalancer* balancer = MakeBalancer(-1.5f, 2.0f);
    Frames(3);
    EXPECT_EQ(balancer->PreviousDiff(), 0.0f);
    EXPECT_EQ(balancer->GetComponent<Engine::Rigidbody2D>()->AngularVelocity(), 0.0f);

    // Both values are moved away from their start values so that Reset has something to undo.
    balancer->SetIdealAngle(90.0f);
    balancer->m_balancingForce_P = 5.0f;
    balancer->Reset();
    EXPECT_EQ(balancer->m_idealAngle, 0.0f);
    EXPECT_EQ(balancer->BalancingForce_P(), 1.0f);
}

// Builds a gun at the origin with three children: the root that turns, and one particle system
// each for idling and for the beam. The target stands 10 above it, and the stop delay is 0.5 s.
class BeamGunTest : public PigTest {
protected:
    BeamGunTest() {
        Engine::GameObject* gun = InRoom("Gun", {}, false);
        root = Engine::GameObject::Create("Root");
        root->Transform()->SetParent(gun->Transform(), false);
        Engine::GameObject* idle = Engine::GameObject::Create("Idle");
        idle->Transform()->SetParent(gun->Transform(), false);
        idleParticles = idle->AddComponent<Engine::ParticleSystem>();
        Engine::GameObject* beam = Engine::GameObject::Create("Beam");
        beam->Transform()->SetParent(gun->Transform(), false);
        beamParticles = beam->AddComponent<Engine::ParticleSystem>();
        visual = gun->AddComponent<BeamerGunVisual>();
        visual->m_rootObject = root;
        visual->m_idleFxRoot = idle;
        visual->m_beamActiveFxRoot = beam;
        visual->m_stopTrackingDelay = 0.5f;
        visual->m_goBackToIdleSpeed = 5.0f;
        gun->SetActive(true);
        target = InRoom("Target", {0.0f, 10.0f, 0.0f});
    }
    // Brings the angle into 0 to 360, so that an angle of -90 reads as 270.
    float RootAngle() const { return Engine::Mathf::Repeat(root->Transform()->EulerAngles().z, 360.0f); }

    Engine::GameObject* root = nullptr;
    Engine::ParticleSystem* idleParticles = nullptr;
    Engine::ParticleSystem* beamParticles = nullptr;
    BeamerGunVisual* visual = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST_F(BeamGunTest, AGunToldToStopKeepsAimingForTheDelayThenTurnsBackToRest) {
    Frames(1);
    EXPECT_FALSE(beamParticles->EmissionEnabled());
    visual->StartTracking(target->Transform());
    visual->SetParticlesActive(true);
    Frames(2);
    EXPECT_NEAR(RootAngle(), 270.0f, 0.1f);  // the target straight above, plus 180
    EXPECT_TRUE(beamParticles->EmissionEnabled());

    visual->StopTracking();
    // The delay of 0.5 s lies between this check at 0.48 s and the next at 0.52 s, so the target
    // is still held here and gone there. The beam's emission is checked one frame after the target
    // is dropped.
    Frames(24);  // 0.48 s
    EXPECT_EQ(visual->Target(), target->Transform());
    EXPECT_NEAR(RootAngle(), 270.0f, 0.1f);
    Frames(2);
    EXPECT_EQ(visual->Target(), nullptr);
    Frames(1);
    EXPECT_FALSE(beamParticles->EmissionEnabled());
    Frames(100);
    const float angle = RootAngle();
    // Rest is angle 0, and a small remainder on either side of it reads as just above 0 or just
    // below 360.
    EXPECT_TRUE(angle < 1.0f || angle > 359.0f) << angle;
}

TEST_F(BeamGunTest, TheIdleParticlesSwitchOnlyWhenTheReadinessChanges) {
    Frames(1);
    // Emission is switched off by hand as a probe: if a call writes the particles it comes back
    // on, and if the call is ignored it stays off.
    idleParticles->SetEmissionEnabled(false);
    visual->ToogleCooldown(true);  // already ready at start
    EXPECT_FALSE(idleParticles->EmissionEnabled());
    visual->ToogleCooldown(false);
    EXPECT_FALSE(visual->CooldownState());
    idleParticles->SetEmissionEnabled(false);
    visual->ToogleCooldown(true);
    EXPECT_TRUE(idleParticles->EmissionEnabled());
    idleParticles->SetEmissionEnabled(false);
    visual->ToogleCooldown(true);
    EXPECT_FALSE(idleParticles->EmissionEnabled());
}

using PoserTest = PigTest;

TEST_F(PoserTest, APoserFreezesTheAnimatorInTheSavedBehaviourAtItsMomentOrLetsItRun) {
    Engine::GameObject* character = InRoom("Character", {}, false);
    auto* animator = character->AddComponent<Engine::Animator>();
    animator->SetController(PigAnimator());
    auto* poser = character->AddComponent<AnimationPoser>();
    character->SetActive(true);
    Frames(3);
    poser->m_currentPose = {FunctionalPigsBehaviour::Laugh, 0.5f};
    poser->SavePose();
    // The current pose is overwritten after saving, so finding Laugh at 0.5 below proves that the
    // pose came from the saved list by its index.
    poser->m_currentPose = {FunctionalPigsBehaviour::Hurt, 0.25f};
    poser->m_poseIndex = 0;
    poser->SetPoseWithIndex();
    Frames(3);
    EXPECT_EQ(animator->GetInteger("FunctionalEvent_Type"), static_cast<int32_t>(FunctionalPigsBehaviour::Laugh));
    EXPECT_EQ(animator->Speed(), 0.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);

    poser->RunPose();
    Frames(3);
    EXPECT_EQ(animator->Speed(), 1.0f);
    // 0.51 is the upper edge of the tolerance in the frozen check, so a value above it means that
    // the clip has really moved on.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.51f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
