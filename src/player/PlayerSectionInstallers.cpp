// The providers of the master configuration's sections: one registration per section type, kept
// apart from the other installers so that the unit that instantiates them stays small.
#include "player/PlayerInstallers.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/RunActionRecorderSettings.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Player::Wirework {

namespace {

// Registers the configuration provider of every section type of the master configuration.
struct ConfigurationProviderRegistrar {
    Runtime::DI::IContainerBuilder& builder;

    template <class T>
    void operator()(const char*, std::shared_ptr<T>&) {
        builder.Register<ConfigurationDataProvider<T>>(Runtime::DI::Lifetime::Singleton)
            .template As<Commons::Configuration::IConfigurationDataProvider<T>>();
    }
};

}  // namespace

void ConfigurationDataProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    ConfigurationProviderRegistrar registrar{builder};
    Player::GameMasterData::JsonFields(registrar, Detail::SectionTypeProbe());
    builder.Register<RunActionRecorderSettings>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Player::Wirework
