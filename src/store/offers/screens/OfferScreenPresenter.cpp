/*
 * Runs one offer screen between its view and the store: it either sells the offer or, in reward
 * mode, just presents what was won. Start wires the view and requests the info bars; in selling
 * mode it also pins the offer, sets up the purchase flow and starts a poll for pending purchases.
 * A press on the item goes through OnBuyShopItem to a free claim or a purchase, and success or a
 * pending purchase leads to closing the view. Callbacks hold the presenter weakly, while running
 * steps hold it strongly. Dispose gives back what Start took, guided by flags.
 */
#include "store/offers/screens/OfferScreenPresenter.h"

#include <exception>
#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/helpers/ISpriteAssetDownloader.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/screens/OfferWidgets.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

namespace {

// Said in place of a purchase when a food offer is bought without an online profile.
constexpr const char* FOOD_OFFER_PROFILE_ADVISOR_KEY = "Player-Setup-Name-Advisor2";
constexpr float FOOD_OFFER_PROFILE_ADVISOR_SECONDS = 4.0f;

// Two ways to wait: an AsyncOperation reports its end to a listener, while other operations are
// asked again after each zero-length delay. A null operation counts as finished, so a flow that
// returns none does not hang the purchase.
Runtime::Task<void> WaitUntilFinished(std::shared_ptr<UI::UIOperation> operation,
                                      std::shared_ptr<IOfferScreenSurroundings> surroundings) {
    if (!operation || operation->HasFinished()) co_return;
    if (auto async = std::dynamic_pointer_cast<UI::AsyncOperation>(operation)) {
        Runtime::TaskCompletionSource<bool> finished;
        // The listener holds its own copy of the completion source, and TrySetResult tolerates
        // being called more than once.
        async->AddListener([finished]() mutable { finished.TrySetResult(true); });
        co_await finished.Task();
        co_return;
    }
    while (!operation->HasFinished()) co_await surroundings->Delay(0.0f, Runtime::CancellationToken());
}

}  // namespace

// The order decides when a template fits several kinds: a key reward type wins over the art id. A
// template with a key reward and the NoAdsOffer art gets KeyOfferScreenView.
OfferScreenViewKind ChooseOfferScreenView(const OfferTemplate& offerTemplate) {
    if (!offerTemplate.KeyRewardType.empty()) return OfferScreenViewKind::KeyOfferScreenView;
    if (offerTemplate.ArtId == Configuration::ProductArtId::OfferRuleBreaking) {
        return OfferScreenViewKind::RuleBreakingOffer;
    }
    if (offerTemplate.ArtId == Configuration::ProductArtId::NoAdsOffer) return OfferScreenViewKind::NoAdsOfferView;
    return OfferScreenViewKind::OfferScreenView;
}

OfferScreenPresenter::OfferScreenPresenter(OfferScreenMode mode, std::shared_ptr<IOfferScreenView> view,
                                           std::shared_ptr<Offer> offer, Shop::IAPScreenEntryPointType entryPoint,
                                           std::string analyticsOfferOrigin, OfferClaimCompleteDelegate offerClaimed,
                                           Services services)
    : m_mode(mode),
      m_view(std::move(view)),
      m_offer(std::move(offer)),
      m_entryPoint(entryPoint),
      m_analyticsOfferOrigin(std::move(analyticsOfferOrigin)),
      m_offerClaimed(std::move(offerClaimed)),
      m_services(std::move(services)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_offer || !m_offer->Template()) throw Runtime::ArgumentNullException("offer");
    if (!m_services.Payments) throw Runtime::ArgumentNullException("paymentController");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("offerController");
    if (!m_services.Surroundings) throw Runtime::ArgumentNullException("surroundings");
    // Reward mode does not buy, so the purchase flow, the cache and the event manager may be null
    // there. Code shared by both modes must not use them without testing the mode.
    if (m_mode == OfferScreenMode::ShowOffer) {
        if (!m_services.PurchaseFlow) throw Runtime::ArgumentNullException("purchaseFlow");
        if (!m_services.PurchaseCache) throw Runtime::ArgumentNullException("purchaseCache");
        if (!m_services.Events) throw Runtime::ArgumentNullException("eventManager");
    }
}

// Stops the poll and a pending advisor delay. The bars, the pin and the purchase flow are given
// back by Dispose.
OfferScreenPresenter::~OfferScreenPresenter() { m_updateCancellation.Cancel(); }

