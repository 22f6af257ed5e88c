/*
 * Carries a successful purchase through a chain of coroutines: OnPurchaseDone picks the card and
 * decides on the cloud save, ShowPurchaseSuccessUI leaves the reward to the strip or goes on to
 * HandOutRewards, and OnRewardsGiven closes with loyalty points and the refresh. The object can be
 * destroyed while one of them waits, so they copy the shared alive flag into their own frame and
 * test it before touching members again. The tracked operation is passed down the chain and marked
 * finished at its end, also when the screen has gone.
 */
#include "store/shop/GemShopPurchaseCompletion.h"

#include <exception>
#include <optional>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseLedger.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/IGUIShopItem.h"
#include "store/shop/ShopBundleHandler.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shop {

namespace {

using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using Configuration::PurchaseCloudSyncFlag;
using Configuration::TEZRAIAPType;

// Switches user input back on when it leaves scope, whatever ended the wait.
class InputOffScope {
public:
    // Keeps its own copy of the function, so switching input back on does not depend on the
    // completion still existing.
    explicit InputOffScope(std::function<void(bool)> enable) : m_enable(std::move(enable)) {
        if (m_enable) m_enable(false);
    }
    ~InputOffScope() {
        if (m_enable) m_enable(true);
    }
    InputOffScope(const InputOffScope&) = delete;
    InputOffScope& operator=(const InputOffScope&) = delete;

private:
    std::function<void(bool)> m_enable;
};

// Rethrows the stored error only to learn its type: a std::exception adds its message, anything
// else is logged without detail.
void LogWarning(const std::string& what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("[GemShop] " + what + ": " + e.what());
    } catch (...) {
        Engine::Debug::LogWarning("[GemShop] " + what);
    }
}

}  // namespace

GemShopPurchaseCompletion::GemShopPurchaseCompletion(IGemShopPurchaseHost& host, Services services)
    : m_host(host), m_services(std::move(services)) {}

// Looks in the strip before the grid, so a product shown in both gives the strip's card. Products
// are compared by address: a card holding another object with the same id does not match, and null
// means that no card shows this one.
std::shared_ptr<IGUIShopItem> GemShopPurchaseCompletion::FindExistingItem(const Store::PaymentProduct* product) {
    if (ShopBundleHandler* strip = m_host.BundleStrip()) {
        for (const auto& item : strip->BundleItems()) {
            if (item && item->Product().get() == product) return item;
        }
    }
    for (const auto& item : m_host.GridItems()) {
        if (item && item->Product().get() == product) return item;
    }
    return nullptr;
}

bool GemShopPurchaseCompletion::ShouldSyncFirst() const {
    // Without a flag source the purchase is presented with no cloud save.
    const PurchaseCloudSyncFlag flag =
        m_services.PurchaseSyncFlag ? m_services.PurchaseSyncFlag() : PurchaseCloudSyncFlag::NeverSync;
    switch (flag) {
        case PurchaseCloudSyncFlag::AlwaysSync:
            return true;
        case PurchaseCloudSyncFlag::FacebookConnectionOnlySync:
        case PurchaseCloudSyncFlag::SyncIfConnectedToExternalNetwork:
            // Both flags are treated alike; a missing sign-in check counts as not signed in.
            return m_services.IsSignedInExternally && m_services.IsSignedInExternally();
        default:
            return false;
    }
}

Runtime::Task<void> GemShopPurchaseCompletion::OnPurchaseDone(std::shared_ptr<Store::PaymentProduct> product,
                                                              bool success) {
    if (!product) co_return;
    // Found before any wait and held by shared pointer, so the card stays valid through the cloud
    // save even if the screen drops it.
    std::shared_ptr<IGUIShopItem> existing = FindExistingItem(product.get());
    if (!success) co_return;
    if (ShouldSyncFirst() && m_services.SynchronizeWithCloud) {
        co_await CloudSyncAfterPurchase(std::move(product), std::move(existing));
    } else {
        co_await ShowPurchaseSuccessUI(std::move(product), std::move(existing));
    }
}

Runtime::Task<void> GemShopPurchaseCompletion::CloudSyncAfterPurchase(std::shared_ptr<Store::PaymentProduct> product,
                                                                      std::shared_ptr<IGUIShopItem> existing) {
    std::shared_ptr<bool> alive = m_alive;
    {
        // The inner block ends before the presentation starts, so input is on again by the time
        // rewards are shown. It stays off for the one frame after the save.
        InputOffScope inputOff(m_services.EnableUserInput);
        try {
            co_await m_services.SynchronizeWithCloud();
        } catch (...) {
            // A failed save does not stop the presentation.
            LogWarning("The cloud save after a purchase failed", std::current_exception());
        }
        co_await Commons::Async::Awaitable::NextFrameAsync();
    }
    // The flag is read through the local copy, since the member is gone if the screen was closed
    // during the save.
    if (!*alive) co_return;
    co_await ShowPurchaseSuccessUI(std::move(product), std::move(existing));
}

Runtime::Task<void> GemShopPurchaseCompletion::ShowPurchaseSuccessUI(std::shared_ptr<Store::PaymentProduct> product,
                                                                     std::shared_ptr<IGUIShopItem> existing) {
    std::shared_ptr<bool> alive = m_alive;
    // Done ahead of every branch below, so the pending mark goes whichever way the reward is
    // given; without a card there is no item id to clear.
    if (existing && m_services.PurchaseCache) m_services.PurchaseCache->TryDeleteCachedPurchase(existing->ItemId());
    ShopBundleHandler* strip = m_host.BundleStrip();
    const bool isBundle = product->Type == TEZRAIAPType::Bundle;
    // A card with a bundle item covers two cases: a product of another type is queued with the
    // strip here, while a real bundle is not, because the strip's own handling gives it and a
    // second call would give it twice.
    if (existing && existing->GetBundleItem() && strip) {
        if (!isBundle) strip->GiveReward(*existing->GetBundleItem());
        m_host.SetBackButtonEnabled(false);
        co_return;
    }
    if (isBundle && existing && strip) {
        // The strip's own success handling hands out the whole delivery of a bundle it or the
        // first layout shows; taking the delivery here would leave its item rewards unshown.
        m_host.SetBackButtonEnabled(false);
        co_return;
    }
    std::shared_ptr<UI::UIInteractionLayer> layer = m_host.ShopLayer();
    // Waits a frame at a time until the shop's layer may be used. The flag is tested right after
    // each wait, before the loop condition reads the services again. With no coordinator or no
    // layer the hand-out starts at once.
    while (m_services.Coordinator && layer && !m_services.Coordinator->IsInteractionAllowed(layer.get())) {
        co_await Commons::Async::Awaitable::NextFrameAsync();
        if (!*alive) co_return;
    }
    // Made even when nothing tracks it, because the later steps mark it finished without a null
    // check. Once tracked, it must be finished on every way out.
    auto op = std::make_shared<UI::AsyncOperation>();
    if (m_services.Coordinator && layer) m_services.Coordinator->TrackOperation(*layer, op);
    co_await HandOutRewards(std::move(product), op);
}

