#pragma once
// The running tenth-anniversary event as the run and its screens ask about it: the first such
// event of each refresh of the event list, kept until the next one.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "events/core/controller/EventController.h"
#include "game/ports/events/ShutdownServices.h"
#include "runtime/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {

class IGameplayChallengeEventData;

class AnniversaryEventHelper final : public IAnniversaryEventHelper {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<EventController>, std::shared_ptr<Commons::ServerTime::IServerTime>>;

    AnniversaryEventHelper(std::shared_ptr<EventController> eventFetcher,
                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    ~AnniversaryEventHelper() override;

    void Initialize() override;
    std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration> EventConfiguration()
        override;
    bool IsEventActive() override;
    std::string GetEventId() override;
    int32_t GetCompletedLevelsCount() override;
    std::vector<std::string> GetTerrainIds() override;
    void Dispose() override;

private:
    void OnEventsRefresh();
    void RequireActiveEvent();

    std::shared_ptr<EventController> m_eventFetcher;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    TypedEventPtr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration> m_event;
    std::shared_ptr<IGameplayChallengeEventData> m_eventData;
    Runtime::Connection m_refreshConnection;
};

}  // namespace Brask::Tezra::Events
