/*
 * Runs the offer set screen: buy cards for the products of one set, the reward handout in place
 * and the completion prize. Init pins the set, listens for completed purchases and makes the
 * cards; TearDown releases those holds. A tap stores the purchase intent and reaches
 * OnBuyOfferSetItem, which either grants an ad-paid product at once or starts the shop purchase.
 * For a shop purchase, the completion event is matched against m_buying and leads to ShowRewards.
 * When the handout ends, the card turns to its purchased state, the counter is redrawn and the
 * prize is checked.
 */
#include "store/offers/screens/GUIOfferSetScreen.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/offers/OfferRewards.h"
#include "store/offers/screens/OfferSetCostumeInfo.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/offers/screens/OfferWidgetLayout.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardContainerType;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// Used after an instance is parented, so that it sits at its parent's origin at unit scale
// whatever pose its template was saved with.
void GUIOfferSetScreenResetPose(Engine::Transform* transform) {
    transform->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

// An empty reference is ignored, which lets a scene leave out optional parts. A GameObject is
// switched directly and a component through its owner; the choice is made at compile time because
// the two reach SetActive differently.
template <class T>
void GUIOfferSetScreenSetActive(const Engine::Ref<T>& target, bool active) {
    if (!target) return;
    if constexpr (std::is_same_v<T, Engine::GameObject>) target->SetActive(active);
    else target->GameObject()->SetActive(active);
}

// The target's children are deactivated, the target shown, and the icon placed under it.
void PlaceUnder(Engine::Transform* target, Engine::GameObject* icon) {
    if (target == nullptr || icon == nullptr) return;
    for (int32_t i = 0; i < target->ChildCount(); ++i) target->GetChild(i)->GameObject()->SetActive(false);
    target->GameObject()->SetActive(true);
    icon->Transform()->SetParent(target, false);
    GUIOfferSetScreenResetPose(icon->Transform());
    icon->SetActive(true);
}

// Accepts null so that callers can pass an object that may not be there.
void Grey(Engine::GameObject* root) {
    if (root != nullptr) OfferWidgetColours::Grey(*root);
}

// Switches only the touch area: the button stays visible but no longer takes taps. A button
// without a collider is left as it is.
void SetColliderEnabled(UI::GUI::Button* button, bool enabled) {
    if (button == nullptr) return;
    if (Engine::Collider* collider = button->Collider()) collider->SetEnabled(enabled);
}

Engine::Color GUIOfferSetScreenToColor(const OfferColor& tint) { return Engine::Color{tint.r, tint.g, tint.b, tint.a}; }

}  // namespace

// ---- the set item ----

std::string GUIOfferSetItem::Localized(const std::string& key) const {
    // Without a localizer the key itself is shown, so a label is never left without text for that
    // reason.
    return m_itemServices.Localize ? m_itemServices.Localize(key) : key;
}

