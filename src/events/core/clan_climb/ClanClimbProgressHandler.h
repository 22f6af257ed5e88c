#pragma once
// The clan climb's progress on the game server, for the running clan climb: the clan's board and
// total, and the floors the player has just climbed in the tower. A failed fetch is logged and
// faults the returned task; floors that could not be submitted are logged with their count and
// the submission completes (the floors are not kept for a later try).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "rewards/ports/events/EventRewardFactories.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/clans/events/ClanEventResponses.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Gateway::Clients {
class IClanClimbProgressExchange;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbConfigurationProvider;

using ClanClimbEventProgressResponse = GameServer::Common::Http::Clans::ClanClimbEventProgressResponse;

class ClanClimbProgressHandler : public ::Brask::Tezra::Events::IClanClimbProgressHandler {
public:
    // ArgumentNullException for a missing exchange or configuration provider; `logger` may be
    // null (the engine log is used).
    ClanClimbProgressHandler(std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> exchange,
                             std::shared_ptr<ClanClimbConfigurationProvider> configurationProvider,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    ~ClanClimbProgressHandler() override = default;

    virtual Runtime::Task<ClanClimbEventProgressResponse> GetProgressAsync();
    Runtime::Task<void> SubmitProgressAsync(int32_t climbedFloors) override;

protected:
    // For test doubles that answer both calls themselves.
    ClanClimbProgressHandler() = default;

private:
    void LogError(const std::string& message) const;

    std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> m_exchange;
    std::shared_ptr<ClanClimbConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Events::ClanClimb
