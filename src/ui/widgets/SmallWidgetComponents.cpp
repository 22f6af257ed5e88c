/*
 * Implements independent components that keep one property of a scene object in step with another,
 * such as alpha, render queue, collider size, position or text, plus click handling for buttons
 * and a number picker. The followers read their source in Update and write the result to the
 * target, and some remember the last value they saw so that they act only on a change. References
 * that a component needs but was not given make it do nothing. The components share no state with
 * each other, apart from number selectors that name one another as bounds.
 */
#include "ui/widgets/SmallWidgetComponents.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI {

// ---- click binding ----

void UIHelper::SetClickDelegate(std::shared_ptr<UIInteractionLayer> layer, Button* button,
                                ClickDelegate clickDelegate) {
    // A null button is skipped, so callers can bind optional buttons without checking first.
    if (button != nullptr) button->SetClickDelegate(std::move(layer), std::move(clickDelegate));
}

void UIHelper::SetClickAsyncDelegate(std::shared_ptr<UIInteractionLayer> layer, Button* button,
                                     ClickAsyncDelegate clickDelegate) {
    if (button != nullptr) button->SetClickAsyncDelegate(std::move(layer), std::move(clickDelegate));
}

// ---- number selector ----

void NumberSelector::Configure(const Settings& settings) {
    m_leftButton = Engine::Ref<AnimatedButton>(settings.leftButton);
    m_rightButton = Engine::Ref<AnimatedButton>(settings.rightButton);
    m_selectedValueLabel = Engine::Ref<Engine::Widgets::Label>(settings.selectedValueLabel);
    m_startValue = settings.startValue;
    m_minimumValue = settings.minimumValue;
    m_maximumValue = settings.maximumValue;
    m_minimumBound = Engine::Ref<NumberSelector>(settings.minimumBound);
    m_maximumBound = Engine::Ref<NumberSelector>(settings.maximumBound);
}

void NumberSelector::Init(std::shared_ptr<UIInteractionLayer> layer) { Init(std::move(layer), m_startValue); }

void NumberSelector::Init(std::shared_ptr<UIInteractionLayer> layer, int32_t startValue) {
    // The layer is kept in a member because both buttons are bound to it; each binding below
    // receives its own copy of the pointer.
    m_layer = std::move(layer);
    // The start value is shown as given. The limits are applied by the click handlers, which only
    // check the direction they step in.
    Show(startValue);
    UIHelper::SetClickDelegate(m_layer, m_leftButton.Get(), [this] { return OnLeftClicked(); });
    UIHelper::SetClickDelegate(m_layer, m_rightButton.Get(), [this] { return OnRightClicked(); });
}

void NumberSelector::Show(int32_t value) {
    m_selectedValue = value;
    if (m_selectedValueLabel) m_selectedValueLabel->SetText(std::to_string(value));
}

std::shared_ptr<UIOperation> NumberSelector::OnLeftClicked() {
    NumberSelector* bound = m_minimumBound.Get();
    // A selector that names itself as bound counts as unbounded. Otherwise its value would have to
    // be greater than itself and the button could never step.
    const bool hasBound = bound != nullptr && bound != this;
    // Both limits are strict, so two selectors can meet but a click here cannot cross the other.
    // With minimum 0 and a bound at 3, a value of 4 steps to 3 and then stays there.
    if (m_selectedValue > m_minimumValue && (!hasBound || m_selectedValue > bound->SelectedValue())) {
        Show(m_selectedValue - 1);
    }
    return std::make_shared<FinishedOperation>();
}

std::shared_ptr<UIOperation> NumberSelector::OnRightClicked() {
    NumberSelector* bound = m_maximumBound.Get();
    const bool hasBound = bound != nullptr && bound != this;
    // Mirror of the left step: with maximum 10 and a bound at 7, a value of 6 steps to 7 and then
    // stays there.
    if (m_selectedValue < m_maximumValue && (!hasBound || m_selectedValue < bound->SelectedValue())) {
        Show(m_selectedValue + 1);
    }
    return std::make_shared<FinishedOperation>();
}

// ---- alpha follower ----

void AlphaBasedOnWidget::Awake() { m_tintShader = Engine::Shader::Find(COLOR_TINT_SHADER_NAME); }

std::vector<Engine::Renderer*> AlphaBasedOnWidget::Renderers() {
    std::vector<Engine::Renderer*> renderers;
    if (UseCachedComponents) {
        for (const auto& cached : m_cachedRenderers) {
            // Cached references whose renderer is no longer there are left out, so callers get
            // usable pointers only.
            if (Engine::Renderer* renderer = cached.Get()) renderers.push_back(renderer);
        }
        return renderers;
    }
    for (auto* renderer : GetComponentsInChildren<Engine::SpriteRenderer>(true)) renderers.push_back(renderer);
    for (auto* renderer : GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) renderers.push_back(renderer);
    for (auto* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true)) renderers.push_back(renderer);
    return renderers;
}

void AlphaBasedOnWidget::Start() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
    if (UseCachedComponents) {
        const bool caching = UseCachedComponents;
        // Renderers() would return the still empty cache while the flag is set, so it is cleared
        // for the one search that fills the cache and then restored. Renderers added under the
        // object later are not in the cache.
        UseCachedComponents = false;
        for (Engine::Renderer* renderer : Renderers()) m_cachedRenderers.emplace_back(renderer);
        UseCachedComponents = caching;
    }
    Apply(0.0f);
    // With 1 remembered, Update applies an alpha only once the widget's differs from 1; until then
    // the renderers keep the 0 set above.
    m_alpha = 1.0f;
}

void AlphaBasedOnWidget::Update() {
    if (!m_widget) return;
    const float alpha = m_widget->FinalAlpha();
    // Skips the walk over renderers and materials while the alpha is unchanged.
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    Apply(alpha);
}

void AlphaBasedOnWidget::Apply(float alpha) {
    for (Engine::Renderer* renderer : Renderers()) {
        if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer)) {
            Engine::Color color = sprite->Color();
            // Only the alpha is replaced, so the sprite keeps its own red, green and blue.
            color.a = alpha;
            sprite->SetColor(color);
        }
        const bool mesh = dynamic_cast<Engine::MeshRenderer*>(renderer) != nullptr ||
                          dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr;
        for (const auto& material : renderer->Materials()) {
            if (!material) continue;
            if (mesh && ApplyTintShaderToMeshRenderers && m_tintShader && material->GetShader() != m_tintShader) {
                // The queue is read before the shader changes and written back afterwards, so the
                // swap does not alter the drawing order. The shader comparison above limits this
                // to materials that do not have the tint shader yet.
                const int32_t queue = material->RenderQueue();
                material->SetShader(m_tintShader);
                material->SetRenderQueue(queue);
            }
            // Materials without this property are left alone, since not every shader has a colour
            // to fade.
            if (material->HasProperty("_Color")) {
                Engine::Color color = material->GetColor("_Color");
                color.a = alpha;
                material->SetColor("_Color", color);
            }
        }
    }
}

// ---- render queues ----

void KeepRenderQueueOffset::Init(std::vector<Entry> entries) { m_entries = std::move(entries); }

void KeepRenderQueueOffset::Update() {
    for (Entry& entry : m_entries) {
        if (entry.Renderer == nullptr) continue;
        const auto material = entry.Renderer->Material();
        // Memory holds the queue this component wrote last, so an equal value means nobody changed
        // it and the offset is not added twice. With offset 5, a queue of 3000 becomes 3005 and
        // stays there; if other code sets 3100, the next update makes it 3105.
        if (!material || material->RenderQueue() == entry.Memory) continue;
        material->SetRenderQueue(material->RenderQueue() + entry.Offset);
        entry.Memory = material->RenderQueue();
    }
}

void SetRenderQueue::Awake() {
    // From here on the field holds the sum, not the configured base: 3000 with an additional 10
    // becomes 3010.
    renderQueue += localAdditionalRenderQueue;
    Apply();
}

void SetRenderQueue::ChangeRenderQueue(int32_t queue) {
    // Replaces the earlier sum instead of adding to it, so repeated calls do not accumulate: a
    // queue of 3100 with an additional 10 gives 3110 each time.
    renderQueue = queue + localAdditionalRenderQueue;
    Apply();
}

void SetRenderQueue::Apply() {
    if (Engine::Renderer* renderer = GameObject()->GetComponent<Engine::Renderer>()) {
        const auto materials = useSharedMaterial ? renderer->SharedMaterials() : renderer->Materials();
        for (const auto& material : materials) {
            if (material) material->SetRenderQueue(renderQueue);
        }
    }
    if (auto* panel = GameObject()->GetComponent<Engine::Widgets::Panel>()) {
        panel->SetStartingRenderQueue(renderQueue);
        // The same number serves as the panel's depth, so panels with a higher queue also get a
        // higher depth.
        panel->SetDepth(renderQueue);
    }
}

void SetRenderQueueSharedMaterial::Awake() {
    if (Engine::Renderer* renderer = GameObject()->GetComponent<Engine::Renderer>()) {
        if (auto material = renderer->SharedMaterial()) material->SetRenderQueue(renderQueue);
    }
}

// ---- fitters and followers ----

void ScaleColliderWithWidget::Start() {
    m_collider = Engine::Ref<Engine::BoxCollider>(GameObject()->GetComponent<Engine::BoxCollider>());
}

void ScaleColliderWithWidget::Update() {
    if (!m_collider || widgetToScaleWith == nullptr) return;
    const Engine::Vector3 size(static_cast<float>(widgetToScaleWith->Width()) + rightMargin + leftMargin,
                               static_cast<float>(widgetToScaleWith->Height()) + topMargin + bottomMargin, 0.0f);
    // Unequal margins shift the centre by half their difference. For a centred widget 100 wide
    // with left margin 10 and right margin 20, the size is 130 and the centre 5, so the box runs
    // from -60 to 70.
    Engine::Vector3 center((rightMargin - leftMargin) * 0.5f, (topMargin - bottomMargin) * 0.5f, 0.0f);
    // A side anchor moves the box by half its size away from that side. Without margins, Left on a
    // width of 100 puts the centre at 50 and the box runs from 0 to 100.
    switch (anchor) {
        case Anchor::Left:
            center.x += size.x * 0.5f;
            break;
        case Anchor::Right:
            center.x -= size.x * 0.5f;
            break;
        case Anchor::Top:
            center.y += size.y * 0.5f;
            break;
        case Anchor::Bottom:
            center.y -= size.y * 0.5f;
            break;
        case Anchor::Center:
            break;
    }
    m_collider->SetSize(size);
    m_collider->SetCenter(center);
}

void FakeParenter::Init(Engine::GameObject* child, Engine::GameObject* parent) {
    if (child == nullptr || parent == nullptr) return;
    m_child = Engine::Ref<Engine::GameObject>(child);
    m_parent = Engine::Ref<Engine::GameObject>(parent);
    // Recorded now so that the first Update adds only movement made after Init and the child does
    // not jump.
    m_lastParentPosition = parent->Transform()->Position();
}

void FakeParenter::Update() {
    if (!m_child || !m_parent) return;
    const Engine::Vector3 position = m_parent->Transform()->Position();
    // Adds the difference instead of a fixed offset, so movement the child makes by itself is
    // kept. A parent going from x 10 to 12 takes a child at 50 to 52. Rotation and scale are not
    // followed.
    m_child->Transform()->SetPosition(m_child->Transform()->Position() + (position - m_lastParentPosition));
    m_lastParentPosition = position;
}

void GUIWhiteColorWidget::Start() {
    if (auto* widget = GameObject()->GetComponent<Engine::Widgets::Widget>())
        widget->SetColor(Engine::Color(1, 1, 1, 1));
}

void RotatedWidgetAnchor::Start() { Mirror(); }

void RotatedWidgetAnchor::Update() {
    if (updateRealtime) Mirror();
}

void RotatedWidgetAnchor::Mirror() {
    auto* own = GameObject()->GetComponent<Engine::Widgets::Widget>();
    if (own == nullptr || widgetToMirrorize == nullptr) return;
    // A 200 by 80 source gives this widget a width of 80 and a height of 200.
    own->SetWidth(widgetToMirrorize->Height());
    own->SetHeight(widgetToMirrorize->Width());
}

void LocalizeTextStagebindUI::Start() {
    m_localizedOnce = true;
    OnLocalize();
}

void LocalizeTextStagebindUI::OnEnable() {
    m_changed = Engine::Widgets::Localization::LocalizationChanged().Subscribe([this] { OnLocalize(); });
    // The first enable comes before Start, which does the first localisation itself. Later enables
    // must refresh the text because the subscription is dropped while disabled and a language
    // change may have been missed.
    if (m_localizedOnce) OnLocalize();
}

void LocalizeTextStagebindUI::OnDisable() { m_changed.Disconnect(); }

void LocalizeTextStagebindUI::OnLocalize() {
    if (text == nullptr) return;
    // The original content is kept as the key once, before it is overwritten. Later language
    // changes then look up the key and not the text already translated.
    if (Key.empty()) Key = text->GetText();
    if (Key.empty()) return;
    std::string localized = Engine::Widgets::Localization::Get(Key, false);
    // An empty result leaves the current text in place.
    if (!localized.empty()) text->SetText(std::move(localized));
}

void UIButtonAnimated::OnPointerDown(const Engine::UI::PointerEventData& eventData) {
    if (IsInteractable()) {
        Button::OnPointerDown(eventData);
        return;
    }
    // The base handler is bypassed while the button is not interactable, and only the animation
    // answers the press.
    Trigger(disabledPressedTrigger);
}

void UIButtonAnimated::OnPointerUp(const Engine::UI::PointerEventData& eventData) {
    if (IsInteractable()) {
        Button::OnPointerUp(eventData);
        return;
    }
    // Returns from the pressed look to the normal disabled look.
    Trigger(GetAnimationTriggers().disabledTrigger);
}

void UIButtonAnimated::OnPointerClick(const Engine::UI::PointerEventData& eventData) {
    if (IsInteractable()) {
        Button::OnPointerClick(eventData);
        return;
    }
    // A button that is inactive or switched off stays silent; one that is merely not interactable
    // reports the click.
    if (IsActiveAndEnabled()) m_onClickDisabled.Raise();
}

void UIButtonAnimated::Trigger(const std::string& trigger) { TriggerAnimation(trigger, {&disabledPressedTrigger}); }

void CelebrateEffect::Celebrate(Engine::Vector3 targetPosition, bool withConfetti) {
    for (Engine::GameObject* object : objectsToMoveToTarget) {
        // The objects are placed before the animator is checked, so they move even when there is
        // none.
        if (object != nullptr) object->Transform()->SetPosition({targetPosition.x, targetPosition.y, 0.0f});
    }
    if (animator == nullptr) return;
    if (withConfetti) {
        animator->Play("Celebrate", -1, 0.0f);
    } else {
        animator->SetTrigger("celebrateNoConfetti");
    }
}

}  // namespace Brask::Tezra::UI
