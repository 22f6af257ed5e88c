/*
 * Shows an offer set as a screen with one card per product, lets the player buy, claim or select
 * cards, and runs the set's completion prize. The factory has the popup stack make and initialise
 * the view unshown, and the presenter's ShowAsync then creates the cards, textures, info button
 * and prize area before showing it. A purchase, an ad grant or a free claim ends in ShowRewards,
 * whose finish step marks the card bought and checks whether the prize is due. Interaction is
 * locked while a handout or the prize runs, and the product being bought is kept in
 * m_productTransaction from the click to the purchase event. Init pins the offer and requests the
 * gems bar, and TearDown undoes both.
 */
#include "store/offers/screens/MultiOfferScreen.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "backend/ports/store/PaymentController.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferRewards.h"
#include "store/offers/screens/MultiOfferScreenRules.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/offers/screens/OfferWidgetLayout.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardContainerType;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// Puts an instance exactly on its parent's origin, unrotated and at scale one, whatever pose its
// template was saved with.
void MultiOfferScreenResetPose(Engine::Transform* transform) {
    transform->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

// Works for a reference to a game object and for one to a component, in which case the component's
// whole game object is switched. An unset reference is skipped, so a scene may leave optional
// parts out.
template <class T>
void MultiOfferScreenSetActive(const Engine::Ref<T>& target, bool active) {
    if (!target) return;
    if constexpr (std::is_same_v<T, Engine::GameObject>) target->SetActive(active);
    else target->GameObject()->SetActive(active);
}

// Empty text hides the label's object, and later non-empty text shows it again, so callers can
// pass an empty string to mean no label.
void SetLabel(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    label->GameObject()->SetActive(!text.empty());
}

Engine::Color MultiOfferScreenToColor(const OfferColor& tint) { return Engine::Color{tint.r, tint.g, tint.b, tint.a}; }

// The handout of a product whose gems the screen has already added: the rest, so that they are
// not given twice.
OfferProduct WithoutGems(OfferProduct product) {
    // The product is taken by value, so the zero lands on the copy. A product of 50 gems stays at
    // 50 for the caller, while the handout sees 0.
    product.PrimaryGemAmount = 0;
    return product;
}

// Gives null for a negative index, such as the -1 that m_transactionProductIndex starts with, for
// one past the end and for an unset entry, so callers need a single null check.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

// ---- the view ----

std::string MultiOfferScreenView::Localized(const std::string& key) const {
    // The item services' lookup goes first, then the shop's localization. With neither, the key
    // itself is shown.
    if (m_screenServices.Set.Items.Localize) return m_screenServices.Set.Items.Localize(key);
    return ShopServices().Localization ? ShopServices().Localization->Get(key) : key;
}

// Called from Init and again at the start of each handout. A set without a template leaves the
// sprites' colours as they are.
void MultiOfferScreenView::TintBackground() {
    if (!m_offerSet || !m_offerSet->Template()) return;
    const Engine::Color tint = MultiOfferScreenToColor(m_offerSet->Template()->BackgroundColorTint);
    if (m_backgroundSprite) m_backgroundSprite->SetColor(tint);
    for (const auto& banner : m_bannerSprites)
        if (banner) banner->SetColor(tint);
}

// Fills the view's services, ties it to the set and leaves it ready but without cards: those come
// later, when the presenter calls CreateProductItem. Bad input throws before the offer is pinned
// or a bar requested, so nothing has to be given back in that case.
void MultiOfferScreenView::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                UI::FullScreenPopupStack& popupStack) {
    auto setContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!setContext) throw Runtime::InvalidCastException("The multi-offer screen needs its own init context");
    if (!setContext->Offer || !setContext->Offer->Template()) throw Runtime::ArgumentNullException("offerSet");
    // Services carried by the context win over the service locator's. The shop services are
    // replaced only when they are given too; otherwise the ones already set stay.
    if (setContext->ScreenServices) {
        m_screenServices = *setContext->ScreenServices;
        if (setContext->ShopServices) SetServices(*setContext->ShopServices);
    } else if (auto located = ::ServiceLocator<OlderOfferScreenServices>::Service(); located && located->MultiOffer) {
        m_screenServices = located->MultiOffer();
        if (located->Shop) SetServices(located->Shop());
    }
    // The other methods use the controller and the surroundings without a null check, so a view
    // lacking either must not get past this point.
    if (!m_screenServices.Set.Controller) throw Runtime::ArgumentNullException("offerController");
    if (!m_screenServices.Set.Surroundings) throw Runtime::ArgumentNullException("surroundings");
    Shop::GUIShopBase::Init(context, popupStack);
    // The callbacks below capture this reference instead of a bare pointer, because they can be
    // called after the screen is gone; each tests it before touching a member.
    Engine::Ref<MultiOfferScreenView> self(this);
    if (UI::GUI::Button* info = m_completionCostumeInfoButton.Get())
        info->SetClickDelegate(GetInteractionLayer(), [self]() -> std::shared_ptr<UI::UIOperation> {
            if (self && self->m_completionPrizeInfoButtonClicked) self->m_completionPrizeInfoButtonClicked();
            return std::make_shared<UI::FinishedOperation>();
        });
    if (auto flow = PurchaseFlow())
        flow->OnPurchasePending = [self](const std::string& itemId) {
            if (self) self->OnPurchasePending(itemId);
        };
    m_entryPoint = setContext->EntryPointType;
    m_analyticsOfferOrigin = setContext->AnalyticsOfferOrigin;
    SendOpenScreenAnalyticsEvent({}, "");
    m_productTransaction.reset();
    m_transactionProductIndex = -1;
    // Has to be set before UpdateTimeLeft, which dereferences it. Step checks it for null because
    // it can run before this point.
    m_offerSet = setContext->Offer;
    // Matched by UnpinOffer in TearDown. m_pinned records that the pin was made, so a view whose
    // Init threw earlier does not unpin.
    m_screenServices.Set.Controller->PinOffer(*m_offerSet);
    m_pinned = true;
    UpdateTimeLeft();
    if (auto events = ShopServices().EventManager) events->Send(OfferWasShownEventArgs{m_offerSet->Id()});
    m_screenServices.Set.Surroundings->RequestGemsBar(GameObject());
    m_gemsBar = true;
    m_items.clear();
    TintBackground();
    const OfferSetTemplate& setTemplate = *m_offerSet->Template();
    if (!setTemplate.AdvisorText.empty())
        m_screenServices.Set.Surroundings->SayAdvisor(setTemplate.AdvisorText, std::nullopt);
    // Stays hidden unless the presenter finds an info popup name in the template and calls
    // SetInfoButtonActive.
    MultiOfferScreenSetActive(m_infoButton, false);
    if (m_titleLabel)
        m_titleLabel->SetText(Localized(
            setTemplate.OfferTitleLocalization.empty() ? DEFAULT_TITLE_KEY : setTemplate.OfferTitleLocalization));
    // Must come before VerifyPrizeState below, which locks interaction again when it starts the
    // prize. In the other order the player could click during the prize.
    SetInteractionAllowed(true);
    if (m_completionLabel)
        m_completionLabel->SetText(Localized(
            setTemplate.OfferPrizeLocalization.empty() ? DEFAULT_PRIZE_KEY : setTemplate.OfferPrizeLocalization));
    SetupClaimed();
    // A prize that is already due when the screen opens, for example one left over from an
    // interrupted earlier visit, is started here without waiting for another purchase.
    VerifyPrizeState();
    if (UI::GUI::UrlButton* link = m_paymentServiceActUrlButton.Get()) link->Init(GetInteractionLayer());
}

