// The providers of the first group of the master configuration's sections (see
// PlayerSectionProviderRegistrar.h).
#include "player/PlayerSectionProviderRegistrar.h"
#include "player/config/GameMasterDataSections.h"

namespace Brask::Tezra::Player::Wirework::Detail {

void InstallFirstGroupConfigurationProviders(Runtime::DI::IContainerBuilder& builder) {
    ConfigurationProviderRegistrar<true> registrar{builder};
    Player::GameMasterData::JsonFields(registrar, Player::Detail::SectionTypeProbe());
}

}  // namespace Brask::Tezra::Player::Wirework::Detail
