#pragma once
// What the act's confirmation popup shows for each kind of product, and the factories the
// purchase flow picks them by: a gem pack (its gems), a gem letter (the subscription's daily
// amount and period) and a bundle (its rewards, with the bundle's own gems merged into its first
// gem reward and shown first, and its discount badge).
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "store/billing/PurchaseConfirmation.h"

namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing {

using TweakDataProvider = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
    ::Brask::Tezra::Configuration::TweakDataConfiguration>;

class GemPackStrategy final : public ConfirmationStrategyBase {
public:
    GemPackStrategy(PaymentProduct paymentProduct, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);
    Runtime::Task<void> ExecuteAsync() override;

private:
    PaymentProduct m_paymentProduct;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

class GemLetterStrategy final : public ConfirmationStrategyBase {
public:
    GemLetterStrategy(PaymentProduct paymentProduct,
                      std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
                      std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                      std::shared_ptr<Frameworks::Localization::ILocale> locale);
    Runtime::Task<void> ExecuteAsync() override;

private:
    PaymentProduct m_paymentProduct;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

class BundleStrategy final : public ConfirmationStrategyBase {
public:
    BundleStrategy(PaymentProduct paymentProduct, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                   std::shared_ptr<TweakDataProvider> gameDataProvider);
    Runtime::Task<void> ExecuteAsync() override;

private:
    PaymentProduct m_paymentProduct;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<TweakDataProvider> m_gameDataProvider;
};

class ConfirmationGemPackStrategyFactory final : public ConfirmationStrategyFactoryBase {
public:
    bool CanCreate(TEZRAIAPType iapType) const override { return iapType == TEZRAIAPType::GemsPurchase; }
    std::shared_ptr<IConfirmationStrategy> Create(const PaymentProduct& paymentProduct) const override;
};

// The locale and the subscription controller come from the service locator when not given.
class ConfirmationGemLetterStrategyFactory final : public ConfirmationStrategyFactoryBase {
public:
    ConfirmationGemLetterStrategyFactory();
    ConfirmationGemLetterStrategyFactory(
        std::shared_ptr<Frameworks::Localization::ILocale> locale,
        std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController);
    bool CanCreate(TEZRAIAPType iapType) const override { return iapType == TEZRAIAPType::Subscription; }
    std::shared_ptr<IConfirmationStrategy> Create(const PaymentProduct& paymentProduct) const override;

private:
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
};

// The tuning comes from the service locator when not given.
class ConfirmationBundleStrategyFactory final : public ConfirmationStrategyFactoryBase {
public:
    ConfirmationBundleStrategyFactory();
    explicit ConfirmationBundleStrategyFactory(std::shared_ptr<TweakDataProvider> gameDataProvider);
    bool CanCreate(TEZRAIAPType iapType) const override { return iapType == TEZRAIAPType::Bundle; }
    std::shared_ptr<IConfirmationStrategy> Create(const PaymentProduct& paymentProduct) const override;

private:
    std::shared_ptr<TweakDataProvider> m_gameDataProvider;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing
