#pragma once
// One product of a shop screen: the item, its view in a page, its availability and its purchase
// button. The button asks whether the player can afford the item, lets the player confirm, asks
// again and hands the item to the purchase processor; an item the player cannot afford (or that
// is not available) lets the advisory bird say why instead. A shop derives its products from
// ShopProductPresenter and overrides the reward source and the reward container.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardSource.h"
#include "server/ports/store/ShopRecords.h"
#include "store/shop/ShopProductAvailability.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}

namespace Brask::Tezra::Shop {

class IShopAnalytics;
class IShopPurchaseAdapter;
class IShopPurchaseProcessor;
class IShopConfirmationPopupFactory;
class IShopView;

// The view of one product inside a page.
class IShopProductView {
public:
    using ClickHandler = std::function<Runtime::Task<void>()>;

    virtual ~IShopProductView() = default;
    virtual void SetParent(Engine::Transform* parent) = 0;
    // Shows the layout of the availability (a hidden product's view is inactive).
    virtual void SetAvailability(ShopProductAvailability availability) = 0;
    virtual void SetPrice(int64_t price) = 0;
    // "3/5" for a capped item; a view without a cap hides the stock.
    virtual void SetStockLabel(const std::string& text) = 0;
    virtual void SetStockLabelActive(bool isActive) = 0;
    // The discount in percent as plain digits; empty or none hides the discount.
    virtual void SetDiscountLabel(const std::optional<std::string>& discount) = 0;
    virtual void SetPriceLabelColorBasedOnAffordability(bool canAfford) = 0;
    // The reward's art, placed in the reward slot with the slot's local scale; null leaves the
    // slot empty.
    virtual void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> container) = 0;
    // On the shop's interaction layer and UI coordinator.
    virtual void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                         std::shared_ptr<UI::UICoordinator> coordinator, ClickHandler handler) = 0;
};

class IShopProductPresenter {
public:
    virtual ~IShopProductPresenter() = default;
    // Virtual operations in this order.
    virtual Runtime::Task<void> Show() = 0;
    virtual ShopProductAvailability Availability() const = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    // Re-evaluates the availability and shows its layout before any wait, so a caller that does
    // not wait sees the new availability; an available product also shows its stock and colours
    // its price by whether the player can afford it. True when the availability changed.
    virtual Runtime::Task<bool> UpdateProductState() = 0;
    // The item was bought once more: counts it, then refreshes the state.
    virtual Runtime::Task<void> ConsumeProduct() = 0;
    virtual Rewards::RewardModels::RewardSource ShopRewardSource() const = 0;
    virtual std::shared_ptr<Rewards::UI::IRewardContainer> CreateRewardContainer() = 0;

    virtual const ShopItem& Item() const = 0;
};

class IShopProductFactory {
public:
    virtual ~IShopProductFactory() = default;
    virtual std::shared_ptr<IShopProductPresenter> Create(const ShopItem& shopItem, IShopView& parentView,
                                                          std::shared_ptr<IShopAnalytics> shopAnalytics) = 0;
};

struct ShopProductPresenterArgs {
    std::shared_ptr<IShopProductView> View;
    ShopItem Item;
    std::shared_ptr<IShopPurchaseAdapter> PurchaseAdapter;
    IShopView* ParentView = nullptr;
    std::shared_ptr<IShopPurchaseProcessor> PurchaseProcessor;
    std::shared_ptr<IShopProductAvailabilityEvaluator> AvailabilityEvaluator;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> AdvisoryBird;
    std::shared_ptr<IShopConfirmationPopupFactory> ConfirmationPopupFactory;
    std::shared_ptr<IShopAnalytics> Analytics;
    std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
};

class ShopProductPresenter : public IShopProductPresenter {
public:
    // The advisor's lines: for an unavailable product, an available one the player cannot
    // afford, a sold-out one, and any other case.
    static constexpr const char* UnavailableKey = "Arena-Shop-Item-Unavailable";
    static constexpr const char* CannotAffordKey = "Daily-Score-Challenge-Shop-Cant-Afford";
    static constexpr const char* SoldOutKey = "Event-Shop-Label-SoldOut";
    static constexpr const char* GenericErrorKey = "Generic-Error-Message";
    // How far an avatar reward's art is moved up in its slot.
    static constexpr float AvatarArtLift = 23.2f;

    // "{cap - purchases}/{cap}".
    static std::string StockLabelText(int32_t cap, int32_t purchaseCount);
    // "-{discount}%"; the empty text for an empty or missing discount (the label is hidden).
    static std::string DiscountLabelText(const std::optional<std::string>& discount);

    // ArgumentNullException for a missing view, evaluator or purchase adapter.
    explicit ShopProductPresenter(ShopProductPresenterArgs args);
    ~ShopProductPresenter() override;

    Runtime::Task<void> Show() override;
    ShopProductAvailability Availability() const override { return m_availability; }
    void SetParent(Engine::Transform* parent) override;
    Runtime::Task<bool> UpdateProductState() override;
    Runtime::Task<void> ConsumeProduct() override;
    // Each shop names its own.
    Rewards::RewardModels::RewardSource ShopRewardSource() const override = 0;
    // None in the base.
    std::shared_ptr<Rewards::UI::IRewardContainer> CreateRewardContainer() override;

    const ShopItem& Item() const override { return m_args.Item; }

    // "{sort rank}_{item id}_{availability}", sent with the price on every press.
    std::string OnPurchaseButtonClickedAnalyticsString() const;
    // The purchase button's flow (see the file's comment).
    Runtime::Task<void> OnPurchaseClicked();
    // The advisor's line for the current availability (an available product asks whether the
    // player can afford it), for 2 s on the right; ends when the advisor has gone.
    Runtime::Task<void> TriggerAdvisoryBird();

protected:
    const ShopProductPresenterArgs& Args() const noexcept { return m_args; }

private:
    // The item's reward, mapped with the shop's source, is an avatar. An item that maps to no
    // reward is logged and counts as none.
    bool IsAvatarReward() const;

    ShopProductPresenterArgs m_args;
    ShopProductAvailability m_availability = ShopProductAvailability::Unavailable;
    // False once the presenter is gone, for a purchase still running.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Shop