// Returns false when the store has no such product. The card then knows its set and product but
// has no shop item state and no click handlers, so the screen must not set a pending state on it.
bool GUIOfferSetItem::Init(std::shared_ptr<OfferSet> offerSet, OfferProduct offerProduct,
                           std::shared_ptr<UI::UIInteractionLayer> layer, BuyItemDelegate buy,
                           SelectOfferDelegate select, int32_t index, bool adsAvailable,
                           Engine::Widgets::ScrollView* scrollView) {
    if (!offerSet) throw Runtime::ArgumentNullException("offerSet");
    // Looked up before offerProduct is moved from just below; from there on the code reads
    // m_offerProduct instead.
    m_product =
        m_itemServices.Payments ? m_itemServices.Payments->GetProduct(offerProduct.ProductId, std::nullopt) : nullptr;
    m_offerSet = std::move(offerSet);
    m_offerProduct = std::move(offerProduct);
    m_index = index;
    const std::vector<bool> claimed = m_offerSet->Claimed();
    // An index outside the claimed list counts as not purchased. With claimed = {true, false},
    // index 0 gives true, while 1, 2 and -1 give false.
    m_purchased = index >= 0 && static_cast<size_t>(index) < claimed.size() && claimed[index];
    m_layer = layer;
    if (!m_product) {
        Engine::Debug::LogWarning("[GUIOfferSetItem] No store product " + m_offerProduct.ProductId + " for offer set " +
                                  m_offerSet->Id() + "; the item offers nothing to buy");
        return false;
    }
    Shop::GUIShopItem::Init(m_product, layer, false, scrollView);
    // Only a positive amount from the offer replaces the product's gem amount; with zero the
    // product is left as the store lookup gave it.
    if (m_offerProduct.PrimaryGemAmount > 0) m_product->SetGemAmountFromBaseAmount(m_offerProduct.PrimaryGemAmount);
    m_product->FromFoodShop = false;

    // Needs m_offerSet, m_offerProduct and m_layer, which are set above, and must come before the
    // colours are recorded at the end so that the icons are included.
    PlaceRewardIcons();

    GUIOfferSetScreenSetActive(m_subHeaderLabel, false);
    if (m_amount) {
        m_amount->SetActive(m_offerProduct.PrimaryGemAmount > 0);
        m_amount->SetAmount(RewardType::HardCurrency, m_offerProduct.PrimaryGemAmount,
                            m_product->GemCurrencyLocalizationKey);
    }
    if (m_loyaltyPointsContainer) {
        // Either switch is enough to hide the loyalty points. A switch that was not supplied
        // counts as not disabled.
        const bool disabled = (m_itemServices.LoyaltyPointsDisabled && m_itemServices.LoyaltyPointsDisabled()) ||
                              (m_itemServices.LoyaltyBadgeDisabled && m_itemServices.LoyaltyBadgeDisabled());
        m_loyaltyPointsContainer->SetActive(m_offerProduct.LoyaltyPoints > 0 && !disabled);
        if (m_loyaltyPointsLabel)
            m_loyaltyPointsLabel->SetText(m_itemServices.FormatNumber
                                              ? m_itemServices.FormatNumber(m_offerProduct.LoyaltyPoints)
                                              : std::to_string(m_offerProduct.LoyaltyPoints));
    }
    if (m_artParent)
        for (auto* widget : m_artParent->GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true))
            widget->SetColor(GUIOfferSetScreenToColor(m_offerProduct.DecorationColorTint));

    // Starts the card as not pending, which also writes the price. The screen applies the real
    // pending state after Init has returned.
    SetPurchasePending(false);
    // The intent names what the payment controller is to claim once the store delivers.
    Engine::Ref<GUIOfferSetItem> self(this);
    // The lambda holds a checked reference, so a tap that arrives after the card has gone simply
    // finishes. The intent is stored before buy runs, because buy may start the purchase straight
    // away.
    BuyClicked = [self, buy = std::move(buy)](Shop::GUIShopItem& card) -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        OfferPurchaseIntent::StoreIntent(self->m_offerSet->Id(), self->m_offerProduct.Id,
                                         self->m_offerProduct.ProductId);
        if (!buy) return std::make_shared<UI::FinishedOperation>();
        return buy(card, self->m_offerProduct, self->m_index);
    };
    if (m_backgroundSprite) m_backgroundSprite->SetColor(GUIOfferSetScreenToColor(m_offerProduct.BackgroundColorTint));
    GUIOfferSetScreenSetActive(m_adsUnavailableButton, !adsAvailable);
    SetPurchaseCompleted(m_purchased, m_offerProduct.AllowPaymentWithAds);
    if (UI::GUI::Button* selectButton = m_selectButton.Get()) {
        // select is optional: with an empty delegate, which is what the set screen passes, a tap
        // ends in a finished operation.
        selectButton->SetClickDelegate(m_layer,
                                       [self, select = std::move(select)]() -> std::shared_ptr<UI::UIOperation> {
                                           if (self && select) return select(*self.Get());
                                           return std::make_shared<UI::FinishedOperation>();
                                       });
    }
    // Recorded last, after tints, icons and any purchased greying, so that a later Restore()
    // brings back exactly this look. Recording earlier would make Restore() undo those steps.
    m_colours.Record(*GameObject());
    return true;
}

void GUIOfferSetItem::SetPurchasePending(bool purchasePending) {
    Shop::GUIShopItem::SetPurchasePending(purchasePending);
    // The price is rewritten whenever the pending state is cleared. An empty store price shows the
    // localized free text instead of a blank button. The m_product test covers a card whose Init
    // found no product.
    if (!purchasePending && m_priceLabel && m_product)
        m_priceLabel->SetText(m_product->Price().empty() ? Localized("Button-Free-For-Now") : m_product->Price());
}

