/*
 * Drives the shop screen from opening to closing: it gathers services, picks one of three visual
 * variants, sets up the bundle strip and switches between tabs. Init works in a fixed order, as
 * its later steps use the layer, purchase flow and layout after the base class's Init has run. A
 * finished purchase goes through OnPurchaseDone to the completion object, while a pending one
 * marks its card directly. Many steps share m_screenServices and m_activeVariant, and either may
 * be partly or wholly empty. TearDown undoes what Init attached to the player info bars and the
 * purchase flow.
 */
#include "store/shop/GUIShopScreen.h"

#include <algorithm>
#include <any>
#include <utility>

#include "backend/compliance/ConsentsAdapter.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/ui/widgets/Panel.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseLedger.h"
#include "store/ports/season_pass/SeasonPassAvailability.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/BundleProviderFactory.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/GemShopAnalyticsData.h"
#include "store/shop/GemShopProductList.h"
#include "store/shop/IGUIShopItem.h"
#include "store/shop/LoyaltyTab.h"
#include "store/shop/PinnedDailyDealHandler.h"
#include "store/shop/ProductChoice.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/shop/ShopItemLayout.h"
#include "ui/core/IUICore.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Shop {

namespace {

template <class T>
std::shared_ptr<T> ShopScreenLocated() {
    return ::ServiceLocator<T>::Service();
}

}  // namespace

std::string ToAnalyticsFeatureType(ShopTab tab) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a tab added later. Until it is handled here, such a value reaches the throw below.
    switch (tab) {
        case ShopTab::Shop:
            return "Shop";
        case ShopTab::Loyalty:
            return "ShopBonus";
        case ShopTab::DailyDeals:
            return "ShopDailyDeals";
    }
    throw Runtime::ArgumentOutOfRangeException("tab");
}

GUIShopScreen::GUIShopScreen() = default;
GUIShopScreen::~GUIShopScreen() = default;

// Fills only the slots still empty, so a service set beforehand is kept and a second call replaces
// nothing already found. Where the screen needs a single answer or action from a service, the slot
// is a small callback that holds the service by shared pointer and so keeps it alive. A service
// that is not found leaves its slot empty, which is why code such as GetIAPType tests the slot
// before calling it.
void GUIShopScreen::TakeScreenServices() {
    ScreenServices& s = m_screenServices;
    if (!s.TweakData)
        s.TweakData = ShopScreenLocated<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    if (!s.GemShopConfig)
        s.GemShopConfig = ShopScreenLocated<Commons::Configuration::IConfigurationDataProvider<GemShopConfiguration>>();
    if (!s.LoyaltyProgram) s.LoyaltyProgram = ShopScreenLocated<LoyaltyProgram::LoyaltyProgramController>();
    if (!s.PersonalizedOffersPermitted) {
        if (auto consents = ShopScreenLocated<Commons::Vantor::IConsentsAdapter>())
            s.PersonalizedOffersPermitted = [consents] { return consents->PersonalizedOffersPermitted(); };
    }
    if (!s.SeasonPassPurchasable) {
        if (auto availability = ShopScreenLocated<Store::SeasonPass::ISeasonPassPurchaseAvailability>())
            s.SeasonPassPurchasable = [availability] { return availability->Get(); };
    }
    if (!s.SeasonPassProductId) {
        if (auto pass = ShopScreenLocated<Store::SeasonPass::ISeasonPassPurchase>())
            s.SeasonPassProductId = [pass] { return pass->PremiumPassProductId(); };
    }
    if (!s.ChangeToSeasonPassState) {
        if (auto events = ShopScreenLocated<GameStates::IEventManager>())
            s.ChangeToSeasonPassState = [events] {
                events->Send(::GameStateChangeEventArgs(::Code::System::GameState::SeasonPass, nullptr));
            };
    }
    // Relies on GemShopConfig having been looked up above. Without a configuration the slot stays
    // empty and Init throws.
    if (!s.BundleAmountProvider && s.GemShopConfig)
        s.BundleAmountProvider = std::make_shared<Shops::Gems::Products::GemShopBundleAmountProvider>(s.GemShopConfig);
    // Needs both the factory and the payment controller. With only one of them the slot stays
    // empty, which Init treats as fatal too.
    if (!s.BundleProvider) {
        auto factory = ShopScreenLocated<Shops::Gems::Products::BundleProviderFactory>();
        auto controller = ShopScreenLocated<Payment::PaymentController>();
        if (factory && controller)
            s.BundleProvider = std::make_shared<ShopBundles::BundlePaymentProductProvider>(factory, controller);
    }
    if (!s.PinnedDailyDeal) s.PinnedDailyDeal = ShopScreenLocated<GemShop::PinnedDailyDeal::PinnedDailyDealHandler>();
    if (!s.UICore) s.UICore = ShopScreenLocated<UI::IUICore>();

    GemShopPurchaseCompletion::Services& c = s.Completion;
    if (!c.PurchaseSyncFlag) {
        if (auto controller = ShopScreenLocated<Payment::PaymentController>())
            c.PurchaseSyncFlag = [controller] { return controller->PurchaseSyncFlag(); };
    }
    if (!c.SynchronizeWithCloud) {
        if (auto cloud = ShopScreenLocated<Player::IPlayerDataCloudSync>())
            c.SynchronizeWithCloud = [cloud] { return cloud->SynchronizeWithCloudAsync(); };
    }
    // Comes after UICore is settled, because it narrows that interface to the concrete UI::UICore.
    // Another implementation fails the cast and leaves the callback empty.
    if (!c.EnableUserInput) {
        if (auto core = std::dynamic_pointer_cast<UI::UICore>(s.UICore))
            c.EnableUserInput = [core](bool enable) { core->EnableUserInput(enable); };
    }
    // The UI core's coordinator is preferred and the screen's own is the fallback. Both may be
    // missing this early, so Init asks the screen once more after the base has initialised.
    if (!c.Coordinator && s.UICore) c.Coordinator = s.UICore->Coordinator();
    if (!c.Coordinator) c.Coordinator = GetUICoordinator();
    if (!c.PurchaseCache) c.PurchaseCache = ShopServices().PurchaseCache;
    if (!c.RewardFactory) c.RewardFactory = ShopScreenLocated<Rewards::IRewardFactory>();
    if (!c.RewardSystem) c.RewardSystem = ShopScreenLocated<Rewards::IRewardSystem>();
    if (!c.PurchaseLedger) c.PurchaseLedger = ShopScreenLocated<Core::BillingSystem::DelayedPurchase::PurchaseLedger>();
    if (!c.TweakData) c.TweakData = s.TweakData;
}

