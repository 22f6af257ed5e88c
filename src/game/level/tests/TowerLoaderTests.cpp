// The tower loader: the frames a tower takes, the block order, joints found by name and position,
// physics on and off, and taking a tower apart into the pool.
#include <gtest/gtest.h>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "engine/content/Templates.h"
#include "engine/physics/Joint2D.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/level/PigSlots.h"
#include "game/level/TowerData.h"
#include "game/level/construction/Tower.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/level/tests/ConstructionTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level::Testing {
namespace {

// gtest builds a new fixture for each test, so the slot and the loader start out fresh. The tests
// fill a TowerData by hand, pass it to the loader and step the frames themselves, which lets them
// count how long a load takes and stop in the middle of one.
class TowerLoaderTest : public ConstructionTest {
protected:
    TowerLoaderTest() {
        // Each line reads GUID, path and kind with colons between. Records name an asset by its
        // GUID, such as plank, while the prefabs below are made under the path. The two literals
        // join into one string, so the newline that ends the first keeps flag and missing on
        // separate lines.
        Init(
            "plank:Blocks/Plank.json:Wood\nbox:Boxes/Box.json:Explosives\nflag:Props/Flag.json:Props\n"
            "missing:Blocks/Missing.json:Other\nt1:Towers/Small/Tower_S_1.txt:Tower");
        prefabs->MakeBlock("Blocks/Plank.json", "Plank");
        Engine::GameObject* box = prefabs->MakeBlock("Boxes/Box.json", "Box");
        // The box differs from the plank in its kind and in this component; the physics test needs
        // it to fall even when its record says kinematic.
        box->AddComponent<Run::Explosion>();
        prefabs->Make("Props/Flag.json", "Flag")->AddComponent<Engine::Rigidbody2D>();
        // The pool's task has to be complete as soon as it returns, because no frame is stepped in
        // this constructor.
        EXPECT_TRUE(pool->LoadPersistentResourcesTask().IsCompletedSuccessfully());
        slot = Engine::GameObject::Create("TowerSlot");
    }

    // Builds a record with no rotation. Kinematic defaults to false, so only the physics test has
    // to state it.
    static BlockData Block(const std::string& guid, Engine::Vector3 position, bool kinematic = false) {
        return BlockData{guid, position, kZeroRotation, kinematic, 0.0f};
    }

    // Gives a record with no blocks, slots, props or joints. Its GUID t1 is the catalogue line for
    // Tower_S_1.txt, and the loaded tower's object is expected to carry that file's name without
    // the extension.
    std::shared_ptr<TowerData> Record() {
        auto data = std::make_shared<TowerData>();
        data->m_GUID = "t1";
        return data;
    }