// Sorts the granted features into places: the key reward may go to its own container, food comes
// first among the rest, and the rest fill the chosen layout in order. It edits a copy, since the
// full granted list is still needed for the costume info and the handout.
void GUIOfferSetItem::PlaceRewardIcons() {
    std::vector<OfferFeature> features = m_offerProduct.FeaturesGranted;
    const auto key =
        std::find_if(features.begin(), features.end(), [](const OfferFeature& f) { return f.IsKeyReward; });
    // The key container is used only when the product has no gems. With gems, the key feature
    // stays in the list and is shown like an ordinary add-on.
    if (key != features.end() && m_offerProduct.PrimaryGemAmount <= 0) {
        // Copied out first, because erasing the element invalidates the iterator. Once erased, the
        // feature no longer counts when the layout is chosen.
        const OfferFeature keyFeature = *key;
        features.erase(key);
        Rewards::RewardPtr reward =
            m_itemServices.CreateReward ? m_itemServices.CreateReward(keyFeature, *m_offerSet) : nullptr;
        Engine::GameObject* icon = reward ? CreateAddonRewardContainer(keyFeature, reward) : nullptr;
        if (icon != nullptr && m_keyRewardContainer) {
            PlaceUnder(m_keyRewardContainer.Get(), icon);
            m_keyIcon = icon;
            BindInfoButton(icon, keyFeature);
        }
    }
    // Food comes from its own service rather than the feature list, so it is wrapped in a feature
    // to share the same path. Two add-ons and food of 500 give three features, with food in front.
    const int32_t food = m_itemServices.FoodAmount ? m_itemServices.FoodAmount(m_offerProduct) : 0;
    if (food > 0) {
        OfferFeature foodFeature;
        foodFeature.FeatureBonus = RewardType::Food;
        foodFeature.Amount = food;
        foodFeature.Identifier = FOOD_IDENTIFIER;
        features.insert(features.begin(), foodFeature);
    }

    // The counts must follow the order of m_additionalRewardLayouts, because the chosen value is
    // used as an index into that list.
    std::vector<size_t> positionCounts;
    for (const auto& layout : m_additionalRewardLayouts) positionCounts.push_back(layout.Positions.size());
    m_currentLayout = ChooseOfferSetItemLayout(positionCounts, features);
    // When no layout was chosen, the comparison with the empty optional is true for each index, so
    // all containers are hidden before the method returns.
    for (size_t i = 0; i < m_additionalRewardLayouts.size(); ++i)
        if (i != m_currentLayout) GUIOfferSetScreenSetActive(m_additionalRewardLayouts[i].Container, false);
    if (!m_currentLayout) return;
    const AdditionalRewardLayout& layout = m_additionalRewardLayouts[*m_currentLayout];
    size_t next = 0;
    // next moves on only when an icon has really been placed, so skipped features leave no gap.
    // For A, an ignored B and C, A takes position 0 and C position 1. Features beyond the last
    // position are not shown.
    for (const OfferFeature& feature : features) {
        if (next >= layout.Positions.size()) break;
        if (feature.IgnoreAddonVisually) continue;
        m_additionalFeatures.push_back(feature);
        Rewards::RewardPtr reward =
            m_itemServices.CreateReward ? m_itemServices.CreateReward(feature, *m_offerSet) : nullptr;
        Engine::GameObject* icon = reward ? CreateAddonRewardContainer(feature, reward) : nullptr;
        if (icon == nullptr) continue;
        PlaceUnder(layout.Positions[next].Get(), icon);
        ++next;
        m_additionalIcons.emplace_back(icon);
        BindInfoButton(icon, feature);
    }
    // Shown only after the icons are in, so the container does not appear with its placeholder
    // content.
    GUIOfferSetScreenSetActive(layout.Container, true);
}

// Costume rewards and the plain WithArt type keep what was asked for; everything else gets the
// shadowed lower number. The completion prize, for example, asks for WithArtSidewaysAndSideNumber
// and keeps it only if the prize is a costume.
Rewards::RewardContainerType GUIOfferSetItem::ContainerTypeFor(const Rewards::IReward& reward,
                                                               Rewards::RewardContainerType type) {
    if (reward.RewardType() == RewardType::Costume || type == RewardContainerType::WithArt) return type;
    return RewardContainerType::WithArtAndLowerHeaderNumberShadow;
}

// A custom template for the reward type wins over the icon service. Null means that there is
// nothing to show, and the callers skip it.
Engine::GameObject* GUIOfferSetItem::CreateAddonRewardContainer(const OfferFeature& feature,
                                                                const Rewards::RewardPtr& reward) {
    const auto custom = std::find_if(m_customAddonContents.begin(), m_customAddonContents.end(),
                                     [&](const CustomAddonContent& c) { return c.RewardType == feature.FeatureBonus; });
    if (custom != m_customAddonContents.end() && custom->ContentTemplate) {
        // Made under the card for the moment; PlaceUnder moves it to its final position. It is
        // returned even when it contains no RewardContainer, so a purely decorative template works
        // too.
        Engine::GameObject* made = Engine::Object::Instantiate(custom->ContentTemplate.Get(), Transform());
        if (auto* container = made->GetComponentInChildren<Rewards::Screens::RewardContainer>(true)) {
            Engine::GameObject* art = m_itemServices.CreateRewardArt ? m_itemServices.CreateRewardArt(reward) : nullptr;
            container->Init(reward, Rewards::Size::Medium, RewardContainerType::Custom, art, nullptr, "", std::nullopt,
                            "");
        }
        return made;
    }
    if (!m_itemServices.CreateIcon) return nullptr;
    const bool costume = feature.FeatureBonus == RewardType::Costume;
    RewardContainerType type = RewardContainerType::WithArtAndLowerHeaderNumberShadow;
    // The key costume style needs both a set id and the key mark. A key costume with an empty set
    // id gets the ordinary costume style.
    if (costume)
        type = !feature.CostumePartId.SetId.empty() && feature.IsKeyReward
                   ? RewardContainerType::WithArtAndLowerHeaderNumberKeyCostume
                   : RewardContainerType::WithArtAndLowerHeaderNumberShadowCostume;
    // Only costume pieces that are not the key reward carry the amount label; other icons receive
    // an empty one.
    const bool hatLabel = reward->RewardType() == RewardType::Costume && !feature.IsKeyReward;
    const std::string label =
        hatLabel && m_itemServices.HatAmountLabel ? m_itemServices.HatAmountLabel(feature.CostumePartId) : "";
    return m_itemServices.CreateIcon(reward, ContainerTypeFor(*reward, type), label);
}