void GUIShopScreen::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                         UI::FullScreenPopupStack& popupStack) {
    // A null context fails the cast just as a wrong type does, so both end in the exception before
    // anything on the screen is changed.
    auto shopContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!shopContext) throw Runtime::InvalidCastException("The gem shop needs a GUIShopBase::InitContext.");
    if (auto* panel = GetComponent<Engine::Widgets::Panel>()) m_renderQueue = panel->StartingRenderQueue();
    // Taken ahead of the variant choice, which reads TweakData, and ahead of product queries,
    // since GetShopProducts and GetIAPType read these slots.
    TakeScreenServices();
    if (!m_screenServices.BundleAmountProvider || !m_screenServices.BundleProvider)
        throw Runtime::InvalidOperationException("The gem shop needs its configuration and the bundle chooser.");

    InitializeShopVariants(shopContext->ShowShopOnFullscreen);
    if (m_activeVariant != nullptr) {
        m_activeVariant->InitAsEnabled(ShopTab::Shop);
        SetBackButton(m_activeVariant->BackButton());
    }

    GUIShopBase::Init(context, popupStack);
    // The base took the delayed-purchase cache from the service locator when none was given.
    if (!m_screenServices.Completion.PurchaseCache)
        m_screenServices.Completion.PurchaseCache = ShopServices().PurchaseCache;
    if (!m_screenServices.Completion.Coordinator) m_screenServices.Completion.Coordinator = GetUICoordinator();

    // One handler is shared by the completion and the bundle strip. It has to be stored in
    // Completion before the GemShopPurchaseCompletion is built from those services.
    m_loyaltyPointsHandler =
        std::make_shared<LoyaltyPointsHandler>(GetInteractionLayer(), m_durationUntilLoyaltyPointsAreGiven);
    m_screenServices.Completion.LoyaltyPoints = m_loyaltyPointsHandler;
    m_completion = std::make_unique<GemShopPurchaseCompletion>(*this, m_screenServices.Completion);

    // The callbacks below capture this reference and test it instead of holding a bare this,
    // because the bundle strip, the purchase flow or a tab button may call after the screen is
    // gone.
    Engine::Ref<GUIShopScreen> self(this);
    if (ShopBundleHandler* strip = m_bundleHandler.Get()) {
        std::vector<ShopItemLayout*> layouts;
        for (const auto& layout : m_layouts) layouts.push_back(layout.Get());
        ShopItemLayout* current = CurrentLayout();
        strip->Init(GetInteractionLayer(), m_loyaltyPointsHandler, true, shopContext->EntryPointType, PurchaseFlow(),
                    m_screenServices.BundleAmountProvider, m_screenServices.BundleProvider, LoyaltyPopupOrigin(),
                    current != nullptr ? current->ScrollViewParent.Get() : nullptr, std::move(layouts), false);
        // A granted bundle reward rebuilds the shop through RefreshShop. The subscription is held
        // in a member so that TearDown can end it.
        m_bundleRewardGiven = strip->OnBundleRewardGiven().Subscribe([self](const ProductPtr& product) {
            if (self) self->RefreshShop(product);
        });
    }
    PurchaseFlow()->OnPurchasePending = [self](const std::string& itemId) {
        if (self) self->OnPurchasePending(itemId);
    };
    StartCoroutine(FallingGems());

    if (m_screenServices.UICore) {
        if (Profile::IGUIPlayerInfo* info = m_screenServices.UICore->PlayerInfo()) {
            m_gemsBar = info->GemsBar();
            if (m_gemsBar != nullptr) {
                // Ties the gems bar to this screen's object and switches off the dependencies of
                // the tickets and star bars. TearDown reverses both, so a change to the arguments
                // here needs the matching change there.
                m_gemsBar->AddDependency(GameObject(), true);
                if (auto* tickets = info->TicketsBar()) tickets->ToggleAllDependencies(false);
                if (auto* stars = info->StarLevelBar()) stars->ToggleAllDependencies(false);
            }
        }
    }
    if (auto* loyalty = m_loyaltyTabContent.Get(); loyalty && m_screenServices.LoyaltyProgram)
        loyalty->Init(GetInteractionLayer(), m_screenServices.LoyaltyProgram);
    SetVisibleTab();
    if (m_screenServices.DailyDealBadge) m_screenServices.DailyDealBadge->UpdateVisibility(true);
    if (m_activeVariant != nullptr) {
        // Makes a separate handler for each tab. If the screen is gone, the handler returns an
        // operation that has already finished, so whoever waits on the click is not left waiting.
        auto click = [self](ShopTab tab) {
            return [self, tab]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnTabButtonClicked(tab);
            };
        };
        m_activeVariant->InitTabButtonsIfCompatible(GetInteractionLayer(), click(ShopTab::Shop),
                                                    click(ShopTab::Loyalty), click(ShopTab::DailyDeals));
    }
    StartCoroutine(PostInit());
    // Uses the normal click path, so the button refresh, the tracking and the tab change event
    // happen as they would for a tap. It comes after the variant's buttons are set up because
    // SwitchTabs refreshes them.
    if (m_screenServices.PinnedDailyDeal &&
        m_screenServices.PinnedDailyDeal->ShouldGemShopOpenInDailyDealsTab(shopContext->EntryPointType)) {
        OnTabButtonClicked(ShopTab::DailyDeals);
    }
}

