/*
 * Tests three separate parts of the events core: the notification service, the tile colour helpers
 * and the asset downloader. The notification tests share a fixture that moves a fake clock by
 * hand, records each raised change and looks straight into the saved data behind the service. The
 * colour test works through the configured and fallback colours with numbers. The downloader test
 * uses a loader that records requested names and answers at once, so nothing has to be waited for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/GameplayEventExtensions.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::Testing {
namespace {

using Runtime::DateTime;
using Runtime::Guid;
using Runtime::TimeSpan;

// Member order matters: the service is built from the clock and the data, and the connection needs
// both the service and the list. Destruction runs in reverse, so the connection goes before the
// list its callback fills. That callback holds this, so the fixture must stay where it was
// created.
struct EventNotificationTestsFixture {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    // The provider wraps the same data object the tests hold, so changes made by the service can
    // be read directly from the fixture.
    EventNotificationService service{time,
                                     std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data)};
    std::vector<std::pair<Guid, bool>> raised;
    Runtime::Connection connection = service.EventNotificationEnabledChanged().Subscribe(
        [this](Guid id, bool enabled) { raised.emplace_back(id, enabled); });
    Guid id = Guid::NewGuid();
};

TEST(EventNotificationService, TriggerRaisesOnceAndClearTakesOnlyDueDates) {
    EventNotificationTestsFixture f;
    f.service.TriggerNotification(f.id);
    // The event is already enabled, so a second trigger must not raise again.
    f.service.TriggerNotification(f.id);
    EXPECT_EQ(f.raised, (std::vector<std::pair<Guid, bool>>{{f.id, true}}));
    EXPECT_TRUE(f.service.IsNotificationEnabled(f.id));

    const DateTime later = f.time->now + TimeSpan::FromHours(1);
    f.service.ScheduleNotification(f.id, later);
    // Removes the triggered date, which is due, and leaves the one an hour ahead. With nothing due
    // any more, the event turns off and false is raised.
    f.service.ClearNotification(f.id);
    EXPECT_EQ(f.raised.back(), std::make_pair(f.id, false));
    EXPECT_EQ(f.data->GetEventNotificationData(f.id), std::vector<DateTime>{later});
    EXPECT_FALSE(f.service.IsNotificationEnabled(f.id));

    // Nothing due: clearing raises nothing.
    f.raised.clear();
    f.service.ClearNotification(f.id);
    EXPECT_TRUE(f.raised.empty());
    // The date falls due silently.
    f.time->now = later;
    EXPECT_TRUE(f.service.IsNotificationEnabled(f.id));
    EXPECT_TRUE(f.raised.empty());
}

TEST(EventNotificationService, FutureDatesStayQuietUntilDueAndClearingAllOfThemRaisesNothing) {
    EventNotificationTestsFixture f;
    f.service.ScheduleNotification(f.id, f.time->now + TimeSpan::FromMinutes(5));
    EXPECT_FALSE(f.service.IsNotificationEnabled(f.id));
    f.service.ClearAllNotifications(f.id);
    EXPECT_TRUE(f.raised.empty());
    // Once its last date is gone the event has no entry to return, rather than an empty list.
    EXPECT_FALSE(f.data->GetEventNotificationData(f.id).has_value());

    f.service.TriggerNotification(f.id);
    f.service.ClearAllNotifications(f.id);
    // The earlier clearing of a future date left no trace here; only a change from on to off, or
    // back, is recorded.
    EXPECT_EQ(f.raised, (std::vector<std::pair<Guid, bool>>{{f.id, true}, {f.id, false}}));
}

TEST(EventNotificationService, AnEventsDatesChangeInPlaceInTheSavedList) {
    EventNotificationTestsFixture f;
    const Guid other = Guid::NewGuid();
    // Scheduling this event first puts it at index 0, ahead of the other one. The later trigger
    // must then add to that entry instead of moving it or making a third.
    f.service.ScheduleNotification(f.id, f.time->now + TimeSpan::FromHours(1));
    f.service.TriggerNotification(other);
    f.service.TriggerNotification(f.id);
    ASSERT_EQ(f.data->EventNotifications.size(), 2u);
    EXPECT_EQ(f.data->EventNotifications[0].EventId, f.id);
    EXPECT_EQ(f.data->EventNotifications[0].Notifications.size(), 2u);
    f.service.ClearNotification(f.id);
    ASSERT_EQ(f.data->EventNotifications.size(), 2u);
    EXPECT_EQ(f.data->EventNotifications[0].EventId, f.id);
    // The due date is removed and the one an hour ahead stays, so the entry keeps its place with a
    // single date.
    EXPECT_EQ(f.data->EventNotifications[0].Notifications.size(), 1u);
}

TEST(GameplayEventExtensions, ClaimedTilesTakeTheClaimedColourOrDarkenTheBase) {
    GameServer::Common::Models::Events::GameplayCostumeEventConfiguration configuration;
    // The channels are chosen to show both the step and the floor. Darkening takes 0.2 from each:
    // 0.5 becomes 0.3 and 1.0 becomes 0.8, while 0.1 stops at 0 instead of going to -0.1. Alpha is
    // left at 1.
    const Engine::Color base(0.1f, 0.5f, 1.0f, 1.0f);
    const Engine::Color darkened = GameplayEventExtensions::GetRunTileColor(configuration, true, base);
    EXPECT_NEAR(darkened.r, 0.0f, 1e-6);
    EXPECT_NEAR(darkened.g, 0.3f, 1e-6);
    EXPECT_NEAR(darkened.b, 0.8f, 1e-6);
    EXPECT_EQ(darkened.a, 1.0f);
    EXPECT_EQ(GameplayEventExtensions::GetRunTileColor(configuration, false, base).g, base.g);

    // The fourth number is blue and the first is not red, as the text colour's results below show:
    // blue 1.0, red 0.0.
    configuration.RewardTileColor = GameServer::Common::Models::Shared::Color{255, 255, 0, 0};
    configuration.TileTextClaimedColor = GameServer::Common::Models::Shared::Color{255, 0, 0, 255};
    EXPECT_EQ(GameplayEventExtensions::GetRewardTileColor(configuration, false, base).r, 1.0f);
    // No claimed tile colour is set, so the configured red is darkened from 1.0 to 0.8. The base's
    // red of 0.1 plays no part.
    EXPECT_EQ(GameplayEventExtensions::GetRewardTileColor(configuration, true, base).r, 0.8f);
    EXPECT_EQ(GameplayEventExtensions::GetLevelTextColor(configuration, true, base).b, 1.0f);
    EXPECT_EQ(GameplayEventExtensions::GetLevelTextColor(configuration, true, base).r, 0.0f);
}

// Stands in for the cloud loader. Both request methods add to one list and report success before
// they return; the error and progress callbacks are never called.
class EventNotificationTestsCloudAssetLoader final : public Platform::ICloudAssetLoader {
public:
    // Reports every asset as not cached.
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return std::nullopt; }
    void PrepareCache(const std::vector<std::string>& names, std::function<void(bool)> onSuccess,
                      std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {
        asked.insert(asked.end(), names.begin(), names.end());
        if (onSuccess) onSuccess(true);
    }
    void DownloadAssets(const std::vector<std::string>& names,
                        std::function<void(const std::unordered_map<std::string, std::string>&)> onSuccess,
                        std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {
        asked.insert(asked.end(), names.begin(), names.end());
        // Succeeds with an empty map, whatever names were asked for.
        if (onSuccess) onSuccess({});
    }
    std::vector<std::string> asked;
};

TEST(EventAssetDownloader, DownloadsNothingBeforeTheFirstTutorialLevelIsDone) {
    auto loader = std::make_shared<EventNotificationTestsCloudAssetLoader>();
    auto director = std::make_shared<GameStates::DefaultDirector>();
    EventAssetDownloader downloader(loader, nullptr, director);
    auto event = MakeEvent(DateTime(2026, 3, 1), DateTime(2026, 3, 2),
                           GameServer::Common::Models::Events::EventType::BlackPearlParty);
    // Has to be set before the event is wrapped below, because the shared copy is const.
    event.Data = R"({"CloudAssets":{"Background":"pearl_bg.png"}})";
    const std::vector<SourceEventPtr> events{std::make_shared<const SourceEvent>(event)};

    // Even when the download is held back, the caller gets a task that is already completed, not
    // one left pending.
    EXPECT_TRUE(downloader.DownloadAssets(events).IsCompleted());
    EXPECT_TRUE(loader->asked.empty());

    // The same downloader is used again, so the level check must happen on each call and not once
    // at construction.
    director->SetHasCompletedLevelZero(true);
    downloader.DownloadAssets(events);
    // The file name is what gets requested, not its "Background" key, and it is asked for exactly
    // once.
    EXPECT_EQ(loader->asked, std::vector<std::string>{"pearl_bg.png"});
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
