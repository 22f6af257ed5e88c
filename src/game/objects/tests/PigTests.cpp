/*
 * Checks when the pig kinds die, which other deaths follow, and what the death events report. The
 * fixture places a slingshot at x 0 and records deaths before a pig exists, so the totals cover
 * the whole test. Calls to KillPig take effect at once, without a frame in between, and the boss
 * tests rely on this when they compare states directly after the call. Frames are 0.02 s long.
 */
#include <gtest/gtest.h>

#include "engine/rendering/Renderer.h"
#include "game/level/Slingshot.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class PigTest : public ObjectsTest {
protected:
    PigTest() {
        objectsRoom.slingshot = MakeSlingshot();  // at x 0
        died = Record<DestructibleDiedEventArgs>();
    }
    std::shared_ptr<std::vector<DestructibleDiedEventArgs>> died;
};

// The limit is 2 s in total. The first visit uses 1.5 s and leaves 0.5 s, the stay on the right
// uses nothing, and the second visit passes the limit between 0.4 and 0.6 s. A pig exactly level
// with the slingshot does not count as left of it and keeps its full time.
TEST_F(PigTest, TimeLeftOfTheSlingshotAddsUpOverVisitsAndNeverResets) {
    Grubling* pig = MakePig<Grubling>(-1.0f);
    Grubling* onTheLine = MakePig<Grubling>(0.0f);
    Frames(75);  // 1.5 s left of it
    EXPECT_TRUE(died->empty());
    pig->Transform()->SetPosition({1.0f, 0.0f, 0.0f});
    Frames(100);  // 2 s to the right: no time lost
    EXPECT_TRUE(died->empty());
    EXPECT_NEAR(pig->DeathTimerAfterFallingLeftOfSlingshot(), 0.5f, 1e-4f);
    pig->Transform()->SetPosition({-1.0f, 0.0f, 0.0f});
    Frames(20);  // 0.4 s of the second visit
    EXPECT_TRUE(died->empty());
    Frames(10);  // 0.6 s
    ASSERT_EQ(died->size(), 1u);
    EXPECT_EQ(died->front().Pig, static_cast<IPig*>(pig));
    EXPECT_FALSE(died->front().DeathFromFalling);
    EXPECT_FLOAT_EQ(onTheLine->DeathTimerAfterFallingLeftOfSlingshot(), Pig::kDeathTimeLeftOfSlingshot);
    EXPECT_TRUE(onTheLine->IsPigAlive());
}

TEST_F(PigTest, BossAndGoldenPigsSurviveTheSlingshotTimer) {
    BossPig* boss = MakePig<BossPig>(-5.0f);
    GoldenPig* golden = MakePig<GoldenPig>(-5.0f);
    // Four seconds, twice the time that kills a common pig.
    Frames(200);
    EXPECT_TRUE(boss->IsPigAlive());
    EXPECT_TRUE(golden->IsPigAlive());
    EXPECT_TRUE(died->empty());
}

TEST_F(PigTest, AGoldenPigDiesOnlyFromDamage) {
    GoldenPig* golden = MakePig<GoldenPig>(5.0f, 10.0f);
    BossPig* boss = MakePig<BossPig>(6.0f);
    Frames(1);
    golden->KillPig(0.0f, false);  // as a spell or a kill zone would
    // This is the only boss, so its death sets off the killing of other pigs, and the golden pig
    // has to be left out of that too.
    boss->KillPig(0.0f, false);    // the boss's death kills the common pigs
    Frames(2);
    EXPECT_TRUE(golden->IsPigAlive());
    golden->Destructible()->DealDamage(10.0f, true);
    EXPECT_FALSE(golden->IsPigAlive());
    // The boss's death and then the golden pig's; the ignored KillPig added none.
    ASSERT_EQ(died->size(), 2u);
    EXPECT_EQ(died->back().Pig, static_cast<IPig*>(golden));
}

