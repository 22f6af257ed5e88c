#pragma once
// The start-up action that shows the hat-shop equip announcement once: it applies while the hat
// shop's configuration switches it on and the director's flag "hasSeenHatShopEquipAnnouncement"
// is unset, and sets that flag as soon as it applies, before the popup shows (so a quit while the
// popup is open does not bring it back). Its routine waits until the popup has closed.
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::HatShop::Announcement {

namespace Popup {
class IHatShopEquipAnnouncementPopupPresenter;
}

class ActionHatShopEquipAnnouncement final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "HatShop.Announcement.ActionHatShopEquipAnnouncement";
    static constexpr const char* HasSeenFlag = "hasSeenHatShopEquipAnnouncement";

    struct Services {
        std::shared_ptr<Player::IGameDataProvider> GameData;
        // The director's flags.
        std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
        // A presenter over a new popup, not shown yet.
        std::function<std::shared_ptr<Popup::IHatShopEquipAnnouncementPopupPresenter>()> CreatePresenter;
    };

    // Over the service locator's game data and director (taken now) and UI core (taken when the
    // popup is made).
    ActionHatShopEquipAnnouncement();
    explicit ActionHatShopEquipAnnouncement(Services services);

    // False without game data or flags.
    bool ConditionPassed() override;
    // A popup that cannot be made is logged and the routine ends.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::HatShop::Announcement
