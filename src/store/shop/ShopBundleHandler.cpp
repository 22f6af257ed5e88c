/*
 * Runs a strip of bundle cards: it picks the bundles to offer, builds and lays out their cards,
 * and hands out the contents after a purchase. Init fills in the services, subscribes to the
 * purchase flow and builds the cards. A successful purchase is matched to a card; a card with art
 * is queued for Update, and a product without art is handed out directly. Both routes then give
 * loyalty points, raise the reward-given event that reloads the strip, and end in FinishHandOut.
 * The routines span frames, so they hold the strip through a reference and check it again after
 * waiting.
 */
#include "store/shop/ShopBundleHandler.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "analytics/core/CurrencyChangeEvent.h"
#include "backend/compliance/CustomCriteria.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Transform.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseLedger.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUISimplifiedShopItem.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "store/shop/ProductFilterHandlers.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shop {

namespace {

using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

// An empty string counts as blank, since all_of is true over no characters. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- ShopBundleTracker ----------------------------------------------------------------------------

ShopBundleTracker::ShopBundleTracker(std::shared_ptr<::IObjectStore> store) : m_store(std::move(store)) {}

std::string ShopBundleTracker::GetProductId() const { return m_store ? m_store->GetString(PRODUCT_ID_KEY) : ""; }

// A blank id is ignored instead of stored, so the last real product id survives.
void ShopBundleTracker::SetProductId(const std::string& productId) {
    if (!m_store || IsBlank(productId)) return;
    m_store->SetString(PRODUCT_ID_KEY, productId);
}

// ---- ShopBundleAnalytics --------------------------------------------------------------------------

ShopBundleAnalytics::ShopBundleAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                         std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                         std::shared_ptr<Analytics::ISessionAnalytics> session,
                                         std::shared_ptr<IAPLastEntryPointController> lastEntryPoint)
    : m_logger(std::move(logger)),
      m_playerState(std::move(playerState)),
      m_session(std::move(session)),
      m_lastEntryPoint(std::move(lastEntryPoint)) {
    // The checks read the members because the parameters have already been moved from. The last
    // entry point controller isn't checked: without it, the entry point is simply not remembered.
    if (!m_logger) throw Runtime::ArgumentNullException("analyticsLogger");
    if (!m_playerState) throw Runtime::ArgumentNullException("playerStateAnalytics");
    if (!m_session) throw Runtime::ArgumentNullException("sessionAnalytics");
}

void ShopBundleAnalytics::SendScreenEnteredEvent(const std::string& productId, IAPScreenEntryPointType entryPointType) {
    if (m_lastEntryPoint) m_lastEntryPoint->Set(entryPointType);
    Analytics::AnalyticsFields fields;
    m_playerState->SetPlayerState(fields);
    m_session->SetSessionData(fields);
    fields.Add(SCREEN_ENTERED_STATUS_FIELD, SCREEN_ENTERED_STATUS_VALUE);
    fields.Add(ACTIVE_BUNDLE_INFO_FIELD, productId);
    fields.Add(ENTRY_POINT_FIELD, ::Runtime::EnumToString(entryPointType));
    m_logger->LogEvent(SCREEN_ENTERED_EVENT, fields);
}

void ShopBundleAnalytics::SendCurrencyChangeEvent(const Store::PaymentProduct& product, const std::string& context) {
    // The event is built anew for each call because the context, which differs between calls, is
    // part of its arguments.
    Analytics::CurrencyChangeEvent event(
        m_logger, m_session, m_playerState,
        Analytics::CurrencyChangeEventArgs{context, std::string("BoughtHardCurrency")});
    event.Send("Bundle-" + product.Id(), std::optional<std::string>("Gems"), product.Gems, "");
}

// ---- BundlePurchaseSuccessHandler -----------------------------------------------------------------

void BundlePurchaseSuccessHandler::HandlePurchaseSuccess(const std::shared_ptr<Store::PaymentProduct>& product,
                                                         const std::vector<std::shared_ptr<IGUIShopItem>>& candidates) {
    // Products of other types end here, so a purchase flow that also sells other things can report
    // all its successes to this handler.
    if (!product || product->Type != Configuration::TEZRAIAPType::Bundle) return;
    const std::string id = product->Id();
    // The first card with the product's id wins, so the order of the candidates decides when two
    // cards offer the same product. A product that no candidate shows gets no hand-out from here.
    auto found = std::find_if(candidates.begin(), candidates.end(),
                              [&](const std::shared_ptr<IGUIShopItem>& item) { return item && item->ItemId() == id; });
    if (found == candidates.end()) return;
    // A card with bundle art goes to the reward giver as art, which plays its own reward event. A
    // card without art passes on the product instead.
    if (BundleShopItem* art = (*found)->GetBundleItem()) {
        m_rewardGiver->GiveReward(*art);
    } else {
        m_rewardGiver->GiveReward(product);
    }
}

// ---- LoyaltyPointsHandler -------------------------------------------------------------------------

