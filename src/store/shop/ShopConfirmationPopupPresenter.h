#pragma once
// The question a currency shop asks before it spends: the popup shows the reward (its art, name
// and description) and the price with the sprite of its currency, the buy button grey when the
// player cannot pay (it stays pressable: the product asks again after the popup). The answer is
// true for the buy button, false for the close button or the back key, each after the closing
// tween.
//
// CurrencySpriteNameProvider: the price sprite of a currency ("ArenaCoins", "DuplicateCostumeCoins");
// ArgumentOutOfRangeException "resourceId" "No sprite name found for the given resource_id." for
// any other, and the popup is then not shown.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/rewards/RewardSource.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::Rewards::UI {
class IRewardContainer;
class IRewardContainerFactory;
}  // namespace Brask::Tezra::Rewards::UI
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Shop {

class ICurrencySpriteNameProvider {
public:
    virtual ~ICurrencySpriteNameProvider() = default;
    virtual std::string GetCurrencySpriteName(const std::string& resourceId) = 0;
};

class CurrencySpriteNameProvider final : public ICurrencySpriteNameProvider {
public:
    std::string GetCurrencySpriteName(const std::string& resourceId) override;
};

class IShopConfirmationPopupView {
public:
    static constexpr const char* BTN_ENABLED = "button_base";
    static constexpr const char* BTN_DISABLED = "button_base_grey";
    // The buy button's sprite.
    static const char* BuyButtonSprite(bool canBuy) { return canBuy ? BTN_ENABLED : BTN_DISABLED; }

    virtual ~IShopConfirmationPopupView() = default;
    // The close button and the back key.
    virtual Runtime::EventSource<>& CloseButtonClicked() = 0;
    virtual Runtime::EventSource<>& PurchaseButtonClicked() = 0;
    virtual Runtime::Task<void> Show() = 0;
    virtual void SetHeaderLabel(const std::string& headerText) = 0;
    virtual void SetDescriptionLabel(const std::string& descriptionText) = 0;
    // The cost text and currency sprite; the buy button's sprite and the cost colour by `canBuy`.
    virtual void SetPrice(const std::string& price, const std::string& currencySpriteName, bool canBuy) = 0;
    virtual void ParentRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer) = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
};

class ShopConfirmationPopupPresenter final {
public:
    // ArgumentNullException for a missing view, sprite provider or reward mapper.
    ShopConfirmationPopupPresenter(std::shared_ptr<IShopConfirmationPopupView> view,
                                   std::shared_ptr<ICurrencySpriteNameProvider> currencySpriteNameProvider,
                                   std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
                                   std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);
    ~ShopConfirmationPopupPresenter();

    ShopConfirmationPopupPresenter(const ShopConfirmationPopupPresenter&) = delete;
    ShopConfirmationPopupPresenter& operator=(const ShopConfirmationPopupPresenter&) = delete;

    // Completes when the popup has closed: true when the player chose to buy. Raises (before
    // showing anything) for an item without a price, a reward that maps to nothing or a currency
    // without a sprite.
    Runtime::Task<bool> Show(ShopItem shopItem, Rewards::RewardModels::RewardSource rewardSource, bool canAfford);

private:
    Runtime::Task<void> Answer(bool purchase);

    std::shared_ptr<IShopConfirmationPopupView> m_view;
    std::shared_ptr<ICurrencySpriteNameProvider> m_currencySpriteNameProvider;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::optional<ShopItem> m_shopItem;
    Rewards::RewardPtr m_reward;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_answer;
    Runtime::Connection m_closeConnection;
    Runtime::Connection m_purchaseConnection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Shop
