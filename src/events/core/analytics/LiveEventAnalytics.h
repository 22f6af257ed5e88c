#pragma once
// The live-event analytics: "live_ops_start" and "live_ops_end" when something that runs under a
// live event starts or ends, and the "live_ops_ids" field that other analytics events carry (the
// ids of the running events of a feature or of an event kind). Every event it sends gets its own
// fields first, then the player-state fields, then the session fields; every value is text.
//
// Text forms: an event id in the lower-case hyphenated 8-4-4-4-12 form, an event kind by its
// enumeration name, a list of ids joined with "," and no spaces, a start time in the invariant
// "MM/dd/yyyy HH:mm:ss" form.
//
// One object answers the reward hand-out's, the boss swap's and the event runs' ports.
//
// Keeps no state besides its services. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "events/core/analytics/LiveEventFeatureDataProvider.h"
#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "player/document/FeatureUnlock.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events {

class LiveEventAnalytics final : public ILiveEventAnalytics,
                                 public BossSwapPorts::ILiveEventAnalytics,
                                 public ::Brask::Tezra::GameStates::ILiveEventAnalytics {
public:
    using EventType = GameServer::Common::Models::Events::EventType;
    using Interfaces = std::tuple<::Brask::Tezra::Events::ILiveEventAnalytics,
                                  ::Brask::Tezra::Events::BossSwapPorts::ILiveEventAnalytics,
                                  ::Brask::Tezra::GameStates::ILiveEventAnalytics>;
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::ISessionAnalytics>,
                   std::shared_ptr<Analytics::IPlayerStateAnalytics>,
                   std::shared_ptr<BossSwapPorts::IRunningEventFetcher>>;

    static constexpr const char* START_EVENT_NAME = "live_ops_start";
    static constexpr const char* END_EVENT_NAME = "live_ops_end";
    static constexpr const char* EVENT_ID_FIELD = "event_id";
    static constexpr const char* EVENT_NAME_FIELD = "event_name";
    static constexpr const char* TIME_STARTED_FIELD = "time_started";
    static constexpr const char* LIVE_OPS_IDS_FIELD = "live_ops_ids";

    // No service may be null. The feature table is the game's fixed one.
    LiveEventAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                       std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                       std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                       std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher);

    // Sends for the first running event of the kind (event name = the kind's name); nothing when
    // none runs. A start time at the zero date is left out of the event.
    void TrySendEvent(LiveEventAction action, EventType eventType, Runtime::DateTime startTime) override;
    // "live_ops_start" for Start, "live_ops_end" otherwise, with "event_id", "event_name",
    // "live_ops_ids" (= the id) and, unless `startTime` is the zero date, "time_started".
    void SendEvent(LiveEventAction action, const std::string& eventName, const std::string& eventId,
                   Runtime::DateTime startTime) override;
    // TrySendEvent for each kind in order; a kind without a running event is skipped.
    void TrySendEvents(LiveEventAction action, const std::vector<EventType>& eventTypes, Runtime::DateTime startTime);

    // A live event of the kind started: TrySendEvent of Start (without a time when none is given).
    void ReportLiveEventStarted(EventType eventType, std::optional<Runtime::DateTime> startTime) override;
    // The boss swap's report: TrySendEvent with the action, without a time when none is given.
    void SendEvent(BossSwapPorts::LiveEventAnalyticsAction action, EventType eventType,
                   std::optional<Runtime::DateTime> startTime) override;
    // The event runs' reports: a streak or battle run under its run type's name and event id, the
    // other runs for each of their modifier events' kinds. The end carries the run's start time;
    // without one (the start) "time_started" is left out.
    void SendEvent(::Brask::Tezra::GameStates::LiveEventAnalyticsAction action, const std::string& eventRunTypeName,
                   const std::string& eventId, std::optional<Runtime::DateTime> runStartTime) override;
    void TrySendEvents(::Brask::Tezra::GameStates::LiveEventAnalyticsAction action,
                       const std::vector<EventType>& activeModifierEvents,
                       std::optional<Runtime::DateTime> runStartTime) override;

    // Adds "live_ops_ids" = the ids of the feature's running events ("" when none runs).
    // Runtime::ArgumentException naming the key when `fields` already holds it.
    void SetLiveEventIds(Analytics::AnalyticsFields& fields, ::Brask::Tezra::FeatureUnlock::FeatureUnlock feature);
    // Adds "live_ops_ids" = the id of the first running event of the kind; leaves `fields` as they
    // are when none runs. Runtime::ArgumentException naming the key when it is added to fields
    // that already hold it.
    void SetLiveEventIds(Analytics::AnalyticsFields& fields, EventType eventType);

    std::string GetEventIdsByFeature(::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) const;

private:
    LiveEventPtr FindEvent(EventType eventType) const;
    static void AddNewField(Analytics::AnalyticsFields& fields, const std::string& key, std::string value);

    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<BossSwapPorts::IRunningEventFetcher> m_eventFetcher;
    std::shared_ptr<LiveEventFeatureDataProvider> m_liveEventFeatureDataProvider;
};

}  // namespace Brask::Tezra::Events
