#pragma once
// Builds the voucher processor that consumes season-pass purchases on the game server, for code
// the container does not build: the billing provider, the season pass's purchase service, the
// event bus and the debug logger come from the service locator. Nothing calls it in this build:
// the payment initializer gets its processor from the container.
//
// Main thread only.

#include <memory>

#include "store/billing/ServerProducts.h"

namespace Brask::Tezra::PlatformScreens::Payment {

class ServerConsumedVoucherProcessorFactory {
public:
    // ArgumentNullException naming the first of the four services the locator does not hold.
    static std::shared_ptr<Tezra::Payment::IVoucherProcessor> Create();
};

}  // namespace Brask::Tezra::PlatformScreens::Payment