// Two bosses show that the first death has no effect on the others while a second boss lives. The
// first death makes one event; the second adds its own, the common pig's and the quantum pig's,
// for four in all.
TEST_F(PigTest, TheLastBossDeathKillsEveryCommonAndQuantumPig) {
    BossPig* first = MakePig<BossPig>(5.0f);
    BossPig* second = MakePig<BossPig>(6.0f);
    Grubling* common = MakePig<Grubling>(7.0f);
    QuantumPig* quantum = MakePig<QuantumPig>(8.0f);
    GoldenPig* golden = MakePig<GoldenPig>(9.0f);
    Frames(1);
    EXPECT_TRUE(first->IsBossPig());
    EXPECT_FALSE(quantum->IsBossPig());

    first->KillPig(0.0f, false);
    EXPECT_FALSE(first->IsPigAlive());
    EXPECT_TRUE(common->IsPigAlive());
    EXPECT_TRUE(quantum->IsPigAlive());
    EXPECT_EQ(died->size(), 1u);

    second->KillPig(0.0f, false);
    EXPECT_FALSE(common->IsPigAlive());
    EXPECT_FALSE(quantum->IsPigAlive());
    EXPECT_TRUE(golden->IsPigAlive());
    EXPECT_EQ(died->size(), 4u);
}

TEST_F(PigTest, ADestroyedBossNoLongerListensToItsDestructible) {
    BossPig* boss = MakePig<BossPig>(5.0f);
    Grubling* common = MakePig<Grubling>(6.0f);
    Frames(1);
    // Fetched first, since it is reached through the boss. Destroying the component leaves its
    // object and the destructible in place.
    Destructible* destructible = boss->Destructible();
    Engine::Object::DestroyImmediate(boss);
    // The boss was listed first; its entry would now point to a destroyed component.
    objectsRoom.pigs.erase(objectsRoom.pigs.begin());
    // Were the boss still listening, this would count as the last boss's death and kill the common
    // pig.
    destructible->Die(0.0f, false, false, true);
    EXPECT_TRUE(common->IsPigAlive());
}

TEST_F(PigTest, KillingADyingPigSendsNoSecondDeath) {
    Grubling* pig = MakePig<Grubling>(5.0f);
    Frames(1);
    pig->KillPig(3.0f, true);
    pig->KillPig(0.0f, false);
    // The event keeps the first call's values, damage 3 and a fall; the second call's 0 and false
    // must not show up.
    ASSERT_EQ(died->size(), 1u);
    EXPECT_FLOAT_EQ(died->front().DamageOnKillingBlow, 3.0f);
    EXPECT_TRUE(died->front().DeathFromFalling);
}

TEST_F(PigTest, FreezeAndHideStopsTheBodyAndHidesEveryRenderer) {
    Grubling* walking = MakePig<Grubling>(5.0f, 10.0f, 1.0f);
    // Made without a mass, so it has no body, and freezing must cope with that.
    Grubling* bodiless = MakePig<Grubling>(8.0f);
    std::vector<Engine::Renderer*> renderers;
    for (Grubling* pig : {walking, bodiless}) {
        Engine::GameObject* child = Engine::GameObject::Create("Visual");
        child->Transform()->SetParent(pig->Transform(), false);
        renderers.push_back(child->AddComponent<Engine::MeshRenderer>());
        // One renderer on a child and one on the pig itself, so hiding must reach both levels.
        renderers.push_back(pig->GameObject()->AddComponent<Engine::MeshRenderer>());
    }
    auto* body = walking->GetComponent<Engine::Rigidbody2D>();
    body->SetVelocity({3.0f, 4.0f});
    body->SetAngularVelocity(90.0f);

    walking->FreezeAndHide(true);
    bodiless->FreezeAndHide(true);
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->Velocity(), Engine::Vector2::Zero());
    EXPECT_FLOAT_EQ(body->AngularVelocity(), 0.0f);
    for (const auto* renderer : renderers) EXPECT_FALSE(renderer->Enabled());

    walking->FreezeAndHide(false);
    bodiless->FreezeAndHide(false);
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
    for (const auto* renderer : renderers) EXPECT_TRUE(renderer->Enabled());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
