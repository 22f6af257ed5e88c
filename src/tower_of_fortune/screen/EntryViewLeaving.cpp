// Leaving the tower screen with the loot: the collect press (the pig-detector question first while
// the run holds charges, then the offline retry and the exit question), the clan message, the
// hand-out of the loot and the return to the start screen, and the collect button's enabling.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/ports/ShellPorts.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/routines/Routine.h"
#include "platform/events/RateAppEvents.h"
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace TezraUI = Brask::Tezra::UI;
namespace Exit = Brask::Tezra::RezidEdUrereru::UI::ExitConfirmationPopup;
namespace PigDetectorUI = Brask::Tezra::RezidEdUrereru::PigDetector::UI;

namespace {

// Finishes the operation however the scope ends, so the button's layer never stays busy.
struct FinishOnExit {
    std::shared_ptr<TezraUI::AsyncOperation> operation;
    ~FinishOnExit() {
        if (operation) operation->MarkAsFinished();
    }
};

}  // namespace

void EntryView::CollectRewardsCheckingForPigDetector(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    if (m_gameModel && m_gameModel->State().PigDetectorCharges > 0) {
        ForgetLogged(RunAsTask(ShowPigDetectorExitView(operation)), "The pig-detector question failed: ", operation);
        return;
    }
    ForgetLogged(ShowExitConfirmationPopup(operation), "Leaving the tower failed: ", operation);
}

Engine::Routine EntryView::ShowPigDetectorExitView(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    FinishOnExit guard{operation};
    auto presenter = std::make_shared<PigDetectorUI::PigDetectorExitPresenter>(m_gameModel->State().PigDetectorCharges);
    PigDetectorUI::PigDetectorExitView* view =
        m_services.ShowPigDetectorExitView ? m_services.ShowPigDetectorExitView(presenter) : nullptr;
    if (view == nullptr) {
        // Without the question the charges would be lost unasked: the run goes on.
        Engine::Debug::LogError("The pig-detector question cannot be shown; the player stays in the tower.");
        co_return;
    }
    Engine::Ref<PigDetectorUI::PigDetectorExitView> shown(view);
    Runtime::Task<bool> answer = presenter->GetResultAsync();
    while (!answer.IsCompleted()) co_yield nullptr;
    if (PigDetectorUI::PigDetectorExitView* open = shown.Get()) co_yield open->WaitUntilClosed();
    if (answer.Result()) co_return;  // play on
    guard.operation.reset();
    ForgetLogged(ShowExitConfirmationPopup(operation), "Leaving the tower failed: ", operation);
}

Runtime::Task<void> EntryView::ShowExitConfirmationPopup(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    FinishOnExit guard{operation};
    // The questions may be answered after the screen has gone: then nothing more happens.
    Engine::Ref<EntryView> self(this);
    while (m_services.IsOfflineMode && m_services.IsOfflineMode()) {
        if (!m_services.RetryPopupFactory) co_return;
        Runtime::Task<bool> retry = m_services.RetryPopupFactory->Create();
        const bool again = co_await retry;
        if (!again || self.Get() == nullptr) co_return;
    }
    if (!m_services.CreateExitConfirmation) throw Runtime::InvalidOperationException("No exit question is wired.");
    auto launcher = std::make_shared<Exit::ExitConfirmationPopupLauncher>(m_services.CreateExitConfirmation);
    Exit::ExitConfirmationPopupHandler handler(m_config.ShowExitConfirmationPopup, launcher);
    Runtime::Task<bool> quitting = handler.ShouldQuitAsync();
    const bool quit = co_await quitting;
    if (self.Get() == nullptr) co_return;
    if (!quit) {
        operation->MarkAsFinished();
        if (m_analyticsTracker) m_analyticsTracker->SendLiveEventsEnded();
        co_return;
    }
    guard.operation.reset();
    // Collecting leaves the tower, which destroys this screen: what follows uses no member.
    auto tracker = m_analyticsTracker;
    Runtime::Task<void> collecting = CollectRewardsBeforeExitAsync(operation);
    try {
        co_await collecting;
    } catch (...) {
        if (tracker) tracker->SendLiveEventsEnded();
        throw;
    }
    if (tracker) tracker->SendLiveEventsEnded();
}

Runtime::Task<void> EntryView::CollectRewardsBeforeExitAsync(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    FinishOnExit guard{operation};
    const int32_t floor = m_gameModel ? m_gameModel->FloorNumber() : 0;
    if (floor >= m_tweakDataConfiguration.HubMessageMinimumTowerFloorNumber && m_services.SendClanHubMessage)
        m_services.SendClanHubMessage({std::to_string(floor)});
    if (m_analyticsTracker) m_analyticsTracker->SendEvent("collect", m_runningCostumeEvent);
    HideExitButton();
    Runtime::Task<void> collecting = CollectRewardsAsync(operation);
    co_await collecting;
}

Runtime::Task<void> EntryView::CollectRewardsAsync(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    FinishOnExit guard{operation};
    if (m_services.CapacityResourceCache) m_services.CapacityResourceCache->SavePickedCards();
    Runtime::Task<void> handingOut = m_rewardsCollectingAsync.InvokeAsync();
    co_await handingOut;
    if (operation) operation->MarkAsFinished();
    const int32_t floor = m_gameModel ? m_gameModel->FloorNumber() : 0;
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> events = m_services.Events;
    BackAfterTween();
    if (events) events->Send(Brask::Tezra::Platform::RateApplicationSignificantEventArgs{"tower_collect", floor});
    ForgetLogged(GoToStartScreenByExiting(), "The tower could not return to the start screen: ", nullptr);
    // The screen is closing, so the frame is waited on the shared helper rather than on the screen.
    co_await Brask::Tezra::Commons::Async::Awaitable::NextFrameAsync();
}

void EntryView::HideExitButton() {
    if (Engine::GameObject* exit = m_rewardExitButton.Get()) exit->SetActive(false);
}

void EntryView::EnableExitButton(bool enable, bool instant) {
    if (IsTutorialActive() && m_gameModel)
        enable = enable && m_services.TutorialController->ShouldEnableExitButton(m_gameModel->FloorNumber());
    if (TezraUI::GUI::AnimatedButton* collect = m_collectButton.Get()) collect->SetEnabled(enable, instant);
}

void EntryView::RemoveReward(const Brask::Tezra::Rewards::RewardPtr& reward) {
    if (m_services.LootList) m_services.LootList->RemoveReward(reward);
}
