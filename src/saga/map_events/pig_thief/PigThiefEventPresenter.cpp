/*
 * Plays the pig thief event's changes on the saga map and hands back tasks that end when the
 * animations and popups do. The thief is owned here, while the progress bar is held weakly and
 * locked again at each use, so a change skips whichever of them is absent.
 * InitializeSagaMapVisuals has to run before a thief is created, because CreateCharacter builds it
 * from the map root and point provider stored there. Coroutines that use the presenter after a
 * wait first take a shared pointer to it, so it must be owned by a shared_ptr.
 */
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/WhenAll.h"
#include "saga/map_events/pig_thief/PigThiefCharacter.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "saga/map_events/pig_thief/PigThiefProgressBar.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Saga {

PigThiefEventPresenter::PigThiefEventPresenter(Services services) : m_services(std::move(services)) {}

// Defaulted here because the header only forward-declares PigThiefCharacterController, and
// unique_ptr needs the full type to delete it.
PigThiefEventPresenter::~PigThiefEventPresenter() = default;

void PigThiefEventPresenter::SetProgressBarEntryCallback(Callback onProgressBarEntry) {
    // Read only when OnProgressBarEntry runs, so it may be set before or after the bar.
    m_onProgressBarEntry = std::move(onProgressBarEntry);
}

void PigThiefEventPresenter::SetEventTimerExpiredCallback(Callback onEventTimerExpired) {
    m_onEventTimerExpired = std::move(onEventTimerExpired);
    // A bar that is already there gets the callback now; one that comes later gets it in
    // SetProgressBar, so either order works.
    if (auto bar = ProgressBar()) bar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
}

void PigThiefEventPresenter::SetProgressBar(std::shared_ptr<PigThiefProgressBarPresenter> progressBar) {
    m_progressBar = progressBar;
    if (!progressBar) return;
    // Its callback holds this presenter weakly too.
    std::weak_ptr<PigThiefEventPresenter> weak = weak_from_this();
    progressBar->SetEntryAnimationCompleteCallback([weak]() -> Runtime::Task<void> {
        std::shared_ptr<PigThiefEventPresenter> self = weak.lock();
        if (self == nullptr) co_return;
        co_await self->OnProgressBarEntry();
    });
    progressBar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
}

Runtime::Task<void> PigThiefEventPresenter::OnProgressBarEntry() {
    std::shared_ptr<PigThiefEventPresenter> self = shared_from_this();
    if (m_onProgressBarEntry) co_await m_onProgressBarEntry();
    // Checked after the wait, since the thief may have been created or removed while the callback
    // ran.
    if (m_characterController) m_characterController->OnProgressBarEntry();
}

void PigThiefEventPresenter::CreateCharacter(int32_t thiefLevelNumber, Rewards::RewardList rewards) {
    // The old thief is destroyed first; the assignment alone would build the new one while the old
    // one still existed.
    m_characterController.reset();
    m_characterController = std::make_unique<PigThiefCharacterController>(
        thiefLevelNumber, m_mapRoot, m_sagaMapPointProvider, std::move(rewards), m_services.AssetLoader);
}

void PigThiefEventPresenter::RemoveCharacter() { m_characterController.reset(); }

Runtime::Task<void> PigThiefEventPresenter::StartEventAsync(int32_t thiefLevelNumber, Runtime::DateTime eventEndTime,
                                                            Rewards::RewardList rewards) {
    std::shared_ptr<PigThiefEventPresenter> self = shared_from_this();
    PigThiefEventStartView* view =
        m_services.PopupStack ? m_services.PopupStack->CreateAndInit<PigThiefEventStartView>() : nullptr;
    if (view == nullptr) {
        // Nothing to open the popup with: the thief still shows up.
        Engine::Debug::LogError("The pig thief's start popup could not be made");
        CreateCharacter(thiefLevelNumber, std::move(rewards));
        co_return;
    }
    PigThiefPopupServices services;
    // Copied, not moved: the same rewards go to the thief below once the popup is open.
    services.Rewards = rewards;
    services.RewardContainerFactory = m_services.RewardContainerFactory;
    services.ServerTime = m_services.ServerTime;
    services.Localization = m_services.Localization;
    services.Locale = m_services.Locale;
    services.Analytics = m_services.Analytics;
    auto popup = std::make_shared<PigThiefEventStartPresenter>(*view, std::move(services));
    co_await popup->ShowAsync(eventEndTime);
    // The thief shows up behind the popup.
    CreateCharacter(thiefLevelNumber, std::move(rewards));
    // The local shared pointer keeps the popup's presenter alive until then, as the OK button
    // holds it only weakly.
    co_await popup->WaitUntilClosedAsync();
}

