#pragma once
// The start screen's last start-up action: shows the saga announcement popup at start-up, a
// configured number of times, while the player has not reached the configured level. A showing
// counts (recorded and saved locally) before the popup opens, so an interrupted one still counts;
// the action ends once the popup has closed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Saga {
struct SagaAnnouncementConfiguration;
class SagaAnnouncementPersistentData;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Saga::Announcement {
class ISagaAnnouncementPopupPresenterFactory;
}

namespace Brask::Tezra::Saga::Announcement::StartupActions {

class SagaAnnouncementStartupAction final : public StartScreen::StartupAction {
public:
    // Its entry in the start screen's list of last actions.
    static constexpr const char* Id = "Saga.Announcement.StartupActions.SagaAnnouncementStartupAction";

    // A member left empty is a service that is not there: without the configuration or the data
    // the action never applies, without the factory it shows nothing (logged).
    struct Services {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaAnnouncementConfiguration>>
            Configuration;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> Data;
        std::function<int32_t()> LastLevelUnlocked;
        std::function<void()> SaveLocally;
        std::shared_ptr<ISagaAnnouncementPopupPresenterFactory> PopupFactory;
    };

    // The player data controller, the game data and the popup factory of the service locator.
    SagaAnnouncementStartupAction();
    explicit SagaAnnouncementStartupAction(Services services);

    // Enabled, the last unlocked level below AnnounceUntilLevelReached and fewer showings than
    // AnnouncementShows.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Saga::Announcement::StartupActions
