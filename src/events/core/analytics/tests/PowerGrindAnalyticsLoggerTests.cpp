// The tower-climb analytics logger: the action events' fields and reward texts, the live-event
// start and end, the feature access, the contexts it sets, and the factory's services.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/analytics/PowerGrindAnalyticsContext.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"
#include "events/core/analytics/tests/PowerGrindAnalyticsTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"

namespace {

using ::Brask::Tezra::Analytics::AnalyticsFields;
using namespace ::Brask::Tezra::PowerGrind::Analytics::Testing;
using ::Brask::Tezra::PowerGrind::Analytics::IPowerGrindAnalyticsLogger;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindAnalyticsContext;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindAnalyticsLogger;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindAnalyticsLoggerFactory;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindEvent;
using PowerGrindTestModels::Rewards::RewardQuantity;

// Already in the lower-case form that Guid writes, so it can be compared with the sent
// live_ops_ids directly.
constexpr const char* kPowerGrindLoggerTestEventId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// One recorder serves as the event log, the player state, the feature tracking and the live-event
// analytics, so a test finds the results in its separate lists. The logger shares the fixture's
// objects instead of getting copies of its own, which lets a test change the progression or the
// clock between calls.
class PowerGrindAnalyticsLoggerTest : public ::testing::Test {
protected:
    PowerGrindAnalyticsLoggerTest() {
        auto configuration = std::make_shared<PowerGrindTestModels::Events::PowerGrindEventConfiguration>();
        configuration->BirdChapters = std::make_shared<std::vector<PowerGrindTestModels::Events::BirdChapter>>(
            std::vector<PowerGrindTestModels::Events::BirdChapter>{MakePowerGrindTestChapter("red", 3)});
        // Filled in through this pointer first, because the fixture keeps the event as a pointer
        // to const and could not set it up afterwards.
        auto typed = std::make_shared<PowerGrindEvent>();
        typed->SetId(Runtime::Guid::Parse(kPowerGrindLoggerTestEventId));
        typed->Type = PowerGrindTestModels::Events::EventType::PowerGrind;
        typed->SetConfiguration(configuration);
        event = typed;

        progression->chapter = (*configuration->BirdChapters)[0];
        progression->progression->SelectedBird = "red";
        progression->progression->BirdProgressions = std::vector<::Brask::Tezra::Events::PowerGrindBirdProgression>{
            MakePowerGrindTestBirdProgression("red", 2, 1)};
        // The stash stores plain id values, and the mapping has to turn them back into the names
        // seen in the expected text, XFeathers and HardCurrency.
        progression->progression->StashedRewards = std::vector<::Brask::Tezra::Events::PersistentRewardQuantity>{
            {kPowerGrindTestFeathersId.Value(), 30}, {kPowerGrindTestGemsId.Value(), 10}};
        // Source of the chapter_total_rewards text, "Energy:4". It is separate from the stash,
        // which feeds event_rewards_accumulated.
        rewardsProvider->rewards = {RewardQuantity(kPowerGrindTestEnergyId, 4)};
    }

    // The recorder is passed four times, in the places of the four services it serves as. The
    // arguments are matched by position, so a change to the constructor's order has to be followed
    // here.
    std::shared_ptr<PowerGrindAnalyticsLogger> MakeLogger() {
        return std::make_shared<PowerGrindAnalyticsLogger>(analytics, analytics, analytics, clock, contextService,
                                                           birdStates, event, progression, mapping.mapper, analytics,
                                                           rewardsProvider);
    }

    // The fields every action event of the fixture starts with.
    static AnalyticsFields CommonFields(const std::string& action) {
        // Reward texts are name:amount pairs joined by semicolons, in the order of the list they
        // come from. The 3 is the number of floors in the chapter the fixture makes.
        return AnalyticsFields{{"event_name", "PowerGrind"},
                               {"action", action},
                               {"live_ops_ids", kPowerGrindLoggerTestEventId},
                               {"event_rewards_accumulated", "XFeathers:30;HardCurrency:10"},
                               {"chapter_total_levels", "3"},
                               {"chapter_total_rewards", "Energy:4"}};
    }

