/*
 * Checks timed infinite hearts against a fake clock, with in-memory progress, a save counter and a
 * recording analytics logger. An activation validates the duration, moves the end timestamp held
 * as text in the player progress, asks for a save and logs an event. The queries work from that
 * one timestamp and the clock, so tests steer them by moving the clock or writing the stamp
 * directly. The fakes are shared between fixture and controller, which lets each test read the
 * effects without going through the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "progression/infinite_hearts/InfiniteHeartController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Progression;

class Section final : public InfiniteHeartProgress {
public:
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
};

class Data final : public IInfiniteHeartDataProvider {
public:
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<InfiniteHeartProgress> Get() override { return section; }
};

// Plays both the provider and the storage it provides, so the fixture passes in one object and
// reads the save count from it.
class Storage final : public Commons::Persistence::IPlayerDataStorageController,
                      public IInfiniteHeartDataStorageProvider {
public:
    int saves = 0;
    void SaveToLocalStorage() override { ++saves; }
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Get() override {
        // Builds a pointer to this object that owns nothing, by aliasing an empty shared_ptr. The
        // fixture already owns the object, and a second owning pointer made from this would delete
        // it twice. The result is valid only while the fixture's pointer lives.
        return std::shared_ptr<Commons::Persistence::IPlayerDataStorageController>(std::shared_ptr<void>(), this);
    }
};

// Records the fields at each step, so the order of the calls shows.
class Analytics final : public Brask::Tezra::Analytics::IAnalyticsLogger,
                        public Brask::Tezra::Analytics::IPlayerStateAnalytics,
                        public Brask::Tezra::Analytics::ISessionAnalytics {
public:
    std::vector<std::string> calls;
    Brask::Tezra::Analytics::AnalyticsFields logged;
    void LogEvent(const std::string& eventName, const Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        calls.push_back("log " + eventName);
        // A copy taken at the moment of logging, so fields added to the event afterwards would be
        // missing from it.
        logged = fields;
    }
    void SetPlayerState(Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        calls.push_back("player state");
        fields.Set("player", "p");
    }
    void SetSessionData(Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        calls.push_back("session");
        fields.Set("session", "s");
    }
    void LogPostInstall(const std::string&) override {}
    int SessionCount() const override { return 1; }
};

class InfiniteHeartControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    // Must stay below the fakes: members are initialised in declaration order, and the controller
    // needs them to exist. The one analytics object fills three roles, which puts the calls to all
    // of them in a single ordered list.
    InfiniteHeartController controller{data, storage, clock, analytics, analytics, analytics};

    // Returns a reference to the live field, so each call shows the latest activation; it is empty
    // until the first one.
    const std::optional<std::string>& Stamp() const { return data->section->progress->InfiniteEnergyEndTimestamp; }
};

TEST_F(InfiniteHeartControllerTest, WithoutAStampNothingIsActive) {
    EXPECT_FALSE(controller.IsActive());
    EXPECT_EQ(controller.GetRemainingActivationDuration(), Runtime::TimeSpan());
    // The minimum date means no activation was ever stored, which differs from the fallback for a
    // stamp that cannot be parsed.
    EXPECT_EQ(controller.GetLastActivationExpireTime(), Runtime::DateTime::MinValue());
}

TEST_F(InfiniteHeartControllerTest, ActivatingWhileActiveExtendsAndAfterExpiryStartsFromNow) {
    controller.ActivateInfiniteHearts(30, "shop", "p1");
    EXPECT_EQ(Stamp(), std::optional<std::string>("2026-03-01T12:30:00"));
    clock->now = clock->now.AddMinutes(10);
    // Ten minutes in, the new 30 minutes are added to the stored end of 12:30 and not to the
    // current 12:10. The end becomes 13:00, with 50 minutes remaining.
    controller.ActivateInfiniteHearts(30, "shop", "p1");
    EXPECT_EQ(Stamp(), std::optional<std::string>("2026-03-01T13:00:00"));  // 60 from the first
    EXPECT_TRUE(controller.IsActive());
    EXPECT_EQ(controller.GetRemainingActivationDuration(), Runtime::TimeSpan::FromMinutes(50));
    EXPECT_EQ(storage->saves, 2);

    clock->now = Runtime::DateTime(2026, 3, 1, 14, 0, 0, Runtime::DateTimeKind::Utc);  // an hour after expiry
    EXPECT_FALSE(controller.IsActive());
    EXPECT_EQ(controller.GetRemainingActivationDuration(), Runtime::TimeSpan());  // never negative
    // The old end of 13:00 has passed, so counting starts at the current 14:00 and gives 14:30.
    // Extending the old end would give 13:30, already over.
    controller.ActivateInfiniteHearts(30, "reward", "");
    EXPECT_EQ(Stamp(), std::optional<std::string>("2026-03-01T14:30:00"));
}

TEST_F(InfiniteHeartControllerTest, AnActivationIsReportedWithTheSessionFieldsAdded) {
    controller.ActivateInfiniteHearts(15, "daily", "bundle");
    // Player state and session fields must be added before the event is logged, or it would go out
    // without them.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"player state", "session", "log resource_gained"}));
    const Brask::Tezra::Analytics::AnalyticsFields expected{
        {"details", "InfiniteHearts"}, {"source", "daily"}, {"description", "900"}, {"delta_points", "1"},
        {"iap_product_id", "bundle"},  {"player", "p"},     {"session", "s"}};
    EXPECT_EQ(analytics->logged, expected);
}

TEST_F(InfiniteHeartControllerTest, ANonPositiveDurationIsRefusedAndChangesNothing) {
    // Zero is refused as well as negative values, so the smallest accepted duration is one minute.
    for (int32_t minutes : {0, -5}) {
        try {
            controller.ActivateInfiniteHearts(minutes, "shop", "p");
            ADD_FAILURE() << minutes;
        } catch (const Runtime::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("Duration must be positive!"), std::string::npos);
            EXPECT_EQ(e.ParamName(), "durationInMinutes");
        }
    }
    // The check comes before any side effect: no stamp is written, no save is requested and no
    // event is logged.
    EXPECT_FALSE(Stamp().has_value());
    EXPECT_EQ(storage->saves, 0);
    EXPECT_TRUE(analytics->calls.empty());
}

TEST_F(InfiniteHeartControllerTest, AnUnreadableStampReadsAsLongPast) {
    // Text that cannot be parsed does not throw. It reads as a fixed date far in the past, so the
    // hearts count as expired and the remaining time is zero instead of negative.
    data->section->progress->InfiniteEnergyEndTimestamp = "not a date";
    EXPECT_EQ(controller.GetLastActivationExpireTime(), Runtime::DateTime(2005, 1, 1));
    EXPECT_FALSE(controller.IsActive());
    EXPECT_EQ(controller.GetRemainingActivationDuration(), Runtime::TimeSpan());
}

}  // namespace
