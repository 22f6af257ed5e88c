#include "store/offers/OffersInstallers.h"

#include "runtime/di/IContainerBuilder.h"
#include "store/offers/OffersInitializers.h"

namespace Brask::Tezra::Offers::Wirework {

void OffersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Offers::Initializers::OfferControllerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Offers::Wirework
