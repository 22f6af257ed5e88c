/*
 * Runs a store screen from opening to teardown. Init fills the missing services, filters the
 * catalogue, wires the purchase flow and builds the cards through CreateShopItems. Purchase
 * results return through the flow's callbacks to OnSuccess and OnFail, which ask the popup finder
 * whether this screen is topmost. Step polls the delayed-purchase cache and marks the cards in
 * m_shopItems, a list copied again from the layout after a rebuild or refresh. Closing passes
 * through BackAfterTween, which announces it, and TearDown unhooks the callbacks and disposes the
 * flow.
 */
#include "store/shop/GUIShopBase.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PaymentController.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUIShopItemFactory.h"
#include "store/shop/IGUIShopItem.h"
#include "store/shop/SubscriptionCollectHandler.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Shop {

namespace {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
constexpr const char* ADVISOR_CHARACTER = "DarEzid";

template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

}  // namespace

// ---- topmost shop ----

FocusedShopPopupFinder::FocusedShopPopupFinder(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}

GUIShopBase* FocusedShopPopupFinder::GetHighestShopPopup() {
    UI::IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    return stack ? stack->Find<GUIShopBase>() : nullptr;
}

bool FocusedShopPopupFinder::IsHighestShopPopup(const GUIShopBase* shop) {
    // The null test matters when no shop is open: the lookup then gives null too, and a null shop
    // would count as topmost.
    return shop != nullptr && GetHighestShopPopup() == shop;
}

// ---- catalogue ----

PaymentControllerCatalogue::PaymentControllerCatalogue(std::shared_ptr<Payment::PaymentController> paymentController)
    : m_paymentController(std::move(paymentController)) {
    // Checked once here so that the forwarding methods below can dereference the controller
    // without a test.
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
}

void PaymentControllerCatalogue::ApplyProductFilter() { m_paymentController->ApplyProductFilter(); }

ProductList PaymentControllerCatalogue::GetProducts(
    Configuration::ProductDisplayGroup displayGroup,
    const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes) {
    return m_paymentController->GetProducts(displayGroup, iapTypes);
}

ProductList PaymentControllerCatalogue::GetProductsInPriceOrder(
    Configuration::ProductDisplayGroup displayGroup,
    const std::optional<std::vector<Configuration::TEZRAIAPType>>& iapTypes,
    const std::optional<std::vector<std::string>>& userPurchases) {
    return m_paymentController->GetProductsInPriceOrder(displayGroup, iapTypes, userPurchases);
}

ProductPtr PaymentControllerCatalogue::GetProduct(const std::string& productId,
                                                  std::optional<Configuration::ProductDisplayGroup> groupFilter) {
    return m_paymentController->GetProduct(productId, groupFilter);
}

Runtime::EventSource<>& PaymentControllerCatalogue::ProductFilterChanged() {
    return m_paymentController->ProductFilterChanged();
}

// ---- failed purchase ----

void GUIPurchaseConfirmation::SendFailedConfirmation() {
    auto factory = m_advisor ? m_advisor : Located<StartScreen::IAdvisoryBirdPresenterFactory>();
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor = factory ? factory->Create() : nullptr;
    if (!advisor) return;
    // The coroutine takes the presenter by value, so its frame keeps the presenter alive until
    // Hide.
    StartCoroutine(ShowFailed(std::move(advisor)));
}

Engine::Routine GUIPurchaseConfirmation::ShowFailed(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor) {
    // The infinite duration leaves the end of the message to the Hide below, so
    // m_advisorShowDuration alone decides how long it stays.
    advisor->Show(FAILED_MESSAGE_KEY, std::numeric_limits<float>::infinity(), StartScreen::AdvisorSide::Right,
                  ADVISOR_CHARACTER, std::nullopt);
    co_yield Engine::WaitForSecondsRealtime(m_advisorShowDuration);
    advisor->Hide();
}

// ---- shop base ----