void GUIOfferSetItem::BindInfoButton(Engine::GameObject* icon, const OfferFeature& feature) {
    // Looks only on the icon's own object. If the container, its info object or the button on it
    // is missing, the icon just has no info tap.
    auto* container = icon->GetComponent<Rewards::Screens::RewardContainer>();
    Engine::GameObject* infoObject = container != nullptr ? container->m_infoButton.Get() : nullptr;
    UI::GUI::Button* info = infoObject != nullptr ? infoObject->GetComponent<UI::GUI::Button>() : nullptr;
    if (info == nullptr) return;
    Engine::Ref<GUIOfferSetItem> self(this);
    // The feature is captured by value, because the argument can be a local of PlaceRewardIcons
    // that is gone by the time of the tap. The whole granted list is passed along with it, not
    // just this feature.
    info->SetClickDelegate(m_layer, [self, feature]() -> std::shared_ptr<UI::UIOperation> {
        if (self && self->m_itemServices.ShowCostumeInfo)
            self->m_itemServices.ShowCostumeInfo(self->m_offerProduct.FeaturesGranted, feature, *self->m_offerSet);
        return std::make_shared<UI::FinishedOperation>();
    });
}

// Shows one of three states. Bought gives the check mark; otherwise the buy button appears with
// either the ads container or the normal one. With purchased false and allowAdPayment true, the
// normal container is hidden. Greying goes one way: calling this with false later does not bring
// the colours back.
void GUIOfferSetItem::SetPurchaseCompleted(bool purchased, bool allowAdPayment) {
    m_purchased = purchased;
    GUIOfferSetScreenSetActive(m_buyButton, !purchased);
    GUIOfferSetScreenSetActive(m_buttonContainer, !purchased && !allowAdPayment);
    GUIOfferSetScreenSetActive(m_adsButtonContainer, !purchased && allowAdPayment);
    GUIOfferSetScreenSetActive(m_purchasedCheckMark, purchased);
    SetColliderEnabled(m_selectButton.Get(), !purchased);
    if (purchased) GreyPurchased();
}

// Greys only the rewards: the layout, the gem amount and the key container. The rest of the card
// keeps its colours.
void GUIOfferSetItem::GreyPurchased() {
    if (m_currentLayout) Grey(m_additionalRewardLayouts[*m_currentLayout].Container.Get());
    if (m_amount && m_offerProduct.PrimaryGemAmount > 0) Grey(m_amount->GameObject());
    if (m_keyRewardContainer) Grey(m_keyRewardContainer->GameObject());
}

// Shows neither a buy button nor a check mark and greys the rewards as for a bought card, but
// leaves m_purchased unchanged, since nothing was bought.
void GUIOfferSetItem::SetOfferInteractionDisable() {
    GUIOfferSetScreenSetActive(m_buyButton, false);
    GUIOfferSetScreenSetActive(m_buttonContainer, false);
    GUIOfferSetScreenSetActive(m_adsButtonContainer, false);
    GUIOfferSetScreenSetActive(m_purchasedCheckMark, false);
    SetColliderEnabled(m_selectButton.Get(), false);
    GreyPurchased();
}

// Greying covers the whole card and Restore() returns it to the look recorded at the end of Init,
// so a highlight only makes sense on a card whose Init succeeded.
void GUIOfferSetItem::SetHighlightOfferItem(bool highlight) {
    SetColliderEnabled(m_buyButton.Get(), highlight);
    if (highlight) m_colours.Restore();
    else Grey(GameObject());
}

// Called back by the reward content during the handout, so the gem amount greys on its own before
// the whole card is marked as purchased.
void GUIOfferSetItem::GemsHandoutCompleted() {
    if (m_amount && m_offerProduct.PrimaryGemAmount > 0) Grey(m_amount->GameObject());
}

// The index counts positions in the current layout, so 1 greys the second position. Negative or
// too large values and empty positions are ignored.
void GUIOfferSetItem::FeatureHandoutCompleted(int32_t index) {
    if (!m_currentLayout || index < 0) return;
    const AdditionalRewardLayout& layout = m_additionalRewardLayouts[*m_currentLayout];
    if (static_cast<size_t>(index) >= layout.Positions.size() || !layout.Positions[index]) return;
    Grey(layout.Positions[index]->GameObject());
}

// ---- the set screen ----

std::string GUIOfferSetScreen::Localized(const std::string& key) const {
    // The offer's own localizer comes first, then the shop's; with neither, the key is returned
    // unchanged.
    if (m_offerServices.Items.Localize) return m_offerServices.Items.Localize(key);
    return ShopServices().Localization ? ShopServices().Localization->Get(key) : key;
}

// Runs at Init and again when reward content has been made. It does nothing until both the set and
// its template are there.
void GUIOfferSetScreen::TintBackground() {
    if (m_backgroundSprite && m_offerSet && m_offerSet->Template())
        m_backgroundSprite->SetColor(GUIOfferSetScreenToColor(m_offerSet->Template()->BackgroundColorTint));
}

