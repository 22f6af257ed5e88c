/*
 * Colours card and trophy meshes by writing level settings into shader parameters. For a card,
 * SetToCard picks either the spell look or a level look. SetCardLevel and SetDeactivated both end
 * in SetMaterialSetting, which chooses the material to write to. The enabled settings are
 * remembered, so a card can be greyed out and later restored without knowing its level again.
 */
#include "game/deck/views/CardLevelMaterials.h"

#include "engine/Application.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::Run {

namespace {

struct PropertyIds {
    int32_t inside = Engine::Shader::PropertyToID("_Inside");
    int32_t frame = Engine::Shader::PropertyToID("_Frame");
    int32_t insideShine = Engine::Shader::PropertyToID("_InsideShine");
    int32_t frameShine = Engine::Shader::PropertyToID("_FrameShine");
};

const PropertyIds& CardLevelMaterialsIds() {
    // The ids are looked up once, at the first use rather than at program start, and shared by
    // cards and trophies.
    static const PropertyIds ids;
    return ids;
}

}  // namespace

void ApplyCardLevelMaterialSettings(Engine::Material& material, const CardLevelMaterialSettings& settings) {
    material.SetColor(CardLevelMaterialsIds().inside, settings.InsideColor());
    material.SetColor(CardLevelMaterialsIds().frame, settings.FrameColor());
    material.SetFloat(CardLevelMaterialsIds().insideShine, settings.InsideShine());
    material.SetFloat(CardLevelMaterialsIds().frameShine, settings.FrameShine());
}

void CardVisualLevelController::ApplyRenderQueue() {
    if (UI::GUICustomRenderQueue* queue = m_cardCustomRenderQueue.Get()) queue->SetRenderQueue(m_renderQueue, 0);
}

void CardVisualLevelController::SetToCard(const Cards::Card& card, int32_t level, int32_t renderQueue) {
    m_renderQueue = renderQueue;
    if (!card.IsSpell()) {
        SetCardLevel(level);
        return;
    }
    // For a spell the settings are only remembered, not written: the spell material shows its own
    // values until SetDeactivated(false) applies these.
    m_enabledCardMaterialSettings = m_enabledSpellCardMaterialSettings;
    if (Engine::Renderer* renderer = m_cardBackground.Get()) renderer->SetSharedMaterial(m_spellCardMaterial);
    ApplyRenderQueue();
}

void CardVisualLevelController::SetCardLevel(int32_t index) {
    // The base material is assigned before the settings are written, because SetMaterialSetting
    // writes to whatever material the renderer holds at that moment.
    if (Engine::Renderer* renderer = m_cardBackground.Get()) renderer->SetSharedMaterial(m_cardMaterial);
    // With five entries, indices 0 to 4 are valid. For -1 or 5 the plain card material stays on
    // and the previously enabled settings remain remembered.
    if (index >= 0 && index < static_cast<int32_t>(m_cardLevelMaterialSettings.size())) {
        m_enabledCardMaterialSettings = m_cardLevelMaterialSettings[static_cast<size_t>(index)];
        SetMaterialSetting(m_enabledCardMaterialSettings);
    }
    if (Engine::Application::IsPlaying()) ApplyRenderQueue();
}

void CardVisualLevelController::SetMaterialSetting(const CardLevelMaterialSettings& settings) {
    Engine::Renderer* renderer = m_cardBackground.Get();
    if (renderer == nullptr) return;
    // While playing, the write goes to the renderer's Material() so that cards sharing one
    // material can differ in colour. Outside play the shared material itself is changed.
    std::shared_ptr<Engine::Material> material =
        Engine::Application::IsPlaying() ? renderer->Material() : renderer->SharedMaterial();
    if (material) ApplyCardLevelMaterialSettings(*material, settings);
}

void CardVisualLevelController::SetDeactivated(bool deactivated) {
    SetMaterialSetting(deactivated ? m_disabledCardMaterialSettings : m_enabledCardMaterialSettings);
}

void CardVisualLevelController::SetRenderQueue(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    ApplyRenderQueue();
}

void TrophyVisual::SetCardMaterialSetting(int32_t index, int32_t renderQueue) {
    Engine::Renderer* renderer = m_trophy.Get();
    // Both the renderer and the base material are required; lacking either, the trophy is left as
    // it is.
    if (renderer == nullptr || !m_trophyMaterial) return;
    renderer->SetSharedMaterial(m_trophyMaterial);
    std::shared_ptr<Engine::Material> material = renderer->Material();
    // The queue is set only in play, but the level colours below are written in either mode.
    if (Engine::Application::IsPlaying() && material) material->SetRenderQueue(renderQueue);
    if (index >= 0 && index < static_cast<int32_t>(m_cardLevelMaterialSettings.size()) && material) {
        ApplyCardLevelMaterialSettings(*material, m_cardLevelMaterialSettings[static_cast<size_t>(index)]);
    }
}

}  // namespace Brask::Tezra::Run
