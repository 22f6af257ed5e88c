#pragma once
// The game's local notification scheduler: a fixed set of kinds, each with a fire date taken from
// the feature that owns it, texts formatted from localisation keys, quiet hours (nothing fires
// from 21:00 to 08:59 local time), custom notifications from the tuning data and the game
// server's notifications. Everything ends at a platform notification service.
//
// This client starts with the scheduler disabled: the enable decision answers false and the
// service is the null one, so nothing reaches a device. The rules are all here all the same.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ports/platform/Notifications.h"
#include "player/config/TuningRecords.h"
#include "runtime/tasks/Generator.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Vantor {
class IVersionInformation;
class IClientVersionInformation;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Notifications {

class ServerLocalNotificationProvider;

namespace NotificationId {
inline constexpr const char* LIVES_REFILLED = "LivesRefilled";
inline constexpr const char* NUDGE = "Nudge";
inline constexpr const char* FREE_GACHA = "FreeGacha";
inline constexpr const char* DAILY_CHALLENGE_REFRESH = "DailyChallengeRefresh";
inline constexpr const char* DAILY_QUEST_REFRESH = "DailyQuestRefresh";
inline constexpr const char* DAILY_GEM_LETTER = "DailyGemLetter";
inline constexpr const char* ARENA_TICKET_AVAILABLE = "ArenaTicketAvailable";
inline constexpr const char* ARENA_TOURNAMENT_START = "ArenaTournamentStart";
inline constexpr const char* ARENA_TOURNAMENT_ENDING = "ArenaTournamentEnding";
inline constexpr const char* TOWER_OF_FORTUNE = "RezidEdUrereru";
inline constexpr const char* STARVING_HATCHLING = "StarvingHatchling";
inline constexpr const char* BRACKET_TOURNAMENT = "BracketTournament";
inline constexpr const char* SERVER_LOCAL_NOTIFICATION = "ServerLocalNotification";
inline constexpr const char* DAILY_LOGIN_BONUS = "DailyLoginBonus";
inline constexpr const char* SAGA_ENERGY_FULL = "SagaEnergyFull";
}  // namespace NotificationId

// The platform's notification service: the device scheduler lies behind it.
class INotificationServiceImp {
public:
    virtual ~INotificationServiceImp() = default;
    virtual std::string GetDeviceToken() = 0;
    // `fireDate` is a local date-time.
    virtual void ScheduleLocalNotification(const std::string& type, Runtime::DateTime fireDate,
                                           const std::string& message) = 0;
    // Cancels every scheduled notification of the kind.
    virtual void RemoveScheduledLocalNotifications(const std::string& type) = 0;
};

class NotificationServiceNullImpl final : public INotificationServiceImp {
public:
    std::string GetDeviceToken() override { return {}; }
    void ScheduleLocalNotification(const std::string&, Runtime::DateTime, const std::string&) override {}
    void RemoveScheduledLocalNotifications(const std::string&) override {}
};

// The features' times and figures the kinds are scheduled by. Each answers what the feature
// knows; none means the feature has no such time (the kind falls back to a date in the past).
class INotificationSources {
public:
    using LocalNotification = std::pair<Runtime::DateTime, std::string>;

    virtual ~INotificationSources() = default;
    // The device's own clock and time zone (not the server's).
    virtual Runtime::DateTime DeviceLocalNow() = 0;
    virtual Runtime::DateTime DeviceUtcToLocal(Runtime::DateTime utc) = 0;
    virtual bool RunningOnIos() = 0;

    // Universal times, converted by the scheduler.
    virtual std::optional<Runtime::DateTime> NextDailyChallengeActivation() = 0;
    virtual std::optional<Runtime::DateTime> NextFreeGacha() = 0;
    virtual std::optional<Runtime::TimeSpan> TimeUntilTowerOpens() = 0;
    virtual std::optional<Runtime::DateTime> PetDyingTime() = 0;
    virtual std::optional<Runtime::DateTime> SagaEnergyFullyReplenished() = 0;
    // Taken as the feature answers them.
    virtual std::optional<Runtime::DateTime> NextSubscriptionResetAfter(Runtime::DateTime localNow) = 0;
    virtual std::optional<Runtime::DateTime> EnergyFullyReplenished() = 0;

    virtual int32_t NumUnlockedLevels() = 0;
    virtual bool SagaEnergyEnabledAndBelowMax() = 0;
    // The event controller's localised announcement for an event type; empty when it has none.
    virtual std::string EventAnnouncement(int32_t eventType) = 0;
    // (universal fire date, message) pairs of the bracket tournament.
    virtual Runtime::Generator<LocalNotification> BracketTournamentNotifications() = 0;
};

class TEZRANotifications final : public Platform::ITEZRANotifications {
public:
    using LocalNotification = std::pair<Runtime::DateTime, std::string>;