// Separate from the constructor because weak_from_this yields a usable pointer only once a
// shared_ptr owns the presenter. The view is initialised for its mode before its rewards are read
// for the gems bar.
void OfferScreenPresenter::Start() {
    std::weak_ptr<OfferScreenPresenter> weak = weak_from_this();
    m_viewClosed = m_view->OnClose().Subscribe([weak] {
        if (auto self = weak.lock()) self->m_onClose.Raise(self.get());
    });
    if (m_mode == OfferScreenMode::GiveRewards) {
        InitRewardFlow();
    } else {
        InitOffer();
    }
    const auto offerTemplate = m_offer->Template();
    // The bar is wanted when the offer gives gems directly or through a reward. With a
    // PrimaryGemAmount of 0, one HardCurrency reward is enough to request it.
    bool gemsBar = offerTemplate->OfferProduct.PrimaryGemAmount >= 1;
    if (!gemsBar) {
        for (const auto& reward : m_view->OfferRewards()) {
            if (reward && reward->RewardType() == GameServer::Common::Models::Rewards::RewardType::HardCurrency)
                gemsBar = true;
        }
    }
    if (gemsBar) {
        m_services.Surroundings->RequestGemsBar(m_view->ViewObject());
        // Remembered so that Dispose releases just the bars that were requested here.
        m_gemsBarRequested = true;
    }
    if (m_services.Surroundings->IsFoodOffer(*m_offer)) {
        m_services.Surroundings->RequestFoodBar(m_view->ViewObject());
        m_foodBarRequested = true;
    }
    // Without a texture service each key gives null, and the view is still told, so it can settle
    // on having no custom picture.
    const auto texture = [this](const char* key) -> std::shared_ptr<Engine::Texture2D> {
        return m_services.Texture ? m_services.Texture(m_offer->Id(), key) : nullptr;
    };
    m_view->SetDecoration(texture("DecoLeftTexture"), texture("DecoRightTexture"),
                          offerTemplate->ShowDefaultDecoAnimation);
    m_view->SetCustomBackground(texture("BackgroundTexture"));
}

// Adapts the store product to this offer: the art and gem amount come from the template. A product
// that is not found leaves m_product null, which the callers have to handle.
void OfferScreenPresenter::ModifyProductBasedOnOffer() {
    const auto offerTemplate = m_offer->Template();
    m_product = m_services.Payments->GetProduct(m_offer->ProductId(), Configuration::ProductDisplayGroup::Offer);
    if (!m_product) return;
    m_product->ArtId = offerTemplate->ArtId;
    const int32_t gems = offerTemplate->OfferProduct.PrimaryGemAmount;
    // Amounts below 1 become 0, so -1 and 0 both give 0 while 80 stays 80.
    m_product->SetGemAmountFromBaseAmount(gems < 1 ? 0 : gems);
    m_product->FromFoodShop = false;
}

// Order matters here: the flow gets its layer and its callbacks before the view receives the buy
// handler, so a press cannot reach a flow that is not set up. The product is fetched before the
// view is filled from it.
void OfferScreenPresenter::InitOffer() {
    m_services.Controller->PinOffer(*m_offer);
    m_pinned = true;
    m_services.PurchaseFlow->Init(m_view->GetInteractionLayer());
    std::weak_ptr<OfferScreenPresenter> weak = weak_from_this();
    m_services.PurchaseFlow->OnPurchasePending = [weak](const std::string& itemId) {
        if (auto self = weak.lock()) self->OnPurchasePending(itemId);
    };
    // The bought product is ignored, as this flow serves this one screen: a success closes it.
    // Forget is needed because the callback cannot wait for the closing animation.
    m_services.PurchaseFlow->OnPurchaseSuccess = [weak](const std::shared_ptr<Store::PaymentProduct>&) {
        if (auto self = weak.lock()) self->Forget(self->BackAfterTweenAsync(), "closing after a purchase");
    };
    ModifyProductBasedOnOffer();
    // A purchase left pending by an earlier showing is recognised at once, without waiting for the
    // first round of the poll.
    const bool pending = m_product && m_services.PurchaseCache->ContainsCachedPurchase(m_product->Id());
    m_view->InitOffer(
        m_offer, m_product, pending,
        [weak](OfferShopItemView& item) -> Runtime::Task<void> {
            if (auto self = weak.lock()) return self->OnBuyShopItem(item);
            return Runtime::CompletedTask();
        },
        m_entryPoint, m_analyticsOfferOrigin);
    if (!m_product) {
        // Nothing to sell: the view says so, and nothing is polled.
        m_view->ShowNoShopItemsMessage();
        return;
    }
    // No duration is given, so the offer's advisor text stays until HideAdvisor is called.
    if (!m_offer->Template()->AdvisorText.empty()) {
        m_services.Surroundings->SayAdvisor(m_offer->Template()->AdvisorText, std::nullopt);
    }
    Forget(UpdateAsync(m_updateCancellation.Token()), "the pending-purchase poll");
}

