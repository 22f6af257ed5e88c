/*
 * Turns a screen's run into a task that its caller can await. StartAnimation opens a completion
 * source and fires the animator trigger; Update polls the subclass's exit condition each frame,
 * and ExitScreen completes the source. A restart or destruction cancels an open source instead.
 * The exiting flag and the source together decide whether polling happens: none before the first
 * start, none after an exit.
 */
#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"

#include <string>

#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/objects/time/TimeManager.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kScreenLogTag = "[VisualRewardSequenceScreen] ";

}  // namespace

// --- fast-forward ---

void VisualRewardSequenceFastForward::Activate() {
    Game::TimeManager::RequestActivateTimeScaleChange(FastForwardTimeScale, Game::TimeScaleState::FastForward);
    // A single flag, not a count: two Activate calls followed by one Deactivate leave it false,
    // and EndAll then does nothing.
    m_active = true;
}

void VisualRewardSequenceFastForward::Deactivate() {
    Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::FastForward);
    m_active = false;
}

void VisualRewardSequenceFastForward::EndAll() {
    if (m_active) Deactivate();
}

bool VisualRewardSequenceFastForward::IsFastForwardOn() {
    return Game::TimeManager::GetCurrentTimeScaleState() == Game::TimeScaleState::FastForward;
}

// --- screen ---

VisualRewardSequenceScreen::~VisualRewardSequenceScreen() = default;

Runtime::Task<bool> VisualRewardSequenceScreen::StartAnimation(Engine::Animator* parent,
                                                               std::shared_ptr<RewardEvaluator> evaluator,
                                                               CostumeChestRolls rolls) {
    // A start replaces a wait that is still open: it must not be left hanging.
    if (m_completionSource) m_completionSource->TrySetCanceled();
    auto completionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    m_completionSource = completionSource;
    // Reset so that a screen that has already exited can run again. All state is in place before
    // the trigger is set below.
    m_isExiting = false;
    m_rolls = std::move(rolls);
    m_evaluator = std::move(evaluator);
    m_hasStoredRolls = true;
    // Without a parent animator no trigger is set, but the task is still open and completes
    // through Update or ExitScreen.
    if (parent != nullptr) parent->SetTrigger(AnimationTrigger());
    return completionSource->Task();
}

void VisualRewardSequenceScreen::ExitScreen() {
    if (m_isExiting) return;
    // Set before the result is delivered, so code resumed by it that calls ExitScreen again
    // returns at once.
    m_isExiting = true;
    if (m_completionSource) m_completionSource->TrySetResult(true);
}

void VisualRewardSequenceScreen::SetFastForwardOverlayActive(bool active) {
    if (Engine::GameObject* overlay = m_fastForwardOverlay.Get()) overlay->SetActive(active);
}

void VisualRewardSequenceScreen::SetFastForward(std::shared_ptr<VisualRewardSequenceFastForward> fastForward) {
    m_fastForward = std::move(fastForward);
}

VisualRewardSequenceFastForward& VisualRewardSequenceScreen::FastForward() {
    // Created on first use for a screen running outside an overlay. A later SetFastForward
    // replaces it, and any request still recorded in the old object is then no longer tracked
    // here.
    if (!m_fastForward) m_fastForward = std::make_shared<VisualRewardSequenceFastForward>();
    return *m_fastForward;
}

void VisualRewardSequenceScreen::Update() {
    // The source is tested before the condition, so subclasses aren't asked for an exit until a
    // start has happened.
    if (!m_isExiting && m_completionSource && IsExitConditionMet()) ExitScreen();
}

void VisualRewardSequenceScreen::BindOnPopupLayer(UI::GUI::Button* button,
                                                  std::function<Runtime::Task<void>()> onClick) {
    if (button == nullptr) return;
    const UI::IPopupView* popup = GetComponentInParent<UI::IPopupView>(true);
    // A missing popup and a popup without a layer both give a null layer, so the one check below
    // covers both and popup is non-null after it.
    std::shared_ptr<UI::UIInteractionLayer> layer = popup != nullptr ? popup->GetInteractionLayer() : nullptr;
    if (!layer) {
        Engine::Debug::LogError(std::string(kScreenLogTag) + "The button " + button->GameObject()->Name() +
                                " is in no popup with an interaction layer; it stays unbound.");
        return;
    }
    button->SetClickAsyncDelegate(std::move(layer), std::move(onClick), popup->GetUICoordinator());
}

void VisualRewardSequenceScreen::OnDestroy() {
    // Has no effect when the screen has already exited, because the source then holds its result.
    if (m_completionSource) m_completionSource->TrySetCanceled();
}

}  // namespace Brask::Tezra::CostumeChest
