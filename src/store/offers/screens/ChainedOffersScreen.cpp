/*
 * Shows a row of offer steps that unlock one after the other, and runs what happens when a step is
 * bought or claimed free. The factory has the popup stack make and initialise the view, and the
 * presenter fills it with one card per product and shows it. A buy press goes from the card to the
 * view, which asks the offer set what the press may do, then runs the store purchase or the free
 * claim. Both ways meet in the reward handout, whose end starts the unlock sequence: bought look,
 * row move, next step. The cards take their look from the shared offer set, so the set must know
 * of a claim before a look is refreshed. What the view takes while it is open (pinned offer,
 * currency bars, event handler) is recorded in flags and a key, and given back at tear-down.
 */
#include "store/offers/screens/ChainedOffersScreen.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/OfferRewards.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/offers/screens/OfferWidgetLayout.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardContainerType;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Used on freshly parented objects: the pose is local, so the object ends up at its parent's
// origin, unrotated and at the parent's scale.
void ResetPose(Engine::Transform* transform) {
    transform->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

template <class T>
void SetActive(const Engine::Ref<T>& target, bool active) {
    // An empty reference is skipped, so a look can be applied to a card whose template lacks some
    // of the parts.
    if (!target) return;
    if constexpr (std::is_same_v<T, Engine::GameObject>) target->SetActive(active);
    else target->GameObject()->SetActive(active);
}

// Every sprite and 2D sprite under the object.
void Tint(Engine::GameObject* root, const Engine::Color& color) {
    if (root == nullptr) return;
    for (auto* sprite : root->GetComponentsInChildren<Engine::Widgets::Sprite>(true)) sprite->SetColor(color);
    for (auto* sprite : root->GetComponentsInChildren<Engine::Widgets::Sprite2D>(true)) sprite->SetColor(color);
}

Engine::Color ToColor(const OfferColor& tint) { return Engine::Color{tint.r, tint.g, tint.b, tint.a}; }

void SetScale(const Engine::Ref<Engine::Transform>& content, float scale) {
    if (content) content->SetLocalScale(Engine::Vector3{scale, scale, scale});
}

}  // namespace

// ---- a step ----

std::string GUIChainedOfferItem::Localized(const std::string& key) const {
    // Without a localisation service the key itself is shown, so a label is not left blank.
    return m_itemServices.Localize ? m_itemServices.Localize(key) : key;
}

// The text depends on the store product alone: a step that names a product id the store does not
// know also reads as free.
std::string GUIChainedOfferItem::PriceText() const {
    return Product() ? Product()->Price() : Localized("Button-Free-For-Now");
}

// Both checks come before any member is written, so a throw leaves the card as it was. The order
// below matters: the reward icons, price and look all read the members set first.
void GUIChainedOfferItem::Init(std::shared_ptr<OfferSet> offerSet, OfferProduct offerProduct,
                               std::shared_ptr<UI::UIInteractionLayer> layer, BuyItemDelegate buy, int32_t index) {
    if (!offerSet) throw Runtime::ArgumentNullException("offerSet");
    if (!layer) throw Runtime::ArgumentNullException("uiLayer");
    // A product the store does not know is a free step.
    std::shared_ptr<Store::PaymentProduct> product;
    // The lookup has to come before the move below, which takes the product id out of the
    // parameter.
    if (!offerProduct.ProductId.empty() && m_itemServices.Payments)
        product = m_itemServices.Payments->GetProduct(offerProduct.ProductId, std::nullopt);
    m_offerProduct = std::move(offerProduct);
    m_itemIndex = index;
    m_offerSet = std::move(offerSet);
    const std::vector<bool> claimed = m_offerSet->Claimed();
    // An index outside the claimed list counts as not bought: with claimed = {true, false}, index
    // 0 gives true, while 1, 2 and -1 give false.
    m_purchased = index >= 0 && static_cast<size_t>(index) < claimed.size() && claimed[index];
    m_layer = layer;
    if (product) {
        Shop::GUIShopItem::Init(product, layer, false, nullptr);
        product->FromFoodShop = false;
    }
    // The callbacks hold this reference instead of the bare pointer and test it first, because a
    // click can arrive when the card is already gone.
    Engine::Ref<GUIChainedOfferItem> self(this);
    BuyClicked = [self, buy = std::move(buy)](Shop::GUIShopItem& card) -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        // The button goes dead before anything else, so a second press cannot start a second
        // purchase. Whoever ends the press without a purchase has to turn it on again, as the busy
        // case and a failed purchase do in the view.
        self->SetBuyColliderEnabled(false);
        // The intent is stored before the buy callback runs, so it is already in place when the
        // purchase begins.
        OfferPurchaseIntent::StoreIntent(self->m_offerSet->Id(), self->m_offerProduct.Id,
                                         self->m_offerProduct.ProductId);
        if (!buy) return std::make_shared<UI::FinishedOperation>();
        return buy(card, self->m_offerProduct, self->m_itemIndex);
    };
    // The base binds the button of a store product; a free step binds its own.
    if (UI::GUI::Button* button = m_buyButton.Get(); button && !product)
        button->SetClickDelegate(m_layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            // A free step's click takes the same BuyClicked path as a store step, so the dead
            // button, the stored intent and the index apply to both.
            if (!self || !self->BuyClicked) return std::make_shared<UI::FinishedOperation>();
            return self->BuyClicked(*self.Get());
        });
    SpawnRewards();
    if (m_priceLabel) m_priceLabel->SetText(PriceText());
    // This turns the buy collider on whatever the step's state is, so the look has to be applied
    // after it: a bought step then turns the collider off again.
    SetPurchasePending(false);
    UpdateOfferState(false);
}

