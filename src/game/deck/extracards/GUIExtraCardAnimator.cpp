/*
 * Shows one extra card at a time: it builds a new card view for the front, switches on one of two
 * backs, plays the acquisition state and then takes the card down again. PlayExtraCardAnimation
 * drives these steps as a routine and keeps a busy flag around them, which callers read to find
 * out whether the animator is free. The costume set reaches ShowFront through a member, so it is
 * stored before the front is built. A missing holder, back or animator is logged and the sequence
 * carries on, so the flag is cleared on those paths as well.
 */
#include "game/deck/extracards/GUIExtraCardAnimator.h"

#include <optional>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/views/CardPanel.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cardgame {

namespace {

// Plays the state from its start and ends once it has played through, or once another state has
// taken over or the animator is gone. A missing state ends at once (the animator warns).
Engine::Routine PlayStateToItsEnd(Engine::Ref<Engine::Animator> animator, std::string state) {
    if (!animator || !animator->IsInitialized()) {
        Engine::Debug::LogError("The extra-card animation " + state + " has no animator to play on.");
        co_return;
    }
    animator->Play(state, 0, 0.0f);
    // The reference is tested again after each yield, because the animator can be destroyed while
    // the routine is suspended.
    while (animator && animator->IsInitialized()) {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // A normalized time of 0.5 is halfway and 1.0 is one full pass, so a looping state ends
        // the wait after its first pass.
        if (!info.IsName(state) || info.normalizedTime >= 1.0f) break;
        co_yield nullptr;
    }
}

// Accepts null so that ClearCard can switch off both backs without checking which of them the
// scene has.
void SetActive(Engine::Behaviour* setter, bool active) {
    if (setter != nullptr) setter->GameObject()->SetActive(active);
}

}  // namespace

// Overridable, so a subclass can supply a different view; ShowFront copes with null by leaving the
// front empty.
Run::CardVisual* GUIExtraCardAnimator::CreateCardVisual(Engine::Transform* holder) {
    return Run::CreateCardVisualUnder(holder);
}

Engine::Routine GUIExtraCardAnimator::PlayExtraCardAnimation(std::shared_ptr<Cards::Card> card,
                                                             std::string overridingCostumeSetId) {
    // Rejected before the busy flag is set, so the animator stays free for the next card.
    if (!card) {
        Engine::Debug::LogError("An extra-card animation was asked for no card.");
        co_return;
    }
    // Set before the first wait, so the animator counts as busy for the whole animation. The flag
    // is not tested here: a caller has to check AnimationIsPlaying before it starts a card.
    m_animationIsPlaying = true;
    m_overrideCostume = std::move(overridingCostumeSetId);
    ShowFront(card);
    ShowBack(*card);
    Engine::Routine acquisition = PlayStateToItsEnd(m_extraCardAnimation, m_extraCardAnimationName);
    co_yield std::move(acquisition);
    ClearCard();
    // Fetched again rather than kept from before the wait, since the animator may have gone in the
    // meantime.
    if (Engine::Animator* animator = m_extraCardAnimation.Get(); animator != nullptr && animator->IsInitialized())
        animator->Play(m_cleanUpAnimation);
    // The reset state is started but not waited for, so the animator is free at once and the next
    // card's Play may replace a reset that is still running.
    m_animationIsPlaying = false;
}

void GUIExtraCardAnimator::ShowFront(const std::shared_ptr<Cards::Card>& card) {
    Engine::GameObject* holder = m_cardFront.Get();
    if (holder == nullptr) {
        Engine::Debug::LogError("The extra-card animator " + Name() + " has no holder for the card's front.");
        return;
    }
    // The holder is reused for card after card, so its local transform is put back to neutral and
    // the new view does not inherit an offset, rotation or scale.
    Engine::Transform* transform = holder->Transform();
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    Run::CardVisual* view = CreateCardVisual(transform);
    m_cardFrontVisual = view;
    if (view == nullptr) return;

    Run::CardVisual::Context context;
    context.Card = card;
    context.RenderQueue = m_startRenderQueue;
    if (auto initializer = ::ServiceLocator<Cards::GameplayCardInitializer>::Service()) {
        // An empty set id becomes nullopt, so the initializer is told that there is no override
        // rather than given a set with an empty name.
        const std::optional<std::string> overrideSet =
            m_overrideCostume.empty() ? std::nullopt : std::optional<std::string>(m_overrideCostume);
        Cards::GameplayCardContext prepared = initializer->CreateContext(card, overrideSet, false, m_startRenderQueue);
        context.CostumeData = std::move(prepared.Costume.customizations);
        context.BonusScoreMultiplier = prepared.BonusMultiplier;
    } else {
        Engine::Debug::LogError("No gameplay card initializer: the extra card " + card->CardTemplateIdentifier() +
                                " shows without costume or bonus.");
    }
    view->Reset();
    view->Init(context, false);
    view->SetCardFront(nullptr);
    if (Engine::Animator* front = view->CardfrontAnimator()) front->SetTrigger(CARD_SELECTED_TRIGGER);
}

// Switches on just the back that fits the card and relies on the other one being off already,
// which is how ClearCard leaves them.
void GUIExtraCardAnimator::ShowBack(const Cards::Card& card) {
    BaseExtraCardDisplaySetter* back = nullptr;
    if (card.HasRuleBreaking()) {
        back = ruleBreakingExtraCardDisplaySetter.Get();
    } else {
        back = m_cardBackDisplaySetter.Get();
    }
    if (back == nullptr) {
        Engine::Debug::LogError("The extra-card animator " + Name() + " has no card back for " +
                                card.CardTemplateIdentifier() + ".");
        return;
    }
    SetActive(back, true);
    back->Init(card.CardTemplateIdentifier());
}

// Destroys the view's whole game object, as ShowFront makes a new one for the next card. Both
// backs are switched off because nothing records which one was used.
void GUIExtraCardAnimator::ClearCard() {
    if (Run::CardVisual* view = m_cardFrontVisual.Get()) Engine::Object::Destroy(view->GameObject());
    m_cardFrontVisual = nullptr;
    SetActive(m_cardBackDisplaySetter.Get(), false);
    SetActive(ruleBreakingExtraCardDisplaySetter.Get(), false);
}

}  // namespace Brask::Tezra::Cardgame