LoyaltyPointsHandler::LoyaltyPointsHandler(std::shared_ptr<UI::UIInteractionLayer> layer,
                                           float durationUntilLoyaltyPointsAreGiven, Services services)
    : m_layer(std::move(layer)),
      m_durationUntilLoyaltyPointsAreGiven(durationUntilLoyaltyPointsAreGiven),
      m_services(std::move(services)) {
    if (!m_layer) throw Runtime::ArgumentNullException("layer");
    // Services given by the caller are kept; only the empty ones are filled from the locator. One
    // that is still null afterwards is tolerated, and its step is skipped.
    if (!m_services.Coordinator) m_services.Coordinator = Located<UI::UICoordinator>();
    if (!m_services.PopupLauncher) m_services.PopupLauncher = Located<LoyaltyProgram::ILoyaltyInfoPopupLauncher>();
    if (!m_services.EventManager) m_services.EventManager = Located<GameStates::IEventManager>();
}

Runtime::Task<void> LoyaltyPointsHandler::GiveLoyaltyPoints(
    std::shared_ptr<Store::PaymentProduct> product, Engine::Transform* /*popupOrigin*/,
    std::function<void(const std::shared_ptr<Store::PaymentProduct>&)> completion) {
    // The operation is tracked on the layer for as long as the wait and the popup last. Each
    // return below has to mark it finished first, or the coordinator would be left with an
    // operation that never ends.
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_services.Coordinator) m_services.Coordinator->TrackOperation(*m_layer, operation);
    try {
        co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_durationUntilLoyaltyPointsAreGiven);
    } catch (const Runtime::OperationCanceledException&) {
        // The wait ended with its host (the application going down): so does the routine.
        operation->MarkAsFinished();
        co_return;
    }
    // A missing product shows the popup with 0 points.
    const int32_t points = product ? product->LoyaltyPoints : 0;
    if (m_services.PopupLauncher) {
        try {
            co_await m_services.PopupLauncher->Show(points);
        } catch (const Runtime::OperationCanceledException&) {
            // As above: nothing after the popup runs on the objects being destroyed.
            operation->MarkAsFinished();
            co_return;
        } catch (const std::exception& error) {
            // A failed popup is logged and the routine goes on, so the completion still runs and
            // the purchase isn't left half finished. Only a cancellation ends it early.
            Engine::Debug::LogWarning(std::string("[LoyaltyPointsHandler] The loyalty points popup failed: ") +
                                      error.what());
        } catch (...) {
            Engine::Debug::LogWarning("[LoyaltyPointsHandler] The loyalty points popup failed");
        }
    } else {
        Engine::Debug::LogWarning("[LoyaltyPointsHandler] No loyalty points popup to show");
    }
    // The operation ends before the completion runs, so whatever the completion starts doesn't run
    // under it. The completion needs a product; the progress bar event is sent with or without
    // one.
    operation->MarkAsFinished();
    if (completion && product) completion(product);
    if (m_services.EventManager) m_services.EventManager->Send(Billing::ShopLoyaltyProgressBarArgs{false});
}

// ---- ShopBundleHandler ----------------------------------------------------------------------------

void ShopBundleHandler::TakeServices() {
    // Fills only the services that are still empty, so anything supplied beforehand takes
    // precedence over the locator. Whatever the locator lacks stays null, which is why the code
    // using these services checks them first.
    Services& s = m_services;
    if (!s.Catalogue) {
        if (auto controller = Located<Payment::PaymentController>())
            s.Catalogue = std::make_shared<PaymentControllerCatalogue>(std::move(controller));
    }
    if (!s.CustomCriteria) s.CustomCriteria = Located<Commons::Vantor::ICustomCriteriaService>();
    if (!s.PurchaseCache) s.PurchaseCache = Located<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache>();
    if (!s.GemShopConfiguration)
        s.GemShopConfiguration = Located<Shops::Gems::Products::GemShopConfigurationProvider>();
    if (!s.TweakData) {
        s.TweakData =
            Located<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    }
    if (!s.PurchaseHistory) s.PurchaseHistory = Located<IPurchaseHistoryService>();
    if (!s.Analytics) {
        auto logger = Located<Analytics::IAnalyticsLogger>();
        auto playerState = Located<Analytics::IPlayerStateAnalytics>();
        auto session = Located<Analytics::ISessionAnalytics>();
        // The analytics constructor throws when one of these three is null, so the object is only
        // made once all are present. Without it, the strip sends no events.
        if (logger && playerState && session) {
            s.Analytics = std::make_shared<ShopBundleAnalytics>(
                std::move(logger), std::move(playerState), std::move(session), Located<IAPLastEntryPointController>());
        }
    }
    if (!s.IapDisable) s.IapDisable = Located<Payment::IAPDisable>();
    if (!s.Preferences) s.Preferences = Located<::IObjectStore>();
    if (!s.RewardFactory) s.RewardFactory = Located<Rewards::IRewardFactory>();
    if (!s.RewardSystem) s.RewardSystem = Located<Rewards::IRewardSystem>();
    if (!s.PurchaseLedger) s.PurchaseLedger = Located<Core::BillingSystem::DelayedPurchase::PurchaseLedger>();
    if (!s.Coordinator) s.Coordinator = Located<UI::UICoordinator>();
    if (!s.GameStateName) {
        // The collector is looked up when the name is asked for, so a currency event reports the
        // game state at the time of the hand-out, not at Init.
        s.GameStateName = [] {
            auto collector = Located<Analytics::IGameStateMetadataCollector>();
            return collector ? ::Runtime::EnumToString(collector->CurrentGameState()) : std::string();
        };
    }
}

