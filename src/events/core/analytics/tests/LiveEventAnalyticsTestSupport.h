#pragma once
// The running events the live-event analytics tests read: a list the test sets.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "runtime/Guid.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::AnalyticsTesting {

class FakeRunningEvents final : public BossSwapPorts::IRunningEventFetcher {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return m_refreshed; }
    std::vector<BossSwapPorts::LiveEventPtr> GetRunningEvents() override { return running; }

    // Adds a running event of the kind with a fresh id (or `id`) and returns it.
    BossSwapPorts::LiveEventPtr Add(GameServer::Common::Models::Events::EventType type,
                                    std::optional<std::string> configuration = std::nullopt,
                                    std::optional<Runtime::Guid> id = std::nullopt) {
        auto event = std::make_shared<GameServer::Common::Models::Events::Event>();
        event->SetId(id.value_or(Runtime::Guid::NewGuid()));
        event->Type = type;
        event->Data = std::move(configuration);
        running.push_back(event);
        return event;
    }

    std::vector<BossSwapPorts::LiveEventPtr> running;

private:
    Runtime::Event<> m_refreshed;
};

}  // namespace Brask::Tezra::Events::AnalyticsTesting
