/*
 * Derives the state of a subscription from two saved dates, the purchase and the last claim,
 * together with the configured length in days and the daily reset hour. Dates are snapped to
 * resets before days are counted, so the end, the days passed and the daily claim all change at
 * the same hour. Buying writes both dates and claiming lets a cooldown handler stamp the entry;
 * both then start the quest handler and save to local storage. The hide rule combines a
 * configuration flag with the list of active entries.
 */
#include "store/billing/SubscriptionController.h"

#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Code::System::Subscription {

ShopLetterSubscriptionController::ShopLetterSubscriptionController(
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider)
    : m_gemShopConfigurationProvider(std::move(gemShopConfigurationProvider)) {
    // The member is tested because the move has already emptied the parameter.
    if (!m_gemShopConfigurationProvider) throw ::Runtime::ArgumentNullException("gemShopConfigurationProvider");
}

// Reads the configuration anew on each call, so a changed hide flag takes effect at the next
// question.
bool ShopLetterSubscriptionController::ShouldHideSubscription(const std::string& productId) {
    const auto configuration = m_gemShopConfigurationProvider->GetConfiguration();
    return ShouldHideProduct(productId, configuration.GemLetterConfiguration) ||
           ShouldHideProduct(productId, configuration.FeatherLetterConfiguration);
}

bool ShopLetterSubscriptionController::ShouldHideProduct(
    const std::string& productId, const ::Brask::Tezra::Shop::LetterConfiguration& letterConfiguration) {
    // The id has to match as well, so hiding one letter leaves the other visible.
    return letterConfiguration.ProductId == productId && letterConfiguration.HideSubscription;
}

}  // namespace Code::System::Subscription