// Fills the reward slots from the left with one icon per feature that can be shown. Features
// beyond the number of slots get no icon: food plus three features on three slots shows the food
// and the first two.
void GUIChainedOfferItem::SpawnRewards() {
    // A copy, because the food entry is added to it for display only; the product's own feature
    // list must stay as it is.
    std::vector<OfferFeature> features = m_offerProduct.FeaturesGranted;
    const int32_t food = m_itemServices.FoodAmount ? m_itemServices.FoodAmount(m_offerProduct) : 0;
    // Food comes from a service and not from the feature list, so it gets a made-up feature at the
    // front and takes the first slot. An amount of 0 adds nothing.
    if (food > 0) {
        OfferFeature foodFeature;
        foodFeature.FeatureBonus = RewardType::Food;
        foodFeature.Amount = food;
        foodFeature.Identifier = GUIOfferSetItem::FOOD_IDENTIFIER;
        features.insert(features.begin(), foodFeature);
    }
    // Counts filled slots, not features, so a feature that is skipped leaves no gap in the row.
    size_t next = 0;
    for (const OfferFeature& feature : features) {
        if (next >= m_rewardContainers.size()) break;
        if (feature.IgnoreAddonVisually) continue;
        Rewards::RewardPtr reward =
            m_itemServices.CreateReward ? m_itemServices.CreateReward(feature, *m_offerSet) : nullptr;
        if (!reward || !m_itemServices.CreateIcon) continue;
        // Only a costume that is not a key reward gets the hat amount label; for the rest the
        // label stays empty.
        const bool hatLabel = reward->RewardType() == RewardType::Costume && !feature.IsKeyReward;
        const std::string label =
            hatLabel && m_itemServices.HatAmountLabel ? m_itemServices.HatAmountLabel(feature.CostumePartId) : "";
        Engine::GameObject* icon =
            m_itemServices.CreateIcon(reward, RewardContainerType::WithArtAndLowerCloserHeaderNumber, label);
        Engine::Transform* slot = m_rewardContainers[next].Get();
        if (icon == nullptr || slot == nullptr) continue;
        // The slot's existing children are hidden before the icon is attached; done afterwards,
        // the loop would hide the icon as well.
        for (int32_t i = 0; i < slot->ChildCount(); ++i) slot->GetChild(i)->GameObject()->SetActive(false);
        slot->GameObject()->SetActive(true);
        icon->Transform()->SetParent(slot, false);
        ResetPose(icon->Transform());
        icon->SetActive(true);
        ++next;
        auto* container = icon->GetComponent<Rewards::Screens::RewardContainer>();
        Engine::GameObject* infoObject = container != nullptr ? container->m_infoButton.Get() : nullptr;
        UI::GUI::Button* info = infoObject != nullptr ? infoObject->GetComponent<UI::GUI::Button>() : nullptr;
        // An icon without an info button is still a complete reward, so it keeps its slot and just
        // gets no click.
        if (info == nullptr) continue;
        Engine::Ref<GUIChainedOfferItem> self(this);
        // The feature is captured by value because the list it comes from is local to this method
        // and gone by the time of a click.
        info->SetClickDelegate(m_layer, [self, feature]() -> std::shared_ptr<UI::UIOperation> {
            if (self && self->m_itemServices.ShowCostumeInfo)
                self->m_itemServices.ShowCostumeInfo(self->m_offerProduct.FeaturesGranted, feature, *self->m_offerSet);
            return std::make_shared<UI::FinishedOperation>();
        });
    }
}

// Changes the price text and the button together. Passing false turns the button on without
// looking at the step's state, so it must be followed by a look update where the step may be
// bought.
void GUIChainedOfferItem::SetPurchasePending(bool pending) {
    if (m_priceLabel) m_priceLabel->SetText(pending ? Localized("Shop-Item-Purchase-Pending") : PriceText());
    SetBuyColliderEnabled(!pending);
}

void GUIChainedOfferItem::SetBuyColliderEnabled(bool enabled) {
    UI::GUI::Button* button = m_buyButton.Get();
    if (Engine::Collider* collider = button != nullptr ? button->Collider() : nullptr) collider->SetEnabled(enabled);
}

// A card without a button or collider reads as disabled, in line with the setter, which does
// nothing for it.
bool GUIChainedOfferItem::BuyColliderEnabled() const {
    UI::GUI::Button* button = m_buyButton.Get();
    Engine::Collider* collider = button != nullptr ? button->Collider() : nullptr;
    return collider != nullptr && collider->Enabled();
}

// Asks the offer set afresh instead of trusting the look last shown, so a call after a claim or a
// refused press brings the card in line. A negative index is read as step 0.
void GUIChainedOfferItem::UpdateOfferState(bool animate) {
    switch (ChainedOfferStepStateOf(*m_offerSet, static_cast<size_t>(std::max(m_itemIndex, 0)))) {
        case ChainedOfferStepState::Active:
            SetActiveOffer(animate);
            break;
        case ChainedOfferStepState::Bought:
            // The bought look is applied without animation here; the animated one belongs to the
            // unlock sequence, which calls SetPurchased itself.
            SetPurchased(false);
            break;
        case ChainedOfferStepState::Locked:
            SetOfferAsLocked();
            break;
    }
}

