/*
 * Decides at the start of its turn whether an explosion is shown, and holds any fast-forward off
 * while it plays. StartAnimation silences sounds, asks the evaluator about the rolls, and either
 * finishes at once or hands over to the base start. From then on the base Update polls
 * IsExitConditionMet each frame, and that ends the wait.
 */
#include "costumes/costume_chest/reveal/SurpriseVisualRewardSequenceScreen.h"

#include "bootstrap/commons/animation/AnimatorExtensions.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"
#include "engine/animation/Animator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {

int32_t SurpriseVisualRewardSequenceScreen::AnimationTrigger() const {
    static const int32_t hash = Engine::Animator::StringToHash(ScreenTrigger);
    return hash;
}

Runtime::Task<bool> SurpriseVisualRewardSequenceScreen::StartAnimation(Engine::Animator* parent,
                                                                       std::shared_ptr<RewardEvaluator> evaluator,
                                                                       CostumeChestRolls rolls) {
    if (!evaluator) throw Runtime::ArgumentNullException("evaluator");
    VisualRewardSequenceSounds::StopAll(BirdFlightSound);
    VisualRewardSequenceSounds::StopAll(FastForwardStartSound);
    VisualRewardSequenceSounds::Post(StopAllVoicesSound);
    // Read before Deactivate, since the state decides whether to resume later. It is the time
    // manager's state, whoever requested it; after the Activate below, the request counts as this
    // overlay's and EndAll can end it.
    m_startTimeScaleState = Game::TimeManager::GetCurrentTimeScaleState();
    if (!evaluator->IsAnyCostumeFeatured(rolls)) co_return true;

    const bool wasFastForward = m_startTimeScaleState == Game::TimeScaleState::FastForward;
    if (wasFastForward) {
        FastForward().Deactivate();
        SetFastForwardOverlayActive(false);
    }
    // The screen may go while the explosion plays: its wait is then cancelled, and nothing of it
    // is touched afterwards.
    Runtime::Task<bool> shown =
        VisualRewardSequenceScreen::StartAnimation(parent, std::move(evaluator), std::move(rolls));
    // An exception or cancellation leaves here, so the resume below is skipped and fast-forward
    // stays off.
    const bool result = co_await shown;
    if (wasFastForward) {
        FastForward().Activate();
        SetFastForwardOverlayActive(true);
    }
    co_return result;
}

bool SurpriseVisualRewardSequenceScreen::IsExitConditionMet() {
    // With no animator the condition stays false, and the screen then ends by ExitScreen, a
    // restart or its destruction.
    Engine::Animator* animator = m_animator.Get();
    return animator != nullptr && ::Brask::Tezra::Commons::Stagebind::AnimatorExtensions::IsAnimationDone(
                                      *animator, ExplosionAnimation, m_exitOffset);
}

}  // namespace Brask::Tezra::CostumeChest