Runtime::Task<void> PigThiefEventPresenter::ShowEndEventPopupAsync(PigThiefEventAction action) {
    std::shared_ptr<PigThiefEventPresenter> self = shared_from_this();
    // An action that is no end fails before anything is made.
    (void)PigThiefEventEndPresenter::LayoutFor(action);
    PigThiefEventEndView* view =
        m_services.PopupStack ? m_services.PopupStack->CreateAndInit<PigThiefEventEndView>() : nullptr;
    if (view == nullptr) {
        Engine::Debug::LogError("The pig thief's end popup could not be made");
        // The event is over even without a popup, so the thief still has to go.
        RemoveCharacter();
        co_return;
    }
    auto popup = std::make_shared<PigThiefEventEndPresenter>(*view);
    co_await popup->ShowAsync(action);
    // Waits for the popup to finish opening, so the thief goes while the popup is up.
    RemoveCharacter();
    co_await popup->WaitUntilClosedAsync();
}

Runtime::Task<void> PigThiefEventPresenter::TimeoutEventAsync() {
    return ShowEndEventPopupAsync(PigThiefEventAction::TimeoutEvent);
}

Runtime::Task<void> PigThiefEventPresenter::WinLevelAsync(int32_t thiefDistance) {
    std::shared_ptr<PigThiefProgressBarPresenter> bar = ProgressBar();
    return bar ? bar->MovePigBackAsync(thiefDistance) : Runtime::CompletedTask();
}

Runtime::Task<void> PigThiefEventPresenter::LoseLevelAsync(int32_t thiefDistance, int32_t thiefLevelNumber) {
    Runtime::Task<void> jump =
        m_characterController ? m_characterController->JumpForwardAsync(thiefLevelNumber) : Runtime::CompletedTask();
    std::shared_ptr<PigThiefProgressBarPresenter> bar = ProgressBar();
    Runtime::Task<void> move = bar ? bar->MovePigForwardAsync(thiefDistance) : Runtime::CompletedTask();
    // The thief's jump and the bar's move overlap, and the task ends with the slower one; a
    // missing side counts as already finished.
    return Runtime::WhenAll(jump, move);
}

Runtime::Task<void> PigThiefEventPresenter::CompleteEventAsync(int32_t thiefDistance) {
    std::shared_ptr<PigThiefEventPresenter> self = shared_from_this();
    co_await WinLevelAsync(thiefDistance);
    // Leaves 0.3 seconds between the last move and the popup, also when there was no bar to move.
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(EndPopupDelay);
    co_await ShowEndEventPopupAsync(PigThiefEventAction::CompleteEvent);
}

Runtime::Task<void> PigThiefEventPresenter::ThiefEscapeAsync(int32_t thiefDistance, int32_t thiefLevelNumber) {
    std::shared_ptr<PigThiefEventPresenter> self = shared_from_this();
    co_await LoseLevelAsync(thiefDistance, thiefLevelNumber);
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(EndPopupDelay);
    co_await ShowEndEventPopupAsync(PigThiefEventAction::ThiefEscape);
}

void PigThiefEventPresenter::CloseEvent() {
    if (auto bar = ProgressBar()) bar->Hide();
}

void PigThiefEventPresenter::InitializeSagaMapVisuals(bool isEventActive, int32_t thiefLevelNumber,
                                                      Engine::Transform* mapRoot,
                                                      ISagaMapPointProvider* sagaMapPointProvider,
                                                      Rewards::RewardList rewards) {
    // Kept even with no active event, because StartEventAsync may create a thief on this map
    // later. Neither pointer is owned, so a rebuilt map has to be passed in here before the next
    // CreateCharacter.
    m_mapRoot = mapRoot;
    m_sagaMapPointProvider = sagaMapPointProvider;
    if (isEventActive) CreateCharacter(thiefLevelNumber, std::move(rewards));
}

}  // namespace Brask::Tezra::Saga
