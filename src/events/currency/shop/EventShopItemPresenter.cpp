/*
 * Fills one shop slot's view from its item and the controller, and runs the coroutines behind the
 * slot's button and the popup's buy button. A click on an available item starts RunConfirmation,
 * which prepares the popup and waits for it to close; the buy button reaches ConfirmPurchase
 * through RunBuy during that wait. The two flows share m_confirmationPopup, which gives
 * ConfirmPurchase its popup, and m_pendingConfirmation, which keeps the slot to one confirmation
 * at a time. The flows hold a shared_ptr to the presenter, so it outlives their waits.
 */
#include "events/currency/shop/EventShopItemPresenter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopPresenter.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/rewards/RewardType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

using ItemRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

constexpr const char* kItemSoldOutKey = "Event-Shop-Label-SoldOut";
constexpr const char* kItemOwnedKey = "Daily-Score-Challenge-Owned";
constexpr const char* kItemUnownedBaseHatAdvisoryKey = "Upgrade-Base-hat-Unowned-Advisory";
constexpr const char* kItemUnlockBirdKey = "Feat-Unlock-Bird";
constexpr const char* kItemCantAffordKey = "Daily-Score-Challenge-Shop-Cant-Afford";
constexpr const char* kItemUpgradeDescriptionKey = "Hat-Upgrade-Slingshot-Upgrade1";
constexpr const char* kItemDuplicateHeaderKey = "Duplicate-Hat-Reward-Header";
constexpr const char* kItemPurchaseLeftKey = "Event-Shop-Purchase-left";
constexpr const char* kItemPurchasesLeftKey = "Event-Shop-Purchases-left";

// A reward that is not an ICostumeReward gives a default-constructed id instead of an error, so
// callers can ask before they have looked at the reward type.
Costumes::CostumePartId ItemCostumePart(const Rewards::IReward& reward) {
    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward);
    return costume ? costume->CostumePartId() : Costumes::CostumePartId();
}

int32_t RoundHalfToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

EventShopItemPresenter::EventShopItemPresenter(EventShopItemPtr item, std::shared_ptr<IEventShopController> controller,
                                               std::shared_ptr<IEventShopAssetProvider> assets,
                                               std::shared_ptr<const EventShopScreenServices> services,
                                               std::weak_ptr<IEventShopPresenter> shopPresenter)
    : m_item(std::move(item)),
      m_controller(std::move(controller)),
      m_assets(std::move(assets)),
      m_services(std::move(services)),
      m_shopPresenter(std::move(shopPresenter)) {}

Rewards::RewardContainerType EventShopItemPresenter::SlotLayout(const Rewards::IReward& reward) {
    const ItemRewardType type = reward.RewardType();
    // Tested before the amount, so a single costume still gets the layout with a number.
    if (type == ItemRewardType::Costume || type == ItemRewardType::CostumeEvolution) {
        return Rewards::RewardContainerType::WithArtAndTopLeftSideNumber;
    }
    return reward.Amount() < 2 ? Rewards::RewardContainerType::WithArtNoCollider
                               : Rewards::RewardContainerType::WithArtAndSmallSideNumber;
}

int32_t EventShopItemPresenter::GetItemPurchasesLeft(int32_t purchaseLimit, int32_t purchasedCount) {
    // A limit of 0 or less means unlimited, for which no remaining count exists. Callers must test
    // the limit first, as both uses in this class do.
    if (purchaseLimit <= 0) {
        throw Runtime::InvalidOperationException(
            "GetItemPurchasesLeft was called for an item with unlimited purchases");
    }
    // A count above the limit is held at 0: limit 3 with 5 purchases gives 0, not -2.
    return std::max(0, purchaseLimit - purchasedCount);
}

std::vector<int32_t> EventShopItemPresenter::GetFlockpowerBoosts(
    const GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration& configuration) {
    // The basic multiplier goes in unconditionally, so the list is never empty.
    std::vector<int32_t> boosts{RoundHalfToEven(configuration.BasicTemporaryMultiplier)};
    if (configuration.UpgradedTemporaryMultiplier > 0.0f) {
        boosts.push_back(RoundHalfToEven(configuration.UpgradedTemporaryMultiplier));
    }
    // Tested apart from the upgraded one: basic 2, upgraded 0 and final 4 give {2, 4}, so a
    // position in the list does not tell which multiplier it came from.
    if (configuration.FinalTemporaryMultiplier > 0.0f) {
        boosts.push_back(RoundHalfToEven(configuration.FinalTemporaryMultiplier));
    }
    return boosts;
}