void GUIShopBase::TakeServices() {
    // Only empty slots are filled, so whatever SetServices supplied stays in place. Most services
    // may remain null and are tested where they are used; Init insists on the catalogue.
    if (!m_services.Catalogue) {
        if (auto controller = Located<Payment::PaymentController>())
            m_services.Catalogue = std::make_shared<PaymentControllerCatalogue>(controller);
    }
    if (!m_services.PurchaseCache)
        m_services.PurchaseCache = Located<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache>();
    if (!m_services.PurchaseHistory) m_services.PurchaseHistory = Located<IPurchaseHistoryService>();
    if (!m_services.RewardFactory) m_services.RewardFactory = Located<Rewards::IRewardFactory>();
    if (!m_services.Subscriptions) m_services.Subscriptions = Located<Player::Ports::ISubscriptionController>();
    if (!m_services.SubscriptionCollectHandler) {
        auto rewards = Located<Rewards::IRewardSystem>();
        // Reads the slot filled just above, so Subscriptions has to be taken before this block.
        // The handler then shares the screen's own subscription controller.
        auto subscriptions = m_services.Subscriptions;
        if (rewards && subscriptions)
            m_services.SubscriptionCollectHandler =
                std::make_shared<Shops::Gems::Subscription::SubscriptionCollectHandler>(rewards, subscriptions);
    }
    // This slot is never left empty, which OnSuccess, OnFail and the filter handler rely on when
    // they call the finder without a null test.
    if (!m_services.FocusedShopPopupFinder)
        m_services.FocusedShopPopupFinder = std::make_shared<FocusedShopPopupFinder>(Located<UI::IUICore>());
    if (!m_services.CreatePurchaseFlow)
        m_services.CreatePurchaseFlow = [] { return Payment::PurchaseFlowFactory::Create(); };
    if (!m_services.CreateItemFactory) {
        m_services.CreateItemFactory = [](GUIShopBase& shop) -> std::shared_ptr<IShopItemFactory> {
            // Evaluated when cards are built, so Init must have stored m_purchaseFlow by then. The
            // buy callback holds a shared pointer and keeps the flow object alive for as long as
            // the callback exists.
            std::shared_ptr<Payment::PurchaseFlow> flow = shop.PurchaseFlow();
            Engine::Ref<GUIShopBase> self(&shop);
            return std::make_shared<GUIShopItemFactory>(
                shop.GetInteractionLayer(), shop.ShopServices().PurchaseCache,
                [flow](GUIShopItem& card) { return flow->BuyShopItem(card); },
                [self](GUIShopItem& card) -> Runtime::Task<void> {
                    // A collect request that arrives after the screen has gone ends as a completed
                    // task instead of touching the screen.
                    if (!self) return Runtime::CompletedTask();
                    return self->CollectSubscription(card);
                });
        };
    }
    if (!m_services.EventManager) m_services.EventManager = Located<GameStates::IEventManager>();
    if (!m_services.Advisor) m_services.Advisor = Located<StartScreen::IAdvisoryBirdPresenterFactory>();
    if (!m_services.Localization)
        m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

void GUIShopBase::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                       UI::FullScreenPopupStack& popupStack) {
    // A null context or one of another type fails here, before any service is taken or the popup
    // is initialised.
    auto shopContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!shopContext) throw Runtime::InvalidCastException("The shop screen needs a GUIShopBase::InitContext.");
    TakeServices();
    if (!m_services.Catalogue)
        throw Runtime::InvalidOperationException("The shop screen needs the payment controller.");
    // Applied before the screen subscribes to ProductFilterChanged, so a change raised by this
    // call does not build cards early; they are built at the end of Init.
    m_services.Catalogue->ApplyProductFilter();
    // Cleared so that a repeated Init does not pile up ids. The list decides whether a purchase is
    // the first of its product and is passed to the price-ordered catalogue queries.
    m_userPurchases.clear();
    if (m_services.PurchaseHistory) {
        for (const auto& [productId, dates] : m_services.PurchaseHistory->GetAllBillingPurchases())
            m_userPurchases.push_back(productId);
    }
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_purchaseFlow = m_services.CreatePurchaseFlow();
    if (!m_purchaseFlow) throw Runtime::InvalidOperationException("The shop screen has no purchase flow.");
    // The component lives with the screen, which disposes the flow at its teardown.
    m_purchaseFlow->Init(GetInteractionLayer(),
                         std::shared_ptr<Payment::IGUIPurchaseConfirmation>(m_purchaseConfirmation.Get(),
                                                                            [](Payment::IGUIPurchaseConfirmation*) {}));
    if (BackButton() != nullptr) {
        Engine::Ref<GUIShopBase> self(this);
        BackButton()->SetClickDelegate(GetInteractionLayer(), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->CloseShop();
        });
    }
    // Must be set before CreateShopItems, which reads the entry point from it. Until then Step
    // returns at once, so an early Update does nothing.
    m_context = shopContext;
    if (m_services.EventManager) m_services.EventManager->Send(Payment::GUIShoppingScreenEventArgs{true, false});
    Engine::Ref<GUIShopBase> self(this);
    m_filterChanged = m_services.Catalogue->ProductFilterChanged().Subscribe([self] {
        if (self) self->OnPaymentControllerProductFilterChanged();
    });
    m_purchaseFlow->OnPurchaseSuccess = [self](const ProductPtr& product) {
        if (self) self->OnSuccess(product);
    };
    m_purchaseFlow->OnPurchaseFail = [self](const ProductPtr& product) {
        if (self) self->OnFail(product);
    };
    // Comes last because the default card factory needs the purchase flow and the layout needs the
    // context, both stored above.
    CreateShopItems();
}

