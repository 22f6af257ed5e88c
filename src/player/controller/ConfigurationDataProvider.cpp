#include "player/controller/ConfigurationDataProvider.h"

#include "player/config/GameMasterDataSections.h"

namespace Brask::Tezra::Player::Detail {

Player::GameMasterData& SectionTypeProbe() {
    static Player::GameMasterData probe;
    return probe;
}

}  // namespace Brask::Tezra::Player::Detail
