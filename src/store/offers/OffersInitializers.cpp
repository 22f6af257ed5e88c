#include "store/offers/OffersInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Offers::Initializers {

void OfferControllerInitializer::DescribeType(Runtime::TypeDescription<OfferControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> OfferControllerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Offers::Initializers