void GUIChainedOfferItem::ShowButtonBackground() {
    // Free when there is no product id or when the store returned no product for it. Exactly one
    // of the two backgrounds is shown.
    const bool free = m_offerProduct.ProductId.empty() || !Product();
    SetActive(m_activeCardFreeButtonBG, free);
    SetActive(m_activeCardBuyButtonBG, !free);
}

// Used without animation when the card is set up, and with it when the previous step has been
// bought. It also turns the buy button on, which the locked look does not do.
void GUIChainedOfferItem::SetActiveOffer(bool animate) {
    m_look = ChainedOfferStepState::Active;
    SetActive(m_purchasedCheck, false);
    SetActive(m_buttonContainer, true);
    SetBuyColliderEnabled(true);
    ShowButtonBackground();
    // With no animation wanted, or no content to scale, the end state is set in one go: lock
    // hidden, content at full active scale, effect on.
    if (!animate || !m_content) {
        SetActive(m_lock, false);
        SetScale(m_content, ACTIVE_SCALE_FACTOR);
        SetActive(m_activeCardEffect, true);
        return;
    }
    // The lock is kept visible on the animated path, unlike the instant one, so that the unlock
    // trigger has something to play on.
    SetActive(m_lock, true);
    if (m_lockAnimator) m_lockAnimator->SetTrigger(UNLOCK_TRIGGER);
    const float s = ACTIVE_SCALE_FACTOR;
    auto* tween = Engine::ScaleTween::Begin(m_content->GameObject(), ChainedOfferTiming::ACTIVE_TWEEN_SECONDS,
                                            Engine::Vector3{s, s, s});
    Engine::Ref<GUIChainedOfferItem> self(this);
    // The effect waits for the end of the 0.3 second scale tween. If no tween could be started
    // there is no end to wait for, so the effect is shown at once.
    if (tween != nullptr)
        tween->AddOnFinished(
            [self] {
                if (self) SetActive(self->m_activeCardEffect, true);
            },
            true);
    else SetActive(m_activeCardEffect, true);
}

// The end state of a step: no button, no effect, normal scale and a grey card with its check mark.
// The instant and animated forms differ only in how the scale gets back to 1.
void GUIChainedOfferItem::SetPurchased(bool animate) {
    m_look = ChainedOfferStepState::Bought;
    m_purchased = true;
    SetActive(m_purchasedCheck, true);
    SetActive(m_buttonContainer, false);
    SetBuyColliderEnabled(false);
    SetActive(m_activeCardEffect, false);
    if (animate && m_content)
        Engine::ScaleTween::Begin(m_content->GameObject(), ChainedOfferTiming::BOUGHT_TWEEN_SECONDS,
                                  Engine::Vector3{1.0f, 1.0f, 1.0f});
    else SetScale(m_content, 1.0f);
    // The order matters: greying the whole card also reaches a check mark that lies under it, so
    // the check is set back to white afterwards.
    Tint(GameObject(), kGrey);
    if (m_purchasedCheck) Tint(m_purchasedCheck.Get(), kWhite);
}

// Leaves the buy collider as it is: a press on a locked step gets no further than a look refresh,
// and SetActiveOffer turns the collider on when the step's turn comes.
void GUIChainedOfferItem::SetOfferAsLocked() {
    m_look = ChainedOfferStepState::Locked;
    SetActive(m_purchasedCheck, false);
    SetActive(m_buttonContainer, true);
    SetActive(m_lock, true);
    SetScale(m_content, 1.0f);
    SetActive(m_activeCardEffect, false);
    ShowButtonBackground();
}

void GUIChainedOfferItem::FeatureHandoutCompleted(int32_t index) {
    // The index comes from the handout and may lie outside this card's slots, or name an empty
    // one; either is ignored.
    if (index < 0 || static_cast<size_t>(index) >= m_rewardContainers.size() || !m_rewardContainers[index]) return;
    Tint(m_rewardContainers[index]->GameObject(), kGrey);
}

// ---- the screen ----

std::string ChainedOffersScreenView::Localized(const std::string& key) const {
    // The item services' lookup comes first, then the shop's own localisation, and the bare key is
    // the last resort.
    if (m_screenServices.Set.Items.Localize) return m_screenServices.Set.Items.Localize(key);
    return ShopServices().Localization ? ShopServices().Localization->Get(key) : key;
}

// Called at set-up and again before each reward handout. Without a template the sprites keep the
// colour they have.
void ChainedOffersScreenView::TintBackground() {
    if (!m_offerSet || !m_offerSet->Template()) return;
    const Engine::Color tint = ToColor(m_offerSet->Template()->BackgroundColorTint);
    if (m_backgroundSprite) m_backgroundSprite->SetColor(tint);
    for (const auto& banner : m_bannerSprites)
        if (banner) banner->SetColor(tint);
}

