// The configured dive on a flying bird: its activation rules, the loop, the dive's reactions,
// teleports, launchers, the trail and the states' cancellation. The states step on the engine's
// real clock, one fixed step a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/Time.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/rendering/TrailRenderer.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/GameplayBirdsInstallers.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/tests/LevelTestSupport.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "game/level/objects/ForceZones.h"
#include "game/run/Destructible.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using namespace Gameplay::Abilities::Dive;
using namespace Gameplay::Abilities::Dive::States;

// Put on the struck collider's object to make it count as destructible. SceneObject answers with
// the object the component sits on.
class Block final : public Engine::Behaviour, public IDestructible {
public:
    Engine::GameObject* SceneObject() const override { return GameObject(); }
};
// Overrides nothing: its presence on an object is all that the dive's fan check can go by.
class Fan final : public Engine::Behaviour, public IFan {};

// A state whose process fails at its second step.
class FailingState final : public State {
public:
    using State::State;

protected:
    // The wait comes first so that SetState returns normally and the exception rises out of a
    // later engine step, inside the running process.
    Runtime::Task<> OnProcessAsync(Runtime::CancellationToken cancellationToken) override {
        co_await WaitForFixedUpdate(cancellationToken);
        throw Runtime::InvalidOperationException("the state failed");
    }
};

