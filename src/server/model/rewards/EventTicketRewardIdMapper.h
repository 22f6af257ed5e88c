#pragma once
// The reward identifiers of event tickets: "EventTicket-" and the event
// kind's member name (its number when it names none), and the RewardId that
// text gives. Thread-safe, no state.

#include <string>

#include "server/model/events/EventType.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

class EventTicketRewardIdMapper {
public:
    static constexpr const char* VerboseIdPrefix = "EventTicket-";

    static std::string ToVerboseId(Events::EventType eventType);
    static RewardId ToId(Events::EventType eventType);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
