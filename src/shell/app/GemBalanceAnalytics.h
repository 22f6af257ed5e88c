#pragma once
// Reports the player's gem balance ("vantor_in_game_currency_balance"): once at every launch, when
// all systems are ready, and whenever gems are gained from a purchase, a daily-shop gem letter or a
// paid season-pass reward. Each report also becomes the analytics' current player state and
// session data.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analytics/core/IAnalyticsEventHandler.h"
#include "bootstrap/ports/gamestates/EventManager.h"

class PlayerData;

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Bootstrap {
struct AllSystemsReadyEventArgs;
}
namespace Brask::Tezra::Player {
class Wallet;
struct InventoryChangeEventArgs;
}  // namespace Brask::Tezra::Player

namespace Inventories::Analytics {

class InGameCurrencyBalanceEventHandler final : public Brask::Tezra::Analytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<Brask::Tezra::Analytics::IAnalyticsEventHandler>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* EventName = "vantor_in_game_currency_balance";

    struct Services {
        std::shared_ptr<Brask::Tezra::GameStates::IEventManager> Events;
        std::shared_ptr<Brask::Tezra::Analytics::IPlayerStateAnalytics> PlayerState;
        std::shared_ptr<Brask::Tezra::Analytics::ISessionAnalytics> Session;
        std::shared_ptr<Brask::Tezra::Analytics::IAnalyticsLogger> Logger;
        // The wallet of the player document, read at each report.
        std::function<std::shared_ptr<Brask::Tezra::Player::Wallet>()> Wallet;
    };

    ~InGameCurrencyBalanceEventHandler() override;

    // Takes the services from the service locator.
    void Initialize() override;
    void Initialize(Services services);
    void Dispose() override;

    // The event's fields, in order: context, currency name, paid balance (plus the gain unless the
    // context contains "SeasonPass"), free balance, and the gain when it is above 0.
    static Fields ReportFields(const std::string& context, int32_t gained, const Brask::Tezra::Player::Wallet& wallet);
    // The report's context for a change; none when the change is not reported.
    static std::optional<std::string> ContextOf(const Brask::Tezra::Player::InventoryChangeEventArgs& change);

private:
    void Report(const std::string& context, int32_t gained);
    void OnAllSystemReady(const Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs&);
    void OnInventoryChangeEvent(const Brask::Tezra::Player::InventoryChangeEventArgs& change);

    Services m_services;
    std::optional<Brask::Tezra::GameStates::EventHandlerKey> m_readyHandler;
    std::optional<Brask::Tezra::GameStates::EventHandlerKey> m_inventoryHandler;
};

}  // namespace Inventories::Analytics

namespace Inventories {

// The outcome of a cloud synchronisation of the player document.
class PlayerDataSyncResult {
public:
    PlayerDataSyncResult(std::shared_ptr<::PlayerData> playerData, bool updated)
        : m_playerData(std::move(playerData)), m_updated(updated) {}
    const std::shared_ptr<::PlayerData>& PlayerData() const noexcept { return m_playerData; }
    // The document changed.
    bool Updated() const noexcept { return m_updated; }

private:
    std::shared_ptr<::PlayerData> m_playerData;
    bool m_updated;
};

}  // namespace Inventories
