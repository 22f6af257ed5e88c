// The providers of the player document's sections: one registration per section type, kept apart
// from the other installers so that the unit that instantiates them stays small.
#include <type_traits>

#include "player/PlayerInstallers.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/document/PlayerData.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Player::Wirework {

namespace {

// Registers the persistent-data provider of every section type that one property of the player
// document alone has.
struct PersistentProviderRegistrar {
    Runtime::DI::IContainerBuilder& builder;
    ::PlayerData& probe;

    template <class T>
    void operator()(const char*, std::shared_ptr<T>&) {
        static_assert(std::is_base_of_v<Commons::Persistence::ConflictHandlingData, T>);
        if (Detail::FindPlayerDataSections(probe, typeid(T)).count != 1) return;
        builder.Register<PersistentDataProviderUsingPlayerData<T>>(Runtime::DI::Lifetime::Singleton)
            .template As<Commons::Persistence::IPersistentDataProvider<T>>();
    }
};

}  // namespace

void PersistentDataProviderInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    ::PlayerData probe;
    PersistentProviderRegistrar registrar{builder, probe};
    ::PlayerData::Sections(registrar, probe);
}

}  // namespace Brask::Tezra::Player::Wirework
