/*
 * Checks how the events module is wired into the container and what two of its start-up
 * initializers do. The wiring test runs the installer against a builder that only records, then
 * compares the records with a table of expected rows. The other tests make the initializers by
 * hand over fixture objects, run them, and read the outcome from the event controller or from a
 * downloader that counts its calls. Each test builds its own objects, so their order does not
 * matter.
 */
#include "events/EventsInstallers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/IAsyncInitializable.h"
#include "events/EventsInitializers.h"
#include "events/content/AnniversaryEventHelper.h"
#include "events/content/bird_fever/BirdFeverService.h"
#include "events/content/costume_chest/CostumeChestFreePullController.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/core/bracket/BracketTournamentController.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "events/core/controller/ScheduledEventsRefresher.h"
#include "events/content/event_button/EventButtonControllers.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::Testing {
namespace {

// Takes the place of the real container while an installer runs. It keeps the registrations and
// resolves nothing, so the test needs none of the objects that the registered types depend on.
class EventsWiringRecorder final : public Runtime::DI::IContainerBuilder {
public:
    // Ignored, because nothing is started here that could raise an exception.
    void RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)>) override {}
    // In the order of the Add calls, which the order check relies on. The vector moves only the
    // pointers when it grows, so references handed out by Add stay valid.
    std::vector<std::unique_ptr<Runtime::DI::Detail::Registration>> registrations;

protected:
    // Takes over the registration and hands back a reference to the stored object. The caller can
    // still change it through that reference, so the rows are read only after Install has
    // returned.
    Runtime::DI::Detail::Registration& Add(std::unique_ptr<Runtime::DI::Detail::Registration> registration) override {
        registrations.push_back(std::move(registration));
        return *registrations.back();
    }
};

// One expected registration. Types are compared by the address of their type info, and the
// services named here must be answered, while further ones are tolerated.
struct EventsWiringRow {
    const Runtime::TypeInfo* implementation;
    Runtime::DI::Lifetime lifetime;
    std::vector<const Runtime::TypeInfo*> services;
};

