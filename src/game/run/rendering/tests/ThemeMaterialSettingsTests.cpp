/*
 * Runs ThemeMaterialSettings against two named materials and reads back what it wrote to their
 * shader properties, shaders and global tint. Make builds a settings component on an inactive
 * object, the test adjusts its fields, and Wake activates the object so that the component acts on
 * them. Time moves only through Frames, so scrolling, blending and destruction are checked after
 * stepping frames. The active instance is static state shared between tests, so the fixture clears
 * it at the end of each one.
 */
#include "game/run/rendering/tests/RenderingTestSupport.h"
#include "engine/Time.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class ThemeMaterialSettingsTest : public BirdTest {
protected:
    // The static pointer would otherwise carry over to the next test, where an animation could
    // blend from settings that belong to this one.
    ~ThemeMaterialSettingsTest() override { ThemeMaterialSettings::SetActive(nullptr); }

    // Inactive until `Wake`, so fields can be set first.
    ThemeMaterialSettings* Make(const std::string& name, Engine::Color ambient, std::vector<MaterialOverride> overrides,
                                bool applyOnAwake = true) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // This has to come before AddComponent: the component must not wake while its collections
        // are still empty.
        object->SetActive(false);
        auto* settings = object->AddComponent<ThemeMaterialSettings>();
        MaterialOverrideCollection collection;
        collection.m_ambient = ambient;
        collection.m_redChannelColor = ambient;
        collection.m_greenChannelColor = ambient;
        collection.m_materialOverrides = std::move(overrides);
        // The collection is copied here, so it must be complete by now; later changes go through
        // the settings' own vector.
        settings->m_materialOverrideCollections.push_back(collection);
        settings->m_applyOnAwake = applyOnAwake;
        return settings;
    }
    static MaterialOverride Override(std::shared_ptr<Engine::Material> material, Engine::Vector2 speeds = {}) {
        MaterialOverride o;
        o.m_material = std::move(material);
        o.m_scrollSpeeds = speeds;
        o.m_vertexAnimationProperties = {1.0f, 2.0f, 3.0f};
        return o;
    }
    static void Wake(ThemeMaterialSettings* settings) { settings->GameObject()->SetActive(true); }

    std::shared_ptr<Engine::Material> rock = NamedMaterial("Rock");
    std::shared_ptr<Engine::Material> water = NamedMaterial("Water");
};

