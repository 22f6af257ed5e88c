#pragma once
// Grants the loyalty points of a purchase and shows the points-gained popup.
//
// Main thread only. A container singleton.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::LoyaltyProgram {

class LoyaltyProgramController;

class ILoyaltySystem {
public:
    virtual ~ILoyaltySystem() = default;
    // Unless `onlyVisually`, adds `amount` points and sends LoyaltyPointsChangedEventArgs (also when
    // the tuning disabled the points); then shows the points-gained popup. Completes true when the
    // popup starts to close, false when no popup can be shown; cancelled when the popup is
    // destroyed first.
    virtual Runtime::Task<bool> GiveLoyaltyPoints(int32_t amount, std::string purchaseId, bool onlyVisually) = 0;
};

// The loyalty info popup on the full-screen popup stack, showing the points gained; built with the
// loyalty screens.
class ILoyaltyInfoPopupLauncher {
public:
    virtual ~ILoyaltyInfoPopupLauncher() = default;
    // Completes when the popup starts to close (its exit has started); cancelled when the popup is
    // destroyed before.
    virtual Runtime::Task<void> Show(int32_t pointsGained) = 0;
};

class LoyaltySystem final : public ILoyaltySystem {
public:
    // `popupLauncher` and `logger` may be null; ArgumentNullException for any other missing
    // collaborator.
    LoyaltySystem(std::shared_ptr<ILoyaltyInfoPopupLauncher> popupLauncher,
                  std::shared_ptr<GameStates::IEventManager> eventManager,
                  std::shared_ptr<LoyaltyProgramController> loyaltyProgramController,
                  std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    Runtime::Task<bool> GiveLoyaltyPoints(int32_t amount, std::string purchaseId, bool onlyVisually) override;

private:
    std::shared_ptr<ILoyaltyInfoPopupLauncher> m_popupLauncher;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<LoyaltyProgramController> m_loyaltyProgramController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::LoyaltyProgram
