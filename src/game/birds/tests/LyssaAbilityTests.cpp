// The absorb-and-shoot bird: what it may absorb, the absorb window, the store of ammunition and
// its replacements, the volley and the decisions between the phases.
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/tests/LyssaTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/props/Throwable.h"
#include "game/run/DestructibleEvents.h"
#include "player/config/GameMasterData.h"
#include "player/sections/game/birds/config/BirdAbilityConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Lyssa::Absorb::Absorbable;
using Lyssa::Absorb::AbsorbableEvaluator;
using Lyssa::Absorb::AbsorbedBodyContainer;
using Lyssa::Absorb::AbsorbState;
using Lyssa::Shoot::ShootingState;

// Fields left out keep the defaults of BodyKind. Bodies that should have no Destructible say so
// with destructible = false, so both of these kinds have one.
constexpr BodyKind kPig{.type = DestructibleType::Pig, .material = DestructibleMaterial::Meat};
constexpr BodyKind kWoodBlock{.material = DestructibleMaterial::Wood, .block = true};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using BirdAbilityProvider = Commons::Configuration::IConfigurationDataProvider<Gameplay::BirdAbilityConfiguration>;

// Adds shortcuts for absorbing bodies and for stepping time to the shared bird setup. The helpers
// that touch the ability or its store need MakeLyssa to have run first.
class LyssaAbilityTest : public LyssaTest {
protected:
    // The locator is shared by the whole process, so a configuration override left registered by
    // one test would change the set-up in the next.
    ~LyssaAbilityTest() override { ::ServiceLocator<BirdAbilityProvider>::SetService(nullptr); }

    Engine::Collider2D* BirdCollider() const { return bird->GetComponent<Engine::Collider2D>(); }
    static Engine::Collider2D* ColliderOf(Engine::GameObject* body) { return body->GetComponent<Engine::Collider2D>(); }
    AbsorbedBodyContainer& Store() const { return *lyssa->Store(); }
    // Opens the window with the first body and has every body reach the bird's absorb area.
    void AbsorbAll(const std::vector<Engine::GameObject*>& bodies) {
        // The list must not be empty, because its first body opens the window. That body is then
        // absorbed along with the others.
        OpenWindowWith(bodies.front());
        for (Engine::GameObject* body : bodies) Absorb(body);
        Frames(1);
    }
    // Each body reaches the absorb area on a frame of its own, so the store keeps this order.
    void AbsorbInOrder(const std::vector<Engine::GameObject*>& bodies) {
        OpenWindowWith(bodies.front());
        for (Engine::GameObject* body : bodies) {
            Absorb(body);
            Frames(1);
        }
    }
    // Steps until `done` holds (at most `limit` frames); answers the game time then.
    double StepUntil(const std::function<bool()>& done, int32_t limit = 500) {
        for (int32_t i = 0; i < limit && !done(); ++i) Frames(1);
        EXPECT_TRUE(done());
        return Engine::Time::ScaledTimeAsDouble();
    }
};

// Each case fails or passes for one reason: the refused bodies lack just one requirement or are
// birds, and the accepted ones each show a different component that qualifies.
TEST_F(LyssaAbilityTest, OnlyNonTriggerCollidersOfDestructiblesPropsAndThrowablesThatAreNoBirdCanBeAbsorbed) {
    MakeLyssa();
    AbsorbableEvaluator evaluator(bird->GameObject());
    Engine::GameObject* zone = MakeBody("Zone", {5.0f, 0.0f});
    ColliderOf(zone)->SetIsTrigger(true);
    Engine::GameObject* stone = MakeBody("Stone", {7.0f, 0.0f}, {.destructible = false});
    Engine::GameObject* prop = MakeBody("Prop", {9.0f, 0.0f}, {.destructible = false, .prop = true});
    Engine::GameObject* thrown = MakeBody("Thrown", {11.0f, 0.0f}, {.destructible = false});
    thrown->AddComponent<Throwable>();
    // Has a collider and a Destructible but no rigid body, so the missing body is the sole reason
    // to refuse it. AttachedRigidbody yields null for it below.
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    auto* groundCollider = ground->AddComponent<Engine::BoxCollider2D>();
    ground->AddComponent<Destructible>();
    Shootable* otherBird = MakeBird({14.0f, 0.0f, 0.0f});
    // With a Destructible this bird would qualify like a block, so the refusal must come from its
    // being a bird.
    otherBird->GameObject()->AddComponent<Destructible>();
    const struct {
        const char* name;
        Engine::Collider2D* collider;
        bool absorbable;
    } cases[] = {
        {"trigger zone", ColliderOf(zone), false},
        {"body without destructible, prop or throwable", ColliderOf(stone), false},
        {"collider without a body", groundCollider, false},
        {"another launched bird", otherBird->GetComponent<Engine::Collider2D>(), false},
        {"the bird itself", BirdCollider(), false},
        {"destructible", ColliderOf(MakeBody("Block", {16.0f, 0.0f}, kWoodBlock)), true},
        {"prop", ColliderOf(prop), true},
        {"thrown object", ColliderOf(thrown), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evaluator.IsAbsorbable(c.collider, c.collider->AttachedRigidbody()), c.absorbable) << c.name;
    }
}

// The store keeps two groups: ammunition and bodies it holds without firing them. Ordinary blocks
// fill at most 15 places in the ammunition, and other kinds are sorted by type.
TEST_F(LyssaAbilityTest, FifteenBlocksFillTheAmmunitionAndWhatMayNotBeFiredIsHeldApart) {
    MakeLyssa();
    // Puts the body into the store directly, past the window and the evaluator. The plain body
    // named Thrown has no Throwable and would be refused by the evaluator, yet the store takes it.
    auto add = [&](const std::string& name, BodyKind kind) {
        Engine::GameObject* body = MakeBody(name, {20.0f, 0.0f}, kind);
        Store().Add(*body->AddComponent<Absorbable>());
    };
    for (int32_t i = 0; i < 15; ++i) add("Block" + std::to_string(i), kWoodBlock);
    EXPECT_EQ(Store().BulletsCount(), 15);
    // The sixteenth wood block is not lost: it goes to the bodies that are held but not fired.
    add("Block16", kWoodBlock);
    EXPECT_EQ(Store().BulletsCount(), 15);
    EXPECT_EQ(Store().NonShootableCount(), 1u);
    // The limit of 15 does not stop the TNT box although it is a block, so four more bullets
    // follow: 15 + 4 = 19.
    add("Tnt", {.type = DestructibleType::TNTBox, .block = true});
    add("Pig", kPig);
    add("PlainProp", {.destructible = false, .prop = true});
    add("Thrown", {.destructible = false});
    EXPECT_EQ(Store().BulletsCount(), 19);
    EXPECT_EQ(Store().BulletBlocksCount(), 16);  // the TNT box's block counts
    for (DestructibleType kept :
         {DestructibleType::Roof, DestructibleType::Balloon, DestructibleType::GeyserPlug, DestructibleType::NoScore}) {
        add("Kept", {.type = kept});
    }
    // A prop that also has a Destructible of type Default is held back, whereas the plain prop
    // above without one became ammunition.
    add("DestructibleProp", {.type = DestructibleType::Default, .prop = true});
    EXPECT_EQ(Store().BulletsCount(), 19);
    // One surplus block, four kept types and one destructible prop make 6.
    EXPECT_EQ(Store().NonShootableCount(), 6u);
    EXPECT_EQ(Store().GetShootableColliders().size(), 19u);
    // RemoveAll empties both groups at once: 19 + 6 = 25.
    EXPECT_EQ(Store().RemoveAll().size(), 25u);
    EXPECT_FALSE(Store().HasBullets());
    // Asking an empty store for a bullet throws instead of returning null, so callers have to
    // check HasBullets first. The exception is caught by hand so that its message can be compared.
    try {
        Store().RequestBullet();
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Can't find shootable that can be used as bullet, be sure to call HasBullets before requesting a "
                  "bullet.");
    }
}

// A plain block is swapped for a standard prefab of its material when it is requested, and the
// absorbed original dies. The TNT box keeps its own body even though it is a block.
TEST_F(LyssaAbilityTest, AbsorbedBlocksAreFiredAsStandardBlocksWhileTntBoxesAndPigsAreFiredAsThemselves) {
    MakeLyssa();
    Engine::GameObject* wood = MakeBody("Wood", {1.0f, 0.0f}, kWoodBlock);
    wood->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    Engine::GameObject* ice = MakeBody("Ice", {1.0f, 0.2f}, {.material = DestructibleMaterial::Ice, .block = true});
    Engine::GameObject* rock = MakeBody("Rock", {1.0f, 0.4f}, {.material = DestructibleMaterial::Rock, .block = true});
    Engine::GameObject* tnt = MakeBody("Tnt", {1.0f, -0.2f}, {.type = DestructibleType::TNTBox, .block = true});
    Engine::GameObject* pig = MakeBody("Pig", {1.0f, -0.4f}, kPig);
    // The store hands bullets out in the order they came in, and the table below pairs each
    // request with a body by position, so the order of absorption has to be fixed.
    AbsorbInOrder({wood, ice, rock, tnt, pig});
    lyssa->DeactivateAbsorption();
    Frames(50);  // shrunk to nothing (a scale distance of 1.73 at 2 per second) and put away
    // The shrinking takes about 1.73 / 2 = 0.87 seconds. Afterwards the body is deactivated but
    // not destroyed, since a pig or TNT box must come back later.
    EXPECT_FALSE(wood->ActiveSelf());
    // Recording starts before the first request, because it is the request that kills a replaced
    // block.
    auto died = Record<DestructibleDiedEventArgs>();

    const struct {
        Engine::GameObject* absorbed;
        const char* firedAs;  // null: the absorbed body itself
    } expected[] = {
        {wood, "Block_Wood_10"}, {ice, "Block_Ice_10"}, {rock, "Block_Rock_10"}, {tnt, nullptr}, {pig, nullptr}};
    for (const auto& e : expected) {
        std::shared_ptr<Lyssa::Shoot::Bullet> bullet = Store().RequestBullet();
        Engine::GameObject* fired = bullet->Rigidbody()->GameObject();
        if (e.firedAs == nullptr) {
            EXPECT_EQ(fired, e.absorbed);
            continue;
        }
        // Searches within the name, so anything added to the name of an instantiated prefab does
        // not matter.
        EXPECT_NE(fired->Name().find(e.firedAs), std::string::npos) << fired->Name();
        EXPECT_TRUE(e.absorbed->GetComponent<Destructible>()->IsDying()) << e.firedAs;
        EXPECT_TRUE(fired->ActiveSelf());
    }
    Frames(1);
    // A frame has passed, so a death event that was merely late would have shown up by now.
    EXPECT_TRUE(died->empty());  // the replaced blocks died silently, without score
    EXPECT_FALSE(Store().HasBullets());
}