    std::shared_ptr<RecordingPowerGrindAnalytics> analytics = std::make_shared<RecordingPowerGrindAnalytics>();
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<::Brask::Tezra::Analytics::AnalyticsContextService> contextService =
        std::make_shared<::Brask::Tezra::Analytics::AnalyticsContextService>();
    std::shared_ptr<PowerGrindTestBirdStateProvider> birdStates = std::make_shared<PowerGrindTestBirdStateProvider>();
    std::shared_ptr<const PowerGrindEvent> event;
    std::shared_ptr<PowerGrindTestProgressionController> progression =
        std::make_shared<PowerGrindTestProgressionController>();
    PowerGrindTestRewardMapping mapping;
    std::shared_ptr<PowerGrindTestRewardsProvider> rewardsProvider = std::make_shared<PowerGrindTestRewardsProvider>();
};

// The expected set is put together in the order the test is named after: the common fields, the
// action's own, then the player's level. A call without fields of its own, such as LogCooldown,
// sends just the first and last part.
TEST_F(PowerGrindAnalyticsLoggerTest, ActionEventsCarryTheClimbThenTheirOwnFieldsThenThePlayerState) {
    struct Case {
        // Takes the interface, so the calls run through what users of the logger hold and not
        // through the concrete class.
        std::function<void(IPowerGrindAnalyticsLogger&)> log;
        const char* action;
        AnalyticsFields own;
    };
    // Multipliers are written without needless zeros: 1.5 stays "1.5", and 2.0 becomes "2". The
    // extra "Y" on a feather reward becomes part of its name, YFeathers. A win without rewards
    // still sends event_rewards_change, with an empty text.
    const std::vector<Case> cases = {
        {[](auto& logger) { logger.LogBirdChanged("yellow"); }, "changed_bird", {{"source", "yellow"}}},
        {[](auto& logger) {
             logger.LogPlayButtonPressed(
                 {MakePowerGrindTestReward(PowerGrindTestModels::Rewards::RewardType::HardCurrency, 5)}, 1.5f);
         },
         "play",
         {{"feather_multiplier", "1.5"}, {"event_rewards_change", "HardCurrency:5"}}},
        {[](auto& logger) {
             logger.LogLevelWon({MakePowerGrindTestReward(PowerGrindTestModels::Rewards::RewardType::Feathers, 7, "Y"),
                                 MakePowerGrindTestReward(PowerGrindTestModels::Rewards::RewardType::Energy, 1)},
                                2.0f);
         },
         "level_won",
         {{"feather_multiplier", "2"}, {"event_rewards_change", "YFeathers:7;Energy:1"}}},
        {[](auto& logger) { logger.LogLevelWon({}, 1.0f); },
         "level_won",
         {{"feather_multiplier", "1"}, {"event_rewards_change", ""}}},
        {[](auto& logger) { logger.LogCooldown(); }, "cooldown", {}},
        {[](auto& logger) { logger.LogCollect(); }, "collect", {}},
        {[](auto& logger) { logger.LogChapterCompleted(); }, "chapter_completed", {}},
        {[](auto& logger) { logger.LogEventCompleted(); }, "event_completed", {}},
    };
    auto logger = MakeLogger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // One logger and one recorder serve all the cases, so the events of the last case must go
        // before the count of one can hold.
        analytics->events.clear();
        c.log(*logger);
        AnalyticsFields expected = CommonFields(c.action);
        for (const auto& [key, value] : c.own) expected.Add(key, value);
        expected.Add("level", "12");
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].first, "event_action");
        EXPECT_EQ(analytics->events[0].second, expected);
    }
    // Without this check the loop below would pass on an empty list and prove nothing. The loop
    // itself requires that each reward was mapped with PowerGrind as its source.
    ASSERT_FALSE(mapping.handler->sources.empty());
    for (const auto source : mapping.handler->sources)
        EXPECT_EQ(source, PowerGrindTestModels::Rewards::RewardSource::PowerGrind);
}