void ShopBundleHandler::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                             std::shared_ptr<LoyaltyPointsHandler> loyaltyPointsHandler, bool isShop,
                             IAPScreenEntryPointType entryPointType,
                             std::shared_ptr<Payment::PurchaseFlow> purchaseFlow,
                             std::shared_ptr<Shops::Gems::Products::IBundleAmountProvider> bundleAmountProvider,
                             std::shared_ptr<ShopBundles::BundlePaymentProductProvider> bundleProvider,
                             Engine::Transform* loyaltyPopupOrigin, Engine::Widgets::ScrollView* scrollViewParent,
                             std::vector<ShopItemLayout*> layouts, bool hideAfterPurchase) {
    // The arguments are checked before anything changes, so a throw here leaves the strip as it
    // was.
    if (!layer) throw Runtime::ArgumentNullException("layer");
    if (!bundleAmountProvider) throw Runtime::ArgumentNullException("bundleAmountProvider");
    if (!bundleProvider) throw Runtime::ArgumentNullException("bundleProvider");
    // This has to come before the purchase block check below, which may rely on a service taken
    // from the locator.
    TakeServices();
    m_bundlePurchaseSuccessHandler.emplace(*this);
    // With purchases blocked, the object is hidden and Init ends before it subscribes to anything,
    // builds cards or sets m_initialized.
    if (m_services.IapDisable && m_services.IapDisable->ShouldBlockIap()) {
        GameObject()->SetActive(false);
        return;
    }
    if (!m_bundleContainer.Get()) m_bundleContainer = GetComponent<Engine::Widgets::Panel>();
    // The size is recorded before LayoutContainer widens the clip region. Later rebuilds compute
    // from this original size; measuring again then would multiply an already widened width.
    if (Engine::Widgets::Panel* container = m_bundleContainer.Get())
        m_bundleContainerOriginalSize = container->GetViewSize();
    m_shopBundleTracker.emplace(m_services.Preferences);
    m_rewardsToGive.clear();
    m_layer = std::move(layer);
    m_loyaltyPointsHandler = std::move(loyaltyPointsHandler);
    m_isShop = isShop;
    m_entryPointType = entryPointType;
    m_purchaseFlow = std::move(purchaseFlow);
    m_bundleAmountProvider = std::move(bundleAmountProvider);
    m_bundleProvider = std::move(bundleProvider);
    m_loyaltyPopupOrigin = loyaltyPopupOrigin;
    m_scrollViewParent = scrollViewParent;
    m_layouts.clear();
    for (ShopItemLayout* layout : layouts) m_layouts.emplace_back(layout);
    m_hideAfterPurchase = hideAfterPurchase;
    m_initialized = true;

    // The callbacks below hold this reference instead of a plain pointer, because the purchase
    // flow can outlive the strip. Once the strip is gone, Get() gives null and the callback does
    // nothing.
    Engine::Ref<ShopBundleHandler> self(this);
    if (m_purchaseFlow) {
        m_purchaseSuccess = m_purchaseFlow->OnPurchaseSuccess.Add([self](const ProductPtr& product) {
            if (ShopBundleHandler* strip = self.Get()) strip->OnPurchaseSuccess(product);
        });
    }
    // The strip listens to its own event: a finished hand-out raises it, and the cards are then
    // refreshed or rebuilt.
    m_reloadOnReward = m_onBundleRewardGiven.Subscribe([self](const ProductPtr& product) {
        if (ShopBundleHandler* strip = self.Get()) strip->ReloadBundles(product);
    });
    // Building comes before the screen event below, because it stores the first bundle's id in the
    // tracker, and the event reports that stored id. When there is no bundle, the id from an
    // earlier build is reported.
    BuildWidgets();
    if (shouldRenderQueueOffset) SpreadRenderQueues();
    if (!m_isShop && m_services.Analytics)
        m_services.Analytics->SendScreenEnteredEvent(m_shopBundleTracker->GetProductId(), m_entryPointType);
}

ShopBundleHandler::ProductList ShopBundleHandler::GetBundles() {
    return m_bundleProvider ? m_bundleProvider->Get() : ProductList{};
}

