// The polymorph blast's replacement of a bird and the material switcher's block conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Bomb.h"
#include "game/birds/tests/PowerTestSupport.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/ILevelObjectPool.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/level/objects/PolymorphBlast.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// ---- polymorph blast -----------------------------------------------------------------------

class PolymorphBlastTest : public PowerTest {
protected:
    // Builds a blast with one inactive prop for each threshold. The list is filled before
    // activation, and the blast stands at (3, 1), where a replacement is later expected.
    PolymorphBlast* Blast(std::vector<int32_t> thresholds) {
        Engine::GameObject* object = Engine::GameObject::Create("Blast");
        object->SetActive(false);
        object->Transform()->SetPosition({3.0f, 1.0f, 0.0f});
        object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* blast = object->AddComponent<PolymorphBlast>();
        for (int32_t threshold : thresholds) {
            Engine::GameObject* prop = Engine::GameObject::Create("Prop");
            prop->SetActive(false);
            prop->AddComponent<Engine::Rigidbody2D>();
            blast->m_assetsToSpawn.push_back({prop, threshold});
        }
        object->SetActive(true);
        return blast;
    }
};

TEST_F(PolymorphBlastTest, TheThresholdsAreComparedOneByOneWithTheRoll) {
    PolymorphBlast* blast = Blast({600, 1000});
    const auto* first = &blast->m_assetsToSpawn[0];
    const auto* second = &blast->m_assetsToSpawn[1];
    struct Case {
        int32_t roll;
        const PolymorphBlastAssetToSpawn* picked;
    };
    // The first entry whose threshold is above the roll wins. 599 is below 600 and picks the
    // first; 600 is not, so it goes on to 1000 and picks the second. Thresholds are therefore
    // upper limits in list order, not weights to be added up.
    for (const Case& c : {Case{0, first}, Case{599, first}, Case{600, second}, Case{999, second}}) {
        EXPECT_EQ(blast->Pick(c.roll), c.picked) << c.roll;
    }
    // Roll 0 is not below threshold 0, so such an entry cannot be picked and the result is null.
    EXPECT_EQ(Blast({0})->Pick(0), nullptr);
}

TEST_F(PolymorphBlastTest, ABirdIsReplacedByAnObjectThatKeepsItsVelocityOrJustVanishes) {
    struct Case {
        int32_t threshold;
        bool replaced;
    };
    // With rolls from 0 to 999, threshold 1000 is picked whatever the roll and 0 is not picked at
    // all, so both outcomes are certain despite the random draw.
    for (const Case& c : {Case{1000, true}, Case{0, false}}) {
        Shootable* bird = MakeBird({2.0f, 1.0f, 0.0f});
        bird->InitAfterSpawnedInMidair({10.0f, 2.0f});
        PolymorphBlast* blast = Blast({c.threshold});
        // The recorders are made anew in each round, so the counts start from zero.
        auto deaths = Record<ShootableDiedEventArgs>();
        auto completed = Record<PolymorphCompletedEventArgs>();
        blast->OnTriggerEnter2D(*bird->Collider2D());
        ASSERT_EQ(deaths->size(), 1u);
        // The bird dies silently in both rounds, whether or not something takes its place.
        EXPECT_TRUE(deaths->front().SilentDeath);
        ASSERT_EQ(completed->size(), c.replaced ? 1u : 0u);
        // Without a replacement no completion event was sent, and front() on the empty list would
        // be undefined.
        if (!c.replaced) continue;
        EXPECT_EQ(completed->front().Shootable, bird);
        Engine::GameObject* replacement = completed->front().SceneObject();
        ASSERT_NE(replacement, nullptr);
        // The replacement appears at the blast's position (3, 1), not at the bird's (2, 1).
        EXPECT_EQ(replacement->Transform()->Position(), Engine::Vector3(3.0f, 1.0f, 0.0f));
        // An exact comparison works because no frame runs between giving the bird its velocity and
        // the contact, so gravity has not changed it.
        EXPECT_EQ(replacement->GetComponent<Engine::Rigidbody2D>()->Velocity(), Engine::Vector2(10.0f, 2.0f));
        EXPECT_EQ(replacement->Transform()->Parent(), room.Transform());
    }
}