class DiveAbilityTest : public BirdTest {
protected:
    // The ability goes first, while the bird and visuals it points to still exist, because the
    // base fixture is torn down after this body. The time scale is global, so a test that slowed
    // it would otherwise slow the next ones.
    ~DiveAbilityTest() override {
        ability.reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    // A bird flying at `velocity` that owns a dive whose visuals carry a trail of 0.1 s.
    Shootable* Bird(Engine::Vector2 velocity, const std::function<void(DiveAbilityConfiguration&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("DiveVisuals");
        visuals = object->AddComponent<DiveAbilityVisuals>();
        configuration = object->AddComponent<DiveAbilityConfiguration>();
        // Changes to the configuration are made before the ability is built, so the ability never
        // sees the default values that a test replaces.
        if (configure) configure(*configuration);
        visuals->m_abilityConfiguration = configuration;
        visuals->m_earthquakeFXVisuals = object->AddComponent<Earthquake::EarthquakeFXVisuals>();
        auto* trail = object->AddComponent<Engine::TrailRenderer>();
        trail->SetTime(0.1f);
        visuals->m_trailRenderer = trail;
        // The bird's own turn towards its flight is off: the dive is not its controller's ability here.
        bird = MakeBird({0.0f, 0.0f, 0.0f}, 8.0f, [](Shootable& s) {
            s.m_lookForwardForceUp = 0.0f;
            s.m_lookForwardForceDown = 0.0f;
        });
        bird->InitAfterSpawnedInMidair(velocity);
        ability = std::make_unique<DiveAbility>(visuals);
        // The owner has to be set before the first tap or state change. The tests then drive the
        // ability directly, without going through the bird's controller.
        ability->SetAbilityOwner(bird);
        return bird;
    }
    // Lets one test run several birds in turn. The ability is released before its owner is
    // destroyed, so it never outlives the bird it refers to.
    void Drop() {
        ability.reset();
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
    // True for T or a type derived from it. With no current state the cast of null gives null, so
    // the answer is false.
    template <class T>
    bool In() const {
        return dynamic_cast<T*>(ability->StatesController()->State().get()) != nullptr;
    }
    // The default position is far from a bird at the origin, so the engine reports no contact of
    // its own and the test decides when a hit happens. The box is 10 wide and 1 high: placed at y
    // = -5, its top edge is at -4.5.
    Engine::Collider2D* Other(const std::string& name, Engine::Vector3 position = {50.0f, 50.0f, 0.0f}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(position);
        auto* collider = object->AddComponent<Engine::BoxCollider2D>();
        collider->SetSize({10.0f, 1.0f});
        return collider;
    }
    // Only the other side of the contact is filled in. Contact points and speeds keep their
    // defaults, so a reaction checked with this hit can rest only on what was struck.
    static Engine::Collision2D Hit(Engine::Collider2D* other) {
        Engine::Collision2D collision;
        collision.collider = other;
        collision.gameObject = other->GameObject();
        return collision;
    }
    float Heading() const { return bird->Transform()->EulerAngles().z; }

    Shootable* bird = nullptr;
    DiveAbilityVisuals* visuals = nullptr;
    DiveAbilityConfiguration* configuration = nullptr;
    // The fixture owns the ability alone. The three raw pointers above belong to scene objects and
    // dangle once those are destroyed, so a test must call Bird again after Drop before using
    // them.
    std::unique_ptr<DiveAbility> ability;
};

TEST_F(DiveAbilityTest, OneTapAFlightAndNoneAfterADamagingHit) {
    struct Case {
        std::string before;  // what happens before two taps
        int32_t accepted;
        bool collided;
    };
    for (const Case& c : {Case{"nothing", 1, false}, Case{"damaging hit", 0, true}, Case{"no-damage hit", 1, false},
                          Case{"slime slide", 1, false}}) {
        SCOPED_TRACE(c.before);
        Bird({20.0f, 0.0f});
        Engine::Collider2D* other = Other(c.before);
        if (c.before == "slime slide")
            other->SetSharedMaterial(std::make_shared<Engine::PhysicsMaterial2D>("SlimeSlidePhysMat"));
        // The second argument marks the hit as harmless. Only the damaging hit, passed with false
        // and without the slime material, uses up the right to dive.
        if (c.before != "nothing") ability->OnCollision(Hit(other), c.before == "no-damage hit");
        ability->Activate();
        // The second tap follows with no frame between, so it must be refused because the dive was
        // already used and not because time has passed. Hence one activation in the accepted
        // cases, and none after the damaging hit.
        ability->Activate();
        EXPECT_EQ(ability->ActivationsCount(), c.accepted);
        EXPECT_EQ(ability->IsActivated(), c.accepted > 0);
        EXPECT_EQ(bird->HasActivatedAbility(), c.accepted > 0);
        EXPECT_EQ(ability->IsCollided(), c.collided);
        // A slime slide never reaches the flight state, which a damaging hit would crash.
        EXPECT_EQ(In<StateCrashed>(), c.collided);
        Engine::Object::DestroyImmediate(other->GameObject());
        Drop();
    }
}

// Runs the same loop at two time scales, and checks the mass, the progress flag, the passage
// through both halves and the exact speed at which the dive begins.
TEST_F(DiveAbilityTest, TheLoopIsInProgressUntilTheStraightDiveWhichStartsAt90Down) {
    auto loops = Record<States::Events::DiveLoopEventArgs>();
    auto dives = Record<States::Events::DiveDownEventArgs>();
    // Carries the count of the first pass into the second, so the scale of 1 has to stay first in
    // the list.
    int32_t framesAtOne = 0;
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        Engine::Time::SetTimeScale(timeScale);
        Bird({30.0f, 10.0f});
        EXPECT_FALSE(ability->IsInProgress());
        ability->Activate();
        EXPECT_TRUE(In<StateLoopLower>());
        // The loop makes the bird heavier by the factor 2.5, here from 8 to 20.
        EXPECT_FLOAT_EQ(bird->Rigidbody2D()->Mass(), 8.0f * 2.5f);
        bool sawUpper = false;
        int32_t frames = 0;
        // The limit turns a loop that never ends into a failure instead of a hang. A whole turn at
        // 1.65 turns a second takes about 31 steps of 0.02 s, so 200 leaves ample room.
        while (!In<StateDive>() && frames < 200) {
            EXPECT_TRUE(ability->IsInProgress());
            // Latched, because the upper half is already over when the loop exits.
            sawUpper = sawUpper || In<StateLoopUpper>();
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(In<StateDive>());
        EXPECT_TRUE(sawUpper);
        EXPECT_FALSE(ability->IsInProgress());
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 0.0f, 1e-3f);
        // The bird came in at about 31.6, the length of (30, 10), so the dive sets its own speed
        // and does not keep the flight's.
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, -90.0f, 1e-3f);
        // The real clock drives the steps: half the time scale does not slow the loop (a loop
        // stepped in game time would take twice the frames; one frame of alignment is allowed).
        if (timeScale == 1.0f) framesAtOne = frames;
        else EXPECT_LE(frames, framesAtOne + 1);
        Drop();
    }
    // The recorders were created before both passes, so two events mean exactly one for each bird.
    EXPECT_EQ(loops->size(), 2u);
    EXPECT_EQ(dives->size(), 2u);
}

TEST_F(DiveAbilityTest, TheLoopTurnsTowardsTheFlightAndStraightUpCountsAsBackwards) {
    struct Case {
        Engine::Vector2 velocity;
        float heading;  // after the first step of 0.02 s x 1.65 turns a second
    };
    // One step turns the bird by 0.02 x 1.65 x 360 = 11.88 degrees. Flying at 45 degrees it ends
    // at 56.88, and flying backwards at 180 it turns the other way, to 168.12.
    const float turn = 0.02f * 1.65f * 360.0f;
    for (const Case& c : {Case{{20.0f, 20.0f}, 45.0f + turn}, Case{{-20.0f, 0.0f}, 180.0f - turn}}) {
        SCOPED_TRACE(c.heading);
        Bird(c.velocity);
        // No frame runs before the checks: Activate itself takes the loop's first step, which is
        // why the heading has already changed.
        ability->Activate();
        EXPECT_TRUE(In<StateLoopLower>());
        EXPECT_NEAR(Heading(), c.heading, 1e-2f);
        Drop();
    }
    // Straight up is backwards: the first turn is clockwise, past straight up at once, so the bird
    // moves towards +x and is back past its start: it dives at once.
    Bird({0.0f, 20.0f});
    // The heading goes from 90 to 78.12 degrees, which points slightly to the right.
    ability->Activate();
    EXPECT_GT(bird->Transform()->Position().x, 0.0f);
    EXPECT_TRUE(In<StateDive>());
}

TEST_F(DiveAbilityTest, ATapRightAfterTouchingACeilingDivesAtOnce) {
    for (bool ceiling : {true, false}) {
        SCOPED_TRACE(ceiling);
        // At y = 0.95 the box's lower edge is at 0.45, just above the bird's centre. At 50 it is
        // out of reach and the tap starts an ordinary loop.
        Engine::Collider2D* above = Other("ceiling", {0.0f, ceiling ? 0.95f : 50.0f, 0.0f});
        Bird({5.0f, 0.0f});
        // The contact here comes from the physics scene and not from Hit, so steps must run before
        // the tap for it to be noticed. At speed 5 the bird moves only about 0.3 in that time and
        // stays under the box.
        Frames(3);
        ability->Activate();
        EXPECT_EQ(In<StateDive>(), ceiling);
        EXPECT_EQ(In<StateLoopLower>(), !ceiling);
        Engine::Object::DestroyImmediate(above->GameObject());
        Drop();
    }
}

TEST_F(DiveAbilityTest, TheDiveDrillsThroughDestructiblesAndQuakesNearTheGroundOrAFan) {
    struct Case {
        std::string other;
        float drillDuration;
        std::string next;
    };
    // The drill duration decides between the two destructible cases. One step of 0.02 s runs
    // before the hit, so a duration of 0.01 is already used up and the bird crashes, while 90
    // still lets it pass through.
    for (const Case& c :
         {Case{"destructible", 90.0f, "dive"}, Case{"plain", 90.0f, "crashed"}, Case{"destructible", 0.01f, "crashed"},
          Case{"ground", 90.0f, "earthquake"}, Case{"fan", 90.0f, "earthquake"}}) {
        SCOPED_TRACE(c.other + " " + std::to_string(c.drillDuration));
        Bird({0.0f, -90.0f}, [&](DiveAbilityConfiguration& config) { config.m_drillDuration = c.drillDuration; });
        ability->StatesController()->SetStateDive();
        Frames(1);
        // Ground and fan are placed 5 below the origin, close under the diving bird. After its
        // first step of about 1.8 it is still above the top edge at -4.5, so the reported hit
        // comes before a real one.
        bool nearby = c.other == "ground" || c.other == "fan";
        Engine::Collider2D* other =
            Other(c.other, nearby ? Engine::Vector3(0.0f, -5.0f, 0.0f) : Engine::Vector3(50.0f, 50.0f, 0.0f));
        if (c.other == "destructible") other->GameObject()->AddComponent<Block>();
        if (c.other == "ground") other->SetSharedMaterial(std::make_shared<Engine::PhysicsMaterial2D>("StaticGround"));
        Engine::GameObject* fan = nullptr;
        if (c.other == "fan") {
            fan = Engine::GameObject::Create("FanRoot");
            fan->AddComponent<Fan>();
            // The fan component sits on the parent and the struck collider on the child, so the
            // dive has to look up the hierarchy to find it. Passing true keeps the collider at its
            // world position.
            other->Transform()->SetParent(fan->Transform(), true);
        }
        ability->OnCollision(Hit(other), false);
        // The dive's answer to the hit is read only after one more step, which gives the state
        // time to hand over to the next one.
        Frames(1);
        EXPECT_EQ(In<StateDive>(), c.next == "dive");
        EXPECT_EQ(In<StateCrashed>(), c.next == "crashed");
        EXPECT_EQ(In<StateEarthquake>(), c.next == "earthquake");
        // Destroying the fan's root takes its child collider along, so only one of the two objects
        // is destroyed explicitly.
        Engine::Object::DestroyImmediate(fan != nullptr ? fan : other->GameObject());
        Drop();
    }
}

// Checks the driving force for light and heavy birds. A force that did not allow for the mass
// would overshoot for a light bird and lag for a heavy one.
TEST_F(DiveAbilityTest, TheDriveSettlesOnTheDiveSpeedWhateverTheBirdsMass) {
    // A dive straight from flight keeps the bird's own mass; 20 is the loop's 8 x 2.5.
    for (float mass : {4.0f, 8.0f, 20.0f, 50.0f}) {
        SCOPED_TRACE(mass);
        Bird({10.0f, 5.0f});
        bird->Rigidbody2D()->SetMass(mass);
        ability->StatesController()->SetStateDive();
        float highest = -1000.0f;
        for (int32_t i = 0; i < 15; ++i) {
            Frames(1);
            // The highest vertical speed over all 15 steps is kept because a single upward jerk
            // could have settled again by the last one. The bird starts at 5 upwards, so even the
            // first step must leave it going down.
            highest = std::max(highest, bird->Rigidbody2D()->Velocity().y);
        }
        EXPECT_LT(highest, 0.0f);  // never flung upwards
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 0.0f, 0.1f);
        EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, -90.0f, 0.1f);
        Drop();
    }
}

