/*
 * Turns a feature into a comma-joined string of the ids of the running events that belong to it.
 * The factory hands its table to the provider, which keeps its own copy and uses it to filter the
 * fetcher's events. The fetcher is asked again at each lookup, so the result follows what runs at
 * the time of the call.
 */
#include "events/core/analytics/LiveEventFeatureDataProvider.h"

#include <algorithm>
#include <utility>

#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

LiveEventFeatureDataProvider::LiveEventFeatureDataProvider(
    std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher, FeatureEvents featureEvents)
    : m_eventFetcher(std::move(eventFetcher)), m_featureEvents(std::move(featureEvents)) {}

std::string LiveEventFeatureDataProvider::GetEventIdsByFeature(
    ::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) const {
    using GameServer::Common::Models::Events::EventType;
    auto entry = m_featureEvents.find(feature);
    // Returning here spares the fetcher call for a feature that has no list.
    if (entry == m_featureEvents.end()) return "";
    const std::vector<EventType>& types = entry->second;
    std::string ids;
    bool first = true;
    for (const BossSwapPorts::LiveEventPtr& event : m_eventFetcher->GetRunningEvents()) {
        // The null test must come first, because the search reads event->Type. An event is added
        // once at most per fetched entry, since the search only asks whether its kind is listed.
        if (!event || std::find(types.begin(), types.end(), event->Type) == types.end()) continue;
        if (!first) ids += ',';
        ids += event->Id().ToString();
        first = false;
    }
    return ids;
}

LiveEventFeatureDataProvider::FeatureEvents LiveEventFeatureDataProviderFactory::FeatureEventTable() {
    using ::Brask::Tezra::FeatureUnlock::FeatureUnlock;
    using GameServer::Common::Models::Events::EventType;
    // A kind may stand under several features: a running CurrencyEvent is reported for
    // DailyChallenge and for RezidEdUrereru alike.
    return {
        {FeatureUnlock::Arena, {EventType::ArenaCoinRush}},
        {FeatureUnlock::DailyChallenge, {EventType::CurrencyEvent, EventType::GruntharEvent}},
        {FeatureUnlock::AquilorsBootcamp, {EventType::AQBCoinRushEvent}},
        {FeatureUnlock::RezidEdUrereru,
         {EventType::CurrencyEvent, EventType::GameplayTOFCostumeEvent, EventType::GameplayTOFEvolutionEvent,
          EventType::TOFCostumeEvent, EventType::TowerMania}},
    };
}

std::shared_ptr<LiveEventFeatureDataProvider> LiveEventFeatureDataProviderFactory::Create(
    std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher) {
    return std::make_shared<LiveEventFeatureDataProvider>(std::move(eventFetcher), FeatureEventTable());
}

}  // namespace Brask::Tezra::Events