void GUIShopBase::OnSuccess(const ProductPtr& product) {
    if (!product) return;
    // Looked up before the id is added below, otherwise no purchase would ever count as the first.
    // With a history of only A, buying B gives true, and buying B again gives false.
    const bool firstTime =
        std::find(m_userPurchases.begin(), m_userPurchases.end(), product->Id()) == m_userPurchases.end();
    m_userPurchases.push_back(product->Id());
    if (m_services.FocusedShopPopupFinder->IsHighestShopPopup(this)) {
        OnPurchaseDone(product, true, firstTime);
    } else {
        RefreshShopAfterPurchase(product);
    }
}

void GUIShopBase::OnFail(const ProductPtr& product) {
    // A covered shop ignores the failure: nothing was bought, so it has no purchase to refresh
    // for.
    if (m_services.FocusedShopPopupFinder->IsHighestShopPopup(this)) OnPurchaseDone(product, false, false);
}

void GUIShopBase::OnPaymentControllerProductFilterChanged() {
    // A covered shop keeps its present cards when the filter changes.
    if (m_services.FocusedShopPopupFinder->IsHighestShopPopup(this)) CreateShopItems();
}

ProductPtr GUIShopBase::GetProductToFocus() {
    // Takes the first gem purchase in the order of GetProducts, which need not be the first one in
    // the price-ordered list on screen. Null means no product is focused.
    for (const ProductPtr& product : m_services.Catalogue->GetProducts(GetDisplayGroup(), GetIAPType())) {
        if (product->Type == Configuration::TEZRAIAPType::GemsPurchase) return product;
    }
    return nullptr;
}

ProductList GUIShopBase::GetShopProducts() {
    ProductList products =
        m_services.Catalogue->GetProductsInPriceOrder(GetDisplayGroup(), GetIAPType(), m_userPurchases);
    ProductList extra = GetAgeCheckExtraProducts();
    // The extras go behind the regular products without being merged by price, so each part keeps
    // its own order. The joined size is what FindCorrectLayout matches against the slots.
    products.insert(products.end(), extra.begin(), extra.end());
    return products;
}

ProductList GUIShopBase::GetAgeCheckExtraProducts() {
    // The kind list is a plain vector here, so an empty one reaches the catalogue as a list that
    // is present but empty, unlike the missing list of GetIAPType, which means every kind.
    return m_services.Catalogue->GetProductsInPriceOrder(GetDisplayGroup(), GetAgeCheckExtraIAPType(), m_userPurchases);
}

void GUIShopBase::CreateShopItems() {
    ProductPtr focus = GetProductToFocus();
    ProductList products = GetShopProducts();
    if (m_noShopItemsLabel) {
        m_noShopItemsLabel->GameObject()->SetActive(products.empty());
        if (products.empty() && m_services.Localization) {
            // On any other platform the label is shown with the text it already has.
            if (m_services.Platform == Engine::RuntimePlatform::Android)
                m_noShopItemsLabel->SetText(m_services.Localization->Get(NO_ITEMS_ANDROID_KEY));
            else if (m_services.Platform == Engine::RuntimePlatform::IPhonePlayer)
                m_noShopItemsLabel->SetText(m_services.Localization->Get(NO_ITEMS_IOS_KEY));
        }
    }
    // Sets the current layout that the next line reads, so it has to run first.
    FindCorrectLayout(products);
    ShopItemLayout* layout = CurrentLayout();
    if (layout == nullptr) {
        // No layout fits the product count. Clearing the list stops ShopItems from handing out
        // cards of the previous layout.
        m_shopItems.clear();
        return;
    }
    std::shared_ptr<IShopItemFactory> factory = m_services.CreateItemFactory(*this);
    layout->Init(products, *factory, m_services.Subscriptions, m_context->EntryPointType,
                 focus ? focus->Id() : std::string(), ShopItemLayout::PlayerView{});
    // A copy of the layout's list, which Step and RefreshSubscriptionsState work on; it has to be
    // taken again whenever the layout changes its cards.
    m_shopItems = layout->ShopItems();
}

