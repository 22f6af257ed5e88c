/*
 * Drives the popup that sells the current season's pass. InitializeAsync hooks up the buttons,
 * makes sure the store is usable, gathers price, texts, art and reward totals, opens the view and
 * waits on a completion source. The ways out (no store, no season, a finished purchase, the close
 * button) complete that source, raise the closed event and then call Destroy. Destroy plays the
 * closing tween and lets Dispose drop handlers and subscribers, so events have to be raised before
 * it.
 */
#include "season_pass/screens/PassPurchasePopup.h"

#include <array>
#include <exception>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/VipPassPurchaseController.h"
#include "store/ports/offers/ShopScreenHelper.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

namespace RewardModels = GameServer::Common::Models::Rewards;

// The order is significant: a type's position here is its index in the totals of
// GetHighlightedRewards and its place in the list handed to the view. Rewards of other types are
// left out of the totals.
constexpr std::array<RewardModels::RewardType, 4> kHighlightedTypes{
    RewardModels::RewardType::HardCurrency, RewardModels::RewardType::RainbowFeathers,
    RewardModels::RewardType::Feathers, RewardModels::RewardType::BlackPearl};

}  // namespace

PassPurchasePresenter::PassPurchasePresenter(Services services, std::string entryPoint)
    : m_services(std::move(services)), m_entryPoint(std::move(entryPoint)) {
    // ShopScreenHelper is the service not checked here, because CheckStoreAsync accepts its
    // absence.
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.PurchaseController) throw Runtime::ArgumentNullException("passPurchaseController");
    if (!m_services.PopupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
    if (!m_services.Localization) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!m_services.Locale) throw Runtime::ArgumentNullException("locale");
    if (!m_services.AssetProvider) throw Runtime::ArgumentNullException("assetProvider");
    if (!m_services.SeasonalBlueprintProvider) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.InfoPopupLauncher) throw Runtime::ArgumentNullException("infoPopupLauncher");
    if (!m_services.RewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_services.RewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_services.IapDisable) throw Runtime::ArgumentNullException("iapDisable");
    if (!m_services.ProductIdProvider) throw Runtime::ArgumentNullException("productIdProvider");
}

Runtime::Task<void> PassPurchasePresenter::InitializeAsync() {
    auto self = shared_from_this();
    std::weak_ptr<PassPurchasePresenter> weak = self;
    // Wraps a member function as a click handler with a weak reference. The presenter owns the
    // view, so a strong reference stored in the view's handler lists would form a cycle. Once the
    // presenter is gone, a click yields a completed task.
    auto bind = [weak](Runtime::Task<void> (PassPurchasePresenter::*handler)()) {
        return [weak, handler]() -> Runtime::Task<void> {
            auto presenter = weak.lock();
            return presenter ? ((*presenter).*handler)() : Runtime::CompletedTask();
        };
    };
    m_purchaseHandler =
        m_services.View->PurchaseButtonClicked().Add(bind(&PassPurchasePresenter::OnPurchaseButtonClicked));
    m_closeHandler = m_services.View->CloseButtonClicked().Add(bind(&PassPurchasePresenter::OnCloseButtonClicked));
    m_infoHandler = m_services.View->InfoButtonClicked().Add(bind(&PassPurchasePresenter::OnInfoButtonClicked));
    // An info click takes two steps: OnInfoButtonClicked raises this event, and the subscription
    // here launches the info popup. The connection is kept so that Dispose can end it.
    m_infoPopup = m_onInfoButtonPressed.Subscribe([weak] {
        if (auto presenter = weak.lock()) presenter->LaunchInfoPopup();
    });

    // The price and the purchase need the store started: a session that never opened a shop has
    // not started it yet.
    Runtime::Task<bool> storeReady = CheckStoreAsync();
    if (!co_await storeReady) {
        // This exit comes before SendOpenPopupEvent, so neither an open nor a close is reported.
        // The closed event precedes Destroy because Dispose replaces the events with empty ones,
        // and a later raise would reach nobody.
        m_taskCompletionSource.TrySetResult(false);
        m_onPopupClosed.Raise();
        co_await Destroy();
        co_return;
    }
    SendOpenPopupEvent();
    Blueprints::SeasonPtr season = m_services.SeasonalBlueprintProvider->GetCurrent();
    if (!season || Blueprints::SeasonalBlueprintProvider::IsNull(season)) {
        // Nothing to sell: the popup closes again instead of staying empty on the stack.
        Engine::Debug::LogError("[PassPurchasePresenter] There is no current season to sell the pass of");
        m_taskCompletionSource.TrySetResult(false);
        // The open event has already been sent at this point, so this exit sends the matching
        // close, with the status "Closed".
        SendClosePopupEvent(false);
        m_onPopupClosed.Raise();
        co_await Destroy();
        co_return;
    }
    std::string sparkleId = season->SparkleId;
    SeasonalLocalizationKeys texts{m_services.Localization->Get("SeasonPass-Name"),
                                   m_services.Localization->Get("SeasonPass-Purchase-Popup-Main-Screen-Subtitle")};
    // The price gets a trailing space, so "4.99" becomes "4.99 ". The second text is the
    // multiplier 2 before the localized word: if that word is "Value", the result is "x2 Value".
    PassPurchaseOfferText offer{m_services.PurchaseController->Price() + " ",
                                Runtime::Format("x{0} {1}", 2, m_services.Localization->Get("Generic-Value"))};
    int32_t avatarId = Blueprints::SeasonPassBlueprintExtensions::GetSeasonAvatarId(*season);
    // Without its sparkle pack the popup still opens, without the pack's icon and trail.
    std::string icon;
    Engine::GameObject* trail = nullptr;
    try {
        // The icon is assigned before the trail is requested. If only the trail fails, the icon is
        // kept and trail stays null.
        icon = co_await m_services.AssetProvider->GetSparklesIconAsync(sparkleId);
        trail = co_await m_services.AssetProvider->GetSparklesTrailUITemplate(sparkleId);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[PassPurchasePresenter] No sparkle pack art: ") + error.what());
    }
    // Done before the view opens, so that a purchase click meets an initialized controller.
    m_services.PurchaseController->Initialize();
    Tezra::Rewards::RewardList highlighted = GetHighlightedRewards();
    co_await m_services.View->InitializeAsync(std::move(texts), std::move(offer), avatarId, std::move(icon),
                                              std::move(highlighted), m_services.Locale, m_services.Localization);
    m_services.View->SetSparkleTrailFX(trail);
    Runtime::Task<bool> closed = m_taskCompletionSource.Task();
    co_await closed;
}