TEST_F(DiveAbilityTest, TheEarthquakeUndoesTheMassFactorAndEndsCrashed) {
    auto quakes = Record<Earthquake::Events::EarthQuakeForceEventArgs>();
    Bird({30.0f, 0.0f});
    // The dive is reached through the loop on purpose: only the loop multiplies the mass, to 20,
    // and that leaves something for the quake to undo.
    ability->Activate();
    Engine::Collider2D* ground = Other("ground", {0.0f, -5.0f, 0.0f});
    ground->SetSharedMaterial(std::make_shared<Engine::PhysicsMaterial2D>("StaticGround"));
    for (int32_t i = 0; i < 200 && !In<StateDive>(); ++i) Frames(1);
    ASSERT_TRUE(In<StateDive>());
    // The loop has carried the bird away from its start. It is put back above the ground box so
    // that the quake's condition of nearness holds.
    bird->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    ability->OnCollision(Hit(ground), false);
    Frames(1);
    ASSERT_TRUE(In<StateEarthquake>());
    EXPECT_FLOAT_EQ(bird->Rigidbody2D()->Mass(), 8.0f);
    EXPECT_EQ(quakes->size(), 1u);
    // The 55 steps make 1.1 s, a little more than the spread.
    Frames(55);  // the quake spreads for 1 s
    EXPECT_TRUE(In<StateCrashed>());
    // The force component that drives the dive must be gone, or it would go on pushing the crashed
    // bird.
    EXPECT_EQ(bird->GetComponent<Engine::ConstantForce2D>(), nullptr);
}