void GUIOfferSetScreen::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                             UI::FullScreenPopupStack& popupStack) {
    auto setContext = std::dynamic_pointer_cast<InitContext>(context);
    // The checks on the context and the services come before the base Init, so a wrong call throws
    // before the base has started or anything has been pinned.
    if (!setContext) throw Runtime::InvalidCastException("The offer set screen needs its own init context");
    if (!setContext->Offer || !setContext->Offer->Template()) throw Runtime::ArgumentNullException("offerSet");
    // Services that are already set win. The locator steps in only when the controller is missing,
    // and it then replaces the whole set of services, not just that one.
    if (!m_offerServices.Controller)
        if (auto located = ::ServiceLocator<OlderOfferScreenServices>::Service(); located && located->OfferSet) {
            m_offerServices = located->OfferSet();
            if (located->Shop) SetServices(located->Shop());
        }
    if (!m_offerServices.Controller) throw Runtime::ArgumentNullException("offerController");
    if (!m_offerServices.Surroundings) throw Runtime::ArgumentNullException("surroundings");
    Shop::GUIShopBase::Init(context, popupStack);
    Engine::Ref<GUIOfferSetScreen> self(this);
    if (auto flow = PurchaseFlow()) {
        // The flow can call this after the screen has gone, hence the checked reference instead of
        // a bare this.
        flow->OnPurchasePending = [self](const std::string& itemId) {
            if (self) self->OnPurchasePending(itemId);
        };
    }
    m_entryPoint = setContext->EntryPointType;
    m_analyticsOfferOrigin = setContext->AnalyticsOfferOrigin;
    SendOpenScreenAnalyticsEvent({}, "");
    m_offerSet = setContext->Offer;
    // Forgets any earlier buy, so a completion event cannot be matched to a product chosen before
    // this Init.
    m_buying.reset();
    m_buyingIndex = -1;
    // The pin lasts until TearDown. m_pinned records that it was taken, so tearing down a screen
    // whose Init threw earlier does not unpin anything.
    m_offerServices.Controller->PinOffer(*m_offerSet);
    m_pinned = true;
    auto events = ShopServices().EventManager;
    if (events)
        m_completedKey = events->RegisterHandler<Billing::HardCurrencyPurchaseCompletedEvent>(
            std::function<void(const Billing::HardCurrencyPurchaseCompletedEvent&)>(
                [self](const Billing::HardCurrencyPurchaseCompletedEvent& completed) {
                    if (self) self->OnPurchaseCompleted(completed.Product.Id(), completed.Successful);
                }));

    // Writes the countdown now, so the label does not show its template text until the first Step.
    RefreshTimeLeft();
    if (events) events->Send(OfferWasShownEventArgs{m_offerSet->Id()});
    m_offerServices.Surroundings->RequestGemsBar(GameObject());
    m_gemsBar = true;

    const OfferSetTemplate& setTemplate = *m_offerSet->Template();
    const std::vector<OfferProduct>& products = m_offerSet->Products();
    const auto& cache = ShopServices().PurchaseCache;
    // Cards and slots are matched by index. With four products and three slots, the fourth product
    // logs a warning and gets no card, while the others are unaffected. Without an item template
    // no cards are made.
    for (size_t i = 0; i < products.size(); ++i) {
        if (!m_itemTemplate) break;
        if (i >= m_itemSlots.size() || !m_itemSlots[i].Parent) {
            Engine::Debug::LogWarning("[GUIOfferSetScreen] No slot for product " + std::to_string(i) +
                                      " of offer set " + m_offerSet->Id());
            continue;
        }
        Engine::GameObject* made =
            Engine::Object::Instantiate(m_itemTemplate->GameObject(), m_itemSlots[i].Parent.Get());
        GUIOfferSetScreenResetPose(made->Transform());
        made->SetActive(true);
        auto* item = made->GetComponent<GUIOfferSetItem>();
        if (item == nullptr) continue;
        // Must come before the card's Init, which uses these services to find the store product
        // and make the icons.
        item->SetItemServices(m_offerServices.Items);
        const bool madeItem = item->Init(
            m_offerSet, products[i], GetInteractionLayer(),
            [self](Shop::GUIShopItem& shopItem, const OfferProduct& product,
                   int32_t index) -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnBuyOfferSetItem(shopItem, product, index);
            },
            {}, static_cast<int32_t>(i), m_offerServices.AdsAvailable, nullptr);
        m_items.emplace_back(item);
        // Replaces the not-pending state that the card's Init has set, so a purchase still waiting
        // in the cache shows as pending on reopening. Cards without a store product are skipped.
        if (madeItem) item->SetPurchasePending(cache && cache->ContainsCachedPurchase(products[i].ProductId));
    }

    TintBackground();
    if (!setTemplate.AdvisorText.empty())
        m_offerServices.Surroundings->SayAdvisor(setTemplate.AdvisorText, std::nullopt);
    if (m_titleLabel)
        m_titleLabel->SetText(Localized(
            setTemplate.OfferTitleLocalization.empty() ? DEFAULT_TITLE_KEY : setTemplate.OfferTitleLocalization));
    SetInteractionAllowed(true);
    if (m_completionLabel)
        m_completionLabel->SetText(Localized(
            setTemplate.OfferPrizeLocalization.empty() ? DEFAULT_PRIZE_KEY : setTemplate.OfferPrizeLocalization));
    if (m_completionPrizeIconParent && m_offerServices.Items.CreateReward && m_offerServices.Items.CreateIcon) {
        // The prize icon is optional: it needs the parent and both services, and a reward or icon
        // that cannot be made leaves the place empty.
        Rewards::RewardPtr prize = m_offerServices.Items.CreateReward(setTemplate.CompletionPrize, *m_offerSet);
        Engine::GameObject* icon =
            prize
                ? m_offerServices.Items.CreateIcon(
                      prize,
                      GUIOfferSetItem::ContainerTypeFor(*prize, RewardContainerType::WithArtSidewaysAndSideNumber), "")
                : nullptr;
        if (icon != nullptr) {
            icon->Transform()->SetParent(m_completionPrizeIconParent.Get(), false);
            GUIOfferSetScreenResetPose(icon->Transform());
            icon->SetActive(true);
        }
    }
    // Comes after the prize icon is in place, because DrawCounter greys that icon when the prize
    // has been claimed. CheckPrize then covers a prize that is already due when the screen opens.
    DrawCounter();
    CheckPrize();
}

void GUIOfferSetScreen::Step() {
    Shop::GUIShopBase::Step();
    // Guards against a step before Init has set the offer set, which RefreshTimeLeft dereferences
    // without a check.
    if (m_offerSet) RefreshTimeLeft();
}

void GUIOfferSetScreen::RefreshTimeLeft() {
    // m_timeLeft carries the countdown's state from one call to the next, and
    // OfferCountdownNeedsRewrite is the rule handed over for deciding on a new text.
    StepOfferTimeLeftLabel(m_timeLeftLabel.Get(), *m_offerSet, m_timeLeft, &OfferCountdownNeedsRewrite,
                           [this](const std::string& key) { return Localized(key); });
}

// The counter with its sticker and the check box exclude each other: before the prize is claimed
// the counter shows, afterwards the check box does and the prize icon is greyed.
void GUIOfferSetScreen::DrawCounter() {
    const bool prizeClaimed = m_offerSet->IsPrizeClaimed();
    if (m_counterLabel) {
        m_counterLabel->SetText(OfferSetClaimedCounter(*m_offerSet));
        m_counterLabel->GameObject()->SetActive(!prizeClaimed);
    }
    GUIOfferSetScreenSetActive(m_counterSticker, !prizeClaimed);
    GUIOfferSetScreenSetActive(m_counterCheckBox, prizeClaimed);
    if (prizeClaimed && m_completionPrizeIconParent) Grey(m_completionPrizeIconParent->GameObject());
}

void GUIOfferSetScreen::CheckPrize() {
    // One run at a time: both Init and the end of each handout come here, and a run may still be
    // waiting for its celebration. The flag is set before RunPrize starts, because RunPrize clears
    // it itself and could do so before returning.
    if (m_prizeRunning || !OfferSetPrizeFlow::PrizeDue(*m_offerSet)) return;
    m_prizeRunning = true;
    Runtime::Task<void> prize = RunPrize();
    (void)prize;
}

Runtime::Task<void> GUIOfferSetScreen::RunPrize() {
    // The task can outlive the screen, so the callbacks below and the code after the wait go
    // through this checked reference.
    Engine::Ref<GUIOfferSetScreen> self(this);
    OfferSetPrizeFlow::Services services;
    services.Controller = m_offerServices.Controller;
    services.RewardFactory = m_offerServices.Content.RewardFactory;
    services.RewardSystem = m_offerServices.Content.RewardSystem;
    services.Celebrate = [self](const std::string& title, const std::string& message) -> Runtime::Task<void> {
        if (!self) return Runtime::CompletedTask();
        return self->Celebrate(title, message);
    };
    services.SetInteractionAllowed = [self](bool allowed) {
        if (self) self->SetInteractionAllowed(allowed);
    };
    services.RedrawCounter = [self] {
        if (self) self->DrawCounter();
    };
    // CheckPrize drops the task, so nobody would see an exception that left this method. Catching
    // here also makes sure that the running flag is cleared after a failure.
    try {
        co_await OfferSetPrizeFlow::RunIfDue(m_offerSet, std::move(services));
    } catch (const Runtime::OperationCanceledException&) {
        // The screen went during the celebration: no prize this visit.
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GUIOfferSetScreen] The completion prize failed: ") + e.what());
    }
    if (self) self->m_prizeRunning = false;
}