// Disables the three variants, then chooses one from two configuration flags and the argument.
// With UseOldShopAndNewBG off it is the popup with tabs, even when fullscreen was asked for. With
// it on, a fullscreen request or UseOldShopWithOverlayInsideRun being off gives the fullscreen
// variant. The popup without tabs therefore needs both flags on and no fullscreen request. An
// unassigned variant leaves m_activeVariant null, which is why its users test it.
void GUIShopScreen::InitializeShopVariants(bool showShopInFullscreen) {
    if (auto* v = m_popupWithTabsVariant.Get()) v->Disable();
    if (auto* v = m_fullscreenWithTabsVariant.Get()) v->Disable();
    if (auto* v = m_popupWithoutTabsVariant.Get()) v->Disable();
    // Without a provider, the default-constructed configuration decides.
    Configuration::TweakDataConfiguration tweak;
    if (m_screenServices.TweakData) tweak = m_screenServices.TweakData->GetConfiguration();
    if (!tweak.UseOldShopAndNewBG) m_activeVariant = m_popupWithTabsVariant.Get();
    else if (showShopInFullscreen || !tweak.UseOldShopWithOverlayInsideRun)
        m_activeVariant = m_fullscreenWithTabsVariant.Get();
    else m_activeVariant = m_popupWithoutTabsVariant.Get();
}

// Answers false while there is no context, so a product query made that early leaves out the
// season pass.
bool GUIShopScreen::IsFullscreen() const { return Context() && Context()->ShowShopOnFullscreen; }

// Asks the provider again on each call and skips null bundles. No provider means no promoted
// bundles, not an error.
std::vector<std::string> GUIShopScreen::PromotedBundleIds() const {
    std::vector<std::string> ids;
    if (!m_screenServices.BundleProvider) return ids;
    for (const ProductPtr& bundle : m_screenServices.BundleProvider->Get()) {
        if (bundle) ids.push_back(bundle->Id());
    }
    return ids;
}

// Builds its inputs afresh on each call instead of caching them, so a changed configuration or
// bundle choice shows up in the next query. FindProduct holds its own shared pointer to the
// catalogue and gives null when there is none.
GemShopProductList GUIShopScreen::ProductListSteps() const {
    GemShopProductList::Inputs inputs;
    if (m_screenServices.GemShopConfig) inputs.Configuration = m_screenServices.GemShopConfig->GetConfiguration();
    inputs.ShowShopOnFullscreen = IsFullscreen();
    inputs.Subscriptions = ShopServices().Subscriptions;
    if (m_screenServices.SeasonPassProductId) inputs.SeasonPassProductId = m_screenServices.SeasonPassProductId();
    inputs.PromotedBundleIds = PromotedBundleIds();
    std::shared_ptr<IShopCatalogue> catalogue = ShopServices().Catalogue;
    inputs.FindProduct = [catalogue](const std::string& id) -> ProductPtr {
        return catalogue ? catalogue->GetProduct(id, std::nullopt) : nullptr;
    };
    return GemShopProductList(std::move(inputs));
}

std::optional<std::vector<Configuration::TEZRAIAPType>> GUIShopScreen::GetIAPType() {
    std::vector<Configuration::TEZRAIAPType> types{Configuration::TEZRAIAPType::GemsPurchase,
                                                   Configuration::TEZRAIAPType::Subscription};
    // The season pass is added when its callback exists, the callback says yes and the shop is
    // fullscreen. In a popup the result stays at two kinds, gems and subscriptions, even while the
    // pass can be bought.
    if (m_screenServices.SeasonPassPurchasable && m_screenServices.SeasonPassPurchasable() && IsFullscreen())
        types.push_back(Configuration::TEZRAIAPType::SeasonPass);
    return types;
}

// Bundles come back in a single case: personalised offers are not permitted and
// ForceRemoveBundlesForUnderagePlayers is off. A missing consent callback counts as not permitted
// and a missing configuration as the flag being off, so with neither service the result is Bundle.
std::vector<Configuration::TEZRAIAPType> GUIShopScreen::GetAgeCheckExtraIAPType() {
    if (m_screenServices.PersonalizedOffersPermitted && m_screenServices.PersonalizedOffersPermitted()) return {};
    if (m_screenServices.GemShopConfig &&
        m_screenServices.GemShopConfig->GetConfiguration().ForceRemoveBundlesForUnderagePlayers)
        return {};
    return {Configuration::TEZRAIAPType::Bundle};
}