void ChainedOffersScreenView::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                   UI::FullScreenPopupStack& popupStack) {
    // The popup stack passes a general context, so the type is checked here. A wrong type or an
    // offer without a template throws before the screen has taken anything it would have to give
    // back.
    auto setContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!setContext) throw Runtime::InvalidCastException("The chained offers screen needs its own init context");
    if (!setContext->Offer || !setContext->Offer->Template()) throw Runtime::ArgumentNullException("offerSet");
    // The services have to be in place before the two checks below and before the base set-up.
    // When the locator has none, those already on the view are used.
    if (auto located = ::ServiceLocator<OlderOfferScreenServices>::Service(); located && located->ChainedOffer) {
        m_screenServices = located->ChainedOffer();
        if (located->Shop) SetServices(located->Shop());
    }
    if (!m_screenServices.Set.Controller) throw Runtime::ArgumentNullException("offerController");
    if (!m_screenServices.Set.Surroundings) throw Runtime::ArgumentNullException("surroundings");
    Shop::GUIShopBase::Init(context, popupStack);
    Engine::Ref<ChainedOffersScreenView> self(this);
    if (auto flow = PurchaseFlow())
        flow->OnPurchasePending = [self](const std::string& itemId) {
            // The purchase flow can call this later than the screen lives, hence the test.
            if (self) self->OnPurchasePending(itemId);
        };
    m_entryPoint = setContext->EntryPointType;
    m_analyticsOfferOrigin = setContext->AnalyticsOfferOrigin;
    SendOpenScreenAnalyticsEvent({}, "");
    m_offerSet = setContext->Offer;
    m_productTransaction.reset();
    // Pinned here and unpinned in TearDown. The flag is set only after the pin, so tearing down a
    // screen whose set-up threw earlier does not release a pin it never took.
    m_screenServices.Set.Controller->PinOffer(*m_offerSet);
    m_pinned = true;
    // Needs m_offerSet, which was set just above; it fills the label now instead of at the first
    // Step.
    UpdateTimeLeft();
    if (auto events = ShopServices().EventManager) events->Send(OfferWasShownEventArgs{m_offerSet->Id()});
    m_screenServices.Set.Surroundings->RequestGemsBar(GameObject());
    m_gemsBar = true;
    // The row starts empty: the cards are made later, when the presenter shows the screen.
    m_items.clear();
    TintBackground();
    const OfferSetTemplate& setTemplate = *m_offerSet->Template();
    if (!setTemplate.AdvisorText.empty())
        m_screenServices.Set.Surroundings->SayAdvisor(setTemplate.AdvisorText, std::nullopt);
    if (m_titleLabel)
        m_titleLabel->SetText(Localized(
            setTemplate.OfferTitleLocalization.empty() ? DEFAULT_TITLE_KEY : setTemplate.OfferTitleLocalization));
    if (m_subtitleLabel)
        m_subtitleLabel->SetText(Localized(setTemplate.OfferTopMessageLocalization.empty()
                                               ? DEFAULT_SUBTITLE_KEY
                                               : setTemplate.OfferTopMessageLocalization));
    SetInteractionAllowed(true);
    if (UI::GUI::UrlButton* link = m_paymentServiceActUrlButton.Get()) link->Init(GetInteractionLayer());
}

Runtime::Task<void> ChainedOffersScreenView::ShowAsync(bool isMultiPopupMode) {
    // Beside other popups the screen shows neither its own vignette nor its background collider;
    // on its own it shows both.
    SetActive(m_backgroundVignette, !isMultiPopupMode);
    SetActive(m_backgroundCollider, !isMultiPopupMode);
    Runtime::Task<bool> shown = UI::GUIFullscreenPopup::ShowAsync();
    co_await shown;
}

void ChainedOffersScreenView::Show(std::function<void()> onDone) {
    Shop::GUIShopBase::Show(std::move(onDone));
    StartCoroutine(FocusAtEndOfFrame());
    if (auto events = ShopServices().EventManager)
        events->Send(UI::PopupShownEvent(ToString(m_entryPoint), m_offerSet ? m_offerSet->Id() : std::string(),
                                         m_analyticsOfferOrigin));
}

Engine::Routine ChainedOffersScreenView::FocusAtEndOfFrame() {
    // The focus is worked out from the cards' live positions, so it waits for the end of the frame
    // in which the screen is shown.
    co_yield Engine::WaitForEndOfFrame{};
    UpdateScrollViewPosition(true);
}

// Must be called in product order: the reward and unlock code finds a card by using the product's
// index as a position in m_items. Returns null when the template or the parent is absent.
GUIChainedOfferItem* ChainedOffersScreenView::CreateProductItem(const OfferProduct& offerProduct, int32_t index) {
    if (!m_offerSetItemContainer || !m_offerParent) return nullptr;
    Engine::GameObject* made = Engine::Object::Instantiate(m_offerSetItemContainer->GameObject(), m_offerParent.Get());
    ResetPose(made->Transform());
    made->SetActive(true);
    auto* item = made->GetComponent<GUIChainedOfferItem>();
    if (item == nullptr) return nullptr;
    m_items.emplace_back(item);
    // The services go in before Init, which already uses them to look up the store product, the
    // texts and the reward icons.
    item->SetItemServices(m_screenServices.Set.Items);
    Engine::Ref<ChainedOffersScreenView> self(this);
    item->Init(
        m_offerSet, offerProduct, GetInteractionLayer(),
        [self](Shop::GUIShopItem& shopItem, const OfferProduct& product,
               int32_t at) -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->OnBuyOfferSetItem(shopItem, product, at);
        },
        index);
    const auto& cache = ShopServices().PurchaseCache;
    // Has to follow Init, which ends by clearing the pending state. A purchase still waiting in
    // the cache thus shows the pending text with a dead button.
    if (cache && cache->ContainsCachedPurchase(offerProduct.ProductId)) item->SetPurchasePending(true);
    return item;
}

