/*
 * Sets off Explosion components on purpose and reads the results from recorded events, target
 * health, body velocities and statue state. The fixture builds a blast at the origin, and a test
 * chooses its push, damage and joint radii separately, so that one effect can be watched without
 * the others. Fields are written after the component is added but before the first frame runs.
 * Targets are placed at round distances, which keeps the expected numbers easy to work out by
 * hand.
 */
#include <memory>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/PigStatue.h"
#include "game/run/tests/DestructibleTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class ExplosionTest : public DestructibleTest {
protected:
    // An explosion at the origin with a collider of its own (as a TNT box has).
    Explosion* MakeExplosion(float pushRadius, float damageRadius, float jointRadius) {
        // Tests that look at events alone pass 0 for all three radii. Force 10, damage 40 and boss
        // damage 100 are fixed here, and the expected values in the tests below derive from them,
        // so changing one means recomputing those.
        Engine::GameObject* object = Engine::GameObject::Create("Blast");
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::BoxCollider2D>();
        auto* explosion = object->AddComponent<Explosion>();
        explosion->m_pushRadius = pushRadius;
        explosion->m_damageRadius = damageRadius;
        explosion->m_jointDestructionRadius = jointRadius;
        explosion->m_pushForce = 10.0f;
        explosion->m_damage = 40.0f;
        explosion->m_bossDamage = 100.0f;
        return explosion;
    }
};

TEST_F(ExplosionTest, ExplodesOnceByCallCountdownOrAutomaticMode) {
    auto events = Record<ExplosionEventArgs>();
    Explosion* byCall = MakeExplosion(0.0f, 0.0f, 0.0f);
    Frames(3);
    EXPECT_TRUE(events->empty()) << "countdown 0 without automatic mode waits";
    byCall->Explode();
    // The second call must add no event: the blast has marked itself as exploded, and the count
    // stays at 1.
    byCall->Explode();
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->at(0).Explosion, byCall);
    EXPECT_EQ(events->at(0).SceneObject(), byCall->GameObject());
    EXPECT_TRUE(byCall->HasExploded());

    Explosion* automatic = MakeExplosion(0.0f, 0.0f, 0.0f);
    // Set before the blast has seen a frame, so a single frame is enough to fire it with no call
    // and no countdown.
    automatic->m_autoExplode = true;
    Frames(1);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ(events->at(1).Explosion, automatic);

    Explosion* delayed = MakeExplosion(0.0f, 0.0f, 0.0f);
    delayed->SetExplosionCountdown(0.1f);
    // Four frames must fall short of the 0.1 s countdown and six must reach it, so these counts
    // depend on the frame length that Frames uses.
    Frames(4);
    EXPECT_EQ(events->size(), 2u);
    Frames(2);
    ASSERT_EQ(events->size(), 3u);
    EXPECT_EQ(events->at(2).Explosion, delayed);

    // An owner that re-arms allows a second blast.
    byCall->SetHasExploded(false);
    byCall->Explode();
    EXPECT_EQ(events->size(), 4u);
}

TEST_F(ExplosionTest, DamageFallsWithDistanceBelowOneCountingAsOne) {
    struct Case {
        float x;
        DestructibleMaterial material;
        float damage;
    };
    // Damage is the base value divided by distance, with distances under 1 raised to 1. A boss at
    // 0.5 takes 100 / 1 = 100 rather than 200, a boss at 4 takes 100 / 4 = 25, and wood at 2 takes
    // 40 / 2 = 20. Wood at 5 lies on the radius of 5 itself and takes nothing, where the division
    // would still give 8.
    for (const Case& c :
         {Case{0.5f, DestructibleMaterial::Boss, 100.0f}, Case{4.0f, DestructibleMaterial::Boss, 25.0f},
          Case{2.0f, DestructibleMaterial::Wood, 20.0f}, Case{5.0f, DestructibleMaterial::Wood, 0.0f}}) {
        Explosion* explosion = MakeExplosion(0.0f, 5.0f, 0.0f);
        Destructible* target = MakeDestructible(1000.0f, 1.0f, {c.x, 0.0f, 0.0f});
        target->SetDestructibleMaterial(c.material);
        Frames(1);
        explosion->Explode();
        EXPECT_FLOAT_EQ(target->Health(), 1000.0f - c.damage) << c.x;
        // Both objects go at once, so the next case's blast at the same origin cannot reach this
        // target.
        Engine::Object::DestroyImmediate(explosion->GameObject());
        Engine::Object::DestroyImmediate(target->GameObject());
    }
}

