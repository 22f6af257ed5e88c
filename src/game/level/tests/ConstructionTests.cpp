// The level object pool, block/prop/pig placement, the slots and the tower loader with its joints.
#include <gtest/gtest.h>

#include "game/objects/pigs/Pig.h"

#include <unistd.h>

#include <filesystem>

#include "commons/assets/AssetBundle.h"
#include "engine/physics/Joint2D.h"
#include "engine/rendering/Renderer.h"
#include "game/level/PigSlots.h"
#include "game/level/TowerData.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/SaveLoadJoint.h"
#include "game/level/construction/Slots.h"
#include "game/level/construction/Tower.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/tests/ConstructionTestSupport.h"
#include "game/run/RunInfo.h"
#include "game/tests/FakeRoom.h"
#include "player/config/TweakDataConfiguration.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level::Testing {
namespace {

// A pig component of the given kind.
inline Run::Pig* AddPigOfType(Engine::GameObject* object, Run::PigType type) {
    // Only Golden and Boss have a case of their own. Every other kind falls to the default and
    // becomes a Grubling, so a new PigType gives common pigs here until it gets a case.
    switch (type) {
        case Run::PigType::Golden:
            return object->AddComponent<Run::GoldenPig>();
        case Run::PigType::Boss:
            return object->AddComponent<Run::BossPig>();
        default:
            return object->AddComponent<Run::Grubling>();
    }
}

// StartCoroutine is called on a component, so this empty behaviour gives the sprite cache test
// something to run PropUtil's routine on.
class RoutineHost final : public Engine::Behaviour {};

// Each line reads guid:path:label. The part before the first colon is what the tests hand to the
// pool and put in records, so "wood" leads to Blocks/Wood.json. A template registered under a path
// that matches no line can't be reached by guid. The tower line is there to show that preloading
// passes over it.
constexpr const char* kIndex =
    "wood:Blocks/Wood.json:Wood\n"
    "rock:Blocks/Rock.json:Rock\n"
    "flag:Props/Flag.json:Props\n"
    "pig:Pigs/Pig.json:Grubling\n"
    "c731b685dec4fe843b9182e41ece01e4:Boxes/Empty.json:Explosives\n"
    "057a39abe90060c4c9fd7cfff4506f94:Boxes/TNT.json:Explosives\n"
    "414ff3d756d694f4e9eebf8f435d6105:Boxes/Rocket.json:Explosives\n"
    "tower:Towers/Small/Tower_S_1.txt:Tower";

// GoogleTest builds a new fixture for each test and runs this constructor before the test body, so
// the index is set up again each time.
class PoolTest : public ConstructionTest {
protected:
    PoolTest() { Init(kIndex); }