// The card has already turned its own button off when this runs, so each case must either leave it
// off for a reason or bring it back.
std::shared_ptr<UI::UIOperation> ChainedOffersScreenView::OnBuyOfferSetItem(Shop::GUIShopItem& item,
                                                                            const OfferProduct& product,
                                                                            int32_t index) {
    auto* step = dynamic_cast<GUIChainedOfferItem*>(&item);
    if (step == nullptr) return std::make_shared<UI::FinishedOperation>();
    // The set is asked at the time of the press, not when the card was drawn, so an out-of-date
    // look cannot start a purchase.
    switch (ChooseChainedOfferBuyAction(*m_offerSet, product, InteractionAllowed(), !step->IsFree())) {
        case ChainedOfferBuyAction::RefreshLook:
            step->UpdateOfferState(true);
            return std::make_shared<UI::FinishedOperation>();
        case ChainedOfferBuyAction::None:
            // Busy: the press is lost, so the button comes back.
            step->SetBuyColliderEnabled(true);
            return std::make_shared<UI::FinishedOperation>();
        case ChainedOfferBuyAction::Purchase: {
            // Product and index are kept on the view because the completion event brings only a
            // product id and a result; OnPurchaseCompleted takes the rest from here.
            m_productTransaction = product;
            m_transactionProductIndex = index;
            auto operation = std::make_shared<UI::AsyncOperation>();
            Runtime::Task<void> purchase = Purchase(*step, operation);
            (void)purchase;
            return operation;
        }
        case ChainedOfferBuyAction::FreeClaim: {
            m_productTransaction = product;
            m_transactionProductIndex = index;
            auto operation = std::make_shared<UI::AsyncOperation>();
            // Runs to its end before returning, so the caller receives an operation that is
            // already finished.
            ClaimFree(product, index, operation);
            return operation;
        }
    }
    return std::make_shared<UI::FinishedOperation>();
}

// Supplies the view's side of the claim; the order of the steps is kept by
// ClaimFreeChainedOfferStep. The reward handout has an operation of its own, so the button's
// operation ends here without waiting for it.
void ChainedOffersScreenView::ClaimFree(const OfferProduct& product, int32_t index,
                                        const std::shared_ptr<UI::AsyncOperation>& operation) {
    Engine::Ref<ChainedOffersScreenView> self(this);
    ChainedOfferFreeClaimSteps steps;
    steps.SetInteractionAllowed = [self](bool allowed) {
        if (self) self->SetInteractionAllowed(allowed);
    };
    steps.AddGems = [self](int32_t gems, Player::InventoryChangeType type) {
        if (!self) return;
        // Without a wallet the gems are only logged as an error and the claim itself goes on.
        if (self->m_screenServices.AddGems) self->m_screenServices.AddGems(gems, type);
        else Engine::Debug::LogError("[ChainedOffersScreenView] No wallet to add the free step's gems to");
    };
    // The gems are added above: the handout shows the rest, so they are not given twice.
    OfferProduct shown = product;
    // For a step with 20 gems and a costume, the wallet gets 20 through AddGems and the handout
    // sees 0 gems and the costume. The set is still given the unchanged product.
    shown.PrimaryGemAmount = 0;
    steps.ShowRewards = [self, shown, index] {
        if (self) self->ShowRewards(shown, index, nullptr);
    };
    steps.Save = [self] {
        if (self && self->m_screenServices.Save) self->m_screenServices.Save();
    };
    ClaimFreeChainedOfferStep(*m_offerSet, product, steps);
    operation->MarkAsFinished();
}

// Runs one store purchase and waits for its operation to end. The rewards are not started here but
// by the completion event, which can arrive before or during that wait.
Runtime::Task<void> ChainedOffersScreenView::Purchase(GUIChainedOfferItem& item,
                                                      std::shared_ptr<UI::AsyncOperation> operation) {
    // Both references are tested after the wait, since the screen or the card may be gone by then.
    Engine::Ref<ChainedOffersScreenView> self(this);
    Engine::Ref<GUIChainedOfferItem> step(&item);
    auto surroundings = m_screenServices.Set.Surroundings;
    const auto& foodAmount = m_screenServices.Set.Items.FoodAmount;
    const bool food = m_productTransaction && foodAmount && foodAmount(*m_productTransaction) > 0;
    auto flow = PurchaseFlow();
    // A step that grants food needs an online profile, and nothing can be bought without a
    // purchase flow. Leaving early must bring the button back and finish the operation, or whoever
    // waits on it would wait forever.
    if ((food && !surroundings->HasOnlineProfile()) || !flow) {
        if (food) surroundings->SayAdvisor("Player-Setup-Name-Advisor2", 4.0f);
        item.SetBuyColliderEnabled(true);
        operation->MarkAsFinished();
        co_return;
    }
    // Cleared before the purchase starts, because the completion event may set it while
    // BuyShopItem is still running.
    m_transactionCompleted = false;
    // Heard only while this purchase runs.
    auto events = ShopServices().EventManager;
    // Registered before the purchase begins so that an immediate completion is not missed. The key
    // test keeps a second handler from being added, which would hand the rewards out twice.
    if (events && !m_completedKey)
        m_completedKey = events->RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
            std::function<void(const Billing::HardCurrencyPurchaseCompletedEvent&)>(
                [self](const Billing::HardCurrencyPurchaseCompletedEvent& completed) {
                    if (self) self->OnPurchaseCompleted(completed.Product.Id(), completed.Successful);
                }));
    surroundings->SetHatchlingFoodVisualUpdates(false);
    Store::PurchaseProperties properties{{"OfferID", m_productTransaction ? m_productTransaction->Id : ""}};
    flow->BuyShopItem(item, operation, properties);
    // The flow may have finished the operation already; then there is nothing to wait for.
    if (!operation->HasFinished()) {
        Runtime::TaskCompletionSource<bool> finished;
        operation->AddListener([finished]() mutable { finished.TrySetResult(true); });
        Runtime::Task<bool> done = finished.Task();
        co_await done;
    }
    // If the screen went during the wait, TearDown has already removed the handler and there is no
    // button left to restore.
    if (!self) co_return;
    if (self->m_completedKey && events)
        events->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(*self->m_completedKey);
    self->m_completedKey.reset();
    // A failed or cancelled purchase leaves the step buyable again.
    if (!self->m_transactionCompleted && step && step->LookState() == ChainedOfferStepState::Active)
        step->SetBuyColliderEnabled(true);
}