void GUIShopBase::FindCorrectLayout(const ProductList& products) {
    SetCurrentLayout(nullptr);
    for (const Engine::Ref<ShopItemLayout>& layout : m_layouts) {
        if (!layout) continue;
        // The match is exact: five products need a layout with five slots, and layouts of four or
        // six are switched off. Slot counts should differ between layouts, since two matches would
        // both stay active and the later one would become current.
        const bool fits = layout->LayoutSlots() == static_cast<int32_t>(products.size());
        layout->GameObject()->SetActive(fits);
        if (fits) SetCurrentLayout(layout.Get());
    }
}

void GUIShopBase::Update() { Step(); }

void GUIShopBase::Step() {
    if (!m_context) return;
    // Unscaled time keeps the poll running while game time is slowed or stopped. The timer starts
    // at zero, so the first check comes on the first frame with a positive delta.
    m_pendingPurchaseCheckTimer -= Engine::Time::UnscaledDeltaTime();
    if (m_pendingPurchaseCheckTimer >= 0.0f) return;
    if (CurrentLayout() != nullptr && m_services.PurchaseCache) {
        for (const auto& item : m_shopItems) {
            // Writes the state both ways, so a card loses its pending mark once its id has left
            // the cache.
            if (item) item->SetPurchasePending(m_services.PurchaseCache->ContainsCachedPurchase(item->ItemId()));
        }
    }
    // A scene value of 3 polls every three seconds, while 0.2 is raised to 1. The timer is set
    // afresh, so time overshot in the last frame is dropped.
    m_pendingPurchaseCheckTimer = std::max(m_pendingPurchasesCheckInterval, MINIMUM_PENDING_CHECK_INTERVAL);
}

void GUIShopBase::SendOpenScreenAnalyticsEvent(std::vector<ProductAnalyticsData> products,
                                               std::string activeBundleInfo) {
    // Before Init there is no context to take the entry point from, so nothing is sent.
    if (!m_services.EventManager || !m_context) return;
    ShopScreenLifecycleEventArgs args;
    args.EntryPoint = m_context->EntryPointType;
    args.Context = m_context->AnalyticsContext;
    args.Exiting = false;
    args.Products = std::move(products);
    args.ActiveBundleInfo = std::move(activeBundleInfo);
    m_services.EventManager->Send(args);
}

void GUIShopBase::SetShopItemAsPending(IGUIShopItem& item, int32_t loyaltyPoints,
                                       std::optional<std::vector<Configuration::RewardDictionary>> rewardData,
                                       std::optional<std::string> offerSetId) {
    // Marks the card at once instead of at the next poll. The cache entry written below is what
    // preserves the mark, because Step overwrites it from the cache.
    item.SetPurchasePending(true);
    ProductPtr product = item.Product();
    if (m_services.PurchaseCache && product) {
        m_services.PurchaseCache->CacheProduct(item.ItemId(), product->Type, product->Gems, loyaltyPoints,
                                               std::move(rewardData), std::move(offerSetId));
    }
    StartCoroutine(TellPendingAndClose());
}

Engine::Routine GUIShopBase::TellPendingAndClose() {
    // Tracked on the interaction layer for the whole message and finished before Close tracks its
    // own operation there.
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), operation);
    // Kept in a member so that TearDown can hide the message if the screen goes away during the
    // wait.
    if (m_services.Advisor) m_advisorShown = m_services.Advisor->Create();
    if (m_advisorShown) {
        m_advisorShown->Show(PENDING_PURCHASE_MESSAGE_KEY, ADVISOR_MESSAGE_DURATION, StartScreen::AdvisorSide::Right,
                             ADVISOR_CHARACTER, std::nullopt);
    }
    co_yield Engine::WaitForSeconds(ADVISOR_MESSAGE_DURATION);
    operation->MarkAsFinished();
    Close();
}

