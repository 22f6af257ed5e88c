/*
 * Turns a tournament's event dates and last progress into the dates a player is reminded of: dated
 * texts for local notifications, bare dates for badges. Both walks leave the round, ticket and
 * remaining-time rules to BracketTournamentEventExtensions and add the spans it returns to a
 * single reading of the server time. They hold the progress by reference, so an UpdateProgress
 * between two steps of a walk changes what the later steps see, while dates already computed stay
 * as they were.
 */
#include "events/core/bracket/BracketTournamentEventNotifications.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events {

namespace {
using BracketTournamentEventNotificationsState =
    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;
using BracketTournamentEventNotificationsRounds =
    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions::BracketTournamentExtensions;
}  // namespace

BracketTournamentEventNotifications::BracketTournamentEventNotifications(BracketTournamentEvent event,
                                                                         Progress progress,
                                                                         BracketTournamentNotificationServices services)
    : m_event(std::move(event)), m_bracketTournamentProgress(std::move(progress)), m_services(std::move(services)) {}

// Replaces the progress as a whole; the event and the services stay those given at construction.
void BracketTournamentEventNotifications::UpdateProgress(Progress progress) {
    m_bracketTournamentProgress = std::move(progress);
}

bool BracketTournamentEventNotifications::HasTicketToPlayRun(Runtime::DateTime serverTime) const {
    return BracketTournamentEventExtensions::HasTicketToPlayRun(m_bracketTournamentProgress, serverTime);
}

Runtime::TimeSpan BracketTournamentEventNotifications::GetTimeLeftForNextFreeRun(Runtime::DateTime serverTime) const {
    return BracketTournamentEventExtensions::GetTimeLeftForNextFreeRun(m_bracketTournamentProgress, serverTime);
}

Runtime::TimeSpan BracketTournamentEventNotifications::GetTimeLeftForCurrentTournamentState(
    Runtime::DateTime serverTime) const {
    return BracketTournamentEventExtensions::GetTimeLeftForCurrentTournamentState(m_bracketTournamentProgress, m_event,
                                                                                  serverTime);
}

// The {0} of the pattern becomes the event id. Without a logger nothing is formatted.
void BracketTournamentEventNotifications::Log(const char* pattern) const {
    if (m_services.Logger) m_services.Logger->Log(Runtime::Format(pattern, m_event.Id().ToString()));
}

// Without a localisation adapter the key itself becomes the text, so the notification is still
// yielded.
std::string BracketTournamentEventNotifications::Text(const std::string& key) const {
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

// Yields in code order, not by date: the round's end comes before the reminder one hour earlier,
// so a caller that needs ascending dates has to sort them. serverTime is dereferenced unchecked
// and must not be null.
Runtime::Generator<BracketTournamentEventNotifications::LocalNotification>
BracketTournamentEventNotifications::ExtractLocalNotifications(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::string localPlayerId) const {
    const Runtime::DateTime now = serverTime->Now();
    const Progress& progress = m_bracketTournamentProgress;
    const Runtime::DateTime endOfState = now + GetTimeLeftForCurrentTournamentState(now);
    const Runtime::DateTime graceStart = m_event.EndDate - m_event.GracePeriod;

    // A player who has not signed up gets at most the sign-up reminder; the return below keeps the
    // round, grace and claim dates from them.
    if (!progress.HasSignedUp) {
        // At 10:00 with 5 h of sign-up left, endOfState is 15:00 and the reminder falls at 13:00.
        // With 1.5 h left it would fall at 9:30, already past, and nothing is yielded.
        const Runtime::DateTime signUpCloses = endOfState - Runtime::TimeSpan::FromHours(2);
        if (progress.State == BracketTournamentEventNotificationsState::SignUp && now < signUpCloses) {
            Log("BTE notification: signup for {0}!");
            co_yield LocalNotification(signUpCloses, Text("Bracket-Tournament-Notification-SignUp"));
        }
        co_return;
    }

    if (BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(progress, localPlayerId)) {
        // Strict, so a round with no time left gives neither of the two round notifications.
        if (now < endOfState) {
            const int32_t round = BracketTournamentEventNotificationsRounds::GetRound(progress.State);
            const std::string text = m_services.Localization
                                         ? m_services.Localization->Format("Bracket-Tournament-Notification-RoundOver",
                                                                           {Runtime::FormatArg(std::to_string(round))})
                                         : std::string("Bracket-Tournament-Notification-RoundOver");
            Log("BTE notification: round end for {0}!");
            co_yield LocalNotification(endOfState, text);
            // With 3 h left both round notifications are yielded, 3 h and 2 h from now. With 40
            // minutes left the hour mark is 20 minutes ago and only the round's end is.
            const Runtime::DateTime lastHour = endOfState - Runtime::TimeSpan::FromHours(1);
            if (now < lastHour) {
                Log("BTE notification: round end in 1 hour for {0}!");
                co_yield LocalNotification(lastHour, Text("Bracket-Tournament-Notification-RoundEnd"));
            }
        }
        if (!HasTicketToPlayRun(now)) {
            const Runtime::DateTime freeTry = now + GetTimeLeftForNextFreeRun(now);
            // Only a past date is refused: a remaining time of zero gives a notification dated
            // now.
            if (!(now > freeTry)) {
                Log("BTE notification: free try for {0}!");
                co_yield LocalNotification(freeTry, Text("Bracket-Tournament-Notification-FreeTry"));
            }
        }
    }

    // Once the grace period has begun the walk ends here, which leaves out the claim reminder
    // below as well.
    if (!(now < graceStart)) co_return;
    Log("BTE notification: grace period for {0}!");
    co_yield LocalNotification(graceStart, Text("Bracket-Tournament-Notification-TourneyOver"));

    const Runtime::DateTime claimSoon = m_event.EndDate - Runtime::TimeSpan::FromHours(1);
    // The last test drops the claim reminder when the grace period is an hour or shorter. With 24
    // h of grace it comes 23 h after graceStart; with exactly 1 h both dates are equal and only
    // the grace notification is yielded.
    if (!progress.HasClaimedRewards && now < claimSoon && claimSoon > graceStart) {
        Log("BTE notification: last chance to collect rewards for {0}!");
        co_yield LocalNotification(claimSoon, Text("Bracket-Tournament-Notification-ClaimSoon"));
    }
}

Runtime::Generator<Runtime::DateTime> BracketTournamentEventNotifications::ExtractNotificationBadgeDates(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime) const {
    const Runtime::DateTime now = serverTime->Now();
    const Progress& progress = m_bracketTournamentProgress;
    if (!progress.HasSignedUp) co_return;
    // Asked once per walk; without a callback an empty id goes into the round test.
    const std::string playerId = m_services.PlayerId ? m_services.PlayerId() : std::string();

    if (BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(progress, playerId)) {
        const Runtime::DateTime endOfState = now + GetTimeLeftForCurrentTournamentState(now);
        // Unlike the local notification, equality passes here: a round with no time left still
        // gives a badge dated now.
        if (!(now > endOfState)) {
            Log("BTE notification badge: round end for {0}!");
            co_yield endOfState;
        }
        if (!HasTicketToPlayRun(now)) {
            const Runtime::DateTime freeTry = now + GetTimeLeftForNextFreeRun(now);
            if (!(now > freeTry)) {
                Log("BTE notification badge: free try for {0}!");
                co_yield freeTry;
            }
        }
    }

    const Runtime::DateTime graceStart = m_event.EndDate - m_event.GracePeriod;
    if (now < graceStart) {
        Log("BTE notification badge: grace period for {0}!");
        co_yield graceStart;
    }
}

}  // namespace Brask::Tezra::Events
