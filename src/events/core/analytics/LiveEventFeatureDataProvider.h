#pragma once
// The running live events that concern a feature: each feature lists the event kinds that run
// under it (the daily challenge's currency and Grunthar events, ...), and its events are the
// running ones of those kinds, in the controller's order. A feature without a list has none.
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/document/FeatureUnlock.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::BossSwapPorts {
class IRunningEventFetcher;
}

namespace Brask::Tezra::Events {

class LiveEventFeatureDataProvider {
public:
    using FeatureEvents = std::map<::Brask::Tezra::FeatureUnlock::FeatureUnlock,
                                   std::vector<GameServer::Common::Models::Events::EventType>>;

    // `eventFetcher` must not be null.
    LiveEventFeatureDataProvider(std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher,
                                 FeatureEvents featureEvents);

    // The ids of the feature's running events joined with "," (lower-case hyphenated form);
    // "" when the feature has no list or none of its events runs.
    std::string GetEventIdsByFeature(::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) const;

private:
    std::shared_ptr<BossSwapPorts::IRunningEventFetcher> m_eventFetcher;
    FeatureEvents m_featureEvents;
};

struct LiveEventFeatureDataProviderFactory {
    // Over the game's fixed table of features and their event kinds.
    static std::shared_ptr<LiveEventFeatureDataProvider> Create(
        std::shared_ptr<BossSwapPorts::IRunningEventFetcher> eventFetcher);
    static LiveEventFeatureDataProvider::FeatureEvents FeatureEventTable();
};

}  // namespace Brask::Tezra::Events
