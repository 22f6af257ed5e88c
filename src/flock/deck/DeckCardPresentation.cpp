/*
 * Draws and animates the cards of the deck popup at two levels. A card presenter turns one
 * request, such as select, disable, reset or swap, into ordered steps on its view and animator.
 * The controller decides which presenters get which request and joins their tasks into one that
 * ends when all of them have. Presenters stay in their places and only the card shown by each one
 * changes, so a presenter's index and its default render queue stay fixed through a swap. The
 * coroutines of a card presenter hold it through shared_from_this, so it must be owned by a
 * shared_ptr.
 */
#include "flock/deck/DeckCardPresentation.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/tick/ITickAwaiter.h"
#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "flock/ports/game/DeckCards.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Flock {

// --- card presenter ---

CardPresenter::CardPresenter(std::shared_ptr<ICardView> view, std::shared_ptr<ICardAnimator> animator,
                             std::shared_ptr<ICardViewConfigurableParams> params,
                             std::shared_ptr<Commons::Tick::ITickAwaiter> tickAwaiter, int32_t cardIndex,
                             BuildYourDeck::Card card)
    : m_view(std::move(view)),
      m_animator(std::move(animator)),
      m_params(std::move(params)),
      m_tickAwaiter(std::move(tickAwaiter)),
      m_cardIndex(cardIndex),
      m_card(std::move(card)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_animator) throw Runtime::ArgumentNullException("animator");
    if (!m_params) throw Runtime::ArgumentNullException("params");
    if (!m_tickAwaiter) throw Runtime::ArgumentNullException("tickAwaiter");
}

// Sets the look at once, with no transition: any darkening left from before is put back to 1.
void CardPresenter::Show(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    m_view->SetCard(m_card, renderQueue);
    m_darkening = 1.0f;
    m_view->SetColorDarkening(m_darkening);
}

void CardPresenter::SetRenderQueue(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    m_view->SetRenderQueue(renderQueue);
}

// Redraws at the stored render queue, so a change of card does not move it in the drawing order.
void CardPresenter::SetCard(BuildYourDeck::Card card) {
    m_card = std::move(card);
    m_view->SetCard(m_card, m_renderQueue);
}

Runtime::Task<void> CardPresenter::SetCardSelectedState() {
    m_animator->SetSelected(true);
    return m_animator->WaitUntilSelected();
}

Runtime::Task<void> CardPresenter::SetCardHighlightedState() {
    m_animator->SetHighlighted(true);
    return m_animator->WaitUntilHighlighted();
}

Runtime::Task<void> CardPresenter::SetDisabledState() {
    auto self = shared_from_this();
    // The button goes off before the fade starts, so the card takes no presses while it darkens.
    self->m_view->SetCardButtonEnabled(false);
    co_await self->TransitionDarkening(self->m_params->ColorDarkeningValue());
}

Runtime::Task<void> CardPresenter::ResetState(int32_t renderQueue) {
    auto self = shared_from_this();
    self->m_animator->SetHighlighted(false);
    self->m_animator->SetSelected(false);
    // The wait for the depth event is made only when the queue changes. A disabled card keeps its
    // default queue and skips it, and so does the middle card of an odd count: with N = 7 and
    // index 3, both the default and the focus queue are P + 400.
    if (self->m_renderQueue != renderQueue) {
        co_await self->m_animator->WaitUntilCardDepthEvent();
        self->SetRenderQueue(renderQueue);
    }
    co_await self->m_animator->WaitUntilDefault();
    // The button comes back only after the animator has reached its default state, and the
    // brightening runs last.
    self->m_view->SetCardButtonEnabled(true);
    co_await self->TransitionDarkening(1.0f);
}

Runtime::Task<void> CardPresenter::Swap(BuildYourDeck::Card card, int32_t renderQueue) {
    auto self = shared_from_this();
    self->m_animator->TriggerSwap();
    // The new card is put in at the clip's event, so the old face stays until then. It is first
    // drawn at the current queue; ResetState moves it to the new one.
    co_await self->m_animator->WaitUntilSwapEvent();
    self->SetCard(std::move(card));
    // Not awaited, so the length of the joy animation does not hold up the reset.
    Runtime::Forget(self->m_view->PlayJoyAnimation());
    co_await self->ResetState(renderQueue);
}

void CardPresenter::SetOverlay(Engine::GameObject* overlay) { m_view->SetOverlay(overlay); }

Runtime::Task<void> CardPresenter::OnCardButtonPressed() {
    if (m_pressHandler == nullptr) return Runtime::CompletedTask();
    return m_pressHandler->HandlePress(*this);
}

Runtime::Task<void> CardPresenter::OnInfoButtonPressed() {
    if (m_pressHandler == nullptr) return Runtime::CompletedTask();
    return m_pressHandler->HandleInfoButtonPress(*this);
}

Runtime::Task<void> CardPresenter::TransitionDarkening(float target) {
    auto self = shared_from_this();
    const float start = self->m_darkening;
    const float duration = self->m_params->ColorDarkeningTransitionTime();
    float elapsed = 0.0f;
    // With start 1, target 0.5, a duration of 0.2 and ticks of 0.15, the first pass gives progress
    // 0.75 and darkening 0.625. The second brings elapsed to 0.3, is clamped to 1 and lands on
    // 0.5. A duration of 0 takes one tick and goes straight to the target.
    while (elapsed <= duration) {
        elapsed += co_await self->m_tickAwaiter->WaitUntilNextTick();
        const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        self->m_darkening = start + (target - start) * progress;
        self->m_view->SetColorDarkening(self->m_darkening);
    }
}

// --- presentation controller ---

