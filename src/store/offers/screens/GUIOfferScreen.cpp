/*
 * Runs the older full-screen popup that sells a single offer, from the card with the buy button to
 * the reward panel and the closing report. Init resolves the services, hooks the purchase flow,
 * pins the offer and builds the card and the content. A click on the card stores the purchase
 * intent, then goes through OnBuyShopItem to the Purchase coroutine, while the flow's success
 * signal closes the screen. What Init takes (pin, bars, success listener) is tracked in members
 * and given back in TearDown, so a new resource needs its counterpart there.
 */
#include "store/offers/screens/GUIOfferScreen.h"

#include <exception>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/offers/screens/OfferWidgets.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

namespace {

// Puts a fresh clone at its parent's origin, unrotated and at scale 1, whatever pose its template
// has.
void GUIOfferScreenResetPose(Engine::Transform* transform) {
    transform->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

}  // namespace

// ---- the offer item ----

void GUIOfferItemSetup::Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<Offer> offer,
                             std::shared_ptr<UI::UIInteractionLayer> layer, Shop::GUIShopItem::BuyDelegate buy,
                             bool isPendingPurchase) {
    // Both arguments are checked before anything is cloned, so a failed call leaves no half-made
    // card behind.
    if (!offer || !offer->Template()) throw Runtime::ArgumentNullException("offer");
    if (!product) throw Runtime::ArgumentNullException("product");
    const OfferTemplate& offerTemplate = *offer->Template();
    if (m_itemTemplate) {
        Engine::GameObject* made = Engine::Object::Instantiate(m_itemTemplate.Get(), Transform());
        made->SetActive(true);
        GUIOfferScreenResetPose(made->Transform());
        m_offerItem = made->GetComponent<Shop::GUIShopItem>();
    }
    if (Shop::GUIShopItem* item = m_offerItem.Get()) {
        item->Init(product, std::move(layer), isPendingPurchase, nullptr);
        // The intent names what the payment controller is to claim once the store delivers.
        item->BuyClicked = [offer, product, buy = std::move(buy)](Shop::GUIShopItem& card) {
            // Stored before the buy delegate is called, so the intent is already in place when the
            // purchase starts. Without a delegate the click yields an operation that is already
            // finished.
            OfferPurchaseIntent::StoreIntent(offer->Id(), offer->Id(), product->Id());
            return buy ? buy(card) : std::shared_ptr<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        };
        // An unset override counts as off. When it is on, the label's object is hidden, but the
        // time-left view below is still attached to it and initialised.
        if (offerTemplate.OverrideForCustomFormat.value_or(false)) {
            item->DisablePigsInPopup();
            item->DisableGemsInPopup();
            if (m_timeLeftLabel) m_timeLeftLabel->GameObject()->SetActive(false);
        }
        // The cast drops the fraction: a value of 49.9 is passed on as 49. An unset, zero or
        // negative value leaves the discount alone.
        if (offerTemplate.OfferValue && *offerTemplate.OfferValue > 0.0f)
            item->ActivateDiscount(static_cast<int32_t>(*offerTemplate.OfferValue));
    }
    if (m_timeLeftLabel) {
        // A view already on the label is reused and one is added only when there is none. It gets
        // its label before Init.
        m_timeLeft = m_timeLeftLabel->GameObject()->GetComponent<OfferTimeLeftView>();
        if (!m_timeLeft) m_timeLeft = m_timeLeftLabel->GameObject()->AddComponent<OfferTimeLeftView>();
        m_timeLeft->m_offerTimeLeftLabel = m_timeLeftLabel;
        m_timeLeft->Init(*offer);
    }
}

// ---- the screen ----