void ShopBundleHandler::BuildWidgets() {
    // A negative amount is treated as 0, so the count computed from it can't be negative.
    const int32_t amount = std::max(0, m_bundleAmountProvider->BundleAmount());
    ProductList bundles = GetBundles();
    // The fallback list is used only when the provider offers nothing; it doesn't top up a short
    // offer. Products are taken in catalogue order, not in the order of the fallback list, until
    // the amount is reached: with an amount of 2 and three matching products, the first two in the
    // catalogue are shown.
    if (bundles.empty() && m_services.Catalogue && m_services.GemShopConfiguration) {
        const std::vector<std::string> fallback = m_services.GemShopConfiguration->GetConfiguration().FallbackBundles;
        for (const ProductPtr& product :
             m_services.Catalogue->GetProducts(Configuration::ProductDisplayGroup::Shop, std::nullopt)) {
            if (static_cast<int32_t>(bundles.size()) >= amount) break;
            if (product && std::find(fallback.begin(), fallback.end(), product->Id()) != fallback.end())
                bundles.push_back(product);
        }
    }
    // With an amount of 3 and 2 bundles there are 2 cards; with an amount of 1 and 4 bundles there
    // is 1.
    const int32_t count = std::min(amount, static_cast<int32_t>(bundles.size()));
    // This must run before the grid is used below, since it is what finds the grid in the
    // container.
    LayoutContainer(count);
    if (Engine::Widgets::Grid* grid = m_bundleContainerGrid.Get()) {
        Engine::Transform* parent = grid->Transform();
        // Detaching a child shortens the list, so the walk goes from the last index down; going up
        // would skip every second child. The detach also takes the old card out of the grid at
        // once, whenever its destruction takes place.
        for (int32_t i = parent->ChildCount() - 1; i >= 0; --i) {
            Engine::Transform* child = parent->GetChild(i);
            child->SetParent(nullptr);
            Engine::Object::Destroy(child->GameObject());
        }
    }
    // The tracker and the criteria follow the first bundle on offer, even when the amount is 0 and
    // no card is made. With no bundle, both are left alone.
    if (!bundles.empty() && bundles.front()) {
        m_shopBundleTracker->SetProductId(bundles.front()->Id());
        if (m_services.CustomCriteria)
            m_services.CustomCriteria->UpdateCriteria(Commons::Vantor::CriteriaType::ShopBundleLevel);
    }
    // The entries don't own their cards, so this frees nothing; it drops the pointers to cards
    // destroyed above.
    m_bundleItems.clear();
    Engine::Widgets::Grid* grid = m_bundleContainerGrid.Get();
    // Without a grid, the cards are placed directly under the strip itself.
    Engine::Transform* parent = grid ? grid->Transform() : Transform();
    const std::string popupVersion =
        m_services.OutOfBirdsPopupVersion ? m_services.OutOfBirdsPopupVersion() : SIMPLIFIED_POPUP_VERSION;
    const bool simplified = !m_isShop && popupVersion == SIMPLIFIED_POPUP_VERSION;
    Engine::Ref<ShopBundleHandler> self(this);
    for (int32_t i = 0; i < count; ++i) {
        const ProductPtr& bundle = bundles[static_cast<size_t>(i)];
        GUIShopItem* card = nullptr;
        // A supplied card maker replaces the normal creation for both kinds of card, and is told
        // which kind is wanted.
        if (m_services.CreateCard) {
            card = m_services.CreateCard(simplified, parent);
        } else if (simplified) {
            card = UI::UI::Create<GUISimplifiedShopItem>(parent);
        } else {
            card = UI::UI::Create<GUIShopItem>(parent);
        }
        if (card == nullptr) {
            Engine::Debug::LogWarning("[ShopBundleHandler] No card could be made for " + bundle->Id());
            continue;
        }
        const bool pending = m_services.PurchaseCache && m_services.PurchaseCache->ContainsCachedPurchase(bundle->Id());
        card->Init(bundle, m_layer, pending, m_scrollViewParent.Get());
        // A click that arrives after the strip is gone still gets an operation, already finished,
        // so the caller has something valid to wait on and doesn't wait forever.
        card->BuyClicked = [self](GUIShopItem& clicked) -> std::shared_ptr<UI::UIOperation> {
            if (ShopBundleHandler* strip = self.Get()) return strip->OnBuyClicked(clicked);
            auto done = std::make_shared<UI::AsyncOperation>();
            done->MarkAsFinished();
            return done;
        };
        // In the shop, LayoutContainer sets the container's own rotation to zero and keeps the
        // recorded tilt in m_bundleRotation; applying it here tilts the single cards instead.
        card->Transform()->SetLocalEulerAngles(Engine::Vector3{0.0f, 0.0f, m_bundleRotation});
        const int32_t startQueue = m_bundleContainer.Get() ? m_bundleContainer->StartingRenderQueue() : 0;
        card->SetRenderQDepth(startQueue + ADDITIONAL_DEPTH_FOR_REWARDS_PANEL);
        // Aliasing an empty shared_ptr gives a pointer that owns nothing and deletes nothing. The
        // card's lifetime stays with its game object, so an entry must not be used once that
        // object is destroyed; copying the entry doesn't keep the card alive.
        m_bundleItems.push_back(std::shared_ptr<IGUIShopItem>(std::shared_ptr<IGUIShopItem>{}, card));
    }
    // The grid is arranged later by a routine that nobody waits for, so the cards aren't in their
    // final places yet when this method returns.
    Runtime::Forget(RepositionAfterTwoFrames());
}

