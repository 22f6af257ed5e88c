/*
 * Measures how long the player has been away and, when that absence earns a gift, shows its popup
 * and keeps the routine running until the popup has closed. The two steps are joined by
 * m_daysSinceLastRun: ReadyToTrigger has to run first to fill it, and Execute only reads it.
 * Execute leaves early at each missing piece, so a popup is created only once its rewards are
 * known.
 */
#include "progression/return_gift/ReturnGiftStartupAction.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "progression/return_gift/ReturnGiftConfigurationExtensions.h"
#include "progression/return_gift/ReturnGiftPopupPresenter.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Progression::ReturnGift::StartupActions {

namespace {

constexpr const char* kLogTag = "[ReturnGiftStartupAction] ";

// The locator is asked once, at construction: a game data provider registered later is not picked
// up by this action. Without one, Configuration stays null and Execute ends at once.
ReturnGiftStartupAction::Services FromServiceLocator() {
    ReturnGiftStartupAction::Services services;
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
        services.Configuration = std::make_shared<Player::ConfigurationDataProvider<ReturnGiftConfiguration>>(gameData);
    services.PopupFactory = std::make_shared<ReturnGiftPopupPresenterFactory>();
    return services;
}

}  // namespace

ReturnGiftStartupAction::ReturnGiftStartupAction() : ReturnGiftStartupAction(FromServiceLocator()) {}

ReturnGiftStartupAction::ReturnGiftStartupAction(Services services) : m_services(std::move(services)) {}

bool ReturnGiftStartupAction::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    // Cleared first so that a count from an earlier call cannot survive when there is no data or
    // no record.
    m_daysSinceLastRun = 0;
    std::shared_ptr<Player::StartupData> data = playerData.Value();
    if (data) {
        const std::string id = GetActionId();
        // A reference into data, which the local shared pointer keeps alive. If an id occurred
        // twice, the first record would count.
        const auto& records = data->ActionsData;
        auto record = std::find_if(records.begin(), records.end(),
                                   [&](const Player::StartupActionData& entry) { return entry.Id == id; });
        if (record != records.end())
            m_daysSinceLastRun =
                ReturnGiftConfigurationExtensions::WholeDaysAway(time.Now() - record->LastTimeExecuted);
    }
    return true;
}

Engine::Routine ReturnGiftStartupAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    if (!m_services.Configuration) co_return;
    ReturnGiftConfiguration configuration;
    try {
        configuration = m_services.Configuration->GetConfiguration();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The gift's configuration cannot be read: " + error.what());
        co_return;
    }
    if (!configuration.IsReturnGiftEnabled) co_return;
    std::vector<ReturnGiftRewardDictionary> rewards;
    if (!ReturnGiftConfigurationExtensions::TryGetDayRewards(configuration, m_daysSinceLastRun, rewards)) co_return;
    std::shared_ptr<IReturnGiftPopupPresenter> presenter =
        m_services.PopupFactory ? m_services.PopupFactory->Create() : nullptr;
    if (!presenter) {
        Engine::Debug::LogError(std::string(kLogTag) + "No gift popup can be made; the gift is not given.");
        co_return;
    }
    presenter->SetRewardsData(rewards);
    // The task is not awaited: the loop below polls the presenter instead, and the local shared
    // pointer keeps the presenter alive in the coroutine's frame meanwhile. The rewards are handed
    // over before this call so that they are there when the showing starts.
    Runtime::Forget(presenter->ShowAsync());
    while (!presenter->IsClosed()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Progression::ReturnGift::StartupActions
