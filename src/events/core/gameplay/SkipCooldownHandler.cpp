/*
 * Carries a cooldown skip from its price to the raised replay count. SkipCooldownHandler asks the
 * price provider, finds the level of the next tile and passes both to the payment handler, which
 * deals with wallet, shop and analytics. ReplayCount goes up only after the payment handler
 * answers true, and that count selects the next price. Both Handle methods just copy their members
 * into free coroutines, which share ownership of what they use across each co_await.
 */
#include "events/core/gameplay/SkipCooldownHandler.h"

#include <exception>
#include <optional>
#include <string>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/Debug.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/deck/ports/store/GemShop.h"
#include "player/account/IPlayerWallet.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {

namespace {

using SkipCooldownHandlerConfig = GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration;

void SkipCooldownHandlerLogError(const std::shared_ptr<Commons::Logging::IDebugLogger>& logger,
                                 const std::string& message) {
    if (logger) {
        logger->LogError(message);
    } else {
        Engine::Debug::LogError(message);
    }
}

// Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null,
// which the caller tests first. Runtime::Exception comes first so that its own Message() is
// preferred.
std::string SkipCooldownHandlerDescribe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Parameters by value: the handler may be gone when the awaited work ends.
Runtime::Task<bool> SkipCooldownPay(std::shared_ptr<Core::Player::Wallets::IPlayerWallet> wallet,
                                    std::shared_ptr<Shop::IGemShopFactory> gemShop,
                                    std::shared_ptr<ISkipCooldownAnalytics> analytics,
                                    std::shared_ptr<Commons::Logging::IDebugLogger> logger, int32_t price,
                                    int32_t levelId) {
    // A price the wallet cannot cover does not reach PurchaseAsync. The answer after the shop is
    // false whatever happened there, so ReplayCount stays and the next attempt has the same price.
    if (!wallet->CanAfford(price)) {
        co_await gemShop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::GameplayEvent);
        co_return false;
    }
    // No purchase context: the wallet reports nothing of its own.
    const Core::Player::Wallets::WalletPurchaseStatus status = co_await wallet->PurchaseAsync(price, std::nullopt);
    // Every status other than Failure counts as paid.
    if (status == Core::Player::Wallets::WalletPurchaseStatus::Failure) co_return false;
    // The gems are gone: a report that fails must not undo the skip.
    std::exception_ptr reportError;
    // If the exception left this coroutine, SkipCooldownSkip would not reach its ReplayCount step
    // although the gems were spent. It is stored here and logged after the handler.
    try {
        analytics->LogSkipCooldownCurrencyChangeEvent(price, levelId);
    } catch (...) {
        reportError = std::current_exception();
    }
    if (reportError) {
        SkipCooldownHandlerLogError(logger, "The paid cooldown skip of level " + std::to_string(levelId) +
                                                " could not be reported: " + SkipCooldownHandlerDescribe(reportError));
    }
    co_return true;
}

Runtime::Task<bool> SkipCooldownSkip(std::shared_ptr<ISkipCooldownPriceProvider> priceProvider,
                                     std::shared_ptr<ISkipCooldownPaymentHandler> paymentHandler,
                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                     std::shared_ptr<IReplayableGameplayChallengeEventData> data,
                                     ReplayableGameplayConfigurationPtr event) {
    if (!data) throw Runtime::ArgumentNullException("data");
    if (!event) throw Runtime::ArgumentNullException("event");
    const int32_t price = priceProvider->Get(*data, *event);
    // Covers both the -1 of skipping switched off and the 0 of a missing price list. ReplayCount
    // is not raised, and the board is not looked at.
    if (price < 1) co_return true;

    // The replay interface does not give the completed levels, so the same object is asked for its
    // other interface. A free skip has returned by now and does not need it.
    auto* progress = dynamic_cast<IGameplayChallengeEventData*>(data.get());
    if (progress == nullptr) throw Runtime::InvalidCastException();
    const int32_t completed = progress->CompletedLevels();
    // The number of completed levels is also the zero-based index of the next tile: 3 completed
    // gives index 3, the fourth tile. Zero or less gives 0, which keeps a negative count from
    // becoming a huge size_t.
    const size_t tileIndex = completed >= 1 ? static_cast<size_t>(completed) : 0;
    // The range test must come first, because the second test indexes with the same value. On a
    // board of 5 tiles, 5 completed levels give index 5 and are refused. This stands before the
    // payment so that no gems are taken for a skip without a level.
    if (tileIndex >= event->TilesOrEmpty().size() || !event->TilesOrEmpty()[tileIndex].RunSettings) {
        SkipCooldownHandlerLogError(logger, "A cooldown skip was asked for tile " + std::to_string(tileIndex) +
                                                " of a board of " + std::to_string(event->TilesOrEmpty().size()) +
                                                " tiles, which has no level to play; nothing was paid.");
        co_return false;
    }
    const int32_t levelId = event->TilesOrEmpty()[tileIndex].RunSettings->LevelId;
    const bool paid = co_await paymentHandler->Handle(price, levelId);
    if (!paid) co_return false;
    // Comes after the payment, so the price just paid belongs to the old count and the next Get
    // reads the entry after it.
    data->ReplayCount() += 1;
    co_return true;
}

}  // namespace

