/*
 * Checks the spell that turns a room's blocks into wood, from parsing a block's name to the
 * delayed trigger. The fixture builds ten inactive wood templates and one spell, and MakeBlock
 * adds stone-looking blocks to the room. Wood and stone differ in mesh name and health limit, so a
 * test can tell what a block took over and what it kept. Some tests pass a list of blocks to
 * TurnSomeBlocksToWood, others let the spell find them in the room.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "game/objects/spells/Woodifier.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class WoodifierTest : public ObjectsTest {
protected:
    WoodifierTest() {
        // A fixed seed makes any random choice of blocks the same on each run.
        Engine::Random::InitState(7);
        // Sizes 1 to 10 have a template, named by size and carrying a mesh such as wood10. A block
        // of size 11 therefore finds none.
        for (int32_t size = 1; size <= 10; ++size) {
            Engine::GameObject* wood = Engine::GameObject::Create("Block_Wood_" + std::to_string(size));
            wood->SetActive(false);
            wood->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
                std::make_shared<Engine::Mesh>("wood" + std::to_string(size)));
            auto* destructible = wood->AddComponent<Destructible>();
            // Three damage states with the limits 0.25, 0.5 and 0.75, against the single 0.5 of a
            // test block. Both the values and the lengths differ, so copying can be checked.
            for (int32_t state = 0; state < 3; ++state) {
                destructible->m_damageStates.push_back(
                    {0.25f * static_cast<float>(state + 1), std::make_shared<Engine::Mesh>("cracked"), nullptr});
            }
            templates.emplace_back(wood);
        }
        Engine::GameObject* object = Engine::GameObject::Create("Woodifier");
        spell = object->AddComponent<Woodifier>();
        spell->m_woodBlockTemplates = templates;
        spellObject = object;
    }

    // A block under the room with one damage state of its own.
    Block* MakeBlock(const std::string& name, DestructibleMaterial material = DestructibleMaterial::Rock) {
        // The counter places each new block 3 units further along x, at 100, 103, 106 and so on,
        // so no two blocks of a test start at the same spot.
        Destructible* destructible =
            MakeDestructible(10.0f, 0.0f, {100.0f + 3.0f * static_cast<float>(m_blocks++), 0.0f, 0.0f}, name);
        destructible->m_destructibleMaterial = material;
        destructible->m_damageStates.push_back({0.5f, std::make_shared<Engine::Mesh>("stone crack"), nullptr});
        destructible->GameObject()->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            std::make_shared<Engine::Mesh>("stone"));
        // The tests that pass no list of blocks rely on this parent, as the spell has to find the
        // block through the room.
        destructible->Transform()->SetParent(room.root->Transform(), true);
        return destructible->GameObject()->AddComponent<Block>();
    }
    // Counts by material, not by mesh, because a block can become wood without taking a new look.
    // Each block must have a Destructible.
    static int32_t WoodCount(const std::vector<Block*>& blocks) {
        int32_t count = 0;
        for (const Block* block : blocks) {
            if (block->GetComponent<Destructible>()->DestructibleMaterial() == DestructibleMaterial::Wood) ++count;
        }
        return count;
    }

    std::vector<Engine::Ref<Engine::GameObject>> templates;
    Woodifier* spell = nullptr;
    Engine::Ref<Engine::GameObject> spellObject;
    int32_t m_blocks = 0;
};

// The name would match the template of size 2, so a mesh still called stone shows that a block
// already of wood is left out. The spell object is gone a frame later even though there was
// nothing to change.
TEST_F(WoodifierTest, ARoomOfWoodChangesNothingAndTheSpellStillGoes) {
    Block* block = MakeBlock("Block_Wood_2(Clone)", DestructibleMaterial::Wood);
    spell->m_blocksToAffectPercentage = 1.0f;
    spell->TurnBlocksToWood();
    Frames(1);
    EXPECT_EQ(spellObject.Get(), nullptr);
    EXPECT_EQ(block->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "stone");
}

TEST_F(WoodifierTest, TheShareOfCandidatesIsTruncatedAndCappedAtAllOfThem) {
    struct Case {
        float fraction;
        int32_t candidates;
        int32_t changed;
    };
    // 0.25 of 10 is 2.5 and gives 2; 1.5 of 4 is 6 and is capped at 4; 0.05 of 10 is 0.5 and gives
    // 0; an empty list is accepted and changes nothing.
    for (const Case& c : {Case{0.25f, 10, 2}, Case{1.5f, 4, 4}, Case{0.05f, 10, 0}, Case{1.0f, 0, 0}}) {
        std::vector<Block*> blocks;
        for (int32_t i = 0; i < c.candidates; ++i) blocks.push_back(MakeBlock("Block_Rock_1(Clone)"));
        spell->m_blocksToAffectPercentage = c.fraction;
        spell->TurnSomeBlocksToWood(blocks);
        EXPECT_EQ(WoodCount(blocks), c.changed) << c.fraction << " of " << c.candidates;
    }
}

// Size 10 also shows that both digits are read: with only the first one, the mesh would be wood1.
TEST_F(WoodifierTest, AChangedBlockTakesTheLookAndDamageStatesOfTheWoodOfItsSize) {
    Block* block = MakeBlock("Block_Ice_10(Clone)", DestructibleMaterial::Ice);
    spell->m_blocksToAffectPercentage = 1.0f;
    spell->TurnSomeBlocksToWood({block});
    auto* destructible = block->GetComponent<Destructible>();
    EXPECT_EQ(destructible->DestructibleMaterial(), DestructibleMaterial::Wood);
    EXPECT_EQ(block->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "wood10");
    // The wood has three damage states and the block one. The block keeps its count, and its one
    // entry changes from 0.5 to the wood's first limit, 0.25.
    ASSERT_EQ(destructible->m_damageStates.size(), 1u);  // its own length
    EXPECT_FLOAT_EQ(destructible->m_damageStates[0].m_healthLimit, 0.25f);
}

// Sizes 11 and 12 are numbers, so the pass goes on to the second block, yet no template fits and
// both keep the stone mesh and the 0.5 limit. One name lacks the clone suffix, which makes no
// difference.
TEST_F(WoodifierTest, ASizeWithoutATemplateChangesOnlyTheMaterial) {
    std::vector<Block*> blocks{MakeBlock("Block_Rock_11(Clone)"), MakeBlock("Block_Rock_12")};
    spell->m_blocksToAffectPercentage = 1.0f;
    spell->TurnSomeBlocksToWood(blocks);
    EXPECT_EQ(WoodCount(blocks), 2);
    for (const Block* block : blocks) {
        EXPECT_EQ(block->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "stone");
        EXPECT_FLOAT_EQ(block->GetComponent<Destructible>()->m_damageStates[0].m_healthLimit, 0.5f);
    }
}

// Unlike a size that merely has no template, a name without a number stops the pass. With a share
// of 1 all four blocks are due, but the first one handled gets the material and the other three
// stay rock.
TEST_F(WoodifierTest, ANameWithoutASizeMakesThatBlockWoodAndEndsThePass) {
    std::vector<Block*> blocks;
    for (int i = 0; i < 4; ++i) blocks.push_back(MakeBlock("Block_Rock_Big(Clone)"));
    spell->m_blocksToAffectPercentage = 1.0f;
    spell->TurnSomeBlocksToWood(blocks);
    EXPECT_EQ(WoodCount(blocks), 1);
    for (const Block* block : blocks)
        EXPECT_EQ(block->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "stone");
}

TEST_F(WoodifierTest, TheSizeIsTheNumberAfterTheLastUnderscore) {
    struct Case {
        const char* name;
        int32_t size;
    };
    // Clone suffixes are ignored however many there are, and a name without an underscore is read
    // whole. What remains must be a number from start to end: 2a gives 0, not 2, just like x or
    // nothing at all.
    for (const Case& c : {Case{"Block_Ice_10(Clone)", 10}, Case{"Block_Ice_3(Clone)(Clone)", 3}, Case{"Block_Ice_x", 0},
                          Case{"Block_Ice_", 0}, Case{"7", 7}, Case{"Block_Ice_2a", 0}}) {
        EXPECT_EQ(Woodifier::BlockSizeFromName(c.name), c.size) << c.name;
    }
}

TEST_F(WoodifierTest, TheTriggerHidesTheSpellAndTheBlocksChangeAfterTheDelay) {
    Block* block = MakeBlock("Block_Rock_1(Clone)");
    auto* renderer = spellObject->AddComponent<Engine::MeshRenderer>();
    spell->m_blocksToAffectPercentage = 1.0f;
    spell->m_triggerDelay = 0.5f;
    EXPECT_FLOAT_EQ(spell->m_pushUpFallingSpellForce, 50.0f);
    spell->TriggerSpell();
    // The effects and the hidden renderer are checked before a frame runs, so both have to happen
    // inside TriggerSpell.
    EXPECT_TRUE(spell->HasSpawnedEffects());
    EXPECT_FALSE(renderer->Enabled());
    // The delay of 0.5 has to end after the 20th frame and by the 30th; the block is still rock at
    // the first check and wood at the second, when the spell object is gone too.
    Frames(20);
    EXPECT_EQ(WoodCount({block}), 0);
    Frames(10);
    EXPECT_EQ(WoodCount({block}), 1);
    EXPECT_EQ(spellObject.Get(), nullptr);
}

// A handler registered for the base event type hears both bolt events in the order sent, while the
// recorder for the fired event hears just that one.
TEST_F(WoodifierTest, OnlyTheBoltsEventsReachTheHandlersOfTheSharedBase) {
    std::vector<Engine::GameObject*> heard;
    bus->RegisterHandler<GameStates::GameBaseEventArgs>(std::function<void(const GameStates::GameBaseEventArgs&)>(
        [&](const GameStates::GameBaseEventArgs& e) { heard.push_back(e.SceneObject()); }));
    auto fired = Record<InflaterBoltFiredEventArgs>();
    Engine::GameObject* bolt = Engine::GameObject::Create("Bolt");
    bus->Send(InflaterBoltFiredEventArgs(nullptr, bolt));
    bus->Send(InflaterBoltDestroyedEventArgs(nullptr, bolt));
    // A block's death must not reach the base handler: the list below still has to hold the bolt
    // twice and nothing else.
    MakeBlock("Block_Rock_1(Clone)")->GetComponent<Destructible>()->Die(0.0f, false, false, true);
    EXPECT_EQ(fired->size(), 1u);
    EXPECT_EQ(heard, (std::vector<Engine::GameObject*>{bolt, bolt}));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
