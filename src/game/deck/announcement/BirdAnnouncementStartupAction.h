#pragma once
// The start screen's action that announces the configured bird once per player, as soon as the player
// owns its card. The announcement counts as shown from the moment it opens (recorded and saved
// locally then), so a game stopped while it is open never shows it again; the action ends once the
// player has closed it.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "game/deck/announcement/BirdAnnouncement.h"

namespace Brask::Tezra::Cards {
struct BirdAnnouncementConfiguration;
class BirdAnnouncementPersistentData;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Cards::BirdsAnnouncements::StartupActions {

class BirdAnnouncementStartupAction final : public StartScreen::StartupAction {
public:
    // Its entry in the start screen's list of actions after the menu.
    static constexpr const char* Id = "BirdsAnnouncements.StartupActions.BirdAnnouncementStartupAction";

    struct Services {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<BirdAnnouncementConfiguration>>
            Configuration;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<BirdAnnouncementPersistentData>> Announcements;
        // Whether the local player owns a released card of a bird.
        std::shared_ptr<Player::IGameCardAvailabilityEvaluator> Cards;
        std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    };

    // Gathers its services from the service locator (the player data controller, the game data
    // provider and the bird ids); InvalidOperationException naming the one that is missing.
    BirdAnnouncementStartupAction();
    // ArgumentNullException naming a missing service.
    explicit BirdAnnouncementStartupAction(Services services);

    // Enabled, and the player owns the bird's card and has not been shown its announcement.
    // InvalidOperationException "BirdId is not provided in BirdAnnouncementConfiguration" when
    // enabled without a bird.
    bool ConditionPassed() override;
    // Opens the announcement (made on the UI core's full-screen popup stack), records it, saves, and
    // waits until it has closed.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    std::string ConfiguredBirdId() const;

    Services m_services;
    BirdAnnouncementPresenterFactory m_presenterFactory;
};

}  // namespace Brask::Tezra::Cards::BirdsAnnouncements::StartupActions
