/*
 * Checks the merging of static mesh objects by material and the trigger that starts it as rooms
 * load. Execute returns a list with the batch root first and the merged objects after it, so a
 * result of size 1 means that nothing merged. The trigger tests send room events over the bus and
 * follow how batches pass from current to previous to destroyed. Removal shows only after a frame,
 * so a frame runs before the checks on what is gone or still there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/run/rendering/tests/RenderingTestSupport.h"
#include "engine/ui/LayerMask.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/rendering/RenderingSceneComponents.h"
#include "game/run/rendering/StaticBatching.h"
#include "commons/assets/IAssetLoader.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class StaticBatchingTest : public BirdTest {
protected:
    // Sets only the material and the persistent flag; the other fields keep their defaults until a
    // test changes them.
    StaticBatchDesc Describe(const std::shared_ptr<Engine::Material>& material, bool persistent = false) {
        StaticBatchDesc description;
        description.material = material;
        description.m_persistent = persistent;
        return description;
    }
    // Descriptions and mesh objects share these two instances, so a description refers to the very
    // material that the renderers hold.
    std::shared_ptr<Engine::Material> stone = NamedMaterial("Stone");
    std::shared_ptr<Engine::Material> grass = NamedMaterial("Grass");
};

TEST_F(StaticBatchingTest, ADescriptionMatchingNothingYieldsOnlyTheBatchRoot) {
    Engine::GameObject* root = Engine::GameObject::Create("Terrain");
    MakeMeshObject("Cube", CubeMesh(), {grass}, root->Transform());
    auto result = StaticBatchingUtility::Execute({Describe(stone)}, false, root);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->Name(), "Batched Objects (Terrain)");
    // With no source root the name has no suffix, and even an empty list of descriptions yields a
    // batch root.
    EXPECT_EQ(StaticBatchingUtility::Execute({}, false)[0]->Name(), "Batched Objects");
    // The frame gives a pending removal time to happen; only then does the surviving renderer show
    // that the grass cube was left alone.
    Frames(1);
    EXPECT_NE(root->GetComponentInChildren<Engine::MeshRenderer>(), nullptr);
}

TEST_F(StaticBatchingTest, CubesOfOneMaterialMergeIntoOneMeshAndTheSourcesLoseTheirRenderers) {
    Engine::GameObject* root = Engine::GameObject::Create("Terrain");
    // A and B share a material but differ in position and in having colours; C has another
    // material and must come through untouched.
    Engine::GameObject* a = MakeMeshObject("A", CubeMesh(), {stone}, root->Transform(), {0.0f, 0.0f, 0.0f});
    Engine::GameObject* b = MakeMeshObject("B", CubeMesh(true), {stone}, root->Transform(), {10.0f, 0.0f, 0.0f});
    Engine::GameObject* other = MakeMeshObject("C", CubeMesh(), {grass}, root->Transform());
    StaticBatchDesc description = Describe(stone);
    description.m_layer = "UI";
    description.m_sortingOrderOffset = 7;
    auto result = StaticBatchingUtility::Execute({description}, false, root);
    ASSERT_EQ(result.size(), 2u);
    Engine::GameObject* merged = result[1];
    // The name is made from the material's name and a number that starts at 0.
    EXPECT_EQ(merged->Name(), "Stone_Batch_0");
    EXPECT_EQ(merged->Transform()->Parent(), result[0]->Transform());
    EXPECT_EQ(merged->Layer(), Engine::LayerMask::NameToLayer("UI"));
    auto* renderer = merged->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), stone);
    EXPECT_EQ(renderer->SortingOrder(), 7);
    const auto& mesh = *merged->GetComponent<Engine::MeshFilter>()->SharedMesh();
    // Two cubes of 8 vertices and 36 indices give 16 and 72.
    ASSERT_EQ(mesh.VertexCount(), 16);
    // Vertex 8 is the second cube's corner 0: its x of -0.5 plus the cube's 10 gives 9.5.
    EXPECT_EQ(mesh.Triangles().size(), 72u);
    // Vertices in world space; the second cube's indices follow the first's vertices.
    EXPECT_EQ(mesh.Vertices()[8], Engine::Vector3(9.5f, -0.5f, -0.5f));
    const auto triangles = mesh.Triangles();
    // The highest index of a cube is 7, and the second cube's indices move up by 8, so the maximum
    // is 15.
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), 15);
    // A mesh without colours contributes opaque white; one with colours keeps them.
    EXPECT_EQ(mesh.Colors()[0], Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(mesh.Colors()[8], Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(mesh.Uv()[8], Engine::Vector2(0.25f, 0.75f));

    Frames(1);
    for (Engine::GameObject* source : {a, b}) {
        EXPECT_EQ(source->GetComponent<Engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(source->GetComponent<Engine::MeshFilter>(), nullptr);
    }
    EXPECT_NE(other->GetComponent<Engine::MeshRenderer>(), nullptr);

    // With the remove flag the sources go whole; a replacement material selects too and draws the merge.
    Engine::Ref<Engine::GameObject> d = MakeMeshObject("D", CubeMesh(), {grass}, root->Transform());
    // No object carries this material, so a match can come only through the replacement, which
    // both C and D carry.
    StaticBatchDesc replaced = Describe(NamedMaterial("Unused"));
    replaced.replacementMaterial = grass;
    auto second = StaticBatchingUtility::Execute({replaced}, true, root);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1]->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), grass);
    Frames(1);
    EXPECT_FALSE(d);
}

TEST_F(StaticBatchingTest, AMirroredSourceGetsReversedTrianglesAndTransparentMergesDrawBackToFront) {
    Engine::GameObject* root = Engine::GameObject::Create("Terrain");
    auto triangle = std::make_shared<Engine::Mesh>("Tri");
    // Both objects share this mesh at z 1, so every difference in the result comes from their
    // transforms.
    triangle->SetVertices({{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}});
    triangle->SetTriangles({0, 1, 2});
    MakeMeshObject("Plain", triangle, {stone}, root->Transform());
    Engine::GameObject* mirrored = MakeMeshObject("Mirrored", triangle, {stone}, root->Transform(), {0.0f, 0.0f, 5.0f});
    // A negative scale on one axis flips the winding. Left as 3, 4, 5 the triangle would face the
    // other way, so the merge has to write 3, 5, 4.
    mirrored->Transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    StaticBatchDesc description = Describe(stone);
    description.m_transparent = true;
    auto result = StaticBatchingUtility::Execute({description}, false, root);
    ASSERT_EQ(result.size(), 2u);
    // The mirrored triangle is deeper (z 6), so it draws first, wound the other way.
    EXPECT_EQ(result[1]->GetComponent<Engine::MeshFilter>()->SharedMesh()->Triangles(),
              (std::vector<int32_t>{3, 5, 4, 0, 1, 2}));
}

TEST_F(StaticBatchingTest, AMergePastSixteenBitIndicesKeepsEveryIndex) {
    Engine::GameObject* root = Engine::GameObject::Create("Terrain");
    auto big = std::make_shared<Engine::Mesh>("Big");
    // 40000 vertices fit sixteen-bit indices, but two such meshes make 80000, past the 65536 that
    // sixteen bits can number.
    std::vector<Engine::Vector3> vertices(40000, Engine::Vector3(0.0f, 0.0f, 0.0f));
    big->SetVertices(vertices);
    // One triangle that touches the last vertex is enough: its index becomes 39999 + 40000 =
    // 79999, which sixteen bits would cut to 14463.
    big->SetTriangles({0, 1, 39999});
    MakeMeshObject("One", big, {stone}, root->Transform());
    MakeMeshObject("Two", big, {stone}, root->Transform());
    auto result = StaticBatchingUtility::Execute({Describe(stone)}, false, root);
    const auto& mesh = *result[1]->GetComponent<Engine::MeshFilter>()->SharedMesh();
    EXPECT_EQ(mesh.VertexCount(), 80000);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{0, 1, 39999, 40000, 40001, 79999}));
}

TEST_F(StaticBatchingTest, ARendererIsRecordedAtItsFirstMatchingSlotEvenWithoutThatSubMesh) {
    Engine::GameObject* root = Engine::GameObject::Create("Terrain");
    // One sub-mesh, two slots: the match in slot 1 has no sub-mesh, so nothing merges, yet the
    // renderer goes.
    Engine::GameObject* object = MakeMeshObject("Cube", CubeMesh(), {grass, stone}, root->Transform());
    auto result = StaticBatchingUtility::Execute({Describe(stone)}, false, root);
    EXPECT_EQ(result.size(), 1u);
    Frames(1);
    // Sources are stripped because their material matched, not because geometry was taken from
    // them. The cube therefore stops drawing although the result holds no merged object.
    EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>(), nullptr);
}

// Adds a trigger wired to the test's bus and to a loader that knows a single asset. Stone is
// described for batching per room, grass as persistent.
class StaticBatchingTriggerTest : public StaticBatchingTest {
protected:
    StaticBatchingTriggerTest() {
        // The prototype stays inactive and serves only as the source of copies.
        prototype = Engine::GameObject::Create("MeadowBatchDescs");
        prototype->SetActive(false);
        auto* collection = prototype->AddComponent<StaticBatchDescCollection>();
        collection->m_batchDescs = {Describe(stone), Describe(grass, true)};
        // Requests are recorded before the name is checked, so loads also lists those that yield
        // null. A copy is handed out, which leaves the prototype fit for a later load.
        trigger = std::make_unique<StaticBatchingTrigger>(bus, [this](const std::string& name) -> Engine::GameObject* {
            loads.push_back(name);
            if (name != "MeadowBatchDescs") return nullptr;
            return Engine::Object::Instantiate(prototype);
        });
    }

    // Events go over the bus, so the trigger has to react through its own subscription; the tests
    // do not call its handlers.
    void RoomEvent(GameStates::GameRoomEventType type, IRoom* which) {
        bus->Send(GameStates::GameRoomEventArgs(type, which, nullptr));
    }

    Engine::GameObject* prototype = nullptr;
    std::vector<std::string> loads;
    std::unique_ptr<StaticBatchingTrigger> trigger;
};

TEST_F(StaticBatchingTriggerTest, KeepsThePreviousRoomsBatchesUntilTheNewRoomIsActivated) {
    // Recording must start before the first room event, or the announcement of that room's batches
    // would be missed.
    auto batched = Record<StaticBatchingEventArgs>();
    // Forest asks for MeadowBatchDescs, the one name this loader knows. The call for Beach that
    // follows finds descriptions already held and requests nothing.
    trigger->LoadRunResources(static_cast<int32_t>(Level::Setting::Forest));
    trigger->LoadRunResources(static_cast<int32_t>(Level::Setting::Beach));  // loaded once per release
    EXPECT_EQ(loads, (std::vector<std::string>{"MeadowBatchDescs"}));
    ASSERT_EQ(trigger->BatchDescCollection().size(), 2u);

    BirdRoom second;
    second.root = Engine::GameObject::Create("Room2");
    MakeMeshObject("Rock1", CubeMesh(), {stone}, room.root->Transform());
    MakeMeshObject("Rock2", CubeMesh(), {stone}, second.root->Transform());
    MakeMeshObject("Lawn", CubeMesh(), {grass}, room.root->Transform());

    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &room);
    RoomEvent(GameStates::GameRoomEventType::RoomActivated, &room);
    // Loading and activating the room announce its batches once between them, not twice.
    EXPECT_EQ(batched->size(), 1u);
    // The batch root and the merged stone; the lawn's grass waits for BatchPersistentMeshes.
    ASSERT_EQ(trigger->Batches().size(), 2u);
    Engine::Ref<Engine::GameObject> first = trigger->Batches()[0];
    EXPECT_EQ(first->Name(), "Batched Objects (Room)");
    // Per-room batching leaves the persistent material alone.
    EXPECT_EQ(trigger->Batches()[1]->Name(), "Stone_Batch_0");

    // Loading the second room makes its batches the current ones, while the first room's live on.
    // The frame that follows would expose a destruction that came too early.
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &second);
    Frames(1);
    EXPECT_TRUE(first);
    Engine::Ref<Engine::GameObject> next = trigger->Batches()[0];
    EXPECT_EQ(next->Name(), "Batched Objects (Room2)");
    // Activation of the second room is what destroys the first room's batches; those of the second
    // room must survive it.
    RoomEvent(GameStates::GameRoomEventType::RoomActivated, &second);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(next);

    // The lawn still has its renderer, since the batching per room passed it over, so it can be
    // merged now: a batch root and one grass object.
    auto persistent = trigger->BatchPersistentMeshes();
    ASSERT_EQ(persistent.size(), 2u);
    EXPECT_EQ(persistent[1]->Name(), "Grass_Batch_0");

    // Release destroys the current batches and clears the descriptions, after which the next run
    // can load its own.
    trigger->Release();
    Frames(1);
    EXPECT_FALSE(next);
    EXPECT_TRUE(trigger->BatchDescCollection().empty());
}

TEST_F(StaticBatchingTriggerTest, BatchesOfARoomNeverActivatedGoWhenTheRoomAfterItLoads) {
    trigger->LoadRunResources(static_cast<int32_t>(Level::Setting::Meadow));
    BirdRoom second, third;
    second.root = Engine::GameObject::Create("Room2");
    third.root = Engine::GameObject::Create("Room3");
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &room);
    Engine::Ref<Engine::GameObject> first = trigger->Batches()[0];
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &second);
    // No room is activated here. After the second load Room is previous and Room2 current; the
    // third load destroys Room's batches, moves Room2's to previous and makes Room3's current.
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &third);
    Frames(1);
    EXPECT_FALSE(first);
    // The rooms hold no meshes, so a room's set is just its batch root.
    ASSERT_EQ(trigger->PreviousBatches().size(), 1u);
    EXPECT_EQ(trigger->PreviousBatches()[0]->Name(), "Batched Objects (Room2)");
}

TEST_F(StaticBatchingTriggerTest, TheSettingWithoutAnAssetBatchesNothing) {
    trigger->LoadRunResources(static_cast<int32_t>(Level::Setting::Sky));
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(trigger->BatchDescCollection().empty());
    MakeMeshObject("Rock", CubeMesh(), {stone}, room.root->Transform());
    // Without descriptions the room still gets a batch root, but the rock is not merged; the
    // persistent pass gives the same result.
    RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded, &room);
    ASSERT_EQ(trigger->Batches().size(), 1u);
    EXPECT_EQ(trigger->BatchPersistentMeshes().size(), 1u);
    // Fourteen settings name eleven assets.
    std::set<std::string> names;
    int32_t named = 0;
    // The values 0 to 14 are fifteen settings. One of them has an empty name, which leaves 14; the
    // set drops repeated names and ends at 11.
    for (int32_t s = 0; s <= 14; ++s) {
        const std::string name = StaticBatchDescAssetName(static_cast<Level::Setting>(s));
        if (name.empty()) continue;
        ++named;
        names.insert(name);
    }
    EXPECT_EQ(named, 14);
    EXPECT_EQ(names.size(), 11u);

    // No asset was loaded, so the next run's setting loads its own.
    trigger->LoadRunResources(static_cast<int32_t>(Level::Setting::Forest));
    EXPECT_EQ(loads, (std::vector<std::string>{"MeadowBatchDescs"}));
    EXPECT_EQ(trigger->BatchDescCollection().size(), 2u);
}

// An asset loader that serves one template from text held in the code and records the keys it is
// asked for.
class TemplateAssets final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(
        const std::string& key, ::Brask::Frameworks::Assets::AssetType type) override {
        keys.push_back(key);
        // The key carries a folder prefix that the template's own name lacks. Other keys are
        // recorded too but yield null.
        if (key != "StaticBatching/CanyonBatchDescs") return nullptr;
        const std::string text =
            R"({"name": "CanyonBatchDescs", "components": [{"type": "StaticBatchDescCollection"}]})";
        return type.Create("CanyonBatchDescs", std::vector<uint8_t>(text.begin(), text.end()));
    }
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string, ::Brask::Frameworks::Assets::AssetType) override {
        // The trigger is expected to use the synchronous LoadAsset; this path has no template to
        // give.
        co_return nullptr;
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::vector<std::string> keys;
};

TEST_F(StaticBatchingTest, TheApplicationsTriggerInstantiatesTheSettingsTemplateThroughTheAssetLoader) {
    // The template names its component only by a string, so the component types are registered
    // before anything is instantiated from it.
    Gameplay::RegisterRunRenderingSceneComponents();
    auto assets = std::make_shared<TemplateAssets>();
    StaticBatchingTrigger trigger(bus, assets);
    trigger.LoadRunResources(static_cast<int32_t>(Level::Setting::Canyon));
    EXPECT_EQ(assets->keys, (std::vector<std::string>{"StaticBatching/CanyonBatchDescs"}));
    // The instance is looked up by the name in the template, without the folder prefix of the key.
    Engine::GameObject* instance = Engine::GameObject::Find("CanyonBatchDescs");
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->GetComponent<StaticBatchDescCollection>(), nullptr);
    // Release also destroys the instantiated template, so after a frame the same lookup finds
    // nothing.
    trigger.Release();
    Frames(1);
    EXPECT_EQ(Engine::GameObject::Find("CanyonBatchDescs"), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
