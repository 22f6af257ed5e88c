/*
 * Passes scene state to shaders: most of the components look up their renderers or materials at
 * startup, and some then push new values every frame. The point-light sender collects lights and
 * lightmask materials into lists, then writes the nearest light's data into each material, once
 * after the chapters load and on every frame of a room fade. The chapter lighting reacts to blend
 * events alone and has no per-frame work. Components that subscribe to events do so in Awake and
 * must unsubscribe in OnDestroy, because their handlers capture the component itself.
 */
#include "game/run/rendering/LightingEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/rendering/SceneRenderingComponents.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/rendering/ThemeMaterialSettings.h"

namespace Brask::Tezra::Run {

const char* const PointLightInfoSender::sm_opaqueShaderName = "Ehczn Wxobyx/Opaque Lightmask";
const char* const PointLightInfoSender::sm_transparentShaderName = "Ehczn Wxobyx/Transparent Lightmask";

namespace {

// The id is looked up on the first call and kept in a function-local static, so later calls cost
// no lookup by name.
int32_t LightPosId() {
    static const int32_t id = Engine::Shader::PropertyToID("_LightPos");
    return id;
}
int32_t LightColorId() {
    static const int32_t id = Engine::Shader::PropertyToID("_LightColor");
    return id;
}
int32_t LightRangeId() {
    static const int32_t id = Engine::Shader::PropertyToID("_LightRange");
    return id;
}

// Compares the shader's name by content, so a material counts as a lightmask under either of the
// two names. A missing material or shader gives false, which lets callers pass renderer slots
// unchecked.
bool IsLightmask(const std::shared_ptr<Engine::Material>& material) {
    if (!material || !material->GetShader()) return false;
    const std::string& name = material->GetShader()->Name();
    return name == PointLightInfoSender::sm_opaqueShaderName || name == PointLightInfoSender::sm_transparentShaderName;
}

}  // namespace

void PointLightInfoSender::Awake() {
    // These calls fill the static ids up front; the results are not needed here.
    LightPosId();
    LightColorId();
    LightRangeId();
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    m_chaptersKey = m_eventManager->RegisterHandler<Saga::AllChaptersLoadedAndInitializedEvent>(
        [this](const Saga::AllChaptersLoadedAndInitializedEvent&) {
            // The order matters: UpdateMaterials works on the lists that FindMaterials has just
            // rebuilt.
            FindMaterials();
            UpdateMaterials();
        });
    m_batchedKey = m_eventManager->RegisterHandler<StaticBatchingEventArgs>([this](const StaticBatchingEventArgs& e) {
        // Batching only refreshes the lists. The shader values follow with the next
        // UpdateMaterials, for instance during a fade.
        if (e.EventType == StaticBatchingEventType::RoomBatched) FindMaterials();
    });
    m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
        [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
}

void PointLightInfoSender::OnDestroy() {
    // Without an event service Awake registered nothing, so there is nothing to remove.
    if (!m_eventManager) return;
    m_eventManager->RemoveHandler<Saga::AllChaptersLoadedAndInitializedEvent>(m_chaptersKey);
    m_eventManager->RemoveHandler<StaticBatchingEventArgs>(m_batchedKey);
    m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_eventManager.reset();
}

// Rebuilds all three lists from scratch. m_materials and m_averageMaterialPositions run in
// parallel: index i in one belongs to index i in the other, so they must be cleared and extended
// together.
void PointLightInfoSender::FindMaterials() {
    m_materials.clear();
    m_averageMaterialPositions.clear();
    m_pointLights.clear();
    for (Engine::Light* light : Engine::Object::FindObjectsOfType<Engine::Light>()) {
        // The light's present intensity is stored as its full value, which fades later multiply by
        // the blend.
        if (light->Type() == Engine::LightType::Point) m_pointLights.push_back({light->Intensity(), light});
    }
    for (Engine::MeshRenderer* renderer : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>()) {
        const Engine::Vector3 position = renderer->GameObject()->Transform()->Position();
        for (const auto& material : renderer->SharedMaterials()) {
            if (!IsLightmask(material)) continue;
            // Several renderers can share one material, so it is listed once, compared by pointer.
            auto found = std::find(m_materials.begin(), m_materials.end(), material);
            if (found == m_materials.end()) {
                m_materials.push_back(material);
                m_averageMaterialPositions.push_back(position);
            } else {
                Engine::Vector3& stored = m_averageMaterialPositions[static_cast<size_t>(found - m_materials.begin())];
                // This is not a true mean, as later renderers weigh more: x positions 0, 10 and 20
                // give 5 and then 12.5, not 10. The result therefore depends on the order in which
                // the renderers are found.
                stored = (stored + position) * 0.5f;
            }
        }
    }
}

// Removes entries whose light no longer exists. UpdateMaterials needs this first, because it
// dereferences the remaining references without checking them.
void PointLightInfoSender::DropDeadLights() {
    std::erase_if(m_pointLights, [](const LightInfo& info) { return !info.light; });
}

void PointLightInfoSender::UpdateMaterials() {
    DropDeadLights();
    // With no lights left the materials keep the values they were last given.
    if (m_pointLights.empty()) return;
    for (size_t i = 0; i < m_materials.size(); ++i) {
        const Engine::Vector3 position = m_averageMaterialPositions[i];
        Engine::Light* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const LightInfo& info : m_pointLights) {
            const float distance = (info.light->GameObject()->Transform()->Position() - position).Magnitude();
            // The strict comparison keeps the earlier light in the list when two are equally far
            // away. Any finite distance beats the initial infinity, so the first light is taken at
            // once.
            if (distance < best) {
                best = distance;
                nearest = info.light.Get();
            }
        }
        const Engine::Vector3 lightPosition = nearest->GameObject()->Transform()->Position();
        m_materials[i]->SetVector(LightPosId(), {lightPosition.x, lightPosition.y, lightPosition.z, 0.0f});
        m_materials[i]->SetColor(LightColorId(), nearest->Color());
        m_materials[i]->SetFloat(LightRangeId(), nearest->Range());
    }
}

// Only sets the direction and switches Update on. m_lightBlend is left alone, so a fade started in
// the middle of another carries on from the current brightness instead of jumping.
void PointLightInfoSender::StartFade(Fade fade) {
    DropDeadLights();
    m_fade = fade;
    m_mode = PointLightInfoSenderMode::GameUpdate;
}

void PointLightInfoSender::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    switch (args.EventType) {
        case GameStates::GameRoomEventType::RoomActivated:
            // If the blend is already 1, as it is at the start, the next Update finishes this fade
            // at once and still sends the completion event.
            StartFade(Fade::In);
            break;
        case GameStates::GameRoomEventType::RoomCompleted:
        case GameStates::GameRoomEventType::RoomReloadRequested: {
            auto runInfo = ::ServiceLocator<RunInfo>::Service();
            IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
            // The lights stay lit after the last room, and also when there is no current run.
            if (run != nullptr && !run->IsAtLastRoom()) StartFade(Fade::Out);
            break;
        }
        case GameStates::GameRoomEventType::RoomFundamentalsLoaded:
            break;
    }
}

