/*
 * Builds the costume's text afresh on each call, joining its three parts with hyphens.
 */
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

std::string CostumeId::Value() const {
    return SetId.Value + "-" + BirdId.Value + "-" + Costumes::ToString(EvolutionTierId);
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