// The keys stay in the event with empty or zero values instead of being dropped. The rewards
// provider still holds its 4 energy here, so the empty chapter_total_rewards comes from the
// missing chapter and not from missing rewards.
TEST_F(PowerGrindAnalyticsLoggerTest, AnEmptyStashAndNoChapterReadEmpty) {
    progression->progression->StashedRewards.reset();
    progression->chapter.reset();
    MakeLogger()->LogCollect();
    ASSERT_EQ(analytics->events.size(), 1u);
    const AnalyticsFields& fields = analytics->events[0].second;
    EXPECT_EQ(fields.at("event_rewards_accumulated"), "");
    EXPECT_EQ(fields.at("chapter_total_levels"), "0");
    EXPECT_EQ(fields.at("chapter_total_rewards"), "");
}

// The times are read from the clock when each call is made. They are compared as ticks, so the
// full precision counts and not a formatted text.
TEST_F(PowerGrindAnalyticsLoggerTest, ReportsTheEventsStartEndAndTheFeaturesAccess) {
    auto logger = MakeLogger();
    logger->LogEventStarted("abc");
    // Moves the clock between the two calls, so that a logger using one stored time for both would
    // fail. The start is found again below by taking the 5 seconds off.
    clock->now = clock->now.AddSeconds(5);
    logger->LogEventEnded("abc");
    logger->LogFeatureAccessed();
    logger->LogFeatureExited();
    const auto ticks = [](Runtime::DateTime time) { return std::to_string(time.Ticks()); };
    EXPECT_EQ(analytics->liveEvents,
              (std::vector<std::string>{"start PowerGrind abc " + ticks(clock->now.AddSeconds(-5)),
                                        "end PowerGrind abc " + ticks(clock->now)}));
    EXPECT_EQ(analytics->features, (std::vector<std::string>{"accessed PowerGrind", "exited"}));
}

// Entering puts the event's context into the shared context service, where it stays for whatever
// is sent until LeaveContext. The test reads the service directly, so it sees the effect without
// sending an event through the logger.
TEST_F(PowerGrindAnalyticsLoggerTest, TheEventContextStampsEveryEventUntilItIsLeft) {
    auto logger = MakeLogger();
    logger->EnterContext(progression);
    // The run context set after it adds the attempts to the same start event.
    progression->attempts = 2;
    auto pickups = std::make_shared<::Brask::Tezra::PowerGrind::Analytics::PowerGrindRunPickupAnalytics>(
        nullptr, nullptr, std::make_shared<PowerGrindTestSummingMerger>(), mapping.mapper);
    // Setting the run context must not push out the event's own one. The started event below
    // proves that both are held, as it has the level_id of one and the attempts of the other.
    contextService->SetContext(
        std::make_shared<::Brask::Tezra::PowerGrind::Analytics::PowerGrindRunAnalyticsContext>(pickups, progression));

    // Hands one set of fields to each held context in turn, so later contexts see what earlier
    // ones wrote. The set is taken by value and returned, which keeps calls independent of one
    // another.
    const auto addAll = [this](const std::string& eventName, AnalyticsFields fields) {
        for (const auto& held : contextService->GetAllContexts())
            if (held.AsContext) held.AsContext->AddContext(eventName, fields);
        return fields;
    };
    EXPECT_EQ(addAll("currency_change", AnalyticsFields{{"context", "Shop"}}).at("context"), "PowerGrind");
    const AnalyticsFields started = addAll("level_started", {});
    // The bird is at level 2, and a level start names the floor above it. The last played floor is
    // 1, so counting from that would have given 2.
    EXPECT_EQ(started.at("level_id"), "3");
    EXPECT_EQ(started.at("event_bird_id"), "red");
    EXPECT_EQ(started.at("event_level_attempts"), "2");

    logger->LeaveContext();
    // Asked by type, because the run context was set separately and says nothing about whether the
    // event's context is gone.
    EXPECT_FALSE(contextService->HasContext<PowerGrindAnalyticsContext>());
    EXPECT_FALSE(addAll("level_started", {}).Contains("level_id"));
}

