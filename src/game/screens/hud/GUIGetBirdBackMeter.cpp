/*
 * Plays the return of a bird as a card flight that a progress meter sets off and waits for. The
 * got-bird-back event starts the meter's BirdBack routine, which fills the bar, activates the
 * flying card, empties the bar and then polls the card until its flight is over. Progress that
 * arrives meanwhile is only remembered and is shown at the end. The meter's playing flag keeps a
 * second sequence from starting, and Init has to come first, as it sets the card, the bar and the
 * subscription.
 */
#include "game/screens/hud/GUIGetBirdBackMeter.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/deck/views/CardVisual.h"
#include "game/ports/flock/BirdHudSprites.h"
#include "game/run/DestructibleEvents.h"
#include "runtime/Exception.h"
#include "ui/components/AnimatedProgressBar.h"

namespace Brask::Tezra::Run {

// --- Card ---------------------------------------------------------------------------------------

void GUIGetBirdBackCard::Activate(std::shared_ptr<Cards::Card> card, std::string overridingCostumeSetId) {
    // Without a card no flight starts and the playing flag stays as it was, so a waiting meter is
    // not held up.
    if (!card) return;
    m_overrideCostume = std::move(overridingCostumeSetId);
    if (Engine::PlayTween* tween = m_effectTween.Get()) tween->Play(true);
    StartCoroutine(Fly(std::move(card)));
}

Engine::Routine GUIGetBirdBackCard::Fly(std::shared_ptr<Cards::Card> card) {
    // The meter polls this flag straight after Activate, so it is raised before any other work in
    // the routine.
    m_animationIsPlaying = true;
    Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    CardVisual* view = nullptr;
    // With no movement steps no view is made. In that case, or when the view fails, the routine
    // reaches its end without a yield.
    if (!m_cardMovementSteps.empty()) {
        try {
            view = Engine::Templates::InstantiateComponent<CardVisual>(kCardTemplate, Transform());
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError("[GUIGetBirdBackCard] The card view could not be created: " + error.Message());
        }
    }
    m_cardVisual = view;
    if (view != nullptr) {
        view->Reset();
        if (auto initializer = ::ServiceLocator<IGameplayCardInitializer>::Service()) {
            initializer->Initialize(*view, card, m_overrideCostume, false, m_startRenderQueue);
        }
        // The filled view's front waits off-screen until it is placed on the card; placed, it also
        // goes with the view when the flight ends.
        view->SetCardFront(nullptr);
        if (Engine::Animator* animator = view->CardfrontAnimator()) animator->SetTrigger(kSelectedTrigger);
    }
    for (size_t i = 0; i < m_cardMovementSteps.size(); ++i) {
        // A copy, so the step in use stays valid across the yields even if the list changes.
        const CardMovementStep step = m_cardMovementSteps[i];
        // The last step, and only that one, is drawn with the end render queue, set before its
        // first movement.
        if (i + 1 == m_cardMovementSteps.size() && m_cardVisual) m_cardVisual->SetRenderQueue(m_endRenderQueue);
        float t = 0.0f;
        while (true) {
            // Fetched again each frame, because the view can be destroyed between yields. A lost
            // view or a missing end point gives up this step and goes on to the next.
            CardVisual* moving = m_cardVisual.Get();
            if (moving == nullptr || !step.from || !step.to) break;
            // With a duration of 0.5 s and frames of 0.1 s, t runs 0.2, 0.4 and so on up to 1. A
            // duration of zero or less jumps to 1 at once, which also avoids the division.
            t = step.duration > 0.0f ? std::min(t + Engine::Time::DeltaTime() / step.duration, 1.0f) : 1.0f;
            // The clamp keeps the pose between the two end points: a curve that overshoots to 1.1
            // is held at 1, although the position and scale lerps would follow it.
            const float a = std::clamp(step.animationCurve.Evaluate(t), 0.0f, 1.0f);
            Engine::Transform* viewTransform = moving->Transform();
            viewTransform->SetLocalPosition(
                Engine::Vector3::LerpUnclamped(step.from->LocalPosition(), step.to->LocalPosition(), a));
            viewTransform->SetLocalRotation(
                Engine::Quaternion::Lerp(step.from->LocalRotation(), step.to->LocalRotation(), a));
            viewTransform->SetLocalScale(
                Engine::Vector3::LerpUnclamped(step.from->LocalScale(), step.to->LocalScale(), a));
            if (t >= 1.0f) {
                // The extra yield lets the end pose stand for a frame before the next step moves
                // the view or the view is destroyed.
                co_yield nullptr;
                break;
            }
            co_yield nullptr;
        }
    }
    m_animationIsPlaying = false;
    if (CardVisual* done = m_cardVisual.Get()) Engine::Object::Destroy(done->GameObject());
    m_cardVisual = nullptr;
}

// --- Meter --------------------------------------------------------------------------------------

void GUIGetBirdBackMeter::Init(GUIGetBirdBackCard* card, const std::string& birdId) {
    m_getBirdBackCard = card;
    m_birdId = birdId;
    m_progressbar = GetComponent<UI::Components::AnimatedProgressBar>();
    if (UI::Components::AnimatedProgressBar* bar = m_progressbar.Get()) bar->SetAmount(0.0f, false, 0.0f);
    if (Engine::Widgets::Sprite* sprite = m_birdSprite.Get()) {
        Engine::Widgets::Sprite* shadow = m_birdSpriteShadow.Get();
        if (birdId.empty()) {
            sprite->GameObject()->SetActive(false);
            if (shadow != nullptr) shadow->GameObject()->SetActive(false);
        }
        if (auto names = ::ServiceLocator<Flock::IBirdHUDSpriteNameProvider>::Service()) {
            const std::string name = names->GetHUDSpriteName(birdId);
            sprite->SetSpriteName(name);
            if (shadow != nullptr) shadow->SetSpriteName(name);
        }
    }
    // Cleared first, so that a repeated Init does not leave two handlers that both answer the
    // event.
    m_subscriptions.Clear();
    m_subscriptions.Add<GotBirdBackEventArgs>([this](const GotBirdBackEventArgs& args) { OnGotBirdBack(args); });
    m_initialized = true;
}

void GUIGetBirdBackMeter::UpdateProgress(float fraction, bool runStarting) {
    // Stored before the early return: BirdBack reads it when its animation ends, so an update
    // skipped here is not lost.
    m_correctFraction = fraction;
    UI::Components::AnimatedProgressBar* bar = m_progressbar.Get();
    if (bar == nullptr || (!runStarting && m_playingBirdbackAnimation)) return;
    // Only an exact 1 fills the bar. Anything below is scaled by kShownShare, so 0.5 shows as half
    // of that share and an almost complete meter still looks unfinished.
    bar->SetAmount(fraction == 1.0f ? fraction : fraction * kShownShare, true, m_moveDelay);
}

void GUIGetBirdBackMeter::OnGotBirdBack(const GotBirdBackEventArgs& args) {
    // An event that arrives during the animation, or while the meter is inactive, is dropped and
    // not queued.
    if (!GameObject()->ActiveInHierarchy() || m_playingBirdbackAnimation) return;
    StartCoroutine(BirdBack(args.RedrawnCard, args.OverridingCostumeSetId));
}

// Both parameters are taken by value, so the coroutine keeps them across its yields, when the
// event's arguments may be gone.
Engine::Routine GUIGetBirdBackMeter::BirdBack(std::shared_ptr<Cards::Card> card, std::string costumeSetId) {
    m_playingBirdbackAnimation = true;
    if (UI::Components::AnimatedProgressBar* bar = m_progressbar.Get())
        bar->SetAmountOverDuration(1.0f, m_birdBackDelay);
    const Engine::WaitForSeconds fill(m_birdBackDelay);
    co_yield fill;
    // Read only after the wait, as the card object may have gone during it; the sequence then
    // carries on without a flight.
    GUIGetBirdBackCard* flying = m_getBirdBackCard.Get();
    if (flying != nullptr) flying->Activate(std::move(card), std::move(costumeSetId));
    if (UI::Components::AnimatedProgressBar* bar = m_progressbar.Get()) bar->SetAmountOverDuration(0.0f, kEmptySeconds);
    while (m_getBirdBackCard.Get() != nullptr && m_getBirdBackCard->AnimationIsPlaying()) co_yield nullptr;
    if (UI::Components::AnimatedProgressBar* bar = m_progressbar.Get()) bar->SetAmount(m_correctFraction, true, 0.0f);
    m_playingBirdbackAnimation = false;
}

void GUIGetBirdBackMeter::End() {
    m_subscriptions.Clear();
    m_initialized = false;
}

// The handler captures this meter, so the subscription must not outlive it, even when End was not
// called.
void GUIGetBirdBackMeter::OnDestroy() { m_subscriptions.Clear(); }

}  // namespace Brask::Tezra::Run
