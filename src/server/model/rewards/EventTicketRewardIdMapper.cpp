/*
 * Builds an event ticket's key from the event kind and hashes that same text into its RewardId, so
 * the two agree.
 */
#include "server/model/rewards/EventTicketRewardIdMapper.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

std::string EventTicketRewardIdMapper::ToVerboseId(Events::EventType eventType) {
    return VerboseIdPrefix + ToString(eventType);
}

RewardId EventTicketRewardIdMapper::ToId(Events::EventType eventType) { return RewardId(ToVerboseId(eventType)); }

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