Runtime::Task<void> GemShopPurchaseCompletion::HandOutRewards(std::shared_ptr<Store::PaymentProduct> product,
                                                              std::shared_ptr<UI::AsyncOperation> op) {
    std::shared_ptr<bool> alive = m_alive;
    // A reference into this object, so it is used only up to the hand-out's wait and not after it.
    const Services& s = m_services;
    std::optional<Store::Billing::DeliveredPurchase> delivery =
        s.PurchaseLedger ? s.PurchaseLedger->OldestUnpresented(product->Id()) : std::nullopt;
    // Returns before the mark is set, so a delivery found while the factory or the reward system
    // is missing stays unpresented in the ledger.
    if (!delivery || !s.RewardFactory || !s.RewardSystem) {
        // Presented already (or nothing to present it with): only the refresh.
        co_await OnRewardsGiven(std::move(product), std::move(op), false);
        co_return;
    }
    // A bundle reaches here only when no card on screen shows it, so the strip will not hand it
    // out: the whole delivery goes now, or its item rewards would be lost with the mark.
    Rewards::RewardList rewards;
    {
        std::vector<Rewards::RewardData> data;
        for (const auto& entry : delivery->RewardsData) data.push_back(Rewards::ToRewardData(entry));
        if (!data.empty()) rewards = s.RewardFactory->CreateRewards(data, RewardSource::Bundle);
    }
    // Put in front of the rewards already made: 120 gems and two items give a list of three that
    // starts with the gems. A delivery without gems adds no currency reward.
    if (delivery->Gems >= 1) {
        rewards.insert(rewards.begin(),
                       s.RewardFactory->CreateReward(RewardType::HardCurrency, delivery->Gems, RewardSource::Bundle));
    }
    Rewards::RewardList firstPurchase;
    // The delivery's record alone says whether this was the product's first purchase (as the
    // delayed-purchase hand-out reads it): the shop's own list knows only what this screen saw.
    if (!delivery->FirstPurchaseRewardData.empty()) {
        std::vector<Rewards::RewardData> data;
        for (const auto& entry : delivery->FirstPurchaseRewardData) data.push_back(Rewards::ToRewardData(entry));
        firstPurchase = s.RewardFactory->CreateRewards(data, RewardSource::GemShopFirstPurchase);
    }
    // Marked before the registration of the whole delivery (the first-purchase rewards with the
    // rest), whose local save then carries all of it.
    s.PurchaseLedger->MarkPresented(delivery->ReceiptId);
    // The turns are given in this order. The first is drawn relative to the shop, so a shop at
    // render queue 3000 gives 3500, while the second has a fixed queue. Either list may be empty;
    // its turn is still passed on.
    std::vector<Rewards::RewardTurn> turns;
    turns.push_back({std::move(rewards), RewardSource::Bundle, m_host.ShopRenderQueue() + REWARDS_RENDER_QUEUE_OFFSET});
    turns.push_back({std::move(firstPurchase), RewardSource::GemShopFirstPurchase, FIRST_PURCHASE_RENDER_QUEUE});
    try {
        Runtime::Task<void> given = s.RewardSystem->GiveRewardTurnsAsync(std::move(turns));
        // A failure here is logged and the flow goes on, so the shop is still refreshed and the
        // operation finished. The delivery stays marked as presented.
        co_await given;
    } catch (...) {
        LogWarning("The purchase's hand-out failed", std::current_exception());
    }
    // With the screen gone there is no shop to refresh, but the coordinator may still hold the
    // operation, so it is finished before leaving.
    if (!*alive) {
        op->MarkAsFinished();
        co_return;
    }
    co_await OnRewardsGiven(std::move(product), std::move(op), true);
}

Runtime::Task<void> GemShopPurchaseCompletion::OnRewardsGiven(std::shared_ptr<Store::PaymentProduct> product,
                                                              std::shared_ptr<UI::AsyncOperation> op, bool presented) {
    std::shared_ptr<bool> alive = m_alive;
    // A copy of the pointer keeps the handler alive while its popup is awaited, even if this
    // object is destroyed meanwhile.
    std::shared_ptr<LoyaltyPointsHandler> loyalty = m_services.LoyaltyPoints;
    const bool loyaltyOff =
        m_services.TweakData && m_services.TweakData->GetConfiguration().ABGroupDisableLoyaltyPoints;
    // The popup needs all of these: a hand-out made just now, the tweak not switching it off, at
    // least one point, and a handler. Otherwise the refresh follows at once. Without tweak data
    // the popup counts as switched on.
    if (!presented || loyaltyOff || product->LoyaltyPoints < 1 || !loyalty) {
        m_host.RefreshShop(product);
        op->MarkAsFinished();
    } else {
        // Named, not temporaries of the awaited call: the task keeps what it was given.
        std::function<void(const std::shared_ptr<Store::PaymentProduct>&)> onDone =
            [this, alive, op](const std::shared_ptr<Store::PaymentProduct>& given) {
                if (*alive) m_host.RefreshShop(given);
                op->MarkAsFinished();
            };
        Runtime::Task<void> shown = loyalty->GiveLoyaltyPoints(product, m_host.LoyaltyPopupOrigin(), std::move(onDone));
        co_await shown;
    }
}

}  // namespace Brask::Tezra::Shop
