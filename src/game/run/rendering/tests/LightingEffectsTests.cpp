/*
 * Checks the components that write lighting, outline, sway, texture offset and clipping values
 * into materials. Each test builds a small scene, drives it with bus events, frames or direct
 * calls, and reads the values back from the materials, lights or sprites. The fixture supplies a
 * run whose last-room answer can be switched and one material with the shader name that the light
 * sender looks for. Timed checks rely on a frame step of 0.02 s.
 */
#include "game/run/rendering/tests/RenderingTestSupport.h"
#include "engine/rendering/Light.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/run/rendering/LightingEffects.h"
#include "game/run/rendering/SceneRenderingComponents.h"
#include "game/run/rendering/ThemeMaterialSettings.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Lets a test choose whether the run is at its last room, which decides if a completed room fades
// the lights.
class RoomsRun final : public FakeRun {
public:
    bool atLastRoom = false;
    bool IsAtLastRoom() const override { return atLastRoom; }
};

class LightingEffectsTest : public BirdTest {
protected:
    LightingEffectsTest() { runInfo->SetCurrentRun(&rooms); }
    // The active settings live in a process-wide slot, so it is cleared here to keep one test's
    // choice from reaching the next.
    ~LightingEffectsTest() override { ThemeMaterialSettings::SetActive(nullptr); }

    Engine::Light* MakeLight(Engine::Vector3 position, Engine::Color color, float range = 5.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Lamp");
        object->Transform()->SetPosition(position);
        auto* light = object->AddComponent<Engine::Light>();
        light->SetColor(color);
        light->SetRange(range);
        light->SetIntensity(2.0f);
        return light;
    }
    // Every rock shares the one fixture material, so several of them give that material several
    // positions to average.
    void Lightmask(Engine::Vector3 position) { MakeMeshObject("Rock", CubeMesh(), {lightmask}, nullptr, position); }
    void RoomEvent(GameStates::GameRoomEventType type) {
        bus->Send(GameStates::GameRoomEventArgs(type, &room, nullptr));
    }

    RoomsRun rooms;
    // The shader name is what makes the sender pick this material up. The "Plain" material in the
    // first test lacks it and is left out.
    std::shared_ptr<Engine::Material> lightmask = NamedMaterial("Rock", PointLightInfoSender::sm_opaqueShaderName);
};

