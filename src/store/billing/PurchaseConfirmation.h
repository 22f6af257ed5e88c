#pragma once
// The confirmation shown before a store purchase where the Payment Services
// Act applies: the purchase popup's view with every slot its strategies fill,
// one strategy per kind of product (made by the factory that can make it), and
// the presenter that binds the popup's buttons, lets the strategy fill the
// popup and closes it before it raises the purchase or its cancellation.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/config/TuningRecords.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/rewards/RewardSource.h"

namespace Engine {
class Transform;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing {

using PaymentProduct = ::Brask::Tezra::Store::PaymentProduct;
using TEZRAIAPType = ::Brask::Tezra::Configuration::TEZRAIAPType;
using ProductArtId = ::Brask::Tezra::Configuration::ProductArtId;
using RewardRarity = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardRarity;

// The purchase popup as the confirmation and its strategies use it.
class IConfirmationView {
public:
    virtual ~IConfirmationView() = default;
    virtual Engine::Widgets::Label* Title() = 0;
    // Where a strategy puts content of its own.
    virtual Engine::Transform* ContentAnchor() = 0;
    virtual Runtime::Task<void> InitializeAsync() = 0;
    // Closes the popup with its closing animation; completes once it is gone.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    virtual void SetRewardListLayout(int32_t index) = 0;
    virtual void AddReward(
        Rewards::RewardPtr reward, Rewards::Size size = Rewards::Size::Medium,
        Rewards::RewardContainerType containerType = Rewards::RewardContainerType::WithArtAndSideNumberThick) = 0;
    virtual void AddRewardInGrid(
        Rewards::RewardPtr reward, Rewards::Size size = Rewards::Size::Medium,
        Rewards::RewardContainerType containerType = Rewards::RewardContainerType::WithArtAndSideNumberThick) = 0;
    virtual void SetIcon(ProductArtId artId, int32_t indexAnchor) = 0;
    virtual void SetPriceText(const std::string& price) = 0;
    virtual void ActivateDiscount(int32_t valueMultiplier) = 0;
    virtual void SetSubscription(const PaymentProduct& paymentProduct, int32_t subscriptionLength,
                                 const std::string& info) = 0;
    virtual void SetClanChestRewards(const std::unordered_map<RewardRarity, int32_t>& rewards,
                                     const std::string& blackPearlAmount, const std::string& productId) = 0;
    virtual void SetClanChest(RewardRarity chestRarity) = 0;
    // The buttons' click handlers; they go by the token Add gave.
    virtual int32_t AddPurchaseButtonClicked(std::function<Runtime::Task<void>()> handler) = 0;
    virtual void RemovePurchaseButtonClicked(int32_t token) = 0;
    virtual int32_t AddCloseButtonClicked(std::function<Runtime::Task<void>()> handler) = 0;
    virtual void RemoveCloseButtonClicked(int32_t token) = 0;
};

class IConfirmationStrategy {
public:
    virtual ~IConfirmationStrategy() = default;
    virtual void Initialize(std::shared_ptr<IConfirmationView> view) = 0;
    // Fills the view for its kind of product.
    virtual Runtime::Task<void> ExecuteAsync() = 0;
};

class ConfirmationStrategyBase : public IConfirmationStrategy {
public:
    void Initialize(std::shared_ptr<IConfirmationView> view) override { View = std::move(view); }

protected:
    std::shared_ptr<IConfirmationView> View;
};

class ConfirmationPresenter {
public:
    static constexpr const char* PopupContext = "PaymentServicesActConfirmationPopup";

    ConfirmationPresenter(std::shared_ptr<IConfirmationView> popupView,
                          std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);
    ~ConfirmationPresenter();

    // Binds the buttons, lets the strategy fill the view, initialises the view
    // and reports the popup shown.
    Runtime::Task<void> InitializeAsync(std::shared_ptr<IConfirmationStrategy> strategy);

    // Raised after the popup has closed.
    std::function<void()> Purchase;
    std::function<void()> PurchaseClose;

private:
    Runtime::Task<void> OnPurchaseButtonClicked();
    Runtime::Task<void> OnCloseButtonClicked();

    std::shared_ptr<IConfirmationView> m_view;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<IConfirmationStrategy> m_strategy;
    std::optional<int32_t> m_purchaseButtonToken;
    std::optional<int32_t> m_closeButtonToken;
};

// One per kind of product; the purchase flow supplies them.
class IConfirmationStrategyFactory {
public:
    virtual ~IConfirmationStrategyFactory() = default;
    virtual bool CanCreate(TEZRAIAPType iapType) const = 0;
    virtual std::shared_ptr<IConfirmationStrategy> Create(const PaymentProduct& paymentProduct) const = 0;
};

// What the product kinds' factories share: a fresh localisation adapter and
// the reward factory of the service locator (null without one).
class ConfirmationStrategyFactoryBase : public IConfirmationStrategyFactory {
public:
    bool CanCreate(TEZRAIAPType iapType) const override = 0;
    std::shared_ptr<IConfirmationStrategy> Create(const PaymentProduct& paymentProduct) const override = 0;

protected:
    // A new adapter on every call.
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> LocalizationAdapter() const;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory() const;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing

namespace Brask::Tezra::Compliance::PaymentServicesAct {

// What the shop sells: the store product and its kind.
struct ShopContent {
    ::Brask::Tezra::Store::PaymentProduct PaymentProduct;

    ::Brask::Tezra::Configuration::TEZRAIAPType Type() const { return PaymentProduct.Type; }
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing {

// The one factory that can make the strategy of a product type: none fails
// with "There is no IPurchaseStrategyFactory for " and the type's name,
// several with InvalidOperationException.
class ConfirmationStrategiesFactory {
public:
    explicit ConfirmationStrategiesFactory(std::vector<std::shared_ptr<IConfirmationStrategyFactory>> strategies)
        : m_strategies(std::move(strategies)) {}

    std::shared_ptr<IConfirmationStrategy> Create(const ShopContent& content) const;

private:
    std::vector<std::shared_ptr<IConfirmationStrategyFactory>> m_strategies;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing
