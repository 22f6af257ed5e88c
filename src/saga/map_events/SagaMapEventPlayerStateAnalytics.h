#pragma once
// The saga map events' part of the player-state fields of every analytics event:
// "active_map_events", the active events' state texts joined by ";" in list order, then
// "map_event", their texts for the current run, joined the same way. Empty texts are left out; with
// none the value is the empty string. A key already present in the fields is an
// ArgumentException.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Saga {

class SagaMapEventController;

class SagaMapEventPlayerStateAnalytics final : public Analytics::IPlayerStateAnalyticsPlugin {
public:
    using Interfaces = std::tuple<Analytics::IPlayerStateAnalyticsPlugin>;
    using Dependencies = std::tuple<std::shared_ptr<SagaMapEventController>>;

    static constexpr const char* ActiveMapEventsKey = "active_map_events";
    static constexpr const char* MapEventKey = "map_event";

    explicit SagaMapEventPlayerStateAnalytics(std::shared_ptr<SagaMapEventController> sagaMapEventController);

    void AddFields(Analytics::AnalyticsFields& data) override;

private:
    std::shared_ptr<SagaMapEventController> m_sagaMapEventController;
};

}  // namespace Brask::Tezra::Saga
