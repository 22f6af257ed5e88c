#pragma once
// The start-up units of the billing, payments and purchase flow, each in its place in the start-up
// order (its group and the units it runs after). None does its work yet: each completes at once
// until the billing, payments and purchase flow fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::BillingSystem::Initializers {

// Creates the delayed purchase cache and puts it into its adapter.
class DelayedPurchaseCacheInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<DelayedPurchaseCacheInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Sets up the payment listeners of the delayed purchase consumer.
class DelayedPurchaseBillingConsumerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<DelayedPurchaseBillingConsumerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::BillingSystem::Initializers

namespace Brask::Tezra::Payment::Initializers {

// Starts the payment controller.
class PaymentControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PaymentControllerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Payment::Initializers