// Bullets leave from around the bird and close to one another, so collisions among them and with
// the bird are ignored at first. Each bullet regrows before it becomes an ordinary body again.
TEST_F(LyssaAbilityTest, AFiredBulletIgnoresTheBirdAndTheAmmunitionOfItsVolleyAndRegrowsBeforeItLetsGo) {
    MakeLyssa();
    Engine::GameObject* pigA = MakeBody("PigA", {1.0f, 0.0f}, kPig);
    Engine::GameObject* pigB = MakeBody("PigB", {1.0f, 0.3f}, kPig);
    Engine::GameObject* woodA = MakeBody("WoodA", {1.0f, -0.3f}, kWoodBlock);
    Engine::GameObject* woodB = MakeBody("WoodB", {1.0f, 0.6f}, kWoodBlock);
    AbsorbInOrder({pigA, pigB, woodA, woodB});
    lyssa->DeactivateAbsorption();
    Frames(50);
    // Taken before the first request, so it lists the colliders of the four absorbed bodies.
    // Replacement blocks are created later and are not in it.
    const auto volley = Store().GetShootableColliders();
    std::vector<std::shared_ptr<Lyssa::Shoot::Bullet>> bullets;
    // Bullets 0 and 1 are the two pigs, 2 and 3 the replacements for the two wood blocks. The
    // spawn points lie 2 units apart.
    for (float y : {10.0f, 12.0f, 14.0f, 16.0f}) {
        bullets.push_back(Store().RequestBullet());
        bullets.back()->Shoot({5.0f, y}, {}, volley);
    }
    auto colliderOf = [&](size_t i) { return bullets[i]->Colliders().front(); };
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(colliderOf(i), BirdCollider())) << i;
        EXPECT_TRUE(colliderOf(i)->Enabled());
    }
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(colliderOf(0), ColliderOf(pigB)));
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(colliderOf(2), ColliderOf(pigA)));  // replacement vs ammo
    // Neither replacement was in the list passed to Shoot, so these two still collide with each
    // other.
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(colliderOf(2), colliderOf(3)));    // two new blocks
    EXPECT_EQ(pigA->Transform()->Position().y, 10.0f);
    EXPECT_EQ(pigA->GetComponent<Engine::Rigidbody2D>()->BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_LT(pigA->Transform()->LocalScale().x, 0.05f);  // comes back at (nearly) no size
    Frames(50);                                           // grows back at 2 per second
    EXPECT_FLOAT_EQ(pigA->Transform()->LocalScale().x, 1.0f);
    // The Absorbable is removed once the body is back to full size, which leaves it as it was
    // before the bird took it in.
    EXPECT_EQ(AbsorbableOf(pigA), nullptr);
    try {
        // A bullet can be shot once. A second call throws before it could move the body again.
        bullets[0]->Shoot({0.0f, 0.0f}, {}, volley);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Bullet has already been shot.");
    }
}

// Replacement prefabs are looked up during set-up, not while firing. A material whose prefab is
// unavailable has no replacement, and its blocks are fired as they are.
TEST_F(LyssaAbilityTest, AMissingOrUnsafeReplacementNameIsLoggedOnceAtSetUpAndItsMaterialIsFiredAsItself) {
    ::TestSupport::ExpectLoggedErrors metal(
        "Can't find replacement prefab with name Block_Metal_10 for material Metal");
    ::TestSupport::ExpectLoggedErrors outside(
        "Can't find replacement prefab with name ../Block_Wood_10 for material Wood");
    // The callback changes the template's configuration before the ability is set up, which is
    // when the replacement names are read.
    MakeLyssa([](Lyssa::LyssaAbility& ability) {
        ability.m_configuration.shootingConfiguration.destructibleBulletReplacements = {
            {DestructibleMaterial::Metal, "Block_Metal_10"}, {DestructibleMaterial::Wood, "../Block_Wood_10"}};
    });
    EXPECT_EQ(metal.Count(), 1);
    EXPECT_EQ(outside.Count(), 1);
    // The metal name was tried and failed, which is the one load.
    EXPECT_EQ(prefabs->loads, 1);  // the path outside the content never reaches the loader
    Engine::GameObject* wood = MakeBody("Wood", {1.0f, 0.0f}, kWoodBlock);
    AbsorbAll({wood});
    EXPECT_EQ(Store().RequestBullet()->Rigidbody()->GameObject(), wood);
}

