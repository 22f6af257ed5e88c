/*
 * Plays the bird flight that announces the best tier of a roll. StartAnimation prepares the
 * buttons, the tier number and the flags before it hands over to the base class. Update then takes
 * two one-way steps: the finished transition fires the bird trigger, and the finished flight clip
 * sets the exit condition the base class asks for. The two skip handlers cut the sound and hide
 * both buttons.
 */
#include "costumes/costume_chest/reveal/PreRevealVisualRewardSequenceScreen.h"

#include <string>

#include "bootstrap/commons/animation/AnimatorExtensions.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using PreRevealAnimatorExtensions = ::Brask::Tezra::Commons::Stagebind::AnimatorExtensions;

void PreRevealHide(const Engine::Ref<UI::GUI::Button>& button) {
    if (UI::GUI::Button* found = button.Get()) found->GameObject()->SetActive(false);
}

}  // namespace

int32_t PreRevealVisualRewardSequenceScreen::AnimationTrigger() const {
    static const int32_t hash = Engine::Animator::StringToHash(ScreenTrigger);
    return hash;
}

Runtime::Task<bool> PreRevealVisualRewardSequenceScreen::StartAnimation(Engine::Animator* parent,
                                                                        std::shared_ptr<RewardEvaluator> evaluator,
                                                                        CostumeChestRolls rolls) {
    // Checked first, so a missing evaluator throws before a sound starts or a button is bound.
    if (!evaluator) throw Runtime::ArgumentNullException("evaluator");
    FlightSoundOn();
    // The buttons may outlive the screen: they hold it by reference.
    const Engine::Ref<PreRevealVisualRewardSequenceScreen> self(this);
    BindOnPopupLayer(m_skipAllButton.Get(),
                     [self] { return self ? self->OnSkipAllButtonClicked() : Runtime::CompletedTask(); });
    BindOnPopupLayer(m_skipStepButton.Get(),
                     [self] { return self ? self->OnSkipSequenceScreenTap() : Runtime::CompletedTask(); });
    // Has to come before the moves in the return statement, which give away evaluator and rolls. A
    // roll of a Default and an ExoticTier2 hat gives 4, hence the trigger Bird4 and the clip
    // SeasonalGacha_Birds_4.
    m_bestRewardTier = static_cast<int32_t>(evaluator->GetBestRewardTier(rolls));
    m_transitionedIn = false;
    m_exitConditionMet = false;
    m_skipped = false;
    return VisualRewardSequenceScreen::StartAnimation(parent, std::move(evaluator), std::move(rolls));
}

void PreRevealVisualRewardSequenceScreen::Update() {
    VisualRewardSequenceScreen::Update();
    Engine::Animator* animator = m_animator.Get();
    // Until rolls are stored, m_bestRewardTier does not belong to a roll and must not pick a
    // trigger.
    if (animator == nullptr || !HasStoredRolls()) return;
    const std::string tier = std::to_string(m_bestRewardTier);
    // The flag lets the trigger fire once, although Update runs again in later frames.
    if (!m_transitionedIn && PreRevealAnimatorExtensions::IsAnimationDone(*animator, TransitionInAnimation, 0.0f)) {
        animator->SetTrigger(BirdTriggerPrefix + tier);
        m_transitionedIn = true;
    }
    if (!m_exitConditionMet &&
        PreRevealAnimatorExtensions::IsAnimationDone(*animator, BirdsAnimationPrefix + tier, m_exitOffset)) {
        FlightSoundOff();
        m_exitConditionMet = true;
    }
}

Runtime::Task<void> PreRevealVisualRewardSequenceScreen::OnSkipAllButtonClicked() {
    // Unlike the step skip, this does not exit the screen itself; it switches on the fast-forward
    // and its overlay.
    FastForward().Activate();
    FlightSoundOff();
    VisualRewardSequenceSounds::Post(FastForwardStartSound);
    SetFastForwardOverlayActive(true);
    HideSkipButtons();
    co_return;
}

Runtime::Task<void> PreRevealVisualRewardSequenceScreen::OnSkipSequenceScreenTap() {
    FlightSoundOff();
    m_skipped = true;
    ExitScreen();
    HideSkipButtons();
    co_return;
}

void PreRevealVisualRewardSequenceScreen::FlightSoundOn() {
    VisualRewardSequenceSounds::StopAll(BlimpLoopSound);
    VisualRewardSequenceSounds::Post(BirdFlightSound);
}

void PreRevealVisualRewardSequenceScreen::FlightSoundOff() {
    // Can run twice for one screen: after skip all, Update calls it again when the flight clip is
    // done.
    VisualRewardSequenceSounds::StopAll(BirdFlightSound);
    VisualRewardSequenceSounds::Post(StopAllVoicesSound);
}

void PreRevealVisualRewardSequenceScreen::HideSkipButtons() {
    PreRevealHide(m_skipAllButton);
    PreRevealHide(m_skipStepButton);
}

}  // namespace Brask::Tezra::CostumeChest
