#pragma once
// A currency shop screen: one product per shop item, laid out in pages, the currency bar, the
// analytics, and the hand-out of what the player bought. On a successful purchase it logs the
// currency change, hands the mapped reward out under the shop's reward source, counts the item
// bought, lays the pages out again and updates the currency bar; a failed one (whatever its error)
// shows the error popup and closes the shop as forced. The items are shown in ascending SortRank,
// items of one rank in the order given. The closing signal completes once: at the first close, or
// (not forced) when the view is destroyed first, so nobody waits for a shop that is gone.
// A shop derives its presenter from ShopPresenter and overrides the virtual operations.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardSource.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::UI {
class IErrorPopup;
}
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Shop {

class IShopAnalytics;
class IShopPageCreationHandler;
class IShopProductFactory;
class IShopProductPresenter;
class IShopPurchaseStatusReporter;
class IShopView;

struct ShopPresenterArgs {
    std::shared_ptr<IShopView> View;
    std::shared_ptr<IShopProductFactory> ProductFactory;
    std::vector<ShopItem> Items;
    std::shared_ptr<IShopPurchaseStatusReporter> PurchaseStatusReporter;
    std::shared_ptr<UI::IErrorPopup> ErrorPopup;
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> PlayerResources;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> InventoryBar;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
    std::string CurrencyResourceId;
    std::shared_ptr<IShopAnalytics> Analytics;
    std::shared_ptr<IShopPageCreationHandler> PageFactory;
};

class ShopPresenter {
public:
    // ArgumentNullException for a missing view, product factory or page factory.
    explicit ShopPresenter(ShopPresenterArgs args);
    virtual ~ShopPresenter();

    ShopPresenter(const ShopPresenter&) = delete;
    ShopPresenter& operator=(const ShopPresenter&) = delete;

    // Virtual operations in this order.
    // Each shop names its own.
    virtual Rewards::RewardModels::RewardSource ShopRewardSource() const = 0;
    // Shows the view, creates the products, shows the currency bar and sends the screen-entered
    // and status analytics.
    virtual Runtime::Task<void> Show();
    // Lays the products out in pages and repositions them.
    virtual void RecreatePages();
    // Null in the base.
    virtual Rewards::RewardSourceInfoPtr GetShopRewardSourceInfo();

    // One product presenter per item, each shown and asked for its state, then the pages.
    Runtime::Task<void> CreateProductsAsync();
    void ShowCurrencyBar();
    void HideCurrencyBar();
    // "{sort rank}_{item id}_{availability}" of every product, joined with ";".
    std::string GetShopItemStatusString() const;

    const std::vector<std::shared_ptr<IShopProductPresenter>>& ProductPresenters() const noexcept { return m_products; }
    // The items in display order.
    const std::vector<ShopItem>& Items() const noexcept { return m_args.Items; }

    // Completes with whether the close was forced.
    Runtime::Task<bool> WaitUntilStartClosing() const;
    // Plays the closing tween, sends the closed analytics and completes the closing signal (once).
    Runtime::Task<void> Close(bool wasForced);
    Runtime::Task<void> ForceClose();
    // The close button and the back key.
    Runtime::Task<void> OnBackButtonPressed();

protected:
    const ShopPresenterArgs& Args() const noexcept { return m_args; }
    // Null once the view was destroyed.
    IShopView* View() const noexcept { return m_args.View.get(); }
    // Forgets the view (its object was destroyed).
    void ReleaseView();

private:
    // The view's object was destroyed: hides the bar, silences the purchase reporter, forgets the
    // view and completes the closing signal when nothing closed the shop before.
    void TearDown();
    Runtime::Task<void> OnPurchaseSuccessAsync(ShopItem item);
    void OnPurchaseFailure(const ShopPurchaseResponse& response);
    Runtime::Task<void> ShowFailureAndCloseAsync(std::string message);
    Runtime::Task<void> UpdateCurrencyBarAsync();

    ShopPresenterArgs m_args;
    std::vector<std::shared_ptr<IShopProductPresenter>> m_products;
    Runtime::Connection m_successConnection;
    Runtime::Connection m_failureConnection;
    Runtime::Connection m_destroyedConnection;
    std::shared_ptr<bool> m_alive;
    struct Closing;
    std::shared_ptr<Closing> m_closing;
};

}  // namespace Brask::Tezra::Shop
