#pragma once
// The start-up units of the offers, each in its place in the start-up order (its group and the
// units it runs after).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Store {
class IPaymentControllerEvents;
}
namespace Brask::Tezra::Offers {
class OfferController;
}

namespace Brask::Tezra::Offers::Initializers {

// Starts the offer controller: loads the saved offers, drops expired ones at each game state and
// claims the purchases the payment controller reports.
class OfferControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<OfferController>, std::shared_ptr<Store::IPaymentControllerEvents>>;

    OfferControllerInitializer(std::shared_ptr<OfferController> controller,
                               std::shared_ptr<Store::IPaymentControllerEvents> payments);

    static void DescribeType(Runtime::TypeDescription<OfferControllerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<OfferController> m_controller;
    std::shared_ptr<Store::IPaymentControllerEvents> m_payments;
};

}  // namespace Brask::Tezra::Offers::Initializers