// Works only while a fade has put the mode to GameUpdate. It moves the blend, scales the lights,
// ends the fade at its limit and then refreshes the materials.
void PointLightInfoSender::Update() {
    // Edit mode has its work only inside an editor.
    if (m_mode != PointLightInfoSenderMode::GameUpdate) return;
    const float delta = Engine::Time::DeltaTime();
    if (m_fade != Fade::None) {
        const bool in = m_fade == Fade::In;
        const float duration = in ? m_lightFadeInDuration : m_lightFadeOutDuration;
        // The step is the share of the fade that this frame covers: 0.02 s of a 2 s fade-in adds
        // 0.01, so it takes about 100 such frames. A duration of zero or less gives a full step,
        // which finishes in one frame and avoids a division by zero.
        const float step = duration > 0.0f ? delta / duration : 1.0f;
        m_lightBlend = std::clamp(m_lightBlend + (in ? step : -step), 0.0f, 1.0f);
        for (const LightInfo& info : m_pointLights) {
            // A light may have been destroyed since the list was last cleaned, so it is checked
            // here.
            if (Engine::Light* light = info.light.Get())
                light->SetIntensity(m_lightBlend * info.intensitySetByDesigner);
        }
        if (in && m_lightBlend >= 1.0f) {
            // Fade and mode are settled before the event is sent, so a fade started by a handler
            // during Send is not overwritten.
            m_fade = Fade::None;
            m_mode = PointLightInfoSenderMode::Game;
            if (m_eventManager) m_eventManager->Send(RoomTransitionEffectCompleteEvent{});
        } else if (!in && m_lightBlend <= 0.0f) {
            // A finished fade-out ends silently; the completion event belongs to the fade-in.
            m_fade = Fade::None;
            m_mode = PointLightInfoSenderMode::Game;
        }
    }
    // Also runs on the frame that ends a fade, so the materials get a last refresh before Update
    // goes idle.
    UpdateMaterials();
}

