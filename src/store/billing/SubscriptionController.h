#pragma once
// The rules of the letter subscriptions: when one is active and ends, when its daily reward may be
// collected, what a purchase and a collection change, and whether its shop item is hidden. The
// entries live in the player progress; every time is the server clock's, and a day starts at the
// hour of the daily challenge's start time.
//
// Main thread only. The controller is a container singleton; the player data controller and the
// shop screens reach it as Player::Ports::ISubscriptionController.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/ports/PlayerDataNeighbours.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Commons::Persistence
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
struct SubscriptionEntry;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Shop {
struct GemShopConfiguration;
struct LetterConfiguration;
}  // namespace Brask::Tezra::Shop
namespace Brask::Tezra::Events {
class DailyChallengeConfiguration;
}
namespace Brask::Tezra::Store {
class IPaymentController;
}

namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown {

// Stamps a claim: sets the entry's SubscriptionLastClaimedDate when its reward is collected.
class ISubscriptionCooldownHandler {
public:
    virtual ~ISubscriptionCooldownHandler() = default;
    virtual bool CanHandle(const Player::SubscriptionEntry& entry) = 0;
    virtual void Handle(Player::SubscriptionEntry& entry) = 0;
};

}  // namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown

namespace Brask::Tezra::Shops::Gems::Subscription {

// Reports a subscription bought or collected to the season pass's quests; not awaited.
class ISubscriptionQuestHandler {
public:
    virtual ~ISubscriptionQuestHandler() = default;
    virtual Runtime::Task<void> Handle(std::string productId) = 0;
};

}  // namespace Brask::Tezra::Shops::Gems::Subscription

namespace Code::System::Subscription {

// The letters' hide settings of the gem shop configuration.
class ShopLetterSubscriptionController {
public:
    using GemShopConfigurationProvider =
        ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Shop::GemShopConfiguration>;

    explicit ShopLetterSubscriptionController(
        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider);

    // The gem or the feather letter that is configured hidden.
    bool ShouldHideSubscription(const std::string& productId);
    static bool ShouldHideProduct(const std::string& productId,
                                  const ::Brask::Tezra::Shop::LetterConfiguration& letterConfiguration);

private:
    std::shared_ptr<GemShopConfigurationProvider> m_gemShopConfigurationProvider;
};

}  // namespace Code::System::Subscription

namespace Brask::Tezra::Payment::Subscription {

class SubscriptionController final : public Player::Ports::ISubscriptionController {
public:
    using ProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;
    using GemShopConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>;
    using DailyChallengeConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Events::DailyChallengeConfiguration>;
    using CooldownHandler = Shops::Gems::Subscription::Cooldown::ISubscriptionCooldownHandler;

    // The first of `cooldownHandlers` that can handle an entry stamps its claim, else
    // `defaultCooldownHandler`. `questHandler` and `logger` may be null; ArgumentNullException for
    // any other missing collaborator.
    SubscriptionController(
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<ProgressProvider> playerProgress,
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> playerDataStorageController,
        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
        std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallengeConfigurationProvider,
        std::vector<std::shared_ptr<CooldownHandler>> cooldownHandlers,
        std::shared_ptr<CooldownHandler> defaultCooldownHandler,
        std::shared_ptr<Shops::Gems::Subscription::ISubscriptionQuestHandler> questHandler,
        std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    bool IsAnySubscriptionActive() override;
    bool IsSubscriptionActive(const std::string& productId) override;
    void BuySubscription(const std::string& productId) override;
    int32_t SubscriptionLengthInDays(const std::string& productId) override;
    bool IsDailyRewardAvailable(const std::string& productId) override;
    bool ClaimReward(const std::string& productId) override;
    // The length less the days passed; a product without a configured length has 0 days left.
    int32_t DaysLeftOfSubscription(const std::string& productId) override;
    Runtime::DateTime GetNextResetTime() override;
    bool ShouldHideSubscription(const std::string& productId) override;

    // Whole daily resets between the purchase and now.
    int32_t DaysPassedSinceSubscriptionPurchase(const std::string& productId);
    // Copies of the active entries, in saved order.
    std::vector<Player::SubscriptionEntry> GetActiveSubscriptions();
    Runtime::DateTime GetSubscriptionEndDate(const std::string& productId);
    Runtime::DateTime GetNextResetTime(Runtime::DateTime time);
    // The latest daily reset at or before `time`: its date at the reset hour (minutes ignored).
    Runtime::DateTime GetLastResetTime(Runtime::DateTime time);
    // The reward type of the payment controller's product (through the service locator); -1, with a
    // warning, when it has no such product.
    GameServer::Common::Models::Rewards::RewardType GetSubscriptionRewardType(const std::string& productId);
    void HandleSubscriptionCooldown(Player::SubscriptionEntry& entry);

private:
    Player::SubscriptionEntry& Entry(const std::string& productId);
    bool IsActive(const Player::SubscriptionEntry& entry);
    Runtime::DateTime EndDate(const Player::SubscriptionEntry& entry);
    void RunQuestHandler(const std::string& productId);
    void Warn(const std::string& message);

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<ProgressProvider> m_playerDataProvider;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_playerDataStorageController;
    std::shared_ptr<GemShopConfigurationProvider> m_gemShopConfigurationProvider;
    std::shared_ptr<DailyChallengeConfigurationProvider> m_dailyChallengeConfigurationProvider;
    std::vector<std::shared_ptr<CooldownHandler>> m_cooldownHandlers;
    std::shared_ptr<CooldownHandler> m_defaultCooldownHandler;
    std::shared_ptr<Shops::Gems::Subscription::ISubscriptionQuestHandler> m_questHandler;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    ::Code::System::Subscription::ShopLetterSubscriptionController m_shopLetterSubscriptionController;
};

}  // namespace Brask::Tezra::Payment::Subscription
