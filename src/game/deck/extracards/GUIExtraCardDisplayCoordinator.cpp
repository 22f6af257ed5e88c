/*
 * Runs the presentation as nested routines: PlayExtraCardsAnimation shows the title and passes the
 * cards in order to PlayExtraCardAnimation, which starts each on a free pooled animator. The cards
 * are paced by waits and not by the end of their animations, so one can still be playing while the
 * next starts on another animator. Init has to fill the pool first; with an empty pool each card
 * logs an error, yet the callbacks and reports still go out. m_routine keeps the animation started
 * last, so that the sequence can wait for it at the end.
 */
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Cardgame {

void GUIExtraCardDisplayCoordinator::Init() {
    GUIExtraCardAnimator* original = m_extraCardAnimatorTemplate.Get();
    if (original == nullptr) {
        Engine::Debug::LogError("The extra-card display " + Name() + " has no animator template; it shows no cards.");
        return;
    }
    // Tops the pool up, so a second call adds nothing to a full one. The limit is a float: 2.0
    // gives two animators, 2.5 gives three, and zero or less gives none.
    while (static_cast<float>(m_extraCardList.size()) < m_maximumCards) {
        GUIExtraCardAnimator* animator = Engine::Object::Instantiate(original, Transform(), true);
        // A template kept switched off in its screen still gives working animators.
        animator->GameObject()->SetActive(true);
        animator->Init(m_startRenderQueue);
        m_extraCardList.emplace_back(animator);
    }
}

void GUIExtraCardDisplayCoordinator::End() {
    for (const Engine::Ref<GUIExtraCardAnimator>& animator : m_extraCardList) {
        if (animator) Engine::Object::Destroy(animator->GameObject());
    }
    // With the list empty HasAnimator turns false, which also releases a card that is still
    // waiting for a free animator.
    m_extraCardList.clear();
}

// Takes the first idle animator in pool order. Null can mean that all are busy or that none exist;
// HasAnimator tells the two apart.
GUIExtraCardAnimator* GUIExtraCardDisplayCoordinator::FreeAnimator() const {
    for (const Engine::Ref<GUIExtraCardAnimator>& animator : m_extraCardList) {
        if (animator && !animator->AnimationIsPlaying()) return animator.Get();
    }
    return nullptr;
}

bool GUIExtraCardDisplayCoordinator::HasAnimator() const {
    for (const Engine::Ref<GUIExtraCardAnimator>& animator : m_extraCardList) {
        if (animator) return true;
    }
    return false;
}

Engine::Routine GUIExtraCardDisplayCoordinator::PlayExtraCardAnimation(CardPtr card) {
    if (FreeAnimator() == nullptr && HasAnimator()) {
        // The second condition ends the wait when the pool is emptied or its animators are
        // destroyed; without it the routine would wait forever.
        auto free = std::make_shared<Engine::WaitUntil>([this] { return FreeAnimator() != nullptr || !HasAnimator(); });
        co_yield free;
    }
    // Looked up again, because the wait may have ended with no animator left.
    if (GUIExtraCardAnimator* animator = FreeAnimator()) {
        // Started on the animator, so it runs alongside this routine and is not waited for here.
        // The empty string means no costume override.
        m_routine = animator->StartCoroutine(animator->PlayExtraCardAnimation(card, ""));
    } else {
        Engine::Debug::LogError("No extra-card animator is left to show " +
                                (card ? card->CardTemplateIdentifier() : std::string("a card")) + ".");
    }
    // Waited even when no animator was found, so the pace of the sequence stays the same.
    const Engine::WaitForSeconds interval(m_animationInterval);
    co_yield interval;
}

// The cards and the callback are taken by value, since the routine goes on using them after the
// call that created it has returned.
Engine::Routine GUIExtraCardDisplayCoordinator::PlayExtraCardsAnimation(
    std::vector<CardPtr> cards, std::function<void(CardPtr)> onAnimationFinished) {
    const Engine::WaitForSeconds initialDelay(m_animationInitialDelay);
    co_yield initialDelay;
    const std::string title = Title(cards.size());
    if (Run::GUIFlairBanner* banner = m_titleFlair.Get()) {
        Engine::Routine show = banner->Show(title, m_cardsAnimationDelay);
        co_yield std::move(show);
    } else {
        Engine::Debug::LogError("The extra-card display " + Name() + " has no title banner for " + title + ".");
        const Engine::WaitForSeconds titleDelay(m_cardsAnimationDelay);
        co_yield titleDelay;
    }
    // With the default interval of 2.0 and final delay of 0.5 seconds, and an animator free each
    // time, cards start 2.5 seconds apart. The callback for a card comes at the end of its 2.5
    // seconds, whether or not its animation has finished.
    for (const CardPtr& card : cards) {
        Engine::Routine one = PlayExtraCardAnimation(card);
        co_yield std::move(one);
        const Engine::WaitForSeconds finalDelay(m_animationFinalDelay);
        co_yield finalDelay;
        if (onAnimationFinished) onAnimationFinished(card);
        // A null card still reaches the callback but has no identifier to report.
        if (card) ReportGained(*card);
    }
    // The waits above do not cover a long animation, so the sequence ends only after the one
    // started last has finished.
    if (m_routine) {
        const Engine::Coroutine last = m_routine;
        co_yield last;
    }
}

// Zero or one card takes the singular key, two or more the other. Without localization the key
// itself serves as the title, so the banner still gets a text.
std::string GUIExtraCardDisplayCoordinator::Title(size_t cardCount) const {
    const char* key = cardCount < 2 ? TITLE_ONE_CARD : TITLE_SEVERAL_CARDS;
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!localization) {
        Engine::Debug::LogError(std::string("No localization for the extra-card title ") + key + ".");
        return key;
    }
    return localization->Get(key);
}

void GUIExtraCardDisplayCoordinator::ReportGained(const Cards::Card& card) const {
    const std::string popupId = GAINED_POPUP_PREFIX + card.CardTemplateIdentifier();
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) {
        Engine::Debug::LogError("No event manager to report " + popupId + ".");
        return;
    }
    events->Send(Tezra::UI::PopupClosedEvent(popupId, "", ""));
}

}  // namespace Brask::Tezra::Cardgame