// The vignette and the collider are switched off in multi-popup mode and on otherwise, before the
// base starts showing. The base's bool result is dropped.
Runtime::Task<void> MultiOfferScreenView::ShowAsync(bool isMultiPopupMode) {
    MultiOfferScreenSetActive(m_backgroundVignette, !isMultiPopupMode);
    MultiOfferScreenSetActive(m_backgroundCollider, !isMultiPopupMode);
    Runtime::Task<bool> shown = UI::GUIFullscreenPopup::ShowAsync();
    co_await shown;
}

Runtime::Task<void> MultiOfferScreenView::BackAfterTweenAsync() {
    return UI::GUIFullscreenPopup::BackAfterTweenAsync();
}

Runtime::Task<void> MultiOfferScreenView::WaitUntilClosedAsync() {
    return UI::GUIFullscreenPopup::WaitUntilClosedAsync();
}

void MultiOfferScreenView::SetFocus(bool isFocused) {
    if (m_dialogTween) m_dialogTween->Play(isFocused);
}

// Puts a card into the slot at the product's index and wires its buy and select clicks to this
// view. Returns null when the template, the slot or the card component is missing; the presenter
// then skips that product's badge.
GUIOfferSetItem* MultiOfferScreenView::CreateProductItem(const OfferProduct& offerProduct, int32_t index) {
    Engine::Transform* slot = At(m_offerParents, index);
    if (!m_offerSetItemContainer || slot == nullptr) {
        Engine::Debug::LogWarning("[MultiOfferScreenView] No slot for product " + std::to_string(index) +
                                  " of offer set " + m_offerSet->Id());
        return nullptr;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(m_offerSetItemContainer->GameObject(), slot);
    MultiOfferScreenResetPose(made->Transform());
    made->SetActive(true);
    auto* item = made->GetComponent<GUIOfferSetItem>();
    if (item == nullptr) return nullptr;
    // Added before the card's Init, so a card whose Init returns false still keeps its place in
    // m_items, which the handout code searches by product index.
    m_items.emplace_back(item);
    item->SetItemServices(m_screenServices.Set.Items);
    Engine::Ref<MultiOfferScreenView> self(this);
    const bool made_ = item->Init(
        m_offerSet, offerProduct, GetInteractionLayer(),
        [self](Shop::GUIShopItem& shopItem, const OfferProduct& product,
               int32_t at) -> std::shared_ptr<UI::UIOperation> {
            // With the screen gone the click still answers with a finished operation, so whoever
            // waits on it is not left hanging.
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->OnBuyOfferSetItem(shopItem, product, at);
        },
        [self](GUIOfferSetItem& chosen) -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->OnSelectOfferSetItem(chosen);
        },
        index, m_screenServices.Set.AdsAvailable, nullptr);
    // A purchase still in the cache makes the card start as pending. A card whose Init failed has
    // no store product to show a price for, so it is left alone.
    const auto& cache = ShopServices().PurchaseCache;
    if (made_) item->SetPurchasePending(cache && cache->ContainsCachedPurchase(offerProduct.ProductId));
    return item;
}

// A null texture changes nothing. SetCostumeParentActive may switch the same image on or off
// later, so the order of the two calls decides what is seen.
void MultiOfferScreenView::SetHeroImage(std::shared_ptr<Engine::Texture2D> texture) {
    if (!m_heroImage || !texture) return;
    m_heroImage->SetMainTexture(std::move(texture));
    m_heroImage->GameObject()->SetActive(true);
}

// Shows the info button and turns the task started by a click into a UI operation that finishes
// when the task does.
void MultiOfferScreenView::SetInfoButtonActive(std::function<Runtime::Task<void>()> onClick) {
    UI::GUI::Button* button = m_infoButton.Get();
    if (button == nullptr) return;
    button->GameObject()->SetActive(true);
    button->SetClickDelegate(
        GetInteractionLayer(), [onClick = std::move(onClick)]() -> std::shared_ptr<UI::UIOperation> {
            auto operation = std::make_shared<UI::AsyncOperation>();
            Runtime::Task<void> launched = onClick ? onClick() : Runtime::CompletedTask();
            // A task that is already done, which includes the case of no click function, finishes
            // the operation at once and needs no continuation.
            if (launched.IsCompleted()) {
                operation->MarkAsFinished();
                return operation;
            }
            // The continuation holds the operation by shared pointer and marks it finished without
            // looking at how the task ended. The returned task is not needed and is dropped.
            Runtime::Task<void> after =
                launched.ContinueWith([operation](const Runtime::Task<void>&) { operation->MarkAsFinished(); });
            (void)after;
            return operation;
        });
}

void MultiOfferScreenView::SetCompletionPrizeAmountText(const std::string& text) {
    SetLabel(m_completionPrizeAmountLabel, text);
}

void MultiOfferScreenView::SetCompletionPrizeCostumeName(const std::string& name) {
    SetLabel(m_completionPrizeCostumeNameLabel, name);
}

// Switches the prize area between two looks: the costume with its info button, or the hero image.
// One of them is always off when the other is on.
void MultiOfferScreenView::SetCostumeParentActive(bool active) {
    MultiOfferScreenSetActive(m_completionCostumeInfoButton, active);
    MultiOfferScreenSetActive(m_costumeRewardParent, active);
    MultiOfferScreenSetActive(m_heroImage, !active);
}

// Makes the icon without a parent; the caller then places it with ShowAsCompletionRewardHero or
// ShowInCompletionRewardSpeechBubble. The empty label keeps the reward's own amount label.
Engine::GameObject* MultiOfferScreenView::CreateCompletionPrizeRewardArt(const OfferFeature&,
                                                                         const Rewards::RewardPtr& reward) {
    const auto& create = m_screenServices.Set.Items.CreateIcon;
    if (!create || !reward) return nullptr;
    Engine::GameObject* art =
        create(reward, GUIOfferSetItem::ContainerTypeFor(*reward, RewardContainerType::WithArt), "");
    if (art == nullptr) return nullptr;
    MultiOfferScreenResetPose(art->Transform());
    art->SetActive(true);
    return art;
}

void MultiOfferScreenView::ShowAsCompletionRewardHero(Engine::GameObject* art) {
    if (art != nullptr && m_costumeRewardParent) art->Transform()->SetParent(m_costumeRewardParent.Get(), false);
}

// The pose is reset once more after the change of parent, so the art sits at the bubble's origin.
void MultiOfferScreenView::ShowInCompletionRewardSpeechBubble(Engine::GameObject* art) {
    if (art == nullptr || !m_completionPrizeIconParent) return;
    art->Transform()->SetParent(m_completionPrizeIconParent.Get(), false);
    MultiOfferScreenResetPose(art->Transform());
}

// Replaces the prize display with the choice title. It hides the labels and the icon that
// SetupCompletionPrize may have switched on, so it has to run after that, as the presenter does.
void MultiOfferScreenView::ShowAdjustedChoiceOfferUIElements() {
    SetCostumeParentActive(false);
    MultiOfferScreenSetActive(m_completionRewardGroup, true);
    MultiOfferScreenSetActive(m_completionPrizeCostumeNameLabel, false);
    MultiOfferScreenSetActive(m_completionPrizeIconParent, false);
    MultiOfferScreenSetActive(m_completionPrizeAmountLabel, false);
    MultiOfferScreenSetActive(m_completionLabel, false);
    MultiOfferScreenSetActive(m_decoRightContainer, false);
    if (m_choiceOfferTitleLabel) {
        // A set without its own info text falls back to the default choice key.
        const std::string& key = m_offerSet->Template()->OfferInfoLocalization;
        m_choiceOfferTitleLabel->SetText(Localized(key.empty() ? DEFAULT_CHOICE_KEY : key));
        m_choiceOfferTitleLabel->GameObject()->SetActive(true);
    }
}

void MultiOfferScreenView::CallCompletionRewardContainerDisplaySetters(const Rewards::RewardPtr& reward) {
    // Only the prize area's: the items' reward containers show their own rewards.
    if (!m_completionRewardGroup) return;
    // The argument true includes inactive children, so setters in parts that are hidden at the
    // moment get the reward as well.
    for (auto* setter :
         m_completionRewardGroup->GetComponentsInChildren<Rewards::Screens::IRewardContainerDisplaySetter>(true))
        setter->Show(reward);
}

// Locks the cards that MultiOfferDisabledItems marks for the set's present state. It only ever
// disables, so calling it again after each handout is harmless.
void MultiOfferScreenView::DisableUnclaimedOffers() {
    const std::vector<bool> disabled = MultiOfferDisabledItems(*m_offerSet);
    for (size_t i = 0; i < m_items.size() && i < disabled.size(); ++i)
        if (disabled[i] && m_items[i]) m_items[i]->SetOfferInteractionDisable();
}

void MultiOfferScreenView::SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) {
    if (!m_customBackground) return;
    // Read before the texture is moved from below; testing the pointer afterwards would always
    // find it empty.
    const bool custom = texture != nullptr;
    MultiOfferScreenSetActive(m_defaultBackground, !custom);
    MultiOfferScreenSetActive(m_defaultBackgroundPattern, !custom);
    if (custom) m_customBackground->SetMainTexture(std::move(texture));
    m_customBackground->GameObject()->SetActive(custom);
}

// A null texture keeps the art the scene already has on that side, so a set may replace the left,
// the right, both or neither. The animated items follow the flag in any case.
void MultiOfferScreenView::SetDecoration(std::shared_ptr<Engine::Texture2D> left,
                                         std::shared_ptr<Engine::Texture2D> right, bool showAnimatedItems) {
    if (left && m_decoTextureLeft) m_decoTextureLeft->SetMainTexture(std::move(left));
    if (right && m_decoTextureRight) m_decoTextureRight->SetMainTexture(std::move(right));
    MultiOfferScreenSetActive(m_decoLeftItemsContainer, showAnimatedItems);
}