ProductList GUIShopScreen::GetAgeCheckExtraProducts() {
    std::vector<Configuration::TEZRAIAPType> extra = GetAgeCheckExtraIAPType();
    // No extra kinds: nothing extra (an empty kind list would otherwise ask for every kind).
    if (extra.empty()) return {};
    ProductList products = ShopServices().Catalogue->GetProductsInPriceOrder(GetDisplayGroup(), extra, UserPurchases());
    return ProductListSteps().FilterAgeCheckExtraProducts(products);
}

ProductList GUIShopScreen::GetShopProducts() {
    // The focus is chosen from the catalogue, not from the base's list, and its id is then handed
    // on together with that list.
    ProductPtr focus = GetProductToFocus();
    return ProductListSteps().GetShopProducts(GUIShopBase::GetShopProducts(), focus ? focus->Id() : std::string());
}

// The provider's first entry is only a candidate. ChooseProductToFocus makes the choice among this
// display group's products, and it gets an empty candidate id when the provider is missing,
// returns nothing or puts a null first.
ProductPtr GUIShopScreen::GetProductToFocus() {
    std::string candidateId;
    if (m_screenServices.GemPackProvider) {
        Shops::Gems::Products::ProductMetadata metadata{
            {Shops::Gems::Products::FULLSCREEN_SHOP_KEY, std::any(IsFullscreen())}};
        Shops::Gems::Products::ProductList candidates = m_screenServices.GemPackProvider->Get(&metadata);
        if (!candidates.empty() && candidates.front()) candidateId = candidates.front()->ProductId;
    }
    Engine::Debug::LogWarning("[FocusCandidateId]: " + candidateId + ")");
    return ProductListSteps().ChooseProductToFocus(
        ShopServices().Catalogue->GetProducts(GetDisplayGroup(), GetIAPType()), candidateId);
}