void GUIOfferScreen::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                          UI::FullScreenPopupStack& popupStack) {
    auto offerContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!offerContext) throw Runtime::InvalidCastException("The offer screen needs its own init context");
    if (!offerContext->Offer || !offerContext->Offer->Template()) throw Runtime::ArgumentNullException("offer");
    // Services set on the screen beforehand win; the located ones are taken only when there is no
    // controller yet. The shop services are replaced in the same step, ahead of the base's Init.
    if (!m_offerServices.Controller)
        if (auto located = ::ServiceLocator<OlderOfferScreenServices>::Service(); located && located->SingleOffer) {
            m_offerServices = located->SingleOffer();
            if (located->Shop) SetServices(located->Shop());
        }
    // Later code uses the controller and the surroundings without testing them, so a missing one
    // has to stop the set-up here.
    if (!m_offerServices.Controller) throw Runtime::ArgumentNullException("offerController");
    if (!m_offerServices.Surroundings) throw Runtime::ArgumentNullException("surroundings");
    // The base has to be initialised before the success listener is added below, or its own
    // handler would no longer come first.
    Shop::GUIShopBase::Init(context, popupStack);
    Engine::Ref<GUIOfferScreen> self(this);
    if (auto flow = PurchaseFlow()) {
        flow->OnPurchasePending = [self](const std::string& itemId) {
            if (self) self->OnPurchasePending(itemId);
        };
        // After the base's own handler: the screen closes with the layer waiting for it.
        m_successListener = flow->OnPurchaseSuccess.Add([self](const std::shared_ptr<Store::PaymentProduct>&) {
            if (!self) return;
            std::shared_ptr<UI::UIOperation> closing = self->BackAfterTween();
            auto coordinator = self->GetUICoordinator();
            if (coordinator && self->GetInteractionLayer() && closing)
                coordinator->TrackOperation(*self->GetInteractionLayer(), closing);
        });
    }
    m_offer = offerContext->Offer;
    m_analyticsOfferOrigin = offerContext->AnalyticsOfferOrigin;
    m_entryPoint = offerContext->EntryPointType;
    SendOpenScreenAnalyticsEvent({}, "");
    const OfferTemplate& offerTemplate = *m_offer->Template();
    // The flag pairs this pin with one UnpinOffer in TearDown. A set-up that throws earlier leaves
    // it false, and nothing is unpinned.
    m_offerServices.Controller->PinOffer(*m_offer);
    m_pinned = true;

    // Without a payment controller, or when it has no such product, m_product stays empty: no card
    // is set up and the label for missing items is shown further down.
    if (m_offerServices.Payments)
        m_product =
            m_offerServices.Payments->GetProduct(offerTemplate.ProductId(), Configuration::ProductDisplayGroup::Offer);
    if (m_product) {
        // The art, gem amount and food shop mark are written before the card's Init receives the
        // product. A template gem amount of 0 keeps the amount the product already has.
        m_product->ArtId = offerTemplate.ArtId;
        if (offerTemplate.PrimaryGemAmount() > 0)
            m_product->SetGemAmountFromBaseAmount(offerTemplate.PrimaryGemAmount());
        m_product->FromFoodShop = false;
        const auto& cache = ShopServices().PurchaseCache;
        // Without a purchase cache the product counts as not pending.
        const bool pending = cache && cache->ContainsCachedPurchase(m_product->Id());
        if (m_offerItemSetup)
            m_offerItemSetup->Init(
                m_product, m_offer, GetInteractionLayer(),
                [self](Shop::GUIShopItem& item) -> std::shared_ptr<UI::UIOperation> {
                    if (!self) return std::make_shared<UI::FinishedOperation>();
                    return self->OnBuyShopItem(item);
                },
                pending);
    }

    // A layout type without a template of its own shows the default content.
    GUIFeatureOfferContent* chosen = nullptr;
    // The loop does not stop at a match, so with two usable entries of the same layout type the
    // later one is chosen. Entries without a template are passed over.
    for (const auto& entry : m_contentTemplates)
        if (entry.LayoutType == offerTemplate.OfferContentLayoutType && entry.Template) chosen = entry.Template.Get();
    if (chosen == nullptr)
        for (const auto& entry : m_contentTemplates)
            if (entry.LayoutType == OfferContentLayoutType::Default && entry.Template) chosen = entry.Template.Get();
    if (chosen != nullptr) {
        Engine::GameObject* made =
            Engine::Object::Instantiate(chosen->GameObject(), m_contentParent ? m_contentParent.Get() : Transform());
        GUIOfferScreenResetPose(made->Transform());
        made->SetActive(true);
        m_content = made->GetComponent<GUIFeatureOfferContent>();
        if (m_content) {
            // The layouts are not among the panel's scene fields, so they are handed over here,
            // and like the services they must be there before Init.
            m_content->m_layouts = chosen->m_layouts;
            m_content->SetServices(m_offerServices.Content);
            m_content->Init(m_offer);
        }
    }

    if (ShopServices().EventManager) ShopServices().EventManager->Send(OfferWasShownEventArgs{m_offer->Id()});
    // Each bar's flag is set right after its request, and TearDown releases just the bars whose
    // flag is set.
    m_offerServices.Surroundings->RequestGemsBar(GameObject());
    m_gemsBar = true;
    if (m_offerServices.Surroundings->IsFoodOffer(*m_offer)) {
        m_offerServices.Surroundings->RequestFoodBar(GameObject());
        m_foodBar = true;
    }
    if (m_backgroundSprite) {
        const OfferColor& tint = offerTemplate.BackgroundColorTint;
        m_backgroundSprite->SetColor(Engine::Color{tint.r, tint.g, tint.b, tint.a});
    }
    if (!offerTemplate.AdvisorText.empty())
        m_offerServices.Surroundings->SayAdvisor(offerTemplate.AdvisorText, std::nullopt);
    // The label shows only when there is no product. Its text is replaced on Android and iPhone;
    // on another platform, or without localization, it keeps the text it has.
    if (m_noShopItemsLabel) {
        m_noShopItemsLabel->GameObject()->SetActive(!m_product);
        const Engine::RuntimePlatform platform = ShopServices().Platform;
        const char* key = platform == Engine::RuntimePlatform::Android        ? NO_ITEMS_ANDROID_KEY
                          : platform == Engine::RuntimePlatform::IPhonePlayer ? NO_ITEMS_IOS_KEY
                                                                              : nullptr;
        if (!m_product && key != nullptr && ShopServices().Localization)
            m_noShopItemsLabel->SetText(ShopServices().Localization->Get(key));
    }
    // Comes last because OnBuyShopItem turns clicks away while interaction is not allowed, so no
    // purchase starts on a half-built screen.
    SetInteractionAllowed(true);
}