// The keys are taken by value because the coroutine suspends and the caller's strings may be gone
// when it resumes. Without a template or its component it ends normally at once, so the prize flow
// goes on without a celebration.
Runtime::Task<void> GUIOfferSetScreen::Celebrate(std::string titleKey, std::string messageKey) {
    if (!m_completionScreenTemplate) co_return;
    Engine::GameObject* made = Engine::Object::Instantiate(m_completionScreenTemplate->GameObject(), Transform());
    GUIOfferSetScreenResetPose(made->Transform());
    made->SetActive(true);
    Engine::Ref<GUIOfferSetPrizeCompletionScreen> screen(made->GetComponent<GUIOfferSetPrizeCompletionScreen>());
    if (!screen) co_return;
    // Completed by the celebration's exit; cancelled when the screen goes first.
    Runtime::TaskCompletionSource<void> exited;
    // The member and the lambda hold copies that complete the same task: the exit button path sets
    // the result, and TearDown cancels through the member.
    m_celebrationExit = exited;
    screen->Exited = [exited]() mutable { exited.TrySetResult(); };
    auto surroundings = m_offerServices.Surroundings;
    screen->Init(
        titleKey, messageKey, [this](const std::string& key) { return Localized(key); },
        [surroundings](float seconds, Runtime::CancellationToken token) {
            return surroundings->Delay(seconds, std::move(token));
        });
    Runtime::Task<void> exit = exited.Task();
    co_await exit;
}

// Reached from a card's BuyClicked. The returned operation is already finished when the tap is
// ignored or paid with an ad; for a shop purchase it finishes when that attempt ends.
std::shared_ptr<UI::UIOperation> GUIOfferSetScreen::OnBuyOfferSetItem(Shop::GUIShopItem& item,
                                                                      const OfferProduct& product, int32_t index) {
    // Remembered because the completion event names only the product, while the handout also needs
    // the features, the card and its slot.
    m_buying = product;
    m_buyingIndex = index;
    if (!InteractionAllowed()) return std::make_shared<UI::FinishedOperation>();
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (product.AllowPaymentWithAds) {
        // Ad payment: the gems, the handout in place and the claim; no video ad is shown.
        SetInteractionAllowed(false);
        // No purchase event follows an ad payment, so the gems, the handout and the claim are all
        // done here. CanClaim keeps a product that cannot be claimed from being claimed.
        m_offerServices.Surroundings->AddFreeOfferGems(product.PrimaryGemAmount);
        ShowRewards(product, index, nullptr);
        if (m_offerSet->CanClaim(product.Id)) m_offerSet->Claim(product.Id);
        operation->MarkAsFinished();
        return operation;
    }
    // The task is not awaited; its end reaches the caller through the operation.
    Runtime::Task<void> purchase = Purchase(item, operation);
    (void)purchase;
    return operation;
}

Runtime::Task<void> GUIOfferSetScreen::Purchase(Shop::GUIShopItem& item,
                                                std::shared_ptr<UI::AsyncOperation> operation) {
    Engine::Ref<GUIOfferSetScreen> self(this);
    auto surroundings = m_offerServices.Surroundings;
    // A product with food needs an online profile. Without one the advisor speaks and nothing is
    // bought; with food of 0 the profile is not asked for.
    const int32_t food = m_buying && m_offerServices.Items.FoodAmount ? m_offerServices.Items.FoodAmount(*m_buying) : 0;
    if (food > 0 && !surroundings->HasOnlineProfile()) {
        surroundings->SayAdvisor("Player-Setup-Name-Advisor2", 4.0f);
        // Each early exit must finish the operation, or whoever waits for it would wait for ever.
        operation->MarkAsFinished();
        co_return;
    }
    surroundings->SetHatchlingFoodVisualUpdates(false);
    auto flow = PurchaseFlow();
    if (!flow) {
        operation->MarkAsFinished();
        co_return;
    }
    flow->BuyShopItem(item, operation, std::nullopt);
    // Waits only while the operation is open. If the purchase has already ended inside
    // BuyShopItem, waiting would depend on a listener that was added too late.
    if (!operation->HasFinished()) {
        Runtime::TaskCompletionSource<bool> finished;
        operation->AddListener([finished]() mutable { finished.TrySetResult(true); });
        co_await finished.Task();
    }
}

void GUIOfferSetScreen::OnPurchaseCompleted(const std::string& productId, bool successful) {
    // Only the product being bought: a pending delivery of another completing meanwhile is not this one.
    if (!successful || !m_buying || m_buying->ProductId != productId) return;
    // Copied before the reset destroys the stored product. After the reset, a repeated event for
    // the same product finds m_buying empty and returns, so the rewards are not shown twice.
    const OfferProduct product = *m_buying;
    const int32_t index = m_buyingIndex;
    m_buying.reset();
    // Stays blocked during the handout; the finish step in ShowRewards allows interaction again.
    SetInteractionAllowed(false);
    ShowRewards(product, index, nullptr);
}