// Takes the first live layout in m_layouts, however many products there are; the products only
// decide how many slots it needs. For 6 products a layout with 4 slots gains two, while one with 8
// keeps them all, since surplus slots are not removed.
void GUIShopScreen::FindCorrectLayout(const ProductList& products) {
    ShopItemLayout* layout = nullptr;
    for (const auto& candidate : m_layouts) {
        if (candidate) {
            layout = candidate.Get();
            break;
        }
    }
    // Set even when null, so that a failed search does not leave an earlier layout as the current
    // one.
    SetCurrentLayout(layout);
    if (layout == nullptr) return;
    layout->GameObject()->SetActive(true);
    // Only the missing slots: a rebuild reuses the slots of the builds before it.
    for (int32_t slots = layout->LayoutSlots(); slots < static_cast<int32_t>(products.size()); ++slots) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot");
        slot->Transform()->SetParent(layout->Transform(), false);
        slot->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

// Holds the gems back until FALLING_GEMS_DELAY has passed, adding up the frame times after each
// yield. Gems destroyed in the meantime are skipped, since each reference is tested again in the
// second loop.
Engine::Routine GUIShopScreen::FallingGems() {
    for (const auto& gem : m_fallingGems) {
        if (gem) gem->SetAllowedToPlay(false);
    }
    float passed = 0.0f;
    while (passed < FALLING_GEMS_DELAY) {
        co_yield nullptr;
        passed += Engine::Time::DeltaTime();
    }
    // BackAfterTween sets this flag, so a screen already on its way out does not start its gems.
    if (m_backPressed) co_return;
    for (const auto& gem : m_fallingGems) {
        if (gem) gem->SetAllowedToPlay(true);
    }
}

// Finishes the opening over several frames. The analytics event goes last, so it lists the cards
// and the active bundle as they stand after the waits, not as they were when Init started the
// routine.
Engine::Routine GUIShopScreen::PostInit() {
    if (m_activeVariant != nullptr) {
        co_yield m_activeVariant->WaitToUpdateScrollBounds(m_rootTransform,
                                                           Engine::Ref<ShopItemLayout>(CurrentLayout()),
                                                           LoyaltyScrollArea(), Context()->EntryPointType);
    }
    // Read only after the wait, since TearDown may have cleared the pointer in the meantime.
    if (m_gemsBar != nullptr) m_gemsBar->BarObject()->SetActive(false);
    // Switches the tab component off and on again across the end of a frame. The reference is
    // fetched a second time because the tab may have been destroyed while the routine was
    // suspended.
    if (auto* tab = m_shopTab.Get()) {
        tab->SetEnabled(false);
        co_yield Engine::WaitForEndOfFrame{};
        if (auto* again = m_shopTab.Get()) again->SetEnabled(true);
    }
    // Despite its name, this gathers the products of the cards on the screen, purchased or not.
    // Each product is copied out of its shared pointer, and cards without one are skipped.
    std::vector<Store::PaymentProduct> bought;
    for (const auto& item : ShopItems()) {
        if (item && item->Product()) bought.push_back(*item->Product());
    }
    std::vector<ProductAnalyticsData> products = ProductAnalyticsDataFactory::Create(bought);
    std::optional<std::string> active = m_bundleHandler ? m_bundleHandler->GetActiveBundleId() : std::nullopt;
    SendOpenScreenAnalyticsEvent(std::move(products), active.value_or(std::string()));
}

ILoyaltyTabScrollArea* GUIShopScreen::LoyaltyScrollArea() const { return m_loyaltyTabContent.Get(); }

Engine::Transform* GUIShopScreen::LoyaltyPopupOrigin() {
    return m_activeVariant != nullptr ? m_activeVariant->PopupOriginForLoyaltyInfo() : nullptr;
}

void GUIShopScreen::SetBackButtonEnabled(bool enabled) {
    if (UI::GUI::Button* back = BackButton()) back->SetEnabled(enabled, false);
}

// The returned operation is finished at once for the current tab, and otherwise at the end of
// SwitchTabs. The tab change event hangs on that operation and not on the tap, so a real switch is
// announced after its tweens are done. The listener captures the event manager instead of this, so
// it needs nothing from the screen.
std::shared_ptr<UI::UIOperation> GUIShopScreen::OnTabButtonClicked(ShopTab tab) {
    auto op = std::make_shared<UI::AsyncOperation>();
    if (tab == m_currentTab) op->MarkAsFinished();
    else StartCoroutine(SwitchTabs(tab, op));
    std::shared_ptr<GameStates::IEventManager> events = ShopServices().EventManager;
    op->AddListener([events, tab] {
        if (events) events->Send(MakeGemShopTabChangeEvent(tab));
    });
    return op;
}

std::shared_ptr<UI::UIOperation> GUIShopScreen::ShowGemPurchases() {
    std::shared_ptr<UI::UIOperation> op = OnTabButtonClicked(ShopTab::Shop);
    // Tracking needs both a coordinator and a layer, as the layer is dereferenced. Without them
    // the switch still runs and the operation is returned untracked.
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer())
        coordinator->TrackOperation(*GetInteractionLayer(), op);
    return op;
}

