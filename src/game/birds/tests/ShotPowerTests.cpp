// The battle cry, boost, bomb, cluster bomb, grenade and snot shooter powers on a flying bird.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/rendering/TrailRenderer.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Battlecry.h"
#include "game/birds/abilities/Bomb.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/abilities/SnotShooter.h"
#include "game/birds/tests/PowerTestSupport.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/objects/triggers/Triggers.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Checks what the special powers of a flying bird do to velocities, colliders, scene objects and
// events. A builder makes a bird with one configured power, the test puts it in mid-air at a
// chosen velocity, triggers the power, and then reads the bird, the bodies around it and the
// recorded events. A recorder holds what is sent after its creation, so where it is created
// decides what its count means. Frames advances time by 0.02 s a frame, and effects that need a
// timer or a physics step are read after it. Vectors are compared to within 0.001 per axis.
void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// ---- battle cry ----------------------------------------------------------------------------

class BattlecryTest : public PowerTest {
protected:
    // The falloff curve is flat at 1 from 0 to 10, past the range of 6, so distance does not
    // weaken the push and the tests can look at who is pushed rather than how hard. The setup
    // lambda copies coneDegrees instead of referring to the parameter.
    Battlecry* Crier(Shootable*& bird, float coneDegrees = 45.0f) {
        return BirdWithPower<Battlecry>(bird, [coneDegrees](Engine::GameObject&, Battlecry& cry) {
            cry.m_power = 10.0f;
            cry.m_maxDistance = 6.0f;
            cry.m_maximumAngleOffset = coneDegrees;
            cry.m_powerFalloffCurve = Engine::AnimationCurve::Constant(0.0f, 10.0f, 1.0f);
        });
    }
};

// With no velocity there is no flight direction to aim the cone along. The tap still succeeds,
// sends the general ability event and uses the power up, while the two battle cry events stay
// away.
TEST_F(BattlecryTest, ABirdAtRestUsesTheActivationButShoutsAndPushesNothing) {
    Shootable* bird = nullptr;
    Battlecry* cry = Crier(bird);
    // This body is two units off, well within the range of 6, so the empty push list comes from
    // the bird being at rest and not from a lack of targets.
    Body({2.0f, 0.0f, 0.0f});
    auto triggered = Record<ShootableAbilityTriggeredEventArgs>();
    auto cries = Record<BattlecryEventArgs>();
    auto pushed = Record<BodyWasPushedByBattlecryEventArgs>();
    bird->InitAfterSpawnedInMidair({0.0f, 0.0f});
    EXPECT_TRUE(cry->ClickedInMidAir());
    EXPECT_EQ(triggered->size(), 1u);
    EXPECT_TRUE(cry->IsUsedUp());
    EXPECT_TRUE(cries->empty());
    EXPECT_TRUE(pushed->empty());
}

TEST_F(BattlecryTest, PushesTheBodiesStrictlyInsideTheConeAlongTheFlight) {
    // The cone's half-angle is exactly the angle of the body at (4, 4): that one stays.
    Engine::Vector2 edge = Engine::Vector2(4.0f, 4.0f).Normalized();
    // Computed from the same point as the body instead of written as 45, because the strict
    // comparison hangs on equality and a rounding difference could put the body on either side of
    // the edge.
    float edgeAngle = Engine::Vector2::Angle({1.0f, 0.0f}, edge);
    Shootable* bird = nullptr;
    Battlecry* cry = Crier(bird, edgeAngle);
    Engine::Rigidbody2D* ahead = Body({3.0f, 0.0f, 0.0f});
    // The angle is atan(1.9 / 2), about 43.5 degrees, so this body lies just inside the half-angle
    // of 45 degrees.
    Engine::Rigidbody2D* inside = Body({2.0f, 1.9f, 0.0f});
    // The distance is about 5.66, still under the range of 6, so the angle alone keeps this body
    // out.
    Engine::Rigidbody2D* onEdge = Body({4.0f, 4.0f, 0.0f});
    Engine::Rigidbody2D* behind = Body({-3.0f, 0.0f, 0.0f});
    // A collider whose body sits on its parent object.
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    // From the origin this is about 5.2 units away and 17 degrees off the flight, inside both
    // range and cone. What spares the body is that the collider's own object carries none.
    parent->Transform()->SetPosition({5.0f, -1.5f, 0.0f});
    auto* parentBody = parent->AddComponent<Engine::Rigidbody2D>();
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->Transform()->SetParent(parent->Transform(), false);
    // The collider goes on the child and the body stays on the parent, which is the arrangement
    // under test.
    child->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    Frames(1);

    auto cries = Record<BattlecryEventArgs>();
    auto pushed = Record<BodyWasPushedByBattlecryEventArgs>();
    // The recorders are made before the bird is put in flight, and the flight along +x gives the
    // cone its axis.
    bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
    ASSERT_TRUE(cry->ClickedInMidAir());
    ASSERT_EQ(cries->size(), 1u);
    EXPECT_EQ(cries->front().SceneObject(), bird->GameObject());
    // The comparison of whole vectors checks three things at once: who was pushed, that nobody was
    // pushed twice, and the order of the events.
    std::vector<Engine::Rigidbody2D*> bodies;
    for (const auto& e : *pushed) bodies.push_back(e.Body);
    EXPECT_EQ(bodies, (std::vector<Engine::Rigidbody2D*>{ahead, inside})) << "in the circle's order";
    // The velocities are read one frame after the push events.
    Frames(1);
    EXPECT_GT(ahead->Velocity().x, 0.0f);
    EXPECT_NEAR(ahead->Velocity().y, 0.0f, 1e-4f);
    EXPECT_GT(inside->Velocity().x, 0.0f);
    // The same three bodies that are absent from the event list must also be unmoved, so a push
    // without an event would be caught here.
    for (Engine::Rigidbody2D* still : {onEdge, behind, parentBody}) {
        EXPECT_EQ(still->Velocity(), Engine::Vector2::Zero());
    }
    // The cry acts on others: the bird itself feels no recoil and keeps its 10 units per second.
    ExpectNear(bird->Rigidbody2D()->Velocity(), {10.0f, 0.0f});
}