// Plays the handout for one product and then brings card, counter and prize up to date. A null
// operation is replaced by a new one, so the interaction layer always has something to track.
void GUIOfferSetScreen::ShowRewards(const OfferProduct& product, int32_t index,
                                    std::shared_ptr<UI::AsyncOperation> operation) {
    if (!operation) operation = std::make_shared<UI::AsyncOperation>();
    auto coordinator = GetUICoordinator();
    if (coordinator && GetInteractionLayer()) coordinator->TrackOperation(*GetInteractionLayer(), operation);
    m_offerServices.Surroundings->RequestGemsBar(GameObject());
    const int32_t food = m_offerServices.Items.FoodAmount ? m_offerServices.Items.FoodAmount(product) : 0;
    // Requested with the first product that brings food and not again, so the single release in
    // TearDown matches it.
    if (food > 0 && !m_foodBar) {
        m_offerServices.Surroundings->RequestFoodBar(GameObject());
        m_foodBar = true;
    }
    Engine::Ref<GUIOfferSetScreen> self(this);
    // The one ending for each path: no template, no content component or a completed handout. It
    // captures by value since it can run long after this method has returned, and it finishes the
    // operation even if the screen has gone, so the layer is not left waiting.
    const auto finish = [self, operation, product, index] {
        operation->MarkAsFinished();
        if (!self) return;
        self->SetInteractionAllowed(true);
        if (index >= 0 && static_cast<size_t>(index) < self->m_items.size() && self->m_items[index])
            self->m_items[index]->SetPurchaseCompleted(true, product.AllowPaymentWithAds);
        self->DrawCounter();
        self->CheckPrize();
    };
    if (!m_rewardContentTemplate) {
        finish();
        return;
    }
    // Falls back to the screen's own transform when the scene names no content parent.
    Engine::GameObject* made = Engine::Object::Instantiate(m_rewardContentTemplate->GameObject(),
                                                           m_contentParent ? m_contentParent.Get() : Transform());
    GUIOfferSetScreenResetPose(made->Transform());
    made->SetActive(true);
    m_content = made->GetComponent<GUIFeatureOfferSetContentReward>();
    // An index out of range gives a null card and a null slot; the callbacks below test the card
    // before using it.
    GUIOfferSetItem* item = index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[index].Get() : nullptr;
    Engine::Ref<GUIOfferSetItem> itemRef(item);
    Engine::Transform* slot =
        index >= 0 && static_cast<size_t>(index) < m_itemSlots.size() ? m_itemSlots[index].Parent.Get() : nullptr;
    TintBackground();
    // A template without the expected component would never call finish, which would leave
    // interaction blocked, so finish is called here.
    if (!m_content) {
        finish();
        return;
    }
    m_content->SetServices(m_offerServices.Content);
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

// Called by the purchase flow with the store item id. Both the product and its card must be found,
// otherwise the call has no effect; if several cards share the id, the last one is used.
void GUIOfferSetScreen::OnPurchasePending(const std::string& itemId) {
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

void GUIOfferSetScreen::Hide() {
    // The popup stack hides the screen it makes: only an open screen's hiding is its closing.
    const bool wasOpen = IsOpen();
    Shop::GUIShopBase::Hide();
    if (wasOpen) ReportClosed();
}

void GUIOfferSetScreen::ReportClosed() {
    // Hide and TearDown both come here, and the flag makes sure that a normal close followed by
    // TearDown sends one event, not two.
    if (m_closeReported) return;
    m_closeReported = true;
    if (auto events = ShopServices().EventManager)
        events->Send(UI::PopupClosedEvent(ToString(m_entryPoint), m_offerSet ? m_offerSet->Id() : std::string(), "",
                                          m_analyticsOfferOrigin));
}

void GUIOfferSetScreen::TearDown() {
    // Closed without having been shown.
    ReportClosed();
    // Without this, Celebrate would wait for an exit that can no longer come. The cancellation
    // travels through the prize flow to RunPrize, which catches it.
    if (m_celebrationExit) m_celebrationExit->TrySetCanceled();
    m_celebrationExit.reset();
    // Each hold has its own flag or key that is cleared after the release, so a second TearDown
    // does not release anything twice.
    if (m_pinned && m_offerServices.Controller && m_offerSet) m_offerServices.Controller->UnpinOffer(*m_offerSet);
    m_pinned = false;
    if (m_completedKey && ShopServices().EventManager)
        ShopServices().EventManager->RemoveHandler<Billing::HardCurrencyPurchaseCompletedEvent>(*m_completedKey);
    m_completedKey.reset();
    // Surroundings needs no null test here: the flag is set only after Init has checked that it
    // exists.
    if (m_gemsBar) m_offerServices.Surroundings->ReleaseGemsBar(GameObject());
    m_gemsBar = false;
    if (m_foodBar) m_offerServices.Surroundings->ReleaseFoodBar(GameObject());
    m_foodBar = false;
    // The base goes last, because the steps above still use ShopServices() and GameObject().
    Shop::GUIShopBase::TearDown();
}

// Registers the component types under the names by which scene data refers to them, so it has to
// run before a scene that uses them is loaded. Renaming a string here would break the link to
// existing scenes.
void RegisterOfferSetScreenSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUIOfferSetItem>("GUIOfferSetItem");
    ComponentRegistry::Register<GUIOfferSetScreen>("GUIOfferSetScreen");
    ComponentRegistry::Register<GUIFeatureOfferSetContentReward>("GUIFeatureOfferSetContentReward");
    RegisterOfferSetCostumeInfoSceneComponents();
    // The UI configuration maps the screen to its template.
    (void)UI::TypeRef::Of<GUIOfferSetScreen>();
}

}  // namespace Brask::Tezra::Offers