// Without a helper the store counts as ready. A check that throws a standard exception gives
// false, so InitializeAsync closes the popup just as it does for an unusable store.
Runtime::Task<bool> PassPurchasePresenter::CheckStoreAsync() {
    auto self = shared_from_this();
    if (!m_services.ShopScreenHelper) co_return true;
    try {
        Runtime::Task<bool> check = m_services.ShopScreenHelper->CheckInternetAndPaymentsAsync(false);
        const bool usable = co_await check;
        co_return usable;
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[PassPurchasePresenter] The store check ended early: ") + error.what());
    }
    co_return false;
}

// Adds up, per highlighted type, the premium rewards and the end chest rewards. If the mapped
// rewards are Feathers 100 and 50 from the premium track and Feathers 30 from the chest, totals
// becomes 0, 0, 180, 0. The list then has one entry per type in that order, zero amounts included;
// without a season it is empty.
Tezra::Rewards::RewardList PassPurchasePresenter::GetHighlightedRewards() const {
    Blueprints::SeasonPtr season = m_services.SeasonalBlueprintProvider->GetCurrent();
    if (!season || Blueprints::SeasonalBlueprintProvider::IsNull(season)) return {};
    std::array<int32_t, kHighlightedTypes.size()> totals{};
    auto add = [&totals, this](const Blueprints::RewardQuantity& quantity) {
        // Nothing to add, and the mapper refuses amounts below 1.
        if (quantity.Quantity <= 0) return;
        Tezra::Rewards::RewardPtr reward =
            m_services.RewardMapper->Map(quantity, RewardModels::RewardSource::SeasonPassEndChest);
        if (!reward) return;
        for (size_t i = 0; i < kHighlightedTypes.size(); ++i) {
            if (reward->RewardType() == kHighlightedTypes[i]) totals[i] += reward->Amount();
        }
    };
    for (const auto& quantity : Blueprints::SeasonPassBlueprintExtensions::GetSumOfPremiumRewards(*season)) {
        add(quantity);
    }
    // The chest is counted at its maximum points, so the totals show what the pass can yield at
    // most from it, not what the player has reached.
    int32_t maxPoints = Blueprints::SeasonPassBlueprintExtensions::GetMaxEndChestPoints(*season);
    for (const auto& quantity :
         Blueprints::SeasonPassBlueprintExtensions::GetAllEndChestRewards(*season, maxPoints, false)) {
        add(quantity);
    }
    Tezra::Rewards::RewardList rewards;
    for (size_t i = 0; i < kHighlightedTypes.size(); ++i) {
        rewards.push_back(m_services.RewardFactory->CreateReward(
            kHighlightedTypes[i], totals[i], RewardModels::RewardSource::SeasonPassEndChest, nullptr));
    }
    return rewards;
}

