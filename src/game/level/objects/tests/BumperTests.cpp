/*
 * Checks how Bumper and FlipperBumper change the motion of the bodies that touch them. The contact
 * handlers are called directly with colliders and collisions built by hand, so a bumper's result
 * can be read straight after the call; only the flipper test runs frames, because its kick and
 * swing take time. The fixture names the shootables layer and builds the bumpers and bodies, while
 * recorded hit events show which contacts were announced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/LayerMask.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/Throwable.h"
#include "game/run/Destructible.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

constexpr int32_t kShootablesLayer = 12;

class BumperTest : public DestructibleTest {
protected:
    // Layer names outlive a single test. The old name is read in the initializer list, before the
    // body overwrites it, so that the destructor can put it back.
    BumperTest() : m_layerName(Engine::LayerMask::LayerToName(kShootablesLayer)) {
        Engine::LayerMask::SetLayerName(kShootablesLayer, "Shootables");
    }
    ~BumperTest() override { Engine::LayerMask::SetLayerName(kShootablesLayer, m_layerName); }

    enum class Shape { Box, Circle, Capsule };
    Bumper* MakeBumper(Shape shape, float multiplier = 15.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Bumper");
        // Stays inactive while it is put together, so the bumper first becomes active with its
        // trigger collider and multiplier already set.
        object->SetActive(false);
        Engine::Collider2D* trigger = nullptr;
        switch (shape) {
            case Shape::Box:
                trigger = object->AddComponent<Engine::BoxCollider2D>();
                break;
            case Shape::Circle:
                trigger = object->AddComponent<Engine::CircleCollider2D>();
                break;
            case Shape::Capsule:
                trigger = object->AddComponent<Engine::CapsuleCollider2D>();
                break;
        }
        trigger->SetIsTrigger(true);
        auto* bumper = object->AddComponent<Bumper>();
        bumper->m_triggerCollider = trigger;
        bumper->Multiplier = multiplier;
        object->SetActive(true);
        return bumper;
    }
    // Returns the collider because the trigger handlers take one; tests reach the body through
    // AttachedRigidbody. The default layer makes a bird, and tests pass 0 for anything else.
    Engine::Collider2D* MakeBody(Engine::Vector3 position, Engine::Vector2 velocity, int32_t layer = kShootablesLayer) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        object->SetLayer(layer);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        auto* collider = object->AddComponent<Engine::CircleCollider2D>();
        collider->SetRadius(0.1f);
        body->SetVelocity(velocity);
        return collider;
    }

    std::string m_layerName;
};

TEST_F(BumperTest, BirdsAreRedirectedByTheTriggersShape) {
    struct Case {
        const char* name;
        Shape shape;
        Engine::Vector3 position;
        Engine::Vector2 velocity;
        Engine::Vector2 expected;
    };
    const float m = 15.0f;
    // The speed after a bounce is the multiplier, whatever the speed before: the circle case comes
    // in at 10 and leaves at 15. The box results work out to about (2.94, 14.71) from the front
    // and (0.71, 14.98) from behind.
    const std::vector<Case> cases{
        {"circle head-on leaves straight back", Shape::Circle, {-1.0f, 0.0f, 0.0f}, {10.0f, 0.0f}, {-m, 0.0f}},
        // Into the face: reflected to (5, 5), pushed by the modifier 20.
        {"box into its face",
         Shape::Box,
         {0.0f, 0.5f, 0.0f},
         {5.0f, -5.0f},
         Engine::Vector2{5.0f, 25.0f}.Normalized() * m},
        // From behind: kept and pushed by five times the modifier.
        {"box from behind",
         Shape::Box,
         {0.0f, -0.5f, 0.0f},
         {5.0f, 5.0f},
         Engine::Vector2{5.0f, 105.0f}.Normalized() * m},
        {"other shapes send birds up", Shape::Capsule, {-1.0f, 0.0f, 0.0f}, {10.0f, -3.0f}, {0.0f, m}},
    };
    auto hits = Record<BumperHitCollisionEventArgs>();
    for (const Case& c : cases) {
        Bumper* bumper = MakeBumper(c.shape, m);
        Engine::Collider2D* bird = MakeBody(c.position, c.velocity);
        // No physics step runs in this loop, so the bodies stay where they were placed and the
        // bumpers left over from earlier cases cannot touch them.
        bumper->OnTriggerEnter2D(*bird);
        const Engine::Vector2 velocity = bird->AttachedRigidbody()->Velocity();
        EXPECT_NEAR(velocity.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(velocity.y, c.expected.y, 1e-3f) << c.name;
    }
    // One event for each case, whatever the trigger's shape.
    EXPECT_EQ(hits->size(), cases.size());
}

TEST_F(BumperTest, TheTriggerTakesOnlyShootables) {
    Bumper* bumper = MakeBumper(Shape::Circle);
    // Same position, velocity and bumper as the circle case above, with only the layer changed, so
    // an untouched velocity can be put down to the layer.
    Engine::Collider2D* block = MakeBody({-1.0f, 0.0f, 0.0f}, {10.0f, 0.0f}, 0);
    auto hits = Record<BumperHitCollisionEventArgs>();
    bumper->OnTriggerEnter2D(*block);
    EXPECT_EQ(block->AttachedRigidbody()->Velocity(), Engine::Vector2(10.0f, 0.0f));
    EXPECT_TRUE(hits->empty());
}

TEST_F(BumperTest, SolidContactsBounceAlongTheBodysOwnDirection) {
    Bumper* bumper = MakeBumper(Shape::Circle, 20.0f);
    // Placed to the left of the bumper but moving down. A bounce away from the centre would send
    // it left, so the expected (0, -20) shows that the direction comes from the body's own
    // velocity: (0, -3) normalized, times 20.
    Engine::Collider2D* block = MakeBody({-1.0f, 0.0f, 0.0f}, {0.0f, -3.0f}, 0);
    Engine::Collider2D* thrown = MakeBody({-1.0f, 0.0f, 0.0f}, {0.0f, -3.0f}, 0);
    thrown->GameObject()->AddComponent<Throwable>();
    auto hits = Record<BumperHitCollisionEventArgs>();
    for (Engine::Collider2D* other : {block, thrown}) {
        // Only the three fields set below are filled in. A handler that starts to read more of the
        // collision would find default values here.
        Engine::Collision2D collision;
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.gameObject = other->GameObject();
        bumper->OnCollisionEnter2D(collision);
    }
    EXPECT_NEAR(block->AttachedRigidbody()->Velocity().y, -20.0f, 1e-4f);
    EXPECT_NEAR(thrown->AttachedRigidbody()->Velocity().y, -10.0f, 1e-4f) << "a thrown object at half speed";
    // Two contacts but one event: the block's counts, the thrown object's does not.
    EXPECT_EQ(hits->size(), 1u) << "and without a sound";
}

// Stands in for the inflated bird and records each bounce it is given; the other answers are null,
// false or nothing.
class SoftBody final : public ISoftBodyPhysicsHandler {
public:
    std::vector<Engine::Vector2> bounces;
    void OnHitBumperWithVelocity(Engine::Vector2 velocity) override { bounces.push_back(velocity); }
    Launchable* KillSoftBodyAndReturnLaunchable() override { return nullptr; }
    Engine::Rigidbody2D* ReturnOriginalRigidbody() override { return nullptr; }
    bool CanBeTeleported() override { return false; }
    Shootable* GetBaseShootable() override { return nullptr; }
    void SetShootableHasCollided(const Engine::Collision2D&) override {}
};

TEST_F(BumperTest, ASoftBodyPartHandsTheBounceToItsBody) {
    Bumper* bumper = MakeBumper(Shape::Circle, 20.0f);
    Engine::Collider2D* part = MakeBody({-1.0f, 0.0f, 0.0f}, {0.0f, 4.0f}, 0);
    SoftBody handler;
    // The relay is given the address of a local object, so the contact has to happen while this
    // scope is alive.
    part->GameObject()->AddComponent<SoftBodyPart>()->Init(&handler, nullptr);
    Engine::Collision2D collision;
    collision.collider = part;
    collision.rigidbody = part->AttachedRigidbody();
    collision.gameObject = part->GameObject();
    bumper->OnCollisionEnter2D(collision);
    ASSERT_EQ(handler.bounces.size(), 1u);
    // The direction (0, 4) normalized, times 20. The handler gets the finished velocity, and it is
    // up to the handler to apply it, which is why the part must still move at (0, 4).
    EXPECT_NEAR(handler.bounces[0].y, 20.0f, 1e-4f);
    EXPECT_EQ(part->AttachedRigidbody()->Velocity(), Engine::Vector2(0.0f, 4.0f)) << "the part itself is left alone";
}

TEST_F(BumperTest, ABossBouncesStraightUpOnlyWhenAsked) {
    for (bool straight : {false, true}) {
        Bumper* bumper = MakeBumper(Shape::Circle, 20.0f);
        bumper->StraightBossBump = straight;
        // Moves left so that the two modes differ on both axes: (-20, 0) along its own direction,
        // (0, 20) when straight.
        Engine::Collider2D* boss = MakeBody({-1.0f, 0.0f, 0.0f}, {-3.0f, 0.0f}, 0);
        // Inactive until both components are added, so the maximum health of 100 is in place when
        // they become active.
        boss->GameObject()->SetActive(false);
        boss->GameObject()->AddComponent<Destructible>()->m_maxHealth = 100.0f;
        boss->GameObject()->AddComponent<BossPig>();
        boss->GameObject()->SetActive(true);
        Engine::Collision2D collision;
        collision.collider = boss;
        collision.rigidbody = boss->AttachedRigidbody();
        collision.gameObject = boss->GameObject();
        bumper->OnCollisionEnter2D(collision);
        const Engine::Vector2 expected = straight ? Engine::Vector2{0.0f, 20.0f} : Engine::Vector2{-20.0f, 0.0f};
        EXPECT_NEAR(boss->AttachedRigidbody()->Velocity().x, expected.x, 1e-4f) << straight;
        EXPECT_NEAR(boss->AttachedRigidbody()->Velocity().y, expected.y, 1e-4f) << straight;
    }
}

TEST_F(BumperTest, TheFlipperKicksWithAForceAndSwingsPastItsEndAngle) {
    // Without gravity, the velocity measured after the kick comes from the flipper alone.
    Engine::Physics2D::SetGravity({0.0f, 0.0f});
    Engine::GameObject* object = Engine::GameObject::Create("Flipper");
    auto* flipper = object->AddComponent<FlipperBumper>();
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot");
    Engine::GameObject* aim = Engine::GameObject::Create("Aim");
    // Straight above the pivot, which stays at the origin, so the kick should point along +y.
    aim->Transform()->SetPosition({0.0f, 4.0f, 0.0f});
    flipper->bumperPivot = pivot;
    flipper->aimDirectionPosition = aim;
    flipper->applyForce = 50.0f;
    flipper->m_idleZAngle = 0.0f;
    flipper->m_maxZAngle = 45.0f;
    flipper->m_attackMultiplier = 3.0f;
    flipper->m_decayMultiplier = 3.0f;
    // The sideways speed of 7 is there to be lost: the flipper stops the ball before it kicks.
    Engine::Collider2D* ball = MakeBody({20.0f, 20.0f, 0.0f}, {7.0f, 0.0f}, 0);
    // A mass other than 1 shows that the force is scaled by mass. The ball should reach 50 * 0.02
    // = 1.0; an unscaled force of 50 would give only 0.5.
    ball->AttachedRigidbody()->SetMass(2.0f);
    // The ball is brought to a standstill before the kick, and a body at rest could otherwise fall
    // asleep.
    ball->AttachedRigidbody()->SetSleepingAllowed(false);
    Engine::Collider2D* still = MakeBody({30.0f, 20.0f, 0.0f}, {}, 0);
    still->AttachedRigidbody()->SetIsKinematic(true);

    // A collider on a child of the ball: its own object carries no body.
    Engine::GameObject* limb = Engine::GameObject::Create("Limb");
    limb->Transform()->SetParent(ball->Transform(), false);
    auto* limbCollider = limb->AddComponent<Engine::CircleCollider2D>();
    // Confirms the setup: the limb's collider reports the ball's body although its own object has
    // none. Keeping the limb out therefore depends on looking at the object, not at the attached
    // body.
    ASSERT_EQ(limbCollider->AttachedRigidbody(), ball->AttachedRigidbody());

    flipper->OnTriggerEnter2D(*ball);
    flipper->OnTriggerEnter2D(*still);
    flipper->OnTriggerEnter2D(*limbCollider);
    EXPECT_EQ(flipper->ObjectsInTriggerZone().size(), 1u) << "kinematic bodies and bodiless objects stay out";
    // Must come before the ball's contact, since once the flipper is busy the check that the limb
    // starts nothing would prove nothing.
    flipper->OnTriggerStay2D(*limbCollider);
    EXPECT_FALSE(flipper->IsBusy());
    flipper->OnTriggerStay2D(*ball);
    EXPECT_TRUE(flipper->IsBusy());
    // The old velocity is gone at once, while the kick shows only after the next frame.
    EXPECT_EQ(ball->AttachedRigidbody()->Velocity(), Engine::Vector2(0.0f, 0.0f)) << "no impulse yet";
    Frames(1);
    // 50 per unit of mass over one physics step of 0.02 s.
    EXPECT_NEAR(ball->AttachedRigidbody()->Velocity().y, 50.0f * 0.02f, 1e-3f);

    float widest = 0.0f;
    // The frame limit turns a swing that never ends into a failed check below instead of an
    // endless loop.
    while (flipper->IsBusy() && Engine::Time::FrameCount() < 200) {
        // Read before the frame advances, so the angle left by the first frame is counted too.
        widest = std::max(widest, flipper->CurrentZAngle());
        Frames(1);
    }
    EXPECT_FALSE(flipper->IsBusy());
    // Strictly greater on purpose: clamping the swing to 45 would change the behaviour and fail
    // here.
    EXPECT_GT(widest, 45.0f) << "the last swing step is not clamped";
    EXPECT_LE(flipper->CurrentZAngle(), 0.0f) << "back at (or just past) the idle angle";
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
