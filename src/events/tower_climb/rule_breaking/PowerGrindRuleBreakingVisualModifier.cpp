/*
 * Loads an overlay and a highlight for the stored bird's card and keeps that one pair on whichever
 * card holds the bird. Showing the popup creates and attaches the pair, hiding switches it off,
 * and a swap attaches it to the right card and switches it on again. Each of these callbacks does
 * nothing unless the provider lists the stored bird id, so the id has to be set before the popup
 * shows. The copies are held through references that are looked up and tested at each use, because
 * the scene objects can be gone by then.
 */
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"

#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "runtime/Exception.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::PowerGrind {

namespace {

// A copy of the template at `path`; null when the asset is missing or makes nothing.
Engine::GameObject* PowerGrindRuleBreakingCopy(::Brask::Frameworks::Assets::IAssetLoader& loader,
                                               const std::string& path) {
    // The template is stored as a text asset, and the scene object is built from its text.
    auto text = loader.Load<::Brask::Frameworks::Assets::TextAsset>(path);
    if (!text) return nullptr;
    return Engine::Templates::InstantiateText(text->Text(), path);
}

}  // namespace

PowerGrindRuleBreakingVisualModifier::PowerGrindRuleBreakingVisualModifier(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
    std::shared_ptr<PowerGrindRuleBreakingProvider> ruleBreakingProvider)
    : m_assetLoader(std::move(assetLoader)), m_powerGrindRuleBreakingProvider(std::move(ruleBreakingProvider)) {
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
    if (!m_powerGrindRuleBreakingProvider) throw Runtime::ArgumentNullException("ruleBreakingProvider");
}

Engine::Transform* PowerGrindRuleBreakingVisualModifier::Overlay() const { return m_ruleBreakingCardOverlay.Get(); }

Engine::Animator* PowerGrindRuleBreakingVisualModifier::Highlight() const {
    return m_ruleBreakingCardHighlightAnimator.Get();
}

bool PowerGrindRuleBreakingVisualModifier::HoldsBird(const Flock::ICardPresenter& presenter) const {
    return presenter.GetCard().Id == m_birdId;
}

void PowerGrindRuleBreakingVisualModifier::SetRenderQueues(int32_t renderQueue) {
    // Setters whose object no longer exists are skipped, so the list needs no upkeep between
    // shows.
    for (const auto& setter : m_setRenderQueues) {
        if (auto* live = setter.Get()) live->ChangeRenderQueue(renderQueue);
    }
}

void PowerGrindRuleBreakingVisualModifier::MoveOverlayTo(Flock::ICardPresenter& presenter) {
    Engine::Transform* overlay = m_ruleBreakingCardOverlay.Get();
    Engine::Animator* highlight = m_ruleBreakingCardHighlightAnimator.Get();
    // The pair moves together or not at all; with one half gone, the other stays where it is.
    if (!overlay || !highlight) return;
    presenter.SetOverlay(overlay->GameObject());
    presenter.SetOverlay(highlight->GameObject());
    // The queue follows the receiving card: a card at 3000 puts the overlay's setters at 3010.
    SetRenderQueues(presenter.RenderQueue() + RENDER_QUEUE_OFFSET);
}

void PowerGrindRuleBreakingVisualModifier::SetShown(bool shown) {
    // Here the halves are handled separately, so one that is left can still be switched on or off
    // without the other.
    if (auto* overlay = m_ruleBreakingCardOverlay.Get()) overlay->GameObject()->SetActive(shown);
    if (auto* highlight = m_ruleBreakingCardHighlightAnimator.Get()) highlight->GameObject()->SetActive(shown);
}