// PlayPower is a second way in, beside the tap. It has its own once-per-room limit, sends no
// general ability event and leaves the click count at 0.
TEST_F(BattlecryTest, PlayPowerCriesOncePerRoomWithoutCountingAnActivation) {
    Shootable* bird = nullptr;
    Battlecry* cry = Crier(bird);
    auto triggered = Record<ShootableAbilityTriggeredEventArgs>();
    auto cries = Record<BattlecryEventArgs>();
    bird->InitAfterSpawnedInMidair({0.0f, 0.0f});
    cry->PlayPower();  // at rest: nothing, and not used
    EXPECT_TRUE(cries->empty());
    bird->Rigidbody2D()->SetVelocity({5.0f, 0.0f});
    cry->PlayPower();
    // The second call in the same room must add nothing, so the count below stays at 1.
    cry->PlayPower();
    EXPECT_EQ(cries->size(), 1u);
    // Activating a room lifts the limit, which is why the next call brings the count from 1 to 2.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    cry->PlayPower();
    EXPECT_EQ(cries->size(), 2u);
    EXPECT_TRUE(triggered->empty());
    EXPECT_EQ(cry->ClickCount(), 0);
}

// ---- boost ---------------------------------------------------------------------------------

TEST_F(PowerTest, ABoostSetsTheSpeedAlongTheFlightInsteadOfAddingToIt) {
    // The new velocity is the flight direction times the boost speed of 10. For (3, 4) the
    // direction is (0.6, 0.8), which gives (6, 8). Adding 10 to the old speed of 5 would give (9,
    // 12) instead.
    struct Case {
        Engine::Vector2 before;
        Engine::Vector2 after;
    };
    for (const Case& c : {Case{{3.0f, 4.0f}, {6.0f, 8.0f}},          // slower: sped up
                          Case{{30.0f, 0.0f}, {10.0f, 0.0f}},        // faster: slowed down
                          Case{{0.000001f, 0.0f}, {0.0f, 0.0f}}}) {  // almost at rest: stopped
        Shootable* bird = nullptr;
        Boost* boost = BirdWithPower<Boost>(bird, [](Engine::GameObject&, Boost& b) { b.m_boostSpeed = 10.0f; });
        // A new recorder for every case keeps the count at one event per tap, whatever the earlier
        // cases sent.
        auto boosted = Record<BoostTriggeredEventArgs>();
        bird->InitAfterSpawnedInMidair(c.before);
        ASSERT_TRUE(boost->ClickedInMidAir());
        ExpectNear(bird->Rigidbody2D()->Velocity(), c.after);
        ASSERT_EQ(boosted->size(), 1u);
        EXPECT_EQ(boosted->front().SceneObject(), bird->GameObject());
    }
}