TEST_F(PolymorphBlastTest, ABombBirdIsDefusedSoItVanishesWithoutExploding) {
    Shootable* bird = nullptr;
    // The bird gets an Explosion as well, so it has the means to explode and the empty recorder
    // below says something.
    Bomb* bomb = BirdWithPower<Bomb>(bird, [](Engine::GameObject& object, Bomb&) { object.AddComponent<Explosion>(); });
    bird->InitAfterSpawnedInMidair({4.0f, 0.0f});
    auto explosions = Record<ExplosionEventArgs>();
    Blast({1000})->OnTriggerEnter2D(*bird->Collider2D());
    // No frame runs after the contact. The flag shows the state the bomb is left in, and the empty
    // recorder that the contact itself set nothing off.
    EXPECT_TRUE(bomb->IsDefused());
    EXPECT_TRUE(explosions->empty());
}

// ---- material switcher ---------------------------------------------------------------------

class RecordingPool final : public ILevelObjectPool {
public:
    // The pool holds nothing: loading completes at once, the clean-up calls do nothing and
    // PoolObject() turns each object away.
    Runtime::Task<void> LoadPersistentResourcesTask() override { return Runtime::CompletedTask(); }
    void Reset() override {}
    void UnparentFreeObjects() override {}
    void Clear() override {}
    bool PoolObject(const std::string&, Engine::GameObject*) override { return false; }
    // Keeps the order of the calls, which the conversion test compares. The pointers are not
    // owned.
    void Remove(Destructible* destructible) override { removed.push_back(destructible); }
    std::vector<Destructible*> removed;
};

class MaterialSwitcherTest : public BirdTest {
protected:
    MaterialSwitcherTest() {
        ::ServiceLocator<ILevelObjectPool>::SetService(pool);
        switcher = Engine::GameObject::Create("Switcher")->AddComponent<MaterialSwitcher>();
        woodMaterial = std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("Blocks"));
        switcher->m_woodMaterial = woodMaterial;
        // Shape id 0 stands for the empty box, while ids from 1 up index the block templates at id
        // - 1. So 1 is "Plank", 2 is "Beam" and 3 is already out of range.
        switcher->m_woodEmptyBoxPrefab = Template("EmptyBox");
        switcher->m_woodBlockPrefabs = {Template("Plank"), Template("Beam")};
        // The effect object is inactive, like the block templates, so the original does not take
        // part in the scene itself.
        switcher->m_blockToWoodEffectPrefab = Engine::GameObject::Create("WoodEffect");
        switcher->m_blockToWoodEffectPrefab.Get()->SetActive(false);
    }
    ~MaterialSwitcherTest() override { ::ServiceLocator<ILevelObjectPool>::SetService(nullptr); }

    // A wood block template of 50 health, armour 2 and two damage states.
    Block* Template(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        // The mesh carries the template's name, so a test can tell from a converted block which
        // template was used.
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::make_shared<Engine::Mesh>(name));
        auto* destructible = object->AddComponent<Destructible>();
        destructible->SetMaxHealth(50.0f);
        destructible->SetArmor(2.0f);
        destructible->m_damageStates = {DamageState{0.5f, nullptr, {}}, DamageState{0.2f, nullptr, {}}};
        return object->AddComponent<Block>();
    }

    // A block of `material` under the room at health 3 of 10, with its own render material.
    ConvertibleBlock* RoomBlock(DestructibleMaterial material, int32_t shape, bool snot = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Block");
        object->SetActive(false);
        // Placed under the room's root, where TransformAllBlocksInRoom() is expected to find it.
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetPosition({1.0f, 2.0f, 0.0f});
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::make_shared<Engine::Mesh>("Old"));
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        // Each block gets a material of its own, so a keyword set on one does not show on another.
        auto own = std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("Blocks"));
        if (snot) own->EnableKeyword("SNOT_VARIANT");
        renderer->SetSharedMaterial(own);
        auto* destructible = object->AddComponent<Destructible>();
        destructible->SetDestructibleMaterial(material);
        destructible->SetMaxHealth(10.0f);
        // These limits differ from the template's 0.5 and 0.2, so a test can see that the damage
        // states were replaced.
        destructible->m_damageStates = {DamageState{0.9f, nullptr, {}}, DamageState{0.8f, nullptr, {}}};
        auto* block = object->AddComponent<ConvertibleBlock>();
        block->m_blockShapeId = shape;
        object->SetActive(true);
        // Lowered after activation. At 3 of 10 a block is damaged, so a conversion that kept the
        // ratio would give 15 of 50, easily told from full health.
        destructible->SetCurrentHealth(3.0f);
        return block;
    }

    std::shared_ptr<RecordingPool> pool = std::make_shared<RecordingPool>();
    MaterialSwitcher* switcher = nullptr;
    std::shared_ptr<Engine::Material> woodMaterial;
};

