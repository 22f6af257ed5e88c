/*
 * Drives a theme through Initialize and UpdateTheme and compares sky, material and layer positions
 * with hand-worked numbers. The fixture builds one sky and one material override; tests that need
 * scenery add a layer descriptor before calling Initialize, which creates its pieces. UpdateTheme
 * takes a run state and a camera position. The second state value is the total distance that sets
 * material scroll, and the third is the step that moves layer pieces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "pet/jetpack/JetpackRunTheme.h"
#include "pet/jetpack/tests/JetpackRunTestSupport.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

struct ThemeFixture : ::testing::Test {
    ThemeFixture() {
        theme = Engine::GameObject::Create("Theme")->AddComponent<JetpackRunTheme>();
        Engine::GameObject* sky = Engine::GameObject::Create("Sky");
        sky->Transform()->SetPosition({1.0f, 2.0f, 900.0f});
        theme->m_sky = sky;
        theme->m_skyBobFactor = 0.25f;
        theme->m_skyScrollFactor = 0.01f;
        theme->m_cloudMaskScrollFactor = 0.02f;
        theme->m_globalTint = Engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
        material = std::make_shared<Engine::Material>(Engine::Shader::Find("Scenery"));
        Run::MaterialOverrideCollection collection;
        // The override shares ownership of the material, so values the theme writes to it can be
        // read back through the fixture's own pointer.
        collection.m_materialOverrides.push_back(Run::MaterialOverride{"Scenery", material, {}, {}, {}});
        theme->m_materialOverrideCollections.push_back(collection);
    }

    // A 100 wide piece whose end point is at its right edge.
    JetpackRunThemeLayer* LayerTemplate() {
        Engine::GameObject* object = Engine::GameObject::Create("Hills");
        object->SetActive(false);
        auto* layer = object->AddComponent<JetpackRunThemeLayer>();
        // Art and end point are siblings, so scaling the art root leaves the end point, and thus
        // the piece's length, at 100.
        Engine::GameObject* art = Engine::GameObject::Create("Art");
        art->Transform()->SetParent(object->Transform(), false);
        Engine::GameObject* end = Engine::GameObject::Create("End");
        end->Transform()->SetParent(object->Transform(), false);
        end->Transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
        layer->m_objectRoot = art;
        layer->m_endPoint = end->Transform();
        return layer;
    }

    // Members are built in this order before the constructor body runs, so the loop already exists
    // when the first game object is created, and it is destroyed last.
    Engine::EngineLoop loop;
    FakeJetpackRun run;
    JetpackRunTheme* theme = nullptr;
    std::shared_ptr<Engine::Material> material;
};

TEST_F(ThemeFixture, WithoutLayersTheSkyBobsAndTheMaterialsScrollWithDistance) {
    theme->Initialize(run);
    EXPECT_EQ(Engine::Shader::GetGlobalColor("_GlobalTint"), Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));

    RunState state{0.0f, 30.0f, 5.0f};
    theme->UpdateTheme(state, {0.0f, 40.0f, -10.0f});
    // Camera height is weighted by one minus the bob factor: 40 * (1 - 0.25) adds 30 to the sky's
    // starting height of 2, while x and z stay put.
    EXPECT_EQ(theme->m_sky->Transform()->Position(), Engine::Vector3(1.0f, 2.0f + 40.0f * 0.75f, 900.0f));
    const Engine::Vector4 clouds = material->GetVector(Run::MaterialOverrideShaderAttributes::LightScrollValues());
    // Total distance times the cloud factor: 30 * 0.02 = 0.6. The step of 5 plays no part.
    EXPECT_NEAR(clouds.x, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(clouds.y, 0.0f);
    // The material's scroll offset follows the distance (it is written with the scroll speed).
    EXPECT_EQ(theme->m_materialOverrideCollections[0].m_materialOverrides[0].m_scrollOffset,
              Engine::Vector2(0.3f, 0.0f));
}

TEST_F(ThemeFixture, EachLayerKeepsTwoPiecesThatLeapfrog) {
    ThemeLayerDescriptor layer;
    layer.LayerPrefab = LayerTemplate();
    layer.SpawnOffset = 150.0f;
    layer.DespawnOffset = -150.0f;
    layer.ZDepth = 600.0f;
    layer.Scale = 2.0f;
    layer.YOffset = 10.0f;
    layer.ScrollFactor = 0.5f;
    layer.BobFactor = 1.0f;
    theme->m_layers.push_back(layer);
    theme->Initialize(run);

    // These asserts stop the test before front() is called on an empty container.
    ASSERT_EQ(theme->ActiveLayerPieces(0).size(), 1u);
    ASSERT_EQ(theme->IdleLayerPieces(0).size(), 1u);
    JetpackRunThemeLayer* a = theme->ActiveLayerPieces(0).front();
    JetpackRunThemeLayer* b = theme->IdleLayerPieces(0).front();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Transform()->Position(), Engine::Vector3(-150.0f, 10.0f, 600.0f));
    EXPECT_EQ(a->ObjectRoot()->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(a->GameObject()->ActiveSelf());
    EXPECT_FALSE(b->GameObject()->ActiveSelf());

    // A's end at -50 is inside the spawn offset: B joins at A's end.
    theme->UpdateTheme(RunState{0.0f, 0.0f, 0.0f}, {0.0f, 7.0f, 0.0f});
    // A bob factor of 1 cancels the camera's height of 7, so y stays at the layer's offset of 10.
    ASSERT_EQ(theme->ActiveLayerPieces(0).size(), 2u);
    EXPECT_EQ(b->Transform()->Position(), Engine::Vector3(-50.0f, 10.0f, 600.0f));
    EXPECT_TRUE(b->GameObject()->ActiveSelf());

    // 210 of course at half speed moves both 105 left: A's end passes the despawn offset.
    theme->UpdateTheme(RunState{0.0f, 210.0f, 210.0f}, {0.0f, 0.0f, 0.0f});
    // B's end is already within the spawn offset here, yet A is not reused in the same update; it
    // returns on the next one.
    ASSERT_EQ(theme->ActiveLayerPieces(0).size(), 1u);
    EXPECT_EQ(theme->ActiveLayerPieces(0).front(), b);
    EXPECT_FALSE(a->GameObject()->ActiveSelf());
    // B was at -50 and moved by 210 * 0.5 = 105, giving -155.
    EXPECT_FLOAT_EQ(b->Transform()->Position().x, -155.0f);

    // B's end (-55) is inside the spawn offset: A comes back behind it.
    theme->UpdateTheme(RunState{0.0f, 210.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(theme->ActiveLayerPieces(0).size(), 2u);
    EXPECT_EQ(theme->ActiveLayerPieces(0).back(), a);
    EXPECT_FLOAT_EQ(a->Transform()->Position().x, -55.0f);
    EXPECT_TRUE(theme->IdleLayerPieces(0).empty());
}

TEST_F(ThemeFixture, ALayerBobsWithTheCameraByItsBobFactor) {
    ThemeLayerDescriptor layer;
    layer.LayerPrefab = LayerTemplate();
    layer.YOffset = 10.0f;
    layer.BobFactor = 0.0f;
    // With both offsets at -1000, a piece starting at the despawn offset, as in the test above,
    // ends at -900. That is neither within the spawn offset nor past the despawn offset, so the
    // one active piece stays.
    layer.SpawnOffset = -1000.0f;
    layer.DespawnOffset = -1000.0f;
    theme->m_layers.push_back(layer);
    theme->Initialize(run);
    theme->UpdateTheme(RunState{}, {0.0f, 20.0f, 0.0f});
    // A bob factor of 0 passes on the camera's full height: 10 + 20 * (1 - 0) = 30.
    EXPECT_FLOAT_EQ(theme->ActiveLayerPieces(0).front()->Transform()->Position().y, 30.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