TEST_F(DiveAbilityTest, TeleportsBoundTheDiveAndReturnTheLoopToFlight) {
    Bird({0.0f, -200.0f});
    ability->StatesController()->SetStateDive();
    ability->OnAfterTeleportation({2.0f, 0.0f, 0.0f});
    // The entry speed of 200 does not survive the teleport: the exit speed is the dive's 90 x 1.25
    // = 112.5. The direction passed in has length 2, so only where it points counts.
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 90.0f * 1.25f, 1e-3f);
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f);
    Frames(1);
    ASSERT_NE(bird->GetComponent<Engine::ConstantForce2D>(), nullptr);
    // The component is still there but no longer pushes. Otherwise the downward drive would bend
    // the bird's new course.
    EXPECT_EQ(bird->GetComponent<Engine::ConstantForce2D>()->Force(), Engine::Vector2::Zero());
    Drop();

    Bird({30.0f, 40.0f});
    ability->Activate();
    ability->OnAfterTeleportation({0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(In<StateFlight>());
    // The loop's bird came in at 50, the length of (30, 40), and leaves at 62.5. Again the
    // direction's length, here 3, has no influence.
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, 50.0f * 1.25f, 1e-2f);
    EXPECT_NEAR(Heading(), 90.0f, 1e-2f);
}

