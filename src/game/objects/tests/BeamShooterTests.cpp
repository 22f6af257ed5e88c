/*
 * Runs a pig that fires a continuous beam at birds and checks when the beam starts, what breaks
 * it, how it pulls the pig and how the pig's gun visual follows it. The fixture builds the whole
 * pig in code, with body, tracker area and gun, and records the beam's start and stop events.
 * Tests move a bird or add a wall, step frames of 0.02 s and look just before and just after a
 * time limit, so a changed limit fails on one side or the other.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/objects/pigs/BeamShooter.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/ShootableTracker.h"
#include "game/run/pigs/BeamerGunVisual.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Outside the shooter's layer mask below, so the bird is no obstacle to its own beam.
constexpr int32_t kBirdLayer = 8;

class BeamShooterTest : public ObjectsTest {
protected:
    // Recording begins before a test can build a shooter, so the first beam's event is not missed.
    BeamShooterTest() { beams = Record<BeamShooterTriggerAudioEventArgs>(); }

    // Builds the pig at the origin and returns it active. The optional callback runs after the
    // defaults are set and before activation, so it can override them or add child objects that
    // must exist when the components wake up.
    ContinuousBeamShooter* MakeShooter(const std::function<void(ContinuousBeamShooter&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Beamer");
        object->SetActive(false);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // Keeps physics simulating the pig's body even while it rests.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        Engine::GameObject* trackerObject = Engine::GameObject::Create("Tracker");
        trackerObject->Transform()->SetParent(object->Transform(), false);
        // The tracker's circle surrounds the pig and its gun, so it must stay out of raycasts.
        trackerObject->SetLayer(Engine::Physics2D::kIgnoreRaycastLayer);
        auto* area = trackerObject->AddComponent<Engine::CircleCollider2D>();
        // The area reaches further than the beam's maximum distance of 20, so a bird can be
        // tracked and still be too far away to shoot.
        area->SetRadius(30.0f);
        area->SetIsTrigger(true);
        trackerObject->AddComponent<ShootableTracker>();
        Engine::GameObject* gun = Engine::GameObject::Create("Gun");  // outside the pig's own collider
        gun->Transform()->SetParent(object->Transform(), false);
        gun->Transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
        auto* shooter = object->AddComponent<ContinuousBeamShooter>();
        shooter->m_spawnPoint = gun->Transform();
        shooter->m_maxDistance = 20.0f;
        // The mask has the bit of layer 0 only.
        shooter->m_layerMask = 1;
        shooter->m_cooldown = 0.5f;
        // An empty std::function throws when called, so the default argument has to be skipped.
        if (configure) configure(*shooter);
        object->SetActive(true);
        return shooter;
    }
    // The card's id tells the shooter which bird it has caught; the pull test depends on it.
    Shootable* Bird(Engine::Vector3 position, const std::string& id = "DarEzid") {
        Shootable* bird = MakeBird(position);
        bird->GameObject()->SetLayer(kBirdLayer);
        bird->Card = Cardgame::Testing::MakeCard(id);
        return bird;
    }
    // Moves the body itself and clears its velocity, so the bird stays where it is put instead of
    // carrying on with its old motion.
    void Place(Shootable* bird, Engine::Vector2 at) {
        auto* body = bird->GetComponent<Engine::Rigidbody2D>();
        body->SetPosition(at);
        body->SetVelocity(Engine::Vector2::Zero());
    }

    std::shared_ptr<std::vector<BeamShooterTriggerAudioEventArgs>> beams;
};

TEST_F(BeamShooterTest, TheFirstBeamStartsAtOnceACloseBirdBreaksItAndTheNextWaitsForTheCooldown) {
    ContinuousBeamShooter* shooter = MakeShooter();
    Shootable* bird = Bird({8.0f, 0.0f, 0.0f});
    // A kinematic body ignores forces, so the beam's pull cannot change the distance the test
    // sets.
    bird->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Frames(2);
    ASSERT_TRUE(shooter->IsShooting());
    EXPECT_EQ(shooter->TargetShootable(), bird);
    ASSERT_EQ(beams->size(), 1u);
    EXPECT_TRUE(beams->front().IsStarting);
    // The break shows after a single frame and sends a second event, this time with the starting
    // flag off.
    Place(bird, {5.4f, 0.0f});  // closer than 5.5
    Frames(1);
    EXPECT_FALSE(shooter->IsShooting());
    ASSERT_EQ(beams->size(), 2u);
    EXPECT_FALSE(beams->back().IsStarting);
    Place(bird, {8.0f, 0.0f});
    Frames(20);  // 0.4 s of cooldown
    EXPECT_FALSE(shooter->IsShooting());
    // Now 30 frames, or 0.6 s, have passed since the break. That is beyond the cooldown of 0.5 s,
    // so the waiting bird is caught again.
    Frames(10);
    EXPECT_TRUE(shooter->IsShooting());
}

TEST_F(BeamShooterTest, ABirdBehindAWallBreaksTheBeamAfterOneAndAHalfSeconds) {
    // A long total time keeps the beam from running out by itself during the 1.6 s the wall
    // stands.
    ContinuousBeamShooter* shooter = MakeShooter([](ContinuousBeamShooter& s) { s.m_totalTime = 10.0f; });
    Shootable* bird = Bird({8.0f, 0.0f, 0.0f});
    bird->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Frames(2);
    ASSERT_TRUE(shooter->IsShooting());
    // The wall stands between the gun at x = 1 and the bird at x = 8, across the beam.
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->Transform()->SetPosition({4.0f, 0.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5f, 4.0f});
    // The pig is fixed as well, so nothing moves the line between the two while the time is
    // counted.
    shooter->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Frames(70);  // 1.4 s
    EXPECT_TRUE(shooter->IsShooting());
    // 80 frames make 1.6 s, past the limit of 1.5 s; the 70 before made 1.4 s, still within it.
    Frames(10);
    EXPECT_FALSE(shooter->IsShooting());
}

TEST_F(BeamShooterTest, ThePigIsPulledWithHalfTheForceTowardsTheBrumbleBirdOnly) {
    // The second bird is the control: the same set-up must leave the pig without any pull.
    for (const char* id : {"BrumbleBird", "DarEzid"}) {
        SCOPED_TRACE(id);
        ContinuousBeamShooter* shooter = MakeShooter([](ContinuousBeamShooter& s) {
            // A flat curve of 1 makes the pull independent of the bird's distance, leaving the
            // constant force of 10 to work with.
            s.m_springCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
            s.m_constantForce = 10.0f;
        });
        Shootable* bird = Bird({8.0f, 0.0f, 0.0f}, id);
        auto* pigBody = shooter->GetComponent<Engine::Rigidbody2D>();
        auto* birdBody = bird->GetComponent<Engine::Rigidbody2D>();
        Frames(1);
        ASSERT_TRUE(shooter->IsShooting());
        // Clears what the first frame added, so that the next frame measures exactly one step's
        // pull.
        pigBody->SetVelocity(Engine::Vector2::Zero());
        birdBody->SetVelocity(Engine::Vector2::Zero());
        Frames(1);
        // A bird at rest gets the inward pull of 10; the pig the pull factor's share of it, towards
        // the bird, over one 0.02 s step.
        const float expected = std::string(id) == "BrumbleBird" ? 0.5f * 10.0f * 0.02f : 0.0f;
        // Velocity times mass gives the impulse, so the expected 0.1 or 0 holds whatever the pig
        // weighs.
        EXPECT_NEAR(pigBody->Velocity().x * pigBody->Mass(), expected, 1e-4f);
        EXPECT_NEAR(pigBody->Velocity().y, 0.0f, 1e-6f);
        Engine::Object::Destroy(shooter->GameObject());
        Engine::Object::Destroy(bird->GameObject());
        // Lets the destroyed pig and bird go before the next pass builds its own at the same
        // places.
        Frames(1);
    }
}

TEST_F(BeamShooterTest, ThePigsGunVisualAimsAtTheBeamsBirdKeepsAimingForItsDelayAndShowsTheCooldown) {
    BeamerGunVisual* visual = nullptr;
    // The visual is captured by reference and set during the call, so it is valid once the shooter
    // is returned.
    ContinuousBeamShooter* shooter = MakeShooter([&visual](ContinuousBeamShooter& s) {
        Engine::GameObject* gun = Engine::GameObject::Create("GunVisual");
        gun->Transform()->SetParent(s.Transform(), false);
        visual = gun->AddComponent<BeamerGunVisual>();
        visual->m_stopTrackingDelay = 0.5f;
    });
    Shootable* bird = Bird({8.0f, 0.0f, 0.0f});
    bird->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Frames(2);
    ASSERT_TRUE(shooter->IsShooting());
    EXPECT_EQ(visual->Target(), bird->Transform());
    // True means ready to fire: the state turns false when the beam breaks and true again when the
    // cooldown has run off.
    EXPECT_TRUE(visual->CooldownState());

    Place(bird, {5.4f, 0.0f});  // closer than 5.5: the beam breaks
    Frames(1);
    ASSERT_FALSE(shooter->IsShooting());
    EXPECT_FALSE(visual->CooldownState());
    Place(bird, {60.0f, 60.0f});  // out of the tracker's reach, so no beam follows the cooldown
    Frames(20);                   // 0.4 s: still aiming
    EXPECT_EQ(visual->Target(), bird->Transform());
    // 0.6 s after the break, both the tracking delay and the cooldown, 0.5 s each, are over.
    Frames(10);
    EXPECT_EQ(visual->Target(), nullptr);
    EXPECT_TRUE(visual->CooldownState());  // the cooldown of 0.5 s has run off
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