    // Builds a block by hand, without a template. The block isn't in the pool until the caller
    // passes it to Add, and its maximum of 50 health differs from the 100 that the placement test
    // expects of a block made from a template.
    Engine::GameObject* PooledBlock(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->AddComponent<Run::Destructible>()->m_maxHealth = 50.0f;
        object->AddComponent<Run::Block>();
        return object;
    }
};

TEST_F(PoolTest, FreeBlocksAreHandedOutInListOrderAndTheRestAreCreatedAndAddedInUse) {
    prefabs->MakeBlock("Blocks/Wood.json", "Wood");
    Engine::GameObject* first = PooledBlock("first");
    Engine::GameObject* second = PooledBlock("second");
    // The last argument of Add is the in-use flag. Both blocks start as taken, so PoolObject has
    // to free them before a load can hand them out.
    pool->Add("wood", first, true);
    pool->Add("wood", second, true);
    EXPECT_TRUE(pool->PoolObject("wood", first));
    EXPECT_TRUE(pool->PoolObject("wood", second));
    EXPECT_FALSE(first->ActiveSelf());

    ::TestSupport::ExpectLoggedErrors notPreloaded("wasn't loaded as a persistent prefab");
    // The fields are guid, position, rotation, the kinematic flag and health. A health of 0 means
    // that the record brings no value of its own.
    auto record = std::make_shared<const BlockData>(BlockData{"wood", {}, kZeroRotation, false, 0.0f});
    Engine::GameObject* root = Engine::GameObject::Create("Tower");
    std::vector<Engine::GameObject*> placed;
    // Three loads meet two free blocks. The first two take them in list order; the third finds
    // none, makes a new object from the Wood template and logs the expected error, since nothing
    // was preloaded.
    for (int i = 0; i < 3; ++i) placed.push_back(BlockUtil::Load(record, root->Transform())->GameObject());
    EXPECT_EQ(placed[0], first);
    EXPECT_EQ(placed[1], second);
    EXPECT_NE(placed[2], first);
    // Only blocks handed out again count as reuse, so the count is 2 although three were placed.
    // The list grows from 2 to 3 entries, and the new one is already marked as in use.
    EXPECT_EQ(pool->ReuseCount(), 2);
    std::vector<PooledObject> entries = pool->Entries("wood");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].Obj.Get(), placed[2]);
    EXPECT_TRUE(entries[2].InUse);
    for (Engine::GameObject* object : placed) EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(PoolTest, ReturningChecksTheGuidAndTheList) {
    Engine::GameObject* object = PooledBlock("block");
    // An empty guid is refused before the object is touched, so it stays active. The later
    // refusals differ in this.
    EXPECT_FALSE(pool->PoolObject("", object));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(pool->PoolObject("unknown", object));
    pool->Add("wood", PooledBlock("other"), true);
    // The "wood" list exists, but this object was never added to it, so the return fails. The
    // object is inactive by the end all the same: a false result doesn't mean that it was left as
    // it was.
    EXPECT_FALSE(pool->PoolObject("wood", object));
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(PoolTest, ADamagedBlockComesBackWholeAndDestroyedEntriesAreDropped) {
    Engine::GameObject* gone = PooledBlock("gone");
    Engine::GameObject* damaged = PooledBlock("damaged");
    pool->Add("wood", gone, false);
    pool->Add("wood", damaged, false);
    // A frame runs first so that start-up work of the components is over before the health is
    // lowered and can't overwrite the 10.
    Frames(1);
    damaged->GetComponent<Run::Destructible>()->SetCurrentHealth(10.0f);
    Engine::Object::DestroyImmediate(gone);
    // The destroyed entry stands first in the list, so the lookup has to step over it to reach the
    // damaged block. It also drops that entry, which takes the list from 2 to 1, and raises the
    // health from 10 back to 50.
    EXPECT_EQ(pool->GetDestructible("wood"), damaged);
    EXPECT_FLOAT_EQ(damaged->GetComponent<Run::Destructible>()->Health(), 50.0f);
    EXPECT_EQ(pool->Entries("wood").size(), 1u);
    // The one entry left was handed out just above and is in use, so there is nothing free.
    // GetDestructible answers null and, unlike BlockUtil::Load, makes no new block.
    EXPECT_EQ(pool->GetDestructible("wood"), nullptr);
}

TEST_F(PoolTest, ResetFreesEverythingAndRemovesPropsOnBlocksClearForgetsAll) {
    Engine::GameObject* block = PooledBlock("block");
    Engine::GameObject* prop = Engine::GameObject::Create("prop");
    prop->AddComponent<Run::Prop>();
    prop->Transform()->SetParent(block->Transform(), false);
    // The handle reads as null once its object is destroyed. A raw pointer would dangle and
    // couldn't be checked after the reset.
    Engine::Ref<Engine::GameObject> propHandle = prop;
    pool->Add("wood", block, true);
    pool->Reset();
    // Removal may wait for the end of the frame, so one has to pass before the handle is read.
    Frames(1);
    EXPECT_FALSE(pool->Entries("wood")[0].InUse);
    EXPECT_FALSE(block->ActiveSelf());
    EXPECT_EQ(propHandle.Get(), nullptr);

    // Reset only frees and deactivates the block. This second step moves free objects under the
    // pool's own container, so that they no longer hang below whatever they were placed in.
    pool->UnparentFreeObjects();
    ASSERT_NE(pool->Container(), nullptr);
    EXPECT_EQ(block->Transform()->Parent(), pool->Container()->Transform());
    Engine::Ref<Engine::GameObject> container = pool->Container();
    pool->Clear();
    Frames(1);
    EXPECT_EQ(container.Get(), nullptr);
    // After Clear the guid has no entries left, and asking for one doesn't bring the container
    // back, as the search by name then shows.
    EXPECT_EQ(pool->GetDestructible("wood"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(LevelObjectPool::kContainerName), nullptr);
}

TEST_F(PoolTest, PreloadingKeepsTheTemplatesOfThePreloadTypes) {
    // Each indexed path except the tower's needs a template here, because a load that fails makes
    // the whole preload fail, as the next test shows.
    Engine::GameObject* wood = prefabs->MakeBlock("Blocks/Wood.json", "Wood");
    prefabs->MakeBlock("Blocks/Rock.json", "Rock");
    prefabs->Make("Props/Flag.json", "Flag");
    prefabs->Make("Pigs/Pig.json", "Pig");
    prefabs->Make("Boxes/Empty.json", "Empty");
    prefabs->Make("Boxes/TNT.json", "TNT");
    prefabs->Make("Boxes/Rocket.json", "Rocket");
    Runtime::Task<void> preload = pool->LoadPersistentResourcesTask();
    // No frame runs between the call and this check, so with these templates the task must already
    // be complete when it is returned.
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    EXPECT_EQ(pool->GetPersistentPrefab("wood"), wood);
    // The tower is in the index but isn't of a preload type. It is neither kept as a template nor
    // loaded at all, which the count of 0 loads confirms.
    EXPECT_EQ(pool->GetPersistentPrefab("tower"), nullptr);
    EXPECT_EQ(std::count(prefabs->loads.begin(), prefabs->loads.end(), "Towers/Small/Tower_S_1.txt"), 0);
}

TEST_F(PoolTest, AFailedPreloadFailsTheTask) {
    ::TestSupport::ExpectLoggedErrors unobserved("Failed to preload the level asset");
    // No templates are registered, so loading fails. The error is kept in the task and not thrown
    // from the call, so a caller has to look at the task to notice it.
    Runtime::Task<void> preload = pool->LoadPersistentResourcesTask();
    EXPECT_TRUE(preload.IsFaulted());
}

// ---- placement

TEST_F(PoolTest, ABlockRecordSetsPoseHealthGuidAndFreezesTheBody) {
    ::TestSupport::ExpectLoggedErrors notPreloaded("wasn't loaded as a persistent prefab");
    prefabs->MakeBlock("Blocks/Wood.json", "Wood");
    Engine::GameObject* root = Engine::GameObject::Create("Tower");
    struct Case {
        float health;
        Engine::Quaternion rotation;
        float expectedHealth;
        Engine::Quaternion expectedRotation;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Health 0 gives 100 and not 0, while 250 is taken as it is. The rotation (0, 0, 2, 0) has
    // length 2 and is scaled to (0, 0, 1, 0). A zero rotation or one with a NaN part can't be
    // scaled to length 1, so both become the identity.
    const Case cases[] = {
        {0.0f, kZeroRotation, 100.0f, Engine::Quaternion::Identity()},
        {250.0f, {0.0f, 0.0f, 2.0f, 0.0f}, 250.0f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {0.0f, {nan, 0.0f, 0.0f, 1.0f}, 100.0f, Engine::Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        auto record =
            std::make_shared<const BlockData>(BlockData{"wood", {1.0f, 2.0f, 0.0f}, c.rotation, true, c.health});
        Run::Block* block = BlockUtil::Load(record, root->Transform());
        Frames(1);
        auto* destructible = block->GetComponent<Run::Destructible>();
        EXPECT_FLOAT_EQ(destructible->MaxHealth(), c.expectedHealth);
        EXPECT_EQ(destructible->GUID, "wood");
        EXPECT_TRUE(destructible->IsKinematic());
        EXPECT_TRUE(block->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
        EXPECT_EQ(block->Transform()->Parent(), root->Transform());
        EXPECT_EQ(block->Transform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 0.0f));
        EXPECT_EQ(block->Transform()->LocalRotation(), c.expectedRotation);
        // This compares pointers: the block holds on to the very record it was loaded from, not to
        // a copy of it.
        EXPECT_EQ(block->BlockData, record);
    }
}

TEST_F(PoolTest, UnknownGuidsAreSkippedAndMissingTemplatesRaise) {
    auto unknown = std::make_shared<const BlockData>(BlockData{"nothing", {}, kZeroRotation, false, 0.0f});
    // A guid that isn't in the index is skipped with a null result, so callers have to check for
    // it. A known guid without a template, tested next, throws instead.
    EXPECT_EQ(BlockUtil::Load(unknown, nullptr), nullptr);
    ::TestSupport::ExpectLoggedErrors fallback;
    auto wood = std::make_shared<const BlockData>(BlockData{"wood", {}, kZeroRotation, false, 0.0f});
    // EXPECT_THROW looks only at the type of the exception. The inner try checks the message first
    // and then throws it on, so that the outer check still sees it.
    EXPECT_THROW(
        {
            try {
                BlockUtil::Load(wood, nullptr);
            } catch (const Runtime::Exception& error) {
                EXPECT_EQ(error.Message(), "Block asset was not loaded!");
                throw;
            }
        },
        Runtime::Exception);
    PropUtil props("Theme");
    auto prop = std::make_shared<PropData>();
    prop->m_GUID = "flag";
    EXPECT_THROW(props.Load(prop, nullptr), Runtime::InvalidOperationException);
    EXPECT_THROW(PigUtil::InstantiatePig(nullptr, nullptr, nullptr), Runtime::InvalidOperationException);
}

TEST_F(PoolTest, APropFindsItsSavedParentAmongTheRootsDirectChildrenOnly) {
    Engine::GameObject* flag = prefabs->Make("Props/Flag.json", "Flag");
    flag->AddComponent<Engine::Rigidbody2D>();
    Engine::GameObject* root = Engine::GameObject::Create("Tower");
    Engine::GameObject* child = Engine::GameObject::Create("Plank(Clone)");
    child->Transform()->SetParent(root->Transform(), false);
    // The child stands at (1, 1, 0) below the root. The saved parent positions in the cases are
    // compared with this one.
    child->Transform()->SetLocalPosition({1.0f, 1.0f, 0.0f});
    Engine::GameObject* grandchild = Engine::GameObject::Create("Deep");
    grandchild->Transform()->SetParent(child->Transform(), false);

    ::TestSupport::ExpectLoggedErrors fallback("falling back to disk load");
    PropUtil props("Theme");
    struct Case {
        std::string parentName;
        Engine::Vector3 parentPosition;
        Engine::Transform* expected;
    };
    // An empty name means the root itself. "Plank" matches "Plank(Clone)", so the clone suffix
    // doesn't count. A position that is off by 0.05 still matches and one off by 0.1 doesn't.
    // "Deep" exists only one level further down and isn't found.
    const Case cases[] = {
        {"", {}, root->Transform()},
        {"Plank", {1.05f, 1.0f, 0.0f}, child->Transform()},
        {"Plank", {1.1f, 1.0f, 0.0f}, nullptr},
        {"Deep", {}, nullptr},
    };
    for (const Case& c : cases) {
        auto record = std::make_shared<PropData>();
        record->m_GUID = "flag";
        record->m_parentName = c.parentName;
        record->m_parentPosition = c.parentPosition;
        record->m_isKinematic = true;
        Run::Prop* prop = props.Load(record, root->Transform());
        ASSERT_NE(prop, nullptr);
        // When no parent matches, the prop is still created and returned, but it has no parent at
        // all. It doesn't fall back to the root.
        EXPECT_EQ(prop->Transform()->Parent(), c.expected) << c.parentName;
        EXPECT_TRUE(prop->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
        EXPECT_EQ(prop->Transform()->LocalScale(), Engine::Vector3::One());
    }
    // One event per load, so the two props without a parent are announced as well.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "prop:Flag");
}

TEST_F(PoolTest, ThemeSpritesReplaceMatchingPropSpritesOnly) {
    auto themedLeaf = std::make_shared<Engine::Sprite>("Leaf");
    // The function passed in takes the place of reading a bundle file. It gets the bundle name
    // built from the theme and returns the themed sprites.
    PropUtil props("Jungle", [&](const std::string& bundle) {
        EXPECT_EQ(bundle, "PropBundle_Jungle_Android.asset");
        return std::vector<std::shared_ptr<Engine::Sprite>>{themedLeaf};
    });
    Engine::GameObject* holder = Engine::GameObject::Create("Runner");
    auto* runner = holder->AddComponent<RoutineHost>();
    runner->StartCoroutine(props.CachePropSpritesFromAssetBundle());
    // The cache is filled by a coroutine that needs frames to advance; four are enough for it to
    // finish before the sprites are read.
    Frames(4);
    ASSERT_EQ(props.PropSprites().size(), 1u);
    Engine::GameObject* prop = Engine::GameObject::Create("Prop");
    auto* leaf = prop->AddComponent<Engine::SpriteRenderer>();
    // This is a separate sprite object that merely has the same name as the themed one, so the
    // pointer check below proves that matching goes by name and that the sprite was really
    // swapped.
    leaf->SetSprite(std::make_shared<Engine::Sprite>("Leaf"));
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    other->Transform()->SetParent(prop->Transform(), false);
    auto* stone = other->AddComponent<Engine::SpriteRenderer>();
    auto stoneSprite = std::make_shared<Engine::Sprite>("Stone");
    stone->SetSprite(stoneSprite);
    props.InsertSpriteIntoProp(prop);
    EXPECT_EQ(leaf->GetSprite(), themedLeaf);
    EXPECT_EQ(stone->GetSprite(), stoneSprite);
    props.FlushResources();
    EXPECT_TRUE(props.PropSprites().empty());
}

TEST_F(PoolTest, AThemeBundleFileGivesASpritePerAssetAndAMissingFileNone) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tezra-prop-bundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string name = PropUtil::PropThemeAssetBundleName("Winter");
    ::Brask::Frameworks::Assets::AssetBundles::AssetBundle::WriteArchive(
        (folder / name).string(), {{"props/Leaf.png", {1, 2}}, {"props/Stone.png", {3}}});
    std::vector<std::shared_ptr<Engine::Sprite>> sprites = PropUtil::ReadPropBundleFile(folder.string(), name);
    // Each archive entry gives one sprite in archive order, named after its file without folder or
    // extension: "props/Leaf.png" becomes "Leaf".
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "Leaf");
    EXPECT_EQ(sprites[1]->Name(), "Stone");
    // Unloaded again: a second read works.
    EXPECT_EQ(PropUtil::ReadPropBundleFile(folder.string(), name).size(), 2u);
    // A bundle that doesn't exist gives an empty list and no exception, so a theme without a
    // bundle simply has no sprites.
    EXPECT_TRUE(PropUtil::ReadPropBundleFile(folder.string(), "PropBundle_None_Android.bundle").empty());
    std::filesystem::remove_all(folder);
}

TEST_F(PoolTest, PigHealthOverridesAndPaths) {
    // The template is registered without an extension although the index says Pigs/Pig.json.
    // LoadPigPrefab finds it only because it cuts the extension off before loading.
    Engine::GameObject* pigTemplate = prefabs->Make("Pigs/Pig", "Pig");
    pigTemplate->AddComponent<Engine::Rigidbody2D>();
    pigTemplate->AddComponent<Run::Destructible>()->m_maxHealth = 30.0f;
    pigTemplate->AddComponent<Run::Grubling>();
    Engine::GameObject* asset = PigUtil::LoadPigPrefab("pig");
    ASSERT_EQ(asset, pigTemplate);
    // A negative override means none, so -1 keeps the template's 30. Here 0 is a real value and
    // gives a pig with 0 health, unlike a block record, where 0 means that no health is set.
    for (float overrideHealth : {-1.0f, 0.0f, 80.0f}) {
        PigData record;
        record.m_healthOverride = overrideHealth;
        Run::Pig* pig = PigUtil::InstantiatePig(asset, nullptr, &record);
        // The frame lets the new pig start up before the override is applied, so its own start
        // can't replace the value afterwards.
        Frames(1);
        PigUtil::SetOverrideHealthOnPig(pig, &record);
        auto* destructible = pig->GetComponent<Run::Destructible>();
        EXPECT_FLOAT_EQ(destructible->Health(), overrideHealth < 0.0f ? 30.0f : overrideHealth);
        EXPECT_TRUE(pig->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    }
    struct PathCase {
        const char* in;
        const char* out;
    };
    // Only the last extension is cut, so "a/b.c.json" keeps its ".c". A dot at the very start of
    // the name doesn't begin an extension, and ".hidden" stays whole.
    const PathCase paths[] = {{".hidden", ".hidden"}, {"a/b.c.json", "a/b.c"}, {"noext", "noext"}};
    for (const PathCase& c : paths) EXPECT_EQ(PigUtil::PathWithoutExtension(c.in), c.out);
    EXPECT_EQ(PigUtil::GetCorrectPathToLoadResource("Pigs\\Pig.json"), "Pigs/Pig");
}

// A room whose pig list the test fills itself. The list holds plain pointers and doesn't own the
// pigs.
class PigRoom final : public Run::Testing::FakeRoom {
public:
    std::vector<Run::Pig*> pigs;
    const std::vector<Run::Pig*>& Pigs() const override { return pigs; }
};

// KillAllGrublings finds its pigs through RunInfo, the current run and that run's room. This run
// supplies the last link, and room must be set before the call for any pigs to be found.
class PigRun final : public Run::Testing::FakeRun {
public:
    PigRoom* room = nullptr;
    Run::IRoom* CurrentRoom() const override { return room; }
};

TEST_F(PoolTest, CommonPigsDieOnlyOnceNoBossIsAliveAndGoldenPigsAreSpared) {
    auto runInfo = std::make_shared<Run::RunInfo>(bus);
    ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
    PigRoom room;
    PigRun run;
    run.room = &room;
    runInfo->SetCurrentRun(&run);
    auto makePig = [&room](Run::PigType type) {
        // Built inactive: the destructible takes its health when it wakes.
        Engine::GameObject* object = Engine::GameObject::Create("Pig");
        object->SetActive(false);
        object->AddComponent<Run::Destructible>()->m_maxHealth = 10.0f;
        Run::Pig* pig = AddPigOfType(object, type);
        object->SetActive(true);
        room.pigs.push_back(pig);
        return pig;
    };
    Run::Pig* boss = makePig(Run::PigType::Boss);
    Run::Pig* common = makePig(Run::PigType::Grubling);
    Run::Pig* golden = makePig(Run::PigType::Golden);
    Frames(1);
    // The boss is still alive, so this call must leave the common pig alone. The same call after
    // the boss has died kills it, but still spares the golden pig.
    PigUtil::KillAllGrublings();
    EXPECT_TRUE(common->IsPigAlive());
    boss->KillPig(0.0f, false);
    PigUtil::KillAllGrublings();
    EXPECT_FALSE(common->IsPigAlive());
    EXPECT_TRUE(golden->IsPigAlive());
    // The run and the room live on this test's stack, while the service locator keeps its entry
    // beyond it. Both links are cleared before returning so that no later test follows a dangling
    // pointer.
    runInfo->SetCurrentRun(nullptr);
    ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
}

TEST_F(PoolTest, AHealthOverrideSetsItsObjectsHealthWhenItStarts) {
    Engine::GameObject* object = Engine::GameObject::Create("Box");
    // The object stays inactive until both components are on it and the override has its value, so
    // neither can start too early.
    object->SetActive(false);
    object->AddComponent<Run::Destructible>()->m_maxHealth = 10.0f;
    object->AddComponent<HealthOverride>()->SetHealth(55.0f);
    object->SetActive(true);
    Frames(1);
    // The override replaces the current health and the maximum alike, so a box built with 10 ends
    // at 55 of 55.
    EXPECT_FLOAT_EQ(object->GetComponent<Run::Destructible>()->Health(), 55.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<Run::Destructible>()->MaxHealth(), 55.0f);
}

// ---- slots

TEST(SlotTest, SizeFlagsFitTheSlotSizesTheyContain) {
    struct Case {
        PigSlotSize slot;
        int32_t flags;
        bool fits;
    };
    // The flags are a bit mask with Small 1, Medium 2, Large 4 and Boss 8. The value 3 is 1 + 2,
    // so it fits Small and Medium, while 3 & 4 and 3 & 8 are both 0.
    const Case cases[] = {
        {PigSlotSize::Small, 3, true}, {PigSlotSize::Medium, 3, true}, {PigSlotSize::Large, 3, false},
        {PigSlotSize::Boss, 3, false}, {PigSlotSize::Boss, 8, true},   {PigSlotSize::Large, 4, true},
    };
    for (const Case& c : cases) EXPECT_EQ(PigSlotSizeExtensions::FitsPig(c.slot, c.flags), c.fits);
    // 7 is several bits together and not one of the slot sizes. It throws even though 15 contains
    // every size.
    EXPECT_THROW(PigSlotSizeExtensions::FitsPig(static_cast<PigSlotSize>(7), 15), Runtime::InvalidOperationException);
}

TEST(SlotTest, RocketBoxesReplaceTntWhenTheChanceIsAboveTheDraw) {
    Configuration::TweakDataConfiguration tuning;
    tuning.UseReplaceTNTsWithRocketBox = true;
    // The same seed gives the same first number, so this draw tells in advance what ChooseBoxGuid
    // will get from its own generator.
    const double draw = Commons::System::SystemRandom(7).NextDouble();
    struct Case {
        float chance;
        const char* guid;
    };
    // The chance equal to the draw is not above it.
    const Case cases[] = {{static_cast<float>(draw) + 0.01f, TNTSlotUtil::m_rocketBoxGUID},
                          {static_cast<float>(draw), TNTSlotUtil::m_tntBoxGUID}};
    for (const Case& c : cases) {
        tuning.ReplaceTNTsWithRocketBoxChance = c.chance;
        // Each case needs a new generator, because a draw moves the state on and the next one
        // would no longer equal the value above.
        Commons::System::SystemRandom random(7);
        EXPECT_EQ(TNTSlotUtil::ChooseBoxGuid(false, &random, &tuning), c.guid);
    }
    Commons::System::SystemRandom random(7);
    // Without a generator nothing can be drawn, so the TNT box stays.
    EXPECT_EQ(TNTSlotUtil::ChooseBoxGuid(false, nullptr, &tuning), TNTSlotUtil::m_tntBoxGUID);
    // With the first argument true the answer is the empty box, even though replacement by rocket
    // boxes is switched on.
    EXPECT_EQ(TNTSlotUtil::ChooseBoxGuid(true, &random, &tuning), TNTSlotUtil::m_emptyBoxGUID);
    tuning.UseReplaceTNTsWithRocketBox = false;
    EXPECT_EQ(TNTSlotUtil::ChooseBoxGuid(false, &random, &tuning), TNTSlotUtil::m_tntBoxGUID);
}

}  // namespace
}  // namespace Brask::Tezra::Level::Testing
