/*
 * Keeps one expiry stamp and answers every question about infinite hearts from it. Activation
 * picks a start, writes the new stamp, saves, then reports, in that order, so the save includes
 * the stamp. IsActive and GetRemainingActivationDuration both go through
 * GetLastActivationExpireTime and compare with m_serverTime, and reads as well as writes reach the
 * stamp through Progress(), so no copy is cached here. The two provider classes at the top look
 * their services up in the service locator on each call.
 */
#include "progression/infinite_hearts/InfiniteHeartController.h"

#include <utility>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Progression {

namespace {
constexpr const char* ResourceName = "InfiniteHearts";
constexpr const char* EventName = "resource_gained";
}  // namespace

std::shared_ptr<InfiniteHeartProgress> InfiniteHeartDataProvider::Get() {
    std::shared_ptr<Player::IPlayerDataProvider> playerData = ::ServiceLocator<Player::IPlayerDataProvider>::Service();
    // An absent provider raises here, whereas the storage provider below passes a null on and
    // leaves the test to its caller.
    if (!playerData) throw Runtime::InvalidOperationException("No player data provider is set.");
    return std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::PlayerProgress>>(
        std::move(playerData));
}

std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> InfiniteHeartDataStorageProvider::Get() {
    return ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service();
}

InfiniteHeartController::InfiniteHeartController(std::shared_ptr<IInfiniteHeartDataProvider> dataProvider,
                                                 std::shared_ptr<IInfiniteHeartDataStorageProvider> storageProvider,
                                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                 std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                                 std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                                 std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
    : m_infiniteHeartDataProvider(std::move(dataProvider)),
      m_infiniteHeartDataStorageProvider(std::move(storageProvider)),
      m_serverTime(std::move(serverTime)),
      m_logger(std::move(logger)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_sessionAnalytics(std::move(sessionAnalytics)) {
    // The members are tested, not the parameters, which were moved from in the initialiser list
    // and are null by now. Only these three are required: later code dereferences them untested,
    // while the analytics members are tested at each use.
    if (!m_infiniteHeartDataProvider) throw Runtime::ArgumentNullException("dataProvider");
    if (!m_infiniteHeartDataStorageProvider) throw Runtime::ArgumentNullException("storageProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// Resolves the progress section anew on each call. A null provider and a null section end in the
// same exception, so callers may dereference the result without a test.
std::shared_ptr<Player::PlayerProgress> InfiniteHeartController::Progress() {
    std::shared_ptr<InfiniteHeartProgress> provider = m_infiniteHeartDataProvider->Get();
    std::shared_ptr<Player::PlayerProgress> progress = provider ? provider->Value() : nullptr;
    if (!progress) throw Runtime::InvalidOperationException("The player document has no progress section.");
    return progress;
}

void InfiniteHeartController::ActivateInfiniteHearts(int32_t durationInMinutes, const std::string& source,
                                                     const std::string& productId) {
    if (durationInMinutes < 1) throw Runtime::ArgumentException("Duration must be positive!", "durationInMinutes");
    // With a period running until 12:30, buying 60 minutes at 12:00 gives an expiry of 13:30, so
    // the remaining half hour is kept. Had the old period ended at 11:00, the start would be 12:00
    // and the expiry 13:00.
    const Runtime::DateTime start = IsActive() ? GetLastActivationExpireTime() : m_serverTime->Now();
    const Runtime::DateTime expiry = start.AddMinutes(durationInMinutes);
    Progress()->InfiniteEnergyEndTimestamp = Backend::PellickServerTime::ToString(expiry);
    // Without a storage controller the new stamp still counts in the progress section and the
    // event is still sent; just the local save is skipped.
    if (auto storage = m_infiniteHeartDataStorageProvider->Get()) storage->SaveToLocalStorage();
    SendAnalyticsEvent(source, productId, ResourceName, durationInMinutes, 1);
}

Runtime::DateTime InfiniteHeartController::GetLastActivationExpireTime() {
    const std::optional<std::string>& stored = Progress()->InfiniteEnergyEndTimestamp;
    // No stamp maps to the minimum date, which is not later than the server time, so IsActive
    // needs no case of its own for a player who never activated.
    if (!stored) return Runtime::DateTime::MinValue();
    return Backend::PellickServerTime::SafeParse(stored);
}

// The comparison is strict: at the exact moment of expiry the hearts are already inactive.
bool InfiniteHeartController::IsActive() { return GetLastActivationExpireTime() > m_serverTime->Now(); }

Runtime::TimeSpan InfiniteHeartController::GetRemainingActivationDuration() {
    const Runtime::DateTime expiry = GetLastActivationExpireTime();
    // The clock is read once, so the test and the subtraction use the same instant. With two reads
    // the expiry could fall between them and the result turn negative.
    const Runtime::DateTime now = m_serverTime->Now();
    if (expiry == Runtime::DateTime::MinValue() || !(expiry > now)) return Runtime::TimeSpan();
    return expiry - now;
}

void InfiniteHeartController::SendAnalyticsEvent(const std::string& source, const std::string& productId,
                                                 const std::string& resourceName, int32_t durationInMinutes,
                                                 int32_t deltaPoints) {
    Analytics::AnalyticsFields fields;
    fields.Set("details", resourceName);
    fields.Set("source", source);
    // Reported in seconds, so 30 minutes goes out as "1800". The widening to 64 bits comes before
    // the multiplication because a 32-bit product would overflow above 35791394 minutes.
    fields.Set("description", std::to_string(static_cast<int64_t>(durationInMinutes) * 60));
    fields.Set("delta_points", std::to_string(deltaPoints));
    fields.Set("iap_product_id", productId);
    // Both calls are handed the fields before LogEvent, which takes them last. Each of the three
    // services is optional on its own, so a null one skips just its own step.
    if (m_playerStateAnalytics) m_playerStateAnalytics->SetPlayerState(fields);
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    if (m_logger) m_logger->LogEvent(EventName, fields);
}

}  // namespace Brask::Tezra::Progression