TEST_F(LightingEffectsTest, AMaterialSitsAtTheRunningAverageOfItsRenderersAndTakesItsNearestLight) {
    Lightmask({0.0f, 0.0f, 0.0f});
    Lightmask({10.0f, 0.0f, 0.0f});
    MakeMeshObject("Plain", CubeMesh(), {NamedMaterial("Plain")});
    auto* sender = Engine::GameObject::Create("Lights")->AddComponent<PointLightInfoSender>();
    sender->FindMaterials();
    ASSERT_EQ(sender->m_materials.size(), 1u);
    // The first two rocks give (0 + 10) / 2 = 5.
    EXPECT_FLOAT_EQ(sender->m_averageMaterialPositions[0].x, 5.0f);
    Lightmask({20.0f, 0.0f, 0.0f});
    sender->FindMaterials();
    // The average is taken step by step, so later renderers weigh more: (5 + 20) / 2 = 12.5, where
    // the plain mean would be 10. The second search also starts afresh instead of continuing from
    // the old 5.
    EXPECT_FLOAT_EQ(sender->m_averageMaterialPositions[0].x, 12.5f);

    // Without lights nothing is written.
    sender->UpdateMaterials();
    EXPECT_FALSE(lightmask->HasProperty("_LightPos"));

    MakeLight({0.0f, 0.0f, 0.0f}, Engine::Color(1, 0, 0, 1));
    // From the average at x 12.5 this light is about 1.8 away and the red one 12.5 away, so this
    // one wins.
    Engine::Light* near = MakeLight({14.0f, 1.0f, 0.0f}, Engine::Color(0, 1, 0, 1), 7.0f);
    // At 0.5 away this would be the nearest light, but a directional light must not be considered.
    MakeLight({12.0f, 0.0f, 0.0f}, Engine::Color(0, 0, 1, 1))->SetType(Engine::LightType::Directional);
    // The event alone makes the sender write the light values, with no direct call to
    // UpdateMaterials.
    bus->Send(Saga::AllChaptersLoadedAndInitializedEvent{});
    EXPECT_EQ(lightmask->GetVector("_LightPos"), Engine::Vector4(14.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(lightmask->GetColor("_LightColor"), Engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(lightmask->GetFloat("_LightRange"), 7.0f);

    // Every light gone: the materials keep their last values.
    for (Engine::Light* light : Engine::Object::FindObjectsOfType<Engine::Light>()) {
        Engine::Object::Destroy(light->GameObject());
    }
    // Destruction takes effect at the end of the frame, so one has to pass before the lights are
    // really gone.
    Frames(1);
    (void)near;
    sender->UpdateMaterials();
    EXPECT_EQ(lightmask->GetVector("_LightPos"), Engine::Vector4(14.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(LightingEffectsTest, LightsFadeOutAfterARoomAndInWithTheNextOneSendingOneCompletion) {
    auto completions = Record<RoomTransitionEffectCompleteEvent>();
    Engine::Light* lamp = MakeLight({0.0f, 0.0f, 0.0f}, Engine::Color(1, 1, 1, 1));
    auto* sender = Engine::GameObject::Create("Lights")->AddComponent<PointLightInfoSender>();
    // Lets the sender start before it is used and before the first room event arrives.
    Frames(1);
    sender->FindMaterials();

    // The first room's activation finds the blend at 1: done in its first frame.
    RoomEvent(GameStates::GameRoomEventType::RoomActivated);
    Frames(1);
    EXPECT_EQ(completions->size(), 1u);
    EXPECT_EQ(sender->m_mode, PointLightInfoSenderMode::Game);

    // The last room's completion leaves the lights alone.
    rooms.atLastRoom = true;
    RoomEvent(GameStates::GameRoomEventType::RoomCompleted);
    Frames(10);
    EXPECT_FLOAT_EQ(lamp->Intensity(), 2.0f);
    EXPECT_EQ(sender->m_fade, PointLightInfoSender::Fade::None);

    rooms.atLastRoom = false;
    RoomEvent(GameStates::GameRoomEventType::RoomCompleted);
    Frames(25);  // 0.5 s of the 1 s fade
    // Half of the fade has passed, so the starting intensity of 2 is down to 1.
    EXPECT_NEAR(lamp->Intensity(), 1.0f, 1e-3f);
    // With the 25 frames before, this makes 51, one more than the 50 that fill 1 s, so rounding in
    // the summed time cannot leave the fade unfinished.
    Frames(26);
    EXPECT_FLOAT_EQ(lamp->Intensity(), 0.0f);
    EXPECT_EQ(sender->m_mode, PointLightInfoSenderMode::Game);

    RoomEvent(GameStates::GameRoomEventType::RoomActivated);
    Frames(50);  // 1 s of the 2 s fade
    // Half of the longer fade back in: 2 x 0.5 = 1. The lamp returns to its own intensity of 2,
    // not to a fixed value.
    EXPECT_NEAR(lamp->Intensity(), 1.0f, 1e-3f);
    // Still one: neither the fade out nor an unfinished fade in sends a completion.
    EXPECT_EQ(completions->size(), 1u);
    Frames(51);
    EXPECT_FLOAT_EQ(lamp->Intensity(), 2.0f);
    EXPECT_EQ(completions->size(), 2u);
}

TEST_F(LightingEffectsTest, ACardTiltedAboutYShiftsItsTexture) {
    Engine::GameObject* card = MakeMeshObject("Card", CubeMesh(), {NamedMaterial("Card")});
    card->Transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    card->AddComponent<CardShaderEffect>()->m_rotationFactor = 3.0f;
    Frames(1);
    const Engine::Vector4 offset = card->GetComponent<Engine::MeshRenderer>()->Material()->GetVector("_UVOffset");
    // A quarter turn about y with a factor of 3 shifts x by 1.5, and y stays at 0 because the card
    // is not tilted the other way.
    EXPECT_NEAR(offset.x, 1.5f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);

    // A shine adds the curve's value until it ends, and calls back once.
    auto* effect = card->GetComponent<CardShaderEffect>();
    effect->m_animationCurve = Engine::AnimationCurve::Constant(0.0f, 0.1f, 0.25f);
    int32_t ended = 0;
    effect->StartAnimation([&] { ++ended; });
    // Set after the start so that this length holds for the running shine. At 0.02 s a frame it
    // lasts about five frames.
    effect->m_animationLength = 0.1f;
    Frames(1);
    EXPECT_NEAR(card->GetComponent<Engine::MeshRenderer>()->Material()->GetVector("_UVOffset").z, 0.25f, 1e-4f);
    // Runs well past the end, so a callback that fired in every later frame would show up as a
    // count above 1.
    Frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(card->GetComponent<Engine::MeshRenderer>()->Material()->GetVector("_UVOffset").z, 0.0f);
}

// Stands in for a map chapter and hands out whichever theme settings the test gives it.
class Chapter final : public Saga::IMapChapterLighting {
public:
    ThemeMaterialSettings* settings = nullptr;
    ThemeMaterialSettings* ThemeSettings() const override { return settings; }
};

TEST_F(LightingEffectsTest, TheMapAppliesTheClosestChaptersLightingAndBlendsTowardsTheOther) {
    auto make = [&](const std::string& name, float ambient) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // The object stays inactive while it is set up, so the settings wake only after
        // m_applyOnAwake is false. Otherwise they would apply and activate themselves at once.
        object->SetActive(false);
        auto* settings = object->AddComponent<ThemeMaterialSettings>();
        settings->m_applyOnAwake = false;
        MaterialOverrideCollection collection;
        collection.m_ambient = Engine::Color(ambient, ambient, ambient, 1.0f);
        MaterialOverride o;
        // Both chapters write the same material, so its ambient colour shows directly which
        // chapter, or which mix, was written last.
        o.m_material = lightmask;
        collection.m_materialOverrides.push_back(o);
        settings->m_materialOverrideCollections.push_back(collection);
        object->SetActive(true);
        return settings;
    };
    Chapter first, second;
    first.settings = make("Chapter1", 0.0f);
    second.settings = make("Chapter2", 1.0f);
    Engine::GameObject::Create("Map")->AddComponent<ChapterScreenLighting>();
    // No frame runs in this test, so every change seen below comes from handling these events.
    bus->Send(Saga::ChapterSceneryBlendEventArgs{&first, 1.0f, &second, 0.0f});
    EXPECT_EQ(ThemeMaterialSettings::Active(), first.settings);
    EXPECT_FLOAT_EQ(lightmask->GetColor("_Ambient").r, 0.0f);
    bus->Send(Saga::ChapterSceneryBlendEventArgs{&first, 0.7f, &second, 0.3f});  // starts blending
    bus->Send(Saga::ChapterSceneryBlendEventArgs{&first, 0.6f, &second, 0.4f});
    // The first chapter has ambient 0 and the second 1, so the mix equals the second one's weight:
    // 0 + (1 - 0) x 0.4 = 0.4.
    EXPECT_NEAR(lightmask->GetColor("_Ambient").r, 0.4f, 1e-4f);
    bus->Send(Saga::ChapterSceneryBlendEventArgs{&second, 0.8f, &first, 0.2f});  // the target is now closest
    // The chapters have swapped places in the event, yet the blend must keep its direction. The
    // second chapter's weight is now 0.8, and so is the ambient; a reversed blend would give 0.2.
    EXPECT_NEAR(lightmask->GetColor("_Ambient").r, 0.8f, 1e-4f);
    bus->Send(Saga::ChapterSceneryBlendEventArgs{&second, 1.0f, &first, 0.0f});
    // The active slot moves to the second chapter once its weight is full.
    EXPECT_EQ(ThemeMaterialSettings::Active(), second.settings);
    EXPECT_FLOAT_EQ(lightmask->GetColor("_Ambient").r, 1.0f);
}

TEST_F(LightingEffectsTest, PigColoursOutlinesAndSwayAreWrittenIntoMaterials) {
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    // Kept inactive so that the components wake together after their fields, the child sprite and
    // the position are set.
    pig->SetActive(false);
    auto* skin = pig->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->SetSharedMaterial(NamedMaterial("PigMask"));
    Engine::GameObject* face = Engine::GameObject::Create("Face");
    face->Transform()->SetParent(pig->Transform(), false);
    auto* sprite = face->AddComponent<Engine::SpriteRenderer>();
    auto* shader = pig->AddComponent<PigShaderOverride>();
    shader->m_tongueColor = Engine::Color(1, 0, 0, 1);
    shader->m_spriteColor = Engine::Color(0, 0, 1, 1);
    auto* sway = pig->AddComponent<EnvironmentSway>();
    auto grass = NamedMaterial("Grass");
    // The entry without a material must be skipped. The checks at the end expect the first entry's
    // values, not 4, 5 and 6.
    sway->m_swayMaterials = {{1.0f, 2.0f, 3.0f, grass}, {4.0f, 5.0f, 6.0f, nullptr}};
    pig->Transform()->SetPosition({0.0f, 0.0f, 10.0f});  // 20 from the camera at z -10
    pig->AddComponent<OutlineScale>();
    pig->SetActive(true);
    // The outline scale writes 20 x 0.005 when it wakes; the pig's start then sets its own width.
    EXPECT_FLOAT_EQ(skin->Material()->GetFloat("_Outline"), 0.1f);
    Frames(1);
    // Both components write the same property, so this also fixes their order: the later write at
    // start replaces the one made on waking.
    EXPECT_FLOAT_EQ(skin->Material()->GetFloat("_Outline"), 0.001f);
    EXPECT_EQ(skin->Material()->GetColor("_R"), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(sprite->Color(), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(grass->GetVector("_EnvironmentProperties"), Engine::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(sway->m_environmentProperties, Engine::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
}

TEST_F(LightingEffectsTest, SlingshotModelsInAListAreClippedToThePanelsVisibleCorners) {
    Engine::GameObject* list = Engine::GameObject::Create("List");
    list->SetLayer(Engine::LayerMask::NameToLayer("GUI"));
    auto* panel = list->AddComponent<Engine::Widgets::Panel>();
    panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
    panel->SetBaseClipRegion({0.0f, 0.0f, 8.0f, 4.0f});
    auto* scroll = list->AddComponent<Engine::Widgets::ScrollView>();
    auto* drag = list->AddComponent<Engine::Widgets::DragScrollView>();
    drag->SetScrollView(scroll);
    Engine::GameObject* slingshot = Engine::GameObject::Create("Slingshot");
    auto* loader = slingshot->AddComponent<SlingshotVisualVariantLoader>();
    auto* sling = slingshot->AddComponent<Engine::MeshRenderer>();
    sling->SetSharedMaterial(NamedMaterial("Sling"));
    // The helper gets its materials from the loader's renderers, so the sling has to be listed
    // here.
    loader->m_slingRenderers = {sling};
    auto* helper = slingshot->AddComponent<GUISlingshotScrollHelper>();
    helper->m_scrollView = drag;
    helper->m_visualVariantLoader = loader;
    helper->m_slingshotShader = Engine::Shader::Find("Clipped Slingshot");
    // Gives the components time to start and the helper time to swap the shader and write the
    // corners.
    Frames(2);

    ASSERT_EQ(helper->m_slingMaterials.size(), 1u);
    const auto material = sling->Material();
    EXPECT_EQ(material->GetShader(), helper->m_slingshotShader);
    Engine::Camera* camera = Engine::Camera::FindForLayer(Engine::LayerMask::NameToLayer("GUI"));
    ASSERT_NE(camera, nullptr);
    // Corner 0 is the bottom left and corner 2 the opposite top right, so these two describe the
    // whole visible rectangle.
    const auto corners = panel->WorldCorners();
    const Engine::Vector3 bottomLeft = camera->WorldToViewportPoint(corners[0]);
    const Engine::Vector3 topRight = camera->WorldToViewportPoint(corners[2]);
    // The shader gets the rectangle in viewport coordinates, packed as left, bottom, right, top.
    EXPECT_EQ(material->GetVector("_RectCorners"), Engine::Vector4(bottomLeft.x, bottomLeft.y, topRight.x, topRight.y));
    // Guards the comparison above, which would also hold for a panel collapsed to a single point.
    EXPECT_LT(bottomLeft.x, topRight.x);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