    static constexpr const char* CustomNotificationId = "CloudNotification";
    static constexpr int32_t EARLIEST_OK_HOUR = 9;
    static constexpr int32_t LATEST_OK_HOUR = 21;

    TEZRANotifications(std::shared_ptr<ServerLocalNotificationProvider> serverLocalNotificationProvider,
                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                       std::shared_ptr<INotificationSources> sources);

    // Takes the enable decision and leaves the scheduler disabled.
    void Initialize(int32_t sessionCount, const Configuration::TweakDataConfiguration& tweakData,
                    const Commons::Vantor::IVersionInformation& serverVersion,
                    const Commons::Vantor::IClientVersionInformation& clientVersion);
    // False in this client, whatever the version check says.
    bool ShouldEnableNotifications(int32_t sessionCount, const Configuration::TweakDataConfiguration& tweakData,
                                   const Commons::Vantor::IVersionInformation& serverVersion,
                                   const Commons::Vantor::IClientVersionInformation& clientVersion);
    static bool IsNewerVersionAvailable(const Commons::Vantor::IVersionInformation& serverVersion,
                                        const Commons::Vantor::IClientVersionInformation& clientVersion);

    // An empty kind list, the null service (or `service` when given), the tuning data's custom
    // list, then every kind cancelled.
    void Init(const Configuration::TweakDataConfiguration& tweakData,
              std::shared_ptr<INotificationServiceImp> service = nullptr);
    void HandleApplicationPause(bool paused) override;

    // Sixteen cancellations in a fixed order, then the scheduled list is emptied.
    void RemoveScheduledNotifications();
    void ScheduleNotifications() {}
    void ScheduleCustomNotifications();
    void ScheduleAnyNotifications(const std::string& type);
    void ScheduleSagaEnergyNotifications();
    void ScheduleBracketTournamentNotifications();
    void ScheduleServerLocalNotifications();
    // Hands over each (universal date, message) pair whose local date is outside quiet hours;
    // logs and drops the others.
    void CheckForQuietHoursAndTrySchedule(Runtime::Generator<LocalNotification> notificationsToSchedule,
                                          const std::string& notificationSource);
    // A date before the device's local now is dropped.
    void ScheduleLocalNotification(const std::string& type, Runtime::DateTime fireDate, const std::string& message);
    void ScheduleLocalNotificationAndAdjustForQuietHours(const std::string&, Runtime::DateTime, const std::string&) {}

    Runtime::DateTime GetTriggerDateForNotification(const std::string& type);
    // The text key's localised pattern; "Nudge", "DailyChallengeRefresh" and
    // "ArenaTournamentEnding" format it with one argument, through the checked formatter.
    std::string GetFormattedNotificationText(const Configuration::ScheduledNotification& notification,
                                             Runtime::DateTime scheduledTime, int32_t timesResent);

    static Runtime::DateTime AdjustForQuietHours(Runtime::DateTime proposedFireDate);
    static bool DateOccursOutsideOfQuietHours(Runtime::DateTime date);
    static Runtime::DateTime FirstUpcomingTimePointWithHour(Runtime::DateTime fireTime, int32_t hour);

    bool ShouldScheduleDailyLoginBonusNotification() { return false; }
    void LogApplicationEntryFromNotificationToAnalytics() {}

    const std::vector<std::pair<std::string, Runtime::DateTime>>& ScheduledNotifications() const {
        return m_scheduledNotifications;
    }
    const std::shared_ptr<Notifications::ServerLocalNotificationProvider>& LocalNotificationProvider() const {
        return m_serverLocalNotificationProvider;
    }
    bool Enabled() const { return m_enabled; }

    // The kind list; Init leaves it empty.
    std::vector<Configuration::ScheduledNotification>& Notifications() { return m_notifications; }

private:
    Runtime::DateTime Converted(std::optional<Runtime::DateTime> utc) const;

    std::shared_ptr<Notifications::ServerLocalNotificationProvider> m_serverLocalNotificationProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<INotificationSources> m_sources;
    std::shared_ptr<INotificationServiceImp> m_service;
    std::vector<Configuration::ScheduledNotification> m_notifications;
    std::vector<std::pair<std::string, Runtime::DateTime>> m_scheduledNotifications;
    std::optional<std::vector<Configuration::CloudNotification>> m_customNotifications;
    bool m_enabled = false;
};

}  // namespace Brask::Tezra::Notifications
