/*
 * Dresses a tower for one bird and moves it between its focused and dimmed looks. Initialize comes
 * first: it finds the bird's visual entry, builds the feather controller and collects feathers,
 * tinted widgets and pigs from the hierarchy. TintFocus and ShowOrHidePigsSequence then animate
 * what was collected, and have nothing to work on before that. Pod lookup reads the template's own
 * list and does not depend on Initialize.
 */
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/ColorExtensions.h"
#include "engine/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "events/core/gameplay/PowerGrindFeatherVisualsController.h"
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace Climb = ::Brask::Tezra::PowerGrind;

PowerGrindTowerView::PowerGrindTowerView() = default;
// Defined in this file, where the feather controller's header is included and its type is
// complete.
PowerGrindTowerView::~PowerGrindTowerView() = default;

// The first entry with a matching id wins if there are several. The result is a copy, so it does
// not depend on the shared override list.
Climb::PowerGrindVisualConfig PowerGrindTowerView::FindVisualConfig(const std::string& birdId) const {
    if (visualOverrides) {
        for (const Climb::PowerGrindVisualConfig& entry : visualOverrides->Overrides)
            if (entry.BirdId == birdId) return entry;
    }
    // A bird the list does not name keeps the template's feathers, in white.
    Engine::Debug::LogError("The tower-climb visuals have no entry for bird " + birdId + "; tower " +
                            GameObject()->Name() + " keeps its template's feathers");
    Climb::PowerGrindVisualConfig fallback;
    fallback.BirdId = birdId;
    fallback.Color = Engine::Color::White();
    // Carries over the material the particles already use, so setting up the falling feathers from
    // the fallback has the template's own material to work with.
    if (fallingFeathersParticleSystem) {
        if (auto* renderer =
                fallingFeathersParticleSystem->GameObject()->GetComponent<Engine::ParticleSystemRenderer>())
            fallback.ParticleMaterial = renderer->SharedMaterial();
    }
    return fallback;
}

std::vector<Engine::Widgets::Sprite*> PowerGrindTowerView::StaticFeathers() const {
    std::vector<Engine::Widgets::Sprite*> sprites;
    // Skips feathers whose sprite no longer exists, so callers get only usable pointers.
    for (const auto& sprite : m_staticFeathers)
        if (sprite) sprites.push_back(sprite.Get());
    return sprites;
}

void PowerGrindTowerView::Initialize(const std::string& birdId, bool focus,
                                     Engine::Ref<Engine::GameObject> pigAppearVfx,
                                     Engine::AnimationCurve pigAppearCurve, Engine::AnimationCurve pigDisappearCurve,
                                     float pigAppearDelay) {
    m_pigAppearVfx = std::move(pigAppearVfx);
    m_pigAppearCurve = std::move(pigAppearCurve);
    m_pigDisappearCurve = std::move(pigDisappearCurve);
    m_pigAppearDelay = pigAppearDelay;

    // Worked out separately because FindVisualConfig returns a filled config either way, and the
    // caller could not tell a fallback from a real entry.
    bool known = false;
    if (visualOverrides) {
        known = std::any_of(visualOverrides->Overrides.begin(), visualOverrides->Overrides.end(),
                            [&birdId](const Climb::PowerGrindVisualConfig& entry) { return entry.BirdId == birdId; });
    }
    m_visualConfig = FindVisualConfig(birdId);
    m_featherVisualsController = std::make_unique<PowerGrindFeatherVisualsController>(m_visualConfig, unfocusedTint);
    if (fallingFeathersParticleSystem)
        m_featherVisualsController->SetUpFallingFeathersParticleSystem(*fallingFeathersParticleSystem);

    // Cleared first so that a repeated Initialize does not collect the same sprites twice; the
    // other two lists are treated likewise.
    m_staticFeathers.clear();
    if (feathersParent) {
        for (int32_t i = 0; i < feathersParent->ChildCount(); ++i) {
            for (Engine::Widgets::Sprite* sprite :
                 feathersParent->GetChild(i)->GameObject()->GetComponentsInChildren<Engine::Widgets::Sprite>())
                m_staticFeathers.emplace_back(sprite);
        }
    }
    // A fallback config holds only the id, the colour and perhaps a material, so the full feather
    // setup is kept for birds that have an entry.
    if (known) {
        m_featherVisualsController->SetUpStaticFeatherVisuals(StaticFeathers(), focus);
    } else {
        // The template's atlas, sprite and turn stay; only the colour follows the focus.
        const Engine::Color color = focus ? m_visualConfig.Color : m_featherVisualsController->UnfocusedColor();
        for (Engine::Widgets::Sprite* sprite : StaticFeathers()) sprite->SetColor(color);
    }

    m_elementsToTint.clear();
    for (const auto& parent : elementsToTintParents) {
        if (!parent) continue;
        for (Engine::Widgets::Widget* widget : parent->GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>())
            m_elementsToTint.emplace_back(widget);
    }
    for (const auto& widget : m_elementsToTint) widget->SetColor(focus ? focusedTint : unfocusedTint);

    m_orderedPigScaleMap.clear();
    if (pigsParent) {
        for (int32_t i = 0; i < pigsParent->ChildCount(); ++i) {
            Engine::Transform* pig = pigsParent->GetChild(i);
            // Stores the scale before the loop at the end of Initialize can set it to zero; the
            // pig sequence needs it to restore the size.
            m_orderedPigScaleMap.push_back(
                OriginalScaleTransformPair{pig->LocalScale(), Engine::Ref<Engine::Transform>(pig)});
        }
    }
    // Lowest pig first, which sets the order of the pig sequence. The sort is stable, so pigs at
    // equal height keep their hierarchy order: heights 5, 1, 1 give indices 1, 2, 0.
    std::stable_sort(m_orderedPigScaleMap.begin(), m_orderedPigScaleMap.end(),
                     [](const OriginalScaleTransformPair& a, const OriginalScaleTransformPair& b) {
                         return a.Transform->Position().y < b.Transform->Position().y;
                     });
    for (const OriginalScaleTransformPair& pig : m_orderedPigScaleMap)
        pig.Transform->SetLocalScale(focus ? pig.OriginalScale : Engine::Vector3(0.0f, 0.0f, 0.0f));
}

void PowerGrindTowerView::TintFocus(bool focus, float transitionDuration, Engine::Tweening::Ease tintEase) {
    // The fade starts from the fixed tint of the opposite state, not from the colour the widget
    // has at the moment.
    const Engine::Color from = focus ? unfocusedTint : focusedTint;
    const Engine::Color to = focus ? focusedTint : unfocusedTint;
    for (const auto& element : m_elementsToTint) {
        if (!element) continue;
        Engine::Widgets::Widget* widget = element.Get();
        // The setter runs on later frames with a raw widget pointer, which is why the tween is
        // linked to the widget's object.
        Engine::Tweening::Tweens::To([from] { return from; },
                                     [widget](Engine::Color color) { widget->SetColor(color); }, to, transitionDuration)
            .SetEase(tintEase)
            .SetLink(widget->GameObject());
    }
    if (m_featherVisualsController)
        m_featherVisualsController->TintFocus(StaticFeathers(), focus, transitionDuration, tintEase);
}

void PowerGrindTowerView::ShowOrHidePigsSequence(bool focus, float interval, float scaleDuration) {
    for (size_t k = 0; k < m_orderedPigScaleMap.size(); ++k) {
        const OriginalScaleTransformPair& pig = m_orderedPigScaleMap[k];
        // A missing pig is skipped but k still counts it, so the remaining pigs keep their start
        // times.
        if (!pig.Transform) continue;
        Engine::Transform* transform = pig.Transform.Get();
        const Engine::Vector3 original = pig.OriginalScale;
        const Engine::AnimationCurve curve = focus ? m_pigAppearCurve : m_pigDisappearCurve;
        // With an interval of 0.2 s and an appear delay of 1 s, three pigs start at 1.0, 1.2 and
        // 1.4 s when focusing, and at 0, 0.2 and 0.4 s when hiding.
        const float delay = static_cast<float>(k) * interval + (focus ? m_pigAppearDelay : 0.0f);

        // A counter from 0 to 1 read through the curve.
        Engine::Tweening::Tween scale = Engine::Tweening::Tweens::To(
            [] { return 0.0f; },
            [transform, original, curve](float value) { transform->SetLocalScale(original * curve.Evaluate(value)); },
            1.0f, scaleDuration);
        Engine::Tweening::Sequence sequence = Engine::Tweening::Tweens::NewSequence();
        sequence.AppendInterval(delay);
        if (focus) {
            Engine::Ref<Engine::GameObject> vfx = m_pigAppearVfx;
            // Placed between the delay and the scaling, so the effect appears at the moment its
            // pig starts to grow.
            sequence.AppendCallback([vfx, transform] {
                if (vfx) Engine::Object::Instantiate(vfx.Get(), transform);
            });
        }
        sequence.Append(scale);
        sequence.SetLink(transform->GameObject());
    }
}

// Valid indices run from 0 to PodCount() - 1. A higher index logs an error and gives the last pod,
// or null on a tower without pods, so callers of such a tower must check the result.
Climb::UI::IPowerGrindLevelPod* PowerGrindTowerView::GetPod(int32_t index) const {
    if (index < 0) throw Runtime::ArgumentOutOfRangeException("index", "The pod index cannot be negative.");
    if (index < PodCount()) return levelPods[static_cast<size_t>(index)].Get();
    Engine::Debug::LogError(
        Runtime::Format("Failed to find level pod {0} on {1}. Returning last pod.", index, GameObject()->Name()));
    return levelPods.empty() ? nullptr : levelPods.back().Get();
}

int32_t PowerGrindTowerView::PodCount() const { return static_cast<int32_t>(levelPods.size()); }

}  // namespace Brask::Tezra::Events::PowerGrind::UI
