// The pink bird's bubble: the countdown and tap activations and their lift, the bodies it catches,
// the lift rule, and the pop particles in a reversed-gravity zone.
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/birds/abilities/PinkBirdAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/objects/GravityScaleZone.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Every template is switched off before its components go on, and the tests read the live power
// through Ability() on the finished bird, not through the template.
class PinkBirdAbilityTest : public BirdTest {
protected:
    // An inactive bubble template with a scale tween and, when asked, pop particles.
    Engine::GameObject* BubbleTemplate() {
        Engine::GameObject* bubble = Engine::GameObject::Create("Bubble");
        bubble->SetActive(false);
        // The tween is added disabled; the countdown test reads its To() after activation to learn
        // how large the bubble is meant to grow.
        bubble->AddComponent<Engine::ScaleTween>()->SetEnabled(false);
        auto* animator = bubble->AddComponent<PinkaBubbleAnimator>();
        Engine::GameObject* particles = Engine::GameObject::Create("Pop");
        particles->SetActive(false);
        particles->AddComponent<Engine::ParticleSystem>();
        animator->m_particlePrefab = particles;
        return bubble;
    }
    // A bird whose template carries the bubble power with a trigger of radius 3 on a child.
    Shootable* PinkBird(float totalActiveTime = 1.0f, const std::function<void(PinkBirdAbility&)>& configure = {}) {
        Engine::GameObject* abilityTemplate = Engine::GameObject::Create("PinkTemplate");
        abilityTemplate->SetActive(false);
        auto* ability = abilityTemplate->AddComponent<PinkBirdAbility>();
        // One allowed click is what lets the tap case end with a click count of 1, while the
        // collision case must leave the count at 0.
        ability->m_numberOfMidAirClicksAllowed = 1;
        // The expected bubble scale of 6 in the countdown test is twice this radius, so the two
        // numbers have to change together.
        ability->m_radius = 3.0f;
        ability->m_totalActiveTime = totalActiveTime;
        // A curve that stays at 1 keeps the lift the same whenever it is sampled, so the speed
        // gained in one step can be worked out by hand.
        ability->m_gravityScaleCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        ability->m_bubblePrefab = BubbleTemplate()->GetComponent<PinkaBubbleAnimator>();
        Engine::GameObject* detector = Engine::GameObject::Create("Detector");
        detector->Transform()->SetParent(abilityTemplate->Transform(), false);
        detector->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        detector->AddComponent<PinkaBubbleCollisionDetection>();
        // Runs after the defaults above, so it can override them, and before MakeBird, so the bird
        // is built from the changed template.
        if (configure) configure(*ability);
        return MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) { s.m_shootableAbilityPrefab = abilityTemplate; });
    }
    static PinkBirdAbility* Ability(Shootable* bird) { return bird->GetComponentInChildren<PinkBirdAbility>(); }
    float VerticalSpeed(Shootable* bird) const { return bird->Rigidbody2D()->Velocity().y; }
};