// Looks up each row among the recorded registrations and checks that it occurs once, comes no
// earlier than the row before it, and has the right lifetime and services. Registrations without a
// row here are passed over, so a newly installed type goes unchecked until it gets one.
TEST(EventsWiring, TheInstallerRegistersItsRowsOnceEachInOrderThenItsFourInstallers) {
    using Runtime::TypeOf;
    using Runtime::DI::Lifetime;
    // The order of the rows is part of the test: a new row belongs at the place where the
    // installer registers it. Several rows answer the same IAsyncInitializable service, which is
    // why the lookup goes by implementation and not by service.
    const std::vector<EventsWiringRow> rows = {
        {&TypeOf<EventsClientAdapter>(), Lifetime::Singleton, {&TypeOf<IEventsClient>()}},
        {&TypeOf<IEventAssetProvider>(), Lifetime::Transient, {&TypeOf<IEventAssetProvider>()}},
        {&TypeOf<EventNotificationService>(),
         Lifetime::Singleton,
         {&TypeOf<EventNotificationService>(), &TypeOf<StartScreenPorts::IEventNotificationService>()}},
        {&TypeOf<EventController>(),
         Lifetime::Singleton,
         {&TypeOf<IEventController>(), &TypeOf<IEventConverter>(), &TypeOf<StartScreenPorts::IEventFetcher>()}},
        {&TypeOf<Commons::Vantor::EventManagerAdapter>(), Lifetime::Singleton, {&TypeOf<GameStates::IEventManager>()}},
        {&TypeOf<Initializers::EventsInitializer>(), Lifetime::Transient, {&TypeOf<Bootstrap::IAsyncInitializable>()}},
        {&TypeOf<Initializers::EventsLateInitializer>(),
         Lifetime::Transient,
         {&TypeOf<Bootstrap::IAsyncInitializable>()}},
        {&TypeOf<LiveEventAnalytics>(),
         Lifetime::Singleton,
         {&TypeOf<LiveEventAnalytics>(), &TypeOf<ILiveEventAnalytics>()}},
        {&TypeOf<AnniversaryEventHelper>(), Lifetime::Singleton, {&TypeOf<IAnniversaryEventHelper>()}},
        {&TypeOf<Content::EventPopupOpener>(), Lifetime::Singleton, {&TypeOf<IEventPopupOpener>()}},
        {&TypeOf<CostumeChest::CostumeChestFreePullController>(),
         Lifetime::Singleton,
         {&TypeOf<::Brask::Tezra::Events::CostumeChestFreePullController>()}},
        {&TypeOf<BracketTournamentController>(), Lifetime::Singleton, {&TypeOf<IBracketTournamentController>()}},
        {&TypeOf<BringTheAnger::BringTheAngerEventController>(),
         Lifetime::Singleton,
         {&TypeOf<BringTheAnger::BringTheAngerEventController>()}},
        {&TypeOf<ScheduledEventsRefresher>(), Lifetime::Singleton, {&TypeOf<IScheduledEventsRefresher>()}},
        {&TypeOf<Content::EventButtonControllerFactory>(),
         Lifetime::Singleton,
         {&TypeOf<UI::IEventButtonControllerFactory>()}},
        // The bird fever, the leaderboards, the feather meter (nothing yet) and the event sources.
        {&TypeOf<BirdFever::BirdFeverService>(),
         Lifetime::Singleton,
         {&TypeOf<IBirdFeverService>(), &TypeOf<IBirdFeverMultipliers>(), &TypeOf<IBirdFeverQuery>()}},
        {&TypeOf<Initializers::BirdFeverInitializer>(),
         Lifetime::Transient,
         {&TypeOf<Bootstrap::IAsyncInitializable>()}},
        {&TypeOf<Leaderboards::EventLeaderboardsController>(),
         Lifetime::Singleton,
         {&TypeOf<Leaderboards::EventLeaderboardsController>()}},
        {&TypeOf<Initializers::EventLeaderboardInitializer>(),
         Lifetime::Transient,
         {&TypeOf<Bootstrap::IAsyncInitializable>()}},
        {&TypeOf<ServerEventProvider>(), Lifetime::Singleton, {&TypeOf<IServerEventProvider>()}},
        {&TypeOf<LocalEventScheduler>(),
         Lifetime::Singleton,
         {&TypeOf<ILocalEventScheduler>(), &TypeOf<IDebugEventSource>()}},
        {&TypeOf<Initializers::EventSourcesInitializer>(),
         Lifetime::Transient,
         {&TypeOf<Bootstrap::IAsyncInitializable>()}},
    };

    EventsWiringRecorder builder;
    Wirework::EventsInstaller().Install(builder);

    // Position of the previous row's registration. Starting at 0 lets the first row sit anywhere.
    size_t previous = 0;
    for (const EventsWiringRow& row : rows) {
        std::vector<size_t> at;
        // Goes through all registrations instead of stopping at the first match, so a type
        // registered twice shows up as a count of 2.
        for (size_t i = 0; i < builder.registrations.size(); ++i)
            if (builder.registrations[i]->implementation == row.implementation) at.push_back(i);
        // An assertion that ends the test, because front() below must not be called on an empty
        // vector.
        ASSERT_EQ(at.size(), 1u) << row.implementation->Name();
        // Gaps are allowed, steps back are not: rows found at 0, 1 and 4 pass, while 0, 4 and 1
        // fail at the third row because 1 is less than 4.
        EXPECT_GE(at.front(), previous) << row.implementation->Name() << " is out of order";
        previous = at.front();
        const Runtime::DI::Detail::Registration& registration = *builder.registrations[at.front()];
        EXPECT_EQ(registration.lifetime, row.lifetime) << row.implementation->Name();
        for (const Runtime::TypeInfo* service : row.services) {
            bool found = false;
            // Looks only for the expected service, so an additional mapping on the registration
            // does not fail the row.
            for (const auto& mapping : registration.services) found = found || mapping.service == service;
            EXPECT_TRUE(found) << row.implementation->Name() << " does not answer " << service->Name();
        }
    }
}

// A local scheduler of another class than the production one.
class EventsWiringOtherScheduler final : public ILocalEventScheduler, public IEventSource {
public:
    Runtime::Task<void> ScheduleEventNow(GameServer::Common::Models::Events::EventType,
                                         std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration>,
                                         Runtime::TimeSpan, Runtime::TimeSpan, std::string) override {
        // Already completed, so a caller that awaits it goes on at once.
        return Runtime::CompletedTask();
    }
    bool IsLocalScheduledEvent(const Runtime::Guid&) const override { return false; }
    bool DeleteScheduledEvent(const Runtime::Guid&) override { return false; }
    void Dispose() override {}
    std::vector<SourceEventPtr> ActiveEvents() const override { return active; }
    std::vector<SourceEventPtr> DisabledEvents() const override { return {}; }
    AsyncCallbackList& OnActiveEventsUpdated() override { return updated; }
    void DetectNewDisabledEvents(Runtime::DateTime) override {}
    void ClearDisabledEvents() override {}
    // Filled by the test. An event placed here would appear in the controller's list if the
    // initializer joined this source.
    std::vector<SourceEventPtr> active;
    AsyncCallbackList updated;
};