// Plays the old tab out, waits m_tabTransitionTime, plays the new one in, waits the same time
// again and then follows the tween until it stops. With a transition time of 0.25 seconds, for
// example, op finishes no sooner than about 0.5 seconds after the start.
Engine::Routine GUIShopScreen::SwitchTabs(ShopTab newTab, std::shared_ptr<UI::AsyncOperation> op) {
    if (m_activeVariant != nullptr) m_activeVariant->RefreshTabButtonsIfCompatible(newTab);
    // Must run before m_currentTab is overwritten, because these two tests look for the tab being
    // left.
    if (m_currentTab == ShopTab::Shop && m_shopTween) m_shopTween->Play(false);
    if (m_currentTab == ShopTab::Loyalty && m_LoyaltyTween) m_LoyaltyTween->Play(false);
    m_currentTab = newTab;
    if (m_screenServices.TrackSubFeature) m_screenServices.TrackSubFeature(ToAnalyticsFeatureType(newTab));
    co_yield Engine::WaitForSeconds(m_tabTransitionTime);
    Engine::PlayTween* showing = nullptr;
    // Tests m_currentTab, not newTab. If the player picks Loyalty and then Shop during the first
    // wait, both running routines show Shop here, and the older one does not bring Loyalty back.
    if (m_currentTab == ShopTab::Loyalty && m_LoyaltyTween) {
        showing = m_LoyaltyTween.Get();
        showing->Play(true);
        if (m_loyaltyTabContent) m_loyaltyTabContent->Refresh();
    } else if (m_currentTab == ShopTab::Shop && m_shopTween) {
        showing = m_shopTween.Get();
        showing->Play(true);
    }
    co_yield Engine::WaitForSeconds(m_tabTransitionTime);
    // Held as a Ref because the tween may be destroyed between frames. DailyDeals plays no tween
    // here, so showing stays null and the loop ends at once.
    Engine::Ref<Engine::PlayTween> shown(showing);
    while (shown && shown->IsPlaying()) co_yield nullptr;
    SetVisibleTab();
    // Marked last, so listeners run with the tab objects already switched.
    op->MarkAsFinished();
}

// Shop and Loyalty each have an object to toggle here. DailyDeals matches neither test, so it
// switches both off.
void GUIShopScreen::SetVisibleTab() {
    if (auto* shop = m_shopTab.Get()) shop->GameObject()->SetActive(m_currentTab == ShopTab::Shop);
    if (auto* loyalty = m_loyaltyTab.Get()) loyalty->SetActive(m_currentTab == ShopTab::Loyalty);
}

void GUIShopScreen::Step() {
    m_timeUntilNotificationBadgeRefresh -= Engine::Time::UnscaledDeltaTime();
    // The timer restarts at the full interval and drops any overshoot. At -0.2 it goes back to the
    // whole interval, not to 0.2 less, so one long frame brings a single refresh and not several.
    if (m_timeUntilNotificationBadgeRefresh <= 0.0f) {
        if (m_activeVariant != nullptr) m_activeVariant->RefreshLoyaltyButtonNotificationBadgeIfCompatible();
        if (m_screenServices.DailyDealBadge) m_screenServices.DailyDealBadge->UpdateVisibility(true);
        m_timeUntilNotificationBadgeRefresh = NOTIFICATION_BADGE_REFRESH_INTERVAL;
    }
    GUIShopBase::Step();
}

// Whether this was the product's first purchase is the ledger's to say (GemShopPurchaseCompletion).
void GUIShopScreen::OnPurchaseDone(ProductPtr product, bool success, bool) {
    // A result that arrives before Init has built the completion, or that names no product, is
    // dropped.
    if (!m_completion || !product) return;
    Runtime::Forget(RunCompletion(std::move(product), success));
}

