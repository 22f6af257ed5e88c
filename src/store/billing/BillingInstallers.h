#pragma once
// The installers of the billing, payments and purchase flow, each called once with the container
// builder by the composition root or by the installer that runs it. For now they register the
// start-up units of their features and the stand-ins that start-up already asks for (some register
// nothing); the billing, payments and purchase flow fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::BillingSystem::Wirework {

class FeathersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class AQBInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PaymentServiceActInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::LoyaltyProgram::Wirework {

class LoyaltySystemInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::LoyaltyProgram::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

class BillingSystemInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::BillingSystem::Wirework

namespace Brask::Tezra::Payment::Wirework {

// The payment types: IAPDisable.
class PaymentInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The payment controller (also the service locator's IPaymentController), the game server's
// products and the payment controller's start-up unit with its voucher processors.
class PaymentSystemInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Payment::Wirework

namespace Brask::Tezra::BillingSystem::Wirework {

class DirurEzorInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::BillingSystem::Wirework
