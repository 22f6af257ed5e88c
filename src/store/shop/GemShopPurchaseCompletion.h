#pragma once
// The gem shop's end of a successful store purchase, once the shop base has found it the topmost
// shop: the player document saved to the cloud first when the configuration asks (all input off
// meanwhile, switched on again however the save ends), the pending mark cleared, and the
// purchase presented. A card with bundle art queues its reward with the bundle strip (the shop's
// back button stays off until the strip has given it and the shop refreshed); a bundle the strip
// shows is left to the strip's own success handling. Anything else is handed out from the
// purchase ledger's oldest delivery of the product not yet shown: its gems first, its rewards,
// then its first-purchase rewards on a first purchase at 4700 (IRewardSystem::GiveRewardTurnsAsync:
// both hand-outs registered before the first shows); the delivery is marked shown before the
// rewards' registration so that one local save carries the mark and the whole delivery (an
// application ended during the first hand-out leaves the rest to the next start's claim), and a
// delivery already
// shown (by the start screen, say) gives no second hand-out. Then the loyalty points popup (the
// points came with the delivery) and the shop's refresh.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/config/TuningRecords.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Engine {
class Transform;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
class PurchaseLedger;
}  // namespace Core::BillingSystem::DelayedPurchase

namespace Brask::Tezra::Shop {

class IGUIShopItem;
class LoyaltyPointsHandler;
class ShopBundleHandler;

// What the completion needs of the gem shop screen.
class IGemShopPurchaseHost {
public:
    virtual ~IGemShopPurchaseHost() = default;
    virtual std::shared_ptr<UI::UIInteractionLayer> ShopLayer() = 0;
    virtual int32_t ShopRenderQueue() = 0;
    // Null when the screen has no strip.
    virtual ShopBundleHandler* BundleStrip() = 0;
    virtual std::vector<std::shared_ptr<IGUIShopItem>> GridItems() = 0;
    virtual Engine::Transform* LoyaltyPopupOrigin() = 0;
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    virtual void RefreshShop(const std::shared_ptr<Store::PaymentProduct>& product) = 0;
};

class GemShopPurchaseCompletion {
public:
    static constexpr int32_t REWARDS_RENDER_QUEUE_OFFSET = 500;
    static constexpr int32_t FIRST_PURCHASE_RENDER_QUEUE = 4700;

    struct Services {
        std::function<Configuration::PurchaseCloudSyncFlag()> PurchaseSyncFlag;
        // Signed in with an external network (Facebook, Google Play or Game Center).
        std::function<bool()> IsSignedInExternally;
        // Completes when the cloud save has ended, however it ended.
        std::function<Runtime::Task<void>()> SynchronizeWithCloud;
        std::function<void(bool enable)> EnableUserInput;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> PurchaseCache;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> PurchaseLedger;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>
            TweakData;
        // Null: no loyalty popup.
        std::shared_ptr<LoyaltyPointsHandler> LoyaltyPoints;
    };

    // The host outlives the completion (the screen owns both).
    GemShopPurchaseCompletion(IGemShopPurchaseHost& host, Services services);

    // Completes when the presentation has ended (for a strip's bundle: once it is queued there).
    // The first-purchase rewards go when the product's delivery in the ledger holds them.
    Runtime::Task<void> OnPurchaseDone(std::shared_ptr<Store::PaymentProduct> product, bool success);

private:
    std::shared_ptr<IGUIShopItem> FindExistingItem(const Store::PaymentProduct* product);
    bool ShouldSyncFirst() const;
    Runtime::Task<void> CloudSyncAfterPurchase(std::shared_ptr<Store::PaymentProduct> product,
                                               std::shared_ptr<IGUIShopItem> existing);
    Runtime::Task<void> ShowPurchaseSuccessUI(std::shared_ptr<Store::PaymentProduct> product,
                                              std::shared_ptr<IGUIShopItem> existing);
    Runtime::Task<void> HandOutRewards(std::shared_ptr<Store::PaymentProduct> product,
                                       std::shared_ptr<UI::AsyncOperation> op);
    Runtime::Task<void> OnRewardsGiven(std::shared_ptr<Store::PaymentProduct> product,
                                       std::shared_ptr<UI::AsyncOperation> op, bool presented);

    IGemShopPurchaseHost& m_host;
    Services m_services;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

public:
    ~GemShopPurchaseCompletion() { *m_alive = false; }
    GemShopPurchaseCompletion(const GemShopPurchaseCompletion&) = delete;
    GemShopPurchaseCompletion& operator=(const GemShopPurchaseCompletion&) = delete;
};

}  // namespace Brask::Tezra::Shop
