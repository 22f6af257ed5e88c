/*
 * Starts the offer controller in the late initialization group, in a fixed order of set-up,
 * purchase listening and asset download.
 */
#include "store/offers/OffersInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/offers/OfferController.h"

namespace Brask::Tezra::Offers::Initializers {

OfferControllerInitializer::OfferControllerInitializer(std::shared_ptr<OfferController> controller,
                                                       std::shared_ptr<Store::IPaymentControllerEvents> payments)
    : m_controller(std::move(controller)), m_payments(std::move(payments)) {}

void OfferControllerInitializer::DescribeType(Runtime::TypeDescription<OfferControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> OfferControllerInitializer::InitializeAsync() {
    m_controller->Initialize();
    // Listening is set up before the first suspension, so purchases reported during the download
    // already reach the controller. The payments object is dereferenced here and must be set.
    m_controller->ListenToPurchases(*m_payments);
    co_await m_controller->DownloadCloudAssets();
}

}  // namespace Brask::Tezra::Offers::Initializers
