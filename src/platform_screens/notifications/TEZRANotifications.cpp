/*
 * Schedules and cancels the device's local notifications through a replaceable service.
 * Cloud-configured notifications are scheduled on pause, per-kind entries get a trigger date from
 * the game's sources, and bracket tournament and server lists arrive as UTC date and message
 * pairs. ScheduleLocalNotification drops dates already past, records the rest and hands them to
 * the service. Cancelling goes kind by kind and empties that record. Init installs the service and
 * the cloud list, so it comes before any scheduling that should reach the device.
 */
#include "platform_screens/notifications/TEZRANotifications.h"

#include <array>

#include "backend/PellickServerTime.h"
#include "backend/config/VersionInformation.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "engine/Debug.h"
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Notifications {

using Frameworks::Localization::LocalizationStore;
using Runtime::DateTime;
using Runtime::DateTimeKind;

namespace {

// Cancelling works by kind, so a kind that is scheduled but not listed here would survive
// RemoveScheduledNotifications. The size is written out: a new entry needs 17, and a size larger
// than the list would leave null pointers at the end.
constexpr std::array<const char*, 16> kCancelledKinds = {
    NotificationId::ARENA_TICKET_AVAILABLE,
    NotificationId::ARENA_TOURNAMENT_ENDING,
    NotificationId::ARENA_TOURNAMENT_START,
    NotificationId::DAILY_CHALLENGE_REFRESH,
    NotificationId::DAILY_GEM_LETTER,
    NotificationId::DAILY_QUEST_REFRESH,
    NotificationId::FREE_GACHA,
    NotificationId::LIVES_REFILLED,
    NotificationId::NUDGE,
    NotificationId::TOWER_OF_FORTUNE,
    NotificationId::STARVING_HATCHLING,
    NotificationId::BRACKET_TOURNAMENT,
    NotificationId::SERVER_LOCAL_NOTIFICATION,
    NotificationId::DAILY_LOGIN_BONUS,
    NotificationId::SAGA_ENERGY_FULL,
    TEZRANotifications::CustomNotificationId,
};

// Stands in wherever a source has no time to give, so callers always get a date to compare.
DateTime FallbackDate() { return Backend::PellickServerTime::BraskDefaultTime(); }

// The kinds whose trigger is the server clock's local now.
bool TriggersAtNow(const std::string& type) {
    // Shared by GetTriggerDateForNotification, which returns the present for these kinds, and
    // ScheduleAnyNotifications, which exempts them from its past check. The two must agree, or
    // these kinds would never be scheduled.
    return type == NotificationId::ARENA_TOURNAMENT_START || type == NotificationId::NUDGE;
}

}  // namespace

// The service starts as the null implementation, so m_service can be called before Init has run.
TEZRANotifications::TEZRANotifications(
    std::shared_ptr<Notifications::ServerLocalNotificationProvider> serverLocalNotificationProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<INotificationSources> sources)
    : m_serverLocalNotificationProvider(std::move(serverLocalNotificationProvider)),
      m_serverTime(std::move(serverTime)),
      m_sources(std::move(sources)),
      m_service(std::make_shared<NotificationServiceNullImpl>()) {}

void TEZRANotifications::Initialize(int32_t sessionCount, const Configuration::TweakDataConfiguration& tweakData,
                                    const Commons::Vantor::IVersionInformation& serverVersion,
                                    const Commons::Vantor::IClientVersionInformation& clientVersion) {
    ShouldEnableNotifications(sessionCount, tweakData, serverVersion, clientVersion);
    // While this is false, HandleApplicationPause returns at once and neither schedules nor
    // cancels.
    m_enabled = false;
}

bool TEZRANotifications::ShouldEnableNotifications(int32_t sessionCount,
                                                   const Configuration::TweakDataConfiguration& tweakData,
                                                   const Commons::Vantor::IVersionInformation& serverVersion,
                                                   const Commons::Vantor::IClientVersionInformation& clientVersion) {
    if (sessionCount >= tweakData.EnableNotificationsSessionCountIos && tweakData.UseForceUpdate) {
        // The answer does not turn notifications on in this client.
        IsNewerVersionAvailable(serverVersion, clientVersion);
    }
    return false;
}

bool TEZRANotifications::IsNewerVersionAvailable(const Commons::Vantor::IVersionInformation& serverVersion,
                                                 const Commons::Vantor::IClientVersionInformation& clientVersion) {
    return Commons::Vantor::VersionInformation::IsNewerVersionAvailable(
        clientVersion.AppVersion(), serverVersion.ServerVersionInformation().LatestVersion);
}

void TEZRANotifications::Init(const Configuration::TweakDataConfiguration& tweakData,
                              std::shared_ptr<INotificationServiceImp> service) {
    m_notifications.clear();
    // A null argument becomes the null implementation, which keeps m_service non-null for the
    // unchecked calls elsewhere. The swap precedes the cancelling below, so the new service is the
    // one told to cancel, not the one it replaces.
    m_service = service ? std::move(service) : std::make_shared<NotificationServiceNullImpl>();
    m_scheduledNotifications.clear();
    m_customNotifications = tweakData.CloudNotifications;
    RemoveScheduledNotifications();
}

void TEZRANotifications::HandleApplicationPause(bool paused) {
    if (!m_enabled) return;
    if (paused) {
        ScheduleCustomNotifications();
    } else {
        // Resuming cancels every kind in kCancelledKinds, whereas pausing adds only the custom
        // notifications.
        RemoveScheduledNotifications();
    }
}

void TEZRANotifications::RemoveScheduledNotifications() {
    for (const char* kind : kCancelledKinds) m_service->RemoveScheduledLocalNotifications(kind);
    m_scheduledNotifications.clear();
}

void TEZRANotifications::ScheduleCustomNotifications() {
    if (!m_customNotifications) return;
    const bool ios = m_sources && m_sources->RunningOnIos();
    for (const auto& notification : *m_customNotifications) {
        // On iOS everything except Android-only entries passes. Elsewhere, and when there are no
        // sources, the enumerator's numeric value decides, so reordering PlatformAvailability or
        // adding a value of 2 or more changes what passes here.
        const bool allowed = ios ? notification.Platform != Bootstrap::PlatformAvailability::Android
                                 : static_cast<int32_t>(notification.Platform) < 2;
        if (!allowed) continue;
        DateTime fireDate = notification.NotificationTime;
        // Only dates marked UTC are converted; any other kind is taken to be device local time
        // already, which is the clock ScheduleLocalNotification compares against.
        if (fireDate.Kind() == DateTimeKind::Utc) {
            fireDate = m_sources ? m_sources->DeviceUtcToLocal(fireDate) : fireDate.ToLocalTime();
        }
        const std::string text = LocalizationStore::Get(notification.LocalizationKey, true);
        if (notification.AdjustForQuietHours) {
            ScheduleLocalNotificationAndAdjustForQuietHours(CustomNotificationId, fireDate, text);
        } else {
            ScheduleLocalNotification(CustomNotificationId, fireDate, text);
        }
    }
}

void TEZRANotifications::ScheduleAnyNotifications(const std::string& type) {
    // A copy: handing over never changes the list, but a service may call back into it.
    const auto notifications = m_notifications;
    for (const auto& notification : notifications) {
        if (notification.Id != type || !notification.Enabled) continue;
        // The trigger depends on the type alone, so several entries with the same Id share it and
        // differ by their own delay and resend settings.
        const DateTime trigger = GetTriggerDateForNotification(type);
        // A feature's time that has come already ends the call. A kind whose trigger is the
        // present itself counts from now (its delay puts it in the future), since read against
        // the clock a moment later it would never be later than now.
        if (!TriggersAtNow(type) && trigger <= m_serverTime->LocalNow()) return;
        if (!notification.AdjustForQuietHours) {
            // Each resend builds on the previous time. With a trigger at 12:00, a delay of 10, a
            // gap of 30 and TimesToResend 2, the times are 12:10, 12:40 and 13:10. A negative
            // delay fires ahead of the trigger.
            DateTime time = trigger.AddMinutes(notification.DelayInMinutes);
            ScheduleLocalNotification(notification.Id, time, GetFormattedNotificationText(notification, time, 0));
            for (int32_t k = 1; k <= notification.TimesToResend; ++k) {
                time = time.AddMinutes(notification.MinutesBetweenResend);
                ScheduleLocalNotification(notification.Id, time, GetFormattedNotificationText(notification, time, k));
            }
        } else {
            // The trigger is moved out of quiet hours before the delay is added, so the delay
            // counts from the moved time. Adding it can land in quiet hours again, hence the
            // adjusting call for each send. Resend gaps count from `time` itself, not from any
            // date that call may choose.
            DateTime time = AdjustForQuietHours(trigger).AddMinutes(notification.DelayInMinutes);
            ScheduleLocalNotificationAndAdjustForQuietHours(notification.Id, time,
                                                            GetFormattedNotificationText(notification, time, 0));
            for (int32_t k = 0; k < notification.TimesToResend; ++k) {
                time = time.AddMinutes(notification.MinutesBetweenResend);
                ScheduleLocalNotificationAndAdjustForQuietHours(notification.Id, time,
                                                                GetFormattedNotificationText(notification, time, 0));
            }
        }
    }
}

void TEZRANotifications::ScheduleSagaEnergyNotifications() {
    if (m_sources && m_sources->SagaEnergyEnabledAndBelowMax())
        ScheduleAnyNotifications(NotificationId::SAGA_ENERGY_FULL);
}

void TEZRANotifications::ScheduleBracketTournamentNotifications() {
    // The sources produce the list itself here, so without them there is nothing to walk.
    if (!m_sources) return;
    CheckForQuietHoursAndTrySchedule(m_sources->BracketTournamentNotifications(), NotificationId::BRACKET_TOURNAMENT);
}

void TEZRANotifications::ScheduleServerLocalNotifications() {
    if (!m_serverLocalNotificationProvider) return;
    // The lambda holds its own shared pointer because the generator calls it later, during the
    // walk. Without sources every announcement is empty, and the provider skips empty ones.
    auto sources = m_sources;
    CheckForQuietHoursAndTrySchedule(
        m_serverLocalNotificationProvider->GetNotificationsToSchedule(
            m_serverTime,
            [sources](int32_t eventType) { return sources ? sources->EventAnnouncement(eventType) : ""; }),
        NotificationId::SERVER_LOCAL_NOTIFICATION);
}

void TEZRANotifications::CheckForQuietHoursAndTrySchedule(Runtime::Generator<LocalNotification> notificationsToSchedule,
                                                          const std::string& notificationSource) {
    for (const auto& [utcFireDate, message] : notificationsToSchedule) {
        // The pair's date is UTC. SpecifyKind only labels the converted value as local and does
        // not shift it again.
        const DateTime local = DateTime::SpecifyKind(m_serverTime->UtcToLocal(utcFireDate), DateTimeKind::Local);
        // A date in quiet hours is dropped here, not moved to the morning as AdjustForQuietHours
        // would do.
        if (DateOccursOutsideOfQuietHours(local)) {
            ScheduleLocalNotification(notificationSource, local, message);
        } else {
            Engine::Debug::Log(Runtime::Format("{0} notification skipped for quiet hours: {1} {2}", notificationSource,
                                               local.ToString(), message));
        }
    }
}

void TEZRANotifications::ScheduleLocalNotification(const std::string& type, DateTime fireDate,
                                                   const std::string& message) {
    // This is the device's clock, while trigger dates are worked out from the server's. A date
    // equal to now still goes through; only earlier ones are dropped.
    const DateTime now = m_sources ? m_sources->DeviceLocalNow() : DateTime::Now();
    if (fireDate < now) return;
    m_scheduledNotifications.emplace_back(type, fireDate);
    m_service->ScheduleLocalNotification(type, fireDate, message);
}

// For source times given in UTC. Sources that already answer in local time must bypass this, or
// the offset would be applied twice.
DateTime TEZRANotifications::Converted(std::optional<DateTime> utc) const {
    if (!utc) return FallbackDate();
    return DateTime::SpecifyKind(m_serverTime->UtcToLocal(*utc), DateTimeKind::Local);
}

DateTime TEZRANotifications::GetTriggerDateForNotification(const std::string& type) {
    // Comes before the sources check, so these kinds get a trigger even without sources.
    if (TriggersAtNow(type)) return m_serverTime->LocalNow();
    if (!m_sources) return FallbackDate();
    if (type == NotificationId::DAILY_CHALLENGE_REFRESH) return Converted(m_sources->NextDailyChallengeActivation());
    if (type == NotificationId::DAILY_GEM_LETTER) {
        // Used unconverted, as the question is asked in server local time; EnergyFullyReplenished
        // below is likewise taken as local.
        return m_sources->NextSubscriptionResetAfter(m_serverTime->LocalNow()).value_or(FallbackDate());
    }
    if (type == NotificationId::FREE_GACHA) return Converted(m_sources->NextFreeGacha());
    if (type == NotificationId::LIVES_REFILLED) return m_sources->EnergyFullyReplenished().value_or(FallbackDate());
    if (type == NotificationId::TOWER_OF_FORTUNE) {
        const auto untilOpen = m_sources->TimeUntilTowerOpens();
        if (!untilOpen) return FallbackDate();
        // The source gives a duration, so it is added to the server's Now() to form the UTC time
        // that Converted expects.
        return Converted(m_serverTime->Now() + *untilOpen);
    }
    if (type == NotificationId::STARVING_HATCHLING) return Converted(m_sources->PetDyingTime());
    if (type == NotificationId::SAGA_ENERGY_FULL) return Converted(m_sources->SagaEnergyFullyReplenished());
    // Kinds without a branch above, such as DAILY_QUEST_REFRESH, end up here.
    return FallbackDate();
}

std::string TEZRANotifications::GetFormattedNotificationText(const Configuration::ScheduledNotification& notification,
                                                             DateTime, int32_t timesResent) {
    if (notification.Id == NotificationId::NUDGE) {
        const int32_t levels = m_sources ? m_sources->NumUnlockedLevels() : 0;
        return LocalizationStore::Format(notification.Text, {levels});
    }
    if (notification.Id == NotificationId::DAILY_CHALLENGE_REFRESH) {
        return LocalizationStore::Format(notification.Text, {LocalizationStore::Get("Daily-Challenge", true)});
    }
    if (notification.Id == NotificationId::ARENA_TOURNAMENT_ENDING) {
        // Gives the time left at this send, from a delay that is negative for reminders ahead of
        // the end. With a delay of -180, a gap of 60 and one resend, 180 - 60 leaves 120 minutes,
        // shown as 2 hours. Converting to double before multiplying avoids integer overflow.
        const auto span = Runtime::TimeSpan::FromMinutes(-static_cast<double>(notification.DelayInMinutes) -
                                                         static_cast<double>(timesResent) *
                                                             static_cast<double>(notification.MinutesBetweenResend));
        return LocalizationStore::Format(notification.Text, {span.Hours()});
    }
    return LocalizationStore::Get(notification.Text, true);
}

DateTime TEZRANotifications::AdjustForQuietHours(DateTime proposedFireDate) {
    if (DateOccursOutsideOfQuietHours(proposedFireDate)) return proposedFireDate;
    return FirstUpcomingTimePointWithHour(proposedFireDate, EARLIEST_OK_HOUR);
}

bool TEZRANotifications::DateOccursOutsideOfQuietHours(DateTime date) {
    // The earliest hour is allowed and the latest is not. Both tests must hold on the same day, so
    // the allowed window cannot run past midnight.
    return date.Hour() >= EARLIEST_OK_HOUR && date.Hour() < LATEST_OK_HOUR;
}

DateTime TEZRANotifications::FirstUpcomingTimePointWithHour(DateTime fireTime, int32_t hour) {
    DateTime candidate = fireTime.Date().AddHours(hour);
    // The result is strictly later than fireTime. For hour 9, 03:00 gives 09:00 the same day,
    // while 22:30 gives 09:00 the next day, and so does 09:00 exactly. AddDays also carries over
    // month ends.
    if (candidate <= fireTime) candidate = candidate.AddDays(1);
    return candidate;
}

}  // namespace Brask::Tezra::Notifications