TEST_F(DiveAbilityTest, OnlyALauncherCatchingTheBirdCrashesTheLoop) {
    Bird({30.0f, 10.0f});
    ability->Activate();
    Engine::GameObject* other = Engine::GameObject::Create("Crate");
    // The ability is also told of objects other than its own bird, so it must compare the object
    // with its owner before it crashes.
    ability->OnLauncherAttach(other);
    EXPECT_TRUE(In<StateLoopLower>());
    ability->OnLauncherAttach(bird->GameObject());
    EXPECT_TRUE(In<StateCrashed>());
}

TEST_F(DiveAbilityTest, TheTrailShowsInTheLoopAndHidesForItsTimeAfterATeleport) {
    Bird({30.0f, 10.0f});
    auto* trail = visuals->m_trailRenderer.Get();
    Frames(1);
    EXPECT_FALSE(trail->Enabled());  // flight
    ability->Activate();
    Frames(1);
    EXPECT_TRUE(trail->Enabled());
    // The hiding starts with the call made before the teleport. The trail's time is 0.1 s: after 4
    // steps 0.08 s have passed and it is still hidden, after 6 steps 0.12 s and it shows again.
    ability->OnBeforeTeleportation();
    Frames(4);
    EXPECT_FALSE(trail->Enabled());
    Frames(2);
    EXPECT_TRUE(trail->Enabled());
}

