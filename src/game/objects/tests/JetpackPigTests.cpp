/*
 * Drives a jetpack pig through its states with a fake rocket and checks what ignites it, when its
 * parachute opens and what disables it. MakeJetpack builds a complete pig with a body, a tracking
 * area and a parachute; the tests then add birds or colliders around it and step frames. The path
 * covered runs from Idle through Ignited, FreeFalling and ParaDropping to Disabled, with a
 * shortcut to Disabled for a pig that rests on a marked floor.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/JetpackPig.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/objects/pigs/PigBalancer.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Stands in for the rocket on the pig's own object and counts the calls it gets. The burn time
// does not run down by itself; a test sets it to end the burn.
class FakeRocket final : public KXBehaviour, public IPigRocketEngine {
public:
    float BurnTime() const override { return burnTime; }
    void MirrorForceAndTorque() override { ++mirrored; }
    void TriggerEngine() override { ++triggered; }
    float burnTime = 1.0f;
    int mirrored = 0;
    int triggered = 0;
};

class JetpackPigTest : public ObjectsTest {
protected:
    JetpackPigTest() {
        opened = Record<ParachuteExtendedEventArgs>();
        Engine::GameObject* castle = Engine::GameObject::Create("CastleCamera");
        // With the slingshot camera at x = 0, the middle of the room lies at (0 + 40) / 2 = 20,
        // the line that decides about mirroring.
        castle->Transform()->SetPosition({40.0f, 0.0f, 0.0f});
        Engine::GameObject* sling = Engine::GameObject::Create("SlingshotCamera");
        sling->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
        objectsRoom.castleCamera = castle->Transform();
        objectsRoom.slingshotCamera = sling->Transform();
    }
    JetpackPig* MakeJetpack(Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Jetpack");
        // The object stays inactive while it is put together, so that the pig starts up with its
        // body, rocket and tracker already in place.
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // A sleeping body would drop out of the simulation; the pig has to keep reacting even
        // while it hangs still.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        // Points to the rocket of the pig made last; a new pig also brings counters that start at
        // 0.
        rocket = object->AddComponent<FakeRocket>();
        Engine::GameObject* trackerObject = Engine::GameObject::Create("Tracker");
        trackerObject->Transform()->SetParent(object->Transform(), false);
        // The area surrounds the pig with a radius of 10. On this layer it stays out of ordinary
        // raycasts, which would otherwise hit the pig's own area first.
        trackerObject->SetLayer(Engine::Physics2D::kIgnoreRaycastLayer);
        auto* area = trackerObject->AddComponent<Engine::CircleCollider2D>();
        area->SetRadius(10.0f);
        area->SetIsTrigger(true);
        trackerObject->AddComponent<ShootableTracker>();
        auto* pig = object->AddComponent<JetpackPig>();
        object->SetActive(true);
        Engine::GameObject* parachute = Engine::GameObject::Create("Parachute");
        parachute->Transform()->SetParent(object->Transform(), false);
        // Tells the pig which object is its parachute; later the opened event names this same
        // object.
        pig->PropWasAdded(parachute);
        return pig;
    }
    Engine::Rigidbody2D* Body(JetpackPig* pig) { return pig->GetComponent<Engine::Rigidbody2D>(); }

    FakeRocket* rocket = nullptr;
    std::shared_ptr<std::vector<ParachuteExtendedEventArgs>> opened;
};

TEST_F(JetpackPigTest, ABirdIgnitesThePigWithItsForceMirroredLeftOfTheRoomsMiddle) {
    for (float x : {10.0f, 30.0f}) {  // the middle is 20
        SCOPED_TRACE(x);
        JetpackPig* pig = MakeJetpack({x, 0.0f, 0.0f});
        Frames(2);
        EXPECT_EQ(pig->State(), JetPackPigState::Idle);
        // Three units away, well inside the tracking radius of 10, so the bird is noticed without
        // touching the pig.
        Shootable* bird = MakeBird({x + 3.0f, 0.0f, 0.0f});
        Frames(2);
        EXPECT_EQ(pig->State(), JetPackPigState::Ignited);
        EXPECT_EQ(rocket->triggered, 1);
        // At x = 10 the pig is left of 20 and the force is mirrored once; at x = 30 it is not
        // mirrored.
        EXPECT_EQ(rocket->mirrored, x < 20.0f ? 1 : 0);
        Engine::Object::Destroy(bird->GameObject());
        Engine::Object::Destroy(pig->GameObject());
        // Lets the destruction take effect, so that the next pass does not meet the old pig or
        // bird.
        Frames(1);
    }
}

TEST_F(JetpackPigTest, GroundAndABlockBelowOpenTheParachuteOnceAndASlowedParachutistLands) {
    JetpackPig* pig = MakeJetpack({0.0f, 20.0f, 0.0f});
    Frames(1);
    // Ignites the pig directly, without a bird. The negative burn time then counts as burnt out,
    // and the next frame goes on to FreeFalling.
    pig->StartJetpack();
    rocket->burnTime = -1.0f;
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    ground->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    ground->AddComponent<Engine::BoxCollider2D>()->SetSize({10.0f, 1.0f});
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    block->Transform()->SetPosition({0.0f, 5.0f, 0.0f});
    // The block's top is at 5.5 and the ground's at 0.5, both straight below the pig at 20. Two
    // colliders in its path must still open the parachute a single time.
    block->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(pig->State(), JetPackPigState::FreeFalling);
    Body(pig)->SetVelocity({0.0f, -5.0f});
    Body(pig)->SetAngularVelocity(100.0f);
    Frames(1);
    EXPECT_EQ(pig->State(), JetPackPigState::ParaDropping);
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_EQ(opened->front().SceneObject(), pig->Parachute());
    EXPECT_TRUE(pig->Parachute()->ActiveSelf());
    // A second opening would slow the spin to 100 × 0.4 × 0.4 = 16, far outside the tolerance of
    // 5.
    EXPECT_NEAR(Body(pig)->AngularVelocity(), 40.0f, 5.0f);  // once: 100 × 0.4
    EXPECT_FLOAT_EQ(pig->GetComponent<Destructible>()->Armor(), 7.0f);
    // IsDisabled() is already true under the parachute, although State() reaches Disabled only
    // after the landing.
    EXPECT_TRUE(pig->IsDisabled());
    // The pig is still near y = 20, so the low speed alone is taken as the landing. It also
    // removes the drag again.
    Body(pig)->SetVelocity({0.0f, -0.2f});  // slowed in mid-air
    Frames(1);
    EXPECT_EQ(pig->State(), JetPackPigState::Disabled);
    EXPECT_EQ(opened->size(), 1u);
    EXPECT_FLOAT_EQ(Body(pig)->Drag(), 0.0f);
}

TEST_F(JetpackPigTest, APigRestingOnANoDamageColliderIsDisabledBeforeItIgnites) {
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    // The floor's top is at -0.49 and the pig's lowest point at -0.5. This overlap of 0.01 gives
    // contact from the start, and gravity keeps the pig there.
    floor->Transform()->SetPosition({0.0f, -0.99f, 0.0f});
    floor->AddComponent<Engine::BoxCollider2D>()->SetSize({10.0f, 1.0f});
    floor->AddComponent<NoDamageCollider>();
    Engine::Physics2D::SetGravity({0.0f, -9.81f});
    JetpackPig* pig = MakeJetpack({0.0f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(pig->State(), JetPackPigState::Disabled);
    // At the same distance a bird ignites an idle pig; here the rocket must stay untouched, since
    // Disabled is not left again.
    MakeBird({3.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(rocket->triggered, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
