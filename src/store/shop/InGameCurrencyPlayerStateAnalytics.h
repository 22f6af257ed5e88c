#pragma once
// Adds the player's paid and free gem balances to every player-state record:
// "current_gem_balance_paid" and "current_gem_balance_free", in decimal.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Player {
class IPlayerTransactions;
}

namespace Brask::Tezra::Inventories::Analytics {

class InGameCurrencyPlayerStateAnalytics final : public ::Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin {
public:
    static constexpr const char* PaidGemsKey = "current_gem_balance_paid";
    static constexpr const char* FreeGemsKey = "current_gem_balance_free";

    using Interfaces = std::tuple<::Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IPlayerTransactions>>;

    // The wallet is read at every call, so a wallet section replaced by a load or a merge counts.
    // ArgumentNullException naming "player" for a null player.
    explicit InGameCurrencyPlayerStateAnalytics(std::shared_ptr<Player::IPlayerTransactions> player);

    // ArgumentException when `data` already holds either key.
    void AddFields(::Brask::Tezra::Analytics::AnalyticsFields& data) override;

private:
    std::shared_ptr<Player::IPlayerTransactions> m_player;
};

}  // namespace Brask::Tezra::Inventories::Analytics