void OfferScreenPresenter::InitRewardFlow() {
    ModifyProductBasedOnOffer();
    m_view->InitRewardFlow(m_offer, m_product, m_entryPoint);
}

// An empty product id marks a free offer, which is claimed on the spot; others go through the
// purchase flow. The strong pointer keeps the presenter alive across the wait, as the view's
// handler holds it weakly.
Runtime::Task<void> OfferScreenPresenter::OnBuyShopItem(OfferShopItemView& item) {
    auto self = shared_from_this();
    // Kept on every press, also while interaction is blocked.
    OfferPurchaseIntent::StoreIntent(m_offer->Id(), m_offer->Id(), m_product ? m_product->Id() : std::string());
    if (!m_view->InteractionAllowed()) co_return;
    if (m_offer->ProductId().empty()) {
        ClaimFreeOffer(item);
        co_return;
    }
    co_await BuyShopItem(item);
}

Runtime::Task<void> OfferScreenPresenter::BuyShopItem(OfferShopItemView& item) {
    auto self = shared_from_this();
    // Stops before the flow is touched: a food offer needs an online profile to be bought, and
    // without one the player gets the advisor's hint instead.
    if (m_services.Surroundings->IsFoodOffer(*m_offer) && !m_services.Surroundings->HasOnlineProfile()) {
        m_services.Surroundings->SayAdvisor(FOOD_OFFER_PROFILE_ADVISOR_KEY, FOOD_OFFER_PROFILE_ADVISOR_SECONDS);
        co_return;
    }
    m_services.Surroundings->SetHatchlingFoodVisualUpdates(false);
    // Only the completion of this offer's own product is its claim: a pending delivery of another
    // product may complete while this purchase runs.
    const std::string productId = m_offer->ProductId();
    std::weak_ptr<OfferScreenPresenter> weak = weak_from_this();
    // Registered before the purchase starts, because a completion could otherwise arrive before
    // anyone listens. The handler captures the product id by value and the presenter weakly, so it
    // does not prolong the presenter's life.
    auto key = m_services.Events->RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
        [weak, productId](const Billing::HardCurrencyPurchaseCompletedEvent& completed) {
            auto presenter = weak.lock();
            if (!presenter || !completed.Successful || completed.Product.Id() != productId) return;
            if (presenter->m_offerClaimed) {
                presenter->m_offerClaimed(presenter->m_offer,
                                          std::make_shared<Store::PaymentProduct>(completed.Product));
            }
        });
    // Removes the handler on leaving the coroutine, by return or by exception. Without it a second
    // purchase attempt would leave two handlers, and one completion would report the claim twice.
    // It owns the event manager, so the removal does not depend on the presenter's members.
    struct Unregister {
        std::shared_ptr<GameStates::IEventManager> events;
        GameStates::EventHandlerKey key;
        ~Unregister() { events->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(key); }
    } unregister{m_services.Events, key};
    // The offer id travels with the purchase as a property, which ties the bought product to this
    // offer.
    std::shared_ptr<UI::UIOperation> operation =
        m_services.PurchaseFlow->BuyShopItem(item, {{OfferBase::PurchasePropertyKey, m_offer->Id()}});
    co_await WaitUntilFinished(operation, m_services.Surroundings);
}

void OfferScreenPresenter::ClaimFreeOffer(OfferShopItemView& item) {
    // Blocked before anything is given: a second press then ends at the InteractionAllowed test in
    // OnBuyShopItem instead of claiming again.
    m_view->SetInteractionAllowed(false);
    const std::shared_ptr<Store::PaymentProduct> product = item.Product();
    // A free claim counts like a bought one, so the caps hold for free offers too; Claim saves.
    m_offer->Claim(m_offer->ProductId());
    m_services.Surroundings->AddFreeOfferGems(product ? product->Gems : 0);
    // Told after the claim and the gems, so the callback sees an offer that is already counted.
    // The product may be null here, since it comes straight from the item.
    if (m_offerClaimed) m_offerClaimed(m_offer, product);
    m_view->BackAfterTween();
}