TEST_F(PinkBirdAbilityTest, TheCountdownStartsTheBubbleAStepAfterTheHitWithHalfTheLiftATapWithAllOfIt) {
    struct Case {
        std::string start;
        float liftPerStep;  // (10 x lift) x 0.02 s against a gravity of 10
        bool counted;
    };
    // The collision case has a lift of 0.5, giving 10 x 0.5 x 0.02 = 0.1 per step; the tap has the
    // full 1, giving 10 x 1 x 0.02 = 0.2.
    for (const Case& c : {Case{"collision", 0.1f, false}, Case{"tap", 0.2f, true}}) {
        SCOPED_TRACE(c.start);
        Engine::Physics2D::SetGravity({0.0f, -10.0f});
        Shootable* bird = PinkBird();
        bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
        PinkBirdAbility* ability = Ability(bird);
        if (c.start == "collision") {
            // The hit itself only moves the power to Triggered. The bubble starts in the next
            // frame, so without the Frames(1) below the Active check would come too early.
            bird->AbilitiesController()->DisableAbilityBecauseOfCollision(Engine::Collision2D{});
            EXPECT_EQ(ability->State(), PinkBirdAbility::AbilityState::Triggered);
            Frames(1);
        } else {
            // A tap activates within the call, so no frame is run here; an extra one would already
            // have used up part of the lift measured below.
            bird->ForceAbilityToActivate();
        }
        EXPECT_EQ(ability->State(), PinkBirdAbility::AbilityState::Active);
        EXPECT_EQ(ability->ActivatedDueToCollision(), !c.counted);
        EXPECT_EQ(bird->HasActivatedAbility(), c.counted);
        EXPECT_EQ(ability->ClickCount(), c.counted ? 1 : 0);
        ASSERT_NE(ability->InitialBubble(), nullptr);
        // The tween's target is the diameter: 2 x the radius of 3 gives 6 on each axis.
        EXPECT_EQ(ability->InitialBubble()->GetComponent<Engine::ScaleTween>()->To(),
                  Engine::Vector3(6.0f, 6.0f, 6.0f));

        // Read after the activation and just before a single frame, so the difference holds
        // exactly one step of lift and nothing from the start-up.
        float before = VerticalSpeed(bird);
        Frames(1);
        // The upward push first makes up for the body's own gravity. For the collision, 15 up less
        // 10 down leaves 5, and 5 x 0.02 s = 0.1; for the tap, 20 less 10 leaves 10, hence 0.2.
        EXPECT_NEAR(VerticalSpeed(bird) - before, c.liftPerStep, 1e-4f);
        // Slowed over 0.2 s towards half the speed at activation.
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 10.0f - 5.0f * (0.02f / 0.2f), 1e-4f);
        // Removed at once rather than at the end of a frame, so the next case starts without this
        // bird or its bubble.
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
}

TEST_F(PinkBirdAbilityTest, OnlyLooseDynamicBodiesAreCaughtOnceEach) {
    Shootable* bird = PinkBird();
    auto body = [](const std::string& name, float x, Engine::RigidbodyType2D type) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition({x, 1.0f, 0.0f});
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(type);
        return object;
    };
    // At (-2.5, 1) the centre is about 2.7 from the bird at the origin, inside the radius of 3.
    // The other bodies are in reach too, so whatever is not caught is left out by its kind and not
    // by its distance.
    Engine::GameObject* loose = body("loose", -2.5f, Engine::RigidbodyType2D::Dynamic);
    loose->AddComponent<Engine::BoxCollider2D>();
    loose->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);  // a second collider of the same body
    Engine::GameObject* kinematic = body("kinematic", -1.2f, Engine::RigidbodyType2D::Kinematic);
    kinematic->AddComponent<Engine::BoxCollider2D>();
    Engine::GameObject* trigger = body("trigger", 0.0f, Engine::RigidbodyType2D::Dynamic);
    trigger->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    Engine::GameObject* bubbled = body("bubbled", 1.2f, Engine::RigidbodyType2D::Dynamic);
    bubbled->AddComponent<Engine::BoxCollider2D>();
    bubbled->AddComponent<PinkaObjectBubble>();
    // Here the Rigidbody2D sits on the parent and the collider on the child. Neither object may
    // end up with a bubble.
    Engine::GameObject* parent = body("parent", 2.5f, Engine::RigidbodyType2D::Dynamic);
    Engine::GameObject* child = Engine::GameObject::Create("child");
    child->Transform()->SetParent(parent->Transform(), false);
    child->AddComponent<Engine::BoxCollider2D>();
    Engine::GameObject* ground = Engine::GameObject::Create("static");
    ground->Transform()->SetPosition({0.0f, -2.0f, 0.0f});
    ground->AddComponent<Engine::BoxCollider2D>();
    // Without gravity the bodies stay at the distances chosen above. The ground is missing from
    // this list because it has no Rigidbody2D to set.
    for (Engine::GameObject* object : {loose, kinematic, trigger, bubbled, parent}) {
        object->GetComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
    }
    Frames(1);

    bird->ForceAbilityToActivate();
    Frames(2);
    // The body has two colliders inside the bubble, yet must carry one component: a catch counts
    // per body, not per collider.
    EXPECT_EQ(loose->GetComponents<PinkaObjectBubble>().size(), 1u);
    auto* caught = loose->GetComponent<PinkaObjectBubble>();
    ASSERT_NE(caught, nullptr);
    EXPECT_TRUE(caught->FloatingEnabled());
    EXPECT_GE(caught->Duration(), 2.0f);
    EXPECT_LE(caught->Duration(), 4.0f);
    ASSERT_NE(caught->Bubble(), nullptr);
    EXPECT_EQ(caught->Bubble()->Transform()->Parent(), loose->Transform());
    for (Engine::GameObject* object : {kinematic, trigger, child, parent, ground}) {
        SCOPED_TRACE(object->Name());
        EXPECT_EQ(object->GetComponent<PinkaObjectBubble>(), nullptr);
    }
    // The one component is the one added during set-up; a body that already has a bubble gets no
    // second.
    EXPECT_EQ(bubbled->GetComponents<PinkaObjectBubble>().size(), 1u);
}