// A boss is attracted but never stored: once it arrives it is let go at full size, with no period
// in which it and the bird pass through each other.
TEST_F(LyssaAbilityTest, ABossIsPulledWithItsCollidersOnAndItsSizeKeptThenLetGoWithoutTheIgnorePeriod) {
    MakeLyssa();
    Engine::GameObject* boss =
        MakeBody("Boss", {10.0f, 0.0f}, {.type = DestructibleType::Pig, .material = DestructibleMaterial::Boss});
    AbsorbAll({boss});
    // The reference turns false when the component is destroyed, so it can still be tested after
    // the boss has been let go.
    Engine::Ref<Absorbable> absorbable(AbsorbableOf(boss));
    ASSERT_TRUE(absorbable);
    // The pull sets a speed of 70 towards the bird, which is to the left of the boss.
    EXPECT_NEAR(boss->GetComponent<Engine::Rigidbody2D>()->Velocity().x, -70.0f, 1e-3f);
    EXPECT_TRUE(ColliderOf(boss)->Enabled());
    // At 70 units per second and 0.02 seconds a step, the boss covers 1.4 units per step and needs
    // about seven steps for its 10 units, well within the limit of 20.
    StepUntil([&] { return !absorbable || absorbable->IsDestroyed(); }, 20);
    EXPECT_FLOAT_EQ(boss->Transform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(ColliderOf(boss), BirdCollider()));
    // The boss is in neither group of the store, so it can neither be fired nor be destroyed as a
    // leftover.
    EXPECT_FALSE(Store().HasBullets());
    EXPECT_EQ(Store().NonShootableCount(), 0u);
    boss->GetComponent<Engine::Rigidbody2D>()->SetSimulated(false);
    Frames(1);
    EXPECT_EQ(AbsorbableOf(boss), nullptr);
}

// A fast body may jump across the small zone around the bird between two steps, so passing the
// bird counts as arriving. Closing the window takes in whatever is still on its way.
TEST_F(LyssaAbilityTest, ABodyThatOvershootsTheBirdCountsAsAbsorbedAndClosingTheWindowTakesInBodiesOnTheirWay) {
    MakeLyssa([](Lyssa::LyssaAbility& ability) {
        // With 0.1 none of the positions 3, 1.6, 0.2 and -1.2 lies within the required distance,
        // so only the check for having passed the bird can complete the absorption.
        ability.m_configuration.absorbConfiguration.minDistanceToAbsorbObjects = 0.1f;
    });
    Engine::GameObject* near = MakeBody("Near", {3.0f, 0.0f}, kPig);  // 1.4 units a step: 3, 1.6, 0.2, -1.2
    Engine::GameObject* far = MakeBody("Far", {30.0f, 0.0f}, kPig);
    AbsorbAll({near, far});
    Frames(2);
    EXPECT_EQ(AbsorbableOf(near)->CurrentState(), Absorbable::State::Absorbing);
    Frames(1);
    EXPECT_EQ(AbsorbableOf(near)->CurrentState(), Absorbable::State::Absorbed);
    EXPECT_EQ(AbsorbableOf(far)->CurrentState(), Absorbable::State::Absorbing);
    // Unlike a boss, an ordinary body loses its collisions while it is pulled, so nothing in its
    // path can stop it.
    EXPECT_FALSE(ColliderOf(far)->Enabled());
    EXPECT_EQ(far->Transform()->LocalScale().x, 1.0f);  // beyond the scaling radius it keeps its size
    lyssa->DeactivateAbsorption();
    // The far body has covered only a small part of its 30 units, yet it is absorbed where it is
    // and counts as ammunition.
    EXPECT_EQ(AbsorbableOf(far)->CurrentState(), Absorbable::State::Absorbed);
    EXPECT_EQ(Store().BulletsCount(), 2);
    EXPECT_EQ(lyssa->AbsorbPhase()->State(), AbsorbState::Consumed);
}

// The target scale is the distance divided by the radius, capped at 1: 8 / 16 = 0.5, while 30 / 16
// is cut to 1. A radius of 0 turns the shrinking off, so there is no division by zero.
TEST_F(LyssaAbilityTest, AnAttractedBodyShrinksInProportionToItsDistanceInsideTheScalingRadius) {
    const Lyssa::DestructiblePowerScaleProvider noScales({});
    const struct {
        float radius;
        float distance;
        float scale;
    } cases[] = {{16.0f, 30.0f, 1.0f}, {16.0f, 8.0f, 0.5f}, {16.0f, 0.0f, 0.0f}, {0.0f, 8.0f, 1.0f}};
    for (const auto& c : cases) {
        Engine::GameObject* body = MakeBody("Body", {c.distance, 40.0f}, kPig);
        auto* absorbable = body->AddComponent<Absorbable>();
        Lyssa::Absorb::AbsorbConfiguration configuration;
        configuration.startScalingRadius = c.radius;
        absorbable->Initialize(nullptr, configuration, noScales);
        // The distance is passed squared and is taken from this argument; no bird exists in this
        // test.
        absorbable->ApplyAttraction({-1.0f, 0.0f}, c.distance * c.distance);
        // Reads the scale the body is heading for, which is set at once, so no frames need to
        // pass.
        EXPECT_FLOAT_EQ(absorbable->Scaler()->TargetScale().x, c.scale) << c.radius << " " << c.distance;
    }
}

