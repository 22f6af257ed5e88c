#pragma once
// The start screen's returning-player gift: each start-screen flow runs it (always ready, its
// condition always true) and the start-up queue records the run time, so the days away count
// from the previous flow. ReadyToTrigger measures them; Execute shows the gift of the largest
// configured day count the absence reaches and waits until its popup has closed. A gift that is
// switched off, configured without days, or not reached ends the action at once; so does a popup
// that cannot be made (logged).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Progression {
struct ReturnGiftConfiguration;
}

namespace Brask::Tezra::Progression::ReturnGift {

class IReturnGiftPopupPresenterFactory;

}  // namespace Brask::Tezra::Progression::ReturnGift

namespace Brask::Tezra::Progression::ReturnGift::StartupActions {

class ReturnGiftStartupAction final : public StartScreen::StartupAction {
public:
    // Its entry in the start-up table and the key of its run record.
    static constexpr const char* Id = "ReturnGift.StartupActions.ReturnGiftStartupAction";

    // Without the configuration or the factory the action shows nothing.
    struct Services {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ReturnGiftConfiguration>> Configuration;
        std::shared_ptr<IReturnGiftPopupPresenterFactory> PopupFactory;
    };

    // The game data provider's configuration and the popup factory over the UI core.
    ReturnGiftStartupAction();
    explicit ReturnGiftStartupAction(Services services);

    // Counts the whole days since this action's run record (0 without one) and answers true.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    bool ConditionPassed() override { return true; }
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

    int32_t DaysSinceLastRun() const noexcept { return m_daysSinceLastRun; }

private:
    Services m_services;
    int32_t m_daysSinceLastRun = 0;
};

}  // namespace Brask::Tezra::Progression::ReturnGift::StartupActions
