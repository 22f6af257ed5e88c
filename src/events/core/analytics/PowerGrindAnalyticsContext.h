#pragma once
// Set while the tower-climb event's screens are open: every analytics event sent meanwhile
// carries the selected bird, its chapter, the floor the event is about ("level_id", "level_label")
// and the state of every bird's tower; currency changes and deck updates are credited to the
// event ("context" = "PowerGrind"). The floor is the bird's level, the next one or the one after
// the last played, by the event's name and its "action" or "level_outcome" field, kept within
// the chapter's floors. When the chapter has no floors or the progress has no entry for the
// selected bird there is no floor to name: the level fields are left out and the rest is sent.
//
// Main thread only; the progress is read afresh at each event.

#include <memory>
#include <string>

#include "analytics/context/IAnalyticsContextService.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class PowerGrindEventConfiguration;
}
namespace Brask::Tezra::PowerGrind {
class IBirdStateProvider;
class IPowerGrindProgressionController;
}  // namespace Brask::Tezra::PowerGrind

namespace Brask::Tezra::PowerGrind::Analytics {

class PowerGrindAnalyticsContext final : public ::Brask::Tezra::Analytics::IAnalyticsContext {
public:
    // Every argument is required (ArgumentNullException naming it).
    PowerGrindAnalyticsContext(
        std::shared_ptr<IPowerGrindProgressionController> progressionController,
        std::shared_ptr<const GameServer::Common::Models::Events::PowerGrindEventConfiguration> configuration,
        std::shared_ptr<IBirdStateProvider> birdStateProvider);

    void AddContext(const std::string& eventName, ::Brask::Tezra::Analytics::AnalyticsFields& fields) override;

private:
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<const GameServer::Common::Models::Events::PowerGrindEventConfiguration> m_configuration;
    std::shared_ptr<IBirdStateProvider> m_birdStateProvider;
};

}  // namespace Brask::Tezra::PowerGrind::Analytics