// Waits for the end of this frame, then for the end of the next one, before arranging the grid.
// The strip may be destroyed in between, and a rebuild may have found another grid, so both are
// looked up after the waits.
Runtime::Task<void> ShopBundleHandler::RepositionAfterTwoFrames() {
    Engine::Ref<ShopBundleHandler> self(this);
    co_await Commons::Async::Awaitable::EndOfFrameAsync();
    co_await Commons::Async::Awaitable::NextFrameAsync();
    co_await Commons::Async::Awaitable::EndOfFrameAsync();
    if (ShopBundleHandler* strip = self.Get()) {
        if (Engine::Widgets::Grid* grid = strip->m_bundleContainerGrid.Get()) grid->Reposition();
    }
}

// Finds the card grid and, in the shop only, makes room for the given number of cards. Outside the
// shop the container keeps its region, scale and rotation. Without a container nothing changes,
// not even the remembered grid.
void ShopBundleHandler::LayoutContainer(int32_t count) {
    Engine::Widgets::Panel* container = m_bundleContainer.Get();
    if (container == nullptr) return;
    auto grids = container->GetComponentsInChildren<Engine::Widgets::Grid>(true);
    m_bundleContainerGrid = grids.empty() ? nullptr : grids.front();
    if (!m_isShop) return;

    const float recordedWidth = m_bundleContainerOriginalSize.x;
    const float recordedHeight = m_bundleContainerOriginalSize.y;
    const bool several = count >= 2;
    // Each further card moves the centre of the clip region by half a card's width. With a width
    // of 300 and 3 cards, the offset is 300 and the region 900 wide, reaching from -150 to 750; a
    // single card reaches from -150 to 150, so the left edge stays put.
    float offset = several ? recordedWidth * 0.5f * static_cast<float>(count - 1) : 0.0f;
    float scale = several ? SCALE_FOR_SEVERAL : SCALE_FOR_ONE;

    Engine::Widgets::Panel* gemsPanel = nullptr;
    // The gems panel is found through the parent of the first layout; without a layout, a parent
    // or a panel there, its resizing is skipped.
    if (!m_layouts.empty() && m_layouts.front().Get()) {
        if (Engine::Transform* layoutParent = m_layouts.front()->Transform()->Parent())
            gemsPanel = layoutParent->GetComponent<Engine::Widgets::Panel>();
    }
    if (gemsPanel != nullptr) {
        Engine::Vector4 region = gemsPanel->BaseClipRegion();
        if (several) {
            // The original x and width are recorded once, before the first narrowing. Recording on
            // each call would save the narrowed values and make it impossible to restore the panel
            // when the strip goes back to one card. The y and height are taken from the current
            // region both times.
            if (!m_gemsPanelOriginalSize) m_gemsPanelOriginalSize = Engine::Vector2{region.x, region.z};
            gemsPanel->SetBaseClipRegion(
                Engine::Vector4{GEMS_PANEL_NARROW_X, region.y, GEMS_PANEL_NARROW_WIDTH, region.w});
        } else if (m_gemsPanelOriginalSize) {
            gemsPanel->SetBaseClipRegion(
                Engine::Vector4{m_gemsPanelOriginalSize->x, region.y, m_gemsPanelOriginalSize->y, region.w});
        }
    }
    container->SetBaseClipRegion(
        Engine::Vector4{offset, 0.0f, recordedWidth * static_cast<float>(count), recordedHeight});
    Engine::Transform* containerTransform = container->Transform();
    // The tilt can be read only once, because the rotation is set to zero just below; a second
    // reading on a rebuild would give 0 and the cards would lose their tilt.
    if (!m_rotationRecorded) {
        m_bundleRotation = containerTransform->LocalEulerAngles().z;
        m_rotationRecorded = true;
    }
    containerTransform->SetLocalEulerAngles(Engine::Vector3{0.0f, 0.0f, 0.0f});
    containerTransform->SetLocalScale(Engine::Vector3{scale, scale, scale});
    if (Engine::GameObject* glow = m_glowEffect.Get()) glow->SetActive(false);
}

// Gives the panels render queues that rise with their depth, with panels of equal depth sharing
// one. It is called from Init after the cards are built, so that the panels inside the cards are
// included.
void ShopBundleHandler::SpreadRenderQueues() {
    Engine::Widgets::Panel* container = m_bundleContainer.Get();
    if (container == nullptr) return;
    std::vector<Engine::Widgets::Panel*> panels = GetComponentsInChildren<Engine::Widgets::Panel>(true);
    // The container may lie outside this object's children, in which case it is added by hand; the
    // check keeps it from being listed twice.
    if (std::find(panels.begin(), panels.end(), container) == panels.end()) panels.push_back(container);
    std::stable_sort(
        panels.begin(), panels.end(),
        [](const Engine::Widgets::Panel* a, const Engine::Widgets::Panel* b) { return a->Depth() < b->Depth(); });
    // The container's queue is read before the loop, which overwrites it. Starting at 3000 with an
    // offset of 10, depths 0, 2, 2 and 5 get the queues 3010, 3020, 3020 and 3030. As lastDepth
    // starts at 0, negative depths share the first queue with depth 0.
    int32_t queue = container->StartingRenderQueue() + bundleRenderQueueOffset;
    int32_t lastDepth = 0;
    for (Engine::Widgets::Panel* panel : panels) {
        if (panel->Depth() > lastDepth) {
            queue += bundleRenderQueueOffset;
            lastDepth = panel->Depth();
        }
        panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
        panel->SetStartingRenderQueue(queue);
    }
    // The elements are gathered from the strip's parent, so its siblings are told about the change
    // as well.
    if (Engine::Transform* parent = Transform()->Parent()) {
        for (Engine::Widgets::Element* element : parent->GetComponentsInChildren<Engine::Widgets::Element>(true))
            element->ParentHasChanged();
    }
}

