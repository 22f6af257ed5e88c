/*
 * Checks that the analytics plugin adds the paid and free gem balances to a set of event fields. A
 * fake player hands out a wallet that the test can change or replace, which shows that the plugin
 * asks for the wallet on every AddFields call instead of keeping the first one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "store/shop/InGameCurrencyPlayerStateAnalytics.h"

namespace Brask::Tezra::Inventories::Analytics {
namespace {

class GemBalancePlayer final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t, Player::InventoryChangeType, const std::string&) override {
        return {};
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

TEST(InGameCurrencyPlayerStateAnalyticsTest, AddsThePaidAndFreeBalancesOfTheCurrentWalletOnce) {
    auto player = std::make_shared<GemBalancePlayer>();
    // Gems is the total and PaidGems a part of it, so the free balance is 150 - 100 = 50.
    player->wallet->Gems = 150;
    player->wallet->PaidGems = 100;
    InGameCurrencyPlayerStateAnalytics plugin(player);

    ::Brask::Tezra::Analytics::AnalyticsFields data{{"level", "3"}};
    plugin.AddFields(data);
    EXPECT_EQ(data, (::Brask::Tezra::Analytics::AnalyticsFields{
                        {"level", "3"}, {"current_gem_balance_paid", "100"}, {"current_gem_balance_free", "50"}}));

    // A wallet replaced since (a load or a merge) is the one read.
    player->wallet = std::make_shared<Player::Wallet>();
    // PaidGems keeps its default here, so the free balance equals the whole total of 7.
    player->wallet->Gems = 7;
    ::Brask::Tezra::Analytics::AnalyticsFields fresh;
    plugin.AddFields(fresh);
    EXPECT_EQ(fresh.at("current_gem_balance_free"), "7");

    // Fields that already hold a balance are not overwritten.
    EXPECT_THROW(plugin.AddFields(data), Runtime::ArgumentException);
    // The current wallet holds other balances by now, so an overwrite before the throw would show
    // as a value different from 100.
    EXPECT_EQ(data.at("current_gem_balance_paid"), "100");
}

}  // namespace
}  // namespace Brask::Tezra::Inventories::Analytics
