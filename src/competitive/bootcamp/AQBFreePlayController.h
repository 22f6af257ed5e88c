#pragma once
// The bootcamp's free and ad-funded plays. The first play of a tournament (no leaderboard entry
// yet) is always free; later ones wait for the free-usage cooldown, or for an ad play.
// The free-usage and ad-usage state live in the player document; this holds none of its own.
//
// Main thread only.

#include <functional>
#include <memory>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class IAQBFreePlayController {
public:
    virtual ~IAQBFreePlayController() = default;
    virtual bool HasFreePlayAvailable() = 0;
    virtual void ConsumeFreePlay() = 0;
    virtual bool IsWatchAdPlayAvailable() = 0;
    virtual void ConsumeAdWatchEntry() = 0;
};

class AQBFreePlayController final : public IAQBFreePlayController {
public:
    // The free usage of the bootcamp match and the ad usage of the bootcamp play, and the player
    // document's cloud sync.
    struct Services {
        std::function<bool()> IsFreeMatchConsumable;
        std::function<Runtime::DateTime()> TimeOfNextFreeMatch;
        std::function<void()> ConsumeFreeMatch;
        std::function<bool()> IsAdPlayConsumable;
        std::function<void()> ConsumeAdPlay;
        std::function<void()> StartCloudSync;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<IScoreTournamentController> Controller;
    };

    // ArgumentNullException for a missing service.
    explicit AQBFreePlayController(Services services);

    bool HasFreePlayAvailable() override;
    // Without a leaderboard entry the ad usage is spent too, so the ad cooldown restarts.
    void ConsumeFreePlay() override;
    bool IsWatchAdPlayAvailable() override;
    void ConsumeAdWatchEntry() override;
    // The time to the next free match, never more than the time left in the season.
    Runtime::TimeSpan TimeUntilNextFreePlay(Runtime::DateTime endSeasonTime);

private:
    bool HasLeaderboardEntry() const;

    Services m_services;
};

}  // namespace Brask::Tezra::ScoreTournament