// Finds the clicked card by address and applies the new highlight to the cards. m_items.size()
// stands for not found, in which case nothing changes.
std::shared_ptr<UI::UIOperation> MultiOfferScreenView::OnSelectOfferSetItem(GUIOfferSetItem& item) {
    size_t chosen = m_items.size();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Get() == &item) chosen = i;
    if (chosen == m_items.size()) return std::make_shared<UI::FinishedOperation>();
    const std::vector<std::optional<bool>> highlights =
        MultiOfferSelectionHighlights(m_offerSet->IsChoiceOffer(), m_items.size(), chosen);
    // An entry without a value leaves that card's highlight as it is; only true and false are
    // applied.
    for (size_t i = 0; i < m_items.size() && i < highlights.size(); ++i)
        if (highlights[i] && m_items[i]) m_items[i]->SetHighlightOfferItem(*highlights[i]);
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> MultiOfferScreenView::OnBuyOfferSetItem(Shop::GUIShopItem& item,
                                                                         const OfferProduct& product, int32_t index) {
    // Stored before the action is chosen, because Purchase and OnPurchaseCompleted take the
    // product and its index from these members and not from arguments.
    m_productTransaction = product;
    m_transactionProductIndex = index;
    const std::shared_ptr<Store::PaymentProduct> storeProduct = item.Product();
    // A store product with an empty id counts as no store product.
    const bool hasStoreProduct = storeProduct && !storeProduct->Id().empty();
    switch (ChooseMultiOfferBuyAction(InteractionAllowed(), product, hasStoreProduct)) {
        case MultiOfferBuyAction::None:
            return std::make_shared<UI::FinishedOperation>();
        case MultiOfferBuyAction::AdGrant: {
            // Ad payment: the gems, the handout in place and the claim; no video ad is shown.
            auto operation = std::make_shared<UI::AsyncOperation>();
            SetInteractionAllowed(false);
            // The gems are added directly, so the handout gets the product without them. With 50
            // gems, 50 are added here and ShowRewards receives a product with 0.
            m_screenServices.Set.Surroundings->AddFreeOfferGems(product.PrimaryGemAmount);
            ShowRewards(WithoutGems(product), index);
            if (m_offerSet->CanClaim(product.Id)) m_offerSet->Claim(product.Id);
            // Saved last, so that the save holds both the gems and the claim.
            if (m_screenServices.Save) m_screenServices.Save();
            operation->MarkAsFinished();
            return operation;
        }
        case MultiOfferBuyAction::Purchase: {
            auto operation = std::make_shared<UI::AsyncOperation>();
            // Runs on after this method returns. The caller waits on the operation, which Purchase
            // or the purchase flow finishes, so the task itself is dropped.
            Runtime::Task<void> purchase = Purchase(item, operation);
            (void)purchase;
            return operation;
        }
        case MultiOfferBuyAction::FreeClaim:
            ClaimFree(item, product, index);
            return std::make_shared<UI::FinishedOperation>();
    }
    // Reached only by an action without a case above; the click still gets a finished operation.
    return std::make_shared<UI::FinishedOperation>();
}

// Supplies the separate steps of a free claim as callbacks; ClaimFreeMultiOfferProduct decides
// whether the product can be claimed and runs them.
void MultiOfferScreenView::ClaimFree(Shop::GUIShopItem& item, const OfferProduct& product, int32_t index) {
    const std::shared_ptr<Store::PaymentProduct> storeProduct = item.Product();
    // Without a store product the offer product's own gems.
    const int32_t gems = storeProduct ? storeProduct->Gems : product.PrimaryGemAmount;
    // The store product's gem count wins over the offer's own. If the store says 20 and the offer
    // 30, 20 is the amount passed on, and the handout in the ShowRewards step is given 0.
    Engine::Ref<MultiOfferScreenView> self(this);
    MultiOfferFreeClaimSteps steps;
    steps.SetInteractionAllowed = [self](bool allowed) {
        if (self) self->SetInteractionAllowed(allowed);
    };
    steps.AddFreeGems = [self](int32_t amount) {
        if (self) self->m_screenServices.Set.Surroundings->AddFreeOfferGems(amount);
    };
    steps.ShowRewards = [self, shown = WithoutGems(product), index] {
        if (self) self->ShowRewards(shown, index);
    };
    steps.Save = [self] {
        if (self && self->m_screenServices.Save) self->m_screenServices.Save();
    };
    steps.Close = [self] {
        if (self) self->BackAfterTween();
    };
    // False means the claim was refused, which is only logged.
    if (!ClaimFreeMultiOfferProduct(*m_offerSet, product, gems, steps))
        Engine::Debug::LogWarning("[MultiOfferScreenView] Product " + product.Id + " of offer set " + m_offerSet->Id() +
                                  " cannot be claimed");
}

// Runs one store purchase from the click to the end of its operation. The rewards are not given
// here but in OnPurchaseCompleted, when the purchase event arrives. The item reference is used
// only before the wait, as the card may be gone after it.
Runtime::Task<void> MultiOfferScreenView::Purchase(Shop::GUIShopItem& item,
                                                   std::shared_ptr<UI::AsyncOperation> operation) {
    Engine::Ref<MultiOfferScreenView> self(this);
    auto surroundings = m_screenServices.Set.Surroundings;
    const auto& foodAmount = m_screenServices.Set.Items.FoodAmount;
    const bool food = m_productTransaction && foodAmount && foodAmount(*m_productTransaction) > 0;
    // A product that adds food is not sold without an online profile. The advisor speaks instead,
    // and the operation is finished so the click does not stay open.
    if (food && !surroundings->HasOnlineProfile()) {
        surroundings->SayAdvisor("Player-Setup-Name-Advisor2", 4.0f);
        operation->MarkAsFinished();
        co_return;
    }
    auto flow = PurchaseFlow();
    if (!flow) {
        operation->MarkAsFinished();
        co_return;
    }
    // Heard only while this purchase runs.
    auto events = ShopServices().EventManager;
    // An existing key means the handler is still registered. A second registration would overwrite
    // the key, and the first handler could no longer be removed.
    if (events && !m_completedKey)
        m_completedKey = events->RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
            std::function<void(const Billing::HardCurrencyPurchaseCompletedEvent&)>(
                [self](const Billing::HardCurrencyPurchaseCompletedEvent& completed) {
                    if (self) self->OnPurchaseCompleted(completed.Product.Id(), completed.Successful);
                }));
    surroundings->SetHatchlingFoodVisualUpdates(false);
    Store::PurchaseProperties properties{{"OfferID", m_productTransaction ? m_productTransaction->Id : ""}};
    flow->BuyShopItem(item, operation, properties);
    // An operation the flow has already finished is not waited on. Otherwise its listener
    // completes a task source, which lets the coroutine resume when the purchase is over.
    if (!operation->HasFinished()) {
        Runtime::TaskCompletionSource<bool> finished;
        operation->AddListener([finished]() mutable { finished.TrySetResult(true); });
        Runtime::Task<bool> done = finished.Task();
        co_await done;
    }
    // The screen may have been torn down during the wait. TearDown removes the handler itself, so
    // there is nothing left to do and no member may be touched.
    if (!self) co_return;
    // The key may already have been cleared, so it is tested again here and not assumed from the
    // registration above.
    if (self->m_completedKey && events)
        events->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(*self->m_completedKey);
    self->m_completedKey.reset();
}

// Reacts only to a successful purchase of the product that was clicked; events for other store ids
// are ignored. Unlike the free paths, the product goes to the handout with its gem amount intact,
// since this screen has not added them.
void MultiOfferScreenView::OnPurchaseCompleted(const std::string& productId, bool successful) {
    if (!successful || !m_productTransaction || m_productTransaction->ProductId != productId) return;
    SetInteractionAllowed(false);
    ShowRewards(*m_productTransaction, m_transactionProductIndex);
    if (m_offerSet->IsChoiceOffer()) m_screenServices.Set.Controller->OnActiveOffersChanged();
}

// Shows the product's handout in place and ends in the finish step in each case: through the
// panel, or at once when the panel cannot be made. Callers may lock interaction beforehand and
// rely on finish to release it.
void MultiOfferScreenView::ShowRewards(const OfferProduct& product, int32_t index) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    auto coordinator = GetUICoordinator();
    // The operation is tracked on the interaction layer for as long as the handout lasts; finish
    // ends it.
    if (coordinator && GetInteractionLayer()) coordinator->TrackOperation(*GetInteractionLayer(), operation);
    auto surroundings = m_screenServices.Set.Surroundings;
    surroundings->RequestGemsBar(GameObject());
    const auto& foodAmount = m_screenServices.Set.Items.FoodAmount;
    // m_foodBar keeps a second food product from requesting the bar again, so the one release in
    // TearDown is enough.
    if (foodAmount && foodAmount(product) > 0 && !m_foodBar) {
        surroundings->RequestFoodBar(GameObject());
        m_foodBar = true;
    }
    Engine::Ref<MultiOfferScreenView> self(this);
    // Holds copies of the product and the index, because it can run long after the caller's
    // references are gone. The operation is finished before the screen is tested, so the tracking
    // ends even if the screen has been destroyed.
    const auto finish = [self, operation, product, index] {
        operation->MarkAsFinished();
        if (!self) return;
        // Interaction is released before VerifyPrizeState, which takes the lock again when the
        // prize is due. Releasing it afterwards would undo the prize's lock.
        self->SetInteractionAllowed(true);
        if (GUIOfferSetItem* item = At(self->m_items, index))
            item->SetPurchaseCompleted(true, product.AllowPaymentWithAds);
        self->SetupClaimed();
        self->VerifyPrizeState();
        if (self->m_offerSet->IsChoiceOffer()) self->DisableUnclaimedOffers();
    };
    TintBackground();
    // Without a template there is no panel to call finish later, so it is called here; otherwise
    // interaction would stay locked.
    if (!m_rewardContentTemplate) {
        finish();
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(m_rewardContentTemplate->GameObject(),
                                                           m_contentParent ? m_contentParent.Get() : Transform());
    MultiOfferScreenResetPose(made->Transform());
    made->SetActive(true);
    m_content = made->GetComponent<GUIFeatureOfferSetContentReward>();
    if (!m_content) {
        finish();
        return;
    }
    // The panel reports progress to the card through this reference, which may be empty for an
    // index without a card; the callbacks then do nothing.
    Engine::Ref<GUIOfferSetItem> itemRef(At(m_items, index));
    Engine::Transform* slot =
        index >= 0 && static_cast<size_t>(index) < m_offerParents.size() ? m_offerParents[index].Get() : nullptr;
    m_content->SetServices(m_screenServices.Set.Content);
    m_content->Init(
        product, m_offerSet, RewardSource::OfferSet, slot,
        [itemRef] {
            if (itemRef) itemRef->GemsHandoutCompleted();
        },
        [itemRef](int32_t feature) {
            if (itemRef) itemRef->FeatureHandoutCompleted(feature);
        },
        finish);
}

// The flow reports a pending purchase by store id. Both the product and its card must be found,
// since the card is marked while the product supplies the loyalty points and the rewards to
// record.
void MultiOfferScreenView::OnPurchasePending(const std::string& itemId) {
    const std::vector<OfferProduct>& products = m_offerSet->Products();
    const auto product =
        std::find_if(products.begin(), products.end(), [&](const OfferProduct& p) { return p.ProductId == itemId; });
    GUIOfferSetItem* item = nullptr;
    for (const auto& candidate : m_items)
        if (candidate && candidate->ItemId() == itemId) item = candidate.Get();
    if (product == products.end() || item == nullptr) return;
    SetShopItemAsPending(*item, product->LoyaltyPoints,
                         OfferFeatureRewardConverter::ConvertToRewardConfigurations(product->FeaturesGranted),
                         m_offerSet->Id());
}

// Greys the prize icon to half brightness, inactive children included, once the prize is claimed.
// It does nothing before that, so it can be called after every change.
void MultiOfferScreenView::SetupClaimed() {
    if (m_offerSet->IsPrizeClaimed() && m_completionPrizeIconParent)
        for (auto* widget :
             m_completionPrizeIconParent->GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true))
            widget->SetColor(Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

// Called from Init and after each handout. m_prizeRunning is set before RunPrize starts, so a
// second call during the prize returns here and the prize is not run twice.
void MultiOfferScreenView::VerifyPrizeState() {
    if (m_prizeRunning || !OfferSetPrizeFlow::PrizeDue(*m_offerSet)) return;
    m_prizeRunning = true;
    SetInteractionAllowed(false);
    Runtime::Task<void> prize = RunPrize();
    (void)prize;
}

// Hands the prize flow its services and waits for it. The callbacks test the screen first, as the
// flow may outlive it.
Runtime::Task<void> MultiOfferScreenView::RunPrize() {
    Engine::Ref<MultiOfferScreenView> self(this);
    OfferSetPrizeFlow::Services services;
    services.Controller = m_screenServices.Set.Controller;
    services.RewardFactory = m_screenServices.Set.Content.RewardFactory;
    services.RewardSystem = m_screenServices.Set.Content.RewardSystem;
    services.Celebrate = [self](const std::string& title, const std::string& message) -> Runtime::Task<void> {
        if (!self) return Runtime::CompletedTask();
        return self->Celebrate(title, message);
    };
    services.SetInteractionAllowed = [self](bool allowed) {
        if (self) self->SetInteractionAllowed(allowed);
    };
    // Here a counter redraw means only greying the prize icon.
    services.RedrawCounter = [self] {
        if (self) self->SetupClaimed();
    };
    // Failures are caught here so that the code below still runs; otherwise interaction would stay
    // locked and m_prizeRunning would block later attempts.
    try {
        Runtime::Task<void> run = OfferSetPrizeFlow::RunIfDue(m_offerSet, std::move(services));
        co_await run;
    } catch (const Runtime::OperationCanceledException&) {
        // The screen went during the celebration: no prize this visit.
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MultiOfferScreenView] The completion prize failed: ") + e.what());
    }
    if (!self) co_return;
    self->m_prizeRunning = false;
    self->SetInteractionAllowed(true);
}

// Shows the completion screen and returns when it exits. Without a template or its component it
// returns at once, so the prize flow goes on without a celebration. The keys are taken by value
// because the coroutine can be suspended.
Runtime::Task<void> MultiOfferScreenView::Celebrate(std::string titleKey, std::string messageKey) {
    if (!m_completionScreenTemplate) co_return;
    Engine::GameObject* made = Engine::Object::Instantiate(m_completionScreenTemplate->GameObject(), Transform());
    MultiOfferScreenResetPose(made->Transform());
    made->SetActive(true);
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> screen(made->GetComponent<GUIOfferSetPrizeCompletionScreen>());
    if (!screen) co_return;
    // Completed by the celebration's exit; cancelled when the screen goes first.
    Runtime::TaskCompletionSource<void> exited;
    // The member shares its state with the local source, which lets TearDown cancel the wait. The
    // await below then throws the cancellation that RunPrize catches.
    m_celebrationExit = exited;
    screen->Exited = [exited]() mutable { exited.TrySetResult(); };
    auto surroundings = m_screenServices.Set.Surroundings;
    screen->Init(
        titleKey, messageKey, [this](const std::string& key) { return Localized(key); },
        [surroundings](float seconds, Runtime::CancellationToken token) {
            return surroundings->Delay(seconds, std::move(token));
        });
    Runtime::Task<void> exit = exited.Task();
    co_await exit;
}

void MultiOfferScreenView::Step() {
    Shop::GUIShopBase::Step();
    if (m_offerSet) UpdateTimeLeft();
}

void MultiOfferScreenView::UpdateTimeLeft() {
    StepOfferTimeLeftLabel(m_offerTimeLeftLabel.Get(), *m_offerSet, m_timeLeft, &OfferCountdownNeedsRewrite,
                           [this](const std::string& key) { return Localized(key); });
}

// The close listeners are told before the closing tween starts. m_closeRaised is shared with
// TearDown, so they hear it once.
std::shared_ptr<UI::UIOperation> MultiOfferScreenView::BackAfterTween() {
    RaiseCloseOnce(m_closeRaised, m_onClose);
    return Shop::GUIShopBase::BackAfterTween();
}

void MultiOfferScreenView::Hide() {
    // The popup stack hides the screen it makes: only an open screen's hiding is its closing.
    const bool wasOpen = IsOpen();
    // The open state is read before this call, because hiding may change it.
    Shop::GUIShopBase::Hide();
    if (wasOpen) ReportClosed();
}

// Sends the closed event once, although both Hide and TearDown call it. The set can still be null
// when Init threw early, and the id is then left empty.
void MultiOfferScreenView::ReportClosed() {
    if (m_closeReported) return;
    m_closeReported = true;
    if (auto events = ShopServices().EventManager)
        events->Send(UI::PopupClosedEvent(ToString(m_entryPoint), m_offerSet ? m_offerSet->Id() : std::string(), "",
                                          m_analyticsOfferOrigin));
}

// Gives back what Init and the handouts took. Each step checks its own flag or pointer, so it also
// works for a view whose Init threw halfway, and a second call releases nothing twice.
void MultiOfferScreenView::TearDown() {
    ReportClosed();
    // Closed another way than by its own close (the stack, say): whoever waits on the close hears it.
    RaiseCloseOnce(m_closeRaised, m_onClose);
    // Wakes a Celebrate that is still waiting; without this its coroutine would never end.
    if (m_celebrationExit) m_celebrationExit->TrySetCanceled();
    m_celebrationExit.reset();
    if (m_pinned && m_screenServices.Set.Controller && m_offerSet)
        m_screenServices.Set.Controller->UnpinOffer(*m_offerSet);
    m_pinned = false;
    // Covers a screen that goes while a purchase is running: Purchase finds the screen gone
    // afterwards and does not remove the handler.
    if (m_completedKey && ShopServices().EventManager)
        ShopServices().EventManager->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(*m_completedKey);
    m_completedKey.reset();
    // The flag is set only after Init has checked the surroundings, so they can be used here
    // without a null check.
    if (m_gemsBar) m_screenServices.Set.Surroundings->ReleaseGemsBar(GameObject());
    m_gemsBar = false;
    if (m_foodBar) m_screenServices.Set.Surroundings->ReleaseFoodBar(GameObject());
    m_foodBar = false;
    Shop::GUIShopBase::TearDown();
}

// ---- the completion prize ----

void CompletionRewardViewHandler::SetupCompletionPrize(const std::shared_ptr<OfferSet>& offerSet,
                                                       IMultiOfferScreenView& view) {
    // Builds the prize's reward and fills the view's prize area through the view interface. On
    // each early return the area is left as it was.
    if (!offerSet || !offerSet->Template()) return;
    const OfferFeature& prize = offerSet->Template()->CompletionPrize;
    // An amount of 0 means the set has no completion prize.
    if (prize.Amount == 0) return;
    const MultiOfferScreenServices& services = view.Services();
    Rewards::RewardPtr reward =
        services.Set.Items.CreateReward ? services.Set.Items.CreateReward(prize, *offerSet) : nullptr;
    if (!reward) {
        Engine::Debug::LogWarning("[CompletionRewardViewHandler] No reward for the completion prize of offer set " +
                                  offerSet->Id());
        return;
    }
    Engine::GameObject* art = view.CreateCompletionPrizeRewardArt(prize, reward);
    const bool hat = reward->RewardType() == RewardType::Costume;
    // The two functions give the hat's name and the shortened amount when the look needs them.
    // Without a ShortAmount service the number is written in full, so 1500 becomes "1500".
    const MultiOfferPrizeLook look = MultiOfferPrizeLookFor(
        hat, reward->Amount(), [&] { return services.HatName ? services.HatName(prize.CostumePartId) : std::string(); },
        [&](int32_t amount) { return services.ShortAmount ? services.ShortAmount(amount) : std::to_string(amount); });
    if (look.CostumeLook) view.ShowAsCompletionRewardHero(art);
    else view.ShowInCompletionRewardSpeechBubble(art);
    view.SetCompletionPrizeAmountText(look.AmountText);
    view.SetCompletionPrizeCostumeName(look.CostumeName);
    // Comes after the presenter's SetHeroImage, so a costume prize hides the hero image again and
    // another prize keeps it visible.
    view.SetCostumeParentActive(look.CostumeLook);
    if (look.CostumeLook) {
        // Copied, as are the prize and the set pointer, because the click comes after this method
        // has returned and its references have ended.
        const auto showInfo = services.Set.Items.ShowCostumeInfo;
        view.SetCompletionPrizeInfoButtonClicked([showInfo, prize, offerSet] {
            // The prize is passed both as the only feature of the list and as the clicked one.
            if (showInfo) showInfo({prize}, prize, *offerSet);
        });
    }
    view.CallCompletionRewardContainerDisplaySetters(reward);
}

// ---- the presenter ----

MultiOfferScreenPresenter::MultiOfferScreenPresenter(IMultiOfferScreenView& view, Engine::GameObject* viewObject,
                                                     std::shared_ptr<OfferSet> offerSet,
                                                     std::shared_ptr<CompletionRewardViewHandler> handler)
    : m_view(&view), m_viewObject(viewObject), m_offerSet(std::move(offerSet)), m_handler(std::move(handler)) {
    // The other methods dereference the set without a check, so a presenter is never built without
    // one.
    if (!m_offerSet) throw Runtime::ArgumentNullException("offerSet");
    if (!m_handler) m_handler = std::make_shared<CompletionRewardViewHandler>();
}

// The subscription made in ShowAsync captures this presenter, so it must end before the presenter
// does, or a later close would call into a dead object.
MultiOfferScreenPresenter::~MultiOfferScreenPresenter() { m_viewClosed.Disconnect(); }

namespace {

// The launcher opens only the info popup kinds it registers; any other name fails and opens nothing.
Runtime::Task<void> LaunchInfoPopup(std::shared_ptr<Social::ISimpleInfoPopupLauncher> launcher,
                                    std::shared_ptr<OfferSet> offerSet) {
    // The reference stays valid across the wait because the coroutine holds its own shared pointer
    // to the set.
    const OfferSetTemplate& setTemplate = *offerSet->Template();
    if (!launcher) {
        Engine::Debug::LogError("[MultiOfferScreenPresenter] No info popup launcher for " + setTemplate.InfoPopupName);
        co_return;
    }
    // A failed launch is logged and swallowed, so the task ends normally and the info button's
    // operation finishes.
    try {
        Runtime::Task<void> launched = launcher->Launch(setTemplate.InfoPopupName, setTemplate.InfoPopupAnalyticsEvent,
                                                        setTemplate.InfoPopupTitle);
        co_await launched;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[MultiOfferScreenPresenter] The info popup " + setTemplate.InfoPopupName +
                                " of offer set " + offerSet->Id() + " was not opened: " + e.what());
    }
}

}  // namespace

