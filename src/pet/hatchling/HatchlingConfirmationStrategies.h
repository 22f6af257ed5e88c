#pragma once
// How the confirmation popups dress the pet's purchases: a food product bought for money (the
// purchase confirmation), and hatching an egg at once or levelling up for gems (the spending
// confirmation). Main thread only.

#include <memory>
#include <string>

#include "backend/compliance/StrategyFactory.h"
#include "store/billing/PurchaseConfirmation.h"

namespace Brask::Tezra::Hatchling {

namespace Purchasing = Compliance::PaymentServicesAct::UI::Purchasing;

// The food product: its apples as one food reward, its art and its store price.
class FoodStrategy final : public Purchasing::ConfirmationStrategyBase {
public:
    static constexpr const char* FOOD_KEY = "Hatchling-Food";

    FoodStrategy(Purchasing::PaymentProduct product, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);

    // Complete at once.
    Runtime::Task<void> ExecuteAsync() override;

private:
    Purchasing::PaymentProduct m_product;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
};

// Makes the strategy of food purchases only.
class ConfirmationFoodStrategyFactory final : public Purchasing::ConfirmationStrategyFactoryBase {
public:
    bool CanCreate(Purchasing::TEZRAIAPType iapType) const override {
        return iapType == Purchasing::TEZRAIAPType::FoodPurchase;
    }
    std::shared_ptr<Purchasing::IConfirmationStrategy> Create(
        const Purchasing::PaymentProduct& paymentProduct) const override;
};

class HatchlingDazozStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "HatchlingDazoz"; }
    std::string ButtonTextKey() const override { return "Hatchling-Dazoz-Now"; }
    std::string DescriptionTextKey() const override { return "Hatchling-DazozNow-Confrimation-Message"; }
};

class HatchlingUpgradeStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "HatchlingUpgrade"; }
    std::string ButtonTextKey() const override { return "Hatchling-Level-Up"; }
    std::string DescriptionTextKey() const override { return "Hatchling-Upgrade-Confirmation-Message"; }
};

}  // namespace Brask::Tezra::Hatchling