void EventShopItemPresenter::Init(std::shared_ptr<IEventShopItemView> view) {
    m_view = std::move(view);
    RefreshView();
}

// Does nothing before Init has set a view. Price, colours and reward are read afresh on each call,
// and availability follows through CheckItemInventory.
void EventShopItemPresenter::RefreshView() {
    if (!m_view) return;
    const int32_t id = m_item->Id();
    m_view->SetPrice(m_services->Locale->ConvertNumberToString(m_controller->GetItemPrice(id)),
                     m_assets->CurrencyIcon(), m_controller->CanAfford(id));
    m_view->SetColors(m_assets->ShopItemBackground(), m_assets->ShopLabelBackground(),
                      m_assets->ShopItemBackgroundPurchased(), m_assets->ShopLabelBackgroundPurchased());
    // The presenter owns the view and the view receives this delegate, so capturing a shared_ptr
    // here could keep both alive for good. A click after the presenter has gone gets an operation
    // that is already finished.
    std::weak_ptr<EventShopItemPresenter> weak = weak_from_this();
    m_view->SetButtonDelegate([weak]() -> std::shared_ptr<UI::UIOperation> {
        if (auto self = weak.lock()) return self->OnClicked();
        return std::make_shared<UI::FinishedOperation>();
    });
    Rewards::RewardPtr reward = m_item->Reward();
    if (reward) {
        const ItemRewardType type = reward->RewardType();
        const bool costumeLike = type == ItemRewardType::Costume || type == ItemRewardType::CostumeEvolution;
        m_view->SetRewardContainer(reward, SlotLayout(*reward));
        // Also called with false for other rewards. The controller is asked only about costumes
        // and evolutions, because the && stops at the type test.
        m_view->SetDuplicateHatElements(costumeLike && m_controller->IsEventDuplicateCostume(*m_item));
    }
    CheckItemInventory();
}

// Updates only the availability and the purchases left, which lets ConfirmPurchase use it after a
// purchase without redrawing the whole slot.
void EventShopItemPresenter::CheckItemInventory() {
    if (!m_view) return;
    std::string reasonKey;
    const bool purchasable = m_controller->IsPurchasable(*m_item, reasonKey);
    if (!purchasable) m_view->SetUnavailableLabel(m_services->Localization->Get(reasonKey));
    m_view->SetPurchasable(purchasable);
    // This test keeps GetItemPurchasesLeft from throwing for an unlimited item. With limit 3 and 1
    // purchase the label gets 2 and 3.
    if (m_item->PurchaseLimit() > 0) {
        m_view->ShowMaxPurchasesLabel(
            GetItemPurchasesLeft(m_item->PurchaseLimit(), m_controller->GetItemPurchasedCount(m_item->Id())),
            m_item->PurchaseLimit());
    }
}

std::shared_ptr<UI::UIOperation> EventShopItemPresenter::OnClicked() {
    if (m_controller->IsPurchasable(*m_item)) {
        // The confirmation runs detached, and the click's own operation is returned finished
        // without waiting for the popup. A click while a confirmation is pending is dropped.
        if (!m_pendingConfirmation) Runtime::Forget(RunConfirmation(shared_from_this()));
    } else if (m_view) {
        // Sold out is the default and stays for an item without a reward. A costume counts as sold
        // out only when duplicates are available for it, otherwise as owned; an evolution gets the
        // base hat text on its type alone.
        std::string key = kItemSoldOutKey;
        Rewards::RewardPtr reward = m_item->Reward();
        if (reward && reward->RewardType() == ItemRewardType::Costume) {
            key = m_controller->IsEventDuplicatesAvailableForHat(*m_item) ? kItemSoldOutKey : kItemOwnedKey;
        } else if (reward && reward->RewardType() == ItemRewardType::CostumeEvolution) {
            key = kItemUnownedBaseHatAdvisoryKey;
        }
        m_view->ShowAdvisoryBird(m_services->Localization->Get(key), AdvisorySeconds);
    }
    return std::make_shared<UI::FinishedOperation>();
}

