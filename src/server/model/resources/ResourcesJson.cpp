// JSON mapping of the resource quantities, player resources and resource
// transactions.

#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/resources/ResourceTransaction.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Game::Commons::Resources {

TEZRA_JSON_RECORD_IMPL(ResourceQuantity)

}  // namespace Brask::Game::Commons::Resources

namespace Brask::Game::Commons::Resources::Transactions {

TEZRA_JSON_RECORD_IMPL(ResourceTransaction)

}  // namespace Brask::Game::Commons::Resources::Transactions

namespace Brask::Game::Commons::Resources::PlayerResources {

TEZRA_JSON_RECORD_IMPL(PlayerResource)

}  // namespace Brask::Game::Commons::Resources::PlayerResources
