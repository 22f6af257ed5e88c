#pragma once
// The start-up units of the offers, each in its place in the start-up order (its group and the
// units it runs after). None does its work yet: each completes at once until the offers fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Offers::Initializers {

// Starts the offer controller.
class OfferControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<OfferControllerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Offers::Initializers
