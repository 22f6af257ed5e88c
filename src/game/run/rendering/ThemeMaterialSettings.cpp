/*
 * Writes a theme's colours, vertex animation and scroll positions into materials through shader
 * property ids. Settings hand a call to their collections, and collections hand it to their
 * overrides, where a missing material ends it. One process-wide slot holds the active settings:
 * another instance blends from its colours, and the active one scrolls its materials in frames
 * without a blend. A blend runs from StartAnimation through Update until the curve's last key. It
 * never switches the slot itself, so the new settings become active only when the callback or the
 * caller does that.
 */
#include "game/run/rendering/ThemeMaterialSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

namespace {

// The slot is built on first use, so it does not depend on the initialisation order of statics in
// other sources.
Engine::Ref<ThemeMaterialSettings>& ActiveSlot() {
    static Engine::Ref<ThemeMaterialSettings> active;
    return active;
}

// Keeps the fractional part, so scrolls repeat every whole unit: 2.25 gives 0.25 and -0.25 gives
// 0.75. A tiny negative value can round up to exactly 1.
float Wrapped(float value) { return std::clamp(value - std::floor(value), 0.0f, 1.0f); }

}  // namespace

// Like the accessors below, looks its name up on the first call rather than during static
// initialisation.
int32_t MaterialOverrideShaderAttributes::Ambient() {
    static const int32_t id = Engine::Shader::PropertyToID("_Ambient");
    return id;
}
int32_t MaterialOverrideShaderAttributes::RedChannelColor() {
    static const int32_t id = Engine::Shader::PropertyToID("_RedChannelColor");
    return id;
}
int32_t MaterialOverrideShaderAttributes::GreenChannelColor() {
    static const int32_t id = Engine::Shader::PropertyToID("_GreenChannelColor");
    return id;
}
int32_t MaterialOverrideShaderAttributes::VertexAnimationProperties() {
    static const int32_t id = Engine::Shader::PropertyToID("_VertexAnimationProperties");
    return id;
}
int32_t MaterialOverrideShaderAttributes::ScrollValues() {
    static const int32_t id = Engine::Shader::PropertyToID("_ScrollValues");
    return id;
}
int32_t MaterialOverrideShaderAttributes::LightScrollValues() {
    static const int32_t id = Engine::Shader::PropertyToID("_LightScrollValues");
    return id;
}

// The sun colour goes to the red channel and the shadow colour to the green one, so callers must
// pass them in that order.
void MaterialOverride::ApplyLighting(Engine::Color ambient, Engine::Color sunColor, Engine::Color shadowColor) const {
    if (!m_material) return;
    m_material->SetColor(MaterialOverrideShaderAttributes::Ambient(), ambient);
    m_material->SetColor(MaterialOverrideShaderAttributes::RedChannelColor(), sunColor);
    m_material->SetColor(MaterialOverrideShaderAttributes::GreenChannelColor(), shadowColor);
}

void MaterialOverride::ApplyVertexAnimationProperties() const {
    if (!m_material) return;
    const Engine::Vector3 p = m_vertexAnimationProperties;
    m_material->SetVector(MaterialOverrideShaderAttributes::VertexAnimationProperties(), {p.x, p.y, p.z, 0.0f});
}

void MaterialOverride::UpdateAndApplyScrollValues() const {
    // Without a speed the material keeps its scroll value, even when an offset is set.
    if (!m_material || m_scrollSpeeds.Magnitude() <= 0.0f) return;
    const float time = Engine::Time::RealtimeSinceStartup();
    // The position comes from absolute time, not from adding up frames, so skipped frames cause no
    // drift. Speed 0.5 and offset 0.1 at 3 s give 1.6, written as 0.6.
    const Engine::Vector2 v = m_scrollSpeeds * time + m_scrollOffset;
    m_material->SetVector(MaterialOverrideShaderAttributes::ScrollValues(), {Wrapped(v.x), Wrapped(v.y), 0.0f, 0.0f});
}

// The offset is kept for later per-frame updates. With a zero speed it is stored but not written.
void MaterialOverride::UpdateAndApplyScrollValues(Engine::Vector2 scrollOffset) {
    if (!m_material) return;
    m_scrollOffset = scrollOffset;
    UpdateAndApplyScrollValues();
}

// Takes a finished position, already multiplied by time, unlike the texture scroll, which works
// out its own.
void MaterialOverride::UpdateAndApplyCloudScrollValues(Engine::Vector2 c) const {
    if (!m_material) return;
    m_material->SetVector(MaterialOverrideShaderAttributes::LightScrollValues(),
                          {Wrapped(c.x), Wrapped(c.y), 0.0f, 0.0f});
}

void MaterialOverrideCollection::ApplyLighting() const {
    for (const MaterialOverride& o : m_materialOverrides)
        o.ApplyLighting(m_ambient, m_redChannelColor, m_greenChannelColor);
}

// Reads the other collection's stored colours, not the materials, so repeated calls do not
// compound. From 0.2 to 0.6 at 0.25 gives 0.3. Only this collection's materials are written.
void MaterialOverrideCollection::ApplyLightingLerp(const MaterialOverrideCollection& active, float lerp) const {
    const float t = std::clamp(lerp, 0.0f, 1.0f);
    const Engine::Color ambient = Engine::Color::Lerp(active.m_ambient, m_ambient, t);
    const Engine::Color red = Engine::Color::Lerp(active.m_redChannelColor, m_redChannelColor, t);
    const Engine::Color green = Engine::Color::Lerp(active.m_greenChannelColor, m_greenChannelColor, t);
    for (const MaterialOverride& o : m_materialOverrides) o.ApplyLighting(ambient, red, green);
}

void MaterialOverrideCollection::ApplyVertexAnimationProperties() const {
    for (const MaterialOverride& o : m_materialOverrides) o.ApplyVertexAnimationProperties();
}

void MaterialOverrideCollection::UpdateAndApplyScrollValues() const {
    for (const MaterialOverride& o : m_materialOverrides) o.UpdateAndApplyScrollValues();
}

void MaterialOverrideCollection::UpdateAndApplyScrollValues(Engine::Vector2 scrollOffset) {
    for (MaterialOverride& o : m_materialOverrides) o.UpdateAndApplyScrollValues(scrollOffset);
}

void MaterialOverrideCollection::UpdateAndApplyCloudScrollValues(Engine::Vector2 cloudScrollValues) const {
    for (const MaterialOverride& o : m_materialOverrides) o.UpdateAndApplyCloudScrollValues(cloudScrollValues);
}

ThemeMaterialSettings* ThemeMaterialSettings::Active() { return ActiveSlot().Get(); }

void ThemeMaterialSettings::SetActive(ThemeMaterialSettings* settings) { ActiveSlot() = settings; }

void ThemeMaterialSettings::Awake() {
    // Progress equal to length means idle, so no animation runs until StartAnimation rewinds it.
    // An empty curve leaves both as they were.
    if (m_animationCurve.Length() > 0) {
        m_animationProgress = m_animationLength = m_animationCurve[m_animationCurve.Length() - 1].time;
    }
    // The stencil shaders go in first, so Apply writes its values to materials that already have
    // the shader they will draw with.
    if (m_applyOnAwake) {
        ReplaceStencilMaterials();
        Apply();
        Activate();
    }
}

void ThemeMaterialSettings::ReplaceStencilMaterials() {
    if (!m_useStencil) return;
    Engine::Debug::Log("<color=green> REPLACE " + GameObject()->Name() + "</color>");
    for (const StencilMaterialEntry& entry : m_stencilMaterials) {
        if (entry.material) entry.material->SetShader(entry.stencilShader);
    }
}

void ThemeMaterialSettings::OnDestroy() {
    for (MaterialOverrideCollection& collection : m_materialOverrideCollections) collection.Release();
    // Clears the slot only when it is this instance's, so settings that took over earlier stay
    // active.
    if (Active() == this) SetActive(nullptr);
    if (!m_useStencil) return;
    Engine::Debug::Log("<color=green> RESTORE " + GameObject()->Name() + "</color>");
    // The materials are shared and can outlive this instance, so other users would keep the
    // stencil shader if it were not put back.
    for (const StencilMaterialEntry& entry : m_stencilMaterials) {
        if (entry.material) entry.material->SetShader(entry.normalShader);
    }
}