// When the absorber is destroyed during the pull, the body gets its collider and size back but
// still ignores the bird for two seconds. The joint to its neighbour is already gone by then and
// does not come back.
TEST_F(LyssaAbilityTest, ABodyLetGoWhenTheAbsorberGoesIgnoresTheBirdForTwoSecondsAndLosesItsJointsAtOnce) {
    MakeLyssa();
    Engine::GameObject* body = MakeBody("Body", {10.0f, 0.0f}, kWoodBlock);
    Engine::GameObject* anchor = MakeBody("Anchor", {10.0f, 5.0f}, kWoodBlock);
    body->AddComponent<Engine::FixedJoint2D>()->SetConnectedBody(anchor->GetComponent<Engine::Rigidbody2D>());
    AbsorbAll({body});
    Frames(1);
    // A body still joined to its anchor would drag the anchor along, so the joint goes when the
    // pull starts.
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint2D>(), nullptr);
    Engine::Object::Destroy(absorber);
    Frames(1);
    ASSERT_NE(AbsorbableOf(body), nullptr);
    EXPECT_EQ(AbsorbableOf(body)->CurrentState(), Absorbable::State::Released);
    EXPECT_TRUE(ColliderOf(body)->Enabled());
    // Taken one frame after the absorber was destroyed. The checks at 1.9 and 2.1 seconds leave a
    // margin for that on both sides of the two seconds.
    const double released = Engine::Time::ScaledTimeAsDouble();
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(ColliderOf(body), BirdCollider()));
    while (Engine::Time::ScaledTimeAsDouble() < released + 1.9) Frames(1);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(ColliderOf(body), BirdCollider()));
    while (Engine::Time::ScaledTimeAsDouble() < released + 2.1) Frames(1);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(ColliderOf(body), BirdCollider()));
    // The Absorbable lives as long as the ignore period it looks after, and removes itself
    // afterwards.
    EXPECT_EQ(AbsorbableOf(body), nullptr);
    EXPECT_FLOAT_EQ(body->Transform()->LocalScale().x, 1.0f);
}

// The delay is 0.6 seconds divided by the number of bullets, but no more than 0.1. Six bullets
// just reach the cap, seven give 0.6 / 7, or about 0.086, and ten give 0.06. With none, the cap
// applies and nothing is divided by zero.
TEST_F(LyssaAbilityTest, TheDelayBetweenBulletsSpreadsTheVolleyOverItsLengthUpToATenthOfASecond) {
    MakeLyssa();
    // The delay depends on the configuration and the count alone, so the collaborators not needed
    // for it are null.
    Lyssa::Shoot::Shooter shooter(bird->Rigidbody2D(), nullptr, lyssa->Configuration().shootingConfiguration, nullptr);
    const struct {
        int32_t bullets;
        float delay;
    } cases[] = {{0, 0.1f}, {1, 0.1f}, {6, 0.1f}, {7, 0.6f / 7.0f}, {10, 0.06f}, {20, 0.03f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(shooter.DelayBetweenBullets(c.bullets), c.delay) << c.bullets;
}

// The first shot replaces the bird's velocity with a recoil of 12 against the direction of fire,
// and each later shot adds 1. Seven shots therefore end at 12 + 6 = 18.
TEST_F(LyssaAbilityTest, ACollisionVolleyFiresLaterAlongTheFlightWithRecoilAndAnEffectEveryThirdShot) {
    MakeLyssa();
    bird->Rigidbody2D()->SetVelocity({10.0f, 0.0f});
    std::vector<Engine::GameObject*> pigs;
    for (int32_t i = 0; i < 7; ++i) {
        pigs.push_back(MakeBody("Pig" + std::to_string(i), {1.0f, -0.6f + 0.2f * static_cast<float>(i)}, kPig));
    }
    AbsorbAll(pigs);
    Frames(60);  // the window closes by itself
    ASSERT_EQ(Store().BulletsCount(), 7);
    EXPECT_TRUE(lyssa->SlowMotion()->Enabled());  // slowed while it holds ammunition
    // Holds the bird's speed at the moment of each effect, which reveals the shot that caused it.
    std::vector<float> velocityAtEffect;
    bus->RegisterHandler<Lyssa::Shoot::LyssaShootingEffectRequestEventArgs>(
        std::function<void(const Lyssa::Shoot::LyssaShootingEffectRequestEventArgs&)>(
            [&](const Lyssa::Shoot::LyssaShootingEffectRequestEventArgs& args) {
                EXPECT_EQ(args.EffectParent, lyssa->Transform());
                velocityAtEffect.push_back(bird->Rigidbody2D()->Velocity().x);
            }));

    lyssa->DisableAbilityBecauseOfCollision();
    EXPECT_FALSE(lyssa->IsDisabledBecauseOfCollision());  // taps remain possible
    const double collided = Engine::Time::ScaledTimeAsDouble();
    // The volley must follow the direction from before the collision, along +x. Had it used this
    // new velocity, the recoil would show up in y instead.
    bird->Rigidbody2D()->SetVelocity({0.0f, 5.0f});  // turned after the collision
    const double firstShot = StepUntil([&] { return lyssa->ShootingPhase()->IsActiveState(); });
    // The volley starts 0.4 seconds after the collision; the tolerance allows for whole frames.
    EXPECT_NEAR(firstShot - collided, 0.4, 0.03);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, -12.0f, 1e-3f);
    // The upward speed of 5 is gone, so the first recoil overwrites the velocity and is not added
    // to it.
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().y, 0.0f, 1e-3f);
    EXPECT_TRUE(bird->Rigidbody2D()->FreezeRotation());
    StepUntil([&] { return !Store().HasBullets(); });
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, -18.0f, 1e-3f);
    // The recoil tells the shots apart: -12 belongs to the first, -15 to the fourth and -18 to the
    // seventh.
    ASSERT_EQ(velocityAtEffect.size(), 3u);  // shots 1, 4 and 7
    EXPECT_NEAR(velocityAtEffect[0], -12.0f, 1e-3f);
    EXPECT_NEAR(velocityAtEffect[1], -15.0f, 1e-3f);
    EXPECT_NEAR(velocityAtEffect[2], -18.0f, 1e-3f);
    for (Engine::GameObject* pig : pigs) EXPECT_TRUE(pig->ActiveSelf());
    StepUntil([&] { return lyssa->ShootingPhase()->CurrentState() == ShootingState::Consumed; });
    // Rotation is frozen just for the volley and has to be given back when it is over.
    EXPECT_FALSE(bird->Rigidbody2D()->FreezeRotation());
}