int32_t SkipCooldownPriceProvider::Get(IReplayableGameplayChallengeEventData& data,
                                       const SkipCooldownHandlerConfig& event) {
    if (!event.EnableSkipCooldown) return -1;
    // Returning here for an empty list also guarantees that back() below has an element.
    if (!event.SkipCooldownGemPrice || event.SkipCooldownGemPrice->empty()) return 0;
    const auto& prices = *event.SkipCooldownGemPrice;
    // With prices 10, 20 and 40, a count of 0 costs 10, a count of 2 costs 40, and a count of 5 is
    // past the end and costs 40 again. A negative count takes the last entry too.
    const int32_t replays = data.ReplayCount();
    if (replays >= 0 && static_cast<size_t>(replays) < prices.size()) return prices[static_cast<size_t>(replays)];
    return prices.back();
}

SkipCooldownAnalytics::SkipCooldownAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger)
    : m_analyticsLogger(std::move(analyticsLogger)) {
    // Tests the member, since the parameter is empty after the move.
    if (!m_analyticsLogger) throw Runtime::ArgumentNullException("analyticsLogger");
}

// The minus sign is put before the number as text, so a price of 20 is reported as "-20". This
// relies on a positive price, which SkipCooldownSkip ensures by paying for nothing below 1.
void SkipCooldownAnalytics::LogSkipCooldownCurrencyChangeEvent(int32_t price, int32_t levelId) {
    m_analyticsLogger->LogEvent("currency_change", Analytics::AnalyticsFields{
                                                       {"level_id", std::to_string(levelId)},
                                                       {"level_type", "Event_Gameplay"},
                                                       {"category", "Skip_time"},
                                                       {"delta_gems", "-" + std::to_string(price)},
                                                       {"change_type", "Spend"},
                                                       {"context", "EventRun"},
                                                   });
}

SkipCooldownPaymentHandler::SkipCooldownPaymentHandler(std::shared_ptr<Core::Player::Wallets::IPlayerWallet> wallet,
                                                       std::shared_ptr<Shop::IGemShopFactory> gemShopFactory,
                                                       std::shared_ptr<ISkipCooldownAnalytics> analytics,
                                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_wallet(std::move(wallet)),
      m_gemShopFactory(std::move(gemShopFactory)),
      m_analytics(std::move(analytics)),
      m_logger(std::move(logger)) {
    // The logger is left out of these checks because SkipCooldownHandlerLogError accepts null.
    if (!m_wallet) throw Runtime::ArgumentNullException("wallet");
    if (!m_gemShopFactory) throw Runtime::ArgumentNullException("gemShopFactory");
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
}

Runtime::Task<bool> SkipCooldownPaymentHandler::Handle(int32_t price, int32_t levelId) {
    return SkipCooldownPay(m_wallet, m_gemShopFactory, m_analytics, m_logger, price, levelId);
}

SkipCooldownHandler::SkipCooldownHandler(std::shared_ptr<ISkipCooldownPriceProvider> priceProvider,
                                         std::shared_ptr<ISkipCooldownPaymentHandler> paymentHandler,
                                         std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_priceProvider(std::move(priceProvider)),
      m_paymentHandler(std::move(paymentHandler)),
      m_logger(std::move(logger)) {
    if (!m_priceProvider) throw Runtime::ArgumentNullException("priceProvider");
    if (!m_paymentHandler) throw Runtime::ArgumentNullException("paymentHandler");
}

// The record and the configuration move into the coroutine, which keeps them alive until it ends.
// The raise of ReplayCount after a long payment therefore reaches a live record even if the caller
// has dropped its pointer.
Runtime::Task<bool> SkipCooldownHandler::Handle(std::shared_ptr<IReplayableGameplayChallengeEventData> data,
                                                ReplayableGameplayConfigurationPtr event) {
    return SkipCooldownSkip(m_priceProvider, m_paymentHandler, m_logger, std::move(data), std::move(event));
}

}  // namespace Brask::Tezra::Events
