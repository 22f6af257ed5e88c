/*
 * Grants loyalty points and sees the points-gained popup through to its closing, in one coroutine.
 * The balance is changed and announced first, then the popup is launched, the shop's progress bar
 * is hidden, and only then does the coroutine wait. Members are used only before that wait.
 */
#include "store/billing/LoyaltySystem.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"

namespace Brask::Tezra::LoyaltyProgram {

namespace {

template <class T>
std::shared_ptr<T> LoyaltySystemRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

LoyaltySystem::LoyaltySystem(std::shared_ptr<ILoyaltyInfoPopupLauncher> popupLauncher,
                             std::shared_ptr<GameStates::IEventManager> eventManager,
                             std::shared_ptr<LoyaltyProgramController> loyaltyProgramController,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_popupLauncher(std::move(popupLauncher)),
      m_eventManager(LoyaltySystemRequired(std::move(eventManager), "eventManager")),
      m_loyaltyProgramController(
          LoyaltySystemRequired(std::move(loyaltyProgramController), "loyaltyProgramController")),
      m_debugLogger(std::move(logger)) {}

Runtime::Task<bool> LoyaltySystem::GiveLoyaltyPoints(int32_t amount, std::string purchaseId, bool onlyVisually) {
    // The services outlive the call: the popup's wait holds them, not this object.
    auto eventManager = m_eventManager;
    auto popupLauncher = m_popupLauncher;
    if (!onlyVisually) {
        m_loyaltyProgramController->AddLoyaltyPoints(amount);
        // Sent after the points are added, so listeners that read the balance see the new total.
        eventManager->Send(Billing::LoyaltyPointsChangedEventArgs{amount, purchaseId});
    }
    if (!popupLauncher) {
        if (m_debugLogger)
            m_debugLogger->LogError("[LoyaltySystem] No loyalty info popup to show " + std::to_string(amount) +
                                    " points gained for " + purchaseId);
        // The bar is hidden on this path too; otherwise it would stay up when no popup can follow.
        eventManager->Send(Billing::ShopLoyaltyProgressBarArgs{false});
        co_return false;
    }
    Runtime::Task<void> closing = popupLauncher->Show(amount);
    // Sent between launching and awaiting, so hiding the bar does not wait for the popup to close.
    eventManager->Send(Billing::ShopLoyaltyProgressBarArgs{false});
    // A cancelled or failed popup task throws here, so true is answered only for a popup that
    // started to close.
    co_await closing;
    co_return true;
}

}  // namespace Brask::Tezra::LoyaltyProgram