void OfferScreenPresenter::OnPurchasePending(const std::string& itemId) {
    // The pending id must equal both the loaded product's id and the offer's own. Anything else is
    // logged and left alone, so a foreign purchase is neither cached with this offer's rewards nor
    // closes the screen.
    if (!m_product || itemId != m_product->Id() || itemId != m_offer->ProductId()) {
        Engine::Debug::LogError("itemId " + itemId +
                                " received as pending purchase doesn't match the current offer id  shown by "
                                "GUIOfferScreen, something went wrong!");
        return;
    }
    if (OfferShopItemView* item = m_view->ShopItemView()) item->SetPurchasePending(true);
    const auto offerTemplate = m_offer->Template();
    // The rewards and loyalty points are cached with the product, since they belong to the offer
    // and not to the store item. The entry also keeps the item pending: the poll reads this cache
    // and would otherwise clear the mark set above.
    m_services.PurchaseCache->CacheProduct(itemId, m_product->Type, m_product->Gems,
                                           offerTemplate->OfferProduct.LoyaltyPoints,
                                           offerTemplate->OfferProduct.RewardsData, std::nullopt);
    Forget(ShowPendingPurchaseAdvisorThenClose(), "the pending purchase's advisor");
}

Runtime::Task<void> OfferScreenPresenter::ShowPendingPurchaseAdvisorThenClose() {
    auto self = shared_from_this();
    m_services.Surroundings->SayAdvisor(PENDING_PURCHASE_MESSAGE_KEY, ADVISOR_MESSAGE_DURATION);
    // Leaves the message readable before the view closes. The wait shares the poll's token, so
    // disposing the presenter cancels it as well.
    co_await m_services.Surroundings->Delay(ADVISOR_MESSAGE_DURATION, m_updateCancellation.Token());
    co_await BackAfterTweenAsync();
}

// Keeps the item's pending mark in step with the purchase cache, in both directions: it is set
// when a purchase is cached and cleared when the entry has gone.
Runtime::Task<void> OfferScreenPresenter::UpdateAsync(Runtime::CancellationToken token) {
    std::weak_ptr<OfferScreenPresenter> weak = weak_from_this();
    while (!token.IsCancellationRequested()) {
        // The presenter is locked for the length of one round. The loop condition reads just the
        // token, which lives in the coroutine, so it stays valid when the presenter is gone.
        auto self = weak.lock();
        if (!self) co_return;
        if (OfferShopItemView* item = m_view->ShopItemView()) {
            item->SetPurchasePending(m_services.PurchaseCache->ContainsCachedPurchase(item->ItemId()));
        }
        // Copied before the strong pointer is released, because members must not be touched after
        // that. Holding `self` across the delay would let the poll keep its own presenter alive
        // until it is cancelled.
        auto surroundings = m_services.Surroundings;
        self.reset();
        co_await surroundings->Delay(PENDING_PURCHASE_CHECK_INTERVAL, token);
    }
}

// Starts work that nobody waits for. The task and its name are passed by value into the inner
// coroutine, so they outlive this call. Cancellation is a normal end and stays silent, while other
// standard exceptions are logged.
void OfferScreenPresenter::Forget(Runtime::Task<void> task, const char* what) {
    struct Logged {
        static Runtime::Task<void> Run(Runtime::Task<void> task, std::string what) {
            try {
                co_await task;
            } catch (const Runtime::OperationCanceledException&) {
            } catch (const std::exception& error) {
                Engine::Debug::LogError("[OfferScreenPresenter] " + what + " failed: " + error.what());
            }
        }
    };
    Runtime::Task<void> logged = Logged::Run(std::move(task), what);
    (void)logged;
}

// Holds the presenter while the view animates out, as callers such as the success callback keep no
// pointer of their own during the wait.
Runtime::Task<void> OfferScreenPresenter::BackAfterTweenAsync() {
    auto self = shared_from_this();
    co_await m_view->BackAfterTweenAsync();
}

Runtime::Task<void> OfferScreenPresenter::ShowAsync(bool isMultiPopupMode) {
    return m_view->ShowAsync(isMultiPopupMode);
}

Runtime::Task<void> OfferScreenPresenter::WaitUntilClosedAsync() { return m_view->WaitUntilClosedAsync(); }

// May be called repeatedly; later calls do nothing. It also copes with a presenter that was not
// started: the pin and the bars are released by flag.
void OfferScreenPresenter::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    // Matches the constructor's check: in reward mode there may be no purchase flow to dispose of,
    // and no offer was pinned.
    if (m_mode == OfferScreenMode::ShowOffer) {
        if (m_pinned) m_services.Controller->UnpinOffer(*m_offer);
        m_pinned = false;
        m_services.PurchaseFlow->Dispose();
    }
    m_services.Surroundings->HideAdvisor();
    if (m_gemsBarRequested) m_services.Surroundings->ReleaseGemsBar(m_view->ViewObject());
    if (m_foodBarRequested) m_services.Surroundings->ReleaseFoodBar(m_view->ViewObject());
    m_updateCancellation.Cancel();
    m_viewClosed.Disconnect();
}

}  // namespace Brask::Tezra::Offers