Runtime::Task<void> GUIOfferScreen::ShowAsync(bool isMultiPopupMode) {
    // The screen's own backdrop and collider are switched off in multi-popup mode, and this
    // happens before the base starts showing the screen.
    if (m_backgroundVignette) m_backgroundVignette->SetActive(!isMultiPopupMode);
    if (m_backgroundCollider) m_backgroundCollider->SetActive(!isMultiPopupMode);
    if (isMultiPopupMode && m_content) m_content->DisableRewardArtColliders();
    Engine::Ref<GUIOfferScreen> self(this);
    co_await Shop::GUIShopBase::ShowAsync();
}

// Starts Purchase without waiting for it; the caller follows the returned operation instead. A
// refused click gets an operation that is already finished, so the caller never has to handle
// null.
std::shared_ptr<UI::UIOperation> GUIOfferScreen::OnBuyShopItem(Shop::GUIShopItem& item) {
    if (!InteractionAllowed()) return std::make_shared<UI::FinishedOperation>();
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> purchase = Purchase(item, operation);
    (void)purchase;
    return operation;
}

// The operation is taken by value so that the coroutine keeps it alive across its wait. The item
// is a plain reference and is used only before that wait. Afterwards only locals are touched,
// since a successful purchase closes the screen meanwhile; keep both rules when adding steps.
Runtime::Task<void> GUIOfferScreen::Purchase(Shop::GUIShopItem& item, std::shared_ptr<UI::AsyncOperation> operation) {
    Engine::Ref<GUIOfferScreen> self(this);
    auto surroundings = m_offerServices.Surroundings;
    // A food offer needs an online profile. Without one the advisor speaks and the operation is
    // finished at once, before anything has been changed or registered, so there is nothing to
    // undo.
    if (surroundings->IsFoodOffer(*m_offer) && !surroundings->HasOnlineProfile()) {
        surroundings->SayAdvisor("Player-Setup-Name-Advisor2", 4.0f);
        operation->MarkAsFinished();
        co_return;
    }
    surroundings->SetHatchlingFoodVisualUpdates(false);
    auto events = ShopServices().EventManager;
    auto flow = PurchaseFlow();
    if (!events || !flow) {
        operation->MarkAsFinished();
        co_return;
    }
    // Only a completed purchase of this offer's own product is its claim: a pending delivery of
    // another product completing meanwhile is not.
    const std::string productId = m_offer->Template()->ProductId();
    // Registered before BuyShopItem, so that a completion sent while that call is still running is
    // not missed.
    auto key = events->RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
        std::function<void(const Billing::HardCurrencyPurchaseCompletedEvent&)>(
            [self, productId](const Billing::HardCurrencyPurchaseCompletedEvent& completed) {
                if (!self || !completed.Successful || completed.Product.Id() != productId) return;
                // The product is copied out of the event, so listeners may keep it after the event
                // is gone.
                self->OfferClaimed.Raise(self->m_offer, std::make_shared<Store::PaymentProduct>(completed.Product));
            }));
    try {
        flow->BuyShopItem(item, operation, std::nullopt);
        // A purchase can finish inside BuyShopItem itself; then there is nothing to wait for.
        // Otherwise the listener turns the operation's end into a task the coroutine can await.
        if (!operation->HasFinished()) {
            Runtime::TaskCompletionSource<bool> finished;
            operation->AddListener([finished]() mutable { finished.TrySetResult(true); });
            co_await finished.Task();
        }
    } catch (...) {
        // The handler is removed on failure as well as on success. One left over from a failed try
        // would make the next completed purchase raise OfferClaimed twice.
        events->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(key);
        throw;
    }
    events->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(key);
}

