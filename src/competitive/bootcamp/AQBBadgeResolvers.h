#pragma once
// The bootcamp's notification badges: the entry button's and the free play's.
//
// Main thread only.

#include <functional>
#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;
class IAQBFreePlayController;

// Shows while the server marks the tournament actionable; otherwise, outside the season's grace
// period, while a free match is available. Never without the player record or the bootcamp unlocked.
class EnterAQBBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    struct Services {
        // The game-server player record exists and the bootcamp feature is unlocked there.
        std::function<bool()> IsBootcampUnlocked;
        std::function<bool()> IsFreeMatchConsumable;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<IScoreTournamentController> Controller;
    };

    // ArgumentNullException for a missing service.
    explicit EnterAQBBadgeResolver(Services services);

    Runtime::Task<bool> GetNotificationState() override;

private:
    bool State() const;

    Services m_services;
};

class AQBFreePlayBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // ArgumentNullException without a controller.
    explicit AQBFreePlayBadgeResolver(std::shared_ptr<IAQBFreePlayController> freePlay);

    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<IAQBFreePlayController> m_freePlay;
};

}  // namespace Brask::Tezra::ScoreTournament