void ChainedOffersScreenView::OnPurchaseCompleted(const std::string& productId, bool successful) {
    // The event is not limited to this screen's purchase, so failures and other products' ids are
    // dropped. Without this test another purchase could hand out this step's rewards.
    if (!successful || !m_productTransaction || m_productTransaction->ProductId != productId) return;
    m_transactionCompleted = true;
    // Input stays off for the whole handout; the finish callback in ShowRewards turns it on again.
    SetInteractionAllowed(false);
    ShowRewards(*m_productTransaction, m_transactionProductIndex, nullptr);
    if (m_offerSet->IsChoiceOffer()) m_screenServices.Set.Controller->OnActiveOffersChanged();
}

// Shared by bought and free steps. Each way out of it, with or without reward content, ends in the
// finish callback, since that is what allows input again and unlocks the next step.
void ChainedOffersScreenView::ShowRewards(const OfferProduct& product, int32_t index,
                                          std::shared_ptr<UI::AsyncOperation> operation) {
    // Callers may pass no operation; one is made so that the layer can still track the handout
    // until it ends.
    if (!operation) operation = std::make_shared<UI::AsyncOperation>();
    auto coordinator = GetUICoordinator();
    if (coordinator && GetInteractionLayer()) coordinator->TrackOperation(*GetInteractionLayer(), operation);
    auto surroundings = m_screenServices.Set.Surroundings;
    surroundings->RequestGemsBar(GameObject());
    const auto& foodAmount = m_screenServices.Set.Items.FoodAmount;
    // The food bar is requested once at most, on the first step that grants food, and the flag
    // tells TearDown to release it.
    if (foodAmount && foodAmount(product) > 0 && !m_foodBar) {
        surroundings->RequestFoodBar(GameObject());
        m_foodBar = true;
    }
    Engine::Ref<ChainedOffersScreenView> self(this);
    const auto finish = [self, operation, index] {
        // The operation is finished before the screen is tested, so the tracked operation ends
        // even when the screen has gone meanwhile.
        operation->MarkAsFinished();
        if (!self) return;
        self->SetInteractionAllowed(true);
        // A negative index stands for no step in the row, so there is nothing to mark as bought or
        // to unlock.
        if (index < 0) return;
        Runtime::Task<void> unlock = self->RunUnlock(static_cast<size_t>(index));
        (void)unlock;
    };
    TintBackground();
    // Without a template there is no handout to watch, but the step has been paid for or claimed,
    // so the row still moves on.
    if (!m_rewardContentTemplate) {
        finish();
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(m_rewardContentTemplate->GameObject(),
                                                           m_contentParent ? m_contentParent.Get() : Transform());
    ResetPose(made->Transform());
    made->SetActive(true);
    m_content = made->GetComponent<GUIFeatureOfferSetContentReward>();
    if (!m_content) {
        finish();
        return;
    }
    // The card is needed only for greying its icons as they are handed out; when it is not found
    // the handout runs without that.
    Engine::Ref<GUIChainedOfferItem> itemRef(
        index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[index].Get() : nullptr);
    m_content->SetServices(m_screenServices.Set.Content);
    m_content->Init(
        product, m_offerSet, RewardSource::ChainOffer, m_offerParent.Get(), {},
        [itemRef](int32_t feature) {
            if (itemRef) itemRef->FeatureHandoutCompleted(feature);
        },
        finish);
}

Runtime::Task<void> ChainedOffersScreenView::RunUnlock(size_t boughtStep) {
    Engine::Ref<ChainedOffersScreenView> self(this);
    m_unlockRunning = true;
    ChainedOfferUnlockSteps ports;
    ports.ShowBought = [self](size_t step) {
        // The ports can run after a delay, so each one tests the screen again, and the card ports
        // also test the index and the card.
        if (self && step < self->m_items.size() && self->m_items[step]) self->m_items[step]->SetPurchased(true);
    };
    ports.FocusRow = [self] {
        if (self) self->UpdateScrollViewPosition(false);
    };
    ports.Unlock = [self](size_t step) {
        if (self && step < self->m_items.size() && self->m_items[step]) self->m_items[step]->SetActiveOffer(true);
    };
    auto surroundings = m_screenServices.Set.Surroundings;
    // Holds the surroundings itself rather than the view, so a delay does not depend on the screen
    // still being there.
    ports.Delay = [surroundings](float seconds, Runtime::CancellationToken token) {
        return surroundings->Delay(seconds, std::move(token));
    };
    try {
        // TearDown cancels this token, which ends a pending delay with the exception caught below
        // instead of letting the sequence go on against a closed screen.
        Runtime::Task<void> unlock =
            RunChainedOfferUnlock(boughtStep, m_items.size(), std::move(ports), m_routines.Token());
        co_await unlock;
    } catch (const Runtime::OperationCanceledException&) {
        // The screen went first.
    }
    if (self) self->m_unlockRunning = false;
}

// Moves the panel so that the focus step stands at the left edge. With 6 steps and 1 claimed it
// focuses step 1; with 3 claimed only 3 steps are left, fewer than the 4 visible, so it focuses
// step 2 and the row ends full.
void ChainedOffersScreenView::UpdateScrollViewPosition(bool instant) {
    const size_t target = ChainedOfferFocusTarget(m_items.size(), LeadingClaimedCount(m_offerSet->Claimed()));
    // Remembered before the checks below, so the chosen step is known even when there is no
    // clipped panel to move.
    m_focusedStep = target;
    Engine::Widgets::ScrollView* scroll = m_scrollView.Get();
    auto* panel = scroll != nullptr ? scroll->GetComponent<Engine::Widgets::Panel>() : nullptr;
    if (panel == nullptr || !panel->HasClipping() || target >= m_items.size() || !m_items[target]) return;
    GUIChainedOfferItem* step = m_items[target].Get();
    // The step's position as the panel sees it; moving the panel by the negative of it brings the
    // step to the middle.
    const Engine::Vector3 p = panel->Transform()->InverseTransformPoint(step->Transform()->Position());
    const Engine::Vector3 current = panel->Transform()->LocalPosition();
    auto* bounds = step->GetComponent<Engine::Widgets::Widget>();
    const float halfWidth = bounds != nullptr ? bounds->Width() * 0.5f : 0.0f;
    const float panelWidth = panel->FinalClipRegion().z;
    const Engine::Widgets::Movement movement = scroll->GetMovement();
    const bool horizontal = movement != Engine::Widgets::Movement::Vertical;
    const bool vertical = movement != Engine::Widgets::Movement::Horizontal;
    // Going from the middle to the left edge takes half the panel less half the enlarged step.
    // With p.x = 300, a panel 1000 wide, a step 200 wide and a scale of 1.12: -300 - (500 - 112) =
    // -688. An axis the scroll view does not move on keeps its current value.
    const float x =
        horizontal ? -p.x - (panelWidth * 0.5f - halfWidth * 2.0f * GUIChainedOfferItem::ACTIVE_SCALE_FACTOR * 0.5f)
                   : current.x;
    const float y = vertical ? -p.y : current.y;
    // Even the instant form goes through the spring, only with a strength of 50 instead of 10, so
    // the panel gets there sooner.
    Engine::Widgets::SpringPanel::Begin(panel->GameObject(), Engine::Vector3{x, y, -p.z}, instant ? 50.0f : 10.0f);
}

void ChainedOffersScreenView::OnPurchasePending(const std::string& itemId) {
    const std::vector<OfferProduct>& products = m_offerSet->Products();
    const auto product =
        std::find_if(products.begin(), products.end(), [&](const OfferProduct& p) { return p.ProductId == itemId; });
    GUIChainedOfferItem* item = nullptr;
    // Free steps have no store product and are passed over; that test must come before the item id
    // is read.
    for (const auto& candidate : m_items)
        if (candidate && candidate->Product() && candidate->ItemId() == itemId) item = candidate.Get();
    // Both the product and its card are needed. An id from another shop or offer matches neither
    // and is ignored.
    if (product == products.end() || item == nullptr) return;
    SetShopItemAsPending(*item, product->LoyaltyPoints,
                         OfferFeatureRewardConverter::ConvertToRewardConfigurations(product->FeaturesGranted),
                         m_offerSet->Id());
}

void ChainedOffersScreenView::Step() {
    Shop::GUIShopBase::Step();
    // Step can run before Init has set the offer, and the countdown reads the offer without
    // testing it.
    if (m_offerSet) UpdateTimeLeft();
}

void ChainedOffersScreenView::UpdateTimeLeft() {
    // m_timeLeft carries the time between calls, so the text is rewritten only when its shown
    // units change: with an hour left once a minute, with a minute left every second.
    StepOfferTimeLeftLabel(m_offerTimeLeftLabel.Get(), *m_offerSet, m_timeLeft, &ChainedOfferCountdownNeedsRewrite,
                           [this](const std::string& key) { return Localized(key); });
}

std::shared_ptr<UI::UIOperation> ChainedOffersScreenView::BackAfterTween() {
    // TearDown makes the same call with the same flag, so the close is raised once whichever way
    // the screen ends.
    RaiseCloseOnce(m_closeRaised, m_onClose);
    return Shop::GUIShopBase::BackAfterTween();
}

void ChainedOffersScreenView::TearDown() {
    // Comes first so that a waiting unlock sequence stops before the things it works with are
    // released.
    m_routines.Cancel();
    // Closed another way than by its own close (the stack, say): whoever waits on the close hears it.
    RaiseCloseOnce(m_closeRaised, m_onClose);
    // Each release below is tied to its own flag or key and clears it, so a screen that was only
    // partly set up gives back just what it took, and a second call releases nothing twice.
    if (m_pinned && m_screenServices.Set.Controller && m_offerSet)
        m_screenServices.Set.Controller->UnpinOffer(*m_offerSet);
    m_pinned = false;
    // Covers a screen closed while a purchase is still running, where the purchase has not yet
    // reached its own removal of the handler.
    if (m_completedKey && ShopServices().EventManager)
        ShopServices().EventManager->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(*m_completedKey);
    m_completedKey.reset();
    if (m_gemsBar) m_screenServices.Set.Surroundings->ReleaseGemsBar(GameObject());
    m_gemsBar = false;
    if (m_foodBar) m_screenServices.Set.Surroundings->ReleaseFoodBar(GameObject());
    m_foodBar = false;
    // The base goes last, because the lines above still use its services and the game object.
    Shop::GUIShopBase::TearDown();
}

// ---- the presenter ----

ChainedOffersScreenPresenter::ChainedOffersScreenPresenter(ChainedOffersScreenView& view,
                                                           std::shared_ptr<OfferSet> offerSet,
                                                           Shop::IAPScreenEntryPointType entryPoint,
                                                           std::string analyticsOfferOrigin)
    : m_view(&view),
      m_offerSet(std::move(offerSet)),
      m_entryPoint(entryPoint),
      m_analyticsOfferOrigin(std::move(analyticsOfferOrigin)) {
    // Tests the member, since the parameter has been moved from by now.
    if (!m_offerSet) throw Runtime::ArgumentNullException("offerSet");
}

// The subscription calls back with this presenter's bare pointer, so it must end before the
// presenter does.
ChainedOffersScreenPresenter::~ChainedOffersScreenPresenter() { m_viewClosed.Disconnect(); }

Runtime::Task<void> ChainedOffersScreenPresenter::ShowAsync(bool isMultiPopupMode) {
    ChainedOffersScreenView* view = m_view.Get();
    if (view == nullptr) co_return;
    const std::vector<OfferProduct>& products = m_offerSet->Products();
    // The cards are made in product order, which keeps a card's place in the row equal to its
    // product index. Each call adds a full set of cards, so a view should be shown through here
    // once.
    for (size_t i = 0; i < products.size(); ++i) view->CreateProductItem(products[i], static_cast<int32_t>(i));
    // Dropping an earlier subscription first keeps a close from being passed on twice, and
    // subscribing before the show means a close during it is heard.
    m_viewClosed.Disconnect();
    m_viewClosed = view->OnClose().Subscribe([this] { m_onClose.Raise(this); });
    Runtime::Task<void> shown = view->ShowAsync(isMultiPopupMode);
    co_await shown;
}

Runtime::Task<void> ChainedOffersScreenPresenter::BackAfterTweenAsync() {
    ChainedOffersScreenView* view = m_view.Get();
    // With the view already gone there is no tween to wait for, so the caller gets a finished
    // task; the wait for the close below answers in the same way.
    return view ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
}

Runtime::Task<void> ChainedOffersScreenPresenter::WaitUntilClosedAsync() {
    ChainedOffersScreenView* view = m_view.Get();
    return view ? view->WaitUntilClosedAsync() : Runtime::CompletedTask();
}

Engine::Widgets::Widget* ChainedOffersScreenPresenter::GetBounds() {
    ChainedOffersScreenView* view = m_view.Get();
    return view ? view->GetBounds() : nullptr;
}

void ChainedOffersScreenPresenter::SendPopupClosedAnalytics(GameStates::IEventManager* events) {
    if (events == nullptr) return;
    // Uses the presenter's own copies of the entry point, offer and origin, so it works after the
    // view is gone.
    events->Send(UI::PopupClosedEvent(ToString(m_entryPoint), m_offerSet->Id(), "", m_analyticsOfferOrigin));
}

// ---- the factory ----

ChainedOfferScreenFactory::ChainedOfferScreenFactory(std::shared_ptr<OfferSet> offerSet,
                                                     Shop::IAPScreenEntryPointType entryPoint,
                                                     std::string analyticsOfferOrigin,
                                                     std::shared_ptr<UI::UIInteractionLayer> layer,
                                                     Engine::Transform* parent, std::shared_ptr<UI::IUICore> uiCore)
    : m_offerSet(std::move(offerSet)),
      m_entryPoint(entryPoint),
      m_analyticsOfferOrigin(std::move(analyticsOfferOrigin)),
      m_layer(std::move(layer)),
      m_parent(parent),
      m_uiCore(uiCore ? std::move(uiCore) : ::ServiceLocator<UI::IUICore>::Service()) {}

// Returns null whenever no screen could be made, and callers have to check for it. All but the
// missing offer set are logged with the set's id.
std::shared_ptr<ChainedOffersScreenPresenter> ChainedOfferScreenFactory::Create() {
    if (!m_offerSet) return nullptr;
    UI::IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[ChainedOfferScreenFactory] No full-screen popup stack to show offer set " +
                                m_offerSet->Id() + " on");
        return nullptr;
    }
    auto context = std::make_shared<ChainedOffersScreenView::InitContext>(m_entryPoint, m_offerSet,
                                                                          m_analyticsOfferOrigin, m_layer);
    ChainedOffersScreenView* view = nullptr;
    // The view's Init runs inside this call and throws on a wrong context or absent services. The
    // exception ends here as a log line and a null result.
    try {
        view = stack->CreateAndInitButDontShow<ChainedOffersScreenView>(
            std::move(context), m_parent != nullptr ? m_parent->GameObject() : nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[ChainedOfferScreenFactory] Could not make the screen of offer set " +
                                m_offerSet->Id() + ": " + e.what());
        return nullptr;
    }
    if (view == nullptr) {
        Engine::Debug::LogError("[ChainedOfferScreenFactory] Could not make the screen of offer set " +
                                m_offerSet->Id());
        return nullptr;
    }
    // The view has been made but not shown, and has no cards yet; both happen in the presenter's
    // ShowAsync.
    return std::make_shared<ChainedOffersScreenPresenter>(*view, m_offerSet, m_entryPoint, m_analyticsOfferOrigin);
}

// Must run before a template holding these components is instantiated by name.
void RegisterChainedOffersScreenSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUIChainedOfferItem>("GUIChainedOfferItem");
    ComponentRegistry::Register<ChainedOffersScreenView>("ChainedOffersScreenView");
    // The UI configuration maps the screen to its template.
    (void)UI::TypeRef::Of<ChainedOffersScreenView>();
}

}  // namespace Brask::Tezra::Offers
