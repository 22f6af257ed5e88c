/*
 * Reads an event's local-leaderboard settings in two steps: the event's kind is tested first, and
 * only then is its configuration fetched and cast to the interface that exposes the board.
 */
#include "server/model/events/leaderboards/LeaderboardHelper.h"

#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

bool LeaderboardHelper::TryGetLeaderboardConfiguration(const Events::Event& e,
                                                       std::optional<Events::LocalLeaderboardConfiguration>& config) {
    // Cleared first, so that a value from an earlier call cannot survive the early return.
    config.reset();
    if (!e.Is<Events::IEventLocalLeaderboardConfiguration>()) return false;
    const std::shared_ptr<Events::IEventConfiguration> configuration =
        e.ToEvent<Events::IEventConfiguration>().Configuration();
    // Null for a null configuration or one without the interface; config then stays empty.
    const auto* leaderboard = dynamic_cast<const Events::IEventLocalLeaderboardConfiguration*>(configuration.get());
    if (leaderboard != nullptr) config = leaderboard->Leaderboard();
    return config.has_value();
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards
