#pragma once
// One bird chapter drawn as a tower on the tower-climb screen: a tower template with one level
// pod per floor (entry 0 the lowest), static and falling feathers in the bird's colours, a row of
// pigs and widgets that are tinted with the focus. The tower in the centre of the carousel is in
// focus (full colours, pigs shown); the others are dimmed and their pigs shrunk to nothing.
//
// A bird that the visuals list does not name still opens its tower: the template's own feather
// material and sprite stay, the feathers are white, and the missing entry is logged.
//
// Main thread only. The tints and pig scales advance with the frames; each tween is linked to the
// object it writes, so a destroyed tower stops them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindFeatherVisualsController;

struct OriginalScaleTransformPair {
    Engine::Vector3 OriginalScale;
    Engine::Ref<Engine::Transform> Transform;
};

class PowerGrindTowerView final : public KXBehaviour {
public:
    PowerGrindTowerView();
    ~PowerGrindTowerView() override;

    // Prepares the tower for the bird; `focus`: it starts in the centre. The pig arguments are
    // kept for the pig sequences.
    void Initialize(const std::string& birdId, bool focus, Engine::Ref<Engine::GameObject> pigAppearVfx,
                    Engine::AnimationCurve pigAppearCurve, Engine::AnimationCurve pigDisappearCurve,
                    float pigAppearDelay);
    // Tweens the tinted widgets and the static feathers into or out of focus; returns at once.
    // `tintEase` Unset keeps the tween library's default ease.
    void TintFocus(bool focus, float transitionDuration, Engine::Tweening::Ease tintEase);
    // The pigs appear (focus, after the appear delay, each with a copy of the appear effect) or
    // vanish, lowest first, `interval` seconds apart, each over `scaleDuration` seconds.
    void ShowOrHidePigsSequence(bool focus, float interval, float scaleDuration);
    // The pod of floor index + 1; an index at or above PodCount logs and answers the top pod
    // (null for a tower without pods). The index must not be negative.
    ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* GetPod(int32_t index) const;
    int32_t PodCount() const;
    Engine::Widgets::Widget* AnchorWidget() const { return anchorWidget.Get(); }

    // The pigs as recorded at initialisation, lowest first.
    const std::vector<OriginalScaleTransformPair>& OrderedPigs() const { return m_orderedPigScaleMap; }
    const ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig& VisualConfig() const { return m_visualConfig; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("levelPods", s.levelPods);
        v("fallingFeathersParticleSystem", s.fallingFeathersParticleSystem);
        v("visualOverrides", s.visualOverrides);
        v("feathersParent", s.feathersParent);
        v("pigsParent", s.pigsParent);
        v("anchorWidget", s.anchorWidget);
        v("elementsToTintParents", s.elementsToTintParents);
        v("focusedTint", s.focusedTint);
        v("unfocusedTint", s.unfocusedTint);
    }

    std::vector<Engine::Ref<::Brask::Tezra::PowerGrind::UI::PowerGrindLevelPod>> levelPods;
    Engine::Ref<Engine::ParticleSystem> fallingFeathersParticleSystem;
    // The per-bird looks; an asset shared by every copy of the template.
    std::shared_ptr<const ::Brask::Tezra::PowerGrind::PowerGrindVisualsConfig> visualOverrides;
    Engine::Ref<Engine::Transform> feathersParent;
    Engine::Ref<Engine::Transform> pigsParent;
    Engine::Ref<Engine::Widgets::Widget> anchorWidget;
    std::vector<Engine::Ref<Engine::Transform>> elementsToTintParents;
    Engine::Color focusedTint = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color unfocusedTint = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

private:
    ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig FindVisualConfig(const std::string& birdId) const;
    std::vector<Engine::Widgets::Sprite*> StaticFeathers() const;

    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_elementsToTint;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_staticFeathers;
    std::vector<OriginalScaleTransformPair> m_orderedPigScaleMap;
    Engine::Ref<Engine::GameObject> m_pigAppearVfx;
    Engine::AnimationCurve m_pigAppearCurve;
    Engine::AnimationCurve m_pigDisappearCurve;
    float m_pigAppearDelay = 0.0f;
    ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig m_visualConfig;
    std::unique_ptr<PowerGrindFeatherVisualsController> m_featherVisualsController;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
