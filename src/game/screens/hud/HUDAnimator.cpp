/*
 * Slides the HUD's parts in and out of view, each by its own anchor, unless that part is locked.
 * The setters go through Move, which tests the lock and passes the hidden flag to the anchor. The
 * card panel and the fast-forward button also keep their state here and announce changes as
 * events. Init sets the starting layout and hooks the card panel's completion callback; End, or
 * the destructor, puts the earlier callback back.
 */
#include "game/screens/hud/HUDAnimator.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::RunScreens {

// m_self is a shared cell pointing at this object. The completion callback holds the cell, not the
// object, and so can tell when the animator is gone.
HUDAnimator::HUDAnimator(std::shared_ptr<GameStates::IEventManager> events)
    : m_events(std::move(events)), m_self(std::make_shared<HUDAnimator*>(this)) {}

// The cell is cleared before End, so a copy of the callback that still exists finds null and sends
// nothing.
HUDAnimator::~HUDAnimator() {
    *m_self = nullptr;
    End();
}

// Without an event manager the event is dropped, while the parts still move.
template <class T>
void HUDAnimator::Send(const T& event) {
    if (m_events) m_events->Send(event);
}

// The starting places are set without animation before the init event goes out, so its listeners
// find the layout ready.
void HUDAnimator::Init() {
    SetFastForwardButtonVisible(false, false);
    SetActionsHidden(true, false);
    SetBossHealthBarHidden(true, false);
    Send(HUDAnimatorInitEventArgs(m_isCardPanelHidden));
    UI::AnimatedAnchor* cardPanel = m_cardPanelAnchor.Get();
    // A second Init must not wrap the callback again: each finished move would be announced twice,
    // and End would restore this object's own wrapper.
    if (cardPanel == nullptr || m_listening) return;
    m_previousCardPanelCompletion = cardPanel->OnComplete;
    cardPanel->OnComplete = [self = m_self, previous = m_previousCardPanelCompletion] {
        if (previous) previous();
        if (*self != nullptr) (*self)->OnCardPanelMoveCompleted();
    };
    m_listening = true;
}

// Does nothing when not hooked, so the destructor may call it after an explicit End.
void HUDAnimator::End() {
    if (!m_listening) return;
    m_listening = false;
    if (UI::AnimatedAnchor* cardPanel = m_cardPanelAnchor.Get()) {
        cardPanel->OnComplete = std::move(m_previousCardPanelCompletion);
    }
    // A moved-from callback has no dependable state, and with the anchor gone nothing was moved,
    // so it is cleared here in both cases.
    m_previousCardPanelCompletion = nullptr;
}

void HUDAnimator::Move(UI::AnimatedAnchor* anchor, Lock lock, bool hidden, bool animate) {
    if (anchor == nullptr || IsAnimationLocked(lock)) return;
    anchor->SetToValue(hidden, animate);
}

// Reports the latest requested state, read when the move ends and not when it began.
void HUDAnimator::OnCardPanelMoveCompleted() { Send(CardPanelFinishedTweeningEventArgs(!m_isCardPanelHidden)); }

void HUDAnimator::SetCardPanelHidden(bool hidden, bool animate) {
    // Tested before the flag is stored, so a refused request changes neither the recorded state
    // nor what listeners are told.
    if (IsAnimationLocked(Lock::CardPanel)) return;
    m_isCardPanelHidden = hidden;
    Move(m_cardPanelAnchor.Get(), Lock::CardPanel, hidden, animate);
    Send(CardPanelStartedTweeningEventArgs(!hidden));
}

void HUDAnimator::SetPauseButtonHidden(bool hidden, bool animate) {
    Move(m_pauseButtonAnchor.Get(), Lock::PauseButton, hidden, animate);
}

// Takes visible where the anchor takes hidden, hence the negations: true stores false and moves
// the anchor to its not-hidden place. A locked call sends no event.
void HUDAnimator::SetFastForwardButtonVisible(bool visible, bool animate) {
    if (IsAnimationLocked(Lock::FastForward)) return;
    m_isFastForwardButtonHidden = !visible;
    Move(m_fastForwardButtonAnchor.Get(), Lock::FastForward, !visible, animate);
    Send(FastForwardButtonEnabledChangedEventArgs(visible));
}

void HUDAnimator::SetActionsHidden(bool hidden, bool animate) {
    Move(m_shuffleAndReloadButtonsAnchor.Get(), Lock::ActionsPanel, hidden, animate);
}

