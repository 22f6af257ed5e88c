#pragma once
// The game server's answer to a costume chest roll as the purchase hands it on to the reveal and
// the hand-out: one result per roll, in the server's order. The reward at index i of a roll's
// rewards belongs to the result at index i.

#include <vector>

#include "server/client/gateway/EventClients.h"

namespace Brask::Tezra::Costumes::CostumeChest {

using CostumeChestEventRollResult = ::Brask::Tezra::Gateway::Clients::CostumeChestEventRollResult;
using CostumeChestEventRollResults = std::vector<CostumeChestEventRollResult>;

}  // namespace Brask::Tezra::Costumes::CostumeChest