void ChapterScreenLighting::Awake() {
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    m_blendKey = m_eventManager->RegisterHandler<Saga::ChapterSceneryBlendEventArgs>(
        [this](const Saga::ChapterSceneryBlendEventArgs& args) { OnChapterSceneryBlend(args); });
}

void ChapterScreenLighting::OnDestroy() {
    if (m_eventManager) m_eventManager->RemoveHandler<Saga::ChapterSceneryBlendEventArgs>(m_blendKey);
    m_eventManager.reset();
}

// A two-state machine driven by the blend values. At rest it applies the closest chapter when that
// changes and waits for a neighbour to appear; while blending it moves towards one fixed target
// until OtherBlend returns to zero.
void ChapterScreenLighting::OnChapterSceneryBlend(const Saga::ChapterSceneryBlendEventArgs& args) {
    auto applyClosest = [&args]() {
        ThemeMaterialSettings* settings =
            args.ClosestChapter != nullptr ? args.ClosestChapter->ThemeSettings() : nullptr;
        // A chapter without theme settings leaves the current lighting in place.
        if (settings == nullptr) return;
        ThemeMaterialSettings::SetActive(settings);
        settings->Apply();
    };
    if (!m_isBlending) {
        if (args.ClosestChapter != m_activeChapter) {
            applyClosest();
            m_activeChapter = args.ClosestChapter;
        }
        // This event only records the target. The first interpolation comes with the next event,
        // since this branch returns.
        if (args.OtherBlend > 0.0f) {
            m_isBlending = true;
            m_targetChapter = args.OtherChapter;
        }
        return;
    }
    if (args.OtherBlend != 0.0f) {
        ThemeMaterialSettings* target = m_targetChapter != nullptr ? m_targetChapter->ThemeSettings() : nullptr;
        if (target != nullptr) {
            // The target can turn from the other chapter into the closest one halfway through a
            // scroll, so its weight is picked by its present role. With a target at OtherBlend 0.4
            // that then becomes closest at ClosestBlend 0.6, the lerp goes on from 0.4 to 0.6.
            target->ApplyLightingLerp(m_targetChapter == args.ClosestChapter ? args.ClosestBlend : args.OtherBlend);
        }
        return;
    }
    // The scroll has settled, so the closest chapter is applied in full, whether that is the
    // target or the one the scroll came from.
    applyClosest();
    m_isBlending = false;
}

void EnvironmentSway::Update() {
    static const int32_t id = Engine::Shader::PropertyToID("_EnvironmentProperties");
    for (const SwayMaterial& sway : m_swayMaterials) {
        if (!sway.m_material) continue;
        // The member is reused for each entry, so after the loop it holds the values of the last
        // entry that has a material.
        m_environmentProperties = {sway.m_amplitud, sway.m_frequency, sway.m_radius, 0.0f};
        sway.m_material->SetVector(id, m_environmentProperties);
    }
}

void CardShaderEffect::Awake() {
    m_meshRenderer = GameObject()->GetComponent<Engine::MeshRenderer>();
    if (m_animationCurve.Length() > 0) {
        // The curve's last key gives the end time. Progress equal to that length means idle, so
        // nothing plays until StartAnimation rewinds it.
        m_animationProgress = m_animationLength = m_animationCurve[m_animationCurve.Length() - 1].time;
    }
}

void CardShaderEffect::StartAnimation(std::function<void()> callback) {
    // With an empty curve the callback is neither stored nor run.
    if (m_animationCurve.Length() == 0) return;
    m_callback = std::move(callback);
    // Playback starts at the first key's time, which need not be zero: keys from 0.2 to 0.8 play
    // for 0.6 s.
    m_animationProgress = m_animationCurve[0].time;
}

// Advances the shine by one frame and returns its curve value, or 0 when idle. The frame that
// reaches the end is clamped to the last key and still returns that key's value.
float CardShaderEffect::AnimationStep() {
    if (m_animationProgress >= m_animationLength) return 0.0f;
    m_animationProgress += Engine::Time::DeltaTime();
    // Reaching the end counts as passing it, so the callback runs even when a frame lands on it.
    if (m_animationProgress >= m_animationLength) {
        m_animationProgress = m_animationLength;
        if (m_callback) m_callback();
    }
    return m_animationCurve.Evaluate(m_animationProgress);
}