TEST_F(ThemeMaterialSettingsTest, ApplyingWritesEveryOverrideWithAMaterialAndBecomesActive) {
    // The override without a material sits between the other two, so the check on water also
    // proves that the loop goes on past it.
    ThemeMaterialSettings* settings = Make("Theme", Engine::Color(0.5f, 0.5f, 0.5f, 1.0f),
                                           {Override(rock), Override(nullptr), Override(water, {0.3f, 0.0f})});
    settings->m_globalTint = Engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    Wake(settings);
    EXPECT_EQ(ThemeMaterialSettings::Active(), settings);
    EXPECT_EQ(rock->GetColor("_Ambient"), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(rock->GetVector("_VertexAnimationProperties"), Engine::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Engine::Shader::GetGlobalColor("_GlobalTint"), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Zero scroll speed never writes the scroll; a speed of 0.3 reads about 0.5 at 5 s (1.5 wrapped).
    EXPECT_FALSE(rock->HasProperty("_ScrollValues"));
    while (Engine::Time::RealtimeSinceStartup() < 5.0f - 1e-4f) Frames(1);
    EXPECT_NEAR(water->GetVector("_ScrollValues").x, 0.5f, 0.02f);
    EXPECT_FALSE(rock->HasProperty("_ScrollValues"));
    EXPECT_TRUE(rock->HasProperty("_LightScrollValues"));

    Engine::Object::Destroy(settings->GameObject());
    Frames(1);
    EXPECT_EQ(ThemeMaterialSettings::Active(), nullptr);
}

TEST_F(ThemeMaterialSettingsTest, AnAnimationBlendsFromTheActiveInstanceAndEndsOnce) {
    ThemeMaterialSettings* active = Make("Day", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), {Override(rock)});
    Wake(active);
    // With applyOnAwake false, waking Flash leaves Day as the active instance, which the blend
    // below needs as its other end.
    ThemeMaterialSettings* flash = Make("Flash", Engine::Color(1.0f, 1.0f, 1.0f, 1.0f), {Override(rock)}, false);
    // Full flash at once, fading back to the active look by 0.5 s.
    flash->m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
    Wake(flash);
    // Progress equal to the curve's length, 0.5 s, is the resting state: waking alone starts no
    // animation.
    EXPECT_FLOAT_EQ(flash->m_animationProgress, 0.5f);

    // Nothing starts on the active instance itself.
    active->m_animationCurve = flash->m_animationCurve;
    // Length and progress are set by hand because this component woke before it had a curve.
    // Starting at rest makes a wrongly started animation show up as a changed progress.
    active->m_animationLength = active->m_animationProgress = 0.5f;
    active->StartAnimation([](ThemeMaterialSettings*, ThemeMaterialSettings*) { FAIL(); });
    EXPECT_FLOAT_EQ(active->m_animationProgress, 0.5f);

    int32_t calls = 0;
    flash->StartAnimation([&](ThemeMaterialSettings* a, ThemeMaterialSettings* self) {
        ++calls;
        EXPECT_EQ(a, active);
        EXPECT_EQ(self, flash);
        // The end callback puts the active look back itself, through the instance it is handed.
        a->ApplyLightingOnly();
    });
    Frames(1);
    // The curve falls from 1 to 0 in 0.5 s, so 0.96 matches one step of 0.02 s: 1 - 0.02 / 0.5.
    EXPECT_NEAR(rock->GetColor("_Ambient").r, 0.96f, 1e-3f);
    // At that step 30 frames cover 0.6 s, past the end of the curve, so a callback that fired
    // again on later frames would be counted.
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(flash->m_animationProgress, 0.5f);
    EXPECT_EQ(rock->GetColor("_Ambient"), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));

    // Without an active instance nothing starts either.
    ThemeMaterialSettings::SetActive(nullptr);
    flash->StartAnimation([&](ThemeMaterialSettings*, ThemeMaterialSettings*) { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ThemeMaterialSettingsTest, StencilShadersAreSwappedInWhileTheSettingsLive) {
    auto normal = Engine::Shader::Find("Scenery");
    auto stencil = Engine::Shader::Find("Scenery Stencil");
    rock->SetShader(normal);
    ThemeMaterialSettings* settings = Make("Cave", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), {});
    settings->m_useStencil = true;
    settings->m_stencilMaterials.push_back({rock, normal, stencil});
    // Capturing starts before Wake, because the swap logs its message during activation.
    EngineTests::LogCapture log;
    Wake(settings);
    EXPECT_EQ(rock->GetShader(), stencil);
    Engine::Object::Destroy(settings->GameObject());
    Frames(1);
    EXPECT_EQ(rock->GetShader(), normal);
    std::vector<std::string> messages;
    for (const auto& entry : log.Entries()) messages.push_back(entry.message);
    // Comparing the whole list checks the order too, and fails on any additional log entry.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"<color=green> REPLACE Cave</color>", "<color=green> RESTORE Cave</color>"}));
}

TEST_F(ThemeMaterialSettingsTest, PreparationNamesAndOrdersTheOverrides) {
    ThemeMaterialSettings* settings =
        Make("Theme", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), {Override(water), Override(rock)}, false);
    settings->SetupNames();
    settings->SortElements();
    const auto& overrides = settings->m_materialOverrideCollections[0].m_materialOverrides;
    EXPECT_EQ(overrides[0].Name(), "Rock");
    EXPECT_EQ(overrides[1].Name(), "Water");
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
