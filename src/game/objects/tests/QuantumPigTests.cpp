/*
 * Covers how a quantum pig gets its effect, which room item it links to, and how a death passes
 * along that link. A pig is set up inactive in the room, initialised against the room's current
 * lists and only then listed, so its order number is the count of quantum pigs spawned before it.
 * That number selects the effect, and without an effect there is no link. Deaths are counted per
 * destructible from recorded events, and a linked death follows one second, or 50 frames, later.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/level/construction/Tower.h"
#include "game/objects/pigs/QuantumPig.h"
#include "game/objects/props/Prop.h"
#include "game/objects/tests/ObjectsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Plain lists that tests fill directly. Assigning a new room empties them between table cases;
// items of earlier cases may still exist, but they are no longer candidates.
class QuantumRoom final : public FakeRoom {
public:
    std::vector<Pig*> pigs;
    std::vector<Tower*> towers;
    std::vector<TNTBlock*> tnt;
    const std::vector<Pig*>& Pigs() const override { return pigs; }
    const std::vector<Tower*>& Towers() const override { return towers; }
    const std::vector<TNTBlock*>& TntBlocks() const override { return tnt; }
};

class QuantumPigTest : public ObjectsTest {
protected:
    QuantumPigTest() {
        died = Record<DestructibleDiedEventArgs>();
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Effect" + std::to_string(i));
            // Inactive, as these serve as templates: a pig shows a copy of one, recognisable by
            // its Clone suffix.
            object->SetActive(false);
            effects.push_back(object->AddComponent<QuantumPigEffect>());
        }
    }

    // An inactive template of an item kind.
    RoomItem* Kind(int32_t id) {
        Engine::GameObject* object = Engine::GameObject::Create("Kind" + std::to_string(id));
        object->SetActive(false);
        auto* block = object->AddComponent<Block>();
        block->m_id = id;
        return block;
    }
    template <class T>
    T* Item(int32_t id) {
        // Held inactive until id and health are set, so the components come to life with their
        // final values.
        Engine::GameObject* object = Engine::GameObject::Create("Item");
        object->SetActive(false);
        auto* item = object->AddComponent<T>();
        item->m_id = id;
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        object->SetActive(true);
        return item;
    }
    // The order of the arguments and of the calls is what the search sees: items within a tower,
    // then towers within the room.
    Tower* MakeTower(std::vector<Block*> blocks, std::vector<Prop*> props = {}) {
        auto* tower = Engine::GameObject::Create("Tower")->AddComponent<Tower>();
        for (Block* block : blocks) tower->Blocks.emplace_back(block);
        for (Prop* prop : props) tower->Props.emplace_back(prop);
        quantumRoom.towers.push_back(tower);
        return tower;
    }
    // The box goes into the room's TNT list and into no tower, so it can be found through that
    // list alone.
    Block* Tnt(int32_t id) {
        Block* box = Item<Block>(id);
        quantumRoom.tnt.push_back(box->GameObject()->AddComponent<TNTBlock>());
        return box;
    }
    // A quantum pig ranking the ids given, first highest, initialised into the room and listed.
    QuantumPig* Spawn(std::vector<int32_t> ranking, const std::function<void(QuantumPig&)>& beforeInit = {}) {
        auto list = std::make_shared<QuantumPigAffinityList>();
        // Priorities count down from the list's length: a ranking of {5, 4} gives id 5 priority 2
        // and id 4 priority 1.
        int32_t priority = static_cast<int32_t>(ranking.size());
        for (int32_t id : ranking) list->m_blocks.push_back({Kind(id), priority--});
        QuantumPig* pig = MakePig<QuantumPig>(0.0f);
        // MakePig has listed the pig in the other room; it belongs to the quantum room here.
        objectsRoom.pigs.pop_back();
        pig->m_affinityList = list;
        for (QuantumPigEffect* effect : effects) pig->m_quantumEffect.emplace_back(effect);
        // Runs after list and effects are assigned but before Init, so a test can still change
        // either or set a link beforehand.
        if (beforeInit) beforeInit(*pig);
        pig->Init(&quantumRoom);
        // Listed after Init on purpose: during Init the room holds just the earlier pigs, so the
        // first gets index 0 and the second 1. Listing it sooner would change what Init sees.
        quantumRoom.pigs.push_back(pig);
        return pig;
    }
    static RoomItem* LinkedItem(const QuantumPig* pig) {
        return pig->LinkedObject() != nullptr ? pig->LinkedObject()->GetComponent<RoomItem>() : nullptr;
    }
    // Compares addresses only: the destructible may be gone.
    int32_t Deaths(const Destructible* destructible) const {
        int32_t n = 0;
        for (const auto& e : *died) n += e.Sender == destructible ? 1 : 0;
        return n;
    }

    QuantumRoom quantumRoom;
    std::vector<QuantumPigEffect*> effects;
    std::shared_ptr<std::vector<DestructibleDiedEventArgs>> died;
};

// Both pigs want id 7. The first takes block a, and the second must pass over it as already linked
// and take b. Pig and block each carry an effect copy, at 0.6 scale on the pig and full scale on
// the block.
TEST_F(QuantumPigTest, QuantumPigsTakeTheEffectOfTheirOrderAndDifferentObjects) {
    Block* a = Item<Block>(7);
    Block* b = Item<Block>(7);
    MakeTower({a, b});
    QuantumPig* first = Spawn({7});
    QuantumPig* second = Spawn({7});
    EXPECT_EQ(first->GetQuantumPigIndex(), 1);  // counted among the room's others now
    ASSERT_NE(first->InstanceEffect(), nullptr);
    ASSERT_NE(second->InstanceEffect(), nullptr);
    EXPECT_EQ(first->InstanceEffect()->GameObject()->Name(), "Effect0(Clone)");
    EXPECT_EQ(second->InstanceEffect()->GameObject()->Name(), "Effect1(Clone)");
    EXPECT_EQ(first->InstanceEffect()->Transform()->Parent(), first->Transform());
    EXPECT_EQ(first->InstanceEffect()->Transform()->LocalScale(), Engine::Vector3::One() * 0.6f);
    EXPECT_EQ(LinkedItem(first), a);
    EXPECT_EQ(LinkedItem(second), b);
    EXPECT_EQ(a->GetComponent<QuantumPigLinkedObject>()->LinkedPig(), first);
    ASSERT_NE(b->GetComponent<QuantumPigLinkedObject>()->InstanceEffect(), nullptr);
    EXPECT_EQ(b->GetComponent<QuantumPigLinkedObject>()->InstanceEffect()->Transform()->LocalScale(),
              Engine::Vector3::One());
}

// Rank decides first: with {5, 4} the block of id 5 wins although the TNT box of id 4 comes
// earlier in the room. With {99, 5, 3} nothing has id 99, so 5 is next. Position matters just
// between items of the same id.
TEST_F(QuantumPigTest, TheBestRankedIdPresentWinsAndEqualsGoTntThenBlocksThenPropsInTowerOrder) {
    struct Case {
        const char* name;
        std::vector<int32_t> ranking;
        int expected;  // index into the items below
    };
    const Case cases[] = {
        {"top id missing", {99, 5, 3}, 1}, {"tnt before blocks", {4}, 0},         {"block before prop", {3}, 2},
        {"earlier tower first", {5}, 1},   {"rank before room order", {5, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quantumRoom = QuantumRoom();
        Block* box = Tnt(4);
        Block* first5 = Item<Block>(5);
        Block* block3 = Item<Block>(3);
        Block* later5 = Item<Block>(5);
        // Together with later5 and prop3 a rival that shares its id with an expected winner and
        // must lose to it.
        Block* block4 = Item<Block>(4);
        Prop* prop3 = Item<Prop>(3);
        MakeTower({first5, block3}, {prop3});
        MakeTower({later5, block4});
        RoomItem* items[] = {box, first5, block3};
        QuantumPig* pig = Spawn(c.ranking);
        EXPECT_EQ(LinkedItem(pig), items[c.expected]);
    }
}

TEST_F(QuantumPigTest, ALinkGivenByConstructionIsKept) {
    Block* favourite = Item<Block>(1);
    Block* given = Item<Block>(2);
    MakeTower({favourite, given});
    // The ranking alone would pick the favourite; the link made before Init has to win and leave
    // the favourite untouched.
    QuantumPig* pig = Spawn({1}, [&](QuantumPig& p) { p.CreateLinkedObjectComponent(given); });
    EXPECT_EQ(LinkedItem(pig), given);
    EXPECT_EQ(given->GetComponent<QuantumPigLinkedObject>()->LinkedPig(), pig);
    EXPECT_EQ(favourite->GetComponent<QuantumPigLinkedObject>(), nullptr);
}

TEST_F(QuantumPigTest, APigWithoutAnEffectOrACandidateStaysUnlinkedAndDiesAlone) {
    Block* a = Item<Block>(7);
    Block* b = Item<Block>(7);
    Block* c = Item<Block>(7);
    MakeTower({a, b, c});
    Spawn({7});
    Spawn({7});
    // Third in order with two effects to choose from, so it gets none and must leave block c free,
    // though c matches its ranking.
    QuantumPig* third = Spawn({7});
    Block* spare = Item<Block>(7);
    MakeTower({spare});
    QuantumPig* stranger = Spawn({42}, [&](QuantumPig& p) {
        // This pig has index 3. Growing the list to three entries leaves index 2 empty, and the
        // effect added next lands at index 3.
        p.m_quantumEffect.resize(3);
        p.m_quantumEffect.emplace_back(effects[0]);
    });
    EXPECT_EQ(third->InstanceEffect(), nullptr);
    EXPECT_EQ(third->LinkedObject(), nullptr);
    EXPECT_EQ(c->GetComponent<QuantumPigLinkedObject>(), nullptr);
    ASSERT_NE(stranger->InstanceEffect(), nullptr);  // an effect, but no id of its list in the room
    EXPECT_EQ(stranger->LinkedObject(), nullptr);
    Frames(1);
    const Destructible* thirdDestructible = third->Destructible();
    third->KillPig(0.0f, false);
    // 1.2 s, past the delay after which a linked object would have died.
    Frames(60);
    EXPECT_EQ(Deaths(thirdDestructible), 1);
    EXPECT_EQ(Deaths(c->GetComponent<Destructible>()), 0);
}

// The link works in both directions, and the death that is passed on must not come back: the end
// that died first is still counted once. An absorbed block is left alone.
TEST_F(QuantumPigTest, EitherEndsDeathKillsTheOtherOneSecondLaterWithScoreUnlessAbsorbed) {
    struct Case {
        const char* name;
        bool killPig;
        bool absorbed;
        int pigDeaths;
        int blockDeaths;
    };
    const Case cases[] = {
        {"block dies", false, false, 1, 1},
        {"pig dies", true, false, 1, 1},
        {"pig dies while its block is absorbed", true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quantumRoom = QuantumRoom();
        // Deaths are matched by address, so old events must go before new destructibles might
        // reuse one.
        died->clear();
        Block* block = Item<Block>(7);
        MakeTower({block});
        QuantumPig* pig = Spawn({7});
        ASSERT_EQ(LinkedItem(pig), block);
        Frames(1);
        if (c.absorbed) block->GameObject()->AddComponent<Absorbable>();
        // Both pointers are taken while the two ends exist; afterwards they serve as addresses to
        // compare.
        Destructible* pigDestructible = pig->Destructible();
        Destructible* blockDestructible = block->GetComponent<Destructible>();
        (c.killPig ? pigDestructible : blockDestructible)->Die(0.0f, false, false, true);
        // Just short of the one second delay; the ten frames after it reach 1.1 s.
        Frames(45);  // 0.9 s
        EXPECT_EQ(Deaths(c.killPig ? blockDestructible : pigDestructible), 0);
        Frames(10);
        EXPECT_EQ(Deaths(pigDestructible), c.pigDeaths);
        EXPECT_EQ(Deaths(blockDestructible), c.blockDeaths);
        Frames(5);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