// Bodies that were held but may not be fired die once the volley is consumed. The roof is such a
// leftover, and the pig is the single bullet.
TEST_F(LyssaAbilityTest, ASingleBulletVolleyDestroysItsLeftoversWithScoreAfterItsWaitAndTheDestructionDelay) {
    MakeLyssa();
    bird->Rigidbody2D()->SetVelocity({10.0f, 0.0f});
    Engine::GameObject* pig = MakeBody("Pig", {1.0f, 0.0f}, kPig);
    Engine::GameObject* roof = MakeBody("Roof", {1.0f, 0.3f}, {.type = DestructibleType::Roof, .block = true});
    AbsorbAll({pig, roof});
    lyssa->DeactivateAbsorption();
    auto died = Record<DestructibleDiedEventArgs>();
    lyssa->DisableAbilityBecauseOfCollision();
    const double shot = StepUntil([&] { return lyssa->ShootingPhase()->IsActiveState(); });
    const double leftoversDied = StepUntil([&] { return !died->empty(); });
    // The 1.6 seconds cover both the wait after the last bullet and the destruction delay that
    // follows it.
    EXPECT_NEAR(leftoversDied - shot, 1.6, 0.03);
    // The event is sent for the leftover, so it counts for score, unlike a block swapped for its
    // replacement. The fired pig has not died before it.
    EXPECT_EQ(died->front().Sender, roof->GetComponent<Destructible>());
    EXPECT_EQ(lyssa->ShootingPhase()->CurrentState(), ShootingState::Consumed);
    EXPECT_EQ(Store().NonShootableCount(), 0u);
}

// Every tap in the air counts towards the allowance, even when there is nothing to fire. The
// allowance limits taps alone: the window still opens and a collision still starts the volley.
TEST_F(LyssaAbilityTest, TapsBeforeTheWindowUseUpTheAllowanceButACollisionStillFiresTheVolley) {
    MakeLyssa();
    EXPECT_EQ(lyssa->NumberOfMidAirClicksAllowed(), 2);
    // The return value says whether the tap fired a volley; before the window there is nothing to
    // fire.
    EXPECT_FALSE(lyssa->ClickedInMidAir());
    EXPECT_FALSE(lyssa->ClickedInMidAir());
    EXPECT_EQ(lyssa->ClickCount(), 2);
    Engine::GameObject* pig = MakeBody("Pig", {1.0f, 0.0f}, kPig);
    AbsorbAll({pig});
    Frames(60);
    EXPECT_EQ(lyssa->AbsorbPhase()->State(), AbsorbState::Consumed);
    // A third tap is refused although ammunition is held, and the shooting phase is left untouched
    // for the collision.
    EXPECT_FALSE(lyssa->ClickedInMidAir());
    EXPECT_EQ(lyssa->ShootingPhase()->CurrentState(), ShootingState::NotConsumed);
    lyssa->DisableAbilityBecauseOfCollision();
    StepUntil([&] { return !Store().HasBullets(); });
    EXPECT_TRUE(pig->ActiveSelf());
}