// Builds the screen's contents and then shows it, so the player does not see it half filled. It
// does nothing when there is no view.
Runtime::Task<void> MultiOfferScreenPresenter::ShowAsync(bool isMultiPopupMode) {
    IMultiOfferScreenView* view = View();
    if (view == nullptr) co_return;
    const std::vector<OfferProduct>& products = m_offerSet->Products();
    for (size_t i = 0; i < products.size(); ++i) {
        GUIOfferSetItem* item = view->CreateProductItem(products[i], static_cast<int32_t>(i));
        // A product without a slot or card is skipped and the others are still shown.
        if (item == nullptr) continue;
        if (const std::optional<int32_t> badge = MultiOfferDiscountBadge(products[i])) item->ActivateDiscount(*badge);
        else item->DisableDiscount();
    }
    const MultiOfferScreenServices& services = view->Services();
    // Gives null without a texture service, and the view's setters then keep the scene's own art.
    // It captures local references, so it may be used only in this method.
    const auto texture = [&](const char* key) -> std::shared_ptr<Engine::Texture2D> {
        return services.Texture ? services.Texture(m_offerSet->Id(), key) : nullptr;
    };
    // Set before the prize, because the prize's costume look has to be able to hide the hero
    // image.
    if (auto hero = texture("HeroImageTexture")) view->SetHeroImage(std::move(hero));
    const OfferSetTemplate& setTemplate = *m_offerSet->Template();
    if (!setTemplate.InfoPopupName.empty())
        view->SetInfoButtonActive(
            [launcher = services.InfoPopups, offerSet = m_offerSet] { return LaunchInfoPopup(launcher, offerSet); });
    // The template's popup name decides alone about the info button above; the decoration is set
    // for every set.
    view->SetDecoration(texture("DecoLeftTexture"), texture("DecoRightTexture"), setTemplate.ShowDefaultDecoAnimation);
    view->SetCustomBackground(texture("BackgroundTexture"));
    m_handler->SetupCompletionPrize(m_offerSet, *view);
    // After the prize setup, whose labels and icon the choice layout hides again.
    if (m_offerSet->IsChoiceOffer()) {
        view->ShowAdjustedChoiceOfferUIElements();
        view->DisableUnclaimedOffers();
    }
    // Dropping the earlier subscription first keeps a repeated ShowAsync from raising the close
    // event twice.
    m_viewClosed.Disconnect();
    m_viewClosed = view->OnClose().Subscribe([this] { m_onClose.Raise(this); });
    Runtime::Task<void> shown = view->ShowAsync(isMultiPopupMode);
    co_await shown;
}

Runtime::Task<void> MultiOfferScreenPresenter::BackAfterTweenAsync() {
    IMultiOfferScreenView* view = View();
    // Without a view there is nothing to wait for, so the caller gets a completed task.
    return view ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
}

Runtime::Task<void> MultiOfferScreenPresenter::WaitUntilClosedAsync() {
    IMultiOfferScreenView* view = View();
    return view ? view->WaitUntilClosedAsync() : Runtime::CompletedTask();
}

void MultiOfferScreenPresenter::SetFocus(bool isFocused) {
    if (IMultiOfferScreenView* view = View()) view->SetFocus(isFocused);
}

Engine::Widgets::Widget* MultiOfferScreenPresenter::GetBounds() {
    IMultiOfferScreenView* view = View();
    return view ? view->GetBounds() : nullptr;
}

// ---- the factory ----

MultiOfferScreenFactory::MultiOfferScreenFactory(std::shared_ptr<OfferSet> offerSet,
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

// Makes the view and its presenter without showing anything; the caller then calls ShowAsync. Null
// means it failed, so callers must check the result.
std::shared_ptr<MultiOfferScreenPresenter> MultiOfferScreenFactory::Create() {
    if (!m_offerSet) return nullptr;
    // Both a missing UI core and a core without a stack end in the null check below.
    UI::IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[MultiOfferScreenFactory] No full-screen popup stack to show offer set " +
                                m_offerSet->Id() + " on");
        return nullptr;
    }
    auto context =
        std::make_shared<MultiOfferScreenView::InitContext>(m_entryPoint, m_offerSet, m_analyticsOfferOrigin, m_layer);
    MultiOfferScreenView* view = nullptr;
    // Init throws on missing services or a set without a template. The exception is turned into a
    // log entry and a null result here, so it does not reach the caller.
    try {
        view = stack->CreateAndInitButDontShow<MultiOfferScreenView>(
            std::move(context), m_parent != nullptr ? m_parent->GameObject() : nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[MultiOfferScreenFactory] Could not make the screen of offer set " + m_offerSet->Id() +
                                ": " + e.what());
        return nullptr;
    }
    if (view == nullptr) {
        Engine::Debug::LogError("[MultiOfferScreenFactory] Could not make the screen of offer set " + m_offerSet->Id());
        return nullptr;
    }
    return std::make_shared<MultiOfferScreenPresenter>(*view, view->GameObject(), m_offerSet,
                                                       std::make_shared<CompletionRewardViewHandler>());
}

// Has to run before a scene or template containing this component is loaded, since the registry
// finds the type by the name given here.
void RegisterMultiOfferScreenSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<MultiOfferScreenView>("MultiOfferScreenView");
    // The UI configuration maps the screen to its template.
    (void)UI::TypeRef::Of<MultiOfferScreenView>();
}

}  // namespace Brask::Tezra::Offers
