/*
 * Adds three registrations to the container builder, with a factory only for the adapter, whose
 * generator has to be made by hand.
 */
#include "bootstrap/commons/system/SystemInstaller.h"

#include <memory>

#include "bootstrap/commons/reflection/TypeProvider.h"
#include "bootstrap/commons/system/AndroidBackButtonBlocker.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::System::Wirework {

void SystemInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<RandomAdapter>(
            [](Runtime::DI::IObjectResolver&) {
                // Each resolve builds its own SystemRandom, so a SetSeed on one adapter leaves the
                // draws of the others unchanged.
                return std::make_shared<RandomAdapter>(std::make_shared<SystemRandom>());
            },
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    // Resolved by its concrete type, unlike the other two, which are asked for by interface.
    builder.Register<AndroidBackButtonBlocker>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<TypeProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Commons::System::Wirework