TEST_F(MaterialSwitcherTest, ConvertingTheRoomToWoodLeavesWoodBlocksAloneAndRestoresFullWoodHealth) {
    ConvertibleBlock* wood = RoomBlock(DestructibleMaterial::Wood, 1);
    ConvertibleBlock* ice = RoomBlock(DestructibleMaterial::Ice, 2, true);
    ConvertibleBlock* rock = RoomBlock(DestructibleMaterial::Rock, 0);
    switcher->TransformAllBlocksInRoom(DestructibleMaterial::Wood);

    // The block is already wood, so it must keep its damage, its old maximum and its old mesh
    // rather than be repaired by the template's values.
    Destructible* untouched = wood->Destructible();
    EXPECT_FLOAT_EQ(untouched->Health(), 3.0f);
    EXPECT_FLOAT_EQ(untouched->MaxHealth(), 10.0f);
    EXPECT_EQ(wood->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "Old");

    Destructible* converted = ice->Destructible();
    EXPECT_EQ(converted->DestructibleMaterial(), DestructibleMaterial::Wood);
    EXPECT_FLOAT_EQ(converted->Health(), 50.0f);
    EXPECT_FLOAT_EQ(converted->MaxHealth(), 50.0f);
    EXPECT_FLOAT_EQ(converted->Armor(), 2.0f);
    ASSERT_EQ(converted->m_damageStates.size(), 2u);
    EXPECT_FLOAT_EQ(converted->m_damageStates[0].m_healthLimit, 0.5f);
    EXPECT_FLOAT_EQ(converted->m_damageStates[1].m_healthLimit, 0.2f);
    // Shape 2 takes the second block template, "Beam".
    EXPECT_EQ(ice->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "Beam");
    auto* renderer = ice->GetComponent<Engine::MeshRenderer>();
    // The block had the keyword on its old material, so the switcher has to carry it over to a
    // copy of the wood material. Setting it on the shared one would give the snot look to other
    // wood blocks.
    EXPECT_TRUE(renderer->SharedMaterial()->IsKeywordEnabled("SNOT_VARIANT")) << "the snot look stays";
    EXPECT_FALSE(woodMaterial->IsKeywordEnabled("SNOT_VARIANT")) << "only on the block's own copy";
    EXPECT_EQ(rock->GetComponent<Engine::MeshFilter>()->SharedMesh()->Name(), "EmptyBox");
    // Without the keyword no copy is needed, and the rock block uses the shared wood material
    // itself.
    EXPECT_EQ(rock->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), woodMaterial);
    // Both converted blocks are taken out of the pool, in the order they were placed in the room.
    // The wood block is not reported.
    EXPECT_EQ(pool->removed, (std::vector<Destructible*>{converted, rock->Destructible()}));
}

TEST_F(MaterialSwitcherTest, AShapeIdOutsideTheTemplatesChangesNothing) {
    // 3 is one past the last of the two templates and -1 lies below the empty box, so both ends of
    // the range are covered.
    for (int32_t shape : {3, -1}) {
        ConvertibleBlock* block = RoomBlock(DestructibleMaterial::Ice, shape);
        switcher->TransformBlock(block, DestructibleMaterial::Wood);
        EXPECT_EQ(block->Destructible()->DestructibleMaterial(), DestructibleMaterial::Ice) << shape;
        EXPECT_FLOAT_EQ(block->Destructible()->Health(), 3.0f);
    }
    // A refused shape must not reach the pool either, or an unchanged block would be dropped from
    // it.
    EXPECT_TRUE(pool->removed.empty());
}

TEST_F(MaterialSwitcherTest, AMaterialOtherThanWoodRockOrIceIsRefused) {
    // Shape 1 has a template, so the target material is the sole reason for the refusal.
    ConvertibleBlock* block = RoomBlock(DestructibleMaterial::Ice, 1);
    try {
        switcher->TransformBlock(block, DestructibleMaterial::Metal);
        // Reached if nothing was thrown. FAIL() ends the test there, so the check after the
        // handler runs just when the expected exception was caught.
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Material Metal isn't compatible with MaterialSwitcher");
    }
    // The exception comes before the block is touched, so a caller that catches it still has an
    // intact ice block.
    EXPECT_EQ(block->Destructible()->DestructibleMaterial(), DestructibleMaterial::Ice);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
