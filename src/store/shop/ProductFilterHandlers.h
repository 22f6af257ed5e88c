#pragma once
// The two chains of the gem shop's product choice (ProductChoice.h) and their factories.
//
// The bundle chain, in order: hide for buyers, only bundles, one spender rule of six chosen by
// BundleHandler (last purchase; slow downshift, the default; the backend price model; most
// expensive purchase; most expensive bundle purchase; last purchase with a floor for big
// spenders), price order for a non-spender, the dearer bundles after the first for a spender, the
// clamp to BundleAmount (1 for a non-spender), and the isolated bundle. The "next dearer" pick of
// the spender rules skips products of the reference purchase's price; with nothing dearer it is
// the dearest.
//
// The gem-pack chain, in order: hide for buyers, only gem packs and the pass, hide the pass while
// it cannot be bought, focus the pass in the full-screen shop, the cheapest pack for a
// non-spender, the dearest pack cheaper than the first bundle, the pack nearest the richest
// bundle's gems. Each step is switched by its GemPackHandler bit.
//
// An empty list passes through every step unchanged. Handlers keep no state: each call reads the
// configuration and the history afresh. Main thread only.

#include <memory>
#include <vector>

#include "store/shop/ProductChoice.h"

namespace Brask::Tezra::Shop {
class IPurchasedProductProvider;
}
namespace Brask::Tezra::Player {
class IPrivateProfileProvider;
}
namespace Brask::Tezra::Store {
class IPaymentController;
}
namespace Brask::Tezra::Store::SeasonPass {
class ISeasonPassPurchase;
class ISeasonPassPurchaseAvailability;
}  // namespace Brask::Tezra::Store::SeasonPass
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Shops::Gems::Products {

using HandlerList = std::vector<std::shared_ptr<IProductFilterHandler>>;

class BundleFilterHandlerFactory {
public:
    // ArgumentNullException for a null argument but the private profile (none: no prediction).
    BundleFilterHandlerFactory(std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
                               std::shared_ptr<Shop::IPurchasedProductProvider> purchasedProductProvider,
                               std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
                               std::shared_ptr<Payment::IPaymentService> paymentService,
                               std::shared_ptr<IBundleAmountProvider> bundleAmountProvider,
                               std::shared_ptr<Player::IPrivateProfileProvider> privateProfileProvider);

    // The twelve handlers of the bundle chain, fresh ones (with fresh inner handlers) every call.
    HandlerList CreateHandlers();

    std::shared_ptr<IProductFilterHandler> CreateProductsToHideForBuyersHandler();
    std::shared_ptr<IProductFilterHandler> CreateSelectOnlyBundlesHandler();
    std::shared_ptr<IProductFilterHandler> CreateLastPurchaseHandler();
    std::shared_ptr<IProductFilterHandler> CreateSlowDownshiftingBundleHandler();
    std::shared_ptr<IProductFilterHandler> CreateVantorModelHandler();
    std::shared_ptr<IProductFilterHandler> CreateMostExpensivePurchaseHandler();
    std::shared_ptr<IProductFilterHandler> CreateMostExpensiveBundlePurchaseHandler();
    std::shared_ptr<IProductFilterHandler> CreateLastPurchaseWithMinimalClampHandler();
    std::shared_ptr<IProductFilterHandler> CreateNoPurchaseHandler();
    std::shared_ptr<IProductFilterHandler> CreatePrioritizeExtraBundlesHandler();
    std::shared_ptr<IProductFilterHandler> CreateClampByAmountHandler();
    std::shared_ptr<IProductFilterHandler> CreateIsolateSpecificBundleHandler();

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<Shop::IPurchasedProductProvider> m_purchasedProducts;
    std::shared_ptr<Shop::IPurchaseHistoryService> m_history;
    std::shared_ptr<Payment::IPaymentService> m_paymentService;
    std::shared_ptr<IBundleAmountProvider> m_bundleAmount;
    std::shared_ptr<Player::IPrivateProfileProvider> m_privateProfile;
};

// The season pass's two steps of the gem-pack chain, over the store's season-pass ports. The pass
// counts as not for sale without an availability binding, and no product is the pass without a
// product id binding. The focus step warns through the logger (may be null) when the list lacks the pass.
class FocusOnSeasonPassHandlerFactory final : public IProductFilterHandlerFactory {
public:
    FocusOnSeasonPassHandlerFactory(std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
                                    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productIdProvider,
                                    std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);
    std::shared_ptr<IProductFilterHandler> Create(
        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
        std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService) override;

private:
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> m_availability;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_productIdProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class HideSeasonPassHandlerFactory final : public IProductFilterHandlerFactory {
public:
    HideSeasonPassHandlerFactory(std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> availability,
                                 std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> productIdProvider);
    std::shared_ptr<IProductFilterHandler> Create(
        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
        std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService) override;

private:
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchaseAvailability> m_availability;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_productIdProvider;
};

class GemPackFilterHandlerFactory {
public:
    // ArgumentNullException for a null argument but the pass's product id provider and the logger.
    GemPackFilterHandlerFactory(std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationProvider,
                                std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistoryService,
                                std::shared_ptr<IProductProvider> bundleProvider,
                                std::shared_ptr<IProductFilterHandlerFactory> focusOnSeasonPassHandlerFactory,
                                std::shared_ptr<IProductFilterHandlerFactory> hideSeasonPassHandlerFactory,
                                std::shared_ptr<Store::IPaymentController> paymentController,
                                std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> seasonPassProductIdProvider,
                                std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // The seven handlers of the gem-pack chain.
    HandlerList CreateHandlers();

    std::shared_ptr<IProductFilterHandler> CreateProductsToHideForBuyersHandler();
    std::shared_ptr<IProductFilterHandler> CreateSelectOnlyGemPackHandler();
    std::shared_ptr<IProductFilterHandler> CreateFocusOnFirstGemPackForNonSpendersHandler();
    std::shared_ptr<IProductFilterHandler> CreateGemPackBasedOnBundleHandler();
    std::shared_ptr<IProductFilterHandler> CreateGemPackBasedOnGemRewardHandler();

private:
    std::shared_ptr<GemShopConfigurationProvider> m_configuration;
    std::shared_ptr<Shop::IPurchaseHistoryService> m_history;
    std::shared_ptr<IProductProvider> m_bundleProvider;
    std::shared_ptr<IProductFilterHandlerFactory> m_focusOnSeasonPass;
    std::shared_ptr<IProductFilterHandlerFactory> m_hideSeasonPass;
    std::shared_ptr<Store::IPaymentController> m_paymentController;
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> m_seasonPassProductId;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Shops::Gems::Products