TEST_F(DiveAbilityTest, DestroyingTheVisualsCancelsTheRunningState) {
    Bird({30.0f, 10.0f});
    ability->Activate();
    // The shared pointer keeps the state alive after the visuals are gone, so that its
    // cancellation can still be read.
    std::shared_ptr<State> loop = ability->StatesController()->State();
    Engine::Object::DestroyImmediate(visuals->GameObject());
    EXPECT_TRUE(loop->IsCancelled());
    Engine::Vector3 position = bird->Transform()->Position();
    // Momentum would move the bird as well, so it is removed first. What could still change the
    // position is a loop that went on running.
    bird->Rigidbody2D()->SetVelocity({0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(bird->Transform()->Position(), position);  // nobody moves it along the loop any more
}

TEST_F(DiveAbilityTest, AFailingStateIsReportedAndStaysTheCurrentState) {
    ::TestSupport::ExpectLoggedErrors expected("the state failed");
    Bird({30.0f, 10.0f});
    auto failing = std::make_shared<FailingState>(ability->StatesController(), configuration, visuals, bird);
    ability->StatesController()->SetState(failing);
    // The first step brings the process to its wait and past it, and the second leaves room for
    // the failure to surface. It must be logged once and must not replace the current state.
    Frames(2);
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_EQ(ability->StatesController()->State(), failing);
}

// Builds the dive on visuals made in code, as the visuals map would.
class CodeDiveFactory final : public Gameplay::Abilities::IAbilityFactory {
public:
    // Answers only to the mapped name, so a bird whose ability id is "Dive" gets its dive only if
    // the configuration's mapping has been applied.
    bool CanCreate(const Gameplay::Abilities::AbilityType& type) const override { return type.Value == "DiveNew"; }
    std::unique_ptr<Gameplay::Abilities::IAbility> Create(const Gameplay::Abilities::AbilityType&) override {
        Engine::GameObject* object = Engine::GameObject::Create("DiveVisuals");
        auto* visuals = object->AddComponent<DiveAbilityVisuals>();
        visuals->m_abilityConfiguration = object->AddComponent<DiveAbilityConfiguration>();
        made = visuals;
        return std::make_unique<DiveAbility>(visuals);
    }
    // Relied on to read as null once the visuals are destroyed. The test uses that to see that the
    // bird took them with it.
    Engine::Ref<DiveAbilityVisuals> made;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST_F(DiveAbilityTest, ABirdOfTheConfiguredPathLoopsOnTapAndItsDeathOrDestructionEndsTheStates) {
    // The test keeps its own share of the factory, so it can still look at the visuals after the
    // abilities service has taken the factory over.
    auto factory = std::make_shared<CodeDiveFactory>();
    ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(
        std::make_shared<Gameplay::Abilities::AbilitiesFactory>(
            std::vector<std::shared_ptr<Gameplay::Abilities::IAbilityFactory>>{factory}));
    // An empty abilities section: the built-in defaults map "Dive" to "DiveNew".
    ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<Gameplay::AbilitiesConfiguration>>::SetService(
        std::make_shared<FakeConfigurationDataProvider<Gameplay::AbilitiesConfiguration>>());
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        Shootable* diver = MakeBird({0.0f, 0.0f, 0.0f}, 8.0f, [](Shootable& s) { s.m_abilityId = "Dive"; });
        diver->InitAfterSpawnedInMidair({30.0f, 10.0f});
        ASSERT_NE(factory->made.Get(), nullptr);
        // The visuals hang under the bird, which ties their life to it and lets the bird's end
        // stop the states.
        EXPECT_EQ(factory->made->Transform()->Parent(), diver->Transform());
        diver->ForceAbilityToActivate();
        EXPECT_TRUE(diver->IsAbilityInProgress());
        EXPECT_TRUE(diver->HasAbilityBeenActivated());
        Frames(2);
        if (dies) {
            diver->Die(true);  // the bird goes at the end of the frame
        } else {
            // Destroy takes effect at the end of the frame and not at once, so frames have to run
            // before the result is checked. They also give a state that was not cancelled the
            // chance to touch the destroyed bird.
            Engine::Object::Destroy(diver->GameObject());
        }
        Frames(5);
        EXPECT_EQ(factory->made.Get(), nullptr);
    }
    ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(nullptr);
    ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<Gameplay::AbilitiesConfiguration>>::SetService(
        nullptr);
}

TEST_F(DiveAbilityTest, TheAbilitiesInstallerAddsTheDiveFactoryAfterTheDefaultOne) {
    // The prefab text below names its components by type, so those types must be registered before
    // it is built.
    Gameplay::RegisterBirdsSceneComponents();
    auto assets = std::make_shared<Level::Testing::TextAssetLoader>();
    // Links an ability type to the path of its prefab. In the prefab the configuration field holds
    // the name of a child object, which has to be resolved to the component on that child.
    assets->Add("AbilitiesVisualsMap", R"({"m_items": [{"AbilityType": "DiveNew", "Template": "Abilities/DiveNew"}]})");
    assets->Add("Abilities/DiveNew", R"({"name": "DiveVisuals", "components": [
        {"type": "DiveAbilityVisuals", "fields": {"m_abilityConfiguration": "Config"}}],
        "children": [{"name": "Config", "components": [{"type": "DiveAbilityConfiguration"}]}]})");
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(assets).As<::Brask::Frameworks::Assets::IAssetLoader>();
    Gameplay::Wirework::AbilitiesInstaller().Install(builder);
    auto scope = builder.Build();

    auto factories = scope->ResolveAll<Gameplay::Abilities::IAbilityFactory>();
    // Stops the test here on a wrong count, since the next checks index both entries.
    ASSERT_EQ(factories.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<Gameplay::Abilities::DefaultAbilityFactory>(factories[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<DiveAbilityFactory>(factories[1]), nullptr);
    // The returned pointer owns the ability, and the cast below only borrows it. The chain from
    // map to prefab to configuration is proved by the last check.
    auto made = scope->Resolve<Gameplay::Abilities::AbilitiesFactory>()->CreateAbility({"DiveNew"});
    auto* dive = dynamic_cast<DiveAbility*>(made.get());
    ASSERT_NE(dive, nullptr);
    ASSERT_NE(dive->AbilityObject(), nullptr);
    EXPECT_NE(dive->AbilityObject()->GetComponent<DiveAbilityVisuals>()->AbilityConfiguration(), nullptr);
}

TEST(DiveAbilityFactoryTest, BuildsOnlyTheNewDive) {
    // Works without a visuals map, because whether a type is accepted depends on its name alone.
    // The plain "Dive" is refused: it has to be mapped to "DiveNew" first.
    DiveAbilityFactory factory(nullptr);
    for (const auto& [type, accepted] : {std::pair{"DiveNew", true}, std::pair{"Dive", false}, std::pair{"", false}}) {
        EXPECT_EQ(factory.CanCreate(Gameplay::Abilities::AbilityType{type}), accepted) << type;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