// When the strip isn't interactable or has no purchase flow, the click buys nothing and returns an
// operation that is already finished.
std::shared_ptr<UI::UIOperation> ShopBundleHandler::OnBuyClicked(GUIShopItem& card) {
    if (IsInteractable && m_purchaseFlow) return m_purchaseFlow->BuyShopItem(card);
    auto done = std::make_shared<UI::AsyncOperation>();
    done->MarkAsFinished();
    return done;
}

void ShopBundleHandler::OnPurchaseSuccess(const ProductPtr& product) {
    // The list is copied so that the first layout's cards can be added without changing the
    // strip's own. The strip's cards stay in front, so they win when both show the same product.
    std::vector<std::shared_ptr<IGUIShopItem>> candidates = m_bundleItems;
    if (!m_layouts.empty() && m_layouts.front().Get()) {
        const auto& items = m_layouts.front()->ShopItems();
        candidates.insert(candidates.end(), items.begin(), items.end());
    }
    m_bundlePurchaseSuccessHandler->HandlePurchaseSuccess(product, candidates);
}

// This only queues the card; Update starts the hand-out once no other is running. The queue holds
// references, so a card destroyed while waiting reads as null.
void ShopBundleHandler::GiveReward(BundleShopItem& bundleShopItem) { m_rewardsToGive.emplace_back(&bundleShopItem); }

// A product without art doesn't join the queue: its hand-out starts at once, and sets
// m_givingReward, which holds Update back from starting a queued card.
void ShopBundleHandler::GiveReward(ProductPtr product) {
    if (!product) return;
    Runtime::Forget(HandOutProduct(std::move(product)));
}

void ShopBundleHandler::Update() {
    // The flag is set when a hand-out starts and cleared in FinishHandOut. A hand-out that never
    // got there would block the queue for good, which is why the routines below catch failures and
    // carry on.
    if (m_givingReward || m_rewardsToGive.empty()) return;
    // The card bought last goes first.
    Runtime::Forget(HandOutQueued(m_rewardsToGive.back()));
}

// Checks once per frame until the coordinator allows interaction on the strip's layer, and returns
// at once without a coordinator. It also returns when the strip is destroyed, so its return alone
// doesn't mean the strip still exists: callers have to check.
Runtime::Task<void> ShopBundleHandler::WaitForInteraction() {
    Engine::Ref<ShopBundleHandler> self(this);
    while (true) {
        ShopBundleHandler* strip = self.Get();
        if (strip == nullptr) co_return;
        if (!strip->m_services.Coordinator || strip->m_services.Coordinator->IsInteractionAllowed(strip->m_layer.get()))
            co_return;
        co_await Commons::Async::Awaitable::NextFrameAsync();
    }
}

Runtime::Task<void> ShopBundleHandler::HandOutQueued(Engine::Ref<BundleShopItem> item) {
    Engine::Ref<ShopBundleHandler> self(this);
    m_givingReward = true;
    co_await WaitForInteraction();
    ProductPtr product;
    // The card may have been destroyed during the wait. The event is then skipped, but the rest
    // still runs, so the entry leaves the queue and the flag is cleared.
    if (BundleShopItem* art = item.Get()) {
        try {
            Runtime::Task<void> played = art->PlayRewardEvent(std::function<void()>{});
            co_await played;
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("[ShopBundleHandler] The bundle's hand-out failed: ") + error.what());
        }
    }
    ShopBundleHandler* strip = self.Get();
    if (strip == nullptr) co_return;
    // The card is found again: the queue may have grown meanwhile.
    auto queued = std::find_if(strip->m_rewardsToGive.begin(), strip->m_rewardsToGive.end(),
                               [&](const Engine::Ref<BundleShopItem>& entry) { return entry.Get() == item.Get(); });
    // The queue holds only the art, so the product is found through the card that shows it: first
    // among the strip's cards, then in the first layout. This has to happen before the loyalty
    // step, whose event can rebuild the cards.
    for (const auto& card : strip->m_bundleItems) {
        if (card && card->GetBundleItem() == item.Get()) product = card->Product();
    }
    if (!product && !strip->m_layouts.empty() && strip->m_layouts.front().Get()) {
        for (const auto& card : strip->m_layouts.front()->ShopItems()) {
            if (card && card->GetBundleItem() == item.Get()) product = card->Product();
        }
    }
    co_await strip->GiveLoyaltyPointsAndFinish(product);
    strip = self.Get();
    if (strip == nullptr) co_return;
    // The entry is searched for only now, because purchases made during the wait may have added to
    // the vector and invalidated older iterators. If a rebuild has destroyed the card, the entry
    // and the item both read null and still match.
    queued = std::find_if(strip->m_rewardsToGive.begin(), strip->m_rewardsToGive.end(),
                          [&](const Engine::Ref<BundleShopItem>& entry) { return entry.Get() == item.Get(); });
    if (queued != strip->m_rewardsToGive.end()) strip->m_rewardsToGive.erase(queued);
    strip->FinishHandOut(product);
}

