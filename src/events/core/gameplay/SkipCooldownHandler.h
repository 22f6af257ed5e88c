#pragma once
// Skipping the play cooldown of a replayable gameplay event for gems. The price grows with each
// paid skip (the event data's ReplayCount indexes the configuration's price list, the last entry
// repeating); a free skip, an empty list or skipping switched off lets the player play at once.
// A paid skip takes the gems from the gem wallet, or opens the gem shop when they do not cover
// the price (the skip then answers false: the player asks again after buying), raises ReplayCount
// and reports the spending. A skip asked for past the board's last tile names no level and is
// refused without payment; a report that fails is logged and never fails a paid skip.
//
// The content screen asks its own spending confirmation first and starts the run when the skip
// answers true. Main thread only.

#include <cstdint>
#include <memory>

#include "runtime/tasks/Task.h"

namespace Core::Player::Wallets {
class IPlayerWallet;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class ReplayableGameplayEventConfiguration;
}

namespace Brask::Tezra::Events {

class IReplayableGameplayChallengeEventData;

using ReplayableGameplayConfigurationPtr =
    std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration>;

class ISkipCooldownPriceProvider {
public:
    virtual ~ISkipCooldownPriceProvider() = default;
    // The gem price of the next skip; -1 when skipping is switched off.
    virtual int32_t Get(IReplayableGameplayChallengeEventData& data,
                        const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration& event) = 0;
};

class ISkipCooldownPaymentHandler {
public:
    virtual ~ISkipCooldownPaymentHandler() = default;
    // True when the gems were paid.
    virtual Runtime::Task<bool> Handle(int32_t price, int32_t levelId) = 0;
};

class ISkipCooldownAnalytics {
public:
    virtual ~ISkipCooldownAnalytics() = default;
    virtual void LogSkipCooldownCurrencyChangeEvent(int32_t price, int32_t levelId) = 0;
};

class ISkipCooldownHandler {
public:
    virtual ~ISkipCooldownHandler() = default;
    // True when the player may play now. The data must also be the event's gameplay challenge
    // progress (every replayable record is); InvalidCastException otherwise.
    virtual Runtime::Task<bool> Handle(std::shared_ptr<IReplayableGameplayChallengeEventData> data,
                                       ReplayableGameplayConfigurationPtr event) = 0;
};

class SkipCooldownPriceProvider final : public ISkipCooldownPriceProvider {
public:
    int32_t Get(IReplayableGameplayChallengeEventData& data,
                const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration& event) override;
};

// "currency_change" with the level, "Event_Gameplay", "Skip_time", the gems spent, "Spend" and
// "EventRun".
class SkipCooldownAnalytics final : public ISkipCooldownAnalytics {
public:
    explicit SkipCooldownAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger);
    void LogSkipCooldownCurrencyChangeEvent(int32_t price, int32_t levelId) override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
};

class SkipCooldownPaymentHandler final : public ISkipCooldownPaymentHandler {
public:
    // `logger` may be null (errors then go to the engine log); the others may not.
    SkipCooldownPaymentHandler(std::shared_ptr<Core::Player::Wallets::IPlayerWallet> wallet,
                               std::shared_ptr<Shop::IGemShopFactory> gemShopFactory,
                               std::shared_ptr<ISkipCooldownAnalytics> analytics,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    Runtime::Task<bool> Handle(int32_t price, int32_t levelId) override;

private:
    std::shared_ptr<Core::Player::Wallets::IPlayerWallet> m_wallet;
    std::shared_ptr<Shop::IGemShopFactory> m_gemShopFactory;
    std::shared_ptr<ISkipCooldownAnalytics> m_analytics;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class SkipCooldownHandler final : public ISkipCooldownHandler {
public:
    // `logger` may be null (errors then go to the engine log); the others may not.
    SkipCooldownHandler(std::shared_ptr<ISkipCooldownPriceProvider> priceProvider,
                        std::shared_ptr<ISkipCooldownPaymentHandler> paymentHandler,
                        std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    Runtime::Task<bool> Handle(std::shared_ptr<IReplayableGameplayChallengeEventData> data,
                               ReplayableGameplayConfigurationPtr event) override;

private:
    std::shared_ptr<ISkipCooldownPriceProvider> m_priceProvider;
    std::shared_ptr<ISkipCooldownPaymentHandler> m_paymentHandler;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Events