DeckPresentationController::DeckPresentationController(
    Presenters top, Presenters bottom, std::shared_ptr<Cards::Advice::IReadonlyLockedCardHandler> lockedCards,
    std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter, std::shared_ptr<IDeckPopupParams> params,
    std::shared_ptr<GameStates::IEventManager> events, std::shared_ptr<ICardVisualModifier> modifier)
    : m_top(std::move(top)),
      m_bottom(std::move(bottom)),
      m_lockedCards(std::move(lockedCards)),
      m_timeAwaiter(std::move(timeAwaiter)),
      m_params(std::move(params)),
      m_events(std::move(events)),
      m_modifier(modifier ? std::move(modifier) : std::make_shared<DefaultVisualModifier>()) {
    // The event manager is not checked here because ShowSwap tests it before sending. A null
    // modifier has already been replaced by one that does nothing, so later calls need no test.
    if (!m_lockedCards) throw Runtime::ArgumentNullException("lockedCards");
    if (!m_timeAwaiter) throw Runtime::ArgumentNullException("timeAwaiter");
    if (!m_params) throw Runtime::ArgumentNullException("params");
    m_all = m_top;
    m_all.insert(m_all.end(), m_bottom.begin(), m_bottom.end());
}

int32_t DeckPresentationController::DefaultRenderQueue(const ICardPresenter& presenter, bool inFocus) {
    const int32_t index = presenter.GetCardIndex();
    // With P = 3000 and 8 cards, index 0 gets 3800 by default and 3100 in focus; index 3 gets 3500
    // and 3400. The order within a row is thus reversed in focus.
    const int32_t steps = inFocus ? index + 1 : CardCount() - index;
    return m_params->GetRenderQueue() + steps * 100;
}

int32_t DeckPresentationController::SelectedRenderQueue() {
    // One step above the highest default or focus queue, P + N * 100, so the selected card is
    // drawn over the others.
    return m_params->GetRenderQueue() + CardCount() * 100 + 100;
}

bool DeckPresentationController::IsTop(const ICardPresenter& presenter) const {
    // Compares addresses, so the caller must pass the very presenter held in the list.
    return std::any_of(m_top.begin(), m_top.end(), [&](const auto& top) { return top.get() == &presenter; });
}

void DeckPresentationController::ShowCards() {
    for (const auto& presenter : m_all) presenter->Show(DefaultRenderQueue(*presenter, false));
    m_modifier->Show(m_all);
}

Runtime::Task<void> DeckPresentationController::ShowSelection(ICardPresenter& selected) {
    std::vector<Runtime::Task<>> steps;
    selected.SetRenderQueue(SelectedRenderQueue());
    steps.push_back(selected.SetCardSelectedState());
    // Only the other row offers partners for an exchange. With 4 cards in each row and one locked
    // below, selecting a top card highlights 3 cards and disables 4: the other 3 on top and the
    // locked one.
    const Presenters& other = IsTop(selected) ? m_bottom : m_top;
    std::vector<ICardPresenter*> highlighted;
    for (const auto& presenter : other) {
        if (m_lockedCards->IsCardLocked(presenter->GetCard().Id)) continue;
        highlighted.push_back(presenter.get());
        presenter->SetRenderQueue(DefaultRenderQueue(*presenter, true));
        steps.push_back(presenter->SetCardHighlightedState());
    }
    for (const auto& presenter : m_all) {
        if (presenter.get() == &selected) continue;
        if (std::find(highlighted.begin(), highlighted.end(), presenter.get()) != highlighted.end()) continue;
        steps.push_back(presenter->SetDisabledState());
    }
    m_modifier->OnPress(selected);
    return Runtime::WhenAll(std::move(steps));
}

Runtime::Task<void> DeckPresentationController::ShowSwap(ICardPresenter& a, ICardPresenter& b) {
    std::vector<Runtime::Task<>> resets;
    for (const auto& presenter : m_all) {
        if (presenter.get() == &a || presenter.get() == &b) continue;
        resets.push_back(presenter->ResetState(DefaultRenderQueue(*presenter, false)));
    }
    // Everything the frame uses after the delay is held by it: the presenters by the controller's
    // lists, which the popup keeps for as long as it can be pressed.
    Runtime::Task<> othersReset = Runtime::WhenAll(std::move(resets));
    auto timeAwaiter = m_timeAwaiter;
    auto events = m_events;
    auto modifier = m_modifier;
    co_await timeAwaiter->WaitForSecondsAsync(m_params->DelayToTriggerSwapAnimationInSeconds());
    // Both cards are read before either swap starts, so neither side can pick up a card already
    // exchanged.
    BuildYourDeck::Card cardA = a.GetCard();
    BuildYourDeck::Card cardB = b.GetCard();
    std::vector<Runtime::Task<>> all;
    all.push_back(a.Swap(cardB, DefaultRenderQueue(a, false)));
    all.push_back(b.Swap(cardA, DefaultRenderQueue(b, false)));
    all.push_back(othersReset);
    if (events) events->Send(FlockCardFlipAudioEventArgs{true});
    // The modifier's Hide runs as the flips start and its Swap once the flips and the other resets
    // have ended.
    modifier->Hide(a, b);
    co_await Runtime::WhenAll(std::move(all));
    modifier->Swap(a, b);
}

Runtime::Task<void> DeckPresentationController::ShowReset() {
    std::vector<Runtime::Task<>> resets;
    for (const auto& presenter : m_all) resets.push_back(presenter->ResetState(DefaultRenderQueue(*presenter, false)));
    return Runtime::WhenAll(std::move(resets));
}

}  // namespace Brask::Tezra::Flock
