/*
 * Writes the wallet's paid and free gem counts as two decimal text fields, and throws when a key
 * is already taken.
 */
#include "store/shop/InGameCurrencyPlayerStateAnalytics.h"

#include <string>

#include "player/account/WalletExtensions.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Inventories::Analytics {
namespace {

void AddNew(::Brask::Tezra::Analytics::AnalyticsFields& data, const std::string& key, int32_t value) {
    if (!data.Add(key, std::to_string(value))) {
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key, "key");
    }
}

}  // namespace

InGameCurrencyPlayerStateAnalytics::InGameCurrencyPlayerStateAnalytics(
    std::shared_ptr<Player::IPlayerTransactions> player)
    : m_player(std::move(player)) {
    if (!m_player) throw Runtime::ArgumentNullException("player");
}

void InGameCurrencyPlayerStateAnalytics::AddFields(::Brask::Tezra::Analytics::AnalyticsFields& data) {
    std::shared_ptr<Player::Wallet> wallet = m_player->GetWallet();
    // Checked before the first field is added, so a missing wallet leaves the record untouched.
    if (!wallet)
        throw Runtime::InvalidOperationException("[InGameCurrencyPlayerStateAnalytics] The player has no wallet.");
    // The paid field goes in first: if only the free key is taken, data keeps the paid balance
    // when the exception leaves.
    AddNew(data, PaidGemsKey, wallet->PaidGems);
    AddNew(data, FreeGemsKey, Player::GetFreeGems(*wallet));
}

}  // namespace Brask::Tezra::Inventories::Analytics
