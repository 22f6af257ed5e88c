/*
 * Builds small throwables, umbrellas and toggles in the shared test scene, steps it with Frames
 * and checks events, physics state and which objects still exist. Event tests start recording
 * before they act and then compare the recorded list by index, so the order of calls in a test
 * matters. Collisions are fed straight into the handler instead of being simulated. Objects
 * expected to vanish are watched through Engine::Ref, which reads as null once they are gone.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class ThrowableTest : public ObjectsTest {
protected:
    // The object stays inactive until every component and m_lifeTime are in place, so the
    // throwable wakes with its final settings. Each call moves 5 to the right (x = 30, then 35,
    // and so on), which keeps throwables of one test from touching each other.
    Throwable* MakeThrowable(float lifeTime = 0.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Snowball");
        object->SetActive(false);
        object->Transform()->SetPosition({30.0f + 5.0f * static_cast<float>(m_made++), 30.0f, 0.0f});
        object->AddComponent<Engine::Rigidbody2D>()->SetMass(2.0f);
        object->AddComponent<Engine::CircleCollider2D>();
        auto* throwable = object->AddComponent<Throwable>();
        throwable->m_lifeTime = lifeTime;
        object->SetActive(true);
        return throwable;
    }
    // Fills in just the collider and the object of the other side, enough to call
    // OnCollisionEnter2D by hand without a real contact.
    static Engine::Collision2D HitBy(Engine::GameObject* other) {
        Engine::Collision2D collision;
        collision.collider = other->GetComponent<Engine::Collider2D>();
        collision.gameObject = other;
        return collision;
    }
    int32_t m_made = 0;
};

TEST_F(ThrowableTest, AThrowAnnouncesItsDirectionAndPushesOnceByItsMass) {
    auto thrown = Record<ThrowableThrownEventArgs>();
    Throwable* still = MakeThrowable();
    Throwable* snowball = MakeThrowable();
    EXPECT_EQ(snowball->Transform()->Parent(), room.root->Transform());
    Engine::GameObject* pig = Engine::GameObject::Create("Thrower");
    // A throw of zero has no direction. The announced Forward must then be zero, not the result of
    // dividing by a length of 0.
    still->Throw(Engine::Vector2::Zero(), pig);
    snowball->Throw({30.0f, 40.0f}, pig);
    ASSERT_EQ(thrown->size(), 2u);
    EXPECT_EQ((*thrown)[0].Forward, Engine::Vector3::Zero());
    // The throw (30, 40) has length 50, so its direction is (30 / 50, 40 / 50) = (0.6, 0.8).
    EXPECT_NEAR((*thrown)[1].Forward.x, 0.6f, 1e-6f);
    EXPECT_NEAR((*thrown)[1].Forward.y, 0.8f, 1e-6f);
    EXPECT_EQ(snowball->SourceThrower(), pig);
    // Several frames pass on purpose: a push repeated in each of them would leave a multiple of
    // the velocity expected below.
    Frames(3);
    EXPECT_EQ(still->GetComponent<Engine::Rigidbody2D>()->Velocity(), Engine::Vector2::Zero());
    // One step of force v x mass on mass 2: a change of v x the step.
    const Engine::Vector2 velocity = snowball->GetComponent<Engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(velocity.x, 30.0f * Engine::Time::FixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(velocity.y, 40.0f * Engine::Time::FixedDeltaTime(), 1e-3f);
}

TEST_F(ThrowableTest, AHitTurnsTheColliderOffNextFrameUnlessTheOtherDealsNoDamage) {
    auto collides = Record<ThrowableCollidesEventArgs>();
    Shootable* bird = MakeBird();
    Engine::GameObject* soft = MakeWall("Soft");
    soft->AddComponent<NoDamageCollider>();
    Throwable* onSoft = MakeThrowable();
    Throwable* onBird = MakeThrowable();
    Frames(1);
    // The soft hit comes first, so entry 0 of the recorded events belongs to it and entry 1 to the
    // bird.
    onSoft->OnCollisionEnter2D(HitBy(soft));
    onBird->OnCollisionEnter2D(HitBy(bird->GameObject()));
    ASSERT_EQ(collides->size(), 2u);
    EXPECT_EQ((*collides)[0].Shootable, nullptr);
    EXPECT_EQ((*collides)[1].Shootable, bird);
    EXPECT_FALSE((*collides)[1].IsDestroyed);
    EXPECT_TRUE(onBird->GetComponent<Engine::Collider2D>()->Enabled());  // the event came first
    Frames(1);
    EXPECT_FALSE(onBird->GetComponent<Engine::Collider2D>()->Enabled());
    EXPECT_TRUE(onSoft->GetComponent<Engine::Collider2D>()->Enabled());
}

TEST_F(ThrowableTest, OnlyAMovingThrowableAnnouncesItsEndAndItEndsOnce) {
    auto destroyed = Record<ThrowableDestroyedEventArgs>();
    Throwable* resting = MakeThrowable();
    Throwable* flying = MakeThrowable();
    // Held as a Ref because the raw pointer may not be used after the object is destroyed.
    Engine::Ref<Engine::GameObject> restingObject = resting->GameObject();
    flying->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0.0f, -5.0f});
    resting->Die();
    flying->Die();
    // The second call comes before any frame has run, so the guard against a double end can't rely
    // on the object being gone already.
    flying->Die();
    ASSERT_EQ(destroyed->size(), 1u);
    EXPECT_EQ(destroyed->front().Throwable, flying);
    // Forward is the velocity (0, -5) scaled to length 1.
    EXPECT_EQ(destroyed->front().Forward, Engine::Vector3(0.0f, -1.0f, 0.0f));
    Frames(1);
    // The resting throwable sent no event, yet it is destroyed all the same.
    EXPECT_EQ(restingObject.Get(), nullptr);
}

TEST_F(ThrowableTest, ALifetimeEndsTheThrowableAndNoneKeepsIt) {
    Engine::Ref<Engine::GameObject> endless = MakeThrowable(0.0f)->GameObject();
    Engine::Ref<Engine::GameObject> brief = MakeThrowable(0.5f)->GameObject();
    // A frame lasts 0.02 s: 20 frames make 0.4 s, short of the 0.5 s lifetime, and the next 10
    // bring it to 0.6 s. A lifetime of 0 means no limit.
    Frames(20);
    EXPECT_NE(brief.Get(), nullptr);
    Frames(10);
    EXPECT_EQ(brief.Get(), nullptr);
    Frames(200);
    EXPECT_NE(endless.Get(), nullptr);
}

TEST_F(ThrowableTest, AnUmbrellaGoesOnlyWhenASolidColliderIsAboveIt) {
    auto umbrellaAt = [](Engine::Vector3 at) {
        Engine::GameObject* object = Engine::GameObject::Create("Umbrella");
        object->Transform()->SetPosition(at);
        return Engine::Ref<Engine::GameObject>(object->AddComponent<Umbrella>()->GameObject());
    };
    auto colliderAt = [](Engine::Vector3 at, bool trigger) {
        Engine::GameObject* object = Engine::GameObject::Create("Above");
        object->Transform()->SetPosition(at);
        object->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(trigger);
    };
    // Each collider is centred exactly where the umbrella below it looks, 6.7 above its position.
    // The columns stand 30 apart, so no umbrella can find the collider of another.
    colliderAt({50.0f, 6.7f, 0.0f}, true);
    colliderAt({80.0f, 6.7f, 0.0f}, false);
    auto underTrigger = umbrellaAt({50.0f, 0.0f, 0.0f});
    auto underSolid = umbrellaAt({80.0f, 0.0f, 0.0f});
    auto inTheOpen = umbrellaAt({110.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_NE(underTrigger.Get(), nullptr);
    EXPECT_EQ(underSolid.Get(), nullptr);
    EXPECT_NE(inTheOpen.Get(), nullptr);
    EXPECT_EQ(inTheOpen->GetComponent<Umbrella>()->a, Engine::Vector2(110.0f, 6.7f));
}

TEST_F(ThrowableTest, AFreshVisualToggleCountsItsObjectsAsShown) {
    Engine::GameObject* object = Engine::GameObject::Create("Toggle");
    auto* toggle = object->AddComponent<VisualToggle>();
    std::vector<Engine::GameObject*> parts;
    for (int i = 0; i < 2; ++i) {
        parts.push_back(Engine::GameObject::Create("Part"));
        parts.back()->SetActive(false);
        toggle->m_sceneObjectsToToggle.emplace_back(parts.back());
    }
    // A fresh toggle already counts as showing, so asking it to show changes nothing and the
    // inactive parts stay inactive.
    toggle->Toggle(true);
    for (const auto* part : parts) EXPECT_FALSE(part->ActiveSelf());
    // One part is switched on by hand, so that the hiding below has something to change.
    parts[0]->SetActive(true);
    toggle->Toggle(false);
    for (const auto* part : parts) EXPECT_FALSE(part->ActiveSelf());
    // The state is hidden at this point, so flipping it shows both parts.
    toggle->DebugToggle();
    for (const auto* part : parts) EXPECT_TRUE(part->ActiveSelf());
    EXPECT_TRUE(toggle->State());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