    // Frames until the tower says it is loaded, at most `limit`.
    int32_t FramesUntilLoaded(Run::Tower* tower, int32_t limit = 50) {
        int32_t frames = 0;
        // The limit keeps a tower that never loads from hanging the run: the count comes back as
        // the limit and the caller's comparison fails. A tower already loaded gives 0.
        while (!tower->IsLoaded && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    Engine::GameObject* slot = nullptr;
    TowerLoader loader{"Theme"};
};

// Without fast load the count is blocks plus pig slots plus props plus one: {2, 1, 1} takes 5
// frames, {3, 0, 2} takes 6 and the empty tower still takes 1.
TEST_F(TowerLoaderTest, ATowerTakesOneFramePerItemAndOneMoreOrNoneWithFastLoad) {
    struct Case {
        int32_t blocks, slots, props;
    };
    const Case cases[] = {{0, 0, 0}, {2, 1, 1}, {3, 0, 2}};
    for (const Case& c : cases) {
        for (bool fast : {false, true}) {
            auto data = Record();
            for (int i = 0; i < c.blocks; ++i) data->m_blocks.push_back(Block("plank", {float(i), 0.0f, 0.0f}));
            for (int i = 0; i < c.slots; ++i) data->m_pigSlots.push_back(PigSlotData{"PigSlot", {}});
            for (int i = 0; i < c.props; ++i) {
                PropData prop;
                prop.m_GUID = "flag";
                data->m_props.push_back(prop);
            }
            Run::Tower* tower = loader.Load(data, slot->Transform(), fast);
            EXPECT_EQ(tower->GameObject()->Name(), "Tower_S_1");
            EXPECT_EQ(tower->Transform()->Parent(), slot->Transform());
            if (fast) {
                // No frame has been stepped since Load, so fast load must have placed everything
                // inside the call.
                EXPECT_TRUE(tower->IsLoaded);
            } else {
                EXPECT_FALSE(tower->IsLoaded);
                EXPECT_EQ(FramesUntilLoaded(tower), c.blocks + c.slots + c.props + 1);
            }
            EXPECT_EQ(tower->Blocks.size(), size_t(c.blocks));
            EXPECT_EQ(tower->Props.size(), size_t(c.props));
            EXPECT_EQ(tower->GetNumberOfPigSlots(), c.slots);
            // Takes the tower apart before the next case loads from the same pool.
            tower->CleanupTowerAssets();
        }
    }
}

TEST_F(TowerLoaderTest, BlocksArePlacedLowestFirstAndAMissingAssetIsLoggedAndSkipped) {
    ::TestSupport::ExpectLoggedErrors missing;
    // The GUID stays in the catalogue but its path no longer has a template, so the failure comes
    // from the asset and not from an unknown GUID.
    prefabs->templates.erase("Blocks/Missing.json");
    auto data = Record();
    // Listed at heights 2, 0 and -1 on purpose, so that keeping the record's order would fail the
    // checks below.
    data->m_blocks = {Block("plank", {0.0f, 2.0f, 0.0f}), Block("missing", {0.0f, 0.0f, 0.0f}),
                      Block("plank", {5.0f, -1.0f, 0.0f})};
    Run::Tower* tower = loader.Load(data, slot->Transform(), false);
    // Three records plus one: the missing block still uses up its frame although nothing is
    // placed.
    EXPECT_EQ(FramesUntilLoaded(tower), 4);
    ASSERT_EQ(tower->Blocks.size(), 2u);
    EXPECT_FLOAT_EQ(tower->Blocks[0]->Transform()->LocalPosition().y, -1.0f);
    EXPECT_FLOAT_EQ(tower->Blocks[1]->Transform()->LocalPosition().y, 2.0f);
    // One event for each block placed, and none for the skipped one.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_GE(missing.Count(), 1);
}

TEST_F(TowerLoaderTest, JointsFindTheirBodiesByNameWithoutCloneAndPositionWithinATenth) {
    auto data = Record();
    // Both planks share a name and a height. Only the position can tell them apart for a joint,
    // and Blocks[0] is the plank at x 1 only while blocks of equal height keep their record order.
    data->m_blocks = {Block("plank", {1.0f, 1.0f, 0.0f}), Block("plank", {4.0f, 1.0f, 0.0f})};
    struct Case {
        const char* kind;
        Engine::Vector3 jointPosition;
        const char* connected;
        bool made;
        bool toWorld;
    };
    // The first plank stands at x 1, so 1.05 is close enough, while 1.1 in float lies just over a
    // tenth away and finds nothing. An empty connected name ties the joint to the world, but a
    // name that matches no body gives no joint at all, and neither does the kind RopeJoint.
    const Case cases[] = {
        {"HingeJoint", {1.05f, 1.0f, 0.0f}, "Plank", true, false},
        {"HingeJoint", {1.1f, 1.0f, 0.0f}, "Plank", false, false},
        {"DistanceJoint", {1.0f, 1.0f, 0.0f}, "", true, true},
        {"SpringJoint", {1.0f, 1.0f, 0.0f}, "Nothing", false, false},
        {"RopeJoint", {1.0f, 1.0f, 0.0f}, "", false, false},
    };
    for (const Case& c : cases) {
        TowerJointData joint;
        joint.m_jointType = c.kind;
        joint.m_jointObjectName = "Plank";
        joint.m_jointObjectPosition = c.jointPosition;
        joint.m_connectedRigidbody = c.connected;
        // Points at the second plank in every row, even where the connected name is empty and the
        // joint goes to the world.
        joint.m_connectedRigidbodyPosition = {4.0f, 1.0f, 0.0f};
        data->m_towerJoints = {joint};
        Run::Tower* tower = loader.Load(data, slot->Transform(), true);
        auto joints = tower->GameObject()->GetComponentsInChildren<Engine::Joint2D>(true);
        // Has to stop the test on a mismatch, since joints[0] is read below.
        ASSERT_EQ(joints.size(), c.made ? 1u : 0u) << c.kind;
        if (c.made) {
            EXPECT_EQ(joints[0]->GameObject(), tower->Blocks[0]->GameObject());
            // Checks both ways: a joint to the world must have no body, and any other joint made
            // must have one.
            EXPECT_EQ(joints[0]->ConnectedBody() == nullptr, c.toWorld);
        }
        // Cleanup comes first because it hands the planks back to the pool; the tower's own object
        // is destroyed only after that, and a frame passes before the next row loads.
        tower->CleanupTowerAssets();
        Engine::Object::Destroy(tower->GameObject());
        Frames(1);
    }
}

// A recorded range of -30 to 30 ends up as 0 to 0, which holds the hinge rigid. The hinge without
// limits gets a HingeJointBreaker instead, and the fixed joint stays disabled until physics is
// turned on.
TEST_F(TowerLoaderTest, HingeLimitsLockAtZeroFreeHingesGetABreakerAndFixedJointsWaitForPhysics) {
    auto data = Record();
    data->m_blocks = {Block("plank", {1.0f, 1.0f, 0.0f}), Block("plank", {4.0f, 1.0f, 0.0f})};
    TowerJointData limited;
    limited.m_jointType = "HingeJoint";
    limited.m_jointObjectName = "Plank";
    limited.m_jointObjectPosition = {1.0f, 1.0f, 0.0f};
    limited.m_useLimits = true;
    limited.m_minLimit = -30.0f;
    limited.m_maxLimit = 30.0f;
    // A copy of the limited hinge, moved to x 4 so that it lands on the second plank and the
    // breaker checks can tell the two apart.
    TowerJointData free = limited;
    free.m_useLimits = false;
    free.m_jointObjectPosition = {4.0f, 1.0f, 0.0f};
    // Keeps the limited hinge's position, so the first plank carries two joints of different
    // types.
    TowerJointData fixed = limited;
    fixed.m_jointType = "FixedJoint";
    data->m_towerJoints = {limited, free, fixed};
    Run::Tower* tower = loader.Load(data, slot->Transform(), true);
    auto* hinge = tower->Blocks[0]->GetComponent<Engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->Limits().min, 0.0f);
    EXPECT_FLOAT_EQ(hinge->Limits().max, 0.0f);
    EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
    EXPECT_EQ(tower->Blocks[0]->GetComponent<Run::HingeJointBreaker>(), nullptr);
    EXPECT_NE(tower->Blocks[1]->GetComponent<Run::HingeJointBreaker>(), nullptr);
    auto* fixedJoint = tower->Blocks[0]->GetComponent<Engine::FixedJoint2D>();
    ASSERT_NE(fixedJoint, nullptr);
    EXPECT_FALSE(fixedJoint->Enabled());
    tower->EnablePhysics();
    EXPECT_TRUE(fixedJoint->Enabled());
}

TEST_F(TowerLoaderTest, PhysicsOnFollowsTheRecordsAndTntBoxesFallPhysicsOffKeepsOrKillsMotion) {
    auto data = Record();
    data->m_blocks = {Block("plank", {0.0f, 0.0f, 0.0f}, true), Block("plank", {2.0f, 0.0f, 0.0f}, false),
                      Block("box", {4.0f, 0.0f, 0.0f}, true)};
    Run::Tower* tower = loader.Load(data, slot->Transform(), true);
    // While the tower is waiting every body is held kinematic, even the one whose record says
    // otherwise.
    for (const auto& block : tower->Blocks) EXPECT_TRUE(block->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    tower->EnablePhysics();
    EXPECT_TRUE(tower->Blocks[0]->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(tower->Blocks[1]->GetComponent<Engine::Rigidbody2D>()->IsKinematic());
    // The box's record says kinematic, yet it is released; the plank with the same flag stays
    // held.
    EXPECT_FALSE(tower->Blocks[2]->GetComponent<Engine::Rigidbody2D>()->IsKinematic());

    auto* body = tower->Blocks[1]->GetComponent<Engine::Rigidbody2D>();
    for (bool kill : {false, true}) {
        // The round before left the body kinematic, so physics goes back on before a velocity is
        // set.
        tower->EnablePhysics();
        body->SetVelocity({3.0f, 0.0f});
        tower->DisablePhysics(kill);
        EXPECT_TRUE(body->IsKinematic());
        // DisablePhysics always stops the body from being simulated; its argument decides only
        // whether the velocity of 3 is kept or cleared.
        EXPECT_FLOAT_EQ(body->Velocity().x, kill ? 0.0f : 3.0f);
    }
}

TEST_F(TowerLoaderTest, CleanupPoolsBlocksWithoutJointsAndDestroysProps) {
    auto data = Record();
    data->m_blocks = {Block("plank", {1.0f, 1.0f, 0.0f})};
    PropData prop;
    prop.m_GUID = "flag";
    data->m_props = {prop};
    TowerJointData joint;
    joint.m_jointType = "DistanceJoint";
    joint.m_jointObjectName = "Plank";
    joint.m_jointObjectPosition = {1.0f, 1.0f, 0.0f};
    data->m_towerJoints = {joint};
    Run::Tower* tower = loader.Load(data, slot->Transform(), true);
    Engine::GameObject* block = tower->Blocks[0]->GameObject();
    // Taken before cleanup, which empties Props. The Ref reads as null once the prop is destroyed,
    // where a raw pointer would dangle.
    Engine::Ref<Run::Prop> placedProp = tower->Props[0].Get();
    ASSERT_NE(block->GetComponent<Engine::Joint2D>(), nullptr);
    tower->CleanupTowerAssets();
    Frames(1);
    EXPECT_FALSE(block->ActiveSelf());
    EXPECT_EQ(block->GetComponent<Engine::Joint2D>(), nullptr);
    // The plank stays in the pool as a free entry, while the prop is destroyed outright.
    ASSERT_EQ(pool->Entries("plank").size(), 1u);
    EXPECT_FALSE(pool->Entries("plank")[0].InUse);
    EXPECT_EQ(placedProp.Get(), nullptr);
    EXPECT_TRUE(tower->Blocks.empty());
    EXPECT_TRUE(tower->Props.empty());
    // The next tower takes the pooled block.
    Run::Tower* next = loader.Load(data, slot->Transform(), true);
    // Compares object identity: the block must be the same object, not a new copy of the same
    // prefab.
    EXPECT_EQ(next->Blocks[0]->GameObject(), block);
}

TEST_F(TowerLoaderTest, ALoaderDestroyedMidTowerStopsPlacing) {
    auto data = Record();
    data->m_blocks = {Block("plank", {0.0f, 0.0f, 0.0f}), Block("plank", {1.0f, 0.0f, 0.0f})};
    // Held by pointer so that the test can end its life during a load, which the fixture's own
    // loader does not allow.
    auto shortLived = std::make_unique<TowerLoader>("Theme");
    Run::Tower* tower = shortLived->Load(data, slot->Transform(), false);
    shortLived.reset();
    Frames(5);
    EXPECT_FALSE(tower->IsLoaded);
    // One of the two blocks is in place and five frames add no other. The tower object outlives
    // its loader but never reports itself loaded.
    EXPECT_EQ(tower->Blocks.size(), 1u);
}

TEST_F(TowerLoaderTest, ATowerSlotIsFoundByNameOrRaises) {
    Engine::GameObject* room = Engine::GameObject::Create("Room 0");
    Engine::GameObject* towerSlot = Engine::GameObject::Create("TowerSlot2");
    towerSlot->Transform()->SetParent(room->Transform(), false);
    towerSlot->AddComponent<TowerSlot>();
    // Has a fitting name but no TowerSlot component, so looking it up must raise just as a name
    // that does not exist does.
    Engine::GameObject* notASlot = Engine::GameObject::Create("TowerSlot3");
    notASlot->Transform()->SetParent(room->Transform(), false);
    EXPECT_EQ(TowerLoader::GetTowerSlotTransformForTower("TowerSlot2", room->Transform()), towerSlot->Transform());
    for (const char* missing : {"TowerSlot9", "TowerSlot3"}) {
        EXPECT_THROW(TowerLoader::GetTowerSlotTransformForTower(missing, room->Transform()),
                     Runtime::InvalidOperationException);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Level::Testing

namespace Brask::Tezra::Level::Testing {
namespace {

TEST(ConstructionComponentsTest, TerrainTemplatesSetTheSlotsFields) {
    Engine::EngineLoop loop;
    // Templates name components by string, so the names have to be registered before the text is
    // instantiated.
    Gameplay::RegisterConstructionSceneComponents();
    Engine::GameObject* root = Engine::Templates::InstantiateText(R"({"name": "Terrain", "children": [
        {"name": "TowerSlot", "components": [{"type": "TowerSlot", "fields": {"m_towerType": "Floating"}}]},
        {"name": "PigSlot", "components": [{"type": "PigSlot",
            "fields": {"m_pigType": "Large", "m_alwaysHasPig": true}}]},
        {"name": "Box", "components": [{"type": "HealthOverride", "fields": {"m_health": 40}}]}]})",
                                                                  "terrain");
    ASSERT_NE(root, nullptr);
    // The template gives enum fields as names: "Floating" has to arrive as TowerType::Floating.
    EXPECT_EQ(root->GetComponentInChildren<TowerSlot>()->m_towerType, TowerType::Floating);
    auto* slot = root->GetComponentInChildren<PigSlot>();
    EXPECT_EQ(slot->m_pigType, PigType::Large);
    EXPECT_TRUE(slot->m_alwaysHasPig);
    EXPECT_FLOAT_EQ(root->GetComponentInChildren<HealthOverride>()->GetHealth(), 40.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Level::Testing
