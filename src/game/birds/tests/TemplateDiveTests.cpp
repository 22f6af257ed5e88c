// The template dive on a flying bird: the bird's forwarded contacts, the loop both ways, the dive,
// its earthquake and what crashes it.
#include <gtest/gtest.h>

#include <string>

#include "game/birds/abilities/Dive.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/objects/LevelObjectMarkers.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Flies a bird whose ability template carries a Dive and checks state, position, velocity, mass
// and quake events once the ability is pressed. DiveBird builds and tunes the template, hands it
// to the bird during its setup and then puts the bird into flight. A test presses with
// ForceAbilityToActivate, steps with Frames or UntilDive, and reads the bird's own Dive through
// Power. Event recorders are set up before the press, so nothing sent on the way is missed. The
// exact numbers expected in the tests follow from the tuning values in DiveBird, so changing one
// of those means reworking them.
class TemplateDiveTest : public BirdTest {
protected:
    // A bird of mass 2 flying at `velocity` with the dive on its ability template.
    Shootable* DiveBird(Engine::Vector2 velocity) {
        Engine::GameObject* abilityTemplate = Engine::GameObject::Create("DiveTemplate");
        // Switched off before the Dive is added, so the template itself is not an active object in
        // the scene; the tests look only at the Dive found under the bird.
        abilityTemplate->SetActive(false);
        auto* dive = abilityTemplate->AddComponent<Dive>();
        dive->m_numberOfMidAirClicksAllowed = 1;
        dive->m_loopSpeed = 90.0f;
        // Counted in full turns per second: one 0.02 s step turns the bird by 0.02 x 1.65 x 360 =
        // 11.88 degrees.
        dive->m_rotationSpeed = 1.65f;
        dive->m_exitLoopSpeed = 85.0f;
        dive->m_diveSpeed = 90.0f;
        dive->m_earthquakeForce = 100.0f;
        // Applied on the way through the loop: the bird of mass 2 then dives with 2 x 2.5 = 5.
        dive->m_diveMassFactor = 2.5f;
        dive->m_lateralForceMultiplier = 0.1f;
        Engine::GameObject* area = Engine::GameObject::Create("QuakeArea");
        auto* shape = area->AddComponent<Engine::BoxCollider2D>();
        shape->SetSize({20.0f, 10.0f});
        // Disabled, so the area lends its 20 x 10 shape to the quake without being a collider that
        // bodies can run into.
        shape->SetEnabled(false);
        dive->m_earthquakeShape = shape;
        Shootable* bird = MakeBird({0.0f, 0.0f, 0.0f}, 2.0f, [&](Shootable& s) {
            s.m_shootableAbilityPrefab = abilityTemplate;
            // Both forces are zero so that they add nothing to the angles and velocities the tests
            // compare.
            s.m_lookForwardForceUp = 0.0f;
            s.m_lookForwardForceDown = 0.0f;
        });
        bird->InitAfterSpawnedInMidair(velocity);
        return bird;
    }
    static Dive* Power(Shootable* bird) { return bird->GetComponentInChildren<Dive>(); }
    // Steps until the dive starts (at most 200 frames).
    void UntilDive(Shootable* bird) {
        // Returns quietly when the limit runs out, so a test that depends on the dive having
        // started has to check the state itself.
        for (int32_t i = 0; i < 200 && Power(bird)->CurrentState() != Dive::State::Dive; ++i) Frames(1);
    }
    Engine::GameObject* Box(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(position);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({10.0f, 1.0f});
        return object;
    }
};

TEST_F(TemplateDiveTest, PressedUnderACeilingTheBirdDrops3AndDivesWithoutALoop) {
    for (bool ceiling : {true, false}) {
        SCOPED_TRACE(ceiling);
        // The box is 1 high, so at 0.95 its lower edge is at 0.45, close above the bird's centre;
        // at 50 it is far out of reach.
        Engine::GameObject* above = Box("ceiling", {0.0f, ceiling ? 0.95f : 50.0f, 0.0f});
        above->AddComponent<NoDamageCollider>();
        Shootable* bird = DiveBird({5.0f, 0.0f});
        // The contact has to be reported by the physics before the press, because the choice
        // between loop and direct dive depends on it.
        Frames(2);
        EXPECT_EQ(Power(bird)->HasContactWithCollider(), ceiling);  // heard through the bird
        float y = bird->Transform()->Position().y;
        // No frame is stepped after this call, so the state, the drop of 3 and the dive speed must
        // all be set within the activation itself.
        bird->ForceAbilityToActivate();
        if (ceiling) {
            EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::Dive);
            EXPECT_NEAR(bird->Transform()->Position().y, y - 3.0f, 1e-4f);
            EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, -90.0f, 1e-4f);
            EXPECT_FLOAT_EQ(bird->Rigidbody2D()->Mass(), 2.0f);  // no loop, no mass factor
        } else {
            EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::LowerLoop);
        }
        // Removed at once, so the second pass does not meet the first pass's ceiling or bird.
        Engine::Object::DestroyImmediate(above);
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
}