void HUDAnimator::SetProgressPanelHidden(bool hidden, bool animate) {
    // Both anchors share one lock, so the panel's two parts move together or not at all.
    if (IsAnimationLocked(Lock::ProgressPanel)) return;
    Move(m_roomsGridAnchor.Get(), Lock::ProgressPanel, hidden, animate);
    Move(m_huntLevelAnchor.Get(), Lock::ProgressPanel, hidden, animate);
}

void HUDAnimator::SetScorePanelHidden(bool hidden, bool animate) {
    Move(m_scorePanelAnchor.Get(), Lock::ScorePanel, hidden, animate);
}

void HUDAnimator::SetSpellReplaceButtonHidden(bool hidden, bool animate) {
    Move(m_spellReplaceButtonAnchor.Get(), Lock::SpellReplace, hidden, animate);
}

void HUDAnimator::SetBossHealthBarHidden(bool hidden, bool animate) {
    Move(m_bossHealthBarAnchor.Get(), Lock::BossHealthBar, hidden, animate);
}

void HUDAnimator::SetBracketOpponentHidden(bool hidden, bool animate) {
    Move(m_bracketOpponent.Get(), Lock::BracketOpponent, hidden, animate);
}

void HUDAnimator::SetPigPopCounterHidden(bool hidden, bool animate) {
    Move(m_pigPopCounterAnchor.Get(), Lock::PigPopCounter, hidden, animate);
}

void HUDAnimator::SetTimerPanelHidden(bool hidden, bool animate) {
    Move(m_timerAnchor.Get(), Lock::Timer, hidden, animate);
}

void HUDAnimator::SetSwapBirdPanelHidden(bool hidden, bool animate) {
    Move(m_swapBirdPanelAnchor.Get(), Lock::SwapBirdPanel, hidden, animate);
}

void HUDAnimator::SetSpellPanelHidden(bool hidden, bool animate) {
    Move(m_spellPanelAnchor.Get(), Lock::SpellPanel, hidden, animate);
}

// SetAllHidden does not reach this part, so callers move it themselves.
void HUDAnimator::SetAQBRoomRewardHidden(bool hidden, bool animate) {
    Move(m_aqbRoomRewardAnchor.Get(), Lock::None, hidden, animate);
}

// During a room change, progress, score and bracket opponent are shown whatever hidden says: with
// hidden and changingRooms both true, the pause button leaves but the score stays.
void HUDAnimator::SetAllHidden(bool hidden, bool animate, bool changingRooms) {
    SetPauseButtonHidden(hidden, animate);
    SetSpellReplaceButtonHidden(hidden, animate);
    SetBossHealthBarHidden(hidden, animate);
    SetActionsHidden(hidden, animate);
    SetTimerPanelHidden(hidden, animate);
    SetSwapBirdPanelHidden(hidden, animate);
    SetSpellPanelHidden(hidden, animate);
    if (changingRooms) {
        SetProgressPanelHidden(false, animate);
        SetScorePanelHidden(false, animate);
        SetBracketOpponentHidden(false, animate);
        return;
    }
    SetProgressPanelHidden(hidden, animate);
    SetScorePanelHidden(hidden, animate);
    SetBracketOpponentHidden(hidden, animate);
    // The card panel is only brought back here; hiding everything leaves it where it is.
    if (!hidden) SetCardPanelHidden(false, animate);
}

// Locks are bits, not counts: locking a part twice needs one unlock. With bits 1 and 4 locked the
// value is 5, and unlocking 1 leaves 4.
void HUDAnimator::LockAnimation(Lock flags) { m_lockFlags |= static_cast<int32_t>(flags); }

// Moves refused during the lock are not made up for; the caller has to ask again.
void HUDAnimator::UnlockAnimation(Lock flags) { m_lockFlags &= ~static_cast<int32_t>(flags); }

// For a combination of flags, one locked part is enough for true.
bool HUDAnimator::IsAnimationLocked(Lock flags) const { return (m_lockFlags & static_cast<int32_t>(flags)) != 0; }

UI::AnimatedAnchor* HUDAnimator::BossHealthBarAnchor() const { return m_bossHealthBarAnchor.Get(); }

UI::AnimatedAnchor* HUDAnimator::GetFastButtonAnim() const { return m_fastForwardButtonAnchor.Get(); }

// The new anchor is not moved here; it takes its place at the next score panel call.
void HUDAnimator::SetScorePanelAnchor(UI::AnimatedAnchor* anchor) { m_scorePanelAnchor = anchor; }

}  // namespace Brask::Tezra::RunScreens
