/*
 * Holds the per-level look as plain data and the two behaviours that apply it. The card controller
 * keeps state between calls: the queue and the enabled settings set by SetToCard or SetCardLevel
 * are what SetRenderQueue and SetDeactivated later build on, so a card should be set before it is
 * deactivated and restored. The trophy keeps no such state and is given its index and queue
 * together on each call.
 */
#pragma once
// Meshes coloured by card level through material parameters instead of sprites: a card background
// mesh (CardVisualLevelController) and a trophy (TrophyVisual), both reading one CardLevelMaterialSettings
// per level.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/rendering/Renderer.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine
namespace Brask::Tezra::UI {
class GUICustomRenderQueue;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Run {

// The defaults are plain white without shine, so an entry left unfilled still gives a visible
// mesh.
struct CardLevelMaterialSettings {
    Engine::Color m_insideColor = Engine::Color::White();
    Engine::Color m_frameColor = Engine::Color::White();
    float m_insideShine = 0.0f;
    float m_frameShine = 0.0f;

    Engine::Color InsideColor() const noexcept { return m_insideColor; }
    Engine::Color FrameColor() const noexcept { return m_frameColor; }
    float InsideShine() const noexcept { return m_insideShine; }
    float FrameShine() const noexcept { return m_frameShine; }
};

// Sets "_Inside", "_Frame", "_InsideShine" and "_FrameShine" on a material.
void ApplyCardLevelMaterialSettings(Engine::Material& material, const CardLevelMaterialSettings& settings);

class CardVisualLevelController : public KXBehaviour {
public:
    // Stores the queue, then sets the look by card kind. The level counts only for cards that are
    // not spells.
    void SetToCard(const Cards::Card& card, int32_t level, int32_t renderQueue);
    // The index is zero-based and is used as given: level 0 reads the first entry of
    // m_cardLevelMaterialSettings.
    void SetCardLevel(int32_t index);
    void SetRenderQueue(int32_t renderQueue);
    // Swaps between the disabled and the remembered enabled settings. It doesn't change what is
    // remembered, so repeated calls do no harm.
    void SetDeactivated(bool deactivated);
    // Writes the settings to the background at once without remembering them; the next
    // SetDeactivated(false) replaces them with the enabled ones.
    void SetMaterialSetting(const CardLevelMaterialSettings& settings);
    UI::GUICustomRenderQueue* CustomRenderQueue() const { return m_cardCustomRenderQueue.Get(); }
    // Gives the enabled settings even while the card is shown deactivated.
    const CardLevelMaterialSettings& SettingsInForce() const noexcept { return m_enabledCardMaterialSettings; }

    Engine::Ref<Engine::Renderer> m_cardBackground;
    std::shared_ptr<Engine::Material> m_cardMaterial;
    std::shared_ptr<Engine::Material> m_spellCardMaterial;
    std::vector<CardLevelMaterialSettings> m_cardLevelMaterialSettings;
    CardLevelMaterialSettings m_disabledCardMaterialSettings;
    CardLevelMaterialSettings m_enabledSpellCardMaterialSettings;
    // Optional: without it the queue is remembered but applied to nothing.
    Engine::Ref<UI::GUICustomRenderQueue> m_cardCustomRenderQueue;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardBackground", s.m_cardBackground);
        v("m_cardCustomRenderQueue", s.m_cardCustomRenderQueue);
        // Copied with the object; not named in templates.
        v("m_cardMaterial", s.m_cardMaterial);
        v("m_spellCardMaterial", s.m_spellCardMaterial);
        v("m_cardLevelMaterialSettings", s.m_cardLevelMaterialSettings);
        v("m_disabledCardMaterialSettings", s.m_disabledCardMaterialSettings);
        v("m_enabledSpellCardMaterialSettings", s.m_enabledSpellCardMaterialSettings);
    }

private:
    void ApplyRenderQueue();

    // Runtime state, left out of SceneFields. Before any card is set it holds the white defaults,
    // which SetDeactivated(false) would then write.
    CardLevelMaterialSettings m_enabledCardMaterialSettings;
    int32_t m_renderQueue = 0;
};

class TrophyVisual : public KXBehaviour {
public:
    // An index outside the list leaves the trophy material's own colours, since the base material
    // is put back on each call.
    void SetCardMaterialSetting(int32_t index, int32_t renderQueue);

    Engine::Ref<Engine::Renderer> m_trophy;
    std::shared_ptr<Engine::Material> m_trophyMaterial;
    std::vector<CardLevelMaterialSettings> m_cardLevelMaterialSettings;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_trophy", s.m_trophy);
        // Copied with the object; not named in templates.
        v("m_trophyMaterial", s.m_trophyMaterial);
        v("m_cardLevelMaterialSettings", s.m_cardLevelMaterialSettings);
    }
};

}  // namespace Brask::Tezra::Run