// The task completes with true when the confirmation ends, whether or not anything was bought, so
// use it to wait and not to learn the outcome.
std::optional<Runtime::Task<bool>> EventShopItemPresenter::PurchaseInProgress() const {
    if (!m_pendingConfirmation) return std::nullopt;
    return m_pendingConfirmation->Task();
}

Runtime::Task<void> EventShopItemPresenter::ShowConfirmationPopup() { return RunConfirmation(shared_from_this()); }

// Static with self as a parameter: the coroutine keeps its own copy of the shared_ptr, whereas a
// member coroutine would hold only a raw this across the wait.
Runtime::Task<void> EventShopItemPresenter::RunConfirmation(std::shared_ptr<EventShopItemPresenter> self) {
    if (!self->m_view || self->m_pendingConfirmation) co_return;
    auto pending = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    self->m_pendingConfirmation = pending;
    std::exception_ptr failure;
    try {
        self->m_confirmationPopup = self->m_view->ShowConfirmationPopup(EventShopConfirmationContext{self});
        if (self->m_confirmationPopup) {
            // The popup is filled before it is shown. The member stays set during the wait, since
            // ConfirmPurchase finds its popup there; a null popup goes straight to the clean-up
            // below.
            self->SetupConfirmationPopup(*self->m_confirmationPopup);
            std::shared_ptr<IEventShopConfirmationPopupView> popup = self->m_confirmationPopup;
            co_await popup->ShowAndWaitUntilClosedAsync();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The shop's closing waits on this: it completes whatever happened.
    self->m_confirmationPopup.reset();
    // Both members are cleared before the result is set, so code that continues directly from
    // TrySetResult finds no confirmation pending and can open a new one.
    self->m_pendingConfirmation.reset();
    pending->TrySetResult(true);
    if (failure) std::rethrow_exception(failure);
}

// Texts are chosen in layers: the reward's own name and description, then the special shop keys,
// then the description for an evolution or a duplicate costume.
void EventShopItemPresenter::SetupConfirmationPopup(IEventShopConfirmationPopupView& popup) {
    Rewards::RewardPtr reward = m_item->Reward();
    if (!reward) return;
    auto& texts = *m_services->Localization;
    std::string title = reward->RewardName();
    std::string description = reward->RewardDescription();
    if (m_services->SpecialShopDescriptions) {
        const std::vector<std::string> keys =
            m_services->SpecialShopDescriptions(Runtime::EnumToString(reward->RewardType()));
        // One key replaces only the title, two or more replace the description as well, and an
        // empty list leaves both.
        if (!keys.empty()) title = texts.Get(keys[0]);
        if (keys.size() >= 2) description = texts.Get(keys[1]);
    }

    const ItemRewardType type = reward->RewardType();
    const Costumes::CostumePartId part = ItemCostumePart(*reward);
    std::shared_ptr<IEventShopController::EvolutionConfiguration> evolution;
    // An evolution without a current configuration fails this test and ends in NormalSetup,
    // because the next branch accepts only Costume.
    if (type == ItemRewardType::CostumeEvolution &&
        m_controller->TryGetCurrentEvolutionEventConfiguration(part.SetId, evolution) && evolution) {
        popup.EvolutionEventSetup(reward, m_controller->GetNextEvolution(part), GetFlockpowerBoosts(*evolution));
        description = texts.Get(kItemUpgradeDescriptionKey);
    } else if (type == ItemRewardType::Costume) {
        const bool duplicate = m_controller->IsEventDuplicateCostume(*m_item);
        popup.CostumeSetup(reward, duplicate, m_controller->GetCostumeFlockPower(part));
        if (duplicate) {
            description = texts.Get(kItemDuplicateHeaderKey);
            popup.SetAdditionalFlockpowerForDuplicates(
                Runtime::Format("+{0}", m_controller->GetAdditionalFlockpowerForDuplicateCostume(part)));
        }
    } else {
        popup.NormalSetup(reward);
    }
    popup.SetTexts(title, description);
    const int32_t id = m_item->Id();
    popup.SetPrice(m_services->Locale->ConvertNumberToString(m_controller->GetItemPrice(id)),
                   m_assets->ButtonCurrencyIcon(), m_controller->CanAfford(id));
    if (m_item->PurchaseLimit() > 0) {
        const int32_t left = GetItemPurchasesLeft(m_item->PurchaseLimit(), m_controller->GetItemPurchasedCount(id));
        // Both 0 and 1 left take the text without a number; from 2 on the number is passed into
        // the text.
        popup.ShowPurchasesLeftLabel(left < 2 ? texts.Get(kItemPurchaseLeftKey)
                                              : texts.Format(kItemPurchasesLeftKey, {Runtime::FormatArg(left)}));
    }
}

std::shared_ptr<UI::UIOperation> EventShopItemPresenter::OnBuyClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(RunBuy(shared_from_this(), operation));
    return operation;
}

// The last stop for errors of the purchase flow: OnBuyClicked starts it detached, so they are
// logged here and not rethrown.
Runtime::Task<void> EventShopItemPresenter::RunBuy(std::shared_ptr<EventShopItemPresenter> self,
                                                   std::shared_ptr<UI::AsyncOperation> operation) {
    std::exception_ptr failure;
    try {
        co_await self->ConfirmPurchase();
    } catch (...) {
        failure = std::current_exception();
    }
    // Finished on every path, so the popup's layer is never left blocked.
    operation->MarkAsFinished();
    if (failure) {
        Engine::Debug::LogError("[EventShopItemPresenter] The purchase failed.");
        Engine::Debug::LogException(failure);
    }
}

Runtime::Task<void> EventShopItemPresenter::ConfirmPurchase() {
    std::shared_ptr<EventShopItemPresenter> self = shared_from_this();
    // Local copies of the presenter and popup are needed because RunConfirmation clears the member
    // once the popup closes, which may happen during an await below. With no popup open, nothing
    // is bought.
    std::shared_ptr<IEventShopConfirmationPopupView> popup = self->m_confirmationPopup;
    if (!popup) co_return;
    Rewards::RewardPtr reward = self->m_item->Reward();
    auto& texts = *self->m_services->Localization;

    if (reward && reward->RewardType() == ItemRewardType::Costume) {
        const std::string birdId = ItemCostumePart(*reward).BirdId;
        if (!self->m_controller->HasBird(birdId)) {
            // Without a BirdName function the raw bird id stands in for the name.
            const std::string birdName = self->m_services->BirdName ? self->m_services->BirdName(birdId) : birdId;
            popup->ShowAdvisoryBird(texts.Format(kItemUnlockBirdKey, {Runtime::FormatArg(birdName)}),
                                    LockedBirdAdvisorySeconds);
            co_return;
        }
    }
    if (!self->m_controller->CanAfford(self->m_item->Id())) {
        popup->ShowAdvisoryBird(texts.Get(kItemCantAffordKey), AdvisorySeconds);
        co_return;
    }

    popup->ShowConnectingPopup();
    bool connected = false;
    std::exception_ptr connectionFailure;
    try {
        connected = co_await self->m_controller->CheckConnectionAsync();
    } catch (...) {
        // The error is kept until the connecting popup has closed, since C++ does not allow
        // co_await inside a catch handler. Rethrowing it then ends the flow before any purchase.
        connectionFailure = std::current_exception();
    }
    co_await popup->CloseConnectingPopup();
    if (connectionFailure) std::rethrow_exception(connectionFailure);
    self->m_lastConnectionResult = connected;
    if (!connected) co_return;

    popup->HideItem();
    const PurchaseResult result = co_await self->m_controller->PurchaseItem(self->m_item->Id());
    if (!result.Success) co_return;

    // Asked after the purchase, so it sees the new state. An unlimited item that can no longer be
    // bought makes the shop rebuild its pages; an item with a limit, such as 3, only has this slot
    // updated.
    const bool shouldRecreate = self->m_item->PurchaseLimit() < 1 && !self->m_controller->IsPurchasable(*self->m_item);
    // The shop may have gone during the awaits, in which case its steps are skipped. Once locked,
    // it is held until the closing tween has ended.
    std::shared_ptr<IEventShopPresenter> shop = self->m_shopPresenter.lock();
    if (shouldRecreate) {
        if (shop) shop->ClearPages();
    } else {
        self->CheckItemInventory();
    }
    co_await popup->BackAfterTween();
    // Comes after the tween and passes the same flag that decided on ClearPages, so cleared pages
    // are matched by a refresh that recreates them.
    if (shop) shop->Refresh(shouldRecreate);
}

}  // namespace Brask::Tezra::Events::Currency::Shop