// The trail needs three things at once: a boost has happened, the speed is at least near 5 or
// above, and no teleport lies within the trail's own lifetime. The steps below take away one of
// them at a time.
TEST_F(PowerTest, TheBoostTrailShowsOnlyAfterTheBoostWhileFastAndNotForItsLifetimeAfterATeleport) {
    Shootable* bird = nullptr;
    Boost* boost = BirdWithPower<Boost>(bird, [](Engine::GameObject& object, Boost& b) {
        b.m_boostSpeed = 10.0f;
        b.m_minSpeedForTrailEffect = 5.0f;
        // The lifetime of 0.5 s also sets how long the trail stays hidden after a teleport.
        object.AddComponent<Engine::TrailRenderer>()->SetTime(0.5f);
    });
    auto* trail = boost->GetComponent<Engine::TrailRenderer>();
    // A speed of 20 is far above the minimum of 5, so only the missing boost can keep the trail
    // off.
    bird->InitAfterSpawnedInMidair({20.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(trail->Enabled()) << "fast, but not boosted yet";
    boost->ClickedInMidAir();
    Frames(1);
    EXPECT_TRUE(trail->Enabled());
    // Dropping to 2 hides the trail and returning to 10 shows it again without a second boost: the
    // boost is remembered while the speed is checked anew.
    bird->Rigidbody2D()->SetVelocity({2.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(trail->Enabled());
    bird->Rigidbody2D()->SetVelocity({10.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(trail->Enabled());
    // The speed was last set to 10, above the minimum, so the hiding that follows is due to the
    // teleport. Points drawn before the jump have time to fade before the trail returns.
    bird->AboutToGetTeleported();
    Frames(20);  // 0.4 s of the trail's 0.5 s
    EXPECT_FALSE(trail->Enabled());
    // This brings the total to 30 frames, or 0.6 s, past the lifetime of 0.5 s.
    Frames(10);
    EXPECT_TRUE(trail->Enabled());
}

// ---- bomb ----------------------------------------------------------------------------------

class BombTest : public PowerTest {
protected:
    // The bird needs an Explosion component beside the Bomb. The recorders are replaced on every
    // call, so a test that builds several birds counts the events of the newest one from zero.
    Bomb* BomberBird(Shootable*& bird) {
        Bomb* bomb =
            BirdWithPower<Bomb>(bird, [](Engine::GameObject& object, Bomb&) { object.AddComponent<Explosion>(); });
        bird->InitAfterSpawnedInMidair({5.0f, 0.0f});
        explosions = Record<ExplosionEventArgs>();
        deaths = Record<ShootableDiedEventArgs>();
        triggered = Record<BombTriggeredEventArgs>();
        return bomb;
    }
    // Reports a damaging contact by calling the collision handler directly. The block stands far
    // away at x = 30, so no real contact with it adds a second hit.
    void Hit(Shootable* bird) {
        Engine::Rigidbody2D* block = Body({30.0f, 0.0f, 0.0f}, Engine::RigidbodyType2D::Static);
        bird->OnCollisionEnter2D(HitBy(block->GetComponent<Engine::Collider2D>()));
    }
    std::shared_ptr<std::vector<ExplosionEventArgs>> explosions;
    std::shared_ptr<std::vector<ShootableDiedEventArgs>> deaths;
    std::shared_ptr<std::vector<BombTriggeredEventArgs>> triggered;
};

// Death also sets off a bomb that has not been defused, and a tap both explodes and kills. The
// counts of 1 therefore show that the death caused by the tap does not explode a second time.
TEST_F(BombTest, ATappedBombExplodesOnceAndTheBirdDiesOnce) {
    Shootable* bird = nullptr;
    Bomb* bomb = BomberBird(bird);
    // Taken before the tap, because the tap kills the bird. Afterwards the pointer is compared and
    // not followed.
    Engine::GameObject* birdObject = bird->GameObject();
    ASSERT_TRUE(bomb->ClickedInMidAir());
    EXPECT_EQ(explosions->size(), 1u);
    EXPECT_EQ(deaths->size(), 1u);
    ASSERT_EQ(triggered->size(), 1u);
    EXPECT_EQ(triggered->front().SceneObject(), birdObject);
    // Leaves time for a late second explosion to show itself.
    Frames(2);
    EXPECT_EQ(explosions->size(), 1u);
}

// The fuse burns between 1.4 s and 1.56 s: 70 frames pass without an explosion and 78 frames are
// enough. The hit lights the fuse but does not spend the tap.
TEST_F(BombTest, TheFuseFiresAfterTheFirstDamagingHitAndATapMeanwhileExplodesAtOnce) {
    Shootable* bird = nullptr;
    Bomb* bomb = BomberBird(bird);
    Hit(bird);
    EXPECT_TRUE(bomb->IsFuseLit());
    Frames(70);  // 1.4 s
    EXPECT_TRUE(explosions->empty());
    Frames(8);
    EXPECT_EQ(explosions->size(), 1u);
    EXPECT_EQ(deaths->size(), 1u);

    // Builds a second bird with new recorders, so the explosion of the first one is not counted
    // below.
    Bomb* tapped = BomberBird(bird);
    Hit(bird);
    // Only 0.5 s has gone by, well before the fuse would end, so the explosion must come from the
    // tap.
    Frames(25);
    ASSERT_TRUE(tapped->ClickedInMidAir()) << "the impact leaves the power usable";
    EXPECT_EQ(explosions->size(), 1u);
}

// A plain death explodes an armed bomb once and a defused one not at all. A lit fuse explodes even
// the defused bomb, so defusing does not put out the fuse. The bird dies once in all three cases.
TEST_F(BombTest, DefusingStopsOnlyTheDetonationAtDeath) {
    struct Case {
        bool defused;
        bool litFuse;
        size_t explosions;
    };
    for (const Case& c : {Case{false, false, 1u}, Case{true, false, 0u}, Case{true, true, 1u}}) {
        Shootable* bird = nullptr;
        Bomb* bomb = BomberBird(bird);
        if (c.defused) bomb->Defuse();
        if (c.litFuse) {
            Hit(bird);
            // This is 1.6 s, beyond the 1.56 s by which the fuse has gone off in the test above.
            Frames(80);
        } else {
            bird->Die(false);
        }
        EXPECT_EQ(explosions->size(), c.explosions) << c.defused << c.litFuse;
        EXPECT_EQ(deaths->size(), 1u);
    }
}

class ClusterBombTest : public PowerTest {
protected:
    // Makes a bird whose power copies an inactive template. With replicaIsBird false the template
    // has a body and a collider but no Shootable, which shows what a split does when it cannot
    // launch its copies as birds. The scale is applied to the bird after it is built, not to the
    // template.
    ClusterBomb* Splitter(Shootable*& bird, float scale, bool replicaIsBird = true) {
        Engine::GameObject* replica = Engine::GameObject::Create("Replica");
        replica->SetActive(false);
        replica->AddComponent<Engine::Rigidbody2D>();
        replica->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        if (replicaIsBird) replica->AddComponent<Shootable>();
        ClusterBomb* power = BirdWithPower<ClusterBomb>(
            bird, [replica](Engine::GameObject&, ClusterBomb& c) { c.m_replicaPrefab = replica; });
        bird->Transform()->SetLocalScale({scale, scale, 1.0f});
        return power;
    }
};

// At rest there is no sideways direction, so both copies appear on the bird itself with no
// velocity. In flight they appear one unit to either side and fan out at the bird's speed: (10, 7)
// shortened to length 10 is about (8.19, 5.73), and the second copy gets the mirrored y. The bird
// flies on unchanged.
TEST_F(ClusterBombTest, ASplitPlacesTheCopiesBesideTheFlightAtTheBirdsSpeed) {
    struct Case {
        Engine::Vector2 velocity;
        Engine::Vector3 offsetOne;
        Engine::Vector2 velocityOne;
    };
    // Flying along +x, the first copy goes up: (10, 0) + (0, 1) x 7, at speed 10.
    Engine::Vector2 fanned = Engine::Vector2(10.0f, 7.0f).Normalized() * 10.0f;
    for (const Case& c :
         {Case{{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}}, Case{{10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, fanned}}) {
        Shootable* bird = nullptr;
        ClusterBomb* power = Splitter(bird, 1.0f);
        // A bird without a card must split as well.
        bird->Card = nullptr;
        auto split = Record<ClusterBombEnabledEventArgs>();
        bird->InitAfterSpawnedInMidair(c.velocity);
        // Read before the tap and with no frame in between, so the copies can be compared with it
        // exactly.
        Engine::Vector3 at = bird->Transform()->Position();
        ASSERT_TRUE(power->ClickedInMidAir());
        ASSERT_EQ(split->size(), 1u);
        ASSERT_NE(split->front().ReplicaOne, nullptr);
        ASSERT_NE(split->front().ReplicaTwo, nullptr);
        Shootable* one = split->front().ReplicaOne->GetComponent<Shootable>();
        Shootable* two = split->front().ReplicaTwo->GetComponent<Shootable>();
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(split->front().SceneObject(), bird->GameObject());
        EXPECT_EQ(one->Transform()->Position(), at + c.offsetOne);
        EXPECT_EQ(two->Transform()->Position(), at - c.offsetOne);
        ExpectNear(one->Rigidbody2D()->Velocity(), c.velocityOne);
        ExpectNear(two->Rigidbody2D()->Velocity(), {c.velocityOne.x, -c.velocityOne.y});
        // The copies count as fired replicas from the start, not as birds still waiting for a
        // shot.
        EXPECT_TRUE(one->IsReplica && two->IsReplica && one->IsFired());
        // The copies join the bird's parent in the hierarchy, beside it and not under it.
        EXPECT_EQ(one->Transform()->Parent(), bird->Transform()->Parent());
        ExpectNear(bird->Rigidbody2D()->Velocity(), c.velocity);
    }
}

// Placement, scaling and the event do not depend on a Shootable, but the launch velocity does. The
// offset stays one unit although the bird is scaled by 2, so the scale does not widen the gap.
TEST_F(ClusterBombTest, ACopyWithoutAShootableIsPlacedScaledAndReportedButGetsNoVelocity) {
    Shootable* bird = nullptr;
    ClusterBomb* power = Splitter(bird, 2.0f, false);
    auto split = Record<ClusterBombEnabledEventArgs>();
    // Listeners of the scene-object events (the sounds) hear the split too.
    auto heard = std::make_shared<int>(0);
    // Registered for the base event type, so it fires here only if the split is also delivered to
    // listeners of that type. The cast picks the split out of the other events that arrive the
    // same way.
    bus->RegisterHandler<GameStates::GameBaseEventArgs>(
        std::function<void(const GameStates::GameBaseEventArgs&)>([heard](const GameStates::GameBaseEventArgs& e) {
            if (dynamic_cast<const ClusterBombEnabledEventArgs*>(&e) != nullptr) ++*heard;
        }));
    bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
    Engine::Vector3 at = bird->Transform()->Position();
    ASSERT_TRUE(power->ClickedInMidAir());
    ASSERT_EQ(split->size(), 1u);
    EXPECT_EQ(*heard, 1);
    EXPECT_EQ(split->front().SceneObject(), bird->GameObject());
    Engine::GameObject* one = split->front().ReplicaOne;
    Engine::GameObject* two = split->front().ReplicaTwo;
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->Transform()->Position(), at + Engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(two->Transform()->Position(), at - Engine::Vector3(0.0f, 1.0f, 0.0f));
    for (Engine::GameObject* copy : {one, two}) {
        // The template was left at its own scale, so the factor of 2 must have come from the bird.
        EXPECT_EQ(copy->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 1.0f));
        EXPECT_EQ(copy->GetComponent<Engine::Rigidbody2D>()->Velocity(), Engine::Vector2::Zero());
    }
}

// The pause is 0.2 s times the scale: 2 x 0.2 = 0.4 s, or 20 frames. A bird at rest splits on the
// spot, so the three colliders overlap and would push each other apart without the pause.
TEST_F(ClusterBombTest, TheThreeIgnoreEachOtherForTheBirdsScaleTimesAFifthOfASecond) {
    Shootable* bird = nullptr;
    ClusterBomb* power = Splitter(bird, 2.0f);
    auto split = Record<ClusterBombEnabledEventArgs>();
    bird->InitAfterSpawnedInMidair({0.0f, 0.0f});
    power->ClickedInMidAir();
    Engine::Collider2D* own = bird->Collider2D();
    Engine::Collider2D* one = split->front().ReplicaOne->GetComponent<Engine::Collider2D>();
    Engine::Collider2D* two = split->front().ReplicaTwo->GetComponent<Engine::Collider2D>();
    // Asks the physics again on every call, in the order bird and first copy, bird and second
    // copy, then the two copies.
    auto ignored = [&] {
        return std::vector<bool>{Engine::Physics2D::GetIgnoreCollision(own, one),
                                 Engine::Physics2D::GetIgnoreCollision(own, two),
                                 Engine::Physics2D::GetIgnoreCollision(one, two)};
    };
    EXPECT_EQ(ignored(), (std::vector<bool>{true, true, true}));
    Frames(18);  // 0.36 s of 0.4 s
    EXPECT_EQ(ignored(), (std::vector<bool>{true, true, true}));
    // Now 22 frames have passed, 0.44 s, and all three pairs must collide again.
    Frames(4);
    EXPECT_EQ(ignored(), (std::vector<bool>{false, false, false}));
}

// The end of the pause depends on the bird. When the bird dies first, nothing switches the
// collisions between the two copies back on.
TEST_F(ClusterBombTest, ABirdDestroyedDuringThePauseLeavesItsCopiesIgnoringEachOther) {
    Shootable* bird = nullptr;
    ClusterBomb* power = Splitter(bird, 1.0f);
    auto split = Record<ClusterBombEnabledEventArgs>();
    bird->InitAfterSpawnedInMidair({0.0f, 0.0f});
    power->ClickedInMidAir();
    Engine::Collider2D* one = split->front().ReplicaOne->GetComponent<Engine::Collider2D>();
    Engine::Collider2D* two = split->front().ReplicaTwo->GetComponent<Engine::Collider2D>();
    bird->Die(false);
    // At scale 1 the pause is 0.2 s, or 10 frames, so 20 frames are twice what a living bird would
    // need.
    Frames(20);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(one, two));
}

// ---- grenade -------------------------------------------------------------------------------

class GrenadeTest : public PowerTest {
protected:
    // Builds a bird with a grenade template whose mass of 2, push force of 100 and ignore time of
    // 0.3 s are the base values for the scaling test. The setup lambda refers to locals, so it has
    // to run before this method returns.
    Grenade* Dropper(Shootable*& bird, Engine::Vector2 boost, float scale = 1.0f) {
        Engine::GameObject* grenade = Engine::GameObject::Create("Egg");
        grenade->SetActive(false);
        grenade->AddComponent<Engine::Rigidbody2D>()->SetMass(2.0f);
        grenade->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.4f);
        grenade->AddComponent<Explosion>()->SetPushForce(100.0f);
        grenade->AddComponent<GrenadeColliderTimer>()->m_timeToIgnoreColliders = 0.3f;
        Grenade* power = BirdWithPower<Grenade>(bird, [&](Engine::GameObject&, Grenade& g) {
            g.m_grenadePrefab = grenade;
            g.m_birdBoostSpeed = boost;
            g.m_birdRotateSpeed = 50.0f;
            g.m_grenadeBoostPower = 3.0f;
        });
        bird->Transform()->SetLocalScale({scale, scale, 1.0f});
        falls = Record<GrenadeFallsEventArgs>();
        return power;
    }
    std::shared_ptr<std::vector<GrenadeFallsEventArgs>> falls;
};

// The kick replaces the velocity: the boost's x takes the sign of the flight and its y is used as
// it is. Flying at (-6, 1) with boost (8, 4) gives (-8, 4). A flight straight down has no
// horizontal sign and counts as forward, giving (8, 4).
TEST_F(GrenadeTest, TheBirdIsKickedForwardAlongItsFlightWithOneSpinSense) {
    struct Case {
        Engine::Vector2 flight;
        Engine::Vector2 boost;
        Engine::Vector2 after;
        bool spins;
    };
    for (const Case& c :
         {Case{{0.0f, -3.0f}, {8.0f, 4.0f}, {8.0f, 4.0f}, true}, Case{{-6.0f, 1.0f}, {8.0f, 4.0f}, {-8.0f, 4.0f}, true},
          Case{{6.0f, 1.0f}, {0.0f, 4.0f}, {0.0f, 4.0f}, false}}) {
        Shootable* bird = nullptr;
        Grenade* power = Dropper(bird, c.boost);
        bird->InitAfterSpawnedInMidair(c.flight);
        ASSERT_TRUE(power->ClickedInMidAir());
        ExpectNear(bird->Rigidbody2D()->Velocity(), c.after);
        Frames(1);
        // The spin is negative for the rightward kick and for the leftward one, so it does not
        // mirror with the flight. Without a horizontal boost there is no spin at all.
        float spin = bird->Rigidbody2D()->AngularVelocity();
        if (c.spins) EXPECT_LT(spin, 0.0f) << c.flight.x;
        else EXPECT_EQ(spin, 0.0f);
    }
}

// The bird's scale of 2 carries over to the grenade's size, mass (2 x 2 = 4) and push force (100 x
// 2 = 200). The ignore time is not scaled: it ends after 0.3 s, not 0.6 s.
TEST_F(GrenadeTest, AScaledBirdDropsAScaledGrenadeThatPassesThroughItUntilTheIgnoreTimeEnds) {
    Shootable* bird = nullptr;
    Grenade* power = Dropper(bird, {8.0f, 4.0f}, 2.0f);
    bird->InitAfterSpawnedInMidair({5.0f, 0.0f});
    Engine::Vector3 at = bird->Transform()->Position();
    power->ClickedInMidAir();
    ASSERT_EQ(falls->size(), 1u);
    // The scene object of this event is the dropped grenade, not the bird that dropped it.
    Engine::GameObject* grenade = falls->front().SceneObject();
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(grenade->Transform()->Position(), at + Engine::Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(grenade->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(grenade->GetComponent<Engine::Rigidbody2D>()->Mass(), 4.0f);
    EXPECT_FLOAT_EQ(grenade->GetComponent<Explosion>()->PushForce(), 200.0f);
    auto* egg = grenade->GetComponent<Engine::Collider2D>();
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(bird->Collider2D(), egg));
    // 14 frames are 0.28 s, just short of the ignore time. The three frames further down bring it
    // to 0.34 s.
    Frames(14);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(bird->Collider2D(), egg));
    EXPECT_LT(grenade->GetComponent<Engine::Rigidbody2D>()->Velocity().y, 0.0f) << "pushed down";
    Frames(3);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(bird->Collider2D(), egg));
    // The timer component removes itself once it has restored the collision.
    EXPECT_EQ(grenade->GetComponent<GrenadeColliderTimer>(), nullptr);
    EXPECT_LT(grenade->GetComponent<Engine::Rigidbody2D>()->Velocity().y, 0.0f) << "keeps its fall";
}

// ---- snot shooter --------------------------------------------------------------------------

class SnotTest : public PowerTest {
protected:
    // A bomb template with a splash radius of 2.
    Engine::GameObject* BombTemplate() {
        // The collider radius of 0.2 is for contacts, while the splash radius of 2 decides which
        // blocks are covered.
        Engine::GameObject* object = Engine::GameObject::Create("SnotBomb");
        object->SetActive(false);
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
        object->AddComponent<SnotBomb>()->m_radius = 2.0f;
        return object;
    }
    // The factors shrink the recoil shot by shot, and allowed limits the number of taps. The angle
    // table has a single entry, so tutorial id 0 is the only one inside it. The speed range of 4
    // to 6 has its middle at 5.
    SnotShooter* Shooter(Shootable*& bird, std::vector<float> factors, int32_t allowed) {
        Engine::GameObject* bombTemplate = BombTemplate();
        return BirdWithPower<SnotShooter>(
            bird,
            [&](Engine::GameObject&, SnotShooter& s) {
                s.m_shootableSnotPrefab = bombTemplate->GetComponent<SnotBomb>();
                s.m_snotBombSpeedMin = 4.0f;
                s.m_snotBombSpeedMax = 6.0f;
                s.m_fireDistance = 1.0f;
                s.m_angularVelocity = 360.0f;
                s.m_velocityDecayFactors = factors;
                s.m_tutorialAngles = {30.0f};
            },
            {0.0f, 0.0f, 0.0f}, allowed);
    }
};

TEST_F(SnotTest, TheRecoilReplacesTheVelocityBackwardsAlongTheNoseAndLaterShotsKeepFullSpeed) {
    struct Case {
        Engine::Vector2 flight;
        std::vector<float> factors;
        std::vector<Engine::Vector2> afterShots;
    };
    for (const Case& c : {Case{{10.0f, 0.0f}, {0.5f}, {{-5.0f, 0.0f}, {-5.0f, 0.0f}}},
                          Case{{0.0f, 10.0f}, {0.5f, 0.5f}, {{-5.0f, 0.0f}, {-2.5f, 0.0f}}}}) {
        Shootable* bird = nullptr;
        SnotShooter* shooter = Shooter(bird, c.factors, 2);
        bird->InitAfterSpawnedInMidair(c.flight);
        bird->SetRotation(0.0f);  // the nose along +x
        // No frame runs between the shots, so the spin started by the first one has not yet turned
        // the nose when the second is fired.
        for (const Engine::Vector2& expected : c.afterShots) {
            ASSERT_TRUE(shooter->ClickedInMidAir());
            ExpectNear(bird->Rigidbody2D()->Velocity(), expected);
        }
        EXPECT_TRUE(shooter->IsSpinning());
    }
}

// The trigger freezes the bird: kinematic, with no velocity, turned to the angle for its id. Id 3
// lies past the one-entry table, so the bird keeps its 5 degrees but is held all the same. The
// next shot lets it go.
TEST_F(SnotTest, ATutorialTriggerHoldsTheBirdAtItsAngleAndAnIdPastTheTableKeepsTheAngle) {
    for (int32_t id : {0, 3}) {
        Shootable* bird = nullptr;
        SnotShooter* shooter = Shooter(bird, {1.0f}, 2);
        bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
        bird->SetRotation(5.0f);
        bus->Send(TutorialTriggerEnterEventArgs{id, bird->Collider2D()});
        Engine::Rigidbody2D* body = bird->Rigidbody2D();
        EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Kinematic);
        EXPECT_EQ(body->Velocity(), Engine::Vector2::Zero());
        EXPECT_NEAR(bird->Transform()->EulerAngles().z, id == 0 ? 30.0f : 5.0f, 1e-3f);
        // Both limits move to the middle of the range, (4 + 6) / 2 = 5, so the bomb speed no
        // longer varies.
        EXPECT_FLOAT_EQ(shooter->m_snotBombSpeedMin, 5.0f);
        EXPECT_FLOAT_EQ(shooter->m_snotBombSpeedMax, 5.0f);
        ASSERT_TRUE(shooter->ClickedInMidAir());
        EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic) << "the shot releases it";
        // The velocity stored for the hold is cleared by the shot.
        EXPECT_FALSE(shooter->CachedVelocity().has_value());
    }
}

// The indicator appears between 0.08 s and 0.12 s after the fired event. With two activations
// allowed, the first tap leaves it on and the second hides it.
TEST_F(SnotTest, TheAimIndicatorShowsAfterTheShotUntilTheLastActivationAndAHitBurstsTheBird) {
    Engine::GameObject* indicator = Engine::GameObject::Create("Aim");
    indicator->SetActive(false);
    Shootable* bird = nullptr;
    SnotShooter* shooter = BirdWithPower<SnotShooter>(
        bird,
        [&](Engine::GameObject& object, SnotShooter& s) {
            s.m_aimIndicator = indicator;
            Engine::GameObject* impact = Engine::GameObject::Create("ImpactBomb");
            impact->Transform()->SetParent(object.Transform(), false);
            s.m_impactSnotBomb = impact->AddComponent<SnotBomb>();
        },
        {0.0f, 0.0f, 0.0f}, 2);
    bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
    // Sent by hand, since no slingshot takes part in this test and the indicator waits for this
    // event.
    ShootableFiredEventArgs fired;
    fired.Shootable = bird;
    bus->Send(fired);
    Frames(4);
    EXPECT_FALSE(indicator->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(indicator->ActiveSelf());
    shooter->ClickedInMidAir();
    EXPECT_TRUE(indicator->ActiveSelf());
    shooter->ClickedInMidAir();
    EXPECT_FALSE(indicator->ActiveSelf());

    // Recorded from here on, so the splash counted below belongs to the hit and not to the taps
    // before it.
    auto splashes = Record<SnotBombExplodedEventArgs>();
    auto deaths = Record<ShootableDiedEventArgs>();
    Engine::Rigidbody2D* block = Body({30.0f, 0.0f, 0.0f}, Engine::RigidbodyType2D::Static);
    bird->OnCollisionEnter2D(HitBy(block->GetComponent<Engine::Collider2D>()));
    ASSERT_EQ(splashes->size(), 1u);
    // The name shows that the bomb attached to the bird burst.
    EXPECT_EQ(splashes->front().SnotBomb->GameObject()->Name(), "ImpactBomb");
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_FALSE(deaths->front().SilentDeath);
}

// A contact with a NoDamageCollider leaves the bomb whole. A damaging one makes it splash once,
// and blocks within the radius are covered unless they are kinematic or of the Pig kind.
TEST_F(SnotTest, ABombSplashesOnlyOnADamagingContactAndCoversNonKinematicBlocks) {
    struct Block {
        Engine::RigidbodyType2D type;
        DestructibleType kind;
        bool covered;
    };
    const std::vector<Block> blocks{{Engine::RigidbodyType2D::Static, DestructibleType::Default, true},
                                    {Engine::RigidbodyType2D::Dynamic, DestructibleType::Roof, true},
                                    {Engine::RigidbodyType2D::Kinematic, DestructibleType::Default, false},
                                    {Engine::RigidbodyType2D::Dynamic, DestructibleType::Pig, false}};
    std::vector<Engine::GameObject*> objects;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The blocks stand at x = -0.6, -0.2, 0.2 and 0.6 with y = 1, at most 1.17 units from the
        // bomb. All are inside the radius of 2, so body type and kind alone decide the outcome.
        Engine::Rigidbody2D* body = Body({static_cast<float>(i) * 0.4f - 0.6f, 1.0f, 0.0f}, blocks[i].type);
        // Switched off while the component is added, so its kind is already set when the object
        // becomes active.
        body->GameObject()->SetActive(false);
        auto* destructible = body->GameObject()->AddComponent<Destructible>();
        destructible->m_destructibleType = blocks[i].kind;
        body->GameObject()->SetActive(true);
        objects.push_back(body->GameObject());
    }
    Engine::Rigidbody2D* far = Body({10.0f, 0.0f, 0.0f}, Engine::RigidbodyType2D::Static);
    far->GameObject()->AddComponent<Destructible>();
    Frames(1);

    Engine::GameObject* bombObject =
        Engine::Object::Instantiate(BombTemplate(), {0.0f, 0.0f, 0.0f}, Engine::Quaternion::Identity());
    // The copy of an inactive template starts inactive too and has to be switched on.
    bombObject->SetActive(true);
    auto* bomb = bombObject->GetComponent<SnotBomb>();
    auto splashes = Record<SnotBombExplodedEventArgs>();
    Engine::Rigidbody2D* soft = Body({0.0f, -5.0f, 0.0f});
    soft->GameObject()->AddComponent<NoDamageCollider>();
    bomb->OnCollisionEnter2D(HitBy(soft->GetComponent<Engine::Collider2D>()));
    EXPECT_TRUE(splashes->empty());

    // The block that is hit stands 10 units away and stays uncovered: the splash is measured from
    // the bomb, not from what it touched.
    bomb->OnCollisionEnter2D(HitBy(far->GetComponent<Engine::Collider2D>()));
    ASSERT_EQ(splashes->size(), 1u);
    EXPECT_EQ(splashes->front().SnotBomb, bomb);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(objects[i]->GetComponent<ProceduralSnot>() != nullptr, blocks[i].covered) << i;
    }
    EXPECT_EQ(far->GetComponent<ProceduralSnot>(), nullptr) << "outside the radius";
    // A tracked reference, because the splash destroys the bomb within the next frame and a raw
    // pointer could not tell that it is gone.
    Engine::Ref<Engine::GameObject> gone(bombObject);
    Frames(1);
    EXPECT_EQ(gone.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