TEST_F(PinkBirdAbilityTest, TheLiftCancelsTheBodysGravityAndReversesItScaled) {
    struct Case {
        std::string zone;
        Engine::Vector2 expected;
    };
    for (const Case& c : {Case{"none", {6.0f, 30.0f}}, Case{"reversed", {6.0f, -30.0f}}}) {
        SCOPED_TRACE(c.zone);
        Engine::GameObject* object = Engine::GameObject::Create("body");
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(2.0f);
        if (c.zone == "reversed") object->AddComponent<GravityZoneAffectee>()->Init({0.0f, 1.0f, 0.0f});
        // Mass 2 x (-g x (0.5 + own scale 1) + (3, 0)).
        Engine::Vector2 force = PinkBirdAbility::CalculateForce(body, 10.0f, 0.5f, 3.0f);
        // With no zone, 10 x (0.5 + 1) = 15 upwards, times mass 2, is 30, and 3 x 2 = 6 sideways.
        // The reversed zone flips only the vertical part, to -30.
        EXPECT_NEAR(force.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(force.y, c.expected.y, 1e-4f);
    }
}

TEST_F(PinkBirdAbilityTest, InAReversedGravityZoneThePopParticlesRunBackwards) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // 0.04 s is two steps of 0.02 s, so the three frames run below are enough to take the
        // power to Inactive.
        Shootable* bird = PinkBird(0.04f);
        if (reversed) bird->GameObject()->AddComponent<GravityZoneAffectee>()->Init({0.0f, 1.0f, 0.0f});
        bird->ForceAbilityToActivate();
        PinkaBubbleAnimator* bubble = Ability(bird)->InitialBubble();
        ASSERT_NE(bubble, nullptr);
        Frames(3);
        EXPECT_EQ(Ability(bird)->State(), PinkBirdAbility::AbilityState::Inactive);
        EXPECT_EQ(bubble->FlipGravity(), reversed);
        // Called directly, so the particles can be checked without waiting for the pop itself.
        bubble->ShowParticles();
        ASSERT_NE(bubble->Particles(), nullptr);
        EXPECT_FLOAT_EQ(bubble->Particles()->VelocityOverLifetimeSpeedModifier(), reversed ? -1.0f : 1.0f);
        // 60 frames of 0.02 s make 1.2 s, a little more than the second the popped bubble remains.
        Frames(60);  // the popped bubble goes a second later
        EXPECT_EQ(Ability(bird)->InitialBubble(), nullptr);
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
}

TEST_F(PinkBirdAbilityTest, ACaughtBodyIsDrivenOnlyWhileSlowerThanItsTarget) {
    // A bird flying towards -x gives the target -10: a body at rest is not pushed, one moving
    // towards -x faster than that is pushed on.
    struct Case {
        float velocityX;
        float change;  // -10 per unit of mass for one step of 0.02 s, or nothing
    };
    // The comparison goes by sign, not by size: 0 lies above the target of -10 and gets nothing,
    // while -20 lies below it and gains -10 x 0.02 = -0.2, ending at -20.2.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{-20.0f, -0.2f}}) {
        SCOPED_TRACE(c.velocityX);
        Engine::GameObject* object = Engine::GameObject::Create("caught");
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({c.velocityX, 0.0f});
        object->AddComponent<Engine::BoxCollider2D>();
        auto* bubble = object->AddComponent<PinkaObjectBubble>();
        // Asserted because a refused Init would also leave the resting body unmoved, and the first
        // case would then pass without testing anything.
        ASSERT_TRUE(bubble->Init(nullptr, 2.0f, 0.0f, -10.0f));
        Frames(1);
        EXPECT_NEAR(body->Velocity().x - c.velocityX, c.change, 1e-4f);
        Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
