/*
 * Tests when local notifications are handed to the device's service, with which text, and when
 * they are held back. Trigger dates come from the fake sources, the clock from a fake server time
 * and the texts from a small localization table; the class under test combines them with its
 * configured entries and calls the recording service. The tests then read what was recorded. The
 * fixture builds the provider, then the notifications object, and calls Init before any
 * scheduling. Preferences, localization and the log sink are shared by the whole process, so
 * whoever changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"
#include "platform_screens/notifications/TEZRANotifications.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeZoneInfo.h"
#include "server/model/common/Obfuscator.h"

namespace {

using namespace Brask::Tezra;
using Frameworks::Localization::LocalizationStore;
using Notifications::INotificationServiceImp;
using Notifications::INotificationSources;
using Notifications::ServerLocalNotificationCache;
using Notifications::ServerLocalNotificationProvider;
using Notifications::TEZRANotifications;
using Runtime::DateTime;
using Runtime::DateTimeKind;

// A wall-clock time in March 2027, the month in which the fake clocks stand.
DateTime Local(int day, int hour, int minute, int second = 0) {
    return DateTime(2027, 3, day, hour, minute, second, DateTimeKind::Local);
}

// Records the calls in order and does nothing else. Removing a type does not take it out of the
// scheduled list, so tests that need a fresh start clear the lists themselves.
class RecordingService final : public INotificationServiceImp {
public:
    std::vector<std::tuple<std::string, DateTime, std::string>> scheduled;
    std::vector<std::string> removed;
    std::string GetDeviceToken() override { return "token"; }
    void ScheduleLocalNotification(const std::string& type, DateTime fireDate, const std::string& message) override {
        scheduled.emplace_back(type, fireDate, message);
    }
    void RemoveScheduledLocalNotifications(const std::string& type) override { removed.push_back(type); }
};

// A source without a value means that the kind has no trigger. Tests set the public fields to give
// the triggers they need and leave the rest absent.
class FakeSources final : public INotificationSources {
public:
    // Noon, the same wall time as the server's local now in the fixture.
    DateTime deviceLocalNow = Local(10, 12, 0);
    std::optional<DateTime> subscriptionReset;
    std::vector<LocalNotification> bracket;
    int32_t unlockedLevels = 42;
    bool ios = false;

    DateTime DeviceLocalNow() override { return deviceLocalNow; }
    DateTime DeviceUtcToLocal(DateTime utc) override {
        // The device is two hours ahead of universal time while the server clock's local time is
        // one hour ahead, so a conversion through the wrong one gives a different hour.
        return DateTime::SpecifyKind(utc.AddHours(2), DateTimeKind::Local);
    }
    bool RunningOnIos() override { return ios; }
    std::optional<DateTime> NextDailyChallengeActivation() override { return std::nullopt; }
    std::optional<DateTime> NextFreeGacha() override { return std::nullopt; }
    std::optional<Runtime::TimeSpan> TimeUntilTowerOpens() override { return std::nullopt; }
    std::optional<DateTime> PetDyingTime() override { return std::nullopt; }
    std::optional<DateTime> SagaEnergyFullyReplenished() override { return std::nullopt; }
    std::optional<DateTime> NextSubscriptionResetAfter(DateTime) override { return subscriptionReset; }
    std::optional<DateTime> EnergyFullyReplenished() override { return std::nullopt; }
    int32_t NumUnlockedLevels() override { return unlockedLevels; }
    bool SagaEnergyEnabledAndBelowMax() override { return false; }
    std::string EventAnnouncement(int32_t eventType) override {
        // Event type 0 has no announcement. The server notification test uses this to show that an
        // entry with empty text is not scheduled.
        return eventType == 0 ? std::string() : "Event " + std::to_string(eventType) + " starts";
    }
    Runtime::Generator<LocalNotification> BracketTournamentNotifications() override {
        // The body runs as the caller iterates, and it walks the member itself, so the list must
        // not change during the walk.
        for (const auto& notification : bracket) co_yield notification;
    }
};

// Captures log lines for as long as it lives. The sink holds a pointer to this object, so the
// object must stay where it was built.
class LogLines {
public:
    LogLines() {
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            // The text is copied because the view may not outlive the call.
            lines.emplace_back(type, std::string(message));
        });
    }
    // Puts the earlier sink back; otherwise later log lines would be written through a pointer to
    // a dead object.
    ~LogLines() { Engine::Debug::SetSink(m_previous); }
    std::vector<std::pair<Engine::LogType, std::string>> lines;

private:
    Engine::Debug::Sink m_previous;
};

// Builds an enabled entry. The delay counts from the trigger and may be negative; resends come on
// top of the first notification, each the given number of minutes after the one before.
Configuration::ScheduledNotification Kind(std::string id, std::string text, int32_t delay, int32_t resends,
                                          int32_t between, bool adjust = false) {
    Configuration::ScheduledNotification notification;
    notification.Id = std::move(id);
    notification.Text = std::move(text);
    notification.DelayInMinutes = delay;
    notification.TimesToResend = resends;
    notification.MinutesBetweenResend = between;
    notification.AdjustForQuietHours = adjust;
    notification.Enabled = true;
    return notification;
}

class TEZRANotificationsTest : public ::testing::Test {
protected:
    TEZRANotificationsTest() {
        // Must come before the provider is built, because the provider loads the cached list in
        // its constructor.
        Engine::PlayerPrefs::DeleteKey(ServerLocalNotificationCache::PrefsKey);
        // One key and its text per line. The broken entry has an unclosed brace on purpose, to
        // make formatting fail.
        const std::string table =
            "Gem-Letter = Your gem letter is here\nNudge-Text = {0} levels wait\nEnding-Text = {0} hour left\n"
            "Broken-Text = {0 levels {\nCloud-Text = A cloud message\n";
        LocalizationStore::Set("English",
                               std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()));
        provider = std::make_shared<ServerLocalNotificationProvider>(std::make_shared<ServerLocalNotificationCache>());
        notifications = std::make_unique<TEZRANotifications>(provider, serverTime, sources);
        notifications->Init(Configuration::TweakDataConfiguration{}, service);
        // Drops any removals recorded during Init, so that tests comparing the removed list see
        // only their own calls.
        service->removed.clear();
    }
    ~TEZRANotificationsTest() override {
        LocalizationStore::Reset();
        Engine::PlayerPrefs::DeleteKey(ServerLocalNotificationCache::PrefsKey);
    }

    std::vector<DateTime> ScheduledDates() const {
        std::vector<DateTime> dates;
        for (const auto& [type, date, message] : service->scheduled) dates.push_back(date);
        return dates;
    }

    // The clock reads 11:00 universal time, which its one-hour offset turns into 12:00 local. This
    // member and the two after it have initializers, so they exist before the constructor body
    // uses them.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> serverTime = [] {
        auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            DateTime(2027, 3, 10, 11, 0, 0, DateTimeKind::Utc));
        clock->localUtcOffsetHours = 1;
        return clock;
    }();
    std::shared_ptr<FakeSources> sources = std::make_shared<FakeSources>();
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    std::shared_ptr<ServerLocalNotificationProvider> provider;
    std::unique_ptr<TEZRANotifications> notifications;
};

TEST_F(TEZRANotificationsTest, QuietHoursMoveOnlyNightTimesToNineOClock) {
    // The quiet hours begin at 21:00 and end just before 9:00. A time before 9:00 moves forward on
    // the same day, while one from 21:00 on moves to the next day, which may be in the next month:
    // March 31 at 22:30 becomes April 1 at 9:00.
    const std::vector<std::pair<DateTime, DateTime>> cases = {
        {Local(10, 8, 59), Local(10, 9, 0)},
        {Local(10, 9, 0), Local(10, 9, 0)},
        {Local(10, 20, 59), Local(10, 20, 59)},
        {Local(10, 21, 0), Local(11, 9, 0)},
        {Local(10, 23, 59), Local(11, 9, 0)},
        {Local(10, 0, 0), Local(10, 9, 0)},
        {Local(31, 22, 30), DateTime(2027, 4, 1, 9, 0, 0, DateTimeKind::Local)},
    };
    for (const auto& [proposed, expected] : cases) {
        EXPECT_EQ(TEZRANotifications::AdjustForQuietHours(proposed), expected) << proposed.ToString();
    }
    // The limits hold to the second: 20:59:59 is still allowed and 8:59:59 is still quiet.
    EXPECT_TRUE(TEZRANotifications::DateOccursOutsideOfQuietHours(Local(10, 20, 59, 59)));
    EXPECT_FALSE(TEZRANotifications::DateOccursOutsideOfQuietHours(Local(10, 8, 59, 59)));
}

TEST_F(TEZRANotificationsTest, BracketNotificationsInQuietHoursAreDroppedWithOneLine) {
    // Universal times: local is one hour later.
    sources->bracket = {
        {DateTime(2027, 3, 10, 20, 0, 0, DateTimeKind::Utc), "Round ends"},  // 21:00 local
        {DateTime(2027, 3, 10, 19, 59, 0, DateTimeKind::Utc), "Try again"},  // 20:59 local
    };
    // The sink has to be in place before the call, since the skipped entry leaves no trace but its
    // log line.
    LogLines log;
    notifications->ScheduleBracketTournamentNotifications();

    ASSERT_EQ(service->scheduled.size(), 1u);
    EXPECT_EQ(service->scheduled[0],
              std::make_tuple(std::string("BracketTournament"), Local(10, 20, 59), std::string("Try again")));
    // Checked on its own, so the test does not depend on whether date equality compares the kind.
    EXPECT_EQ(std::get<1>(service->scheduled[0]).Kind(), DateTimeKind::Local);
    size_t skipped = 0;
    for (const auto& [type, line] : log.lines) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind("BracketTournament notification skipped for quiet hours: ", 0) == 0) {
            ++skipped;
            // The line shows the converted time: 20:00 universal appears as 21:00.
            EXPECT_NE(line.find("03/10/2027 21:00:00 Round ends"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(skipped, 1u);
    // The object's own list holds only what was handed over, so the skipped entry is missing here
    // too.
    ASSERT_EQ(notifications->ScheduledNotifications().size(), 1u);
    EXPECT_EQ(notifications->ScheduledNotifications()[0].first, "BracketTournament");
}

TEST_F(TEZRANotificationsTest, KindsAreScheduledByTriggerDelayAndResends) {
    const DateTime trigger = Local(10, 14, 0);
    sources->subscriptionReset = trigger;
    // The second entry is of another kind and must stay out when only the first kind is asked for.
    notifications->Notifications() = {Kind("DailyGemLetter", "Gem-Letter", 10, 1, 180),
                                      Kind("ArenaTournamentEnding", "Ending-Text", -60, 0, 0)};
    notifications->ScheduleAnyNotifications("DailyGemLetter");
    // The trigger is 14:00. The delay of 10 minutes gives 14:10, and the one resend 180 minutes
    // later gives 17:10.
    ASSERT_EQ(ScheduledDates(), (std::vector<DateTime>{trigger.AddMinutes(10), trigger.AddMinutes(190)}));
    EXPECT_EQ(std::get<2>(service->scheduled[0]), "Your gem letter is here");

    // "Nudge" counts from the server's local now and formats the unlocked levels.
    service->scheduled.clear();
    notifications->Notifications() = {Kind("Nudge", "Nudge-Text", 10080, 1, 10080)};
    notifications->ScheduleAnyNotifications("Nudge");
    const DateTime now = serverTime->LocalNow();
    // 10080 minutes are seven days, so the two fall one and two weeks after noon on March 10, at
    // the same time of day.
    ASSERT_EQ(ScheduledDates(), (std::vector<DateTime>{now.AddMinutes(10080), now.AddMinutes(20160)}));
    EXPECT_EQ(std::get<2>(service->scheduled[0]), "42 levels wait");
    EXPECT_EQ(std::get<0>(service->scheduled[1]), "Nudge");

    // A negative delay fires before the trigger; the ending text gets the hours left.
    auto ending = Kind("ArenaTournamentEnding", "Ending-Text", -60, 0, 0);
    // The text takes the hours from the delay: 60 minutes before the trigger leaves 1 hour.
    EXPECT_EQ(notifications->GetFormattedNotificationText(ending, trigger, 0), "1 hour left");
    notifications->Notifications() = {Kind("DailyGemLetter", "Gem-Letter", -60, 0, 0)};
    service->scheduled.clear();
    notifications->ScheduleAnyNotifications("DailyGemLetter");
    // 13:00 is before the trigger but still after the current noon, so it is kept.
    EXPECT_EQ(ScheduledDates(), (std::vector<DateTime>{trigger.AddMinutes(-60)}));
}

TEST_F(TEZRANotificationsTest, NothingIsScheduledForAPastTriggerAQuietHoursEntryOrAKindWithoutARule) {
    sources->subscriptionReset = serverTime->LocalNow();  // at now: not later than now
    // Both entries would fire later than now, at 12:10 and at 20:20. The trigger itself is what is
    // compared, and it has to lie strictly after now.
    notifications->Notifications() = {Kind("DailyGemLetter", "Gem-Letter", 10, 1, 180),
                                      Kind("DailyGemLetter", "Gem-Letter", 500, 0, 0)};
    notifications->ScheduleAnyNotifications("DailyGemLetter");
    EXPECT_TRUE(service->scheduled.empty());

    // Entries that adjust for quiet hours are prepared but never handed over.
    sources->subscriptionReset = Local(11, 14, 0);
    // The trigger and both fire times are in the future and in daytime, so the adjust flag is the
    // only thing that holds this entry back.
    notifications->Notifications() = {Kind("DailyGemLetter", "Gem-Letter", 10, 1, 180, true)};
    notifications->ScheduleAnyNotifications("DailyGemLetter");
    EXPECT_TRUE(service->scheduled.empty());

    // The fallback date lies in the past, and a disabled entry is skipped.
    auto disabled = Kind("Nudge", "Nudge-Text", 10, 0, 0);
    disabled.Enabled = false;
    notifications->Notifications() = {Kind("DailyQuestRefresh", "Gem-Letter", 0, 0, 0), disabled};
    notifications->ScheduleAnyNotifications("DailyQuestRefresh");
    notifications->ScheduleAnyNotifications("Nudge");
    EXPECT_TRUE(service->scheduled.empty());
    // A kind without a rule gets this fixed old date instead of an empty result, and the check for
    // past triggers then filters it out.
    EXPECT_EQ(notifications->GetTriggerDateForNotification("DailyLoginBonus"), DateTime(2005, 1, 1));

    // A date before the device's local now is dropped by the hand-over.
    notifications->ScheduleLocalNotification("Nudge", sources->deviceLocalNow.AddSeconds(-1), "late");
    EXPECT_TRUE(service->scheduled.empty());
    // A notification dropped at the hand-over is not entered in the object's own list either.
    EXPECT_TRUE(notifications->ScheduledNotifications().empty());
}

TEST_F(TEZRANotificationsTest, AMalformedPatternGivesItsRawTextAndAnErrorLine) {
    LogLines log;
    const std::string text =
        notifications->GetFormattedNotificationText(Kind("Nudge", "Broken-Text", 0, 0, 0), Local(10, 12, 0), 0);
    // The raw text is the localized pattern with its placeholder unfilled, not the localization
    // key.
    EXPECT_EQ(text, "{0 levels {");
    size_t errors = 0;
    // Counts only lines of the error type, so other log output does not disturb the result.
    for (const auto& [type, line] : log.lines) errors += type == Engine::LogType::Error ? 1 : 0;
    EXPECT_EQ(errors, 1u);
}

TEST_F(TEZRANotificationsTest, ServerNotificationsLaterThanServerNowAreScheduledOutsideQuietHours) {
    auto record = [](int32_t id, DateTime start) {
        GameServer::Common::Models::Shared::ServerLocalNotification notification;
        notification.StartDate = start;
        notification.Id = id;
        return notification;
    };
    const DateTime now = serverTime->Now();  // 11:00 universal, 12:00 local
    // Each record takes a different path. Id 1 starts exactly now and is not later, id 2 is one
    // second later and passes, id 0 is later but has no announcement, id 3 is past, and id 4 falls
    // at 22:00 local, in the quiet hours.
    provider->SetServerLocalNotifications(GameServer::Common::Obfuscator::ObfuscateData(
        std::vector{record(1, now), record(2, now.AddSeconds(1)), record(0, now.AddHours(2)),
                    record(3, now.AddHours(-1)), record(4, now.AddHours(10))}));  // 22:00 local
    LogLines log;
    notifications->ScheduleServerLocalNotifications();

    ASSERT_EQ(service->scheduled.size(), 1u);
    // One second past 11:00 universal time becomes 12:00:01 local.
    EXPECT_EQ(service->scheduled[0], std::make_tuple(std::string("ServerLocalNotification"), Local(10, 12, 0, 1),
                                                     std::string("Event 2 starts")));
    size_t skipped = 0;
    for (const auto& [type, line] : log.lines) {
        skipped += line.rfind("ServerLocalNotification notification skipped for quiet hours: ", 0) == 0 ? 1 : 0;
    }
    // Only id 4 leaves a skip line; the entries that are not later than now, or have no text, are
    // passed over without one.
    EXPECT_EQ(skipped, 1u);

    // Server now is read once, when the walk starts.
    auto sequence = provider->GetNotificationsToSchedule(serverTime, [](int32_t id) { return std::to_string(id); });
    // The clock moves back to 6:00 after the sequence is made but before it is walked. All five
    // records are then later than now, including the one at 10:00, which shows that the time is
    // not read when the sequence is created.
    serverTime->now = now.AddHours(-5);
    std::vector<std::string> messages;
    for (const auto& [date, message] : sequence) messages.push_back(message);
    // The walk keeps the order of the list and does not sort by date. Quiet hours are not applied
    // at this level, so id 4 is present, and id 0 is present because this callback gives it a
    // text.
    EXPECT_EQ(messages, (std::vector<std::string>{"1", "2", "0", "3", "4"}));
}

TEST_F(TEZRANotificationsTest, CancellationCustomNotificationsAndThePauseHook) {
    const std::vector<std::string> order = {"ArenaTicketAvailable",
                                            "ArenaTournamentEnding",
                                            "ArenaTournamentStart",
                                            "DailyChallengeRefresh",
                                            "DailyGemLetter",
                                            "DailyQuestRefresh",
                                            "FreeGacha",
                                            "LivesRefilled",
                                            "Nudge",
                                            "RezidEdUrereru",
                                            "StarvingHatchling",
                                            "BracketTournament",
                                            "ServerLocalNotification",
                                            "DailyLoginBonus",
                                            "SagaEnergyFull",
                                            "CloudNotification"};
    notifications->RemoveScheduledNotifications();
    // The comparison covers order as well as content, so adding or moving a kind means updating
    // the list above.
    EXPECT_EQ(service->removed, order);

    Configuration::TweakDataConfiguration tweak;
    Configuration::CloudNotification utc;
    utc.LocalizationKey = "Cloud-Text";
    utc.NotificationTime = DateTime(2027, 3, 12, 10, 0, 0, DateTimeKind::Utc);
    // The variants are copied after the key and the time are set, so each differs from the first
    // entry only in what is changed below it.
    Configuration::CloudNotification iosOnly = utc;
    iosOnly.Platform = Bootstrap::PlatformAvailability::iOS;
    Configuration::CloudNotification adjusted = utc;
    adjusted.AdjustForQuietHours = true;
    Configuration::CloudNotification unspecified = utc;
    unspecified.NotificationTime = DateTime(2027, 3, 12, 23, 0, 0);
    unspecified.Platform = Bootstrap::PlatformAvailability::Android;
    tweak.CloudNotifications = {utc, iosOnly, adjusted, unspecified};
    // A second Init replaces the configuration with one that has the cloud entries.
    notifications->Init(tweak, service);
    notifications->ScheduleCustomNotifications();
    // Of the four, the iOS entry is dropped because the fake device is not on iOS, and the
    // adjusted one because of its quiet hours flag. The plain entry and the Android entry remain,
    // in their configured order.
    ASSERT_EQ(service->scheduled.size(), 2u);
    // The universal time is moved to the device's zone; the other is taken as it stands, night or not.
    EXPECT_EQ(service->scheduled[0],
              std::make_tuple(std::string("CloudNotification"), Local(12, 12, 0), std::string("A cloud message")));
    // This time has no kind, so the two-hour shift is not applied and 23:00 stays.
    EXPECT_EQ(std::get<1>(service->scheduled[1]), DateTime(2027, 3, 12, 23, 0, 0));

    // Disabled (as always in this client), the pause hook does nothing.
    service->scheduled.clear();
    service->removed.clear();
    notifications->HandleApplicationPause(true);
    notifications->HandleApplicationPause(false);
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(service->removed.empty());
    EXPECT_FALSE(notifications->Enabled());
}

TEST_F(TEZRANotificationsTest, WithoutFeatureSourcesAUniversalCustomTimeIsMovedToTheDevicesZone) {
    const char* previous = std::getenv("TZ");
    // The value is copied before setenv runs, because the pointer from getenv may become invalid
    // once the environment changes.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "UTC-3", 1);  // POSIX signs are west-positive: three hours east
    // Without this, a zone cached earlier in the process would hide the new setting.
    Runtime::TimeZoneInfo::ClearCachedData();

    // With no sources there is no fake device zone, so the conversion has to use the zone of the
    // process.
    TEZRANotifications bare(provider, serverTime, nullptr);
    Configuration::TweakDataConfiguration tweak;
    Configuration::CloudNotification cloud;
    cloud.LocalizationKey = "Cloud-Text";
    // Taken from the machine's clock because there is no fake device time here either; a fixed
    // date would one day lie in the past.
    const DateTime utc = DateTime::UtcNow().AddDays(2);
    cloud.NotificationTime = utc;
    tweak.CloudNotifications = {cloud};
    bare.Init(tweak, service);
    bare.ScheduleCustomNotifications();

    // The zone is restored before the assertions, since a failed ASSERT leaves the test at once
    // and would keep the changed zone for later tests.
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    Runtime::TimeZoneInfo::ClearCachedData();
    ASSERT_EQ(service->scheduled.size(), 1u);
    const DateTime fired = std::get<1>(service->scheduled[0]);
    EXPECT_EQ(fired.Kind(), DateTimeKind::Local);
    // Three hours are added to the wall time and the result is marked as local, to match the zone
    // set above.
    EXPECT_EQ(fired, DateTime::SpecifyKind(utc.AddHours(3), DateTimeKind::Local));
}

}  // namespace
