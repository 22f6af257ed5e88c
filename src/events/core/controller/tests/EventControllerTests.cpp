/*
 * Runs a real EventController against hand-filled fakes and checks what it lists, hides, stores
 * and announces, then does the same for the refresher, the anniversary look-up and the icon names.
 * The fixture surrounds the controller with a clock, an event source, a local scheduler, an event
 * service and a food sink, all open to the test. Events put into the source reach the controller's
 * lists once Update raises the source's callback. Several fakes are registered in the shared
 * ServiceLocator, so whatever a test registers has to be cleared again before the next one runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "backend/ports/events/ServerEventProvider.h"
#include "backend/ports/pet/PetSessionData.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventIcons.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/ScheduledEventsRefresher.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "events/core/sources/ServerEventProvider.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/rest/PlayerServices.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Tezra::Events::Testing {
namespace {

namespace EventControllerTestsModels = GameServer::Common::Models::Events;
using EventControllerTestsModels::EventType;
using Runtime::DateTime;
using Runtime::Guid;
using Runtime::TimeSpan;

// Holds events as given; detection moves ended events the local scheduler owns, as the scheduler does.
class EventControllerTestsSource final : public IEventSource {
public:
    std::vector<SourceEventPtr> ActiveEvents() const override { return active; }
    std::vector<SourceEventPtr> DisabledEvents() const override { return disabled; }
    AsyncCallbackList& OnActiveEventsUpdated() override { return updated; }
    // Strictly earlier: an event ending exactly at `nowTime` stays active. Ended events without a
    // local id stay as well. The move does not raise `updated`, so the controller has to notice it
    // by itself.
    void DetectNewDisabledEvents(DateTime nowTime) override {
        ++detections;
        // std::erase_if applies the predicate once per element, so pushing to `disabled` inside it
        // adds each moved event a single time and in list order.
        std::erase_if(active, [&](const SourceEventPtr& e) {
            if (!(e->EndDate < nowTime && localIds.contains(e->Id()))) return false;
            disabled.push_back(e);
            return true;
        });
    }
    void ClearDisabledEvents() override { disabled.clear(); }

    std::vector<SourceEventPtr> active;
    std::vector<SourceEventPtr> disabled;
    // Shared knowledge: detection here and the local scheduler fake both decide by this set
    // whether an event is local.
    std::unordered_set<Guid> localIds;
    AsyncCallbackList updated;
    int detections = 0;
};

// Recognises local events through the source's id set, so both fakes agree on them. Scheduling and
// deleting do nothing, and tests add local events through the fixture instead.
class EventControllerTestsLocalScheduler final : public ILocalEventScheduler {
public:
    explicit EventControllerTestsLocalScheduler(std::shared_ptr<EventControllerTestsSource> source)
        : source(std::move(source)) {}
    Runtime::Task<void> ScheduleEventNow(EventType, std::shared_ptr<EventControllerTestsModels::IEventConfiguration>,
                                         TimeSpan, TimeSpan, std::string) override {
        return Runtime::CompletedTask();
    }
    bool IsLocalScheduledEvent(const Guid& eventId) const override { return source->localIds.contains(eventId); }
    bool DeleteScheduledEvent(const Guid&) override { return false; }
    void Dispose() override {}
    std::shared_ptr<EventControllerTestsSource> source;
};

// Answers from two prepared responses that a test may change between calls. A filled `Error` turns
// an answer into a failed one while its `Response` stays readable.
class EventControllerTestsEventService final : public Online::IEventService {
public:
    Online::RestTask<int32_t> AddEventFood(Guid, Guid) override {
        return BraskTask<Online::HttpResponse<int32_t>>::FromResult(food);
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>>
    RefreshScheduledEvents() override {
        ++refreshes;
        return Runtime::FromResult(scheduled);
    }
    Online::HttpResponse<int32_t> food;
    Online::HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse> scheduled;
    int refreshes = 0;
};

// Keeps the amounts it is told, so a test can see both that an update came and that a second one
// did not.
class EventControllerTestsFood final : public Pet::IFoodController {
public:
    void UpdatePlayerFood(int32_t food, bool) override { foods.push_back(food); }
    void UpdateDailyFood(
        const std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse>&) override {}
    std::optional<DailyFoodList> DailyFood() const override { return std::nullopt; }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource) const override { return {}; }
    std::optional<FoodEntry> GetFoodBySource(FoodSource) const override { return std::nullopt; }
    std::vector<int32_t> foods;
};

// Members are initialised in the order they are declared, and later ones read earlier ones:
// `provider` needs `data`, `local` needs `source`, and `controller` needs `time`, `provider`,
// `assets` and `food`. Moving `controller` further up would hand it null pointers.
struct EventControllerTestsFixture {
    // The member initialisers have already built the controller at this point, so its constructor
    // runs before these services are registered; the source is set after them.
    EventControllerTestsFixture() {
        ::ServiceLocator<ILocalEventScheduler>::SetService(local);
        ::ServiceLocator<Online::IEventService>::SetService(service);
        controller->SetEventSource(source);
    }
    // Also clears the two services that single tests register, the server event provider and the
    // controller itself. As a destructor it runs even when a failed ASSERT leaves the test early.
    ~EventControllerTestsFixture() {
        ::ServiceLocator<ILocalEventScheduler>::SetService(nullptr);
        ::ServiceLocator<Online::IEventService>::SetService(nullptr);
        ::ServiceLocator<IServerEventProvider>::SetService(nullptr);
        ::ServiceLocator<EventController>::SetService(nullptr);
    }

    // Puts the event into the source without telling the controller; call Update afterwards. The
    // returned pointer is the very one in the list, so tests compare events by identity.
    SourceEventPtr Add(DateTime start, DateTime end, EventType type = EventType::FeatherFrenzyEvent,
                       bool isLocal = false) {
        auto event = std::make_shared<const SourceEvent>(MakeEvent(start, end, type));
        source->active.push_back(event);
        if (isLocal) source->localIds.insert(event->Id());
        return event;
    }
    // Waits for the raised callbacks to finish, so the lists can be checked on the next line.
    void Update() { source->updated.Raise().Wait(); }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    // The same object the provider hands to the controller, which lets a test look straight at
    // what was stored.
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    std::shared_ptr<GameStates::ReferenceDataProvider<PersistentEventData>> provider =
        std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data);
    std::shared_ptr<Run::Testing::TextAssets> assets = std::make_shared<Run::Testing::TextAssets>();
    std::shared_ptr<EventControllerTestsSource> source = std::make_shared<EventControllerTestsSource>();
    std::shared_ptr<EventControllerTestsLocalScheduler> local =
        std::make_shared<EventControllerTestsLocalScheduler>(source);
    std::shared_ptr<EventControllerTestsEventService> service = std::make_shared<EventControllerTestsEventService>();
    std::shared_ptr<EventControllerTestsFood> food = std::make_shared<EventControllerTestsFood>();
    std::shared_ptr<EventController> controller = MakeController();

    std::shared_ptr<EventController> MakeController() {
        // The text has to be in place before the controller is made, since the popup template
        // provider loads its map once, on construction. One kind gets a template and another
        // stands in the custom list, covering both ways to a popup.
        assets->texts["EventPopupContentMap"] =
            R"({"EventItems":[{"EventType":"BlackPearlParty","ContentTemplate":"PearlPopup"}],
                "CustomPopupEventItems":["GruntharEvent"]})";
        return std::make_shared<EventController>(time, provider, nullptr, nullptr, nullptr, nullptr, assets, food);
    }
};

// Four events around one instant show which bounds count, then the clock loses its sync and the
// same queries are asked again.
TEST(EventController, TimeQueriesNeedTheSyncedClockAndRunningExcludesBothEnds) {
    EventControllerTestsFixture f;
    const DateTime now = f.time->now;
    auto running = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1), EventType::BlackPearlParty);
    // Starts exactly now and so does not run yet; the next one ends exactly now and no longer
    // runs.
    f.Add(now, now + TimeSpan::FromHours(1));
    f.Add(now - TimeSpan::FromHours(2), now);
    f.Add(now - TimeSpan::FromHours(3), now + TimeSpan::FromHours(3), EventType::GameplayCostumeEvent);
    f.Update();

    EXPECT_EQ(f.controller->GetEvents().size(), 4u);
    EXPECT_EQ(f.controller->GetEvents().front()->Type, EventType::GameplayCostumeEvent);  // earliest start first
    // The events begun one and three hours ago lie strictly around now; the two that touch it are
    // left out.
    ASSERT_EQ(f.controller->GetRunningEvents().size(), 2u);
    EXPECT_EQ(f.controller->GetRunningEvents(EventType::BlackPearlParty), std::vector<SourceEventPtr>{running});
    // Only the popup map's kinds: one with a template, Grunthar would count through the custom list.
    EXPECT_EQ(f.controller->GetRunningEventsWithPopup(), std::vector<SourceEventPtr>{running});
    EXPECT_EQ(f.controller->GetFirstOrDefaultRunningEventWithPopup(EventType::BlackPearlParty), running);

    // Without a synced clock the questions about running events answer empty or false, while the
    // plain lists, typed or not, still give what they hold.
    f.time->synced = false;
    EXPECT_EQ(f.controller->GetEvents().size(), 4u);
    EXPECT_TRUE(f.controller->GetRunningEvents().empty());
    EXPECT_FALSE(f.controller->IsEventRunning(EventType::BlackPearlParty));
    EXPECT_FALSE(f.controller->GetFirstOrDefaultRunningEventWithPopup(EventType::BlackPearlParty).has_value());
    EXPECT_TRUE(
        f.controller->GetRunningEvents<EventControllerTestsModels::BlackPearlPartyEventConfiguration>().empty());
    EXPECT_EQ(f.controller->GetEvents<EventControllerTestsModels::BlackPearlPartyEventConfiguration>()->size(), 1u);
}

// The player's resources by id; only the synchronous read is used.
class EventControllerTestsResources final
    : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using Resource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
    // An unknown id gives null, whereas a known id with amount 0 gives a resource. The personal
    // events test needs both cases.
    std::shared_ptr<Resource> Get(const std::string& resourceId) override {
        auto found = amounts.find(resourceId);
        if (found == amounts.end()) return nullptr;
        auto resource = std::make_shared<Resource>();
        resource->SetResourceId(resourceId);
        resource->SetAmount(found->second);
        return resource;
    }
    Runtime::Task<std::shared_ptr<Resource>> GetAsync(std::string resourceId) override {
        return Runtime::FromResult(Get(resourceId));
    }
    std::vector<std::shared_ptr<Resource>> GetAll() override { return {}; }
    Runtime::Task<std::vector<std::shared_ptr<Resource>>> GetAllAsync() override {
        return Runtime::FromResult(std::vector<std::shared_ptr<Resource>>{});
    }
    std::map<std::string, int64_t> amounts;
};

// Three personal events differ only in the access resource: amount 1, amount 0 and none at all. An
// ordinary event among them must stay visible.
TEST(EventController, TheActiveEventsHideThePersonalEventsThePlayerHasNotUnlocked) {
    using Repository = Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
    EventControllerTestsFixture f;
    auto resources = std::make_shared<EventControllerTestsResources>();
    ::ServiceLocator<Repository>::SetService(resources);
    const DateTime now = f.time->now;
    // Builds the event by hand because IsPersonal has to be set before the event becomes const.
    // The start offsets of 4, 3, 2 and 1 hours fix the order of the list.
    auto personal = [&](TimeSpan startedAgo) {
        auto event = MakeEvent(now - startedAgo, now + TimeSpan::FromHours(1));
        event.IsPersonal = true;
        auto added = std::make_shared<const SourceEvent>(event);
        f.source->active.push_back(added);
        return added;
    };
    auto unlocked = personal(TimeSpan::FromHours(4));
    auto plain = f.Add(now - TimeSpan::FromHours(3), now + TimeSpan::FromHours(1));
    auto zero = personal(TimeSpan::FromHours(2));
    personal(TimeSpan::FromHours(1));
    resources->amounts[PersonalEventAccessResourceId(unlocked->Id())] = 1;
    // A resource with amount 0 counts as locked, just like a missing one.
    resources->amounts[PersonalEventAccessResourceId(zero->Id())] = 0;

    f.Update();

    // Has to be an EXPECT: the fixture's destructor does not clear this repository, and an ASSERT
    // that failed would leave before the reset below.
    EXPECT_EQ(f.controller->ActiveEvents(), (std::vector<SourceEventPtr>{unlocked, plain}));
    ::ServiceLocator<Repository>::SetService(nullptr);
}

// Follows two events of one kind, one in its grace period and one still fully playable, through
// the running queries and through the data stored for them.
TEST(EventController, GracePeriodSplitsPlayableFromEndedData) {
    EventControllerTestsFixture f;
    const DateTime now = f.time->now;
    auto graceEvent =
        MakeEvent(now - TimeSpan::FromHours(2), now + TimeSpan::FromHours(1), EventType::BringTheAngerEvent);
    // The grace period is the last stretch before EndDate. With the end one hour ahead and a
    // period of one hour it begins exactly now, and that moment already counts as grace.
    graceEvent.GracePeriod = TimeSpan::FromHours(1);
    auto grace = std::make_shared<const SourceEvent>(graceEvent);
    auto playable = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), EventType::BringTheAngerEvent);
    // Added after `playable`, so it sits at index 1, which the erase further down relies on.
    f.source->active.push_back(grace);
    f.Update();

    using Config = EventControllerTestsModels::BringTheAngerEventConfiguration;
    // An event in its grace period still runs; the stricter query is the one that leaves it out.
    EXPECT_EQ(f.controller->GetRunningEvents<Config>().size(), 2u);
    const auto notInGrace = f.controller->GetRunningEventsNotInGracePeriod<Config>();
    ASSERT_EQ(notInGrace.size(), 1u);
    EXPECT_EQ(notInGrace.front()->Id(), playable->Id());

    auto graceData = f.controller->GetEventDataComponent<BringTheAngerEventData>(*grace);
    // The deletion date is counted from the event's end, not from the moment the data is made.
    EXPECT_EQ(graceData->DeletionDate(), grace->EndDate + TimeSpan::FromDays(14));
    // Called for its side effect: with data stored for both events, the query below has something
    // to leave out.
    f.controller->GetEventDataComponent<BringTheAngerEventData>(*playable);
    const auto ended = f.controller->GetEndedOrInGracePeriodEventDataComponents<BringTheAngerEventData, Config>(
        EventType::BringTheAngerEvent);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended.contains(grace->Id()));

    // A kind without a data class gets a fresh NullEventData; another class is a cast error.
    auto frenzy = f.Add(now, now + TimeSpan::FromHours(1));
    // No Update has followed the adding of `frenzy`, so the data look-up works from the event
    // handed in and not from the controller's lists.
    EXPECT_NE(f.controller->GetEventDataComponent<NullEventData>(*frenzy),
              f.controller->GetEventDataComponent<NullEventData>(*frenzy));
    // Data of the other class is already stored for `grace`, so asking for it as this class must
    // throw and not replace it.
    EXPECT_THROW(f.controller->GetEventDataComponent<MiniMetaEventData>(*grace), Runtime::InvalidCastException);

    // The event left the active list: its data goes at once.
    f.source->active.erase(f.source->active.begin() + 1);
    f.Update();
    // The date was 14 days past the end, yet the data is dropped now because its event is no
    // longer active. The data of `playable`, still listed, must survive.
    f.controller->UpdateDeletionDate<BringTheAngerEventData>(grace->Id());
    EXPECT_FALSE(f.controller->HasEventData(grace->Id()));
    EXPECT_TRUE(f.controller->HasEventData(playable->Id()));
}

// Covers what an update announces and how long a typed list lives: the same between updates, a new
// one after each, and gone with the old source.
TEST(EventController, UpdatesNotifyNewGameplayEventsOnceAndRenewTheTypedList) {
    EventControllerTestsFixture f;
    int changes = 0;
    // Counts enabling only, so the later ClearNotification cannot disturb the expected total.
    auto connection = f.controller->Notifications()->EventNotificationEnabledChanged().Subscribe(
        [&](Guid, bool enabled) { changes += enabled ? 1 : 0; });
    int refreshed = 0;
    auto completed = f.controller->OnRefreshEventsCompleted().Subscribe([&] { ++refreshed; });
    const DateTime now = f.time->now;
    auto gameplay = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1), EventType::GameplayCostumeEvent);
    // A second event of a kind that is not expected to notify: after both updates `changes` is
    // still 1.
    f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1));

    f.Update();
    const auto first = f.controller->GetEvents<EventControllerTestsModels::FeatherFrenzyEventConfiguration>();
    // Compares pointers: between updates the typed list is kept and handed out again.
    EXPECT_EQ(first, f.controller->GetEvents<EventControllerTestsModels::FeatherFrenzyEventConfiguration>());
    // Cleared before the second update to show that an event already known is not switched on
    // again.
    f.controller->Notifications()->ClearNotification(gameplay->Id());
    f.Update();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(f.controller->Notifications()->IsNotificationEnabled(gameplay->Id()));
    EXPECT_EQ(refreshed, 2);
    EXPECT_NE(first, f.controller->GetEvents<EventControllerTestsModels::FeatherFrenzyEventConfiguration>());

    // A typed list read inside a condition that rebuilds the lists stays whole to its end.
    bool rebuilt = false;
    // The update happens at the first event, with one more still to visit. The flag holds it to
    // that single time, and both events must come back.
    const auto kept = f.controller->GetEvents<EventControllerTestsModels::IEventConfiguration>(
        [&](const EventControllerTestsModels::TypedEvent<EventControllerTestsModels::IEventConfiguration>&) {
            if (!rebuilt) f.Update();
            rebuilt = true;
            return true;
        });
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.back()->Id(), f.source->active.back()->Id());

    // Another source: no typed list of the previous one survives.
    EXPECT_FALSE(f.controller->GetEvents<EventControllerTestsModels::FeatherFrenzyEventConfiguration>()->empty());
    // No Update follows, so setting the source must itself drop the typed lists.
    f.controller->SetEventSource(std::make_shared<EventControllerTestsSource>());
    EXPECT_TRUE(f.controller->GetEvents<EventControllerTestsModels::FeatherFrenzyEventConfiguration>()->empty());
}

// Lets a local event that hides a server event of its kind run out, then checks that a mere query
// notices, rebuilds once and brings the server event back. A second controller made afterwards
// shows what it shares with the first.
TEST(EventController, AQueryAfterALocalEventsEndRebuildsOnceAndTheServerTwinReturns) {
    EventControllerTestsFixture f;
    const DateTime now = f.time->now;
    auto server = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), EventType::BlackPearlParty);
    // Ends in 30 minutes, so moving the clock on by an hour ends this event alone.
    auto local = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromMinutes(30), EventType::BlackPearlParty, true);
    auto otherLocal =
        f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), EventType::GameplayCostumeEvent, true);
    // Shares its kind with `otherLocal` and is still expected in the list: a local event does not
    // hide server events of this kind.
    auto otherServer =
        f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), EventType::GameplayCostumeEvent);
    auto unknown = MakeEvent(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5));
    // The event would run like the others, but its kind is built from a raw number, and the
    // expected list below leaves it out.
    unknown.Type = static_cast<EventType>(12);
    f.source->active.push_back(std::make_shared<const SourceEvent>(unknown));
    // The disabled list hides nothing behind local events.
    auto endedServer = std::make_shared<const SourceEvent>(
        MakeEvent(now - TimeSpan::FromHours(5), now - TimeSpan::FromHours(4), EventType::BlackPearlParty));
    f.source->disabled.push_back(endedServer);
    f.Update();
    // Of the five active events, `server` is hidden behind `local`, and the one of the unknown
    // kind is dropped.
    EXPECT_EQ(f.controller->ActiveEvents(), (std::vector<SourceEventPtr>{local, otherLocal, otherServer}));
    EXPECT_EQ(f.controller->GetDisabledEvents(), std::vector<SourceEventPtr>{endedServer});

    int refreshed = 0;
    auto completed = f.controller->OnRefreshEventsCompleted().Subscribe([&] { ++refreshed; });
    // Only the clock moves and nothing is raised, so the next query has to find the ended event by
    // itself.
    f.time->now = now + TimeSpan::FromHours(1);
    // Still three: `local` is gone, and `server` takes its place beside the two costume events.
    EXPECT_EQ(f.controller->GetRunningEvents().size(), 3u);
    EXPECT_EQ(refreshed, 1);
    // The ended event has already been moved, so asking again must not cause another rebuild.
    f.controller->GetRunningEvents();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(f.controller->GetDisabledEvents(), (std::vector<SourceEventPtr>{endedServer, local}));
    EXPECT_EQ(f.controller->GetEvents(EventType::BlackPearlParty), std::vector<SourceEventPtr>{server});

    // Another player's controller reads these events as they stand now and never updates.
    auto userData = std::make_shared<PersistentEventData>();
    auto other = f.controller->CreateEventController(userData, nullptr, f.assets);
    EXPECT_EQ(other->GetEvents(), f.controller->GetEvents());
    // The data goes into the object given to this controller: one entry in `userData`, none in the
    // fixture's data.
    other->GetEventDataComponent<BringTheAngerEventData>(
        MakeEvent(now, now + TimeSpan::FromHours(1), EventType::BringTheAngerEvent));
    EXPECT_EQ(userData->EventTypeIdPairs.size(), 1u);
    EXPECT_TRUE(f.data->EventTypeIdPairs.empty());

    f.controller->ClearDisabledEvents();
    EXPECT_TRUE(f.controller->GetDisabledEvents().empty());
    // Emptied without touching `other`, which must keep the three active and two disabled events
    // it had when it was made.
    f.source->active.clear();
    f.Update();
    EXPECT_TRUE(f.controller->GetEvents().empty());
    EXPECT_EQ(other->GetEvents().size(), 3u);
    EXPECT_EQ(other->GetDisabledEvents().size(), 2u);
}

// The first answer succeeds with 7 and reaches the food sink; the second fails and must not.
TEST(EventController, FoodChangesOnlyOnASuccessfulAnswer) {
    EventControllerTestsFixture f;
    f.service->food.Response = 7;
    EXPECT_EQ(f.controller->AddEventFood(Guid::NewGuid(), Guid::NewGuid()).Result().Response, 7);
    // Response still holds 7, so passing on the failed answer would show up as a second entry.
    f.service->food.Error = Online::DetailedErrorResponse{};
    EXPECT_FALSE(f.controller->AddEventFood(Guid::NewGuid(), Guid::NewGuid()).Result().IsSuccessful());
    EXPECT_EQ(f.food->foods, std::vector<int32_t>{7});
}

// Uses the real ServerEventProvider as the controller's source, so the age of the list comes from
// actual refreshes on the fake clock.
TEST(ScheduledEventsRefresher, OnlyScoreRunsRefreshAndOnlyFromTenRoundedHours) {
    EventControllerTestsFixture f;
    auto store = std::make_shared<MemoryObjectStore>();
    auto serverEvents = std::make_shared<ServerEventProvider>(store, f.time);
    ::ServiceLocator<IServerEventProvider>::SetService(serverEvents);
    f.controller->SetEventSource(serverEvents);
    ScheduledEventsRefresher refresher(f.controller, serverEvents);
    f.service->scheduled.Response.ScheduledEvents.push_back(
        MakeEvent(f.time->now - TimeSpan::FromHours(1), f.time->now + TimeSpan::FromDays(1)));

    // No list has been received at this point, and a run of another kind still does not ask for
    // one.
    refresher.TryRefreshEvents(Run::EventRunType::Gameplay).Wait();
    EXPECT_EQ(f.service->refreshes, 0);
    refresher.TryRefreshEvents(Run::EventRunType::ScoreEvent).Wait();  // nothing received yet this launch
    EXPECT_EQ(f.service->refreshes, 1);
    // The list arrives without the fixture's Update, as the controller now listens to the real
    // provider.
    EXPECT_EQ(f.controller->GetEvents().size(), 1u);

    // 9 hours 29 minutes round to 9, below the threshold of 10. Two minutes more make 9:31, which
    // rounds to 10 and refreshes.
    f.time->now = f.time->now + TimeSpan::FromHours(9) + TimeSpan::FromMinutes(29);
    refresher.TryRefreshEvents(Run::EventRunType::ScoreEvent).Wait();
    EXPECT_EQ(f.service->refreshes, 1);
    f.time->now = f.time->now + TimeSpan::FromMinutes(2);
    refresher.TryRefreshEvents(Run::EventRunType::ScoreEvent).Wait();
    EXPECT_EQ(f.service->refreshes, 2);

    // An unsuccessful answer keeps the list.
    f.service->scheduled.Error = Online::DetailedErrorResponse{};
    // Emptied as well, so accepting the failed answer by mistake would drop the count from 1 to 0.
    f.service->scheduled.Response.ScheduledEvents.clear();
    f.controller->RefreshScheduledEvents().Wait();
    EXPECT_EQ(f.controller->GetEvents().size(), 1u);

    EXPECT_THROW(ScheduledEventsRefresher(nullptr, serverEvents), Runtime::ArgumentNullException);
}

// Asks with the exact id text, with the same text in capitals, and with the id of a running event
// of another kind.
TEST(TenthAnniversaryEventHelper, FindsOnlyARunningAnniversaryEventByItsExactIdText) {
    EventControllerTestsFixture f;
    ::ServiceLocator<EventController>::SetService(f.controller);
    const DateTime now = f.time->now;
    auto anniversary =
        MakeEvent(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1), EventType::TenthAnniversaryEvent);
    // An empty modifier list still makes a configuration, so the look-up must succeed.
    anniversary.Data = R"({"RunModifiers":[]})";
    f.source->active.push_back(std::make_shared<const SourceEvent>(anniversary));
    auto other = f.Add(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1));
    f.Update();

    std::shared_ptr<EventControllerTestsModels::TenthAnniversaryEventConfiguration> config;
    EXPECT_TRUE(TenthAnniversaryEventHelper::TryGetAnniversaryEventConfig(anniversary.Id().ToString(), config));
    EXPECT_NE(config, nullptr);
    std::string upper = anniversary.Id().ToString();
    // std::toupper is defined for unsigned char values, and a plain char may be negative, hence
    // the cast.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(TenthAnniversaryEventHelper::TryGetAnniversaryEventConfig(upper, config));
    EXPECT_FALSE(TenthAnniversaryEventHelper::TryGetAnniversaryEventConfig(other->Id().ToString(), config));
    // The first look-up filled `config`, so null here shows that a failed one clears it.
    EXPECT_EQ(config, nullptr);
}

// Checks three icon helpers: the feather swap names, the default names and the repository of icon
// settings.
TEST(EventIcons, FeatherSwapNamesFollowTheRainbowFlagAndDefaultsNameTheEventsOwnKind) {
    auto swap = MakeEvent(DateTime(2026, 3, 1), DateTime(2026, 3, 2), EventType::FeatherSwapEvent);
    swap.Data = R"({"IsRainbowFeather":true})";
    auto converter = std::make_shared<EventConversionCache>(std::make_shared<EventConverter>());
    EXPECT_EQ(FeatherSwapIconNameProvider(converter).GetIconNameByEvent(swap), "RainbowFeatherSwapEvent");
    // Without a converter the event's data is not read, so the rainbow flag in it has no effect.
    EXPECT_EQ(FeatherSwapIconNameProvider().GetIconNameByEvent(swap), "NormalFeatherSwapEvent");
    swap.Data = "{}";
    // The new id goes with the new data, so a conversion kept for the old id cannot answer. With
    // the flag missing from the data, the normal name is expected.
    swap.SetId(Guid::NewGuid());
    EXPECT_EQ(FeatherSwapIconNameProvider(converter).GetIconNameByEvent(swap), "NormalFeatherSwapEvent");

    auto pearl = MakeEvent(DateTime(2026, 3, 1), DateTime(2026, 3, 2), EventType::BlackPearlParty);
    DefaultIconNameProvider frenzy(EventType::FeatherFrenzyEvent);
    // The name for an event follows that event's kind; the kind given to the constructor shows in
    // GetAllIconNames instead.
    EXPECT_EQ(frenzy.GetIconNameByEvent(pearl), "BlackPearlParty");
    EXPECT_EQ(frenzy.GetAllIconNames(), std::vector<std::string>{"FeatherFrenzyEvent"});

    EventIconSettingCollection collection;
    // Two settings share one icon name and differ in the sprite, which shows that the first one
    // wins.
    for (const char* sprite : {"first", "second"}) {
        EventIconSettings settings;
        settings.IconName = "BlackPearlParty";
        settings.SpriteName = sprite;
        collection.Settings.push_back(settings);
    }
    EventIconSettingRepository repository(collection, nullptr);
    EXPECT_EQ(repository.Load("BlackPearlParty")->SpriteName, "first");
    // Icon names are matched with their case: the lower-case spelling finds nothing.
    EXPECT_FALSE(repository.Load("blackpearlparty").has_value());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