// Without a single bullet the shooting phase is never entered, so there is no volley whose end
// could clear the store. The bodies stay with the bird and die when it is destroyed.
TEST_F(LyssaAbilityTest, AWindowThatTookOnlyBodiesThatMayNotBeFiredGivesNoShootingAndTheyDieWithTheBird) {
    MakeLyssa();
    Engine::GameObject* roof = MakeBody("Roof", {1.0f, 0.0f}, {.type = DestructibleType::Roof, .block = true});
    Engine::GameObject* balloon = MakeBody("Balloon", {1.0f, 0.3f}, {.type = DestructibleType::Balloon});
    Engine::GameObject* prop = MakeBody("Prop", {1.0f, -0.3f}, {.type = DestructibleType::Default, .prop = true});
    AbsorbAll({roof, balloon, prop});
    Frames(60);
    EXPECT_EQ(lyssa->AbsorbPhase()->State(), AbsorbState::Consumed);
    EXPECT_FALSE(Store().HasBullets());
    // Slow motion gives the player time to aim, and with nothing to fire it is switched off.
    EXPECT_FALSE(lyssa->SlowMotion()->Enabled());
    EXPECT_FALSE(lyssa->ClickedInMidAir());
    EXPECT_EQ(lyssa->ClickCount(), 1);
    lyssa->DisableAbilityBecauseOfCollision();
    // With ammunition held, a collision leaves the ability enabled for its volley; with none it
    // disables it at once.
    EXPECT_TRUE(lyssa->IsDisabledBecauseOfCollision());
    // Thirty frames are 0.6 seconds, longer than the 0.4 seconds after which a collision volley
    // would have started.
    Frames(30);
    EXPECT_EQ(lyssa->ShootingPhase()->CurrentState(), ShootingState::NotConsumed);
    auto died = Record<DestructibleDiedEventArgs>();
    Engine::Object::Destroy(bird->GameObject());
    Frames(1);
    EXPECT_EQ(died->size(), 3u);
}

// The first tap comes too early and is wasted but leaves the window open. The second closes the
// window and fires, taking in the body still on its way.
TEST_F(LyssaAbilityTest, ATapDuringTheWindowFiresOnlyOnceAFirableBodyIsHeldAndLeavesTheCrosshairUntilTheNextShot) {
    MakeLyssa();
    Engine::GameObject* far = MakeBody("Far", {30.0f, 0.0f}, kPig);
    AbsorbAll({far});
    EXPECT_FALSE(lyssa->ClickedInMidAir());  // nothing firable yet
    EXPECT_EQ(lyssa->ClickCount(), 1);
    EXPECT_EQ(lyssa->AbsorbPhase()->State(), AbsorbState::Active);
    Engine::GameObject* near = MakeBody("Near", {1.0f, 0.0f}, kPig);
    Absorb(near);
    Frames(1);
    // Keeps its own reference, because the crosshair outlives the volley and the test has to see
    // when it is destroyed.
    Engine::Ref<Lyssa::Shoot::ShootingVisualsActivator> crosshair(lyssa->m_shootingVisualsActivator);
    EXPECT_FALSE(crosshair->GameObject()->ActiveSelf());
    EXPECT_TRUE(lyssa->ClickedInMidAir());
    EXPECT_EQ(lyssa->AbsorbPhase()->State(), AbsorbState::Consumed);
    EXPECT_EQ(AbsorbableOf(far)->CurrentState(), Absorbable::State::Absorbed);  // taken in where it was
    EXPECT_TRUE(lyssa->ShootingPhase()->IsActiveState());
    EXPECT_TRUE(crosshair->GameObject()->ActiveSelf());
    // Detached from the bird, so the mark stays on the chosen point while the bird moves on.
    EXPECT_EQ(crosshair->Transform()->Parent(), nullptr);
    EXPECT_FALSE(lyssa->ClickedInMidAir());  // the allowance of two is used up
    StepUntil([&] { return lyssa->ShootingPhase()->CurrentState() == ShootingState::Consumed; });
    EXPECT_TRUE(crosshair);
    // The next slingshot shot is what removes the crosshair; the end of the volley did not.
    bus->Send(FireSlingshotEventArgs{});
    Frames(1);
    EXPECT_FALSE(crosshair);
}

