/*
 * Shows the score screen's labels and buttons and counts the score up in three steps. Show stores
 * the step values and fires an animator trigger; the step methods and SequenceFinished are
 * registered by name so that they can be invoked during the sequence. Each step starts a coroutine
 * that moves the score label from one value to the next. The exit and start buttons await the
 * popup's closing tween before raising their handlers, so the receiver acts on a screen that has
 * already closed.
 */
#include "events/content/jetpack_run/JetpackRunScoreScreenView.h"

#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "runtime/tasks/FireAndForget.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Labels are optional references: one that is unset or destroyed is skipped.
void JetpackRunScoreScreenViewSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// The strings are what callers use to find these methods, so a changed string has to be changed
// wherever it is invoked too.
JetpackRunScoreScreenView::JetpackRunScoreScreenView() {
    RegisterInvokable("AnimateFirstStepScore", &JetpackRunScoreScreenView::AnimateFirstStepScore);
    RegisterInvokable("AnimateSecondStepScore", &JetpackRunScoreScreenView::AnimateSecondStepScore);
    RegisterInvokable("AnimateThirdStepScore", &JetpackRunScoreScreenView::AnimateThirdStepScore);
    RegisterInvokable("SequenceFinished", &JetpackRunScoreScreenView::SequenceFinished);
}

void JetpackRunScoreScreenView::Show(bool isHighScore, int32_t firstStepScore, int32_t secondStepScore,
                                     int32_t thirdStepScore) {
    // Stored before the trigger is set, because the step methods take no arguments and read these
    // fields when they are invoked.
    m_firstStepScore = firstStepScore;
    m_secondStepScore = secondStepScore;
    m_thirdStepScore = thirdStepScore;
    // The factory made the popup hidden: it is shown here, not awaited.
    if (m_popupView) Runtime::Forget(m_popupView->ShowAsync());
    // Try-again stays disabled until the presenter enables it after the sequence; until then a tap
    // goes to the disabled-click delegate below.
    EnableStartButton(false);
    m_lastTrigger = Engine::Animator::StringToHash(isHighScore ? HighScoreStartTrigger : DefaultStartTrigger);
    if (animator) animator->SetTrigger(m_lastTrigger);
    // The buttons are bound to the popup's interaction layer, so without a popup they get no
    // delegates.
    if (!m_popupView) return;
    std::shared_ptr<UI::UIInteractionLayer> layer = m_popupView->GetInteractionLayer();
    // The delegates capture this reference and not a raw this, so a click that arrives after the
    // view is destroyed finds it empty and does nothing.
    Engine::Ref<JetpackRunScoreScreenView> self(this);
    if (exit) {
        exit->SetClickAsyncDelegate(layer, [self]() -> Runtime::Task<void> {
            if (self) co_await self->CloseAsync();
        });
    }
    if (start) {
        start->SetClickAsyncDelegate(layer, [self]() -> Runtime::Task<void> {
            if (self) co_await self->StartAsync();
        });
        start->SetDisabledClickDelegate(layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (self && self->OnDisabledStart) self->OnDisabledStart();
            // The button expects an operation back; a finished one means there is nothing to wait
            // for.
            return std::make_shared<UI::FinishedOperation>();
        });
    }
}

Runtime::Task<void> JetpackRunScoreScreenView::BackAfterTweenAsync() {
    // The local share keeps the popup handle alive during the wait, even if the view is destroyed
    // before the tween ends.
    std::shared_ptr<UI::IPopupView> popup = m_popupView;
    if (popup) co_await popup->BackAfterTweenAsync();
}

Runtime::Task<void> JetpackRunScoreScreenView::CloseAsync() {
    // The view can be destroyed while the tween plays, so the handler is reached through a
    // reference that is tested again after the wait. StartAsync follows the same pattern.
    Engine::Ref<JetpackRunScoreScreenView> self(this);
    co_await BackAfterTweenAsync();
    if (self && self->OnClose) self->OnClose();
}

Runtime::Task<void> JetpackRunScoreScreenView::StartAsync() {
    Engine::Ref<JetpackRunScoreScreenView> self(this);
    co_await BackAfterTweenAsync();
    if (self && self->OnStart) self->OnStart();
}

