/*
 * Launches the room-wide bird spells one at a time in a small test room and checks whom they
 * affect, when, and how strongly. A test first places pigs, blocks or towers, then builds a spell
 * from a configured template, fires it and steps frames until a state, an event or the loss of the
 * spell's object is reached. Timings are counted in frames of 0.02 s, often with a frame of slack
 * for rounding. Listeners made with Record have to exist before the launch they observe. The last
 * fixture runs the spells through one common check, that a launch makes a single quest report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "engine/Random.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/spells/Aquilor.h"
#include "game/birds/spells/Blizzard.h"
#include "game/birds/spells/Chili.h"
#include "game/birds/spells/Fireworks.h"
#include "game/birds/spells/Lightning.h"
#include "game/birds/spells/Lullaby.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/birds/spells/PigInflater.h"
#include "game/birds/tests/SpellTestSupport.h"
#include "game/level/construction/Tower.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/objects/spells/Woodifier.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Shared by the spell fixtures below; it adds frame counting and a block whose mass and parent can
// be chosen.
class RoomSpellTest : public SpellTest {
protected:
    // Steps frames until `done` or `limit` frames; answers how many ran.
    template <class F>
    int32_t FramesUntil(F done, int32_t limit = 500) {
        // The condition is tested before each frame, so one that already holds answers 0. An
        // answer equal to the limit normally means it was never met, which is why some callers
        // assert that the result is below it.
        int32_t frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // A body of `mass` with a unit box under the room, carrying a Block (and a destructible).
    Engine::Rigidbody2D* BlockBody(Engine::Vector3 position, float mass, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        object->Transform()->SetParent(parent != nullptr ? parent->Transform() : room.root->Transform(), false);
        // Set after the parent, so `position` is a world position whichever parent was given.
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(mass);
        // A sleeping body could miss the small pushes these tests measure, so sleep is ruled out.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        // High enough to survive the hits dealt here, so the damage can be read as the difference
        // from 5000.
        object->AddComponent<Destructible>()->SetHealth(5000.0f);
        object->AddComponent<Block>();
        return body;
    }
};

// ---- the eagle

class AquilorTest : public RoomSpellTest {
protected:
    AquilorCaller* MakeCaller() {
        eagleTemplate = Engine::GameObject::Create("Eagle");
        eagleTemplate->SetActive(false);
        auto* eagle = eagleTemplate->AddComponent<Aquilor>();
        eagle->m_pushDelay = 0.05f;
        eagle->m_pushTimer = 0.1f;
        eagle->m_force = {10.0f, 0.0f};
        // The spell that is launched is the caller; the eagle exists only as this template until
        // the caller places one.
        return MakeSpell<AquilorCaller>([this](AquilorCaller& c) { c.m_aquilorPrefab = eagleTemplate; });
    }
    Engine::GameObject* eagleTemplate = nullptr;
};

TEST_F(AquilorTest, WithoutACurrentRoomNoEagleIsPlacedAndTheCallerStillGoes) {
    MakeCaller();
    Fire();
    // Cleared after the launch but before the first frame, which shows that the caller looks up
    // the room when it triggers and copes with finding none.
    run.room = nullptr;
    Frames(2);
    EXPECT_TRUE(SpellGone());
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<Aquilor>().empty());
}

TEST_F(AquilorTest, TheEagleGivesEveryTowerBodyOneAccelerationThenKillsThePigsThatSurvived) {
    Engine::GameObject* castle = Engine::GameObject::Create("Castle camera");
    castle->Transform()->SetPosition({40.0f, 6.0f, -10.0f});
    // The eagle's place is taken from this transform's x and y. The depth of -10 is not carried
    // over: the eagle is expected at (40, 6, 0).
    room.castleCamera = castle->Transform();
    auto* tower = Engine::GameObject::Create("Tower")->AddComponent<Tower>();
    Engine::Rigidbody2D* light = BlockBody({30.0f, 0.0f, 0.0f}, 1.0f);
    Engine::Rigidbody2D* heavy = BlockBody({35.0f, 0.0f, 0.0f}, 5.0f);
    // The tower's lists are filled by hand, so the push reaches just these two blocks and the pig
    // inside.
    tower->Blocks = {light->GetComponent<Block>(), heavy->GetComponent<Block>()};
    Grubling* inTower = MakePig({45.0f, 0.0f, 0.0f});
    // In the room but in no tower: it stands outside the push, yet has to be dead at the end like
    // the others.
    Grubling* outside = MakePig({60.0f, 0.0f, 0.0f});
    tower->Pigs = {inTower};
    room.towers.push_back(tower);
    MakeCaller();
    Fire();
    Frames(1);
    EXPECT_TRUE(SpellGone());
    auto eagles = Engine::Object::FindObjectsOfType<Aquilor>();
    ASSERT_EQ(eagles.size(), 1u);
    EXPECT_EQ(eagles.front()->Transform()->Position(), Engine::Vector3(40.0f, 6.0f, 0.0f));
    Engine::Rigidbody2D* pigBody = inTower->GetComponent<Engine::Rigidbody2D>();
    // Stops at the first sign of the push; 20 frames are 0.4 s, well beyond the delay of 0.05 s.
    FramesUntil([&] { return light->Velocity().x > 0.0f; }, 20);
    Frames(2);
    EXPECT_GT(light->Velocity().x, 0.0f);
    // The heavy block has five times the mass and still the same speed, so the push has to grow
    // with mass. An equal force would leave it at a fifth of the light one's speed.
    EXPECT_NEAR(heavy->Velocity().x, light->Velocity().x, 1e-3f);
    EXPECT_NEAR(pigBody->Velocity().x, light->Velocity().x, 1e-3f);
    // The dead pigs may be destroyed while the frames run. A Ref then answers null, where the
    // plain pointers would dangle.
    const Engine::Ref<Grubling> towerPig = inTower;
    const Engine::Ref<Grubling> roomPig = outside;
    FramesUntil([] { return Engine::Object::FindObjectsOfType<Aquilor>().empty(); }, 50);
    EXPECT_TRUE(towerPig.Get() == nullptr || !towerPig.Get()->IsPigAlive());
    EXPECT_TRUE(roomPig.Get() == nullptr || !roomPig.Get()->IsPigAlive());
}

// ---- the pig inflater

class PigInflaterTest : public RoomSpellTest {
protected:
    PigInflater* MakeInflater(float fraction) {
        return MakeSpell<PigInflater>([fraction](PigInflater& p) {
            p.m_fractionOfPigsToAffect = fraction;
            // An increase of 0.5 multiplies the scale by 1.5, so the pigs of scale 2 end at 3.
            p.m_sizeIncrease = 0.5f;
            p.m_inflationTime = 0.2f;
            // Matches the layer 8 given to the boxes in the enclosed-pig test; a box on another
            // layer would not count as a block.
            p.m_blockLayerMask = 1 << 8;
        });
    }
};

TEST_F(PigInflaterTest, ChoosesTheRoundedUpShareOfCommonPigsNeverInflatedAndGrowsThemToTheirFullSize) {
    // The fixed seed makes the choice repeatable, but the checks hold whichever two of the four
    // are chosen.
    Engine::Random::InitState(11);
    MakePig<GoldenPig>({10.0f, 0.0f, 0.0f});
    MakePig<BossPig>({12.0f, 0.0f, 0.0f});
    // An ordinary pig, ruled out only because it has been inflated once before.
    MakePig({14.0f, 0.0f, 0.0f})->SetNumberOfTimesInflated(1);
    std::vector<Grubling*> eligible;
    for (int32_t i = 0; i < 4; ++i) {
        Grubling* pig = MakePig({20.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
        pig->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        eligible.push_back(pig);
    }
    // 0.3 x 4 eligible pigs = 1.2, rounded up to 2. Taken over all seven pigs it would be 2.1 and
    // so 3, which means the count also shows that the share is of the eligible ones.
    PigInflater* spell = MakeInflater(0.3f);
    Fire();
    Frames(1);
    ASSERT_EQ(spell->State(), InflaterState::Spin);
    // A copy, because the list is still needed after the spell and its own list are gone.
    const std::vector<Pig*> chosen = spell->PigsToInflate();
    ASSERT_EQ(chosen.size(), 2u);
    for (Pig* pig : chosen) {
        EXPECT_NE(std::find(eligible.begin(), eligible.end(), pig), eligible.end());
        // The count goes up when the pig is chosen, before it has grown.
        EXPECT_EQ(pig->NumberOfTimesInflated(), 1);
    }
    // An exact count from the first Spin frame to the removal, so a change to the length of any
    // phase in between shows up here.
    EXPECT_EQ(FramesUntil([&] { return SpellGone(); }), 25);
    for (Pig* pig : chosen) EXPECT_EQ(pig->Transform()->LocalScale(), Engine::Vector3(3.0f, 3.0f, 3.0f));
    for (Grubling* pig : eligible) {
        if (std::find(chosen.begin(), chosen.end(), pig) == chosen.end()) {
            EXPECT_EQ(pig->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
        }
    }
}

TEST_F(PigInflaterTest, WithNoEligiblePigItVanishesAtTheFirstSpinFrameAndTheShootableDies) {
    MakePig<GoldenPig>({10.0f, 0.0f, 0.0f});
    auto vanished = Record<PigInflaterVanishEventArgs>();
    MakeInflater(1.0f);
    Fire();
    Frames(1);
    // The first frame only brings the spell to its spin; the lack of pigs is reported in the
    // second.
    EXPECT_TRUE(vanished->empty());
    Frames(1);
    EXPECT_EQ(vanished->size(), 1u);
    Frames(2);
    EXPECT_TRUE(SpellGone());
}

TEST_F(PigInflaterTest, APigInsideOneBlockBreaksItAndOneBetweenTwoBlocksIsLeftAlone) {
    // Kinematic, so that the solver does not push them out of the blocks.
    Grubling* enclosed = MakePig({10.0f, 0.0f, 0.0f});
    enclosed->GetComponent<Engine::Rigidbody2D>()->SetIsKinematic(true);
    // The shell is centred on the pig and larger than it, so the pig lies inside a single block.
    Engine::BoxCollider2D* shell = Box({10.0f, 0.0f, 0.0f}, {4.0f, 2.0f});
    shell->GameObject()->SetLayer(8);
    auto* shellHealth = shell->GameObject()->AddComponent<Destructible>();
    shellHealth->SetHealth(5000.0f);
    Grubling* between = MakePig({30.0f, 0.0f, 0.0f});
    between->GetComponent<Engine::Rigidbody2D>()->SetIsKinematic(true);
    Destructible* sides[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        Engine::BoxCollider2D* side = Box({i == 0 ? 28.5f : 31.5f, 0.0f, 0.0f});
        side->GameObject()->SetLayer(8);
        sides[i] = side->GameObject()->AddComponent<Destructible>();
        sides[i]->SetHealth(5000.0f);
    }
    MakeInflater(1.0f);
    Frames(1);
    Fire();
    FramesUntil([&] { return SpellGone(); });
    // The enclosing block loses 1000 of its 5000. The two side blocks must lose nothing, since a
    // pig touching more than one block breaks neither.
    EXPECT_FLOAT_EQ(shellHealth->Health(), 4000.0f);
    EXPECT_FLOAT_EQ(sides[0]->Health(), 5000.0f);
    EXPECT_FLOAT_EQ(sides[1]->Health(), 5000.0f);
    EXPECT_FLOAT_EQ(Health(enclosed), 5000.0f);
    EXPECT_FLOAT_EQ(Health(between), 5000.0f);
}

// ---- the blizzard

TEST_F(RoomSpellTest, TheBlizzardFreezesAfterBothDelaysAndItsGustPushesEveryBlockWithOneForce) {
    Engine::Rigidbody2D* light = BlockBody({20.0f, 0.0f, 0.0f}, 1.0f);
    Engine::Rigidbody2D* heavy = BlockBody({25.0f, 0.0f, 0.0f}, 4.0f);
    auto* convertible = heavy->GameObject()->AddComponent<ConvertibleBlock>();
    // Starts as rock so that the Ice found at the end can only come from the freeze.
    heavy->GetComponent<Destructible>()->m_destructibleMaterial = DestructibleMaterial::Rock;
    auto activated = Record<BlizzardActivatedEventArgs>();
    MakeSpell<Blizzard>([](Blizzard& b) {
        b.GameObject()->AddComponent<MaterialSwitcher>();
        b.m_triggerAfterSeconds = 0.1f;
        b.m_triggerDelay = 0.2f;
        b.m_gustRight = 20.0f;
    });
    Frames(1);
    Fire();
    // 0.1 s is 5 frames; a sixth is allowed because summed frame times may fall just short of the
    // limit.
    const int32_t toTrigger = FramesUntil([&] { return !activated->empty(); });
    EXPECT_GE(toTrigger, 5);
    EXPECT_LE(toTrigger, 6);
    // The second delay starts at the trigger and not at the launch: 0.2 s more is 10 or 11 further
    // frames.
    const int32_t toFreeze = FramesUntil([&] { return SpellGone(); });
    EXPECT_GE(toFreeze, 10);
    EXPECT_LE(toFreeze, 11);
    EXPECT_EQ(convertible->Destructible()->DestructibleMaterial(), DestructibleMaterial::Ice);
    // The force turns into speed only in a physics step, so one more frame is needed before the
    // speeds are read.
    Frames(1);
    ASSERT_GT(light->Velocity().x, 0.0f);
    // One force on masses 1 and 4 gives speeds in the ratio 4 to 1. This is the opposite of the
    // eagle, whose push gives all masses the same speed.
    EXPECT_NEAR(light->Velocity().x, 4.0f * heavy->Velocity().x, 1e-3f);
}

// ---- the chili

class ChiliTest : public RoomSpellTest {
protected:
    Chili* MakeChili(bool withAddon) {
        Engine::GameObject* addon = nullptr;
        if (withAddon) {
            addon = Engine::GameObject::Create("TNT add-on");
            addon->SetActive(false);
            addon->AddComponent<Explosion>();
        }
        return MakeSpell<Chili>([addon](Chili& c) {
            c.m_preSpinTime = 0.02f;
            c.m_spinTime = 0.1f;
            c.m_initialHomingSpeed = 5.0f;
            c.m_maxHomingSpeed = 40.0f;
            c.m_homingSpeedAcceleration = 50.0f;
            // Far longer than any test runs, so an add-on that goes off was set off by its pig's
            // death and not by the timer.
            c.m_pigExplosionDelay = 100.0f;
            c.m_tntAddonPrefab = addon;
        });
    }
    // The add-on is looked up beneath the pig because the chili attaches it there; the answer is
    // null until then.
    static Explosion* AddonOn(Pig* pig) { return pig->GameObject()->GetComponentInChildren<Explosion>(); }
};

TEST_F(ChiliTest, WithOnlyGoldenOrBossPigsTheChiliDiesAfterItsSpin) {
    MakePig<GoldenPig>({10.0f, 10.0f, 0.0f});
    MakePig<BossPig>({14.0f, 10.0f, 0.0f});
    MakeChili(true);
    Fire();
    const int32_t frames = FramesUntil([&] { return SpellGone(); }, 50);
    // Both spin times together are 0.12 s, or 6 frames; the rest is slack for the changes of
    // state.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
}

TEST_F(ChiliTest, ATargetLostInFlightIsReplacedWithoutLosingSpeed) {
    Grubling* first = MakePig({30.0f, 10.0f, 0.0f});
    Grubling* second = MakePig({-30.0f, 10.0f, 0.0f});
    Chili* chili = MakeChili(true);
    Fire();
    FramesUntil([&] { return chili->State() == ChiliState::Homing; });
    Frames(3);
    // Either pig may have been chosen, so the test asks which one and removes that. The casts give
    // both branches the common type Pig*.
    Pig* lost = chili->Target() == first->Transform() ? static_cast<Pig*>(first) : second;
    Pig* other = lost == first ? static_cast<Pig*>(second) : first;
    const float speed = chili->CurrentHomingSpeed();
    // The speed must already be above the starting 5, or a reset on changing target would go
    // unnoticed. At 50 per second squared it gains about 1 a frame.
    ASSERT_GT(speed, 5.0f);
    // Taken out of the room's list as well as the scene, so that the search for a new target
    // cannot meet the destroyed pig.
    room.pigs.erase(std::find(room.pigs.begin(), room.pigs.end(), lost));
    Engine::Object::Destroy(lost->GameObject());
    Frames(2);
    EXPECT_EQ(chili->Target(), other->Transform());
    EXPECT_GE(chili->CurrentHomingSpeed(), speed);
}

TEST_F(ChiliTest, APigDyingFirstSetsTheAddonOffAtOnceAndASilentRemovalSetsNothingOff) {
    for (const bool silently : {false, true}) {
        SCOPED_TRACE(silently);
        // Drops the pig of the previous case, leaving the new one as the only target.
        room.pigs.clear();
        Grubling* pig = MakePig({10.0f, 10.0f, 0.0f});
        pig->GetComponent<Engine::Rigidbody2D>()->SetIsKinematic(true);  // not pushed away by the chili
        auto died = Record<ChiliSpellDiedEventArgs>();
        Chili* chili = MakeChili(true);
        Fire();
        ASSERT_LT(FramesUntil([&] { return chili->State() == ChiliState::Done; }, 100), 100);
        Explosion* addon = AddonOn(pig);
        ASSERT_NE(addon, nullptr);
        EXPECT_FALSE(addon->HasExploded());
        pig->Destructible()->Die(0.0f, false, silently, false);
        // No frame runs between the death and this check: the add-on has to go off within the call
        // to Die.
        EXPECT_EQ(addon->HasExploded(), !silently);
        EXPECT_EQ(died->size(), silently ? 0u : 1u);
        Frames(1);
        EXPECT_EQ(SpellGone(), !silently);
        // After a silent removal the spell is still there and has to be destroyed by hand, or it
        // would run on into later frames.
        if (!SpellGone()) Engine::Object::Destroy(spellObject.Get());
        Frames(2);
    }
}

// ---- fireworks

class FireworksTest : public RoomSpellTest {
protected:
    Level::TowerSlot* Slot(Level::TowerType type) {
        Engine::GameObject* object = Engine::GameObject::Create("Tower slot");
        auto* slot = object->AddComponent<Level::TowerSlot>();
        slot->m_towerType = type;
        return slot;
    }
    Destructible* Wooden(Level::TowerSlot* slot, float height,
                         DestructibleMaterial material = DestructibleMaterial::Wood) {
        Engine::Rigidbody2D* body = BlockBody({100.0f + height, height, 0.0f}, 1.0f, slot->GameObject());
        // Kinematic, so each block keeps the height by which it is ranked.
        body->SetIsKinematic(true);
        auto* destructible = body->GetComponent<Destructible>();
        destructible->m_destructibleMaterial = material;
        return destructible;
    }
    Fireworks* MakeFireworks() {
        return MakeSpell<Fireworks>([](Fireworks& f) {
            f.m_triggerAfterSeconds = 0.02f;
            f.m_rotationSpeed = 0.2f;
            f.m_flyAcceleration = 10.0f;
            f.m_damage = 10;
            f.m_damageTime = 0.3f;
            f.m_timeOutsideScreenBeforeDestroy = 0.1f;
        });
    }
};

TEST_F(FireworksTest, HitsTheThreeHighestWoodenBlocksOfGroundedTowersInOrderThenGoes) {
    Level::TowerSlot* grounded = Slot(Level::TowerType::Small);
    std::vector<Destructible*> wood;
    // wood[i] stands at height i + 1, so wood[2] to wood[4] are the blocks at heights 3, 4 and 5.
    for (int32_t height = 1; height <= 5; ++height) wood.push_back(Wooden(grounded, static_cast<float>(height)));
    // The rock at 9 and the floating tower's wood at 12 are both higher than any eligible block,
    // so ranking by height alone would choose them.
    Destructible* rock = Wooden(grounded, 9.0f, DestructibleMaterial::Rock);
    Destructible* floating = Wooden(Slot(Level::TowerType::Floating), 12.0f);
    auto exploded = Record<FireworksExplodeEventArgs>();
    Fireworks* fireworks = MakeFireworks();
    // The list runs from the lowest of the three to the highest, and the hits below follow the
    // same order.
    EXPECT_EQ(fireworks->ChooseBlocks(), (std::vector<Destructible*>{wood[2], wood[3], wood[4]}));
    Fire();
    FramesUntil([&] { return !exploded->empty(); });
    ASSERT_EQ(fireworks->CurrentState(), Fireworks::State::DealDamage);
    // Each hit comes m_damageTime / 3 (5 frames) after the one before.
    for (Destructible* expected : {wood[2], wood[3], wood[4]}) {
        const int32_t frames = FramesUntil([&] { return expected->Health() < 5000.0f; }, 20);
        EXPECT_GE(frames, 4);
        EXPECT_LE(frames, 6);
        // Each block is hit once and keeps 3990. The loss is 1000 more than the m_damage of 10.
        EXPECT_FLOAT_EQ(expected->Health(), 5000.0f - 1010.0f);
    }
    Frames(1);
    EXPECT_TRUE(SpellGone());
    for (Destructible* untouched : {wood[0], wood[1], rock, floating}) EXPECT_FLOAT_EQ(untouched->Health(), 5000.0f);
}

TEST_F(FireworksTest, WithNoWoodenBlockTheObjectGoesInTheFrameOfTheExplosion) {
    Wooden(Slot(Level::TowerType::Small), 3.0f, DestructibleMaterial::Ice);
    auto exploded = Record<FireworksExplodeEventArgs>();
    MakeFireworks();
    Fire();
    FramesUntil([&] { return !exploded->empty(); });
    ASSERT_EQ(exploded->size(), 1u);
    // Checked with no further frame: having nothing to hit, the spell skips the 0.3 s of damage.
    EXPECT_TRUE(SpellGone());
}

TEST_F(FireworksTest, ARocketThatTurnsAtOnceFliesStraightUpButForItsAccelerationsDrift) {
    Fireworks* fireworks = MakeSpell<Fireworks>([](Fireworks& f) {
        f.m_triggerAfterSeconds = 0.02f;
        f.m_rotationSpeed = 4.0f;  // more than half a turn: the flight is straight up after every turn
        f.m_flyAcceleration = 10.0f;
        // Keeps the rocket alive however far it flies while its steps are being measured.
        f.m_timeOutsideScreenBeforeDestroy = 100.0f;
    });
    Fire();
    FramesUntil([&] { return fireworks->CurrentState() == Fireworks::State::FlyUp; });
    // Leaves out the first frames of the climb, so that only settled flight is compared.
    Frames(2);
    // The acceleration adds the same amount to x and z each frame; the turn takes both out again.
    for (int32_t frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        const Engine::Vector3 before = fireworks->Transform()->Position();
        Frames(1);
        const Engine::Vector3 step = fireworks->Transform()->Position() - before;
        EXPECT_GT(step.y, 0.0f);
        EXPECT_GT(step.x, 0.0f);
        // The sideways drift is the acceleration's alone, so x and z must agree in each single
        // frame.
        EXPECT_NEAR(step.z, step.x, 1e-4f);
    }
}

// ---- every spell

class EverySpellTest : public RoomSpellTest {
protected:
    // Launches a spell of type T, runs it until its object is gone and answers its quest reports.
    template <class T>
    size_t ReportsOfALaunch(const std::function<void(T&)>& configure = {}) {
        // Reports of earlier launches are dropped, so the answer counts this launch only.
        quests->calls.clear();
        MakeSpell<T>(configure);
        Frames(1);
        Fire();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The type name tells which spell ran out of frames.
        EXPECT_LT(FramesUntil([&] { return SpellGone(); }, 400), 400) << typeid(T).name();
        return quests->calls.size();
    }
};

TEST_F(EverySpellTest, EachSpellTriggersOnceAndCountsOneUse) {
    // A golden pig is no target for the inflater or the chili, so both take their path without a
    // victim and must still report their use.
    MakePig<GoldenPig>({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(ReportsOfALaunch<Lightning>(), 1u);
    EXPECT_EQ(ReportsOfALaunch<Lullaby>(), 1u);
    EXPECT_EQ(ReportsOfALaunch<Woodifier>(), 1u);
    // Equal bounds fix the number of ducks at 2, and the short interval keeps the run well within
    // the 400 frames.
    EXPECT_EQ(ReportsOfALaunch<MagicDuck>([](MagicDuck& d) {
                  d.m_minNumberOfDucks = 2;
                  d.m_maxNumberOfDucks = 2;
                  d.m_spawnIntervall = 0.05f;
              }),
              1u);
    EXPECT_EQ(ReportsOfALaunch<AquilorCaller>(), 1u);
    EXPECT_EQ(ReportsOfALaunch<PigInflater>([](PigInflater& p) { p.m_fractionOfPigsToAffect = 1.0f; }), 1u);
    EXPECT_EQ(ReportsOfALaunch<Blizzard>([](Blizzard& b) { b.m_triggerDelay = 0.1f; }), 1u);
    EXPECT_EQ(ReportsOfALaunch<Chili>([](Chili& c) { c.m_spinTime = 0.1f; }), 1u);
    // Strong acceleration and a short wait off screen end the flight soon; there are no wooden
    // blocks here to hit.
    EXPECT_EQ(ReportsOfALaunch<Fireworks>([](Fireworks& f) {
                  f.m_flyAcceleration = 10.0f;
                  f.m_timeOutsideScreenBeforeDestroy = 0.05f;
              }),
              1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