void ThemeMaterialSettings::Apply() {
    for (const MaterialOverrideCollection& collection : m_materialOverrideCollections) {
        collection.ApplyLighting();
        collection.ApplyVertexAnimationProperties();
        collection.UpdateAndApplyScrollValues();
    }
    // The tint is global to all shaders that read it. Lighting-only calls and blends leave it
    // alone.
    Engine::Shader::SetGlobalColor("_GlobalTint", m_globalTint);
}

void ThemeMaterialSettings::ApplyLightingOnly() {
    for (const MaterialOverrideCollection& collection : m_materialOverrideCollections) collection.ApplyLighting();
}

void ThemeMaterialSettings::ApplyLightingLerp(float p) {
    ThemeMaterialSettings* active = Active();
    if (active == nullptr || active == this) return;
    // Collections are paired by index. With three here and two in the active settings, the third
    // is left untouched.
    const size_t count = std::min(m_materialOverrideCollections.size(), active->m_materialOverrideCollections.size());
    for (size_t i = 0; i < count; ++i) {
        m_materialOverrideCollections[i].ApplyLightingLerp(active->m_materialOverrideCollections[i], p);
    }
}

void ThemeMaterialSettings::StartAnimation(AnimationCallback callback) {
    ThemeMaterialSettings* active = Active();
    // The empty-curve check also protects the read of key 0 below. A refused call drops the
    // callback without calling it.
    if (active == nullptr || active == this || m_animationCurve.Length() == 0) return;
    m_callback = std::move(callback);
    m_animationProgress = m_animationCurve[0].time;
}

float ThemeMaterialSettings::AdvanceAnimation() {
    if (m_animationProgress >= m_animationLength) return 0.0f;
    m_animationProgress += Engine::Time::DeltaTime();
    // Reaching the end counts as passing it, so a frame that lands on the last key still ends it.
    if (m_animationProgress >= m_animationLength) {
        // Stopping exactly at the length makes the next call return early, so the callback runs
        // once per animation.
        m_animationProgress = m_animationLength;
        // Runs before Update blends this frame. If the callback activates this instance,
        // ApplyLightingLerp returns at once and the final step is written only if the callback
        // applies the settings itself.
        if (m_callback) m_callback(Active(), this);
    }
    return m_animationCurve.Evaluate(m_animationProgress);
}

void ThemeMaterialSettings::Update() {
    const float factor = AdvanceAnimation();
    // A curve value of zero or less counts as no blend, as does the 0 returned when idle.
    if (factor > 0.0f) {
        ApplyLightingLerp(factor);
    } else if (Active() == this) {
        // Computed once per frame, so the cloud shadows line up across all collections.
        const Engine::Vector2 cloud = m_globalCloudScrollSpeed * Engine::Time::ScaledTime();
        for (const MaterialOverrideCollection& collection : m_materialOverrideCollections) {
            collection.UpdateAndApplyScrollValues();
            collection.UpdateAndApplyCloudScrollValues(cloud);
        }
    }
}

void ThemeMaterialSettings::SetupNames() {
    for (MaterialOverrideCollection& collection : m_materialOverrideCollections) {
        for (MaterialOverride& o : collection.m_materialOverrides) {
            if (o.m_material) o.m_name = o.m_material->Name();
        }
    }
}

void ThemeMaterialSettings::SortElements() {
    for (MaterialOverrideCollection& collection : m_materialOverrideCollections) {
        // Sorts by the stored name, so SetupNames has to run first for material names to count.
        // Equal names keep their order.
        std::stable_sort(collection.m_materialOverrides.begin(), collection.m_materialOverrides.end(),
                         [](const MaterialOverride& a, const MaterialOverride& b) { return a.m_name < b.m_name; });
    }
}

}  // namespace Brask::Tezra::Run
