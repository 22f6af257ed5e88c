/*
 * Exercises the local event scheduler, its merge rules and the saved event lists, with fakes for
 * validation, storage, logging, time and the event bus. Most scheduler tests put events into the
 * section, load them by sending a merge event over the bus, and then schedule, detect or delete.
 * The section's data object is shared by test and scheduler, so a test reads the saved outcome
 * from the same lists it filled. The last two tests call the merge handler and the conflict
 * resolution of the saved data directly, without a scheduler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "events/core/validation/EventValidation.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/storage/PlayerDataMerge.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events::Testing {
namespace {

namespace LocalEventSchedulerTestsModels = GameServer::Common::Models::Events;
using GameServer::Common::Validation::ValidationResult;
using LocalEventSchedulerTestsModels::Event;
using LocalEventSchedulerTestsModels::EventType;
using Runtime::DateTime;
using Runtime::TimeSpan;

// UTC times on one fixed day. The fixture sets the clock to 11:00 on that day, so earlier hours
// are past and later ones are still to come.
DateTime LocalEventSchedulerTestsAt(int32_t hour, int32_t minute = 0) {
    return DateTime(2026, 3, 1, hour, minute, 0, Runtime::DateTimeKind::Utc);
}

// Fails the events whose window the test marks; can also fail to be built at all.
class LocalEventSchedulerTestsValidator final : public GameServer::Events::Commons::IEventValidator {
public:
    // Writes into the caller's result and returns a reference to it, so result must not be null.
    // The throw comes first and leaves both kinds and result untouched.
    ValidationResult& Validate(const LocalEventSchedulerTestsModels::Event* event, ValidationResult* result,
                               const std::string&) override {
        if (throwOnValidate) throw Runtime::InvalidOperationException("Validator for event type 42 is not known.");
        kinds.push_back(event->StartDate.Kind());
        if (rejectStartingAt.contains(event->StartDate.Ticks())) result->AddError("StartDate", "rejected");
        return *result;
    }
    // Keyed by the ticks of a start date. Only the presence of a key counts, so an entry with the
    // value false would reject as well. Going by start lets a test reject the stacked attempt and
    // still accept the one that starts now.
    std::map<int64_t, bool> rejectStartingAt;
    // Kind of each start date that reached validation, in call order, which shows in what form the
    // scheduler hands its dates over.
    std::vector<Runtime::DateTimeKind> kinds;
    bool throwOnValidate = false;
};

class LocalEventSchedulerTestsSection final
    : public Commons::Persistence::IPersistentDataProvider<PersistentLocalEventCollectionData> {
public:
    // Gives the same object on each call, so the scheduler and the test work on the same lists.
    std::shared_ptr<PersistentLocalEventCollectionData> Value() const override { return data; }
    std::shared_ptr<PersistentLocalEventCollectionData> data = std::make_shared<PersistentLocalEventCollectionData>();
};

class LocalEventSchedulerTestsStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int32_t saves = 0;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// A working bus: handlers added through it are called, which is how the merge event sent by Reload
// reaches the scheduler. Scheduled notifications are also recorded, whether or not a handler
// listens.
class LocalEventSchedulerTestsBus final : public GameStates::IEventManager {
public:
    std::vector<LocalEventScheduledEventArgs> scheduled;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // Types are compared by address, which relies on TypeOf returning one object per type. The
        // cast from const void* is valid only after this match.
        if (&type == &Runtime::TypeOf<LocalEventScheduledEventArgs>())
            scheduled.push_back(*static_cast<const LocalEventScheduledEventArgs*>(event));
        // Loops over a copy, so a handler that adds or removes handlers during the call does not
        // invalidate the loop. A handler removed meanwhile still gets the current event.
        const auto handlers = m_handlers[&type];
        for (const auto& entry : handlers) entry.second(event);
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        // Keys are counted up across all types and start at 1, so the initial 0 is not handed out.
        m_handlers[&type].emplace_back(++m_lastKey, std::move(handler));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) override {
        // A key that is not registered for this type removes nothing.
        std::erase_if(m_handlers[&type], [key](const auto& entry) { return entry.first == key; });
    }

private:
    std::map<const Runtime::TypeInfo*, std::vector<std::pair<GameStates::EventHandlerKey, ErasedHandler>>> m_handlers;
    GameStates::EventHandlerKey m_lastKey = 0;
};

std::shared_ptr<LocalEventSchedulerTestsModels::FeatherFrenzyEventConfiguration> LocalEventSchedulerTestsFrenzy(
    float multiplier) {
    auto configuration = std::make_shared<LocalEventSchedulerTestsModels::FeatherFrenzyEventConfiguration>();
    configuration->TemporaryMultiplier = multiplier;
    return configuration;
}

// An event in its saved form, where the configuration is JSON text in Data and not a typed object.
// The default text is an object without settings.
Event LocalEventSchedulerTestsSaved(EventType type, DateTime start, DateTime end, const std::string& data = "{}") {
    Event event = MakeEvent(start, end, type);
    event.Data = data;
    return event;
}

class LocalEventSchedulerTest : public ::testing::Test {
protected:
    // The scheduler gets time and storage from the service locator and not from its constructor,
    // so both are registered before a test makes its first call. The scheduler is a fixture member
    // and already exists at this point.
    void SetUp() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(time);
        ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::SetService(storage);
        time->now = LocalEventSchedulerTestsAt(11);
    }
    // The locator outlives the fixture, so the entries are reset to keep these fakes from reaching
    // the next test.
    void TearDown() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::SetService(nullptr);
    }
    // Loads the section's lists as a document merge does.
    void Reload() { bus->Send(Player::Storage::PlayerDataMergeOccurredEventArgs(outcome, context)); }
    // Fixes the arguments that do not vary between tests. The GiftReward source comes back in the
    // scheduled notification, where a test can check it.
    Runtime::Task<void> Schedule(EventType type,
                                 std::shared_ptr<LocalEventSchedulerTestsModels::IEventConfiguration> configuration,
                                 int32_t minutes) {
        return scheduler->ScheduleEventNow(type, std::move(configuration), TimeSpan::FromMinutes(minutes), TimeSpan(),
                                           "GiftReward");
    }
    // The inner cast has to succeed, as its result is used at once, so this takes only events that
    // are LocalEvent objects. The outer cast gives null for a configuration of another kind.
    std::shared_ptr<const LocalEventSchedulerTestsModels::FeatherFrenzyEventConfiguration> FrenzyOf(
        const SourceEventPtr& event) {
        return std::dynamic_pointer_cast<const LocalEventSchedulerTestsModels::FeatherFrenzyEventConfiguration>(
            std::dynamic_pointer_cast<const LocalEvent>(event)->Configuration());
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<LocalEventSchedulerTestsStorage> storage = std::make_shared<LocalEventSchedulerTestsStorage>();
    std::shared_ptr<LocalEventSchedulerTestsSection> section = std::make_shared<LocalEventSchedulerTestsSection>();
    std::shared_ptr<LocalEventSchedulerTestsValidator> validator =
        std::make_shared<LocalEventSchedulerTestsValidator>();
    std::shared_ptr<FakeDebugLogger> log = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<LocalEventSchedulerTestsBus> bus = std::make_shared<LocalEventSchedulerTestsBus>();
    // Has to be declared after section, validator, log and bus, because members are initialised in
    // the order of their declaration.
    std::shared_ptr<LocalEventScheduler> scheduler =
        std::make_shared<LocalEventScheduler>(section, validator, log, bus);
    Player::Storage::PlayerDataMergeOutcome outcome;
    Player::Storage::PlayerDataMergeContext context;
};

TEST_F(LocalEventSchedulerTest, AStackedFrenzyExtendsTheRunningOneUnderItsIdKeepingTheLargerMultiplier) {
    // Runs from 10:00 to 12:00 while the clock stands at 11:00, so it is under way when the new
    // request arrives.
    section->data->ActiveLocalEvents.push_back(
        LocalEventSchedulerTestsSaved(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(10),
                                      LocalEventSchedulerTestsAt(12), "{\"TemporaryMultiplier\":3}"));
    Reload();
    const Runtime::Guid runningId = section->data->ActiveLocalEvents[0].Id();
    int32_t updates = 0;
    scheduler->OnActiveEventsUpdated().Subscribe([&] {
        ++updates;
        return Runtime::CompletedTask();
    });

    // The new 60 minutes are added behind the running end: 12:00 to 13:00 is joined to 10:00 to
    // 12:00 and gives 10:00 to 13:00. Of the multipliers 3 and 2 the larger one stays.
    Runtime::Task<void> scheduled = Schedule(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsFrenzy(2.0f), 60);
    EXPECT_TRUE(scheduled.IsCompletedSuccessfully());
    ASSERT_EQ(scheduler->ActiveEvents().size(), 1u);
    const SourceEventPtr merged = scheduler->ActiveEvents()[0];
    EXPECT_EQ(merged->Id(), runningId);
    EXPECT_EQ(merged->StartDate, LocalEventSchedulerTestsAt(10));
    EXPECT_EQ(merged->EndDate, LocalEventSchedulerTestsAt(13));
    EXPECT_FLOAT_EQ(FrenzyOf(merged)->TemporaryMultiplier, 3.0f);
    // One request raises one update and sends one notification, although it changed an existing
    // event and added none.
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(bus->scheduled.size(), 1u);
    EXPECT_EQ(bus->scheduled[0].Source, "GiftReward");
    // Saved to the document with the dates as they were (validation saw them unspecified).
    ASSERT_EQ(section->data->ActiveLocalEvents.size(), 1u);
    EXPECT_EQ(section->data->ActiveLocalEvents[0].EndDate, LocalEventSchedulerTestsAt(13));
    EXPECT_EQ(section->data->ActiveLocalEvents[0].EndDate.Kind(), Runtime::DateTimeKind::Utc);
    EXPECT_EQ(validator->kinds, std::vector<Runtime::DateTimeKind>{Runtime::DateTimeKind::Unspecified});
    // A lower bound, so the check holds however often a single request saves.
    EXPECT_GE(storage->saves, 1);
}

TEST_F(LocalEventSchedulerTest, EventsNotYetStartedOrEndedAreNotStackedOnto) {
    // At 11:00 this frenzy is still an hour from its start and the party below ended an hour ago,
    // so neither can be extended.
    section->data->ActiveLocalEvents.push_back(LocalEventSchedulerTestsSaved(
        EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(12), LocalEventSchedulerTestsAt(13)));
    section->data->ActiveLocalEvents.push_back(LocalEventSchedulerTestsSaved(
        EventType::BlackPearlParty, LocalEventSchedulerTestsAt(9), LocalEventSchedulerTestsAt(10)));
    Reload();
    Schedule(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsFrenzy(2.0f), 30).Wait();
    Schedule(EventType::BlackPearlParty,
             std::make_shared<LocalEventSchedulerTestsModels::BlackPearlPartyEventConfiguration>(), 30)
        .Wait();

    const std::vector<SourceEventPtr> active = scheduler->ActiveEvents();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0]->StartDate, LocalEventSchedulerTestsAt(12));
    // The new frenzy is an event of its own, from 11:00 to 11:30. It stands behind the one that
    // starts at 12:00, as new events go to the end and the list is not sorted by start.
    EXPECT_EQ(active[1]->StartDate, LocalEventSchedulerTestsAt(11));
    EXPECT_EQ(active[1]->EndDate, LocalEventSchedulerTestsAt(11, 30));
    EXPECT_NE(active[1]->Id(), active[0]->Id());
    // The party that ended at 10:00 moved to the disabled list first, so the new one starts now.
    EXPECT_EQ(active[2]->Type, EventType::BlackPearlParty);
    EXPECT_EQ(active[2]->StartDate, LocalEventSchedulerTestsAt(11));
    ASSERT_EQ(scheduler->DisabledEvents().size(), 1u);
    // The lookup by id covers the disabled list too, so an ended event still counts as locally
    // scheduled.
    EXPECT_TRUE(scheduler->IsLocalScheduledEvent(scheduler->DisabledEvents()[0]->Id()));
    EXPECT_EQ(section->data->DisabledLocalEvents.size(), 1u);
}

TEST_F(LocalEventSchedulerTest, FailedStackValidationFallsBackToNowAndBothFailingCancels) {
    section->data->ActiveLocalEvents.push_back(LocalEventSchedulerTestsSaved(
        EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(10), LocalEventSchedulerTestsAt(12), "{}"));
    Reload();
    // A stacked event would start where the running one ends, at 12:00. Rejecting that start fails
    // the first attempt and leaves the one at 11:00 open.
    validator->rejectStartingAt[LocalEventSchedulerTestsAt(12).Ticks()] = true;
    Schedule(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsFrenzy(2.0f), 30).Wait();
    // The fallback stays a separate event from 11:00 to 11:30, even though it overlaps the running
    // one.
    ASSERT_EQ(scheduler->ActiveEvents().size(), 2u);
    EXPECT_EQ(scheduler->ActiveEvents()[1]->StartDate, LocalEventSchedulerTestsAt(11));

    // With 12:00 and 11:00 both rejected, no start is left to try.
    validator->rejectStartingAt[LocalEventSchedulerTestsAt(11).Ticks()] = true;
    const int32_t savesBefore = storage->saves;
    Runtime::Task<void> cancelled = Schedule(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsFrenzy(2.0f), 30);
    // A refused request ends as cancelled, and neither the active list nor the number of saves
    // changes.
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(scheduler->ActiveEvents().size(), 2u);
    EXPECT_EQ(storage->saves, savesBefore);
    ASSERT_FALSE(log->Errors().empty());
    EXPECT_EQ(log->Errors().back(), "Event Validation failed: StartDate : rejected");
}

TEST_F(LocalEventSchedulerTest, AValidatorThatCannotBeBuiltCancelsTheRequestInsteadOfFaulting) {
    validator->throwOnValidate = true;
    // The exception is caught inside the scheduler and logged with the same prefix as a rejection,
    // so the caller sees only a cancelled task.
    Runtime::Task<void> cancelled = Schedule(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsFrenzy(2.0f), 30);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(scheduler->ActiveEvents().empty());
    ASSERT_FALSE(log->Errors().empty());
    EXPECT_EQ(log->Errors().back(), "Event Validation failed: Validator for event type 42 is not known.");
}

TEST_F(LocalEventSchedulerTest, AReloadMergesTouchingEventsOfAKindUnderTheFirstId) {
    // The first two windows touch at 11:00 and become one from 10:00 to 12:00. The third starts an
    // hour after that end and stays apart.
    section->data->ActiveLocalEvents = {
        LocalEventSchedulerTestsSaved(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(10),
                                      LocalEventSchedulerTestsAt(11)),
        LocalEventSchedulerTestsSaved(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(11),
                                      LocalEventSchedulerTestsAt(12)),
        LocalEventSchedulerTestsSaved(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(13),
                                      LocalEventSchedulerTestsAt(14))};
    // Ids are taken before the reload, so the checks do not depend on what merging does to the
    // saved list.
    const Runtime::Guid first = section->data->ActiveLocalEvents[0].Id();
    const Runtime::Guid last = section->data->ActiveLocalEvents[2].Id();
    Reload();
    const std::vector<SourceEventPtr> active = scheduler->ActiveEvents();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->Id(), first);
    EXPECT_EQ(active[0]->StartDate, LocalEventSchedulerTestsAt(10));
    EXPECT_EQ(active[0]->EndDate, LocalEventSchedulerTestsAt(12));
    EXPECT_EQ(active[1]->Id(), last);
}

TEST_F(LocalEventSchedulerTest, DetectionMovesOnlyAfterTheEndAndDeletionReportsWhatItRemoved) {
    section->data->ActiveLocalEvents.push_back(LocalEventSchedulerTestsSaved(
        EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(10), LocalEventSchedulerTestsAt(12)));
    Reload();
    const Runtime::Guid id = section->data->ActiveLocalEvents[0].Id();
    // An end equal to the detection time does not count as over. One tick later the event moves to
    // the disabled list.
    scheduler->DetectNewDisabledEvents(LocalEventSchedulerTestsAt(12));
    EXPECT_EQ(scheduler->ActiveEvents().size(), 1u);
    scheduler->DetectNewDisabledEvents(LocalEventSchedulerTestsAt(12) + TimeSpan::FromTicks(1));
    EXPECT_TRUE(scheduler->ActiveEvents().empty());
    SourceEventPtr found;
    // Preset to true, so the check below proves that the lookup wrote the flag.
    bool isActive = true;
    ASSERT_TRUE(scheduler->TryGetLocalScheduledEventById(id, found, isActive));
    EXPECT_FALSE(isActive);

    int32_t updates = 0;
    scheduler->OnActiveEventsUpdated().Subscribe([&] {
        ++updates;
        return Runtime::CompletedTask();
    });
    // An unknown id returns false and raises no update, so subscribers hear only of real removals.
    EXPECT_FALSE(scheduler->DeleteScheduledEvent(Runtime::Guid::NewGuid()));
    EXPECT_EQ(updates, 0);
    // Deletion reaches the disabled list as well. It raises an update even though the active list
    // was already empty, and it removes the event from the saved data.
    EXPECT_TRUE(scheduler->DeleteScheduledEvent(id));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(scheduler->IsLocalScheduledEvent(id));
    EXPECT_TRUE(section->data->DisabledLocalEvents.empty());
}

TEST(LocalEventMergeHandler, MergesConfigurationsByKindAndRefusesMixedKinds) {
    LocalEvent kept;
    kept.Type = EventType::FeatherSwapEvent;
    kept.StartDate = LocalEventSchedulerTestsAt(10);
    kept.EndDate = LocalEventSchedulerTestsAt(11);
    auto keptSwap = std::make_shared<LocalEventSchedulerTestsModels::FeatherSwapEventConfiguration>();
    keptSwap->IsRainbowFeather = true;
    keptSwap->BirdIdentifier = "red";
    kept.SetConfiguration(keptSwap);
    // The copy brings over the type, which has to match for a merge; window and configuration are
    // replaced below.
    LocalEvent added = kept;
    added.StartDate = LocalEventSchedulerTestsAt(11);
    added.EndDate = LocalEventSchedulerTestsAt(12);
    // Left at its defaults, so the checks show that the flag and the bird come from the kept
    // event.
    added.SetConfiguration(std::make_shared<LocalEventSchedulerTestsModels::FeatherSwapEventConfiguration>());

    // Touching at 11:00 is enough for a merge. The first argument is changed in place and now
    // covers 10:00 to 12:00.
    ASSERT_TRUE(LocalEventMergeHandler::TryMergeEvents(kept, added));
    auto merged =
        std::dynamic_pointer_cast<LocalEventSchedulerTestsModels::FeatherSwapEventConfiguration>(kept.Configuration());
    EXPECT_TRUE(merged->IsRainbowFeather);
    EXPECT_EQ(merged->BirdIdentifier, "red");
    EXPECT_EQ(kept.EndDate, LocalEventSchedulerTestsAt(12));

    LocalEvent apart = added;
    apart.StartDate = LocalEventSchedulerTestsAt(13);
    apart.EndDate = LocalEventSchedulerTestsAt(14);
    // An hour lies between the end at 12:00 and the start at 13:00, so the call returns false and
    // leaves the kept event as it was.
    EXPECT_FALSE(LocalEventMergeHandler::TryMergeEvents(kept, apart));
    EXPECT_EQ(kept.EndDate, LocalEventSchedulerTestsAt(12));

    LocalEvent frenzy;
    frenzy.Type = EventType::FeatherFrenzyEvent;
    LocalEvent party;
    party.Type = EventType::BlackPearlParty;
    // Mixed kinds throw, unlike a gap between windows, which only returns false. FAIL makes the
    // test fail if the call returns normally.
    try {
        LocalEventMergeHandler::TryMergeEvents(frenzy, party);
        FAIL() << "mixed kinds merged";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "Can't stack two events of different type: existing is FeatherFrenzyEvent, new is BlackPearlParty");
    }
}

TEST(PersistentLocalEventCollectionData, TheLaterCopyWinsAndGainsTheOthersMissingEvents) {
    auto local = std::make_shared<PersistentLocalEventCollectionData>();
    auto cloud = std::make_shared<PersistentLocalEventCollectionData>();
    // The cloud copy was saved an hour later, so it is the one that wins.
    local->SaveDate = LocalEventSchedulerTestsAt(9);
    cloud->SaveDate = LocalEventSchedulerTestsAt(10);
    const Event shared = LocalEventSchedulerTestsSaved(EventType::FeatherFrenzyEvent, LocalEventSchedulerTestsAt(8),
                                                       LocalEventSchedulerTestsAt(9));
    const Event localOnly = LocalEventSchedulerTestsSaved(EventType::BlackPearlParty, LocalEventSchedulerTestsAt(8),
                                                          LocalEventSchedulerTestsAt(9));
    const Event inBothLists = LocalEventSchedulerTestsSaved(EventType::FeatherSwapEvent, LocalEventSchedulerTestsAt(8),
                                                            LocalEventSchedulerTestsAt(9));
    // Three cases in one list: an event both copies have, one the cloud lacks, and one that stands
    // in both local lists.
    local->ActiveLocalEvents = {shared, localOnly, inBothLists};
    local->DisabledLocalEvents = {inBothLists};
    cloud->ActiveLocalEvents = {shared};

    auto resolved = std::dynamic_pointer_cast<PersistentLocalEventCollectionData>(local->Resolve(cloud));
    // Compares pointers: the winning copy itself is returned, with the missing events added to it
    // in place.
    ASSERT_EQ(resolved, cloud);
    ASSERT_EQ(resolved->ActiveLocalEvents.size(), 3u);
    EXPECT_EQ(resolved->ActiveLocalEvents[1].Id(), localOnly.Id());
    // Missing events follow the winner's own, in the order of the other copy. This one is taken
    // over as active, and the disabled entry with the same id is then left out, so it ends up in
    // one list only.
    EXPECT_EQ(resolved->ActiveLocalEvents[2].Id(), inBothLists.Id());
    EXPECT_TRUE(resolved->DisabledLocalEvents.empty());

    auto tie = std::make_shared<PersistentLocalEventCollectionData>();
    // With equal save dates the object Resolve is called on wins. It starts out empty and takes
    // over the three active events.
    tie->SaveDate = resolved->SaveDate;
    EXPECT_EQ(tie->Resolve(resolved), tie);
    EXPECT_EQ(tie->ActiveLocalEvents.size(), 3u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
