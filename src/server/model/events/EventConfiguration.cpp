/*
 * Gives configuration classes that do not override GetRewards an empty list of rewards.
 */
#include "server/model/events/EventConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

std::vector<Rewards::Reward> EventConfiguration::GetRewards() const { return {}; }

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