void GUIOfferScreen::OnPurchasePending(const std::string& itemId) {
    Shop::GUIShopItem* item = m_offerItemSetup ? m_offerItemSetup->OfferItem() : nullptr;
    // The id must match both the card and the offer's product. The null test comes first because
    // the card may never have been made, for example when no product was found. On a mismatch the
    // card stays as it is.
    if (item == nullptr || item->ItemId() != itemId || m_offer->Template()->ProductId() != itemId) {
        Engine::Debug::LogError("itemId " + itemId +
                                " received as pending purchase doesn't match the current offer id  shown by "
                                "GUIOfferScreen, something went wrong!");
        return;
    }
    const OfferTemplate& offerTemplate = *m_offer->Template();
    SetShopItemAsPending(*item, offerTemplate.LoyaltyPoints(), offerTemplate.RewardsData(), std::nullopt);
}

std::shared_ptr<UI::UIOperation> GUIOfferScreen::BackAfterTween() {
    // Listeners are told before the base begins to close the screen. A successful purchase also
    // arrives here, through the listener added in Init.
    m_onClose.Raise(this);
    return Shop::GUIShopBase::BackAfterTween();
}

void GUIOfferScreen::Hide() {
    // The popup stack hides the screen it makes: only an open screen's hiding is its closing.
    const bool wasOpen = IsOpen();
    Shop::GUIShopBase::Hide();
    if (wasOpen) ReportClosed();
}

void GUIOfferScreen::ReportClosed() {
    // One closing event at most per screen: an open screen reports from Hide, and the later call
    // from TearDown then returns here. The flag is set before sending, so a handler that hides the
    // screen again cannot cause a second event.
    if (m_closeReported) return;
    m_closeReported = true;
    if (auto events = ShopServices().EventManager)
        events->Send(UI::PopupClosedEvent(ToString(m_entryPoint), m_offer ? m_offer->Id() : std::string(), "",
                                          m_analyticsOfferOrigin));
}

void GUIOfferScreen::TearDown() {
    // Closed without having been shown.
    ReportClosed();
    if (m_pinned && m_offerServices.Controller && m_offer) m_offerServices.Controller->UnpinOffer(*m_offer);
    m_pinned = false;
    // The surroundings are used untested here because the flags are set only after Init has made
    // sure they exist. Clearing each flag keeps a repeated teardown from releasing a bar twice.
    if (m_gemsBar) m_offerServices.Surroundings->ReleaseGemsBar(GameObject());
    m_gemsBar = false;
    if (m_foodBar) m_offerServices.Surroundings->ReleaseFoodBar(GameObject());
    m_foodBar = false;
    // Disconnected before the base is torn down, so a late purchase success no longer tries to
    // close this screen.
    m_successListener.Disconnect();
    Shop::GUIShopBase::TearDown();
}

}  // namespace Brask::Tezra::Offers