Runtime::Task<void> PassPurchasePresenter::OnPurchaseButtonClicked() {
    auto self = shared_from_this();
    // A blocked purchase leaves the popup open: nothing is reported and the source is not
    // completed.
    if (m_services.IapDisable->TryBlockIap()) co_return;
    Player::PurchaseStatus status = co_await m_services.PurchaseController->Purchase();
    bool success = status == Player::PurchaseStatus::Success;
    // Any returned status closes the popup, not just success; the others are reported as "Closed".
    // Completing the source may let the awaiter of InitializeAsync release the presenter, so self
    // has to hold it until Destroy is done. Purchase success is raised before the closed event.
    m_taskCompletionSource.TrySetResult(false);
    SendClosePopupEvent(success);
    if (success) m_onPurchaseSuccess.Raise();
    m_onPopupClosed.Raise();
    co_await Destroy();
}

Runtime::Task<void> PassPurchasePresenter::OnCloseButtonClicked() {
    auto self = shared_from_this();
    m_taskCompletionSource.TrySetResult(false);
    SendClosePopupEvent(false);
    m_onPopupClosed.Raise();
    co_await Destroy();
}

Runtime::Task<void> PassPurchasePresenter::OnInfoButtonClicked() {
    m_onInfoButtonPressed.Raise();
    return Runtime::CompletedTask();
}

void PassPurchasePresenter::LaunchInfoPopup() {
    // The task is not awaited, so the click completes without waiting for the info popup, and the
    // purchase popup stays open.
    Runtime::Task<void> shown =
        m_services.InfoPopupLauncher->Launch(INFO_POPUP_TYPE, INFO_POPUP_ANALYTICS_KEY, INFO_POPUP_HEADER_KEY);
    (void)shown;
}

// The opening is announced twice: as a shop screen lifecycle event on the event bus, and to popup
// analytics with the entry point and product id.
void PassPurchasePresenter::SendOpenPopupEvent() {
    Shop::ShopScreenLifecycleEventArgs lifecycle;
    lifecycle.Exiting = false;
    lifecycle.EntryPoint = Shop::IAPScreenEntryPointType::SeasonPassScreen;
    lifecycle.Context = POPUP_CONTEXT;
    m_services.EventManager->Send(lifecycle);

    Analytics::PopupShownContext context;
    context.Context = POPUP_CONTEXT;
    context.EntryPoint = m_entryPoint;
    context.Metadata = Analytics::PopupMetadata{{"iap_product_id", m_services.ProductIdProvider->Get()}};
    m_services.PopupAnalytics->LogPopupShown(context);
}

void PassPurchasePresenter::SendClosePopupEvent(bool successfulPurchase) {
    Analytics::PopupClosedContext context;
    context.Context = POPUP_CONTEXT;
    context.Details = POPUP_CONTEXT;
    context.EntryPoint = m_entryPoint;
    context.Status = successfulPurchase ? "Success" : "Closed";
    context.Metadata = Analytics::PopupMetadata{{"iap_product_id", m_services.ProductIdProvider->Get()}};
    m_services.PopupAnalytics->LogPopupClosed(context);
}

// Dispose uses the members after the tween has been awaited, hence the self reference. Callers
// complete the source themselves; this method does not.
Runtime::Task<void> PassPurchasePresenter::Destroy() {
    auto self = shared_from_this();
    co_await m_services.View->BackAfterTweenAsync();
    Dispose();
}

void PassPurchasePresenter::Dispose() {
    m_services.View->PurchaseButtonClicked().Remove(m_purchaseHandler);
    m_services.View->CloseButtonClicked().Remove(m_closeHandler);
    m_services.View->InfoButtonClicked().Remove(m_infoHandler);
    m_infoPopup.Disconnect();
    // Assigning fresh events drops whatever subscribers remain, so they need not disconnect
    // themselves after the popup has closed.
    m_onInfoButtonPressed = Runtime::Event<>();
    m_onPurchaseSuccess = Runtime::Event<>();
    m_onPopupClosed = Runtime::Event<>();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
