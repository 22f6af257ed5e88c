/*
 * Prices a player's next purchase from a cost table and keeps the purchase count in the cache. A
 * purchase takes two calls: GetAndReserveNextCost locks the key, reads the count and returns a
 * price with a token, and IncrementPurchaseCountAndUnlock later raises the count and gives the
 * token back. Both calls must use the same player and key, since the cache keys are built from
 * them.
 */
#include "rewards/resources/exchange/CostTableService.h"

#include "commons/data_access/ReadOnlyRepositoryExtensions.h"
#include "commons/net/ForbiddenException.h"
#include "commons/system/DateTimeExtensions.h"
#include "commons/system/GuidProvider.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Format.h"

namespace Brask::Game::Commons::Resources::Exchange {

using ::Brask::Tezra::Backend::Profiles::PlayerProfile;
using ::Brask::Tezra::Backend::Profiles::PlayerProfileExtensions;

CostTableService::CostTableService(
    std::shared_ptr<::Brask::Commons::System::Caching::ICache> costCache,
    std::shared_ptr<::Brask::Tezra::Backend::Profiles::IPlayerProfileRepository> profiles)
    : m_costCache(std::move(costCache)),
      m_profiles(std::move(profiles)),
      m_lockExpiry(Runtime::TimeSpan::FromSeconds(10)) {}

// The key comes before the player, the reverse of the parameter order: key "A:B" gives
// "Cost:Count:A:B:" followed by the player's id.
std::string CostTableService::CountKey(Runtime::Guid playerId, const std::string& key) {
    return Runtime::Format("Cost:Count:{0}:{1}", key, playerId);
}

std::string CostTableService::LockKey(Runtime::Guid playerId, const std::string& key) {
    return Runtime::Format("Cost:Lock:{0}:{1}", key, playerId);
}

int32_t CostTableService::GetCurrentCount(Runtime::Guid playerId, const std::string& key) {
    return m_costCache->Get<int32_t>(CountKey(playerId, key));
}

CostReservation CostTableService::GetAndReserveNextCost(const CostTable& table, Runtime::Guid playerId,
                                                        const std::string& key) {
    std::string token = ::Brask::Commons::System::GuidProvider::NewGuid().ToString();
    // The lock comes before the count is read, so two overlapping purchases under one key cannot
    // both be priced from the same count. An exception after this point leaves the lock to its
    // expiry.
    if (!m_costCache->Lock(LockKey(playerId, key), token, m_lockExpiry))
        throw Runtime::InvalidOperationException("Reservation already initiated");
    const int32_t purchasesMade = GetCurrentCount(playerId, key);
    const int32_t price = GetNextAmount(table, purchasesMade);
    return CostReservation{purchasesMade + 1, ResourceQuantity{table.ResourceId, price}, std::move(token)};
}

// With amounts 10, 20, 30, a count of 0 gives 10 and 2 gives 30; a count of 3 gives 30 again if
// purchases are infinite and is refused otherwise.
int32_t CostTableService::GetNextAmount(const CostTable& table, int32_t purchasesMade) {
    // Signed, so that a negative count compares as negative and not as a huge unsigned number.
    const auto count = static_cast<int64_t>(table.Amounts.size());
    if (purchasesMade >= count && !table.AllowInfinitePurchases)
        throw ::Brask::Commons::System::Security::ForbiddenException("No more purchases allowed");
    // Guards back() below, which is undefined on an empty vector. A finite empty table is already
    // refused above, even at count 0.
    if (table.Amounts.empty()) throw Runtime::InvalidOperationException("Sequence contains no elements");
    if (purchasesMade < 0 || purchasesMade >= count) return table.Amounts.back();
    return table.Amounts[static_cast<size_t>(purchasesMade)];
}

Runtime::TimeSpan CostTableService::TimeUntilLocalMidnight(Runtime::Guid playerId) {
    const auto player = ::Brask::Commons::System::DataAccess::ReadOnlyRepositoryExtensions::GetNonNull<PlayerProfile>(
        *m_profiles, playerId);
    return ::Brask::Commons::System::DateTimeExtensions::TimeUntilMidnight(
        PlayerProfileExtensions::GetLocalTime(player));
}

void CostTableService::IncrementPurchaseCountAndUnlock(const std::string& reservationToken, Runtime::Guid playerId,
                                                       const std::string& key) {
    // The lifetime is worked out first, so a missing profile raises before the count or the lock
    // is touched.
    IncrementPurchaseCountAndUnlock(reservationToken, playerId, key, TimeUntilLocalMidnight(playerId));
}

void CostTableService::IncrementPurchaseCountAndUnlock(const std::string& reservationToken, Runtime::Guid playerId,
                                                       const std::string& key, Runtime::TimeSpan countLifetime) {
    // The count rises before the lock goes; in the other order a new reservation could read the
    // old count and get the same price again.
    m_costCache->Increment(CountKey(playerId, key), ::Brask::Commons::System::Caching::CacheExpiration(countLifetime));
    m_costCache->Release(LockKey(playerId, key), reservationToken);
}

}  // namespace Brask::Game::Commons::Resources::Exchange
