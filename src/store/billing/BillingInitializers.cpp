#include "store/billing/BillingInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::BillingSystem::Initializers {

void DelayedPurchaseCacheInitializer::DescribeType(Runtime::TypeDescription<DelayedPurchaseCacheInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> DelayedPurchaseCacheInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void DelayedPurchaseBillingConsumerInitializer::DescribeType(
    Runtime::TypeDescription<DelayedPurchaseBillingConsumerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> DelayedPurchaseBillingConsumerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::BillingSystem::Initializers

namespace Brask::Tezra::Payment::Initializers {

void PaymentControllerInitializer::DescribeType(Runtime::TypeDescription<PaymentControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PaymentControllerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Payment::Initializers
