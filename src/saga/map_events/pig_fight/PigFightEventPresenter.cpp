/*
 * Passes the controller's calls on to whichever progress bar is held at that moment. The callbacks
 * and map dependencies are also kept here, so the bar and the controller's settings may arrive in
 * either order and a replacement bar receives them too. Without a bar, the calls that show
 * something do nothing and their tasks finish at once.
 */
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"

#include <cmath>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/tasks/Delay.h"
#include "runtime/time/TimeSpan.h"
#include "saga/map_events/pig_fight/PigFightProgressBar.h"

namespace Brask::Tezra::Saga::PigFight {

PigFightEventPresenter::PigFightEventPresenter(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {}

void PigFightEventPresenter::SetProgressBar(std::shared_ptr<PigFightProgressBarPresenter> progressBar) {
    // Adds the outgoing bar's count before the pointer changes, since the next bar is asked for
    // its own: 2 entries on the old bar and 1 on the new one give 2 + 1 = 3 in
    // ProgressBarEntriesBegun.
    if (auto previous = ProgressBar()) m_entriesOfEarlierBars += previous->EntriesBegun();
    m_progressBar = progressBar;
    if (!progressBar) return;
    progressBar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
    progressBar->SetProgressBarEntryCallback(m_onProgressBarEntryComplete);
    progressBar->SetSagaDependencies(m_sagaMapActionsHandler, m_sagaMapPointProvider);
}

void PigFightEventPresenter::SetEventTimerExpiredCallback(std::function<Runtime::Task<void>()> callback) {
    m_onEventTimerExpired = std::move(callback);
    if (auto bar = ProgressBar()) bar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
}

void PigFightEventPresenter::SetProgressBarEntryCallback(std::function<Runtime::Task<void>()> callback) {
    m_onProgressBarEntryComplete = std::move(callback);
    if (auto bar = ProgressBar()) bar->SetProgressBarEntryCallback(m_onProgressBarEntryComplete);
}

void PigFightEventPresenter::HideBar() {
    if (auto bar = ProgressBar()) bar->Hide();
}

// The returned task is already complete, so awaiting it does not wait for any hiding animation.
Runtime::Task<void> PigFightEventPresenter::TimeoutEventAsync() {
    HideBar();
    return Runtime::CompletedTask();
}

Runtime::Task<void> PigFightEventPresenter::CompleteEventAsync() {
    HideBar();
    return Runtime::CompletedTask();
}

// `tcs` goes to the bar, which reports how long its animation runs; without a bar this method
// leaves `tcs` uncompleted.
Runtime::Task<void> PigFightEventPresenter::UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs,
                                                                bool isCompleted) {
    std::shared_ptr<PigFightProgressBarPresenter> bar = ProgressBar();
    if (!bar) co_return;
    const float seconds = bar->UpdateQuestProgress(std::move(tcs), isCompleted);
    // The negated comparison also catches NaN, and isfinite catches infinity: 1.5 waits one and a
    // half seconds, while 0, -1 or NaN finish at once.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) co_return;
    co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(seconds));
}

Runtime::Task<void> PigFightEventPresenter::SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos) {
    std::shared_ptr<PigFightProgressBarPresenter> bar = ProgressBar();
    if (!bar) co_return;
    co_await bar->SendResourceParticles(particleCount, sourcePos, 0.5f);
}

void PigFightEventPresenter::StartQuest() {
    if (auto bar = ProgressBar()) bar->StartQuest();
}

void PigFightEventPresenter::CompleteQuest() {
    if (auto bar = ProgressBar()) bar->CompleteQuest();
}

// Without a localization adapter the text is AdvisorLocale itself, untranslated.
std::string PigFightEventPresenter::GetAdvisorLocaleForCompletedLevels() {
    return m_localization ? m_localization->Get(AdvisorLocale) : std::string(AdvisorLocale);
}

Runtime::Task<void> PigFightEventPresenter::WaitForProgressBarEntryCompleted() {
    // The local shared pointer keeps this bar alive across the await, and the wait stays with it
    // even if SetProgressBar changes the bar meanwhile.
    std::shared_ptr<PigFightProgressBarPresenter> bar = ProgressBar();
    if (!bar) co_return;
    co_await bar->WaitForEntryCompleted();
}

int32_t PigFightEventPresenter::ProgressBarEntriesBegun() {
    std::shared_ptr<PigFightProgressBarPresenter> bar = ProgressBar();
    return m_entriesOfEarlierBars + (bar ? bar->EntriesBegun() : 0);
}

void PigFightEventPresenter::InitializeSagaMapVisuals(Engine::Transform* mapRoot,
                                                      ISagaMapPointProvider* sagaMapPointProvider,
                                                      ISagaMapActionsHandler* sagaMapActionsHandler) {
    m_mapRoot = mapRoot;
    m_sagaMapPointProvider = sagaMapPointProvider;
    m_sagaMapActionsHandler = sagaMapActionsHandler;
    // The bar takes the actions handler first and the point provider second, the reverse of this
    // method's parameters.
    if (auto bar = ProgressBar()) bar->SetSagaDependencies(m_sagaMapActionsHandler, m_sagaMapPointProvider);
}

}  // namespace Brask::Tezra::Saga::PigFight