namespace Brask::Tezra::Payment::Subscription {

namespace {

// Lets a collaborator be checked inside the initializer list, so construction stops at a missing
// one and the exception names it.
template <class T>
std::shared_ptr<T> SubscriptionRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

// The letter controller is built from the member, since the parameter has been moved from by then.
// This relies on m_gemShopConfigurationProvider being declared before
// m_shopLetterSubscriptionController.
SubscriptionController::SubscriptionController(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<ProgressProvider> playerProgress,
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> playerDataStorageController,
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
    std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallengeConfigurationProvider,
    std::vector<std::shared_ptr<CooldownHandler>> cooldownHandlers,
    std::shared_ptr<CooldownHandler> defaultCooldownHandler,
    std::shared_ptr<Shops::Gems::Subscription::ISubscriptionQuestHandler> questHandler,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_serverTime(SubscriptionRequired(std::move(serverTime), "serverTime")),
      m_playerDataProvider(SubscriptionRequired(std::move(playerProgress), "playerProgress")),
      m_playerDataStorageController(
          SubscriptionRequired(std::move(playerDataStorageController), "playerDataStorageController")),
      m_gemShopConfigurationProvider(
          SubscriptionRequired(std::move(gemShopConfigurationProvider), "gemShopConfigurationProvider")),
      m_dailyChallengeConfigurationProvider(
          SubscriptionRequired(std::move(dailyChallengeConfigurationProvider), "dailyChallengeConfigurationProvider")),
      m_cooldownHandlers(std::move(cooldownHandlers)),
      m_defaultCooldownHandler(SubscriptionRequired(std::move(defaultCooldownHandler), "defaultCooldownHandler")),
      m_questHandler(std::move(questHandler)),
      m_debugLogger(std::move(logger)),
      m_shopLetterSubscriptionController(m_gemShopConfigurationProvider) {
    // HandleSubscriptionCooldown calls the handlers without a null test, so a null element is
    // refused here. An empty list is fine: the default handler then takes every claim.
    for (const auto& handler : m_cooldownHandlers)
        if (!handler) throw Runtime::ArgumentNullException("cooldownHandlers");
}

void SubscriptionController::Warn(const std::string& message) {
    if (m_debugLogger) m_debugLogger->LogWarning(message, {});
}

// Returns a reference into the player progress, not a copy; BuySubscription and ClaimReward depend
// on this to change the saved entry.
Player::SubscriptionEntry& SubscriptionController::Entry(const std::string& productId) {
    auto progress = m_playerDataProvider->Value();
    if (!progress) throw Runtime::InvalidOperationException("The player document has no player progress.");
    return progress->GetSubscription(productId);
}

// Shifting back by the reset hour makes the reset fall on midnight, so Date() picks the right day
// before the hour is added again. With a reset at 9, 10 May 07:30 becomes 9 May 22:30, then 9 May
// 00:00, and gives 9 May 09:00. Exactly 09:00 on 10 May gives itself.
Runtime::DateTime SubscriptionController::GetLastResetTime(Runtime::DateTime time) {
    const int32_t hours =
        m_dailyChallengeConfigurationProvider->GetConfiguration().ParsedDailyChallengeStartTime().Hours();
    return time.AddHours(-hours).Date().AddHours(hours);
}

// The result is later than `time` in every case: a time exactly on a reset gives the reset one day
// after it.
Runtime::DateTime SubscriptionController::GetNextResetTime(Runtime::DateTime time) {
    return GetLastResetTime(time).AddDays(1);
}

Runtime::DateTime SubscriptionController::GetNextResetTime() { return GetNextResetTime(m_serverTime->Now()); }

// The 0 for an unconfigured product makes EndDate fall on the last reset before or at the
// purchase, so such a subscription has ended as soon as it is bought.
int32_t SubscriptionController::SubscriptionLengthInDays(const std::string& productId) {
    const auto configuration = m_gemShopConfigurationProvider->GetConfiguration();
    if (auto found = configuration.Subscriptions.find(productId); found != configuration.Subscriptions.end())
        return found->second;
    Warn("Product " + productId +
         " can't be found in the SubscriptionLengthForProducts, you're probably doing something wrong");
    return 0;
}

// Counts from the reset that opened the day of purchase, so the rest of that day is the first day
// of the length. With a reset at 9 and 30 days, a purchase on 10 May 07:30 counts from 9 May 09:00
// and ends on 8 June 09:00.
Runtime::DateTime SubscriptionController::EndDate(const Player::SubscriptionEntry& entry) {
    return GetLastResetTime(entry.SubscriptionBoughtDate).AddDays(SubscriptionLengthInDays(entry.ProductId));
}

Runtime::DateTime SubscriptionController::GetSubscriptionEndDate(const std::string& productId) {
    return EndDate(Entry(productId));
}

// The end is exclusive: at the end date itself the subscription is no longer active.
bool SubscriptionController::IsActive(const Player::SubscriptionEntry& entry) {
    return m_serverTime->Now() < EndDate(entry);
}

bool SubscriptionController::IsSubscriptionActive(const std::string& productId) { return IsActive(Entry(productId)); }

bool SubscriptionController::IsAnySubscriptionActive() { return !GetActiveSubscriptions().empty(); }

std::vector<Player::SubscriptionEntry> SubscriptionController::GetActiveSubscriptions() {
    auto progress = m_playerDataProvider->Value();
    if (!progress) throw Runtime::InvalidOperationException("The player document has no player progress.");
    std::vector<Player::SubscriptionEntry> active;
    // Each check looks up the product's length, so an entry without a configured length logs a
    // warning on every pass and is left out.
    for (const auto& entry : progress->SubscriptionEntries)
        if (IsActive(entry)) active.push_back(entry);
    return active;
}

// Both times are moved to their next reset, so the difference is whole days and counts resets
// rather than elapsed 24 hours. With a reset at 9, a purchase on 10 May 08:00 gives 1 by 10:00 the
// same day.
int32_t SubscriptionController::DaysPassedSinceSubscriptionPurchase(const std::string& productId) {
    const auto& entry = Entry(productId);
    return (GetNextResetTime(m_serverTime->Now()) - GetNextResetTime(entry.SubscriptionBoughtDate)).Days();
}

int32_t SubscriptionController::DaysLeftOfSubscription(const std::string& productId) {
    // Without this early return, an unconfigured product would give 0 less the days passed, a
    // negative number.
    if (!m_gemShopConfigurationProvider->GetConfiguration().Subscriptions.contains(productId))
        return SubscriptionLengthInDays(productId);  // warns, 0
    // Reaches 0 at the reset on which the subscription ends and turns negative after later ones,
    // as there is no lower limit.
    return SubscriptionLengthInDays(productId) - DaysPassedSinceSubscriptionPurchase(productId);
}

bool SubscriptionController::IsDailyRewardAvailable(const std::string& productId) {
    const auto& entry = Entry(productId);
    // The strict comparison allows a claim only if the last one came before the current day's
    // reset. The clock must also be synced, so an unconfirmed time cannot open a reward.
    return IsActive(entry) && entry.SubscriptionLastClaimedDate < GetLastResetTime(m_serverTime->Now()) &&
           m_serverTime->IsSyncedWithServer();
}

void SubscriptionController::HandleSubscriptionCooldown(Player::SubscriptionEntry& entry) {
    // The list order is the precedence: the first handler that accepts the entry is the only one
    // to run.
    for (const auto& handler : m_cooldownHandlers) {
        if (handler->CanHandle(entry)) {
            handler->Handle(entry);
            return;
        }
    }
    m_defaultCooldownHandler->Handle(entry);
}

void SubscriptionController::RunQuestHandler(const std::string& productId) {
    if (m_questHandler) Runtime::Forget(m_questHandler->Handle(productId));
}

bool SubscriptionController::ClaimReward(const std::string& productId) {
    if (!IsDailyRewardAvailable(productId)) {
        Warn("Tried to claim subcription reward when its not available! Please don't do that");
        return false;
    }
    // The claim is stamped before the save, so the stored progress includes it.
    HandleSubscriptionCooldown(Entry(productId));
    RunQuestHandler(productId);
    m_playerDataStorageController->SaveToLocalStorage();
    return true;
}

void SubscriptionController::BuySubscription(const std::string& productId) {
    if (IsSubscriptionActive(productId))
        Warn("Bought subscription when one is already active! (The current subscription will be overrided)");
    auto& entry = Entry(productId);
    // Read once, so both dates come from the same moment.
    const Runtime::DateTime now = m_serverTime->Now();
    entry.SubscriptionBoughtDate = now;
    // A day back is before the latest reset whatever the hour, so the first reward can be
    // collected at once. With a reset at 9, buying on 10 May 10:00 stores 9 May 10:00, earlier
    // than 10 May 09:00.
    entry.SubscriptionLastClaimedDate = now.AddDays(-1);
    RunQuestHandler(productId);
    m_playerDataStorageController->SaveToLocalStorage();
}

// A letter flagged as hidden still shows while the player has it active, and disappears once it
// ends.
bool SubscriptionController::ShouldHideSubscription(const std::string& productId) {
    if (!m_shopLetterSubscriptionController.ShouldHideSubscription(productId)) return false;
    for (const auto& entry : GetActiveSubscriptions())
        if (entry.ProductId == productId) return false;
    return true;
}

GameServer::Common::Models::Rewards::RewardType SubscriptionController::GetSubscriptionRewardType(
    const std::string& productId) {
    auto controller = ::ServiceLocator<Store::IPaymentController>::Service();
    auto product = controller ? controller->GetProduct(productId, std::nullopt) : nullptr;
    // A missing payment controller and an unknown product both end here, with the same warning.
    if (!product) {
        Warn("Product " + productId + " is not exists in PaymentController");
        return static_cast<GameServer::Common::Models::Rewards::RewardType>(-1);
    }
    return product->GetSubscriptionRewardType();
}

}  // namespace Brask::Tezra::Payment::Subscription
