/*
 * Decides at startup whether the saga announcement is due, and shows it. ConditionPassed compares
 * the configuration with the player's progress and the number of showings so far; Execute makes
 * the popup, counts the showing, saves and then waits until the popup is closed. Both work only
 * through the Services bundle, which the default constructor fills from the service locator and
 * the other constructor takes from its caller.
 */
#include "saga/quests/SagaAnnouncementStartupAction.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaAnnouncementConfiguration.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/announcement/SagaAnnouncementPopup.h"

namespace Brask::Tezra::Saga::Announcement::StartupActions {

namespace {

SagaAnnouncementStartupAction::Services FromServiceLocator() {
    SagaAnnouncementStartupAction::Services services;
    // Each service is looked up on its own, and one that is absent leaves its fields empty. The
    // methods below test the fields before using them.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.Configuration =
            std::make_shared<Player::ConfigurationDataProvider<SagaAnnouncementConfiguration>>(gameData);
    }
    if (auto playerData = ::ServiceLocator<Player::PlayerDataController>::Service()) {
        services.Data = std::make_shared<Player::PersistentDataProviderUsingPlayerData<SagaAnnouncementPersistentData>>(
            std::static_pointer_cast<Player::IPlayerDataProvider>(playerData));
        // The two callbacks hold the controller weakly, so they do not prolong its life. Once it
        // is gone, the level reads as 0 and saving does nothing.
        std::weak_ptr<Player::PlayerDataController> weak = playerData;
        services.LastLevelUnlocked = [weak] {
            auto controller = weak.lock();
            return controller ? controller->NumUnlockedLevels() : 0;
        };
        services.SaveLocally = [weak] {
            if (auto controller = weak.lock()) controller->SaveToLocalStorage();
        };
    }
    services.PopupFactory = ::ServiceLocator<ISagaAnnouncementPopupPresenterFactory>::Service();
    return services;
}

}  // namespace

SagaAnnouncementStartupAction::SagaAnnouncementStartupAction() : SagaAnnouncementStartupAction(FromServiceLocator()) {}

SagaAnnouncementStartupAction::SagaAnnouncementStartupAction(Services services) : m_services(std::move(services)) {}

bool SagaAnnouncementStartupAction::ConditionPassed() {
    if (!m_services.Configuration || !m_services.Data) return false;
    const SagaAnnouncementConfiguration configuration = m_services.Configuration->GetConfiguration();
    std::shared_ptr<SagaAnnouncementPersistentData> data = m_services.Data->Value();
    if (!configuration.IsEnabled || !data) return false;
    const int32_t lastLevelUnlocked = m_services.LastLevelUnlocked ? m_services.LastLevelUnlocked() : 0;
    // Both limits are exclusive. With a level limit of 50 and 3 shows, level 49 with 2 shown
    // passes, while level 50 or a third showing already counted does not. A missing level callback
    // counts as level 0, which passes any positive level limit.
    return lastLevelUnlocked < configuration.AnnounceUntilLevelReached &&
           data->AnnouncementsShown < configuration.AnnouncementShows;
}

Engine::Routine SagaAnnouncementStartupAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    std::shared_ptr<ISagaAnnouncementPopupPresenter> presenter =
        m_services.PopupFactory ? m_services.PopupFactory->Create() : nullptr;
    // This return comes before the count, so a popup that could not be made does not use up one of
    // the player's showings.
    if (!presenter) {
        Engine::Debug::LogError("[SagaAnnouncement] No announcement popup can be made; nothing is shown.");
        co_return;
    }
    // Counted and saved before the popup opens, so a session that ends while it is on screen still
    // counts as a showing.
    if (auto data = m_services.Data ? m_services.Data->Value() : nullptr) data->AnnouncementsShown += 1;
    if (m_services.SaveLocally) m_services.SaveLocally();
    // The show task is started without being awaited; the loop after it holds the routine open
    // until the presenter reports that it is closed. The local shared pointer keeps the presenter
    // alive across those yields.
    Runtime::Forget(presenter->ShowAsync());
    while (!presenter->IsClosed()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Saga::Announcement::StartupActions
