#pragma once
// The one way to open the gem shop: refused (with the advisor's word) while in-app purchases are
// switched off, otherwise the purchase history is refreshed and the gem shop screen is opened with
// the configured number of promoted bundles, 100 panel depths above a gem shop already open, and
// awaited until it closes. Also the popup flow that opens it from the map's shop button.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/partners/ports/MilestoneEvents.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/Task.h"
#include "ui/popups/PopupClosedActionController.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Shop {

class GemShopFactory final : public IGemShopFactory {
public:
    static constexpr int32_t SHOP_OVER_SHOP_POPUP_PANEL_OFFSET = 100;

    using OpenGemShop = std::function<Runtime::Task<void>(IAPScreenEntryPointType entryPoint, int32_t bundleAmount,
                                                          bool showShopInFullscreen, std::function<void()> onDone,
                                                          int32_t panelOffset)>;

    struct Services {
        // True: blocked, and the player has been told.
        std::function<bool()> TryBlockIap;
        // Completes once the player's purchases are known; a failure is logged and the shop opens.
        std::function<Runtime::Task<void>()> FetchBillingPurchases;
        std::function<int32_t()> BundleAmount;
        std::function<bool()> IsGemShopOpen;
        OpenGemShop Open;
    };

    // Empty services are bound at each opening to the service locator's and the gem shop screen.
    explicit GemShopFactory(Services services = {}) : m_services(std::move(services)) {}

    // `op` is marked finished and `onDone` (may be empty) runs once when the shop has closed or was
    // refused; an opening that fails is logged and ends the same way, one whose wait is canceled
    // (the application going down) ends the same way unlogged.
    Runtime::Task<void> CreateGemShop(IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::AsyncOperation> op,
                                      std::function<void()> onDone = {});
    // Completes when the shop has closed or was refused; it never faults.
    Runtime::Task<void> CreateAndShowGemShopAsync(IAPScreenEntryPointType entryPoint) override;
    void CreateAndShowGemShop(IAPScreenEntryPointType entryPoint, std::function<void()> onDone);

private:
    Services Bound() const;

    Services m_services;
};

// The gem shop as a popup flow.
class GemShopPopupFlow final : public UI::IPopupFlowWrapper {
public:
    // ArgumentNullException without a factory.
    GemShopPopupFlow(std::shared_ptr<IGemShopFactory> factory, IAPScreenEntryPointType entryPoint);
    Runtime::Task<void> Run() override;

private:
    std::shared_ptr<IGemShopFactory> m_factory;
    IAPScreenEntryPointType m_entryPoint;
};

}  // namespace Brask::Tezra::Shop