void PowerGrindRuleBreakingVisualModifier::Show(
    const std::vector<std::shared_ptr<Flock::ICardPresenter>>& cardPresenters) {
    if (!m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(m_birdId)) return;
    // The old references are dropped before loading, so a failed load leaves nothing behind and
    // the later callbacks find no overlay, highlight or setters to act on.
    m_ruleBreakingCardOverlay = nullptr;
    m_ruleBreakingCardHighlightAnimator = nullptr;
    m_setRenderQueues.clear();

    Engine::GameObject* overlay = PowerGrindRuleBreakingCopy(*m_assetLoader, RULE_BREAKING_CARD_FX_PATH);
    Engine::GameObject* highlight = PowerGrindRuleBreakingCopy(*m_assetLoader, RULE_BREAKING_CARD_HIGHLIGHT_PATH);
    // A highlight without an animator counts as missing, because the reset trigger is sent through
    // it.
    Engine::Animator* animator = highlight ? highlight->GetComponent<Engine::Animator>() : nullptr;
    // Both copies are needed. If just one could be made, it is destroyed here so that no
    // unattached object stays in the scene.
    if (!overlay || !animator) {
        Engine::Debug::LogError("Failed to load Rule Breaking Card VFX or Highlight Animator");
        if (overlay) Engine::Object::Destroy(overlay);
        if (highlight) Engine::Object::Destroy(highlight);
        return;
    }
    m_ruleBreakingCardOverlay = overlay->Transform();
    m_ruleBreakingCardHighlightAnimator = animator;
    // The setters are collected once, from the overlay only, so later queue changes need no new
    // search. The highlight's own children are not included.
    for (auto* setter : overlay->GetComponentsInChildren<::Brask::Tezra::UI::SetRenderQueue>(true)) {
        m_setRenderQueues.emplace_back(setter);
    }

    // The first card holding the bird receives the pair and ends the search. If no card holds it,
    // the pair exists unattached until a swap brings the bird onto a card.
    for (const auto& presenter : cardPresenters) {
        if (presenter && HoldsBird(*presenter)) {
            MoveOverlayTo(*presenter);
            return;
        }
    }
}

void PowerGrindRuleBreakingVisualModifier::OnPress(Flock::ICardPresenter& selectedCardPresenter) {
    if (!m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(m_birdId) || !HoldsBird(selectedCardPresenter)) return;
    // The queue is worked out again from the pressed card's current value, not from the one seen
    // when the pair was attached.
    SetRenderQueues(selectedCardPresenter.RenderQueue() + RENDER_QUEUE_OFFSET);
    if (auto* highlight = m_ruleBreakingCardHighlightAnimator.Get()) highlight->SetTrigger(RESET_TRIGGER);
}

void PowerGrindRuleBreakingVisualModifier::Hide(Flock::ICardPresenter& oldCardPresenter,
                                                Flock::ICardPresenter& newCardPresenter) {
    if (!m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(m_birdId)) return;
    // Either card may hold the bird, as it can be leaving one or arriving on the other; an
    // exchange between two other cards leaves the effects visible.
    if (HoldsBird(oldCardPresenter) || HoldsBird(newCardPresenter)) SetShown(false);
}

void PowerGrindRuleBreakingVisualModifier::Swap(Flock::ICardPresenter& oldCardPresenter,
                                                Flock::ICardPresenter& newCardPresenter) {
    if (!m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(m_birdId)) return;
    // The new card is tested first and wins if both report the bird. When neither does, the
    // effects stay untouched.
    Flock::ICardPresenter* target = HoldsBird(newCardPresenter)   ? &newCardPresenter
                                    : HoldsBird(oldCardPresenter) ? &oldCardPresenter
                                                                  : nullptr;
    if (!target) return;
    MoveOverlayTo(*target);
    // Undoes the switching off done by Hide. The references are tested again because the move
    // above returns silently when either half is missing.
    if (auto* overlay = m_ruleBreakingCardOverlay.Get()) overlay->GameObject()->SetActive(true);
    if (auto* highlight = m_ruleBreakingCardHighlightAnimator.Get()) {
        highlight->SetTrigger(RESET_TRIGGER);
        highlight->GameObject()->SetActive(true);
    }
}

}  // namespace Brask::Tezra::PowerGrind