// Holds a service locator slot for a test and gives the earlier service back.
template <class T>
class PowerGrindLoggerTestSlot {
public:
    // The earlier service is read in the initialiser list, before the body replaces it; the other
    // way round, the destructor would put the test's own service back. A null service is allowed
    // and empties the slot.
    explicit PowerGrindLoggerTestSlot(std::shared_ptr<T> service) : m_previous(::ServiceLocator<T>::Service()) {
        ::ServiceLocator<T>::SetService(std::move(service));
    }
    ~PowerGrindLoggerTestSlot() { ::ServiceLocator<T>::SetService(m_previous); }
    // A copy would restore the earlier service a second time, possibly after another test had set
    // its own.
    PowerGrindLoggerTestSlot(const PowerGrindLoggerTestSlot&) = delete;
    PowerGrindLoggerTestSlot& operator=(const PowerGrindLoggerTestSlot&) = delete;

private:
    std::shared_ptr<T> m_previous;
};

// The factory is built before any slot is filled, so it must read the locator in Create and not in
// its constructor. The same factory object fails while the logger's slot is empty and works once
// the slots are filled.
TEST_F(PowerGrindAnalyticsLoggerTest, TheFactoryTakesTheAnalyticsServicesFromTheServiceLocator) {
    PowerGrindAnalyticsLoggerFactory factory(birdStates, progression, mapping.mapper, event, rewardsProvider);
    {
        // The inner block ends the empty slot's life before the filled ones are made, so the two
        // set-ups do not overlap.
        PowerGrindLoggerTestSlot<::Brask::Tezra::Analytics::IAnalyticsLogger> none(nullptr);
        EXPECT_THROW(factory.Create(), Runtime::ArgumentNullException);
    }
    // Declared outside the block so that it outlives the slots.
    std::shared_ptr<IPowerGrindAnalyticsLogger> logger;
    {
        PowerGrindLoggerTestSlot<::Brask::Tezra::Analytics::IAnalyticsLogger> logSlot(analytics);
        PowerGrindLoggerTestSlot<::Brask::Tezra::Analytics::IPlayerStateAnalytics> stateSlot(analytics);
        PowerGrindLoggerTestSlot<::Brask::Tezra::Analytics::IFeatureAccessTrackingService> featureSlot(analytics);
        PowerGrindLoggerTestSlot<::Brask::Tezra::Events::ILiveEventAnalytics> liveSlot(analytics);
        PowerGrindLoggerTestSlot<::Brask::Tezra::Commons::ServerTime::IServerTime> clockSlot(clock);
        PowerGrindLoggerTestSlot<::Brask::Tezra::Analytics::IAnalyticsContextService> contextSlot(contextService);
        logger = factory.Create();
    }
    // The slots have been given back by now. That the calls still reach the recorder shows that
    // the logger keeps the services it was created with and does not look them up again.
    logger->LogCooldown();
    logger->LogEventStarted("abc");

    ASSERT_EQ(analytics->events.size(), 1u);
    // The same fields as from a logger built by hand, so the factory must have passed its own
    // arguments, such as the event and the rewards provider, to the right places.
    AnalyticsFields expected = CommonFields("cooldown");
    expected.Add("level", "12");
    EXPECT_EQ(analytics->events[0].second, expected);
    EXPECT_EQ(analytics->liveEvents.size(), 1u);
}

}  // namespace
