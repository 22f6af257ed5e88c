#include "bootstrap/testing/FakeDebugLogger.h"
#include "events/core/gameplay/SkipCooldownHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/deck/ports/store/GemShop.h"
#include "player/account/IPlayerWallet.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {
namespace {

namespace SkipCooldownTestsEv = GameServer::Common::Models::Events;
using Core::Player::Wallets::WalletPurchaseStatus;

class SkipCooldownTestsWallet final : public Core::Player::Wallets::IPlayerWallet {
public:
    bool CanAfford(int32_t cost) const override { return cost <= gems; }
    Runtime::Task<WalletPurchaseStatus> PurchaseAsync(
        int32_t cost, std::optional<Core::Player::Wallets::PurchaseContext> context) override {
        purchases.push_back(cost);
        if (throwOnPurchase) throw Runtime::InvalidOperationException("the wallet is gone");
        withContext = withContext || context.has_value();
        if (failPurchase || cost > gems) return Runtime::FromResult(WalletPurchaseStatus::Failure);
        gems -= cost;
        return Runtime::FromResult(WalletPurchaseStatus::Success);
    }
    void Refund(int32_t amount) override { gems += amount; }

    int32_t gems = 100;
    bool failPurchase = false;
    bool throwOnPurchase = false;
    bool withContext = false;
    std::vector<int32_t> purchases;
};

class SkipCooldownTestsGemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        entryPoints.push_back(static_cast<int32_t>(entryPoint));
        if (fail) throw Runtime::InvalidOperationException("the shop is gone");
        return Runtime::CompletedTask();
    }
    bool fail = false;
    std::vector<int32_t> entryPoints;
};

class SkipCooldownTestsAnalytics final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        if (fail) throw Runtime::InvalidOperationException("analytics are down");
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
    bool fail = false;
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// A board of five tiles whose levels are 101 to 105.
std::shared_ptr<SkipCooldownTestsEv::GameplayCostumeEventConfiguration> SkipCooldownTestsBoard(
    std::vector<int32_t> prices, bool enabled = true) {
    auto event = std::make_shared<SkipCooldownTestsEv::GameplayCostumeEventConfiguration>();
    event->Tiles.emplace();
    event->EnableSkipCooldown = enabled;
    event->SkipCooldownGemPrice = std::move(prices);
    event->Tiles->resize(5);
    for (int32_t i = 0; i < 5; ++i) {
        (*event->Tiles)[static_cast<size_t>(i)].RunSettings.emplace();
        (*event->Tiles)[static_cast<size_t>(i)].RunSettings->LevelId = 101 + i;
    }
    return event;
}

struct SkipCooldownTestsFixture {
    bool Skip(const ReplayableGameplayConfigurationPtr& event) {
        Runtime::Task<bool> task = handler->Handle(data, event);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    std::shared_ptr<SkipCooldownTestsWallet> wallet = std::make_shared<SkipCooldownTestsWallet>();
    std::shared_ptr<SkipCooldownTestsGemShop> gemShop = std::make_shared<SkipCooldownTestsGemShop>();
    std::shared_ptr<SkipCooldownTestsAnalytics> analytics = std::make_shared<SkipCooldownTestsAnalytics>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ReplayableGameplayChallengeEventData> data =
        std::make_shared<ReplayableGameplayChallengeEventData>();
    std::shared_ptr<SkipCooldownHandler> handler = std::make_shared<SkipCooldownHandler>(
        std::make_shared<SkipCooldownPriceProvider>(),
        std::make_shared<SkipCooldownPaymentHandler>(wallet, gemShop,
                                                     std::make_shared<SkipCooldownAnalytics>(analytics), logger),
        logger);
};

TEST(SkipCooldownPriceProviderTest, EachPaidSkipCostsTheNextPriceAndTheLastRepeats) {
    SkipCooldownPriceProvider provider;
    ReplayableGameplayChallengeEventData data;
    const auto event = SkipCooldownTestsBoard({10, 20, 30});
    for (auto [replays, price] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {1, 20}, {2, 30}, {7, 30}}) {
        data.ReplayCount() = replays;
        EXPECT_EQ(provider.Get(data, *event), price) << replays;
    }
    EXPECT_EQ(provider.Get(data, *SkipCooldownTestsBoard({})), 0);
    EXPECT_EQ(provider.Get(data, *SkipCooldownTestsBoard({10}, false)), -1);
}

TEST(SkipCooldownHandlerTest, AFreeOrSwitchedOffSkipPlaysAtOnceWithoutPaying) {
    for (const auto& event :
         {SkipCooldownTestsBoard({10}, false), SkipCooldownTestsBoard({0, 10}), SkipCooldownTestsBoard({})}) {
        SkipCooldownTestsFixture f;
        EXPECT_TRUE(f.Skip(event));
        EXPECT_TRUE(f.wallet->purchases.empty());
        EXPECT_TRUE(f.gemShop->entryPoints.empty());
        EXPECT_EQ(f.data->ReplayCount(), 0);
    }
}