void CardShaderEffect::Update() {
    static const int32_t id = Engine::Shader::PropertyToID("_UVOffset");
    const Engine::Vector3 euler = Transform()->EulerAngles();
    const float rx = SignedAngle(euler.x) / 180.0f;
    const float ry = SignedAngle(euler.y) / 180.0f;
    // Stepped before the renderer check, so the animation and its callback run on even without a
    // renderer.
    const float e = AnimationStep();
    Engine::MeshRenderer* renderer = m_meshRenderer.Get();
    if (renderer == nullptr) return;
    if (auto material = renderer->Material()) {
        // The axes cross over: turning about y shifts the texture along x, and turning about x
        // shifts it along y. With a factor of 3, a signed y angle of 18 gives 0.1 * 3 = 0.3, plus
        // the shine value.
        material->SetVector(id, {ry * m_rotationFactor + e, rx * m_rotationFactor + e, e, 0.0f});
    }
}

void PigShaderOverride::Start() {
    static const int32_t outline = Engine::Shader::PropertyToID("_Outline");
    static const int32_t r = Engine::Shader::PropertyToID("_R");
    static const int32_t g = Engine::Shader::PropertyToID("_G");
    static const int32_t b = Engine::Shader::PropertyToID("_B");
    m_skinnedMeshRenderers.clear();
    m_spriteRenderers.clear();
    for (Engine::SkinnedMeshRenderer* renderer : GameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        // The renderer is recorded even if it has no material to colour.
        m_skinnedMeshRenderers.emplace_back(renderer);
        auto material = renderer->Material();
        if (!material) continue;
        material->SetFloat(outline, m_outlineWidth);
        material->SetColor(r, m_tongueColor);
        material->SetColor(g, m_bodyColor);
        material->SetColor(b, m_teethColor);
    }
    for (Engine::SpriteRenderer* renderer : GameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
        m_spriteRenderers.emplace_back(renderer);
        renderer->SetColor(m_spriteColor);
    }
}

void OutlineScale::Awake() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    // Only the z difference counts, so sideways offset from the camera has no effect. A distance
    // of 10 gives an outline width of 0.05.
    dist = std::fabs(camera->GameObject()->Transform()->Position().z - Transform()->Position().z);
    if (dist == 0.0f) return;
    if (Engine::Renderer* renderer = Renderer()) {
        if (auto material = renderer->Material()) material->SetFloat("_Outline", dist * 0.005f);
    }
    Engine::Debug::Log(std::to_string(dist));
}

void MipMapBias::Awake() {
    Engine::Renderer* renderer = Renderer();
    if (renderer == nullptr) return;
    auto material = renderer->SharedMaterial();
    if (!material) return;
    // The bias is set on the texture object itself, so it reaches whatever else uses that same
    // texture.
    if (auto texture = material->MainTexture()) texture->SetMipMapBias(mipMapBias);
}

// Finds the camera, the panel and the sling materials once. An early return leaves m_panel or the
// material list empty, and Update then has nothing to do.
void GUISlingshotScrollHelper::Start() {
    Engine::Widgets::DragScrollView* drag = m_scrollView.Get();
    if (drag == nullptr) return;
    m_uiCamera = Engine::Camera::FindForLayer(Engine::LayerMask::NameToLayer("GUI"));
    Engine::Widgets::ScrollView* scroll = drag->GetScrollView();
    m_panel = scroll != nullptr ? scroll->GetPanel() : nullptr;
    m_clipRange.clear();
    m_slingMaterials.clear();
    SlingshotVisualVariantLoader* loader = m_visualVariantLoader.Get();
    if (loader == nullptr) return;
    for (const auto& ref : loader->SlingRenderers()) {
        Engine::Renderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        auto materials = renderer->Materials();
        if (materials.empty() || !materials.front()) continue;
        // Pushed together with the material below, after all the skips, so both lists keep the
        // same length and Update can index them alike.
        m_clipRange.push_back(Engine::Shader::PropertyToID("_RectCorners"));
        materials.front()->SetShader(m_slingshotShader);
        m_slingMaterials.push_back(materials.front());
    }
}

// Recomputed every frame, so the clip rectangle follows the panel when it or the camera moves.
void GUISlingshotScrollHelper::Update() {
    Engine::Widgets::Panel* panel = m_panel.Get();
    Engine::Camera* camera = m_uiCamera.Get();
    if (panel == nullptr || camera == nullptr) return;
    const auto corners = panel->WorldCorners();
    // Corners 0 and 2 are diagonal opposites, which is enough to describe the rectangle as minimum
    // x, y and maximum x, y.
    const Engine::Vector3 bottomLeft = camera->WorldToViewportPoint(corners[0]);
    const Engine::Vector3 topRight = camera->WorldToViewportPoint(corners[2]);
    for (size_t i = 0; i < m_slingMaterials.size(); ++i) {
        m_slingMaterials[i]->SetVector(m_clipRange[i], {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y});
    }
}

}  // namespace Brask::Tezra::Run