// OnPurchaseDone does not await this task, so an exception from the completion is caught and
// logged here instead of being left to the forgotten task. The product is taken by value because a
// reference could dangle once the caller returns while the coroutine is suspended.
Runtime::Task<void> GUIShopScreen::RunCompletion(ProductPtr product, bool success) {
    try {
        Runtime::Task<void> done = m_completion->OnPurchaseDone(std::move(product), success);
        co_await done;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void GUIShopScreen::OnPurchasePending(const std::string& itemId) {
    // The bundle strip's cards are tried first. A success there ends the search, so the ordinary
    // cards are left alone.
    if (m_bundleHandler && TrySetShopItemFromListAsPending(m_bundleHandler->BundleItems(), itemId)) return;
    TrySetShopItemFromListAsPending(ShopItems(), itemId);
}

// Rebuilds the cards and the bundle strip, then restores the state the new cards need. A pinned
// daily deal returns before anything is rebuilt and before the back button is enabled. A null
// product skips that test and gets the full refresh.
void GUIShopScreen::RefreshShop(const ProductPtr& purchasedProduct) {
    if (purchasedProduct && m_screenServices.PinnedDailyDeal &&
        m_screenServices.PinnedDailyDeal->IsPinnedDailyDealItem(purchasedProduct->Id()))
        return;
    // Comes first, because the scroll update and the loop below work on the cards and the current
    // layout as this build leaves them.
    CreateShopItems();
    if (m_bundleHandler) m_bundleHandler->ReloadBundles(nullptr);
    if (m_activeVariant != nullptr) {
        StartCoroutine(m_activeVariant->WaitToUpdateScrollBounds(m_rootTransform,
                                                                 Engine::Ref<ShopItemLayout>(CurrentLayout()),
                                                                 LoyaltyScrollArea(), Context()->EntryPointType));
    }
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> cache = ShopServices().PurchaseCache;
    for (const auto& item : ShopItems()) {
        if (!item) continue;
        // Bundle cards are given their layer, product and reward services on each refresh. They
        // reuse the completion's services, so card and completion work with the same reward system
        // and purchase ledger.
        if (BundleShopItem* bundle = item->GetBundleItem()) {
            const GemShopPurchaseCompletion::Services& c = m_screenServices.Completion;
            bundle->Init(GetInteractionLayer(), item->Product(),
                         BundleShopItem::Services{c.RewardFactory, c.RewardSystem, c.PurchaseLedger, c.Coordinator,
                                                  ::ServiceLocator<Rewards::Screens::IRewardArt>::Service()});
        }
        // The mark is read from the cache, not carried over from the cards before the rebuild.
        // Without a cache the card is set to not pending.
        item->SetPurchasePending(cache && cache->ContainsCachedPurchase(item->ItemId()));
    }
    RefreshSubscriptionsState();
    if (purchasedProduct && purchasedProduct->Type == Configuration::TEZRAIAPType::SeasonPass) {
        if (m_screenServices.ChangeToSeasonPassState) m_screenServices.ChangeToSeasonPassState();
        else Engine::Debug::LogWarning("The gem shop cannot move the game to the season pass: no game state changer.");
    }
    SetBackButtonEnabled(true);
    // A second, immediate update of the bounds, now that bundle contents and pending marks are in
    // place. The routine started earlier in this method does its own update separately.
    if (m_activeVariant != nullptr) {
        if (ShopItemLayout* layout = CurrentLayout()) m_activeVariant->UpdateScrollBounds(*layout, LoyaltyScrollArea());
    }
}

std::shared_ptr<UI::UIOperation> GUIShopScreen::BackAfterTween() {
    // Set before the base begins closing, so FallingGems finds it if its delay runs out during the
    // closing.
    m_backPressed = true;
    return GUIShopBase::BackAfterTween();
}

void GUIShopScreen::TearDown() {
    if (m_screenServices.UICore) {
        if (Profile::IGUIPlayerInfo* info = m_screenServices.UICore->PlayerInfo()) {
            // The stored pointer is followed only if the player info still hands out the same bar.
            // If the bar was replaced since Init, the old pointer is compared but not
            // dereferenced.
            if (m_gemsBar != nullptr && info->GemsBar() == m_gemsBar) m_gemsBar->RemoveDependency(GameObject(), true);
            if (auto* tickets = info->TicketsBar()) tickets->ToggleAllDependencies(true);
            if (auto* stars = info->StarLevelBar()) stars->ToggleAllDependencies(true);
        }
    }
    m_gemsBar = nullptr;
    m_bundleRewardGiven.reset();
    // Clears the callback Init installed, before the base's own TearDown runs, so a later pending
    // purchase no longer calls into this screen.
    if (PurchaseFlow()) PurchaseFlow()->OnPurchasePending = nullptr;
    GUIShopBase::TearDown();
}

// The string is the key the component is registered under. It does not follow a rename of the
// class, so whatever refers to the component by this name depends on it staying the same.
void RegisterGemShopScreenComponents() { Engine::ComponentRegistry::Register<GUIShopScreen>("GUIShopScreen"); }

}  // namespace Brask::Tezra::Shop
