/*
 * Works out how a balance stands now from its stored timestamps and the resource's reset and
 * recharge rules. Update fetches the resource, then runs Reset and Recharge on the same object.
 * Reset must come first: it leaves its moment in ModifiedAt and empties LastRecharge, and Recharge
 * takes its base from those fields through LastRecharged.
 */
#include "rewards/resources/player_resources/BalanceUpdater.h"

#include <limits>

#include "commons/data_access/ReadOnlyRepositoryExtensions.h"
#include "commons/system/DateTimeProvider.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

Runtime::DateTime PlayerResourceExtensions::LastRecharged(const PlayerResource& playerResource) {
    if (const auto lastRecharge = playerResource.LastRecharge()) return *lastRecharge;
    if (const auto modifiedAt = playerResource.ModifiedAt()) return *modifiedAt;
    return playerResource.CreatedAt();
}

BalanceUpdater::BalanceUpdater(std::shared_ptr<IReadOnlyResourceRepository> resources,
                               std::shared_ptr<Capping::IResourceCapResolver> capResolver)
    : m_resources(std::move(resources)), m_capResolver(std::move(capResolver)) {}

std::shared_ptr<PlayerResource> BalanceUpdater::Update(std::shared_ptr<PlayerResource> playerResource) {
    if (!playerResource) throw Runtime::ArgumentNullException("playerResource");
    const auto resource = ::Brask::Commons::System::DataAccess::ReadOnlyRepositoryExtensions::GetNonNull<Resource>(
        *m_resources, playerResource->ResourceId());
    Reset(*playerResource, resource);
    Recharge(*playerResource, resource);
    return playerResource;
}

void BalanceUpdater::Reset(PlayerResource& playerResource, const std::shared_ptr<Resource>& resource) {
    const Runtime::DateTime lastModified = playerResource.ModifiedAt().value_or(playerResource.CreatedAt());
    const Runtime::DateTime lastReset = m_capResolver->GetLastReset(resource, playerResource.PlayerId());
    // An equal moment counts as already applied. Reset itself stores lastReset in ModifiedAt, so a
    // second update in the same period does not zero the balance again.
    if (lastReset <= lastModified) return;
    playerResource.SetAmount(0);
    playerResource.SetModifiedAt(lastReset);
    // With LastRecharge empty, the base falls back to the ModifiedAt just set; otherwise time
    // before the reset would still earn steps.
    playerResource.SetLastRecharge(std::nullopt);
}

void BalanceUpdater::Recharge(PlayerResource& playerResource, const std::shared_ptr<Resource>& resource) {
    const int64_t rate = resource->RechargeRate;
    // Also keeps the division by rate below from dividing by zero.
    if (rate < 1) return;
    const Runtime::DateTime base = PlayerResourceExtensions::LastRecharged(playerResource);
    const int64_t cap = m_capResolver->GetCap(resource, playerResource.PlayerId());
    const int64_t minutes =
        (::Brask::Commons::System::DateTimeProvider::UtcNow() - base).Ticks() / Runtime::TimeSpan::TicksPerMinute;
    // A full balance keeps its amount, even above the cap, and stops its recharge timer.
    if (cap >= 1 && playerResource.Amount() >= cap) {
        playerResource.SetLastRecharge(std::nullopt);
        return;
    }
    if (minutes < 0) return;
    const int64_t steps = minutes / rate;
    // Advances by whole steps only, so the remainder counts next time: 95 minutes at a rate of 30
    // give 3 steps, and 5 minutes stay open.
    playerResource.SetLastRecharge(base +
                                   Runtime::TimeSpan::FromTicks(rate * steps * Runtime::TimeSpan::TicksPerMinute));
    // A catalogue's recharge amount can be any 64-bit figure: the sum stops
    // at the 64-bit limits rather than wrapping the balance round.
    int64_t gained = 0;
    int64_t newAmount = 0;
    if (__builtin_mul_overflow(resource->RechargeAmount, steps, &gained) ||
        __builtin_add_overflow(playerResource.Amount(), gained, &newAmount)) {
        // steps is not negative here, so the sign of the recharge amount tells which limit was
        // passed.
        newAmount =
            resource->RechargeAmount < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    // A cap of 0 or less means no cap.
    playerResource.SetAmount(cap <= 0 || newAmount < cap ? newAmount : cap);
}

}  // namespace Brask::Game::Commons::Resources::PlayerResources
