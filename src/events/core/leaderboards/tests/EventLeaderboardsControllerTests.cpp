/*
 * Checks when EventLeaderboardsController creates, keeps and drops trackers, using an event source
 * whose lists the tests edit by hand. Control comes from two sides: Update raises the source's
 * callbacks, which reach the controller through the EventController, and Merge announces on the
 * bus that the player's data is ready. A tracker appears only once initialization, a merge and
 * then an update have taken place. The bus's handler count is used to detect duplicate or leftover
 * registrations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/EventsInitializers.h"
#include "events/core/controller/EventController.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/leaderboards/tests/LeaderboardTestSupport.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/storage/PlayerDataMerge.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Leaderboards {
namespace {

namespace EventLeaderboardsControllerTestsModels = GameServer::Common::Models::Events;
using EventLeaderboardsControllerTestsModels::LeaderboardField;
using Runtime::TimeSpan;

// Changing the lists has no effect until updated is raised. DetectNewDisabledEvents does nothing,
// so disabled holds just what a test puts there.
class LeaderboardsControllerSource final : public IEventSource {
public:
    std::vector<SourceEventPtr> ActiveEvents() const override { return active; }
    std::vector<SourceEventPtr> DisabledEvents() const override { return disabled; }
    AsyncCallbackList& OnActiveEventsUpdated() override { return updated; }
    void DetectNewDisabledEvents(Runtime::DateTime) override {}
    void ClearDisabledEvents() override { disabled.clear(); }

    std::vector<SourceEventPtr> active;
    std::vector<SourceEventPtr> disabled;
    AsyncCallbackList updated;
};

// One object is both the factory and the calculator it hands out. Every Calculate overload reads
// power when called, so a test can change the player's power between two runs.
class LeaderboardsControllerFlockPower final : public Flock::ITotalFlockPowerCalculator,
                                               public Flock::IFlockPowerCalculatorFactory {
public:
    int32_t Calculate() override { return power; }
    int32_t Calculate(const std::vector<std::string>&) override { return power; }
    int32_t Calculate(const std::string&) override { return power; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        // Aliases an empty owner: the pointer is non-null but owns nothing and never deletes this
        // object. It is valid only while the fixture's flockPower lives.
        return std::shared_ptr<Flock::ITotalFlockPowerCalculator>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    int32_t power = 0;
};

// Members are built in the order they are declared, so time and data come before events, and
// controller comes last because it takes events, bus, service and time. It is also the first to be
// destroyed.
struct LeaderboardsControllerFixture {
    LeaderboardsControllerFixture() {
        ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(flockPower);
        events->SetEventSource(source);
    }
    // The locator is shared beyond this fixture, so its entry is cleared to keep this fake out of
    // later tests. The body runs before the members are destroyed, while the controller still
    // exists.
    ~LeaderboardsControllerFixture() { ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(nullptr); }

    // The event runs from one hour ago to five hours ahead and is only placed in the source; the
    // controller learns of it at the next Update.
    SourceEventPtr AddRunning(EventLeaderboardsControllerTestsModels::EventType type, std::string data) {
        auto event =
            Events::Testing::MakeEvent(time->now - TimeSpan::FromHours(1), time->now + TimeSpan::FromHours(5), type);
        event.Data = std::move(data);
        auto shared = std::make_shared<const SourceEvent>(std::move(event));
        source->active.push_back(shared);
        return shared;
    }
    // Raise returns the last subscriber's task, and that is the one waited for.
    void Update() { source->updated.Raise().Wait(); }
    // Default outcome and context are enough, as the tests depend only on the event's arrival.
    void Merge() {
        bus->Send(Player::Storage::PlayerDataMergeOccurredEventArgs(Player::Storage::PlayerDataMergeOutcome{},
                                                                    Player::Storage::PlayerDataMergeContext{}));
    }
    void FinishRun(int32_t stars) {
        GameStates::RunFinishedEventArgs finished(GameStates::RunFinishedEventType::RunCompleted);
        finished.StarsGained = stars;
        bus->Send(finished);
    }
    // The tracker found is discarded at once, so asking doesn't keep it alive past a drop.
    bool HasTracker(const SourceEventPtr& event) const {
        std::shared_ptr<EventLeaderboardTracker> tracker;
        return controller.TryGetTrackerForEvent(event->Id(), tracker);
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    std::shared_ptr<EventController> events = std::make_shared<EventController>(
        time, std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data), nullptr, nullptr, nullptr,
        nullptr, nullptr);
    std::shared_ptr<LeaderboardsControllerSource> source = std::make_shared<LeaderboardsControllerSource>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Tezra::Events::Leaderboards::Testing::ScriptedLeaderboardService> service =
        std::make_shared<Tezra::Events::Leaderboards::Testing::ScriptedLeaderboardService>();
    std::shared_ptr<LeaderboardsControllerFlockPower> flockPower = std::make_shared<LeaderboardsControllerFlockPower>();
    EventLeaderboardsController controller{events, bus, service, time};
};

// Initialization, merge and update are each done twice to show that repeating them adds nothing.
// The handler count goes from 1 after the merges to 4 with one tracker, and back to 1 once the
// event is disabled.
TEST(EventLeaderboardsController, TracksRunningLeaderboardEventsOnlyAfterAMergeAndDropsDisabledOnes) {
    LeaderboardsControllerFixture f;
    auto board =
        f.AddRunning(EventLeaderboardsControllerTestsModels::EventType::MiniMetaEvent,
                     Tezra::Events::Leaderboards::Testing::LeaderboardEventData(LeaderboardField::StarsCollected, ""));
    // This event's data has no leaderboard, so it must stay untracked through the same updates.
    auto other = f.AddRunning(EventLeaderboardsControllerTestsModels::EventType::BlackPearlParty, "{}");
    f.controller.Initialize();
    f.controller.Initialize();
    f.Update();
    EXPECT_FALSE(f.HasTracker(board)) << "no tracker before the player's data is merged";

    f.Merge();
    f.Merge();
    // Still 1 after both merges, so a merge alone creates no tracker; that takes the next update.
    const std::size_t merged = f.bus->GetDebugInfoCount();
    EXPECT_EQ(merged, 1u) << "one merge handler for two initializations";
    f.Update();
    f.Update();
    EXPECT_TRUE(f.HasTracker(board));
    EXPECT_FALSE(f.HasTracker(other));
    EXPECT_EQ(f.bus->GetDebugInfoCount(), merged + 3) << "one tracker for the event however often it refreshes";

    // The tracker counts into the event's saved details.
    f.FinishRun(4);
    EXPECT_EQ(f.service->sentScores, std::vector<int32_t>{4});
    // The service echoes the 4 it was sent, and the tracker writes that into the details kept with
    // the event's persistent data, so it is found there without asking the tracker.
    EXPECT_EQ(f.events->GetEventDataComponent<IEventLeaderboardData>(*board)->LeaderboardDetails().TrackedScore, 4);

    // The event moves from one list to the other, as a disabled event would, and the tracker stays
    // until the update that follows.
    f.source->active.clear();
    f.source->disabled.push_back(board);
    f.Update();
    EXPECT_FALSE(f.HasTracker(board));
    EXPECT_EQ(f.bus->GetDebugInfoCount(), merged) << "the dropped tracker's handlers are gone";
}

// Two controllers share this bus, but only the one given to the initializer is initialized. A
// count of 1 therefore also shows that constructing a controller registers nothing.
TEST(EventLeaderboardsController, ItsStartUpStepInitializesItAndCompletesAtOnce) {
    LeaderboardsControllerFixture f;
    auto controller = std::make_shared<EventLeaderboardsController>(f.events, f.bus, f.service, f.time);
    Initializers::EventLeaderboardInitializer initializer(controller);
    EXPECT_TRUE(initializer.InitializeAsync().IsCompleted());
    EXPECT_EQ(f.bus->GetDebugInfoCount(), 1u) << "the merge handler";
}

// The minimum of 100 is inclusive: 99 blocks the submission and 100 allows it. Blocked runs still
// count, so 3 + 3 + 1 = 7 goes out in a single submission.
TEST(EventLeaderboardsController, AMiniMetaPlayerBelowTheMinimumFlockPowerNeverSubmits) {
    LeaderboardsControllerFixture f;
    auto board = f.AddRunning(
        EventLeaderboardsControllerTestsModels::EventType::MiniMetaEvent,
        Tezra::Events::Leaderboards::Testing::LeaderboardEventData(LeaderboardField::StarsCollected, "", 100));
    f.controller.Initialize();
    f.Merge();
    f.Update();
    // Set after the tracker exists, so the power has to be read at each submission and not once at
    // creation.
    f.flockPower->power = 99;
    f.FinishRun(3);
    f.FinishRun(3);
    EXPECT_TRUE(f.service->sentScores.empty());
    f.flockPower->power = 100;
    f.FinishRun(1);
    EXPECT_EQ(f.service->sentScores, std::vector<int32_t>{7}) << "the count went on while nothing was sent";
}

}  // namespace
}  // namespace Brask::Tezra::Events::Leaderboards
