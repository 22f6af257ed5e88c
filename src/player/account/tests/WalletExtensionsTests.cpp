/*
 * Pins down the arithmetic of the gem wallet, where Gems is the whole balance and PaidGems the
 * part of it that was bought, so the free gems are the difference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "player/account/WalletExtensions.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {
namespace {

Wallet WalletOf(int32_t gems, int32_t paid) {
    Wallet wallet;
    wallet.Gems = gems;
    wallet.PaidGems = paid;
    return wallet;
}

TEST(WalletExtensionsTest, SpendingTakesFreeGemsFirstAndPaidGemsOnlyForTheRest) {
    struct Case {
        int32_t spent;
        int32_t gems;
        int32_t paid;
    };
    // Each case starts from 150 gems, 100 of them paid. Spending 80 uses up the 50 free gems and
    // then 30 paid ones, which leaves 70 and 70.
    for (const Case& c :
         {Case{0, 150, 100}, Case{30, 120, 100}, Case{50, 100, 100}, Case{80, 70, 70}, Case{150, 0, 0}}) {
        Wallet wallet = WalletOf(150, 100);
        ASSERT_EQ(GetFreeGems(wallet), 50);
        ConsumeGems(wallet, c.spent);
        EXPECT_EQ(wallet.Gems, c.gems) << "spent " << c.spent;
        EXPECT_EQ(wallet.PaidGems, c.paid) << "spent " << c.spent;
    }
}

TEST(WalletExtensionsTest, BoughtGemsCountAsPaidAndANegativeSpendingIsRefused) {
    Wallet wallet = WalletOf(150, 100);
    AppendPaidGems(wallet, 5);
    EXPECT_EQ(wallet.Gems, 155);
    EXPECT_EQ(wallet.PaidGems, 105);
    EXPECT_EQ(GetFreeGems(wallet), 50);

    // Caught by hand because the message is checked as well as the type.
    try {
        ConsumeGems(wallet, -1);
        FAIL() << "a negative amount is refused";
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "[WalletExtensions] ConsumeGems: Amount must be positive");
    }
    // The refusal comes before any change, so both counters keep their values.
    EXPECT_EQ(wallet.Gems, 155);
    EXPECT_EQ(wallet.PaidGems, 105);

    // A credit past the 32-bit range stops at its bound instead of wrapping to a negative balance.
    Wallet full = WalletOf(std::numeric_limits<int32_t>::max() - 1, 0);
    AppendPaidGems(full, 5);
    EXPECT_EQ(full.Gems, std::numeric_limits<int32_t>::max());
    // Each counter has its own bound: the total stops at the maximum while the paid part still
    // takes all 5.
    EXPECT_EQ(full.PaidGems, 5);
}

}  // namespace
}  // namespace Brask::Tezra::Player
