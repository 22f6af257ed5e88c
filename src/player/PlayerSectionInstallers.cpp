// The providers of the master configuration's sections: one registration per section type, kept
// apart from the other installers so that the units that instantiate them stay small (the first
// section group is registered in PlayerFirstSectionGroupInstallers.cpp).
#include "player/PlayerInstallers.h"
#include "player/PlayerSectionProviderRegistrar.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/RunActionRecorderSettings.h"

namespace Brask::Tezra::Player::Wirework {

void ConfigurationDataProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    Detail::ConfigurationProviderRegistrar<false> registrar{builder};
    Player::GameMasterData::JsonFields(registrar, Player::Detail::SectionTypeProbe());
    Detail::InstallFirstGroupConfigurationProviders(builder);
    builder.Register<RunActionRecorderSettings>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Player::Wirework