Runtime::Task<void> ShopBundleHandler::HandOutProduct(ProductPtr product) {
    Engine::Ref<ShopBundleHandler> self(this);
    m_givingReward = true;
    co_await WaitForInteraction();
    ShopBundleHandler* strip = self.Get();
    if (strip == nullptr) co_return;
    // This refers to a member of the strip, so it must not be used after the next co_await, when
    // the strip may be gone.
    const Services& s = strip->m_services;
    // The contents come from the recorded delivery, not from the product's current definition.
    // Without a ledger there is no delivery, and the case below only logs it.
    std::optional<Store::Billing::DeliveredPurchase> delivery =
        s.PurchaseLedger ? s.PurchaseLedger->OldestUnpresented(product->Id()) : std::nullopt;
    if (delivery && s.RewardFactory && s.RewardSystem) {
        std::vector<Rewards::RewardData> data;
        for (const auto& entry : delivery->RewardsData) data.push_back(Rewards::ToRewardData(entry));
        Rewards::RewardList rewards = s.RewardFactory->CreateRewards(data, RewardSource::Bundle);
        // Gems are put in front of the other rewards, and 0 gems add no entry. A delivery of 500
        // gems and two rewards gives a list of three, with the currency first.
        if (delivery->Gems >= 1) {
            rewards.insert(rewards.begin(), s.RewardFactory->CreateReward(RewardType::HardCurrency, delivery->Gems,
                                                                          RewardSource::Bundle));
        }
        // Marked before the registration, whose local save then carries both.
        s.PurchaseLedger->MarkPresented(delivery->ReceiptId);
        try {
            Runtime::Task<void> given = s.RewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::Bundle,
                                                                         Rewards::RewardCallbackData{},
                                                                         PRODUCT_HANDOUT_RENDER_QUEUE, nullptr, true);
            co_await given;
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("[ShopBundleHandler] The bundle's hand-out failed: ") + error.what());
        }
    } else if (!delivery) {
        Engine::Debug::LogWarning("[ShopBundleHandler] " + product->Id() + " has no delivery left to hand out");
    }
    // A missing delivery or a failed hand-out doesn't stop the routine here: the loyalty step and
    // FinishHandOut still follow, and the latter clears the flag.
    strip = self.Get();
    if (strip == nullptr) co_return;
    co_await strip->GiveLoyaltyPointsAndFinish(product);
    strip = self.Get();
    if (strip == nullptr) co_return;
    strip->FinishHandOut(product);
}

Runtime::Task<void> ShopBundleHandler::GiveLoyaltyPointsAndFinish(ProductPtr product) {
    Engine::Ref<ShopBundleHandler> self(this);
    // The event is raised through the reference because the loyalty popup may finish after the
    // strip is gone. Raising it makes ReloadBundles run, which may replace the cards.
    std::function<void(const ProductPtr&)> raise = [self](const ProductPtr& given) {
        if (ShopBundleHandler* strip = self.Get()) strip->m_onBundleRewardGiven.Raise(given);
    };
    if (!DisableLoyaltyPoints() && m_loyaltyPointsHandler) {
        // The local copy keeps the handler alive while its routine is suspended. That routine uses
        // its own members after each wait, and the strip, which holds the other pointer, may be
        // destroyed meanwhile.
        std::shared_ptr<LoyaltyPointsHandler> handler = m_loyaltyPointsHandler;
        Runtime::Task<void> shown = handler->GiveLoyaltyPoints(product, m_loyaltyPopupOrigin.Get(), raise);
        co_await shown;
    } else {
        // With loyalty points off or no handler, the event is raised at once, so the reload
        // doesn't depend on the popup.
        raise(product);
    }
}

// Clears the flag first, so that Update may start the next queued card. Without a product no
// currency event is sent, but the strip is still released and, if so set, hidden.
void ShopBundleHandler::FinishHandOut(const ProductPtr& product) {
    m_givingReward = false;
    if (m_hideAfterPurchase) GameObject()->SetActive(false);
    if (product && m_services.Analytics) {
        m_services.Analytics->SendCurrencyChangeEvent(*product,
                                                      m_services.GameStateName ? m_services.GameStateName() : "");
    }
}

