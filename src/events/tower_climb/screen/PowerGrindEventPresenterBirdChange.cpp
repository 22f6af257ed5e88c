// Changing the selected bird: the arrow and swipe handlers, the carousel's steps, the switch
// itself and the turn to the next bird that can be played.

#include <memory>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/tween/Tween.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

// Takes the routine by value and moves it into shared ownership for the host, so a caller can pass
// the temporary that AnimateTowerLeft or AnimateTowerRight returns. The flow resumes when the
// routine has ended, which is not always when its tweens have.
Runtime::Task<void> PowerGrindEventPresenter::RunRoutine(Engine::Routine routine) {
    co_await RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(std::move(routine)));
}

// Arrows and tower scrolling stay off until the switch is done, so a second turn cannot start from
// a half-changed index. Target and bird are fixed before the first await.
Runtime::Task<void> PowerGrindEventPresenter::OnLeftChapterArrowClickedAsync(bool scrollToCurrentLevel) {
    auto self = shared_from_this();
    m_view->ToggleTowerScroll(false);
    m_view->ToggleInteractionForArrows(false);
    const int32_t target = GetPreviousChapterIndex(m_selectedChapterIndex);
    const std::string bird = m_towerBirdIds.at(target);
    co_await RunRoutine(AnimateTowerLeft(m_selectedChapterIndex, 1));
    // Changed only after the step, which needs the old index, and before SwitchBird, which scrolls
    // and measures the tower at this index.
    m_selectedChapterIndex = target;
    UpdateLevelReachedLabelText();
    co_await SwitchBird(bird, scrollToCurrentLevel, false);
    m_view->ToggleInteractionForArrows(true);
    m_view->ToggleTowerScroll(true);
}

Runtime::Task<void> PowerGrindEventPresenter::OnRightChapterArrowClickedAsync(bool scrollToCurrentLevel) {
    auto self = shared_from_this();
    m_view->ToggleInteractionForArrows(false);
    m_view->ToggleTowerScroll(false);
    const int32_t target = GetNextChapterIndex(m_selectedChapterIndex);
    const std::string bird = m_towerBirdIds.at(target);
    co_await RunRoutine(AnimateTowerRight(m_selectedChapterIndex, 1));
    m_selectedChapterIndex = target;
    UpdateLevelReachedLabelText();
    co_await SwitchBird(bird, scrollToCurrentLevel, false);
    m_view->ToggleInteractionForArrows(true);
    m_view->ToggleTowerScroll(true);
}

// Moves the carousel by one tower. The numbers given to the view are slots, 0 being where the
// newly selected tower lands. From chapter 2, tower 1 goes to slot 0, tower 2 to 1, tower 3 to 2,
// and tower 0 enters at -1. `delta` is only handed on: the arrows pass 1, a longer turn its whole
// step count.
Engine::Routine PowerGrindEventPresenter::AnimateTowerLeft(int32_t chapterIndex, int32_t delta) {
    auto self = shared_from_this();
    const int32_t previous = GetPreviousChapterIndex(chapterIndex);
    const int32_t next = GetNextChapterIndex(chapterIndex);
    const int32_t previousOfPrevious = GetPreviousChapterIndex(previous);
    // Placed beyond the left edge before its tween starts, so it enters from that side. In a ring
    // of four towers this is also the tower two places to the right.
    m_view->MoveTower(previousOfPrevious, -2);
    m_view->AnimateTowerHorizontally(previous, 0, delta);
    m_view->AnimateTowerHorizontally(chapterIndex, 1, delta);
    m_view->AnimateTowerHorizontally(next, 2, delta);
    m_view->AnimateTowerHorizontally(previousOfPrevious, -1, delta);
    // The slide goes on by itself; the switch starts on the next frame.
    co_yield nullptr;
}

// The mirror of AnimateTowerLeft: the incoming tower is placed at slot 2 and ends at 1, while the
// old one goes to -1. Unlike the left step it waits for the slide, which lets
// SwitchToNextAvailableBird chain several steps without overlap.
Engine::Routine PowerGrindEventPresenter::AnimateTowerRight(int32_t chapterIndex, int32_t delta) {
    auto self = shared_from_this();
    const int32_t previous = GetPreviousChapterIndex(chapterIndex);
    const int32_t next = GetNextChapterIndex(chapterIndex);
    const int32_t nextOfNext = GetNextChapterIndex(next);
    m_view->MoveTower(nextOfNext, 2);
    m_view->AnimateTowerHorizontally(previous, -2, delta);
    m_view->AnimateTowerHorizontally(chapterIndex, -1, delta);
    m_view->AnimateTowerHorizontally(next, 0, delta);
    Engine::Tweening::Tween last = m_view->AnimateTowerHorizontally(nextOfNext, 1, delta);
    // The view may return an empty tween; the wait is then zero seconds.
    const float duration = last ? last.Duration(true) : 0.0f;
    co_yield Engine::WaitForSeconds(duration);
}

