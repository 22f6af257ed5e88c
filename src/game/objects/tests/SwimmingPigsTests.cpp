/*
 * Checks how swimming pigs behave in and out of water: which home they settle at, when and in
 * which direction they kick, and what they announce. The fixture builds a pig together with a fake
 * balancer, and the tests read that balancer to see what the pig set on it. Water contact is
 * simulated by calling the pig's trigger methods with the fixture's colliders, while Frames lets
 * timers and physics advance. Kicks are then judged by the body's velocity and by the sign of the
 * stored torque.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/ScubaPigDestination.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/pigs/PigBalancer.h"
#include "game/objects/pigs/SwimmingPigs.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Keeps the last values a pig set in public fields, so a test can read them or change them behind
// the pig's back. The start values of 30 and 5 differ from what the pigs set under water (180 and
// 50, or a force of 10), so a reset can be told from a value left in place.
class FakeBalancer final : public KXBehaviour, public IPigBalancer {
public:
    static constexpr float kStartOffset = 30.0f;
    static constexpr float kStartForce = 5.0f;
    void SetMaxOffsetBeforeIgnoring(float degrees) override { maxOffset = degrees; }
    void SetBalanceForceP(float force) override { forceP = force; }
    void SetBalancerEnabled(bool enabled) override { this->enabled = enabled; }
    // Restores offset and force but leaves enabled as it was.
    void Reset() override {
        maxOffset = kStartOffset;
        forceP = kStartForce;
    }
    float maxOffset = kStartOffset;
    float forceP = kStartForce;
    bool enabled = true;
};

class SwimmingPigsTest : public ObjectsTest {
protected:
    SwimmingPigsTest() {
        Engine::GameObject* waterObject = Engine::GameObject::Create("Water");
        // Far from the swimmers, which are made near the origin, so the trigger calls come from
        // the tests and not from overlaps found by the physics step. The dry trigger is kept away
        // in the same manner.
        waterObject->Transform()->SetPosition({1000.0f, 1000.0f, 0.0f});
        waterCollider = waterObject->AddComponent<Engine::BoxCollider2D>();
        waterCollider->SetIsTrigger(true);
        water = waterObject->AddComponent<Water>();
        Engine::GameObject* surface = Engine::GameObject::Create("Surface");
        surface->Transform()->SetPosition({0.0f, 8.0f, 0.0f});
        water->m_surfaceTransform = surface->Transform();
        objectsRoom.water = water;
        Engine::GameObject* dry = Engine::GameObject::Create("Dry");
        dry->Transform()->SetPosition({-1000.0f, 1000.0f, 0.0f});
        dryTrigger = dry->AddComponent<Engine::BoxCollider2D>();
        dryTrigger->SetIsTrigger(true);
    }
    // The object stays inactive until configure has run, so the pig first becomes active with its
    // neighbouring components in place and its fields set. Callers run a frame afterwards before
    // they look at what the pig did.
    template <class T>
    T* MakeSwimmer(Engine::Vector3 position, const std::function<void(T&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Swimmer");
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // Keeps a resting body simulated, since the tests place it by hand and then wait.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        object->AddComponent<FakeBalancer>();
        auto* pig = object->AddComponent<T>();
        if (configure) configure(*pig);
        object->SetActive(true);
        return pig;
    }
    ScubaPigDestination* Destination(Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Destination");
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetPosition(position);
        return object->AddComponent<ScubaPigDestination>();
    }
    Engine::ParticleSystem* Bubbles(const std::string& name) {
        auto* system = Engine::GameObject::Create(name)->AddComponent<Engine::ParticleSystem>();
        system->SetPlayOnAwake(false);
        return system;
    }

    Water* water = nullptr;
    Engine::BoxCollider2D* waterCollider = nullptr;
    Engine::BoxCollider2D* dryTrigger = nullptr;
};

// Both pigs start in the same frame with a single destination between them. The first moves there
// and also takes it as its home, so OriginalPosition and the transform agree; the second keeps
// (-2, 1) for both.
TEST_F(SwimmingPigsTest, TheFirstScubaPigToStartTakesTheOnlyDestinationTheSecondStaysHome) {
    ScubaPigDestination* destination = Destination({4.0f, -3.0f, 0.0f});
    ScubaPig* first = MakeSwimmer<ScubaPig>({1.0f, 1.0f, 0.0f});
    ScubaPig* second = MakeSwimmer<ScubaPig>({-2.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(destination->IsOccupied());
    EXPECT_EQ(first->OriginalPosition(), Engine::Vector2(4.0f, -3.0f));
    EXPECT_EQ(Engine::Vector2(first->Transform()->Position()), Engine::Vector2(4.0f, -3.0f));
    EXPECT_EQ(second->OriginalPosition(), Engine::Vector2(-2.0f, 1.0f));
    EXPECT_EQ(Engine::Vector2(second->Transform()->Position()), Engine::Vector2(-2.0f, 1.0f));
}

TEST_F(SwimmingPigsTest, AScubaPigKicksOnlyUpwardsAndFlipsItsTurnOnlyWhenItKicks) {
    ScubaPig* pig = MakeSwimmer<ScubaPig>({0.0f, 0.0f, 0.0f}, [](ScubaPig& p) { p.m_kickPower_P = 2.0f; });
    Frames(1);
    auto* body = pig->GetComponent<Engine::Rigidbody2D>();
    body->SetPosition({0.0f, 5.0f});  // above any target near home (0, 0)
    pig->Kick();
    EXPECT_FLOAT_EQ(pig->KickTorque(), 50.0f);
    // Targets lie within 1 of home on either axis, so from y = 5 the target is at least 4 below
    // the pig. The kick is refused and the torque stays at 50.
    EXPECT_LE(std::abs(pig->TargetPosition().x), 1.0f);
    EXPECT_LE(std::abs(pig->TargetPosition().y), 1.0f);
    Frames(1);
    // Exactly zero, so neither a kick nor gravity moved the body during that frame.
    EXPECT_EQ(body->Velocity(), Engine::Vector2::Zero());
    // From y = -5 the target is at least 4 above, so this kick goes through and flips the torque
    // from 50 to -50.
    body->SetPosition({0.0f, -5.0f});
    Frames(1);
    pig->Kick();
    EXPECT_FLOAT_EQ(pig->KickTorque(), -50.0f);
    const Engine::Vector2 target = pig->TargetPosition();
    Frames(1);
    const Engine::Vector2 velocity = body->Velocity();
    EXPECT_GT(velocity.y, 0.0f);
    // Along the line to the target.
    const Engine::Vector2 toTarget = target - Engine::Vector2(0.0f, -5.0f);
    // The 2D cross product is zero for parallel vectors. With a target of (0.5, 0.5), toTarget is
    // (0.5, 5.5), and a velocity of (0.1, 1.1) gives 0.1 * 5.5 - 1.1 * 0.5 = 0.
    EXPECT_NEAR(velocity.x * toTarget.y - velocity.y * toTarget.x, 0.0f, 1e-3f);
    // The spin is positive although KickTorque already reads -50, which fits a kick that applies
    // the stored turn and then flips it for the next one.
    EXPECT_GT(body->AngularVelocity(), 0.0f);
}

TEST_F(SwimmingPigsTest, AScubaPigUnderWaterBubblesAnnouncesItselfOnceAndKicksOnItsTimer) {
    auto events = Record<ScubaPigWaterEventArgs>();
    Engine::ParticleSystem* bubbles = Bubbles("Bubbles");
    Engine::ParticleSystem* surfaceBubbles = Bubbles("SurfaceBubbles");
    ScubaPig* pig = MakeSwimmer<ScubaPig>({3.0f, -20.0f, 0.0f}, [&](ScubaPig& p) {
        p.m_bubbles = bubbles;
        p.m_surfaceBubbles = surfaceBubbles;
        p.m_kickInterval = 0.1f;
    });
    Frames(1);
    pig->GetComponent<Engine::Rigidbody2D>()->SetPosition({3.0f, -25.0f});  // well below its home
    EXPECT_EQ(bubbles->CollisionPlane(0), water->m_surfaceTransform.Get());
    pig->OnTriggerStay2D(*dryTrigger);  // a trigger without water counts for nothing
    EXPECT_FALSE(pig->IsUnderwater());
    pig->OnTriggerStay2D(*waterCollider);
    // The repeated call stands for a second physics step in the water; the event count below must
    // still be one.
    pig->OnTriggerStay2D(*waterCollider);
    EXPECT_TRUE(pig->IsUnderwater());
    EXPECT_TRUE(bubbles->IsPlaying());
    EXPECT_TRUE(surfaceBubbles->IsPlaying());
    auto* balancer = pig->GetComponent<FakeBalancer>();
    EXPECT_FLOAT_EQ(balancer->maxOffset, 180.0f);
    EXPECT_FLOAT_EQ(balancer->forceP, 50.0f);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_TRUE(events->front().Enter);
    EXPECT_EQ(events->front().SceneObject, pig->GameObject());
    Frames(6);  // 0.12 s: one kick
    // One kick takes 50 to -50; a second within these six frames would have brought it back to 50.
    EXPECT_FLOAT_EQ(pig->KickTorque(), -50.0f);
    EXPECT_FLOAT_EQ(surfaceBubbles->Transform()->Position().x, pig->Transform()->Position().x);
    EXPECT_FLOAT_EQ(surfaceBubbles->Transform()->Position().y, 8.0f);
    // Shows that leaving the water resets the balancer: the force must end at 5, neither at 77 nor
    // at the underwater 50.
    balancer->forceP = 77.0f;  // something else changed it
    pig->OnTriggerExit2D(*waterCollider);
    EXPECT_FALSE(pig->IsUnderwater());
    EXPECT_FALSE(bubbles->IsPlaying());
    EXPECT_FLOAT_EQ(balancer->maxOffset, FakeBalancer::kStartOffset);
    EXPECT_FLOAT_EQ(balancer->forceP, FakeBalancer::kStartForce);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_FALSE(events->back().Enter);
    Frames(20);  // dry: no kicks
    EXPECT_FLOAT_EQ(pig->KickTorque(), -50.0f);
}

TEST_F(SwimmingPigsTest, ASwimmersKicksAlternateLeftAndRightHoweverLongItWasDry) {
    SwimmerPig* pig = MakeSwimmer<SwimmerPig>({0.0f, 0.0f, 0.0f}, [](SwimmerPig& p) {
        p.m_kickPower = 100.0f;
        p.m_kickInterval = 0.1f;
    });
    auto* body = pig->GetComponent<Engine::Rigidbody2D>();
    auto* balancer = pig->GetComponent<FakeBalancer>();
    Frames(1);
    std::vector<float> sides;
    // The dry spells last 0, 0.06 and 1 second, the last being ten kick intervals. The side of the
    // next kick must survive them all, so it cannot depend on elapsed time.
    for (int dryFrames : {0, 3, 50}) {
        SCOPED_TRACE(dryFrames);
        pig->OnTriggerStay2D(*waterCollider);
        EXPECT_FLOAT_EQ(balancer->forceP, 10.0f);
        // Clears what the previous round left, so the velocity read below comes from this round's
        // kick alone.
        body->SetVelocity(Engine::Vector2::Zero());
        Frames(6);  // one kick
        EXPECT_GT(body->Velocity().y, 0.0f);
        EXPECT_NEAR(std::abs(body->Velocity().x), body->Velocity().y, 1e-4f);  // 45 degrees
        sides.push_back(body->Velocity().x > 0.0f ? 1.0f : -1.0f);
        pig->OnTriggerExit2D(*waterCollider);
        EXPECT_FLOAT_EQ(balancer->forceP, FakeBalancer::kStartForce);
        Frames(dryFrames);
    }
    EXPECT_EQ(sides, (std::vector<float>{-1.0f, 1.0f, -1.0f}));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