// The two icons are alternatives: each call switches one on and the other off.
void JetpackRunScoreScreenView::ToggleHatchlingBoost(bool boosted) {
    if (hatchlingMultiplierBoostedIcon) hatchlingMultiplierBoostedIcon->SetActive(boosted);
    if (hatchlingMultiplierIcon) hatchlingMultiplierIcon->SetActive(!boosted);
}

void JetpackRunScoreScreenView::SetSlingShotMultiplier(const std::string& text) {
    JetpackRunScoreScreenViewSetText(slingshotMultiplierLabel, text);
}

void JetpackRunScoreScreenView::SetHatchlingMultiplier(const std::string& text) {
    JetpackRunScoreScreenViewSetText(hatchlingMultiplierLabel, text);
}

void JetpackRunScoreScreenView::SetTitle(const std::string& header, const std::string& subHeader) {
    JetpackRunScoreScreenViewSetText(headerLabel, header);
    JetpackRunScoreScreenViewSetText(subHeaderLabel, subHeader);
}

void JetpackRunScoreScreenView::SetHighScore(const std::string& text) {
    JetpackRunScoreScreenViewSetText(highScoreLabel, text);
}

void JetpackRunScoreScreenView::EnableStartButton(bool enable) {
    if (start) start->SetEnabled(enable);
}

void JetpackRunScoreScreenView::SetTicketAmount(const std::string& amount, bool hasTickets) {
    if (!ticketAmountLabel) return;
    ticketAmountLabel->SetText(amount);
    ticketAmountLabel->SetColor(hasTickets ? activeTicketColor : inactiveTicketColor);
}

// Each step starts where the one before it ended. Scores of 120, 360 and 900 count 0 to 120, 120
// to 360 and 360 to 900.
void JetpackRunScoreScreenView::AnimateFirstStepScore() { ScoreStep(0, m_firstStepScore); }
void JetpackRunScoreScreenView::AnimateSecondStepScore() { ScoreStep(m_firstStepScore, m_secondStepScore); }
void JetpackRunScoreScreenView::AnimateThirdStepScore() { ScoreStep(m_secondStepScore, m_thirdStepScore); }

void JetpackRunScoreScreenView::SequenceFinished() {
    if (OnSequenceFinished) OnSequenceFinished();
}

void JetpackRunScoreScreenView::ScoreStep(int32_t from, int32_t to) {
    StartCoroutine(ScoreTransition(Engine::Ref<JetpackRunScoreScreenView>(this), from, to));
    for (const auto& tween : scoreBoardTween) {
        if (tween) tween->Play(true);
    }
}

Engine::Routine JetpackRunScoreScreenView::ScoreTransition(Engine::Ref<JetpackRunScoreScreenView> self, int32_t from,
                                                           int32_t to) {
    const double start = Engine::Time::ScaledTimeAsDouble();
    const double end = start + self->scoreTransitionDuration;
    while (self) {
        const double now = Engine::Time::ScaledTimeAsDouble();
        // Writes the exact target, so the label does not end on a truncated value. A duration of
        // zero or less also ends here, which keeps the division below from having a divisor of
        // zero.
        if (now >= end || end <= start) {
            JetpackRunScoreScreenViewSetText(self->scoreLabel, std::to_string(to));
            co_return;
        }
        // Linear interpolation over scaled time: from 120 to 360, a quarter of the way shows 180
        // and halfway 240. Converting to double first keeps the subtraction from overflowing, and
        // the later cast drops the fraction, so 2.5 shows as 2.
        const double shown = from + (static_cast<double>(to) - from) * (now - start) / (end - start);
        JetpackRunScoreScreenViewSetText(self->scoreLabel, std::to_string(static_cast<int32_t>(shown)));
        // Control goes back to the engine here, and the loop condition tests the view again on
        // resuming, so the count stops if the view was destroyed.
        co_yield nullptr;
    }
}

// The component is registered under a fixed string that does not follow the C++ class name, so
// renaming the class must leave the string as it is.
void RegisterJetpackRunScoreScreenSceneComponents() {
    Engine::ComponentRegistry::Register<JetpackRunScoreScreenView>("Events.JetpackRunScoreScreenView");
    (void)UI::TypeRef::Of<JetpackRunScoreScreenView>();
}

}  // namespace Brask::Tezra::Events::JetpackRun
