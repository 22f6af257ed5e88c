/*
 * Shows the hat shop equip announcement as a startup action, at most once while its seen flag
 * stays set. ConditionPassed tests the configuration and the flag and sets the flag itself;
 * Execute then makes the popup and waits for its task to complete. A popup that cannot be made, or
 * whose task fails, is logged, and the routine then ends normally.
 */
#include "costumes/hat_shop/announcement/ActionHatShopEquipAnnouncement.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/announcement/HatShopEquipAnnouncementPopup.h"
#include "engine/Debug.h"
#include "game/orchestration/directors/Director.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::HatShop::Announcement {

namespace {

constexpr const char* kHatShopEquipAnnouncementLogTag = "[ActionHatShopEquipAnnouncement] ";

// An exception_ptr can only be read by rethrowing it, so the throw is kept inside this function. A
// null pointer, or an exception not derived from std::exception, falls through to the text at the
// end.
std::string HatShopEquipAnnouncementFault(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an unknown error";
}

}  // namespace

ActionHatShopEquipAnnouncement::ActionHatShopEquipAnnouncement() {
    m_services.GameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    m_services.Flags = ::ServiceLocator<GameStates::Director>::Service();
    // The UI core is looked up when the popup is made, not when the action is constructed, so it
    // may be registered later than the other two services.
    m_services.CreatePresenter = []() {
        return Popup::HatShopEquipAnnouncementPopupFactory(::ServiceLocator<UI::IUICore>::Service()).Create();
    };
}

ActionHatShopEquipAnnouncement::ActionHatShopEquipAnnouncement(Services services) : m_services(std::move(services)) {}

bool ActionHatShopEquipAnnouncement::ConditionPassed() {
    // A missing service means no announcement, and the flag stays untouched for a later try.
    if (!m_services.GameData || !m_services.Flags) return false;
    const auto master = m_services.GameData->GameMasterData();
    if (!master || !master->HatShopConfiguration || !master->HatShopConfiguration->ShouldShowEquipOnHatShopAnnouncement)
        return false;
    if (m_services.Flags->GetValue(HasSeenFlag)) return false;
    // A true answer uses up the announcement, whether or not the popup then appears, so call this
    // only when Execute is to follow.
    m_services.Flags->SetValue(HasSeenFlag, true);
    return true;
}

Engine::Routine ActionHatShopEquipAnnouncement::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    std::shared_ptr<Popup::IHatShopEquipAnnouncementPopupPresenter> presenter;
    try {
        if (m_services.CreatePresenter) presenter = m_services.CreatePresenter();
    } catch (...) {
        Engine::Debug::LogError(std::string(kHatShopEquipAnnouncementLogTag) + "The popup could not be made: " +
                                HatShopEquipAnnouncementFault(std::current_exception()));
        co_return;
    }
    if (!presenter) {
        Engine::Debug::LogError(std::string(kHatShopEquipAnnouncementLogTag) + "The popup could not be made.");
        co_return;
    }
    // The task is polled once per resumption. Its bool is not read; only success or failure
    // matters here.
    Runtime::Task<bool> closed = presenter->Show();
    while (!closed.IsCompleted()) co_yield nullptr;
    if (!closed.IsCompletedSuccessfully()) {
        Engine::Debug::LogError(std::string(kHatShopEquipAnnouncementLogTag) +
                                "The popup failed: " + HatShopEquipAnnouncementFault(closed.Exception()));
    }
}

}  // namespace Brask::Tezra::HatShop::Announcement
