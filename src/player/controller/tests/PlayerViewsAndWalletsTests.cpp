/*
 * Checks star ranks, the views that read player data through the controller, and the gem, black
 * pearl and spell wallets. A test sets balances in the shared document, acts through a wallet or
 * the controller, then reads back the balance, the recorded events and the number of saves. Event
 * lists are requested before the action and keep growing through the reference the test holds.
 * Wallets reach their section through a small provider that points at the document's own object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerStateViews.h"
#include "player/controller/StarRankCalculator.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player {
namespace {

using namespace Core::Player::Wallets;

TEST(StarRankCalculatorTest, RanksAndThresholds) {
    const StarRankCalculator calculator(10, 5);
    struct Case {
        int32_t stars;
        int32_t rank;
    };
    // With 10 and 5, ranks 1, 2 and 3 cost 10, 15 and 20 stars, so the totals are 10, 25 and 45.
    // 44 stars stay at rank 3 and 45 reach rank 4: meeting a total exactly moves the player up. A
    // negative count gives rank 1.
    for (const auto& c :
         {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{44, 3}, Case{45, 4}, Case{100, 6}, Case{1000, 19}, Case{-5, 1}}) {
        EXPECT_EQ(calculator.CalculateStarRank(c.stars), c.rank) << c.stars;
    }
    EXPECT_EQ(calculator.GetStarsRequiredForNextStarRank(1), 10);
    EXPECT_EQ(calculator.GetStarsRequiredForNextStarRank(2), 15);
    EXPECT_EQ(calculator.GetStarsRequiredForNextStarRank(3), 20);
    EXPECT_EQ(calculator.GetTotalStarsRequiredForStarRank(0), 0);
    EXPECT_EQ(StarRankCalculator(1, 0).CalculateStarRank(2), 2);
    // The search starts near the root of the total, where the totals leave
    // the int range; the rank still lies between its two thresholds.
    const int32_t many = 2000000000;
    // The total after n ranks is 10n + 5n(n - 1) / 2: 1,999,890,925 for 28282 and 2,000,032,345
    // for 28283. The rank here is therefore 28283, and both totals still fit in 32 bits.
    const int32_t rank = calculator.CalculateStarRank(many);
    EXPECT_LE(calculator.GetTotalStarsRequiredForStarRank(rank - 1), many);
    EXPECT_GT(calculator.GetTotalStarsRequiredForStarRank(rank), many);
}

class ViewsTest : public ::testing::Test, public Testing::ControllerFixture {};

TEST_F(ViewsTest, TheMuteListAnnouncesNewMutesAndEveryUnmute) {
    auto& events = recorder.Record<PlayerMuteEventArgs>();
    MuteController::PlayerMuteController mutes(controller, bus);
    mutes.MutePlayer("p1", "c1", "rude");
    // Muting a player who is already muted raises no second event, but unmuting is announced even
    // for p2, who was never muted. That makes two events from three calls.
    mutes.MutePlayer("p1", "c1", "rude");
    mutes.UnmutePlayer("p2");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].Muted);
    EXPECT_EQ(events[0].ClanId, "c1");
    EXPECT_FALSE(events[1].Muted);
    EXPECT_EQ(events[1].PlayerId, "p2");
    EXPECT_TRUE(mutes.IsPlayerMuted("p1"));
    EXPECT_EQ(storage->saves, 0);
}

TEST_F(ViewsTest, ViewsReadTheCurrentDocument) {
    PlayerSagaWinningStreakProvider streak(controller);
    PlayerLevelProgress levels(controller);
    streak.NotifyHasSeenBoosterAnnouncement("b");
    // The same booster is noted twice and stored twice, so the size of the list counts
    // notifications, not distinct boosters.
    streak.NotifyHasSeenBoosterAnnouncement("b");
    EXPECT_EQ(Progress().SeenBoosters.size(), 2u);
    EXPECT_FALSE(streak.HasSeenBoosterAnnouncement("B"));
    EXPECT_EQ(levels.NumberOfTimesLevelFailed("never"), 0);
    auto replacement = std::make_shared<::PlayerData>(std::make_shared<PlayerDataConfiguration>(), false, false);
    replacement->PlayerProgress->SetLevelPlayerIsAt(42);
    // Both views were built while the old document was in place. A view that kept a pointer to it,
    // instead of going through the controller, would still report the old level and still find
    // booster b.
    controller->ResetPlayerData(replacement);
    EXPECT_EQ(levels.GetLevelPlayerIsAt(), 42);
    EXPECT_FALSE(streak.HasSeenBoosterAnnouncement("b"));
}

class WalletTest : public ::testing::Test, public Testing::ControllerFixture {
protected:
    // Hands a wallet its section of the player document. It holds a shared pointer to the existing
    // object, not a copy, so a purchase shows in the document straight away.
    template <class T>
    struct Section final : Commons::Persistence::IPersistentDataProvider<T> {
        explicit Section(std::shared_ptr<T> value) : value(std::move(value)) {}
        std::shared_ptr<T> Value() const override { return value; }
        std::shared_ptr<T> value;
    };
    WalletServices Services() { return {controller, bus, std::make_shared<WalletAnalytics>(bus)}; }
    // Member initialisers run after the base classes are built, so the fixture's document already
    // exists here.
    std::shared_ptr<Section<Player::Wallet>> walletSection =
        std::make_shared<Section<Player::Wallet>>(document->Wallet);
    std::shared_ptr<Section<SpellCollection>> spellSection =
        std::make_shared<Section<SpellCollection>>(document->NewSpellCollection);
    static bool IsSpell(const std::string& id) { return id == "Chili" || id == "BrandedDuck"; }
};

TEST_F(WalletTest, GemPurchasesSpendFreeGemsFirstAndRefundsAddFreeGems) {
    auto& visual = recorder.Record<UpdateGemsVisually>();
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    // Gems is the whole balance and PaidGems a part of it, so 100 and 30 mean 70 free gems.
    Wallet().Gems = 100;
    Wallet().PaidGems = 30;
    PlayerGemWallet gems(walletSection, Services());
    EXPECT_EQ(gems.PurchaseAsync(101, std::nullopt).Result(), WalletPurchaseStatus::Failure);
    // 80 gems use up the 70 free ones and take 10 from the paid part: the total falls to 20 and
    // the paid part from 30 to 20.
    EXPECT_EQ(gems.PurchaseAsync(80, PurchaseContext{InventoryChangeType::Gift, "x"}).Result(),
              WalletPurchaseStatus::Success);
    EXPECT_EQ(Wallet().Gems, 20);
    EXPECT_EQ(Wallet().PaidGems, 20);
    // A refund raises only the total. The paid part stays at 20, so refunded gems count as free.
    gems.Refund(5);
    EXPECT_EQ(Wallet().Gems, 25);
    EXPECT_EQ(Wallet().PaidGems, 20);
    // An update by 0 still sends a visual event and still saves, so the purchase, the refund and
    // this call account for three of each.
    gems.UpdateGems(0);
    ASSERT_EQ(visual.size(), 3u);
    EXPECT_EQ(visual[2].From, visual[2].To);
    EXPECT_EQ(storage->saves, 3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, -80);
    EXPECT_EQ(changes[0].Details, "x");
}

TEST_F(WalletTest, SpellWallets) {
    EXPECT_THROW(PlayerSpellWallet("BlueBird", IsSpell, spellSection, Services()),
                 Runtime::ArgumentOutOfRangeException);
    document->NewSpellCollection->AddSpell("Chili", 3);
    document->NewSpellCollection->AddSpell("BrandedDuck", 3);
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    PlayerSpellWallet chili("Chili", IsSpell, spellSection, Services());
    EXPECT_EQ(chili.PurchaseAsync(2, PurchaseContext{InventoryChangeType::Gift, ""}).Result(),
              WalletPurchaseStatus::Success);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].CurrencyType, InventoryChangeCurrencyType::ChiliSpell);

    // A spell without a currency fails before anything is removed or saved.
    PlayerSpellWallet duck("BrandedDuck", IsSpell, spellSection, Services());
    const int saves = storage->saves;
    // The exception leaves the call itself, without the task being asked for its result.
    EXPECT_THROW(duck.PurchaseAsync(1, PurchaseContext{InventoryChangeType::Gift, ""}), Runtime::ArgumentException);
    EXPECT_EQ(document->NewSpellCollection->GetNumberOfSpells("BrandedDuck"), 3);
    EXPECT_EQ(storage->saves, saves);
    // Without a context there is no inventory change that has to name a currency, so the same
    // spell can be bought.
    EXPECT_EQ(duck.PurchaseAsync(1, std::nullopt).Result(), WalletPurchaseStatus::Success);
    EXPECT_EQ(document->NewSpellCollection->GetNumberOfSpells("BrandedDuck"), 2);
}

// Collects the engine log's warnings and errors while it lives.
struct PlayerViewsAndWalletsTestsLog {
    PlayerViewsAndWalletsTestsLog() {
        // The callback holds a pointer to this object, so the object must stay where it was built
        // until the destructor puts the former sink back. Nothing is passed on to the former sink
        // meanwhile.
        previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            if (type == Engine::LogType::Warning || type == Engine::LogType::Error) lines.emplace_back(message);
        });
    }
    ~PlayerViewsAndWalletsTestsLog() { Engine::Debug::SetSink(previous); }
    Engine::Debug::Sink previous;
    std::vector<std::string> lines;
};

// Every way a gain reaches the gems and black pearls, from a balance near the 32-bit bound: the
// balance stops at the bound (no wrap to a negative balance) and one line says so.
TEST_F(WalletTest, AGainPastTheBoundStopsAtItWithOneLine) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    PlayerGemWallet gems(walletSection, Services());
    PlayerBlackPearlWallet pearls(walletSection, Services());
    struct Case {
        const char* path;
        int32_t Player::Wallet::*balance;
        std::function<void()> gain;  // 100 more
    };
    const std::vector<Case> cases = {
        {"gem refund", &Player::Wallet::Gems, [&] { gems.Refund(100); }},
        {"gem update", &Player::Wallet::Gems, [&] { gems.UpdateGems(100); }},
        {"black pearl refund", &Player::Wallet::SecondaryCurrency, [&] { pearls.Refund(100); }},
        {"black pearl update", &Player::Wallet::SecondaryCurrency, [&] { pearls.UpdateBlackPearls(100); }},
        {"gems earned", &Player::Wallet::Gems, [&] { controller->AddPlayerGems(100, InventoryChangeType::Gift, "x"); }},
        {"black pearls given", &Player::Wallet::SecondaryCurrency,
         [&] { controller->GiveBlackPearls(100, InventoryChangeType::Gift, "x", std::nullopt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // From 5 below the maximum, a gain of 100 can add only 5; the other 95 are dropped and
        // logged once.
        Wallet().*c.balance = kMax - 5;
        PlayerViewsAndWalletsTestsLog log;
        c.gain();
        EXPECT_EQ(Wallet().*c.balance, kMax);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("cannot take 100 more"), std::string::npos) << log.lines[0];
        // Below the bound a gain adds exactly, and says nothing.
        Wallet().*c.balance = kMax - 100;
        // kMax - 100 plus 100 lands exactly on the maximum, which is not past it. The log is still
        // the one from above, so a count of 1 means no new line.
        c.gain();
        EXPECT_EQ(Wallet().*c.balance, kMax);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// The player data controller's gains report what the balance took: near the bound, less than asked.
TEST_F(WalletTest, AGainPastTheBoundReportsWhatTheBalanceTook) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    auto& changes = recorder.Record<InventoryChangeEventArgs>();
    struct Case {
        const char* path;
        int32_t Player::Wallet::*balance;
        std::function<void()> gain;  // 100 more
    };
    const std::vector<Case> cases = {
        {"gems earned", &Player::Wallet::Gems, [&] { controller->AddPlayerGems(100, InventoryChangeType::Gift, "x"); }},
        {"black pearls given", &Player::Wallet::SecondaryCurrency,
         [&] { controller->GiveBlackPearls(100, InventoryChangeType::Gift, "x", std::nullopt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        changes.clear();
        Wallet().*c.balance = kMax - 5;
        PlayerViewsAndWalletsTestsLog log;  // the saturation's warning
        c.gain();
        ASSERT_EQ(changes.size(), 1u);
        // Reporting the requested 100 would disagree with the balance, which rose by 5. The same
        // field carries gem and black pearl changes.
        EXPECT_EQ(changes[0].HardCurrencyDelta, 5);
        changes.clear();
        Wallet().*c.balance = 10;
        c.gain();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].HardCurrencyDelta, 100);
    }
}

// A negative price (a wrong configuration or server price) is refused by every wallet and changes
// nothing; a price of 0 is free.
TEST_F(WalletTest, ANegativePriceIsRefusedAndZeroIsFree) {
    Wallet().Gems = 50;
    Wallet().SecondaryCurrency = 50;
    document->NewSpellCollection->AddSpell("Chili", 3);
    PlayerGemWallet gems(walletSection, Services());
    PlayerBlackPearlWallet pearls(walletSection, Services());
    PlayerSpellWallet chili("Chili", IsSpell, spellSection, Services());
    struct Case {
        const char* wallet;
        // Each wallet is reduced to the same three functions, so one loop applies identical
        // checks. The lambdas refer to the wallets above, which must outlive the list.
        std::function<bool(int32_t)> canAfford;
        std::function<WalletPurchaseStatus(int32_t)> purchase;
        std::function<int32_t()> balance;
    };
    const PurchaseContext context{InventoryChangeType::Gift, "x"};
    const std::vector<Case> cases = {
        {"gems", [&](int32_t cost) { return gems.CanAfford(cost); },
         [&](int32_t cost) { return gems.PurchaseAsync(cost, context).Result(); }, [&] { return Wallet().Gems; }},
        {"black pearls", [&](int32_t cost) { return pearls.CanAfford(cost); },
         [&](int32_t cost) { return pearls.PurchaseAsync(cost, context).Result(); },
         [&] { return Wallet().SecondaryCurrency; }},
        {"spells", [&](int32_t cost) { return chili.CanAfford(cost); },
         [&](int32_t cost) { return chili.PurchaseAsync(cost, context).Result(); },
         [&] { return document->NewSpellCollection->GetNumberOfSpells("Chili"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        const int32_t before = c.balance();
        // A plain comparison of cost and balance would let -1000 pass, and subtracting it would
        // add 1000 to the balance.
        EXPECT_FALSE(c.canAfford(-1000));
        {
            // The inner block limits the expected error to the refused purchase; the free one runs
            // outside it.
            TestSupport::ExpectLoggedErrors refused("is refused: a price is never negative");
            EXPECT_EQ(c.purchase(-1000), WalletPurchaseStatus::Failure);
            EXPECT_EQ(refused.Count(), 1u);
        }
        EXPECT_EQ(c.balance(), before);
        EXPECT_TRUE(c.canAfford(0));
        EXPECT_EQ(c.purchase(0), WalletPurchaseStatus::Success);
        EXPECT_EQ(c.balance(), before);
    }
}

TEST(SpellRewardEventArgsTest, KeepsItsOwnCopyOfTheCards) {
    std::vector<std::shared_ptr<Cards::Card>> cards{std::make_shared<Testing::FakeCard>("Chili", true, 0)};
    SpellRewardEventArgs e(cards);
    // Growing the caller's list after construction must not reach the event, which still holds one
    // card.
    cards.push_back(cards[0]);
    EXPECT_EQ(e.Cards().size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Player
