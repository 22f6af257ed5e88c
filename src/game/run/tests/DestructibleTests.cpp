/*
 * Checks how a destructible takes damage, changes its look, dies and is reset. Tests either call
 * DealDamage directly or hand a built contact to OnCollisionEnter2D, where the damage in the plain
 * case is 0.1 x mass x CachedVelocity. CachedVelocity is sampled from the body while frames run,
 * so it is written after Frames and just before the contact. Event recorders are likewise opened
 * before the action they watch. Death is marked at once, but the object disappears in a later
 * frame, which the tests follow through a Ref.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/Joint2D.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/props/CharacterProps.h"
#include "game/run/ScoreEvents.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The return value is the hit minus the armour, even when that is negative: 3 - 3 = 0 and 2 - 3 =
// -1. In both cases health stays at 10 and no listener is called.
TEST_F(DestructibleTest, ArmourThatSwallowsAHitChangesNothing) {
    Destructible* block = MakeDestructible(10.0f);
    block->m_armor = 3.0f;
    int32_t takeDamage = 0;
    block->AddOnTakeDamageListener([&](float) { ++takeDamage; });
    struct Case {
        float hit;
        float answer;
    };
    for (const Case& c : {Case{3.0f, 0.0f}, Case{2.0f, -1.0f}}) {
        EXPECT_FLOAT_EQ(block->DealDamage(c.hit, false), c.answer);
        EXPECT_FLOAT_EQ(block->Health(), 10.0f);
    }
    EXPECT_EQ(takeDamage, 0);
    EXPECT_FLOAT_EQ(block->DealDamage(3.0f, true), 3.0f);  // armour ignored
    EXPECT_FLOAT_EQ(block->Health(), 7.0f);
    // The launcher flag outranks the option to ignore armour: the hit returns 0 and health stays
    // at 7.
    block->m_inLauncher = true;
    EXPECT_FLOAT_EQ(block->DealDamage(5.0f, true), 0.0f);
    EXPECT_FLOAT_EQ(block->Health(), 7.0f);
}

TEST_F(DestructibleTest, AHitEntersOnlyTheDeepestDamageStateItCrosses) {
    Engine::GameObject* visual = Engine::GameObject::Create("Visual");
    auto* filter = visual->AddComponent<Engine::MeshFilter>();
    auto whole = std::make_shared<Engine::Mesh>("whole");
    filter->SetSharedMesh(whole);
    Engine::GameObject* object = Engine::GameObject::Create("Block");
    // Kept inactive until the visual child, the health and the damage states are in place, so the
    // block wakes with its setup complete.
    object->SetActive(false);
    visual->Transform()->SetParent(object->Transform(), false);
    auto* block = object->AddComponent<Destructible>();
    block->m_maxHealth = 100.0f;
    // Limits are fractions of full health, listed from the lightest damage to the heaviest, so the
    // deepest state crossed is the last one whose limit is above the remaining fraction.
    for (float limit : {0.75f, 0.5f, 0.25f}) {
        block->m_damageStates.push_back({limit, std::make_shared<Engine::Mesh>(std::to_string(limit)), nullptr});
    }
    object->SetActive(true);
    auto changes = Record<DestructibleChangedDamagedStateEventArgs>();

    block->DealDamage(20.0f, false);  // 80 %: nothing crossed
    EXPECT_TRUE(changes->empty());
    block->DealDamage(50.0f, false);  // 30 %: crosses 0.75 and 0.5, enters 0.5 only
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ(filter->SharedMesh(), block->m_damageStates[1].m_mesh);
    block->DealDamage(10.0f, false);  // 20 %
    ASSERT_EQ(changes->size(), 2u);
    EXPECT_EQ(filter->SharedMesh(), block->m_damageStates[2].m_mesh);
    block->DealDamage(5.0f, false);  // 15 %: nothing crossed
    EXPECT_EQ(changes->size(), 2u);

    // Reset brings back full health and also the mesh the filter had before the first damage state
    // replaced it.
    block->Reset();
    EXPECT_FLOAT_EQ(block->Health(), 100.0f);
    EXPECT_EQ(filter->SharedMesh(), whole);
}

// For a pig, a damage state names props and hidden bones through a loader of its own instead of
// swapping a mesh. The pig's visual loader holds the spawned parts, and the current state decides
// which of them show.
TEST_F(DestructibleTest, APigWearsThePartsOfItsDamageStateAndHidesItsBones) {
    Engine::GameObject* pigObject = Engine::GameObject::Create("Pig");
    pigObject->SetActive(false);
    Engine::GameObject* visual = Engine::GameObject::Create("Visual");
    visual->Transform()->SetParent(pigObject->Transform(), false);
    auto* loader = visual->AddComponent<VisualTemplateLoader>();
    pigObject->AddComponent<Grubling>();
    auto* pig = pigObject->AddComponent<Destructible>();
    pig->m_maxHealth = 100.0f;
    for (const char* part : {"Bruise", "BlackEye"}) {
        Engine::GameObject* names = Engine::GameObject::Create(std::string(part) + "State");
        auto* stateLoader = names->AddComponent<VisualTemplateLoader>();
        Engine::GameObject* partTemplate = Engine::GameObject::Create(part);
        // The template is inactive, so a part that shows up active later was switched on by its
        // damage state.
        partTemplate->SetActive(false);
        stateLoader->m_customizations.push_back({});
        stateLoader->m_customizations.back().m_propPrefab = partTemplate;
        stateLoader->m_hiddenBones = {std::string(part) + "Bone"};
        // The limit is worked out before the state is added, so the first part gets 0.75 and the
        // second 0.5.
        pig->m_damageStates.push_back({pig->m_damageStates.empty() ? 0.75f : 0.5f, nullptr, stateLoader});
    }
    pigObject->SetActive(true);
    Frames(1);
    // The parts of both states are already spawned after the first frame, before any damage.
    EXPECT_EQ(static_cast<int32_t>(loader->SpawnedCustomizations().size()), 2);
    // Health falls to 70 %, below 0.75, so the bruise shows and its bone is hidden.
    pig->DealDamage(30.0f, false);
    ASSERT_EQ(pig->CurrentDamageStateVisuals().size(), 1u);
    Engine::Ref<Engine::GameObject> bruise = pig->CurrentDamageStateVisuals()[0];
    EXPECT_TRUE(bruise->ActiveSelf());
    EXPECT_EQ(bruise->Transform()->Parent(), visual->Transform());
    EXPECT_EQ(loader->HiddenBones(), std::vector<std::string>{"BruiseBone"});
    // At 40 % the second state replaces the first: one visual remains current, and the hidden
    // bones are swapped, not added up.
    pig->DealDamage(30.0f, false);
    ASSERT_EQ(pig->CurrentDamageStateVisuals().size(), 1u);
    EXPECT_TRUE(pig->CurrentDamageStateVisuals()[0]->ActiveSelf());
    EXPECT_EQ(loader->HiddenBones(), std::vector<std::string>{"BlackEyeBone"});
    Frames(1);
    // The old part goes with the next frame; the Ref taken earlier makes that visible.
    EXPECT_FALSE(bruise);
}

// A fraction of zero full health cannot be formed. Health is therefore set to 10 by hand, and the
// hit that leaves 4 must not be read as crossing 0.5.
TEST_F(DestructibleTest, ZeroFullHealthEntersNoDamageState) {
    Destructible* block = MakeDestructible(0.0f);
    block->m_damageStates.push_back({0.5f, nullptr, nullptr});
    block->SetCurrentHealth(10.0f);
    auto changes = Record<DestructibleChangedDamagedStateEventArgs>();
    block->DealDamage(6.0f, false);
    EXPECT_TRUE(changes->empty());
}

// A hit of 12 on 10 health reports the full 12, in the return value and in the event, while health
// stops at 0. Although the hit also passes the 0.5 limit, a dying block enters no damage state.
TEST_F(DestructibleTest, AKillingHitDiesOnceAndTheObjectGoesInTheNextFrame) {
    Destructible* block = MakeDestructible(10.0f);
    block->m_damageStates.push_back({0.5f, nullptr, nullptr});
    Frames(1);
    auto died = Record<DestructibleDiedEventArgs>();
    auto changes = Record<DestructibleChangedDamagedStateEventArgs>();
    std::vector<bool> diedCallbacks;
    block->AddOnDieListener([&](bool silently) { diedCallbacks.push_back(silently); });
    Engine::Ref<Engine::GameObject> object = block->GameObject();

    EXPECT_FLOAT_EQ(block->DealDamage(12.0f, false), 12.0f);
    // A second death while the first is pending must add neither an event nor a callback.
    block->Die(0.0f, false, false, true);
    ASSERT_EQ(died->size(), 1u);
    EXPECT_FLOAT_EQ(died->front().DamageOnKillingBlow, 12.0f);
    EXPECT_FALSE(died->front().DeathFromFalling);
    EXPECT_EQ(died->front().Sender, block);
    EXPECT_TRUE(changes->empty());
    EXPECT_EQ(diedCallbacks, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(block->Health(), 0.0f);
    EXPECT_TRUE(object);  // not inside the hit
    Frames(2);
    EXPECT_FALSE(object);
}

// A listener removed during a raise is skipped even if its turn had not come yet, and one added
// during a raise waits for the next.
TEST_F(DestructibleTest, CallbackListsTolerateChangesWhileRaised) {
    Destructible* block = MakeDestructible(10.0f);
    int32_t first = 0;
    int32_t second = 0;
    int32_t late = 0;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // the hit is dealt, after the token has been assigned.
    int32_t secondToken = 0;
    block->AddOnTakeDamageListener([&](float) {
        ++first;
        block->RemoveOnTakeDamageListener(secondToken);
        block->AddOnTakeDamageListener([&](float) { ++late; });
    });
    secondToken = block->AddOnTakeDamageListener([&](float) { ++second; });
    block->DealDamage(1.0f, false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    // The first listener adds another late one on this hit too, but just the one from the previous
    // hit is called, so the count is 1.
    block->DealDamage(1.0f, false);
    EXPECT_EQ(late, 1);
}

// Damage is speed / 10. A hit of 8 from the collider just left is forgiven and health stays at
// 100; a hit of 12 from it is too heavy and leaves 88; a hit of 8 from another collider counts and
// leaves 92.
TEST_F(DestructibleTest, APigIgnoresTheFirstLightReContactWithTheColliderItLeft) {
    struct Case {
        float speed;  // mass 1: damage = speed / 10
        bool sameCollider;
        float healthAfter;
    };
    const Case cases[] = {{80.0f, true, 100.0f}, {120.0f, true, 88.0f}, {80.0f, false, 92.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // The position moves on by 10 for each case, so the pigs of earlier cases do not touch the
        // new one.
        Destructible* pig = MakeDestructible(100.0f, 1.0f, {x += 10.0f, 0.0f, 0.0f}, "Pig");
        pig->GameObject()->AddComponent<Grubling>();
        Engine::GameObject* block = MakeWall("Block");
        Engine::GameObject* other = MakeWall("Other");
        Frames(1);
        // Leaving the block is what starts the grace, and it holds for this collider alone.
        pig->OnCollisionExit2D(ContactWith(pig, block));
        pig->CachedVelocity = {c.speed, 0.0f};
        pig->OnCollisionEnter2D(ContactWith(pig, c.sameCollider ? block : other));
        EXPECT_FLOAT_EQ(pig->Health(), c.healthAfter) << c.speed << " " << c.sameCollider;
        // The grace is used up: the same light contact now counts.
        if (c.sameCollider && c.speed < 100.0f) {
            pig->OnCollisionEnter2D(ContactWith(pig, block));
            EXPECT_FLOAT_EQ(pig->Health(), 92.0f);
        }
    }
}

TEST_F(DestructibleTest, OnlyBirdsHurtAnObjectThatTakesDamageOnlyFromShootables) {
    Destructible* target = MakeDestructible(100.0f, 1.0f, {10.0f, 0.0f, 0.0f});
    target->m_onlyTakeDamageFromShootable = true;
    Destructible* falling = MakeDestructible(100.0f, 5.0f, {10.0f, 5.0f, 0.0f});
    Shootable* bird =
        MakeBird({0.0f, -10.0f, 0.0f}, 2.0f, [](Shootable& s) { s.m_damageFactors->m_woodMultiplier = 1.0f; });
    bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
    Frames(1);
    // This contact would deal 0.1 x 5 x 20 = 10 to an ordinary target, so unchanged health shows
    // that the flag blocked it.
    falling->CachedVelocity = {0.0f, -20.0f};
    target->OnCollisionEnter2D(ContactWith(target, falling->GameObject()));
    EXPECT_FLOAT_EQ(target->Health(), 100.0f);
    // The bird's hit passes the same flag: 0.1 x mass 2 x speed 10 = 2, which leaves 98.
    target->OnCollisionEnter2D(ContactWith(target, bird->GameObject()));
    EXPECT_NEAR(target->Health(), 100.0f - 0.1f * 2.0f * 10.0f, 1e-4f);
}

// The bodies approach at 6 + 3 = 9, and the mass used is the average of the two, weighted by their
// speeds: 24 / 9. That makes the damage 0.1 x 9 x 24 / 9 = 2.4.
TEST_F(DestructibleTest, TwoMovingDestructiblesShareTheDamageOfTheirRelativeSpeed) {
    Destructible* a = MakeDestructible(100.0f, 2.0f);
    Destructible* b = MakeDestructible(100.0f, 4.0f, {3.0f, 0.0f, 0.0f});
    Frames(1);
    a->CachedVelocity = {6.0f, 0.0f};
    b->CachedVelocity = {-3.0f, 0.0f};
    a->OnCollisionEnter2D(ContactWith(a, b->GameObject()));
    // 0.1 x 9 x (6 x 2 + 3 x 4) / 9
    EXPECT_NEAR(a->Health(), 100.0f - 2.4f, 1e-4f);
    // With both at rest the weights add up to zero, so the average has no value; the contact must
    // leave health at 97.6.
    a->CachedVelocity = {};
    b->CachedVelocity = {};
    a->OnCollisionEnter2D(ContactWith(a, b->GameObject()));
    EXPECT_NEAR(a->Health(), 100.0f - 2.4f, 1e-4f);
}

// The pig has 5 health and dies in both cases. A hit of 6 exceeds that health and brings the kill
// effects and the head pop; a hit of exactly 5 kills without them.
TEST_F(DestructibleTest, ABirdsKillingHitOnAPigCallsTheKillEffectsAndSendsAHeadPop) {
    struct Case {
        float factor;  // mass 1, speed 10: damage = factor
        bool killEffects;
    };
    for (const Case& c : {Case{6.0f, true}, Case{5.0f, false}}) {
        Destructible* pig = MakeDestructible(5.0f, 1.0f, {}, "Pig");
        pig->GameObject()->AddComponent<Grubling>();
        Shootable* bird = MakeBird({0.0f, -10.0f, 0.0f}, 1.0f, [&](Shootable& s) {
            s.m_damageFactors->m_woodMultiplier = c.factor;
            s.m_velocityFactors.m_woodMultiplier = 1.0f;
        });
        bird->InitAfterSpawnedInMidair({10.0f, 0.0f});
        Frames(1);
        auto flairs = Record<FlairEventArgs>();
        auto died = Record<DestructibleDiedEventArgs>();
        int32_t killEffects = 0;
        Runtime::Connection hit = bird->DestructibleHit().Subscribe([&](Destructible*, float) { ++killEffects; });
        pig->OnCollisionEnter2D(ContactWith(pig, bird->GameObject()));
        EXPECT_EQ(killEffects, c.killEffects ? 1 : 0) << c.factor;
        ASSERT_EQ(flairs->size(), c.killEffects ? 1u : 0u);
        if (c.killEffects) {
            EXPECT_EQ(flairs->front().Type, FlairType::HeadPop);
            EXPECT_FLOAT_EQ(flairs->front().Delay, 0.0f);
        }
        ASSERT_EQ(died->size(), 1u);
        EXPECT_NE(died->front().Pig, nullptr);
        EXPECT_FLOAT_EQ(pig->Health(), 0.0f);
        // The bird is removed, and a frame is run, so that it takes no part in the next case.
        Engine::Object::Destroy(bird->GameObject());
        Frames(1);
    }
}

// A block remembers the kinematic destructibles it touches and hands them half of the damage it
// takes later. The base's own armour applies to that share.
TEST_F(DestructibleTest, ChainForcePassesHalfOfEachHitToAKinematicDestructibleBelow) {
    Destructible* base = MakeDestructible(100.0f, 1.0f, {0.0f, -5.0f, 0.0f}, "Base");
    base->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    base->m_armor = 1.0f;
    Destructible* block = MakeDestructible(100.0f, 1.0f);
    Engine::GameObject* wall = MakeWall();
    Frames(1);
    // At zero speed this contact deals nothing; it is here to put the base on the block's list.
    block->OnCollisionEnter2D(ContactWith(block, base->GameObject()));  // resting: no speed, no damage
    ASSERT_EQ(block->KinematicCollisions().size(), 1u);
    block->CachedVelocity = {80.0f, 0.0f};
    block->OnCollisionEnter2D(ContactWith(block, wall));  // 8 to the block, 4 - 1 to the base
    EXPECT_FLOAT_EQ(block->Health(), 92.0f);
    EXPECT_FLOAT_EQ(base->Health(), 97.0f);
    // Ending the contact takes the base off the list, so the next hit of 8 on the block leaves the
    // base at 97.
    block->OnCollisionExit2D(ContactWith(block, base->GameObject()));
    EXPECT_TRUE(block->KinematicCollisions().empty());
    block->OnCollisionEnter2D(ContactWith(block, wall));
    EXPECT_FLOAT_EQ(base->Health(), 97.0f);
}

// The bird deals 0.1 x 1 x 60 = 6 to the block, and the half passed on, 3, is more than the base's
// 2 health. The hit signal therefore names the base and not the block, which survives.
TEST_F(DestructibleTest, ABirdsChainHitThatWillKillTheBaseSlowsTheBirdAndIgnoresThePair) {
    Destructible* base = MakeDestructible(2.0f, 1.0f, {0.0f, -5.0f, 0.0f}, "Base");
    base->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Destructible* block = MakeDestructible(100.0f, 1.0f);
    Shootable* bird =
        MakeBird({0.0f, -10.0f, 0.0f}, 1.0f, [](Shootable& s) { s.m_damageFactors->m_woodMultiplier = 1.0f; });
    bird->InitAfterSpawnedInMidair({60.0f, 0.0f});
    Frames(1);
    block->OnCollisionEnter2D(ContactWith(block, base->GameObject()));
    std::vector<Destructible*> killed;
    Runtime::Connection hit = bird->DestructibleHit().Subscribe([&](Destructible* d, float) { killed.push_back(d); });
    block->OnCollisionEnter2D(ContactWith(block, bird->GameObject()));  // 6 to the block, 3 to the base
    EXPECT_EQ(killed, std::vector<Destructible*>{base});
    // Collisions between the block and the dying base are already switched off when the contact
    // call returns.
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(block->GetComponent<Engine::Collider2D>(),
                                                      base->GetComponent<Engine::Collider2D>()));
    EXPECT_TRUE(base->IsDying());
}

// An immunity ends the handling of a contact before anything else happens: no event, no damage,
// and no death even with m_dieOnCollision set.
TEST_F(DestructibleTest, ImmunitiesIgnoreTheWholeContact) {
    Destructible* block = MakeDestructible(100.0f);
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    child->Transform()->SetParent(block->Transform(), false);
    auto* childCollider = child->AddComponent<Engine::BoxCollider2D>();
    block->m_immuneToChildCollisionDamage = true;
    block->m_dieOnCollision = true;
    Engine::GameObject* wall = MakeWall();
    Frames(1);
    auto collided = Record<DestructibleCollidedEventArgs>();
    block->CachedVelocity = {50.0f, 0.0f};
    // The contact names the child's collider as the block's own side, which is what the child
    // immunity looks at.
    block->OnCollisionEnter2D(ContactWith(block, wall, true, childCollider));
    EXPECT_TRUE(collided->empty());
    EXPECT_FALSE(block->IsDying());

    // The first immunity and the death flag are switched off, so the second half depends on
    // m_immuneToShootables alone.
    block->m_immuneToChildCollisionDamage = false;
    block->m_dieOnCollision = false;
    block->m_immuneToShootables = true;
    Shootable* bird =
        MakeBird({0.0f, -10.0f, 0.0f}, 1.0f, [](Shootable& s) { s.m_damageFactors->m_woodMultiplier = 1.0f; });
    bird->InitAfterSpawnedInMidair({60.0f, 0.0f});
    Frames(1);
    // Without the immunity this bird would deal 6, as in the chain hit test.
    block->OnCollisionEnter2D(ContactWith(block, bird->GameObject()));
    EXPECT_TRUE(collided->empty());
    EXPECT_FLOAT_EQ(block->Health(), 100.0f);
}

// The marker on a plain collider prevents the damage. On another destructible the hit still
// counts, 0.1 x 1 x 50 = 5, but in neither case is a collision event sent.
TEST_F(DestructibleTest, ANoDamageColliderIsNotCountedAndHurtsOnlyWhenItIsNotADestructibleOrBird) {
    Destructible* block = MakeDestructible(100.0f);
    Engine::GameObject* glass = MakeWall("Glass");
    glass->AddComponent<NoDamageCollider>();
    Destructible* other = MakeDestructible(100.0f, 1.0f, {3.0f, 0.0f, 0.0f});
    other->GameObject()->AddComponent<NoDamageCollider>();
    Frames(1);
    auto collided = Record<DestructibleCollidedEventArgs>();
    block->CachedVelocity = {50.0f, 0.0f};
    block->OnCollisionEnter2D(ContactWith(block, glass));
    EXPECT_FLOAT_EQ(block->Health(), 100.0f);
    block->OnCollisionEnter2D(ContactWith(block, other->GameObject()));
    EXPECT_FLOAT_EQ(block->Health(), 95.0f);
    EXPECT_TRUE(collided->empty());
    // An unmarked wall is the counter-check: the same speed now sends one event, carrying the
    // velocity of 50.
    block->OnCollisionEnter2D(ContactWith(block, MakeWall()));
    ASSERT_EQ(collided->size(), 1u);
    EXPECT_FLOAT_EQ(collided->front().Velocity, 50.0f);
}

TEST_F(DestructibleTest, ABossObjectInLevelThousandAnnouncesItsJumpOnceAtStart) {
    // Set before the first frame, because the announcement is made when the boss starts.
    run.Info->TotalLevelNumber = 1000;
    auto audioEvents = Record<LevelThousandBossAudioEventArgs>();
    Destructible* boss = MakeDestructible(100.0f);
    boss->m_destructibleMaterial = DestructibleMaterial::Boss;
    // Keeps its default material, so the single event has to come from the boss.
    MakeDestructible(100.0f, 1.0f, {5.0f, 0.0f, 0.0f});  // wood
    // Three frames, not one, to show that the announcement does not repeat.
    Frames(3);
    ASSERT_EQ(audioEvents->size(), 1u);
    EXPECT_EQ(audioEvents->front().EventName, "RoomEvent/BossJump");
    EXPECT_EQ(audioEvents->front().go, boss->GameObject());
}

// The block remembers the mass of 3 it had when it woke. Changes made afterwards, including
// components added at runtime, are undone by Reset.
TEST_F(DestructibleTest, ResetRestoresTheBodyAndRemovesJointsAndAddedComponents) {
    Destructible* block = MakeDestructible(10.0f, 3.0f);
    auto* body = block->GetComponent<Engine::Rigidbody2D>();
    block->GameObject()->AddComponent<Engine::HingeJoint2D>();
    block->GameObject()->AddComponent<GravityZoneAffectee>();
    body->SetMass(7.0f);
    body->SetGravityScale(0.2f);
    block->m_inLauncher = true;
    block->DealDamage(4.0f, false);
    block->Reset();
    // The removed joint and component are looked up after a frame, when their removal has taken
    // effect.
    Frames(1);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->GravityScale(), 1.0f);
    EXPECT_EQ(block->GetComponent<Engine::HingeJoint2D>(), nullptr);
    EXPECT_EQ(block->GetComponent<GravityZoneAffectee>(), nullptr);
    EXPECT_FALSE(block->m_inLauncher);
    EXPECT_FLOAT_EQ(block->Health(), 10.0f);
}

// The floor's top is at 0 and the block's underside starts at 5.5, so it lands after about 1.06 s,
// or 53 frames, at roughly 10.4 units per second. The 80 frames leave room for that.
TEST_F(DestructibleTest, ABlockDroppedOnAFloorTakesTheDamageOfItsCachedVelocity) {
    Engine::Physics2D::SetGravity({0.0f, -9.81f});
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    floor->Transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider2D>()->SetSize({20.0f, 1.0f});
    Destructible* block = MakeDestructible(1000.0f, 4.0f, {0.0f, 6.0f, 0.0f});
    std::vector<float> hits;
    block->AddOnTakeDamageListener([&](float damage) { hits.push_back(damage); });
    auto collided = Record<DestructibleCollidedEventArgs>();
    Frames(80);
    ASSERT_FALSE(collided->empty());
    ASSERT_FALSE(hits.empty());
    EXPECT_GT(collided->front().Velocity, 5.0f);
    // Compared with the velocity in the event, not with a calculated one, since the cached value
    // depends on the frame in which it was sampled.
    EXPECT_NEAR(hits.front(), 0.1f * 4.0f * collided->front().Velocity, 1e-3f);

    // One that the landing kills is gone by the next frame.
    Destructible* fragile = MakeDestructible(1.0f, 4.0f, {3.0f, 6.0f, 0.0f});
    Engine::Ref<Engine::GameObject> fragileObject = fragile->GameObject();
    auto died = Record<DestructibleDiedEventArgs>();
    int32_t frameOfDeath = -1;
    bool thereAtDeath = false;
    // Runs inside the physics contact, where the object must still exist and be active.
    fragile->AddOnDieListener([&](bool) {
        frameOfDeath = Engine::Time::FrameCount();
        thereAtDeath = static_cast<bool>(fragileObject) && fragileObject->ActiveSelf();
    });
    // Stops in the frame of the death, so the single frame that follows is the very next one.
    for (int32_t i = 0; i < 80 && frameOfDeath < 0; ++i) Frames(1);
    ASSERT_GE(frameOfDeath, 0);
    EXPECT_TRUE(thereAtDeath);  // never destroyed inside the contact
    Frames(1);
    EXPECT_FALSE(fragileObject);
    EXPECT_EQ(died->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