TEST(SkipCooldownHandlerTest, APaidSkipTakesTheGemsCountsItAndReportsTheLevelOfTheNextTile) {
    SkipCooldownTestsFixture f;
    f.data->CompletedLevels() = 3;
    EXPECT_TRUE(f.Skip(SkipCooldownTestsBoard({10, 20})));
    EXPECT_EQ(f.wallet->purchases, std::vector<int32_t>{10});
    EXPECT_FALSE(f.wallet->withContext);
    EXPECT_EQ(f.wallet->gems, 90);
    EXPECT_EQ(f.data->ReplayCount(), 1);
    ASSERT_EQ(f.analytics->events.size(), 1u);
    EXPECT_EQ(f.analytics->events[0].first, "currency_change");
    EXPECT_EQ(f.analytics->events[0].second, (Analytics::AnalyticsFields{{"level_id", "104"},
                                                                         {"level_type", "Event_Gameplay"},
                                                                         {"category", "Skip_time"},
                                                                         {"delta_gems", "-10"},
                                                                         {"change_type", "Spend"},
                                                                         {"context", "EventRun"}}));

    // With no tile won yet the level is the first tile's; the second skip costs the second price.
    f.data->CompletedLevels() = 0;
    EXPECT_TRUE(f.Skip(SkipCooldownTestsBoard({10, 20})));
    EXPECT_EQ(f.wallet->purchases, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(f.analytics->events.at(1).second.at("level_id"), "101");
    EXPECT_EQ(f.data->ReplayCount(), 2);
}

TEST(SkipCooldownHandlerTest, TooFewGemsOpenTheGemShopAndTheSkipIsRefused) {
    SkipCooldownTestsFixture f;
    f.wallet->gems = 9;
    EXPECT_FALSE(f.Skip(SkipCooldownTestsBoard({10})));
    EXPECT_EQ(f.gemShop->entryPoints, std::vector<int32_t>{33});
    EXPECT_TRUE(f.wallet->purchases.empty());
    EXPECT_EQ(f.data->ReplayCount(), 0);

    // A purchase the wallet refuses is no skip either.
    f.wallet->gems = 100;
    f.wallet->failPurchase = true;
    EXPECT_FALSE(f.Skip(SkipCooldownTestsBoard({10})));
    EXPECT_EQ(f.data->ReplayCount(), 0);
    EXPECT_TRUE(f.analytics->events.empty());
}

TEST(SkipCooldownHandlerTest, ASkipPastTheLastTileIsRefusedUnpaidAndLogged) {
    SkipCooldownTestsFixture f;
    f.data->CompletedLevels() = 5;
    EXPECT_FALSE(f.Skip(SkipCooldownTestsBoard({10})));
    EXPECT_TRUE(f.wallet->purchases.empty());
    EXPECT_TRUE(f.gemShop->entryPoints.empty());
    EXPECT_EQ(f.data->ReplayCount(), 0);
    ASSERT_EQ(f.logger->ErrorsAndExceptions().size(), 1u);
    EXPECT_NE(f.logger->ErrorsAndExceptions()[0].find("tile 5 of a board of 5 tiles"), std::string::npos)
        << f.logger->ErrorsAndExceptions()[0];
}

TEST(SkipCooldownHandlerTest, AFailingReportIsLoggedAndThePaidSkipStillCounts) {
    SkipCooldownTestsFixture f;
    f.analytics->fail = true;
    EXPECT_TRUE(f.Skip(SkipCooldownTestsBoard({10})));
    EXPECT_EQ(f.wallet->gems, 90);
    EXPECT_EQ(f.data->ReplayCount(), 1);
    ASSERT_EQ(f.logger->ErrorsAndExceptions().size(), 1u);
    EXPECT_NE(f.logger->ErrorsAndExceptions()[0].find("analytics are down"), std::string::npos)
        << f.logger->ErrorsAndExceptions()[0];
}

TEST(SkipCooldownHandlerTest, AWalletOrGemShopErrorFaultsTheSkipAndCountsNothing) {
    for (const bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "gem shop" : "wallet");
        SkipCooldownTestsFixture f;
        f.wallet->gems = shop ? 0 : 100;
        f.wallet->throwOnPurchase = !shop;
        f.gemShop->fail = shop;
        Runtime::Task<bool> task = f.handler->Handle(f.data, SkipCooldownTestsBoard({10}));
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_TRUE(task.IsFaulted());
        try {
            std::rethrow_exception(task.Exception());
        } catch (const Runtime::Exception& error) {
            EXPECT_NE(error.ToString().find(shop ? "the shop is gone" : "the wallet is gone"), std::string::npos)
                << error.ToString();
        }
        EXPECT_EQ(f.data->ReplayCount(), 0);
        EXPECT_TRUE(f.analytics->events.empty());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events