// Expects m_selectedChapterIndex to point at the new bird's tower already. The id is taken by
// value because the coroutine uses it after several awaits, when a caller's string could be gone.
Runtime::Task<void> PowerGrindEventPresenter::SwitchBird(std::string birdId, bool animateToCurrentLevel,
                                                         bool hidePreviousBird) {
    auto self = shared_from_this();
    // Read before SelectBird replaces the selection, so the analytics entry names the bird that
    // was left.
    const std::string sourceBird = GetSelectedBird();
    if (animateToCurrentLevel) {
        // Not awaited: the tower scrolls back to the bottom while the old avatar moves out.
        Runtime::Forget(m_view->AnimateTowerScrollAsync(m_selectedChapterIndex, 0, SWITCH_BIRD_SCROLL_DURATION));
    }
    m_view->RecalculateScrollBounds(m_selectedChapterIndex);
    if (hidePreviousBird) {
        // For callers whose avatar is already hidden, such as the collect flow: it is put off
        // screen without waiting for a walk out.
        m_view->InitAvatarOffScreen();
    } else {
        co_await m_view->MoveOffscreenAvatar();
    }
    // The old avatar is off screen by now, so the exchange is not seen. The refreshes below read
    // the selection through the controller and must come after this call.
    m_progressionController->SelectBird(birdId);
    m_analyticsLogger->LogBirdChanged(sourceBird);

    SetPodLevelNames();
    const std::vector<RewardQuantity> stash = StashedRewards();
    // The same list serves as start and end, so there is no difference to animate.
    UpdateRewards(stash, stash);
    UpdateCollectButton();
    m_view->CreateAvatar(birdId);
    UpdateBird(birdId);
    UpdatePodStatus(GetSelectedLevel());
    UpdateLevelReachedLabelText();

    co_await m_view->MoveToScreenAvatar(IsRuleBreakingActiveForSelectedBird());
    m_audioAdapter->OnBirdSpawn(birdId);
    co_await Runtime::Delay(DELAY_BEFORE_BIRD_ANIMATION);
    m_view->SetBirdAnimation(GetBirdAnimationHash(birdId));
    // Skipped while a tutorial task is cached. This one is not stored, so LeaveFeature does not
    // wait for it.
    if (!m_cachedFtueTask && IsRuleBreakingActiveForSelectedBird()) {
        Runtime::Forget(m_powerGrindBirdPowerFtue->Show(birdId));
    }
    if (animateToCurrentLevel) {
        co_await m_view->AnimateTowerToLevelPodAsync(m_selectedChapterIndex, 0, 0);
    }
}

// Searches to the right from the selected tower's neighbour and stops on coming round to the
// start, so the selected tower itself is not tested. Where chapters are laid out twice, the
// selected bird's other tower is a candidate too. The index is -1 when nothing is found.
bool PowerGrindEventPresenter::TryGetNextAvailableChapterIndex(int32_t& nextChapterIndex) {
    int32_t index = GetNextChapterIndex(m_selectedChapterIndex);
    while (index != m_selectedChapterIndex) {
        if (m_birdStateProvider->GetState(m_towerBirdIds.at(index)) == BirdState::Available) {
            nextChapterIndex = index;
            return true;
        }
        index = GetNextChapterIndex(index);
    }
    nextChapterIndex = -1;
    return false;
}

int32_t PowerGrindEventPresenter::GetDeltaToChapter(int32_t toChapterIndex) const {
    const int32_t count = static_cast<int32_t>(m_towerBirdIds.size());
    if (toChapterIndex > m_selectedChapterIndex) return toChapterIndex - m_selectedChapterIndex;
    // Wraps past the last tower: with 6 towers, going from 4 to 1 gives 1 + 6 - 4 = 3 turns.
    if (toChapterIndex < m_selectedChapterIndex) return toChapterIndex + count - m_selectedChapterIndex;
    return 0;
}

// Turns right even where left would be shorter, then switches once, so the birds passed on the way
// are never selected. The search comes before anything is locked, which lets a false result leave
// the screen as it was.
Runtime::Task<bool> PowerGrindEventPresenter::SwitchToNextAvailableBird(bool hidePreviousBird) {
    auto self = shared_from_this();
    int32_t nextIndex = -1;
    if (!TryGetNextAvailableChapterIndex(nextIndex)) co_return false;

    m_view->ToggleInteractionForArrows(false);
    m_view->ToggleTowerScroll(false);
    const int32_t delta = GetDeltaToChapter(nextIndex);
    int32_t from = m_selectedChapterIndex;
    // `from` follows the turn while m_selectedChapterIndex keeps the old tower. Going from 4 to 1
    // among 6 towers, the steps start at 4, 5 and 0, each with a delta of 3.
    for (int32_t step = 0; step < delta; ++step) {
        co_await RunRoutine(AnimateTowerRight(from, delta));
        from = GetNextChapterIndex(from);
    }
    m_selectedChapterIndex = nextIndex;
    UpdateLevelReachedLabelText();
    co_await SwitchBird(m_towerBirdIds.at(nextIndex), true, hidePreviousBird);
    m_view->ToggleInteractionForArrows(true);
    m_view->ToggleTowerScroll(true);
    co_return true;
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
