#pragma once
// The registration of the master configuration's section providers, one per section type. Each
// registration instantiates the container's templates and the provider of its type, so the
// registrations are spread over two units by the section groups of GameMasterDataSectionGroups.h:
// PlayerFirstSectionGroupInstallers.cpp registers the first group, PlayerSectionInstallers.cpp
// the others.
#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/GameMasterDataSectionGroups.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Player::Wirework::Detail {

// Registers the configuration provider of every section type of the master configuration that
// is (FirstGroup) or is not (!FirstGroup) in the first section group.
template <bool FirstGroup>
struct ConfigurationProviderRegistrar {
    Runtime::DI::IContainerBuilder& builder;

    template <class T>
    void operator()(const char*, std::shared_ptr<T>&) {
        if constexpr (Player::Detail::InFirstSectionGroup<T> == FirstGroup) {
            builder.Register<ConfigurationDataProvider<T>>(Runtime::DI::Lifetime::Singleton)
                .template As<Commons::Configuration::IConfigurationDataProvider<T>>();
        }
    }
};

// Registers the providers of the first section group (PlayerFirstSectionGroupInstallers.cpp).
void InstallFirstGroupConfigurationProviders(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Player::Wirework::Detail
