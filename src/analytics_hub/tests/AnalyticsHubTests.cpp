/*
 * Drives the hub from outside and compares what leaves it. Messages go in through the event
 * manager or direct calls, and the checks read the recording service, the collector, the
 * automation sink and the memory store. Launch settles the session counter, but session_started
 * waits for AllSystemsReady, so many tests send that message first or leave it out on purpose.
 * Field order is part of what is checked, not just the values. The tests written with plain TEST
 * need no fixture and call the service wrapper or the static builders directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/consent/UserTrackingStatusEvent.h"
#include "analytics/events/AnalyticsHubEvents.h"
#include "analytics/telemetry/TelemetryEvents.h"
#include "audio/events/AudioEvents.h"
#include "costumes/CostumeEvents.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "pet/CustomRunEvents.h"
#include "platform/events/MuteEvents.h"
#include "platform/events/NewsEvents.h"
#include "platform/events/NotificationEvents.h"
#include "platform/events/RateAppEvents.h"
#include "profile/events/ProfileEvents.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "social/clans/ClanEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/Automation.h"
#include "pet/HatchlingEvents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "progression/AchievementEvents.h"
#include "store/billing/LoyaltyEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "backend/partners/AdEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/RunEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageController.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/ports/flock/CardServices.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferEvents.h"
#include "store/shop/ShopEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/player/PlayerEvents.h"
#include "analytics_hub/hub/PellickAnalyticsService.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/BackendTestSupport.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "engine/Application.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/AudioServices.h"
#include "commons/system/ServiceLocator.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

using namespace HubTestSupport;

// Launch alone settles the count and stores it: a missing key gives 0, and the "0" left by the
// first launch gives 1 on the second. Sending AllSystemsReady logs the event but does not count
// again.
TEST_F(AnalyticsHubTests, TheFirstLaunchIsSessionZeroAndEachLaunchAddsOne) {
    {
        // The block destroys the first hub before the second launch. Both hubs use the same event
        // manager, so the later check for exactly two session_started events also shows that the
        // first hub no longer answers.
        auto hub = Launch();
        EXPECT_EQ(hub->SessionCount(), 0);
        EXPECT_EQ(storage->values.at(Analytics::SessionIdKey), "0");
        EXPECT_TRUE(storage->encrypted.at(Analytics::SessionIdKey));
        events->Send(Bootstrap::AllSystemsReadyEventArgs{});
        EXPECT_EQ(ValueOf(service->Last(), "session_id"), "0");
    }
    auto hub = Launch();
    events->Send(Bootstrap::AllSystemsReadyEventArgs{});
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"session_started", "session_started"}));
    EXPECT_EQ(ValueOf(service->Last(), "session_id"), "1");
    EXPECT_EQ(storage->values.at(Analytics::SessionIdKey), "1");
    EXPECT_TRUE(hub->SessionStarted());
}

TEST_F(AnalyticsHubTests, AnUnknownCounterLogsNoSessionEventsAndStampsMinusOne) {
    struct Case {
        const char* name;
        // No value means that the key is missing from the store, while an empty string is a stored
        // value without text.
        std::optional<std::string> stored;
        std::optional<StorageErrorCode> error;
    };
    // The two ways to an unknown count: the load succeeds with "", or it fails with an error other
    // than NoSuchKeyError. A missing key would instead count as the first launch and give 0.
    for (const Case& c : {Case{"stored empty", std::string(), std::nullopt},
                          Case{"unreadable", std::nullopt, StorageErrorCode::Unknown}}) {
        SCOPED_TRACE(c.name);
        // The store and the service outlive each pass of the loop, so values, error and events are
        // set anew. Otherwise the second case would start with the first one's key and its
        // level_started event.
        storage->values.clear();
        if (c.stored) storage->values[Analytics::SessionIdKey] = *c.stored;
        storage->loadError_ = c.error;
        service->events.clear();
        auto hub = Launch();
        events->Send(Bootstrap::AllSystemsReadyEventArgs{});
        // Both triggers of a session event are tried, the ready message and the pause, and neither
        // may log anything while the count is -1.
        hub->HandleApplicationPause(true);
        EXPECT_EQ(hub->SessionCount(), -1);
        EXPECT_FALSE(hub->SessionStarted());
        EXPECT_TRUE(service->events.empty());
        // LogEvent still works without a known session. It does not stamp session fields itself,
        // so session_id is absent here, and the -1 appears when SetSessionData is called.
        hub->LogEvent("level_started", {});
        EXPECT_EQ(ValueOf(service->Last(), "session_id"), "<absent>");
        AnalyticsFields stamped;
        hub->SetSessionData(stamped);
        EXPECT_EQ(stamped.at("session_id"), "-1");
        // In the unreadable case the key must still be missing: a failed read saves nothing, so it
        // cannot replace a count that may be on the device.
        EXPECT_EQ(storage->values.count(Analytics::SessionIdKey), c.stored ? 1u : 0u);
    }
}

// Unlike empty text, text such as "abc" is handled as a first launch: the count becomes 0, "0"
// replaces the stored text, and session events are logged as usual. The warning is the only trace
// of the lost value.
TEST_F(AnalyticsHubTests, AStoredCounterThatIsNoNumberCountsAsSessionZeroWithOneWarning) {
    storage->values[Analytics::SessionIdKey] = "abc";
    auto hub = Launch();
    EXPECT_EQ(hub->SessionCount(), 0);
    EXPECT_EQ(storage->values.at(Analytics::SessionIdKey), "0");
    EXPECT_EQ(logger->Warnings().size(), 1u);
    events->Send(Bootstrap::AllSystemsReadyEventArgs{});
    EXPECT_EQ(service->Names(), std::vector<std::string>{"session_started"});
}

TEST_F(AnalyticsHubTests, SessionDataComeInOrderAndAPauseLogsOnlyThem) {
    auto hub = Launch();
    AnalyticsFields fields;
    hub->SetSessionData(fields);
    // The "2" comes from the network state set in SetUp. The session_id is present although
    // AllSystemsReady was not sent, because Init has already settled the count.
    EXPECT_EQ(fields, (AnalyticsFields{{"session_id", "0"}, {"network_type", "2"}, {"config_name", "Not set"}}));

    // False is the return to the foreground, which logs nothing. Only the change to the background
    // is an event.
    hub->HandleApplicationPause(false);
    EXPECT_TRUE(service->events.empty());
    hub->HandleApplicationPause(true);
    EXPECT_EQ(service->Names(), std::vector<std::string>{"app_background"});
    // Comparing the whole key list shows that a pause adds no field beyond the session data.
    EXPECT_EQ(Keys(service->Last()), (std::vector<std::string>{"session_id", "network_type", "config_name"}));
}

// Records what the other stages had seen when the context ran.
class OrderContext final : public IAnalyticsContext {
public:
    OrderContext(RecordingVantorAnalytics& service, Collector& collector)
        : m_service(service), m_collector(collector) {}
    void AddContext(const std::string&, AnalyticsFields& fields) override {
        // Both values are taken while the context runs. A count of 0 and an empty collector
        // therefore mean that the context came before the service and the collector for this
        // event.
        seenByService = m_service.events.size();
        seenByCollector = m_collector.GetContent();
        // A field without a value, so that the test can follow how a null passes through to the
        // service.
        fields.Add("context", std::nullopt);
    }
    // The start values 99 and "<not run>" match no expected result, so the test also fails if
    // AddContext is never called.
    size_t seenByService = 99;
    std::string seenByCollector = "<not run>";

private:
    // Not owned: the service and the collector must live for as long as AddContext can be called.
    RecordingVantorAnalytics& m_service;
    Collector& m_collector;
};

// Each stage notes what the earlier ones had already received, and the order follows from these
// notes. The context sees 0 events and an empty collector, while the sink sees 1 event and the
// collected name.
TEST_F(AnalyticsHubTests, AnEventPassesContextsServiceCollectorAndAutomationInOrder) {
    auto context = std::make_shared<OrderContext>(*service, *collector);
    contexts->SetContext(context);
    std::vector<std::string> automation;
    size_t sentBeforeAutomation = 0;
    std::string collectedBeforeAutomation;
    // The sink captures locals by reference. That holds because it is called while this body runs,
    // and TearDown removes it before the next test.
    Automation::SetSink([&](const std::string& message) {
        automation.push_back(message);
        sentBeforeAutomation = service->events.size();
        collectedBeforeAutomation = collector->GetContent();
    });
    auto hub = Launch();

    hub->LogEvent("card_received", {{"card", "DarEzid"}});
    EXPECT_EQ(context->seenByService, 0u);
    EXPECT_EQ(context->seenByCollector, "");
    EXPECT_EQ(sentBeforeAutomation, 1u);
    // The collector keeps the event name and a line break, but none of the fields.
    EXPECT_EQ(collectedBeforeAutomation, "card_received\n");
    EXPECT_EQ(automation, std::vector<std::string>{"automation_card_received"});
    // The context's null value goes out as "".
    EXPECT_EQ(service->Last(), (Sent{{"card", "DarEzid"}, {"context", ""}}));
}

// The services are handed over, but AllSystemsReady is never sent. Both forms of SetPlayerState
// must then add nothing and leave the caller's own field as it was.
TEST_F(AnalyticsHubTests, ThePlayerStateIsEmptyUntilAllSystemsAreReady) {
    auto hub = Launch();
    PlayerStateServices services;
    hub->SetPlayerStateServices(services);
    AnalyticsFields fields{{"own", "1"}};
    hub->SetPlayerState(fields);
    hub->SetPlayerState(fields, true);
    EXPECT_EQ(fields, (AnalyticsFields{{"own", "1"}}));
}

// Gives fixed answers in place of the audio subsystem, which the hub finds through the service
// locator.
class FixedAudioState final : public Audio::IAudioStartupState {
public:
    FixedAudioState(bool headphones, bool music, bool sfx) : m_headphones(headphones), m_music(music), m_sfx(sfx) {}
    bool HeadphonesConnected() const override { return m_headphones; }
    bool MusicMuted() const override { return m_music; }
    bool SfxMuted() const override { return m_sfx; }

private:
    bool m_headphones, m_music, m_sfx;
};

TEST_F(AnalyticsHubTests, InitReadsWhetherHeadphonesAreUsedUnmuted) {
    struct Case {
        const char* name;
        std::shared_ptr<Audio::IAudioStartupState> audio;
        bool expected;
    };
    // The result is true only with headphones connected and neither music nor effects muted, so
    // muting one of the two is enough for false. A missing audio service also gives false and must
    // not stop Init.
    const Case cases[] = {
        {"headphones, nothing muted", std::make_shared<FixedAudioState>(true, false, false), true},
        {"music muted", std::make_shared<FixedAudioState>(true, true, false), false},
        {"effects muted", std::make_shared<FixedAudioState>(true, false, true), false},
        {"no headphones", std::make_shared<FixedAudioState>(false, false, false), false},
        {"no audio subsystem", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::ServiceLocator<Audio::IAudioStartupState>::SetService(c.audio);
        // The audio state has to be registered before this launch, because the hub reads it during
        // Init. The locator is process-wide, so the service is taken out again after the loop.
        auto hub = Launch();
        EXPECT_EQ(hub->RunState().UsingHeadphonesUnmuted, c.expected);
    }
    ::ServiceLocator<Audio::IAudioStartupState>::SetService(nullptr);
}

TEST_F(AnalyticsHubTests, EventsBeforeInitReachNoServiceAndAreNotKept) {
    auto hub = MakeHub();
    hub->LogEvent("early", {});
    hub->LogPostInstall("Install");
    // The collector needs no backend, so it has the event even before Init. The service does not,
    // and the checks after Init show that nothing is sent later to make up for it.
    EXPECT_EQ(collector->GetContent(), "early\n");
    hub->Init(BackendTests::MakeHub(factory));
    EXPECT_TRUE(service->events.empty());
    EXPECT_TRUE(service->postInstalls.empty());
    // The same call now arrives, and the list holds one entry and not two, so the call made before
    // Init was dropped and not queued.
    hub->LogPostInstall("Install");
    EXPECT_EQ(service->postInstalls, std::vector<std::string>{"Install"});
}

// Log changes the fields passed to it: a null value becomes "" in the caller's own object as well
// as in what is sent. A caller that uses the fields afterwards can no longer tell null from empty.
TEST(PellickAnalyticsService, NullValuesBecomeEmptyInTheCallersFields) {
    auto service = std::make_shared<RecordingVantorAnalytics>();
    auto factory = std::make_shared<BackendTests::FakeServiceFactory>();
    factory->analytics = service;
    PellickAnalyticsService pellick(BackendTests::MakeHub(factory));
    pellick.Initialize();
    AnalyticsFields fields{{"a", "1"}, {"context", std::nullopt}};
    pellick.Log("e", fields);
    EXPECT_EQ(fields, (AnalyticsFields{{"a", "1"}, {"context", ""}}));
    EXPECT_EQ(service->Last(), (Sent{{"a", "1"}, {"context", ""}}));
}

TEST_F(AnalyticsHubTests, AMergeBeforeTheSessionJoinsSessionStartedAndOneAfterIsLoggedAlone) {
    auto hub = Launch();
    // The session has not started, so the merge is held back and logs nothing yet. Its fields go
    // out with session_started, behind the three session fields.
    events->Send(Merge());
    EXPECT_TRUE(service->events.empty());
    events->Send(Bootstrap::AllSystemsReadyEventArgs{});
    // This reference points into the recorded events, so every check on it stands before the next
    // message is sent, which may move them.
    const Sent& started = service->Last();
    EXPECT_EQ(Keys(started), (std::vector<std::string>{"session_id", "network_type", "config_name", "change_type",
                                                       "context", "entry_point", "details", "identifier", "arg0",
                                                       "arg1", "arg2", "arg3", "class"}));
    EXPECT_EQ(ValueOf(started, "change_type"), "remote");
    EXPECT_EQ(ValueOf(started, "context"), "Remote_ForcedRemote");
    EXPECT_EQ(ValueOf(started, "entry_point"), "startup");
    EXPECT_EQ(ValueOf(started, "arg2"), "42");
    // The class field belongs to the joined session_started event. The merge logged on its own
    // below does not have it.
    EXPECT_EQ(ValueOf(started, "class"), "unknown");

    auto merge = Merge();
    // The local branch: UsedRemote false turns change_type into "local", and a merge during the
    // Facebook connect reports "facebook" as its entry point.
    merge.UsedRemote = false;
    merge.DuringFacebookConnect = true;
    events->Send(merge);
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"session_started", "player_data_merge"}));
    EXPECT_EQ(ValueOf(service->Last(), "change_type"), "local");
    EXPECT_EQ(ValueOf(service->Last(), "entry_point"), "facebook");
    EXPECT_EQ(ValueOf(service->Last(), "class"), "<absent>");
}

TEST_F(AnalyticsHubTests, PurchaseAndDiagnosticsEventsAddTheirFieldsAfterTheSessionFields) {
    auto hub = Launch();
    // Shows how values become text: 2.5f is sent as "2.5" without padding zeros, and the status by
    // its name. The whole record is compared, so an extra field would fail the test too.
    events->Send(Billing::PendingPurchaseTimeoutEventArgs{"id", "gems_1", 2.5f, Player::PurchaseStatus::Failed});
    EXPECT_EQ(service->Last(), (Sent{{"session_id", "0"},
                                     {"network_type", "2"},
                                     {"config_name", "Not set"},
                                     {"purchase_id", "id"},
                                     {"timeout_seconds", "2.5"},
                                     {"status", "Failed"},
                                     {"product_name", "gems_1"}}));
    events->Send(Billing::ConsumeOutcomeEventArgs{"id", "gems_1", Player::PurchaseStatus::Pending});
    EXPECT_EQ(ValueOf(service->Last(), "status"), "Pending");

    ::GenericDiagnosticsEventArgs diagnostics;
    // The event type becomes the name of the logged event, so one message type can produce events
    // of different names.
    diagnostics.EventType = "hfs_error";
    diagnostics.Arg2 = "only";
    events->Send(diagnostics);
    EXPECT_EQ(service->Names().back(), "hfs_error");
    // For diagnostics the event's own field comes before the session fields, the reverse of the
    // purchase events above. Arguments that were not set add no key, so arg2 stands alone.
    EXPECT_EQ(Keys(service->Last()), (std::vector<std::string>{"arg2", "session_id", "network_type", "config_name"}));

    events->Send(Competitive::EnteredDailyScoreChallengeShopEventArgs{});
    EXPECT_EQ(service->Names().back(), "screen_entered");
    // The message carries no name itself. The hub logs it as the general screen_entered event with
    // this fixed screen name.
    EXPECT_EQ(ValueOf(service->Last(), "screen_entered_name"), "vauntyshop");
}

// Sends one message of each subscribed type; `delta` says whether each changed what it should.
struct Probe {
    const char* type;
    std::function<void(GameStates::IEventManager&)> send;
    // Gives a count that must be exactly 1 after sending: 0 means that no handler ran, and for the
    // counted events 2 means that it ran twice.
    std::function<size_t(const RecordingVantorAnalytics&, const Analytics&)> effect;
};

std::vector<Probe> Probes() {
    // Makes a counter for one event name. It counts over the whole recording, so no two probes may
    // share a name, or the second would find 2.
    auto logged = [](const char* name) {
        return [name](const RecordingVantorAnalytics& s, const Analytics&) {
            size_t n = 0;
            for (const auto& [event, p] : s.events) n += event == name;
            return n;
        };
    };
    // AllSystemsReady must stay first. A merge sent before it would be joined to session_started,
    // and the count for player_data_merge would be 0.
    return {
        {"AllSystemsReady", [](auto& e) { e.Send(Bootstrap::AllSystemsReadyEventArgs{}); }, logged("session_started")},
        {"PlayerDataMergeOccurred", [](auto& e) { e.Send(Merge()); }, logged("player_data_merge")},
        {"GenericDiagnostics", [](auto& e) { e.Send(::GenericDiagnosticsEventArgs{"diag"}); }, logged("diag")},
        {"RezidEdUrereruBadCardShopOpened",
         [](auto& e) { e.Send(TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs{5}); },
         [](const RecordingVantorAnalytics&, const Analytics& hub) -> size_t {
             // The effect here is state kept by the hub and not a logged event. The comparison
             // with the floor that was sent, 5, turns into 1 when it matches.
             return hub.TowerOfFortuneExitFloor() == 5;
         }},
        {"PostInstall", [](auto& e) { e.Send(PostInstallEventArgs{"Tutorial"}); },
         [](const RecordingVantorAnalytics& s, const Analytics&) { return s.postInstalls.size(); }},
        {"ConsumeOutcome", [](auto& e) { e.Send(Billing::ConsumeOutcomeEventArgs{}); }, logged("consume_outcome")},
        {"PendingPurchaseSuccess", [](auto& e) { e.Send(Billing::PendingPurchaseSuccessEventArgs{}); },
         logged("pending_purchase_success")},
        {"PurchaseOutcome", [](auto& e) { e.Send(Billing::PurchaseOutcomeEventArgs{}); }, logged("purchase_outcome")},
        {"PendingPurchaseTimeout", [](auto& e) { e.Send(Billing::PendingPurchaseTimeoutEventArgs{}); },
         logged("pending_purchase_timeout")},
        {"EnteredDailyScoreChallengeShop",
         [](auto& e) { e.Send(Competitive::EnteredDailyScoreChallengeShopEventArgs{}); }, logged("screen_entered")},
    };
}

TEST_F(AnalyticsHubTests, EachSubscribedTypeRunsOneHubHandlerAfterEarlierOnesAndNoneAfterShutdown) {
    size_t seenWhenEarlierHandlerRan = 99;
    // Registered before the hub exists, so this handler has to run first for the same message. It
    // must then find 0 events, as the hub has not yet logged session_started. The start value 99
    // shows if it never ran.
    events->RegisterHandler<Bootstrap::AllSystemsReadyEventArgs>(
        std::function<void(const Bootstrap::AllSystemsReadyEventArgs&)>(
            [&](const auto&) { seenWhenEarlierHandlerRan = service->events.size(); }));
    auto hub = MakeHub();
    hub->Shutdown();  // before Init: nothing to remove
    hub->Init(BackendTests::MakeHub(factory));
    // Init has already subscribed the handlers. If this call added them again, the probes that
    // count events would find 2.
    hub->RegisterHandlers();  // a second call subscribes nothing more
    const auto probes = Probes();
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.type);
        probe.send(*events);
        EXPECT_EQ(probe.effect(*service, *hub), 1u);
    }
    EXPECT_EQ(seenWhenEarlierHandlerRan, 0u);

    // Shutdown may be called twice, and the second call must do nothing. The hub object is still
    // alive here, so the silence that follows comes from the removed handlers and not from its
    // destruction.
    hub->Shutdown();
    hub->Shutdown();
    const auto before = service->events.size();
    for (const auto& probe : probes) probe.send(*events);
    EXPECT_EQ(service->events.size(), before);
    // Post-install names are kept in a list of their own, so the event count above does not cover
    // them. The 1 is the entry from the first round.
    EXPECT_EQ(service->postInstalls.size(), 1u);
}

// What the senders put in the records the hub hears reaches the listeners after the hub whole,
// including what may be absent: the pet popup without a pet, a stats answer without statistics.
TEST_F(AnalyticsHubTests, HeardRecordsCarryEverythingTheirSendersSet) {
    auto hub = Launch();
    // The listeners copy each message into these lists, so the checks do not depend on the sent
    // objects, which may be changed or gone by then.
    std::vector<Pet::HatchlingPopupEventArgs> popups;
    std::vector<Shop::ShopScreenLifecycleEventArgs> shops;
    std::vector<Tezra::Analytics::GmsPlayerStatsEventArgs> stats;
    events->RegisterHandler<Pet::HatchlingPopupEventArgs>(
        std::function<void(const Pet::HatchlingPopupEventArgs&)>([&](const auto& e) { popups.push_back(e); }));
    events->RegisterHandler<Shop::ShopScreenLifecycleEventArgs>(
        std::function<void(const Shop::ShopScreenLifecycleEventArgs&)>([&](const auto& e) { shops.push_back(e); }));
    events->RegisterHandler<Tezra::Analytics::GmsPlayerStatsEventArgs>(
        std::function<void(const Tezra::Analytics::GmsPlayerStatsEventArgs&)>(
            [&](const auto& e) { stats.push_back(e); }));

    using HatchlingState = GameServer::Common::Models::Hatchlings::HatchlingState;
    // Only Opened is set. The id, age and state stay without a value, which is how a popup without
    // a pet is told from one whose pet has the id 0.
    Pet::HatchlingPopupEventArgs withoutPet;
    withoutPet.Opened = true;
    events->Send(withoutPet);
    Pet::HatchlingPopupEventArgs withPet;
    withPet.Id = 7;
    withPet.AgeDays = 1.5;
    withPet.State = HatchlingState::Hungry;
    events->Send(withPet);
    Shop::ShopScreenLifecycleEventArgs shop;
    shop.EntryPoint = Shop::IAPScreenEntryPointType::Autopop;
    shop.Context = "offer-1";
    shop.Products = std::vector<Shop::ProductAnalyticsData>{{"gems_1", "$1"}};
    shop.ActiveBundleInfo = "bundle-2";
    events->Send(shop);
    events->Send(Tezra::Analytics::GmsPlayerStatsEventArgs{});

    // An ASSERT and not an EXPECT, because the next lines index the list and must not run when
    // entries are missing.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_TRUE(popups[0].Opened);
    // Tests whether the optional fields have a value, not what the value is: an id of 0 would
    // count as present and fail the check.
    EXPECT_FALSE(popups[0].Id || popups[0].AgeDays || popups[0].State);
    EXPECT_FALSE(popups[1].Opened);
    EXPECT_EQ(popups[1].Id, 7);
    EXPECT_EQ(popups[1].AgeDays, 1.5);
    EXPECT_EQ(popups[1].State, HatchlingState::Hungry);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0].Context, "offer-1");
    EXPECT_EQ(shops[0].ActiveBundleInfo, "bundle-2");
    // A missing product list is read as an empty one, so the check fails on size 0 instead of
    // reading an optional without a value.
    ASSERT_EQ(shops[0].Products.value_or(std::vector<Shop::ProductAnalyticsData>{}).size(), 1u);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_FALSE(stats[0].PlayerStats.has_value());
}

TEST(Automation, MessagesAreBuiltFromTheListedKeysInOrder) {
    struct Case {
        const char* event;
        AnalyticsFields fields;
        std::optional<std::string> message;
    };
    // The order and labels come from the event's own key list, not from the fields: level_id is
    // given first but printed last, and episode appears as "chapter". A level_finished without the
    // outcome "victory" is reported as level_failed. A missing key is left out in level_started,
    // but room_finished falls back to 0 and debug_menu to N/A. A key present with a null value
    // prints as "()".
    const Case cases[] = {
        {"level_finished",
         {{"level_id", "3"}, {"level_outcome", "victory"}, {"episode", "1"}, {"level_stars", "2"}},
         "automation_level_finished stars: (2) chapter: (1) level: (3)"},
        {"level_finished", {{"level_type", "Saga"}}, "automation_level_failed type: (Saga)"},
        {"level_started", {{"episode", "2"}}, "automation_level_started chapter: (2)"},
        {"room_finished", {}, "automation_room_finished room: (0)"},
        {"sling_fired", {{"sling_fired_type", "spell"}}, "automation_sling_fired type: (spell)"},
        {"debug_menu", {}, "automation_debug_menu activated: (N/A)"},
        {"screen_entered", {{"screen_entered_name", std::nullopt}}, "automation_screen_entered: ()"},
        {"session_started", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        std::string message;
        // TryBuild returns false for an event without an automation message, such as
        // session_started. The text is then not looked at.
        ASSERT_EQ(Automation::TryBuild(c.event, c.fields, message), c.message.has_value());
        if (c.message) {
            EXPECT_EQ(message, *c.message);
        }
    }
}

TEST(AddProductsAsDetails, ProductsBecomeOneCompactObjectInOrderAndNoneAddNothing) {
    using Products = std::vector<Shop::ProductAnalyticsData>;
    // The key counts as present even though its value is null, so the products must not overwrite
    // it.
    AnalyticsFields fields{{"details", std::nullopt}};
    Analytics::AddProductsAsDetails(Products{{"Gems", "1,99 \xe2\x82\xac"}}, fields);
    EXPECT_EQ(fields, (AnalyticsFields{{"details", std::nullopt}}));  // an existing "details" stays

    // No list adds no field, while an empty list adds "{}". With two products named "Gems" the
    // first price stays and "9" is dropped. Quotes in a name are escaped, the euro sign passes
    // through as its UTF-8 bytes, and the byte 0xff, which is not valid UTF-8, becomes the
    // replacement character U+FFFD.
    const struct {
        std::optional<Products> products;
        std::optional<std::string> details;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {Products{}, "{}"},
        {Products{{"Gems", "1,99 \xe2\x82\xac"}, {"Coins", "$2"}, {"Gems", "9"}, {"Say \"hi\"", ""}},
         "{\"Gems\":\"1,99 \xe2\x82\xac\",\"Coins\":\"$2\",\"Say \\\"hi\\\"\":\"\"}"},
        {Products{{"Bad", "\xff"}}, "{\"Bad\":\"\xef\xbf\xbd\"}"},
    };
    for (const auto& c : cases) {
        AnalyticsFields parameters{{"session_id", "0"}};
        Analytics::AddProductsAsDetails(c.products, parameters);
        // Find gives a null pointer for a missing key, which is not the same as a key whose value
        // is null.
        const auto* details = parameters.Find("details");
        ASSERT_EQ(details != nullptr, c.details.has_value());
        if (details) {
            EXPECT_EQ(*details, c.details);
            // The details are added behind the fields that were already there, so session_id keeps
            // its place at the front.
            EXPECT_EQ(parameters.begin()->first, "session_id");
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