// A second tap within the allowance does not start another volley. It moves the aim of the running
// one, and the bullets still to come follow it.
TEST_F(LyssaAbilityTest, ATapDuringTheVolleyReAimsTheBulletsLeftAtTheNewPoint) {
    MakeLyssa();
    std::vector<Engine::GameObject*> pigs;
    for (int32_t i = 0; i < 3; ++i) pigs.push_back(MakeBody("Pig" + std::to_string(i), {1.0f, 0.3f * i}, kPig));
    AbsorbAll(pigs);
    lyssa->DeactivateAbsorption();
    Engine::ScriptedInput input;
    // Pointer moves are scripted for a frame number, so each one is entered for the coming frame
    // and takes effect once that frame has been stepped.
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerMove(frame, {0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(lyssa->ClickedInMidAir());
    const Engine::Vector3 firstAim = lyssa->m_shootingVisualsActivator->m_crosshairParent->Position();
    input.PointerMove(Engine::ScriptedInput::NextFrame(), {400.0f, 300.0f});
    Frames(1);
    EXPECT_TRUE(lyssa->ClickedInMidAir());
    const Engine::Vector3 secondAim = lyssa->m_shootingVisualsActivator->m_crosshairParent->Position();
    EXPECT_GT((secondAim - firstAim).Magnitude(), 1.0f);
    // The aim is brought onto the plane z = 0, where the bodies are, whatever the camera's own
    // depth.
    EXPECT_EQ(secondAim.z, 0.0f);
    EXPECT_TRUE(lyssa->ShootingPhase()->IsActiveState());
    // A fresh calculator has seen no tap, so asking for its last position throws instead of
    // answering with the origin.
    Lyssa::Shoot::TapPositionCalculator unused(bird->Rigidbody2D(), mainCamera);
    try {
        (void)unused.GetLastCalculatedPosition();
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Tap position hasn't been calculated yet");
    }
}

// The override is not merged field by field with the template. Whatever the JSON leaves out falls
// back to the configuration's defaults, and the template's tuning is lost.
TEST_F(LyssaAbilityTest, TheMasterOverrideReplacesTheWholeConfigurationIncludingTheAllowedTaps) {
    const auto master = Player::GameMasterData::FromJson(R"({"BirdAbilityConfiguration": {
        "LyssaOverrideConfiguration": {
            "absorbConfiguration": {"duration": 5, "forceScales": [{"materialType": "Rock", "powerScale": 0.5}]},
            "shootingConfiguration": {"numberOfTapsAllowedToShoot": 3, "destructibleBulletReplacements": []}}}})");
    const std::string written = master->ToJson();
    EXPECT_EQ(Player::GameMasterData::FromJson(written)->ToJson(), written);  // the override reads back as written
    // Has to be registered before MakeLyssa, because the ability reads the override while it is
    // being set up.
    auto provider = std::make_shared<FakeConfigurationDataProvider<Gameplay::BirdAbilityConfiguration>>();
    provider->value = *master->BirdAbilityConfiguration;
    ::ServiceLocator<BirdAbilityProvider>::SetService(provider);
    MakeLyssa([](Lyssa::LyssaAbility& ability) {
        // Both of these template values must disappear: the taps come from the JSON and become 3,
        // and the force returns to its default of 70.
        ability.m_numberOfMidAirClicksAllowed = 7;
        ability.m_configuration.absorbConfiguration.force = 99.0f;
    });
    EXPECT_EQ(lyssa->NumberOfMidAirClicksAllowed(), 3);
    const auto& absorb = lyssa->Configuration().absorbConfiguration;
    EXPECT_EQ(absorb.duration, 5.0f);
    EXPECT_EQ(absorb.force, 70.0f);  // the template's value went with the rest
    EXPECT_FALSE(absorb.absorbAreaColliderOverride.isEnabled);
    // The JSON does not mention these types, so the four default ones still apply.
    EXPECT_EQ(lyssa->Configuration().shootingConfiguration.nonShootableDestructibleTypes.size(), 4u);
    // The override's replacement list is empty, so no prefab is requested, not even for the
    // default materials.
    EXPECT_EQ(prefabs->loads, 0);
    Engine::GameObject* rock = MakeBody("Rock", {10.0f, 0.0f}, {.material = DestructibleMaterial::Rock, .block = true});
    AbsorbAll({rock});
    // The rock scale of 0.5 halves the pull: 70 * 0.5 = 35.
    EXPECT_NEAR(rock->GetComponent<Engine::Rigidbody2D>()->Velocity().x, -35.0f, 1e-3f);
}

// The ability can sit on a visuals object instead of on the bird. The host passes the owner on to
// it, and the set-up must not happen twice when the owner is given again.
TEST_F(LyssaAbilityTest, AnAbilityHostedByTheConfiguredWrapperIsSetUpOnceFromItsOwner) {
    Shootable* owner = MakeBird();
    Engine::GameObject* visualsObject = Engine::GameObject::Create("LyssaVisuals");
    auto* visuals = visualsObject->AddComponent<Gameplay::Abilities::DefaultAbilityVisuals>();
    auto* hosted = visualsObject->AddComponent<Lyssa::LyssaAbility>();
    hosted->m_configuration.absorbConfiguration.duration = 3.0f;
    // Instantiating copies the configuration with the object, so a duration of 3 set on the
    // template reaches the copy.
    Engine::GameObject* copy = Engine::Object::Instantiate(visualsObject);  // a template copy keeps its tuning
    EXPECT_EQ(copy->GetComponent<Lyssa::LyssaAbility>()->Configuration().absorbConfiguration.duration, 3.0f);
    Gameplay::Abilities::DefaultAbility host(visuals);
    host.SetAbilityOwner(owner);
    EXPECT_TRUE(hosted->IsSetUp());
    host.SetAbilityOwner(owner);
    hosted->SetShootable(owner);
    // A repeated set-up would have added another of these components to the owner for each of the
    // three calls.
    EXPECT_EQ(owner->GetComponents<Lyssa::SlowMotionRigidbody>().size(), 1u);
    EXPECT_EQ(hosted->NumberOfMidAirClicksAllowed(), 2);
    host.Activate();  // a tap before any window: counted, nothing fired
    EXPECT_EQ(hosted->ClickCount(), 1);
    EXPECT_EQ(hosted->ShootingPhase()->CurrentState(), ShootingState::NotConsumed);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