bool ShopBundleHandler::DisableLoyaltyPoints() const {
    // Without tweak data, loyalty points stay enabled.
    return m_services.TweakData && m_services.TweakData->GetConfiguration().ABGroupDisableLoyaltyPoints;
}

void ShopBundleHandler::ReloadBundles(const ProductPtr& /*product*/) {
    // Until Init has run to its end, there may be no provider to build from.
    if (!m_initialized) return;
    bool rebuild = false;
    // The configuration can force a rebuild only for players with at least one past purchase:
    // either the instant upshift is active, or a card on show is on the list of products hidden
    // from buyers.
    const bool hasBought = m_services.PurchaseHistory && !m_services.PurchaseHistory->GetAllBillingPurchases().empty();
    if (hasBought && m_services.GemShopConfiguration) {
        const GemShopConfiguration configuration = m_services.GemShopConfiguration->GetConfiguration();
        rebuild = configuration.IsInstantUpshiftActive;
        for (const auto& card : m_bundleItems) {
            if (!card) continue;
            const auto& hidden = configuration.ProductsToHideForBuyers;
            if (std::find(hidden.begin(), hidden.end(), card->ItemId()) != hidden.end()) rebuild = true;
        }
    }
    ProductList bundles;
    if (!rebuild) {
        bundles = GetBundles();
        // A card without a bundle to show would keep a bundle no longer offered.
        if (bundles.size() < m_bundleItems.size()) rebuild = true;
    }
    if (rebuild) {
        // The bundles are fetched again inside, so the list above may be left empty when a rebuild
        // was already decided.
        BuildWidgets();
        return;
    }
    // The size check above makes bundles[i] valid for each card. With 2 cards and 3 bundles, the
    // first two are reused in place; with 2 cards and 1 bundle, the strip was rebuilt instead.
    // Cards without art are left as they are.
    for (size_t i = 0; i < m_bundleItems.size(); ++i) {
        auto* card = dynamic_cast<GUIShopItem*>(m_bundleItems[i].get());
        if (card == nullptr || !bundles[i]) continue;
        if (BundleShopItem* art = card->GetBundleItem()) {
            // The strip's own services are passed on, so the art keeps using any that were
            // supplied instead of taken from the locator.
            BundleShopItem::Services services;
            services.RewardFactory = m_services.RewardFactory;
            services.RewardSystem = m_services.RewardSystem;
            services.PurchaseLedger = m_services.PurchaseLedger;
            services.Coordinator = m_services.Coordinator;
            art->Init(m_layer, bundles[i], std::move(services));
        }
    }
}

// The active bundle is the one on the first card, not the id kept in the tracker, which may date
// from an earlier build.
std::optional<std::string> ShopBundleHandler::GetActiveBundleId() const {
    if (m_bundleItems.empty() || !m_bundleItems.front()) return std::nullopt;
    return m_bundleItems.front()->ItemId();
}

std::map<std::string, std::optional<std::string>> ShopBundleHandler::GetMetadata() const {
    // The key is present even when there is no active bundle; its value is then empty.
    return {{"iap_product_id", GetActiveBundleId()}};
}

void ShopBundleHandler::OnDestroy() {
    // Dropping the two subscriptions ends the callbacks from the purchase flow and from the
    // strip's own event.
    m_purchaseSuccess.reset();
    m_reloadOnReward.reset();
}

// ---- GemPackProviderFactory -----------------------------------------------------------------------

std::shared_ptr<Shops::Gems::Products::IProductProvider> GemPackProviderFactory::Create() {
    // The required services are checked here, before any filter handler is made, so a missing one
    // is reported by name. The season pass product id provider and the logger aren't checked and
    // are passed on as they are. Each call makes new handlers and a new provider.
    const Services& s = m_services;
    if (!s.GemShopConfiguration) throw Runtime::ArgumentNullException("gemShopConfigurationProvider");
    if (!s.PaymentService) throw Runtime::ArgumentNullException("paymentService");
    if (!s.PurchaseHistory) throw Runtime::ArgumentNullException("purchaseHistoryService");
    if (!s.BundleProvider) throw Runtime::ArgumentNullException("bundleProvider");
    if (!s.FocusOnSeasonPassHandlerFactory) throw Runtime::ArgumentNullException("focusOnSeasonPassHandlerFactory");
    if (!s.HideSeasonPassHandlerFactory) throw Runtime::ArgumentNullException("hideSeasonPassHandlerFactory");
    if (!s.PaymentController) throw Runtime::ArgumentNullException("paymentController");
    Shops::Gems::Products::GemPackFilterHandlerFactory handlers(
        s.GemShopConfiguration, s.PurchaseHistory, s.BundleProvider, s.FocusOnSeasonPassHandlerFactory,
        s.HideSeasonPassHandlerFactory, s.PaymentController, s.SeasonPassProductIdProvider, s.Logger);
    return std::make_shared<Shops::Gems::Products::ProductProvider>(s.PaymentService, handlers.CreateHandlers(),
                                                                    s.GemShopConfiguration);
}

}  // namespace Brask::Tezra::Shop
