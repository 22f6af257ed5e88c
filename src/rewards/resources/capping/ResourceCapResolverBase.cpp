/*
 * Derives a player's cap and last reset from the resource record and the profile that GetPlayer
 * supplies. Both methods settle the cases that need no profile first, so GetPlayer is called only
 * when the level or the local time matters.
 */
#include "rewards/resources/capping/ResourceCapResolverBase.h"

#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Game::Commons::Resources::Capping {

using ::Brask::Tezra::Backend::Profiles::PlayerProfileExtensions;

int64_t ResourceCapResolverBase::GetCap(const std::shared_ptr<Resource>& resource, Runtime::Guid playerId) {
    if (!resource) throw Runtime::ArgumentNullException("resource");
    if (resource->DefaultCap <= 0) return 0;
    const auto player = GetPlayer(playerId);
    if (!player) throw Runtime::ArgumentNullException("player");
    // A DefaultCap of 100 at Level 7 gives 107.
    return resource->DefaultCap + player->Level;
}

Runtime::DateTime ResourceCapResolverBase::GetLastReset(const std::shared_ptr<Resource>& resource,
                                                        Runtime::Guid playerId) {
    if (!resource) throw Runtime::ArgumentNullException("resource");
    if (!resource->ResetRate || !resource->ResetRate->Periodicity) return Runtime::DateTime::MinValue();
    const auto player = GetPlayer(playerId);
    const Runtime::DateTime local = PlayerProfileExtensions::GetLocalTime(player);
    Runtime::DateTime boundary;
    switch (*resource->ResetRate->Periodicity) {
        case ResourceResetPeriodicity::Monthly:
            boundary = Runtime::DateTime(local.Year(), local.Month(), 1, Runtime::DateTimeKind::Utc);
            break;
        case ResourceResetPeriodicity::Daily:
            // The boundary is still the player's local clock time here; the Utc kind is only a
            // label until the offset is taken off below.
            boundary = Runtime::DateTime::SpecifyKind(local.Date(), Runtime::DateTimeKind::Utc);
            break;
        case ResourceResetPeriodicity::Hourly:
            boundary = Runtime::DateTime(local.Year(), local.Month(), local.Day(), local.Hour(), 0, 0,
                                         Runtime::DateTimeKind::Utc);
            break;
        default:
            throw Runtime::NotSupportedException("The reset periodicity is not supported");
    }
    // UtcOffset counts minutes ahead of UTC. With an offset of 120 and a local time of 01:30, the
    // daily boundary is local midnight, which becomes 22:00 UTC on the previous day.
    return boundary - Runtime::TimeSpan::FromMinutes(static_cast<double>(player->UtcOffset));
}

}  // namespace Brask::Game::Commons::Resources::Capping