bool GUIShopBase::TrySetShopItemFromListAsPending(const std::vector<std::shared_ptr<IGUIShopItem>>& items,
                                                  const std::string& itemId) {
    for (const auto& item : items) {
        // Only the first card with the id is handled; the search stops there.
        if (!item || item->ItemId() != itemId) continue;
        ProductPtr product = item->Product();
        std::optional<std::vector<Configuration::RewardDictionary>> rewards;
        if (product && product->RewardsData) rewards = *product->RewardsData;
        // A card without a product is still marked and starts the closing, with zero points and no
        // rewards.
        SetShopItemAsPending(*item, product ? product->LoyaltyPoints : 0, std::move(rewards), std::nullopt);
        return true;
    }
    return false;
}

Runtime::Task<void> GUIShopBase::CollectSubscription(GUIShopItem& item) {
    ProductPtr product = item.Product();
    // Without a product, handler or reward factory the task completes and nothing is collected.
    if (!product || !m_services.SubscriptionCollectHandler || !m_services.RewardFactory)
        return Runtime::CompletedTask();
    Rewards::RewardList rewards;
    // A product without subscription reward data still reaches the handler, with an empty reward
    // list.
    if (product->SubscriptionRewardData) {
        rewards = m_services.RewardFactory->CreateRewards({Rewards::ToRewardData(*product->SubscriptionRewardData)},
                                                          RewardSource::DailyShopReward);
    }
    return m_services.SubscriptionCollectHandler->Handle(product->Id(), std::move(rewards));
}

void GUIShopBase::RefreshSubscriptionsState() {
    // A refresh happens only when some subscription is active and the current cards include a
    // subscription product.
    if (!m_services.Subscriptions || !m_services.Subscriptions->IsAnySubscriptionActive()) return;
    ShopItemLayout* layout = CurrentLayout();
    if (layout == nullptr) return;
    const bool hasSubscription = std::any_of(m_shopItems.begin(), m_shopItems.end(), [](const auto& item) {
        return item && item->Product() && item->Product()->Type == Configuration::TEZRAIAPType::Subscription;
    });
    if (!hasSubscription) return;
    // No kind list means every kind: each card keeps its place.
    std::optional<std::vector<Configuration::TEZRAIAPType>> types = GetIAPType();
    if (!types) {
        types.emplace();
        for (const auto& item : m_shopItems) {
            // One entry per card, in order and with repeats: a subscription followed by two gem
            // packs gives three kinds.
            if (item && item->Product()) types->push_back(item->Product()->Type);
        }
    }
    layout->Refresh(*types);
    m_shopItems = layout->ShopItems();
}

std::shared_ptr<UI::UIOperation> GUIShopBase::CloseShop() {
    // The lifecycle event goes out before the shopping-screen event that BackAfterTween sends.
    if (m_services.EventManager && m_context) {
        ShopScreenLifecycleEventArgs args;
        args.EntryPoint = m_context->EntryPointType;
        args.Context = m_context->AnalyticsContext;
        args.Exiting = true;
        m_services.EventManager->Send(args);
    }
    return BackAfterTween();
}

std::shared_ptr<UI::UIOperation> GUIShopBase::BackAfterTween() {
    // CloseShop and Close both pass through here, so this event, the counterpart of the one Init
    // sends on opening, goes out on either route and before the base begins closing.
    if (m_services.EventManager) m_services.EventManager->Send(Payment::GUIShoppingScreenEventArgs{false, false});
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIShopBase::Close() {
    // Skips CloseShop, so no exiting lifecycle event is sent on this route. The caller gets no
    // operation back, which is why it is tracked here, whereas CloseShop returns its operation to
    // the back button.
    std::shared_ptr<UI::UIOperation> closing = BackAfterTween();
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer() && closing)
        coordinator->TrackOperation(*GetInteractionLayer(), closing);
}

void GUIShopBase::TearDown() {
    if (m_advisorShown) {
        m_advisorShown->Hide();
        m_advisorShown.reset();
    }
    m_filterChanged.reset();
    // Null when Init was never run or stopped before making a flow.
    if (m_purchaseFlow) {
        // Both callbacks are cleared before Dispose, so a result raised during disposal cannot
        // reach a screen that is being taken down.
        m_purchaseFlow->OnPurchaseSuccess = nullptr;
        m_purchaseFlow->OnPurchaseFail = nullptr;
        m_purchaseFlow->Dispose();
    }
    UI::GUIFullscreenPopup::TearDown();
}

}  // namespace Brask::Tezra::Shop