TEST_F(TemplateDiveTest, FlyingTowardsMinusXItLoopsTheOtherWayAndKeepsTheMassFactor) {
    auto loops = Record<Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs>();
    Shootable* bird = DiveBird({-30.0f, 0.0f});
    bird->ForceAbilityToActivate();
    Dive* dive = Power(bird);
    // The sign comes from the flight direction: a negative x velocity gives -1, and the loop then
    // starts at 180 degrees instead of 0.
    EXPECT_EQ(dive->DirectionSign(), -1.0f);
    EXPECT_NEAR(bird->Transform()->EulerAngles().z, 180.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(bird->Transform()->EulerAngles().z, 180.0f - 0.02f * 1.65f * 360.0f, 1e-2f);  // clockwise
    EXPECT_LT(bird->Transform()->Position().x, 0.0f);
    UntilDive(bird);
    ASSERT_EQ(dive->CurrentState(), Dive::State::Dive);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, -90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bird->Rigidbody2D()->Mass(), 5.0f);
    EXPECT_EQ(loops->size(), 1u);
    // The contact is handed over directly, with an empty collision; the crash is looked for only
    // after the next frame.
    bird->AbilitiesController()->CollidedWithNoDamageCollider(Engine::Collision2D{});
    Frames(1);
    EXPECT_EQ(dive->CurrentState(), Dive::State::Crashed);
    // Crashing does not give the original mass of 2 back.
    EXPECT_FLOAT_EQ(bird->Rigidbody2D()->Mass(), 5.0f);
}

TEST_F(TemplateDiveTest, ADiveEndingOnANoDamageColliderCrashesWithoutAQuake) {
    auto quakes = Record<Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs>();
    Shootable* bird = DiveBird({30.0f, 10.0f});
    bird->ForceAbilityToActivate();
    UntilDive(bird);
    bird->AbilitiesController()->CollidedWithNoDamageCollider(Engine::Collision2D{});
    Frames(2);
    EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::Crashed);
    EXPECT_TRUE(quakes->empty());
}

TEST_F(TemplateDiveTest, TheQuakeLiftsAndSpreadsBodiesButNeverTheBirdOrAStaticBody) {
    auto quakes = Record<Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs>();
    Shootable* bird = DiveBird({30.0f, 10.0f});
    bird->ForceAbilityToActivate();
    UntilDive(bird);
    Engine::Vector3 at = bird->Transform()->Position();
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    block->Transform()->SetPosition(at + Engine::Vector3(2.0f, 0.0f, 0.0f));
    block->AddComponent<Engine::Rigidbody2D>();
    block->AddComponent<Engine::BoxCollider2D>();
    Engine::GameObject* fixed = Engine::GameObject::Create("Static");
    fixed->Transform()->SetPosition(at + Engine::Vector3(-2.0f, 0.0f, 0.0f));
    fixed->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
    fixed->AddComponent<Engine::BoxCollider2D>();
    Frames(1);
    // Read again because the bird kept falling during the frame; the sideways push depends on the
    // offset just before the crash.
    at = bird->Transform()->Position();
    Engine::Vector3 blockAt = block->Transform()->Position();
    Engine::Vector3 fixedAt = fixed->Transform()->Position();

    // Setting the flag by hand replaces a real hit on a damage collider; the dive picks it up in
    // the next frame.
    bird->HasCollidedWithDamageCollider = true;
    Frames(1);
    EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::Crashed);
    EXPECT_EQ(quakes->size(), 1u);
    Engine::Vector2 pushed = block->GetComponent<Engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(pushed.y, 100.0f * 0.02f, 1e-3f);  // force = 100 x mass for one step
    // The push grows with the sideways distance: about 2 x 0.1 x 100 x 0.02 = 0.4, away from the
    // bird.
    EXPECT_NEAR(pushed.x, (blockAt.x - at.x) * 0.1f * 100.0f * 0.02f, 0.05f);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, -90.0f, 1e-3f);
    EXPECT_EQ(fixed->Transform()->Position(), fixedAt);
}

TEST_F(TemplateDiveTest, OnlyALauncherCatchingTheBirdCrashesTheLoop) {
    Shootable* bird = DiveBird({30.0f, 10.0f});
    bird->ForceAbilityToActivate();
    Engine::GameObject* crate = Engine::GameObject::Create("Crate");
    // The crate is another object, so the loop goes on; both checks follow their Send without a
    // frame, so the reaction must be immediate.
    bus->Send(LauncherAttachEventArgs{crate});
    EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::LowerLoop);
    bus->Send(LauncherAttachEventArgs{bird->GameObject()});
    EXPECT_EQ(Power(bird)->CurrentState(), Dive::State::Crashed);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