TEST_F(ExplosionTest, PushesOnlyDynamicBodiesAndSparesItsOwnColliders) {
    Explosion* explosion = MakeExplosion(5.0f, 5.0f, 5.0f);
    Destructible* loose = MakeDestructible(1000.0f, 2.0f, {2.0f, 0.0f, 0.0f}, "Loose");
    Destructible* fixed = MakeDestructible(1000.0f, 1.0f, {0.0f, 2.0f, 0.0f}, "Fixed");
    auto* fixedBody = fixed->GetComponent<Engine::Rigidbody2D>();
    // A kinematic body must be skipped by the push yet still take damage, which the velocity and
    // health checks below separate.
    fixedBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    fixed->GameObject()->AddComponent<Engine::HingeJoint2D>();
    // Puts something damageable on the blast's own object, at distance 0, to show that the blast
    // skips itself.
    auto* ownDestructible = explosion->GameObject()->AddComponent<Destructible>();
    ownDestructible->SetHealth(1000.0f);
    Frames(1);
    const float ownHealth = ownDestructible->Health();

    explosion->Explode();
    // Impulse 10 / distance 2 along +x, as a velocity change of impulse / mass 2.
    EXPECT_NEAR(loose->GetComponent<Engine::Rigidbody2D>()->Velocity().x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(fixedBody->Velocity().Magnitude(), 0.0f);
    // Distance 2 gives 40 / 2 = 20 damage, leaving 980.
    EXPECT_FLOAT_EQ(fixed->Health(), 980.0f);
    EXPECT_FLOAT_EQ(ownHealth, ownDestructible->Health());
    EXPECT_FLOAT_EQ(explosion->GetComponent<Engine::Rigidbody2D>()->Velocity().Magnitude(), 0.0f);
    // The joint's removal is checked after a frame, not straight after the blast.
    Frames(1);
    EXPECT_EQ(fixed->GetComponent<Engine::HingeJoint2D>(), nullptr);
}

TEST_F(ExplosionTest, AStatueTriggerFiresOnlyInsideTheDamageRadius) {
    TestSupport::ExpectLoggedErrors noVisual("pig statue visual");  // no asset loader here
    for (float x : {3.0f, 1.5f}) {
        // The push radius of 4 covers both face positions and the damage radius of 2 covers just
        // the nearer one. A face at 3 therefore proves that being within push range is not enough
        // to start the statue.
        Explosion* explosion = MakeExplosion(4.0f, 2.0f, 0.0f);
        auto* statue = Engine::GameObject::Create("Statue")->AddComponent<PigStatue>();
        statue->m_activationTime = 1.0f;
        Engine::GameObject* face = Engine::GameObject::Create("Face");
        face->Transform()->SetPosition({x, 0.0f, 0.0f});
        face->AddComponent<Engine::BoxCollider2D>();
        face->AddComponent<PigStatueTrigger>()->m_face = statue;
        Frames(1);
        explosion->Explode();
        EXPECT_EQ(statue->IsPerformingAction(), x < 2.0f) << x;
        // Clears this pass's colliders so that the second blast meets its own face and no leftover
        // one.
        Engine::Object::DestroyImmediate(explosion->GameObject());
        Engine::Object::DestroyImmediate(face);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
