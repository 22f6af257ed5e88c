/*
 * Produces the identifier lists one string at a time, the bird and spell lists from constants in a
 * fixed order and the costume tiers from the enumeration's own table.
 */
#include "server/model/common/CommonsConfig.h"

#include "runtime/Enum.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common {

Runtime::Generator<std::string> CommonsConfig::BirdIdentifiers::All() {
    // The braces set the order, and a constant left out of them is not listed.
    for (std::string_view id : {Korrin, Trivo, Zipp, Wrenna, Quilla, Dunmor, Brumble}) co_yield std::string(id);
}

Runtime::Generator<std::string> CommonsConfig::GuestBirdIdentifiers::All() {
    for (std::string_view id : {Pinka, Porrik, Pellow, Snortley}) co_yield std::string(id);
}

Runtime::Generator<std::string> CommonsConfig::Spelldentifiers::All() {
    for (std::string_view id : {Blizzard, Aquilor, PigInflater, Chili, MagicDuck}) co_yield std::string(id);
}

Runtime::Generator<std::string> CommonsConfig::CostumeTiers::All() {
    // A tier registered in the enumeration's table shows up here with no edit to this loop.
    for (const auto& member : Runtime::EnumTableOf<Models::Costumes::CostumeTierId>().Members()) {
        co_yield std::string(member.Name);
    }
}

}  // namespace Brask::Tezra::GameServer::Common
