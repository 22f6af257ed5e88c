#pragma once
// The per-player purchase counts of the exchange offers and the locks that
// reserve the next price, in the key-value cache. A count expires at the
// player's next local midnight; a reservation lock lives 10 seconds unless
// the purchase completes first and releases it.
//
// Threads: no state of its own; the cache serialises the locks.

#include <cstdint>
#include <memory>
#include <string>

#include "backend/profiles/PlayerProfile.h"
#include "commons/caching/ICache.h"
#include "rewards/resources/exchange/ExchangeRecords.h"
#include "runtime/Guid.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Game::Commons::Resources::Exchange {

class CostTableService {
public:
    CostTableService(std::shared_ptr<::Brask::Commons::System::Caching::ICache> costCache,
                     std::shared_ptr<::Brask::Tezra::Backend::Profiles::IPlayerProfileRepository> profiles);
    virtual ~CostTableService() = default;

    // "Cost:Count:<key>:<player>" and "Cost:Lock:<key>:<player>".
    static std::string CountKey(Runtime::Guid playerId, const std::string& key);
    static std::string LockKey(Runtime::Guid playerId, const std::string& key);

    // Purchases counted today.
    virtual int32_t GetCurrentCount(Runtime::Guid playerId, const std::string& key);
    // Takes the lock under a new token and prices the next purchase.
    // InvalidOperationException "Reservation already initiated" while another
    // token holds the lock; ForbiddenException "No more purchases allowed"
    // for an exhausted finite table (the lock then lapses).
    virtual CostReservation GetAndReserveNextCost(const CostTable& table, Runtime::Guid playerId,
                                                  const std::string& key);
    // Counts the purchase (expiring at the player's next local midnight) and
    // releases the lock. A missing profile raises ItemNotFoundException.
    virtual void IncrementPurchaseCountAndUnlock(const std::string& reservationToken, Runtime::Guid playerId,
                                                 const std::string& key);
    // The same with the count's lifetime already known.
    void IncrementPurchaseCountAndUnlock(const std::string& reservationToken, Runtime::Guid playerId,
                                         const std::string& key, Runtime::TimeSpan countLifetime);
    // The time from the player's local now to the next local midnight. A
    // missing profile raises ItemNotFoundException.
    Runtime::TimeSpan TimeUntilLocalMidnight(Runtime::Guid playerId);

    // The price at index purchasesMade, the last one beyond the end.
    static int32_t GetNextAmount(const CostTable& table, int32_t purchasesMade);

private:
    std::shared_ptr<::Brask::Commons::System::Caching::ICache> m_costCache;
    std::shared_ptr<::Brask::Tezra::Backend::Profiles::IPlayerProfileRepository> m_profiles;
    const Runtime::TimeSpan m_lockExpiry;
};

}  // namespace Brask::Game::Commons::Resources::Exchange