// Runs the initializer twice on one controller, first with the production scheduler and then with
// another class, and reads the joined sources from the events that the controller lists after an
// update of the server source.
TEST(EventsWiring, TheSourcesInitializerJoinsTheServerSourceFirstAndLeavesOutASourceOfAnotherClass) {
    ContentEvents events;
    // The window runs from one hour before to one hour after the fixture's clock, so the events
    // are running now.
    const Runtime::DateTime start = events.time->now - Runtime::TimeSpan::FromHours(1);
    const Runtime::DateTime end = events.time->now + Runtime::TimeSpan::FromHours(1);
    auto server = std::make_shared<ServerEventProvider>(std::make_shared<MemoryObjectStore>(), events.time);
    auto serverEvent = MakeEvent(start, end);
    // Waits for the task, so the provider holds its event before the initializer joins it.
    server->SetActiveEvents({serverEvent}).Wait();
    // The collaborators can be null because the test hands the events over directly and schedules
    // nothing.
    auto local = std::make_shared<LocalEventScheduler>(nullptr, nullptr, nullptr, nullptr);
    auto localEvent = MakeEvent(start, end);
    local->OverrideScheduledEvents({localEvent});

    Initializers::EventSourcesInitializer initializer(events.controller, server, local);
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    server->SetActiveEvents({serverEvent}).Wait();  // the controller reads the joined sources again
    std::vector<Runtime::Guid> ids;
    for (const SourceEventPtr& event : events.controller->GetEvents()) ids.push_back(event->Id());
    EXPECT_EQ(ids, (std::vector<Runtime::Guid>{serverEvent.Id(), localEvent.Id()}));  // same start: source order

    // The active event makes the check meaningful: with an empty source, the list would look the
    // same whether or not it was joined.
    auto other = std::make_shared<EventsWiringOtherScheduler>();
    other->active.push_back(std::make_shared<const SourceEvent>(MakeEvent(start, end)));
    // Works on the controller that listed two events before. Ending with one shows that this run
    // replaces the earlier sources instead of adding to them.
    Initializers::EventSourcesInitializer serverOnly(events.controller, server, other);
    EXPECT_TRUE(serverOnly.InitializeAsync().IsCompletedSuccessfully());
    server->SetActiveEvents({serverEvent}).Wait();
    // Ends the test on a wrong count, since front() on the next line needs an element.
    ASSERT_EQ(events.controller->GetEvents().size(), 1u);
    EXPECT_EQ(events.controller->GetEvents().front()->Id(), serverEvent.Id());
}

class EventsWiringDownloads final : public IEventAssetDownloader {
public:
    // Counts the calls, not the events passed in.
    int downloads = 0;
    Runtime::Task<void> DownloadAssets(std::vector<SourceEventPtr>) override {
        ++downloads;
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Commons::Assets::TextureSprite> GetSprite(const Runtime::Guid&, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Engine::Texture2D> GetTexture(const Runtime::Guid&, const std::string&) override { return nullptr; }
};

// Covers both sides of the level-zero condition. The flag is set before each initializer is made,
// so the test holds whether it is read at construction or when the initializer runs.
TEST(EventsWiring, TheLateInitializerDownloadsTheEventArtOnlyOnceLevelZeroIsDone) {
    ContentEvents events;
    auto downloads = std::make_shared<EventsWiringDownloads>();
    // Made here instead of using the fixture's controller, because the counting downloader has to
    // be passed in at construction.
    auto controller =
        std::make_shared<EventController>(events.time, events.provider, downloads, nullptr, nullptr, nullptr, nullptr);
    auto director = std::make_shared<GameStates::Director>();
    director->SetHasCompletedLevelZero(false);
    Initializers::EventsLateInitializer fresh(controller, director);
    EXPECT_TRUE(fresh.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(downloads->downloads, 0);

    director->SetHasCompletedLevelZero(true);
    Initializers::EventsLateInitializer returning(controller, director);
    EXPECT_TRUE(returning.InitializeAsync().IsCompletedSuccessfully());
    // The counter is shared by both runs, so 1 means that this run downloaded once and the earlier
    // one not at all.
    EXPECT_EQ(downloads->downloads, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
