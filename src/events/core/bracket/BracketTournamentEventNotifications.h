#pragma once
// One running bracket tournament and its last known progress, from which the
// notification badges and the local notifications of the tournament are
// computed. Both sequences are lazy: they read the server time once when the
// walk starts, and walk this record, which must outlive them.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/ports/events/BracketTournamentEventExtensions.h"
#include "runtime/tasks/Generator.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Events {

// What the record reads besides its event and progress. The player id is
// asked for when a badge walk starts.
struct BracketTournamentNotificationServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    std::function<std::string()> PlayerId;
};

class BracketTournamentEventNotifications final {
public:
    using Progress = BracketTournamentEventExtensions::Progress;
    using LocalNotification = IBracketTournamentController::LocalNotification;

    BracketTournamentEventNotifications(BracketTournamentEvent event, Progress progress,
                                        BracketTournamentNotificationServices services);

    void UpdateProgress(Progress progress);
    const BracketTournamentEvent& Event() const { return m_event; }
    const Progress& BracketTournamentProgress() const { return m_bracketTournamentProgress; }

    bool HasTicketToPlayRun(Runtime::DateTime serverTime) const;
    Runtime::TimeSpan GetTimeLeftForNextFreeRun(Runtime::DateTime serverTime) const;
    Runtime::TimeSpan GetTimeLeftForCurrentTournamentState(Runtime::DateTime serverTime) const;

    // In order: sign-up closing (2 h before its end, only for a player not
    // signed up), round over and round end in 1 hour (a player with a match
    // in the current round), the next free try, the grace period's start and
    // the last hour to claim. Each only while still ahead of now.
    Runtime::Generator<LocalNotification> ExtractLocalNotifications(
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::string localPlayerId) const;
    // Round end and next free try (a signed-up player with a match), then the
    // grace period's start (any signed-up player).
    Runtime::Generator<Runtime::DateTime> ExtractNotificationBadgeDates(
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime) const;

private:
    void Log(const char* pattern) const;
    std::string Text(const std::string& key) const;

    BracketTournamentEvent m_event;
    Progress m_bracketTournamentProgress;
    BracketTournamentNotificationServices m_services;
};

}  // namespace Brask::Tezra::Events
