#pragma once
// One item slot of the event shop and the purchase confirmation it opens. The slot shows the
// item's price, reward art, colours, availability and purchases left; a click on an available
// item opens its confirmation popup, on any other the advisor bird says why not. The popup's buy
// button runs the purchase flow: the bird check, the affordability check, the connection check,
// the purchase and the refresh of the shop. The buy button's operation finishes on every path,
// also when the purchase fails with an error (logged).
//
// Make it with std::make_shared (the flows hold it). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "events/currency/shop/EventShopModel.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayTOFEvolutionEventConfiguration;
}

namespace Brask::Tezra::Events::Currency::Shop {

class IEventShopController;
class IEventShopPresenter;
class EventShopItemPresenter;
struct EventShopScreenServices;

class IEventShopConfirmationPopupView {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    virtual ~IEventShopConfirmationPopupView() = default;
    virtual void NormalSetup(Rewards::RewardPtr reward) = 0;
    virtual void CostumeSetup(Rewards::RewardPtr costumeReward, bool duplicateCostume,
                              const std::string& flockpowerValue) = 0;
    virtual void EvolutionEventSetup(Rewards::RewardPtr evolutionReward, CostumeEvolutionTier targetEvolution,
                                     const std::vector<int32_t>& flockpowerBoosts) = 0;
    virtual void SetTexts(const std::string& title, const std::string& description) = 0;
    virtual void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy) = 0;
    virtual void ShowPurchasesLeftLabel(const std::string& text) = 0;
    virtual void SetAdditionalFlockpowerForDuplicates(const std::string& text) = 0;
    virtual void ShowAdvisoryBird(const std::string& text, float seconds) = 0;
    // Plays the purchase particles and hides the shown item.
    virtual void HideItem() = 0;
    // The shared connecting popup for an internet connection, shown over this one.
    virtual void ShowConnectingPopup() = 0;
    // Ends when the connecting popup's close tween has ended.
    virtual Runtime::Task<void> CloseConnectingPopup() = 0;
    virtual Runtime::Task<void> BackAfterTween() = 0;
    // Shows the popup; ends when it has closed.
    virtual Runtime::Task<void> ShowAndWaitUntilClosedAsync() = 0;
};

struct EventShopConfirmationContext {
    std::weak_ptr<EventShopItemPresenter> itemPresenter;
};

class IEventShopItemView {
public:
    virtual ~IEventShopItemView() = default;
    virtual void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy) = 0;
    virtual void SetRewardContainer(Rewards::RewardPtr reward, Rewards::RewardContainerType layout) = 0;
    virtual void SetButtonDelegate(std::function<std::shared_ptr<UI::UIOperation>()> handler) = 0;
    virtual void SetPurchasable(bool isPurchasable) = 0;
    virtual void ShowAdvisoryBird(const std::string& text, float seconds) = 0;
    // Creates and initialises the confirmation popup without showing it.
    virtual std::shared_ptr<IEventShopConfirmationPopupView> ShowConfirmationPopup(
        EventShopConfirmationContext context) = 0;
    virtual void SetColors(::Engine::Color background, ::Engine::Color label, ::Engine::Color purchasedBackground,
                           ::Engine::Color purchasedLabel) = 0;
    virtual void SetDuplicateHatElements(bool visible) = 0;
    virtual void SetUnavailableLabel(const std::string& text) = 0;
    // "{0}/{1}" with the purchases left and the limit.
    virtual void ShowMaxPurchasesLabel(int32_t remaining, int32_t max) = 0;
};

class IEventShopItemPresenter {
public:
    virtual ~IEventShopItemPresenter() = default;
    virtual void Init(std::shared_ptr<IEventShopItemView> view) = 0;
    virtual Runtime::Task<void> ConfirmPurchase() = 0;
};

class EventShopItemPresenter final : public IEventShopItemPresenter,
                                     public std::enable_shared_from_this<EventShopItemPresenter> {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    static constexpr float AdvisorySeconds = 3.0f;
    static constexpr float LockedBirdAdvisorySeconds = 2.0f;

    EventShopItemPresenter(EventShopItemPtr item, std::shared_ptr<IEventShopController> controller,
                           std::shared_ptr<IEventShopAssetProvider> assets,
                           std::shared_ptr<const EventShopScreenServices> services,
                           std::weak_ptr<IEventShopPresenter> shopPresenter);

    // The reward art's layout: costumes and evolutions with the number top left; others
    // without a number below 2, else with a small side number.
    static Rewards::RewardContainerType SlotLayout(const Rewards::IReward& reward);
    // Limit minus purchases, not below 0; InvalidOperationException for an unlimited item.
    static int32_t GetItemPurchasesLeft(int32_t purchaseLimit, int32_t purchasedCount);
    // The basic multiplier, then the upgraded and the final ones only when above 0, each rounded
    // half to even.
    static std::vector<int32_t> GetFlockpowerBoosts(
        const GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration& configuration);

    void Init(std::shared_ptr<IEventShopItemView> view) override;
    void RefreshView();
    void CheckItemInventory();
    // The slot's click.
    std::shared_ptr<UI::UIOperation> OnClicked();
    // Opens the confirmation popup and ends when it has closed.
    Runtime::Task<void> ShowConfirmationPopup();
    // The buy button: an operation finished when the purchase flow has ended, however it ended.
    std::shared_ptr<UI::UIOperation> OnBuyClicked();
    Runtime::Task<void> ConfirmPurchase() override;

    const EventShopItemPtr& Item() const { return m_item; }
    // The pending confirmation: there while a confirmation popup of this slot is open.
    std::optional<Runtime::Task<bool>> PurchaseInProgress() const;

private:
    static Runtime::Task<void> RunConfirmation(std::shared_ptr<EventShopItemPresenter> self);
    static Runtime::Task<void> RunBuy(std::shared_ptr<EventShopItemPresenter> self,
                                      std::shared_ptr<UI::AsyncOperation> operation);
    void SetupConfirmationPopup(IEventShopConfirmationPopupView& popup);

    EventShopItemPtr m_item;
    std::shared_ptr<IEventShopController> m_controller;
    std::shared_ptr<IEventShopAssetProvider> m_assets;
    std::shared_ptr<const EventShopScreenServices> m_services;
    std::weak_ptr<IEventShopPresenter> m_shopPresenter;
    std::shared_ptr<IEventShopItemView> m_view;
    std::shared_ptr<IEventShopConfirmationPopupView> m_confirmationPopup;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_pendingConfirmation;
    bool m_lastConnectionResult = false;
};

}  // namespace Brask::Tezra::Events::Currency::Shop
