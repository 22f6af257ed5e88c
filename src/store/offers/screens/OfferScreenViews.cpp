/*
 * Drives the popup views of a single offer and builds them together with their presenter. The
 * factory picks a view, gives it services and a presenter, and starts the presenter, which calls
 * InitOffer or InitRewardFlow; these record the mode, offer and product that the later steps read.
 * In ShowOffer mode the view sells; in GiveRewards mode ShowAsync starts RunRewardFlow, which
 * takes the rewards from the purchase ledger, hands them out and closes the view. TearDown cancels
 * that flow and disposes the presenter. Most services are optional, and a step whose service is
 * absent is skipped or falls back.
 */
#include "store/offers/screens/OfferScreenViews.h"

#include "ui/core/SerializableType.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/ChainedOffersScreen.h"
#include "store/offers/screens/MultiOfferScreen.h"
#include "store/offers/screens/OfferPopupSelection.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/ports/profile/StartScreenFlock.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// A null object is ignored, so callers can pass scene references that a given layout leaves unset.
void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// Switches the whole game object that carries the component, not just the component; an empty
// reference is ignored.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (component) component->GameObject()->SetActive(active);
}

// The routines' waits end early, and quietly, when the view goes.
Runtime::Task<void> Logged(Runtime::Task<void> task, std::string what) {
    // The tasks passed here are not awaited by their starter, so an exception would otherwise go
    // unnoticed. Cancellation counts as a normal end and leaves no log line.
    try {
        co_await task;
    } catch (const Runtime::OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[OfferScreenView] " + what + " failed: " + error.what());
    }
}

}  // namespace

// ---- base ----

const OfferTemplate& OfferScreenViewBase::Template() const {
    // Throws rather than returning a null reference, so whatever calls Template, such as Tint,
    // RewardsToHandOut or FindKeyReward, must run after an init method has stored the offer.
    if (!m_offer || !m_offer->Template()) throw Runtime::InvalidOperationException("The view has no offer");
    return *m_offer->Template();
}

// Without a Localize service the key itself becomes the visible text.
std::string OfferScreenViewBase::Localized(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

void OfferScreenViewBase::Tint() {
    const OfferColor& tint = Template().BackgroundColorTint;
    for (const auto& sprite : m_spritesToColorTint)
        if (sprite) sprite->SetColor(Engine::Color{tint.r, tint.g, tint.b, tint.a});
}

Runtime::Task<void> OfferScreenViewBase::ShowAsync(bool isMultiPopupMode) {
    // In multi-popup mode the view leaves out its own vignette and background collider.
    SetActive(m_backgroundVignette.Get(), !isMultiPopupMode);
    SetActive(m_backgroundCollider.Get(), !isMultiPopupMode);
    Engine::Ref<OfferScreenViewBase> self(this);
    Runtime::Task<bool> shown = UI::GUIFullscreenPopup::ShowAsync();
    // The mode comes from the init methods, so one of them must have run before ShowAsync. The
    // flag is set before the flow starts, so a second ShowAsync does not hand the rewards out
    // again.
    if (m_screenMode == OfferScreenMode::GiveRewards && !m_rewardFlowStarted) {
        m_rewardFlowStarted = true;
        Runtime::Task<void> flow = Logged(RunRewardFlow(m_rewardCancellation.Token()), "the reward flow");
        (void)flow;
    }
    // The reward flow is started before this wait, so its start delay runs alongside the show
    // animation instead of after it.
    co_await shown;
    (void)self;
}

// The qualified call picks the popup base's implementation; an unqualified one would call this
// override again without end. The same goes for the other forwarding methods below.
Runtime::Task<void> OfferScreenViewBase::BackAfterTweenAsync() { return UI::GUIFullscreenPopup::BackAfterTweenAsync(); }

std::shared_ptr<UI::UIOperation> OfferScreenViewBase::BackAfterTween() {
    // Counterpart of the event with true that InitOffer sends. InitRewardFlow sends no such event,
    // so nothing is sent for that mode here either.
    if (m_screenMode == OfferScreenMode::ShowOffer && m_services.Events)
        m_services.Events->Send(Payment::GUIShoppingScreenEventArgs{false, false});
    for (const auto& animator : m_outroAnimators)
        if (animator) animator->SetTrigger("Outro");
    // Raised as the closing starts, before the base tween, so listeners hear of it while the view
    // is still on screen. Those who need the end of the closing wait on WaitUntilClosedAsync.
    m_onClose.Raise();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

Runtime::Task<void> OfferScreenViewBase::WaitUntilClosedAsync() {
    return UI::GUIFullscreenPopup::WaitUntilClosedAsync();
}

std::shared_ptr<UI::UIInteractionLayer> OfferScreenViewBase::GetInteractionLayer() {
    return UI::GUIFullscreenPopup::GetInteractionLayer();
}

OfferShopItemView* OfferScreenViewBase::ShopItemView() { return m_offerShopItemView.Get(); }

// Stores the state first, because Template, Tint and the events read m_offer. Derived views call
// this before they build their own content, which needs m_offer and m_product in place.
void OfferScreenViewBase::InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                    bool isPendingPurchase, BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                                    std::string analyticsOfferOrigin) {
    if (!offer) throw Runtime::ArgumentNullException("offer");
    m_screenMode = OfferScreenMode::ShowOffer;
    m_offer = std::move(offer);
    m_product = std::move(product);
    m_entryPoint = entryPoint;
    m_analyticsOfferOrigin = std::move(analyticsOfferOrigin);
    m_analyticsContext = m_offer->Id();
    if (m_services.Events) {
        m_services.Events->Send(Payment::GUIShoppingScreenEventArgs{true, false});
        Shop::ShopScreenLifecycleEventArgs lifecycle;
        lifecycle.EntryPoint = entryPoint;
        lifecycle.Context = m_offer->Id();
        m_services.Events->Send(lifecycle);
    }
    const OfferTemplate& offerTemplate = Template();
    // An empty title in the template falls back to the default title key; both go through
    // Localized.
    if (m_headerLabel)
        m_headerLabel->SetText(Localized(offerTemplate.OfferTitleLocalization.empty()
                                             ? std::string(DEFAULT_TITLE_KEY)
                                             : offerTemplate.OfferTitleLocalization));
    SetActive(m_noShopItemsLabel, false);
    // A missing product gets the no-shop-items message from the presenter instead of a buy item.
    if (m_offerShopItemView && m_product)
        m_offerShopItemView->Init(m_product, GetInteractionLayer(), isPendingPurchase, std::move(buy), nullptr);
    if (m_timeLeftView) m_timeLeftView->Init(*m_offer);
    if (m_remainingPurchasesView) m_remainingPurchasesView->Init(*m_offer);
    Tint();
    // The cast drops the fraction, so an OfferValue of 35.9 is shown as 35. An absent, zero or
    // negative value activates no discount.
    if (m_offerShopItemView && offerTemplate.OfferValue && *offerTemplate.OfferValue > 0.0f)
        m_offerShopItemView->ActivateDiscount(static_cast<int32_t>(*offerTemplate.OfferValue));
    if (m_paymentServiceActUrlButton) m_paymentServiceActUrlButton->Init(GetInteractionLayer());
    if (m_services.Events) m_services.Events->Send(OfferWasShownEventArgs{m_offer->Id()});
    // Comes last in this method, so input is allowed only once the base widgets are filled.
    SetInteractionAllowed(true);
}

// Sends no shopping or shown events, and hides the widgets that only make sense while selling: the
// buy item, the time left and the remaining purchases. Setting the mode here is what makes
// ShowAsync start the hand-out and BackAfterTween skip its shopping event.
void OfferScreenViewBase::InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                         Shop::IAPScreenEntryPointType entryPoint) {
    if (!offer) throw Runtime::ArgumentNullException("offer");
    m_screenMode = OfferScreenMode::GiveRewards;
    m_offer = std::move(offer);
    m_product = std::move(product);
    m_entryPoint = entryPoint;
    m_analyticsContext = m_offer->Id();
    if (m_headerLabel) m_headerLabel->SetText(Localized(REWARD_FLOW_TITLE_KEY));
    SetActive(m_offerShopItemView, false);
    SetActive(m_timeLeftView, false);
    SetActive(m_remainingPurchasesView, false);
    Tint();
}

// Swaps the selling widgets for a message when there is no product to sell; OfferScreenView
// extends this to its gems and item grid.
void OfferScreenViewBase::ShowNoShopItemsMessage() {
    if (m_noShopItemsLabel) {
        m_noShopItemsLabel->GameObject()->SetActive(true);
        m_noShopItemsLabel->SetText(Localized(NO_SHOP_ITEMS_KEY));
    }
    SetActive(m_offerShopItemView, false);
    SetActive(m_timeLeftView, false);
    SetActive(m_remainingPurchasesView, false);
}

void OfferScreenViewBase::Hide() {
    UI::GUIFullscreenPopup::Hide();
    if (!m_services.Events) return;
    // Sent in both modes with the offer's id as context. The origin is set by InitOffer only;
    // InitRewardFlow leaves it as it was.
    m_services.Events->Send(
        UI::PopupClosedEvent(ToString(m_entryPoint), m_analyticsContext, "", m_analyticsOfferOrigin));
}

void OfferScreenViewBase::SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) {
    // Without a custom background widget the default one stays as it is; hiding it would leave
    // nothing behind the offer.
    if (!m_customBackground) return;
    // Worked out before the texture is moved away below, because the last line still needs the
    // answer.
    const bool custom = texture != nullptr;
    if (m_defaultBackground) m_defaultBackground->SetActive(!custom);
    if (m_defaultBackgroundPattern) m_defaultBackgroundPattern->SetActive(!custom);
    if (custom) m_customBackground->SetMainTexture(std::move(texture));
    m_customBackground->GameObject()->SetActive(custom);
}

void OfferScreenViewBase::SetDecoration(std::shared_ptr<Engine::Texture2D> decoLeft,
                                        std::shared_ptr<Engine::Texture2D> decoRight, bool showAnimatedItems) {
    // The two sides are independent: a texture for the left alone replaces the left picture and
    // keeps the right one. The animated items are switched on every call, whatever the textures
    // are.
    if (decoLeft && m_decoTextureLeft) m_decoTextureLeft->SetMainTexture(std::move(decoLeft));
    if (decoRight && m_decoTextureRight) m_decoTextureRight->SetMainTexture(std::move(decoRight));
    if (m_decoLeftItemsContainer) m_decoLeftItemsContainer->SetActive(showAnimatedItems);
}

void OfferScreenViewBase::TearDown() {
    // Cancelled first, so a reward flow waiting on this token stops instead of going on to work
    // with a view that is being taken down. The base teardown comes last, after the presenter has
    // given back what it holds.
    m_rewardCancellation.Cancel();
    if (m_presenter) m_presenter->Dispose();
    UI::GUIFullscreenPopup::TearDown();
}

// Decides what the reward flow gives. An offer without a product id returns its own rewards and
// leaves records untouched. Otherwise the oldest unpresented ledger delivery of the product
// decides, and with no ledger, product or delivery the list is empty. The call has a side effect:
// it marks that one receipt as presented, so a flow must call it once and hand out what it
// returns.
Rewards::RewardList OfferScreenViewBase::RewardsToHandOut(const Rewards::RewardList& offerRewards,
                                                          Rewards::RewardList* records) {
    const OfferTemplate& offerTemplate = Template();
    // A free offer: its claim added the gems; the gems view shows them.
    if (offerTemplate.ProductId().empty()) return offerRewards;
    Rewards::RewardList rewards;
    if (!m_services.Ledger || !m_product) return rewards;
    auto delivery = m_services.Ledger->OldestUnpresented(m_product->Id());
    if (!delivery) return rewards;
    // Starting value from the delivery; the offer branch below replaces it with the product's
    // gems.
    int32_t gems = delivery->Gems;
    if (delivery->DisplayGroup == Configuration::ProductDisplayGroup::Offer) {
        // The payment controller records an offer product without contents: they are the offer's
        // own, granted here once for this receipt.
        rewards = offerRewards;
        gems = m_product->Gems;
    } else if (m_services.CreateRewardsFromData) {
        // For other display groups the contents come from the data stored with the delivery.
        // Without the service that builds them, only the gems are handed out.
        rewards = m_services.CreateRewardsFromData(delivery->RewardsData);
    }
    // Copied before the gems are added, so that index i in records still matches index i in the
    // offer's rewards. RunRewardFlow relies on this pairing to find the container for a reward.
    if (records != nullptr) *records = rewards;
    Rewards::RewardUtility::AddHardCurrencyToRewardList(gems, rewards, RewardSource::FeatureOffer);
    // Marked before the registration, whose local save then carries both.
    m_services.Ledger->MarkPresented(delivery->ReceiptId);
    return rewards;
}

Runtime::Task<void> OfferScreenViewBase::Wait(float seconds, Runtime::CancellationToken token) {
    // Without a Delay service the wait ends at once, so the flow runs through without pauses.
    if (!m_services.Delay) co_return;
    co_await m_services.Delay(seconds, token);
}

Runtime::Task<void> OfferScreenViewBase::ShowLoyaltyThenWait(Runtime::CancellationToken token) {
    const int32_t points = Template().LoyaltyPoints();
    // A missing switch counts as loyalty points being enabled.
    const bool disabled = m_services.LoyaltyPointsDisabled && m_services.LoyaltyPointsDisabled();
    if (points >= 1 && !disabled && m_services.ShowLoyaltyPopup) {
        OfferGemsView* gems = nullptr;
        // This base class has no gems view, so the cast finds out whether the object is a grid
        // view. For the no-ads view the result is null and the reset below is skipped.
        if (auto* view = dynamic_cast<OfferScreenView*>(this)) gems = view->m_gemsView.Get();
        Runtime::Task<void> popup = m_services.ShowLoyaltyPopup(points);
        // Set to zero after the popup has been started but before it is awaited, so the gems view
        // does not go on showing the points while the popup presents them.
        if (gems != nullptr) gems->SetLoyaltyPoints(0);
        co_await popup;
        // The popup is not given the token, so a cancellation during it is noticed only here. The
        // throw ends the flow quietly through Logged.
        token.ThrowIfCancellationRequested();
    }
    // Reached with or without a popup, so the rewards stay visible for one more second before the
    // caller closes the view.
    co_await Wait(1.0f, token);
}

// ---- the grid view ----

std::vector<Engine::Ref<Rewards::Screens::RewardContainer>> OfferScreenView::Containers() {
    std::vector<Engine::Ref<Rewards::Screens::RewardContainer>> containers;
    if (m_itemGrid) containers = m_itemGrid->RewardContainers();
    // The key container counts only when it holds a reward. An empty result sends RunRewardFlow
    // down its branch without visuals.
    if (m_keyItemContainer && m_keyReward) containers.push_back(m_keyItemContainer);
    return containers;
}

// Pairs the template's reward records with the created rewards by index, so CreateRewards must
// keep the order of RewardsData. With record types A, B and a KeyRewardType of B, the match is at
// index 1 and m_offerRewards[1] is returned. The first match wins; no match gives null.
Rewards::RewardPtr OfferScreenView::FindKeyReward() const {
    const OfferTemplate& offerTemplate = Template();
    const auto& records = offerTemplate.RewardsData();
    // Bounded by both lists, so a shorter list of created rewards does not lead to a read past its
    // end.
    for (size_t i = 0; i < records.size() && i < m_offerRewards.size(); ++i) {
        auto type = records[i].find("RewardType");
        if (type == records[i].end()) continue;
        const auto& json = type->second.Get();
        // A RewardType that is not a string is passed over, as get<std::string> would throw on it.
        if (json.is_string() && json.get<std::string>() == offerTemplate.KeyRewardType) return m_offerRewards[i];
    }
    return nullptr;
}

// Splits the offer's rewards between the key container and the grid. It must run after the base
// init, which sets m_offer and m_product.
void OfferScreenView::CreateOfferContent() {
    const bool showGems = m_product && m_product->Gems > 0;
    if (m_gemsView) {
        m_gemsView->GameObject()->SetActive(showGems);
        m_gemsView->Init(*m_offer, m_product);
    }
    // Moves the grid down by half the gem container's height to make room for the gems. With a
    // height of 200 the local y becomes -100; without gems or a gems view it returns to 0.
    if (m_itemGridTransform)
        m_itemGridTransform->SetLocalPosition(showGems && m_gemsView
                                                  ? Engine::Vector3{0.0f, -m_gemContainerHeight / 2.0f, 0.0f}
                                                  : Engine::Vector3{0.0f, 0.0f, 0.0f});
    m_offerRewards =
        m_services.CreateRewards ? m_services.CreateRewards(*m_offer, m_product.get()) : Rewards::RewardList{};
    // Without a key container no key reward is looked for, so that reward stays in the grid
    // instead of vanishing from the screen.
    m_keyReward = m_keyItemContainer ? FindKeyReward() : nullptr;
    m_gridRewards.clear();
    // Compares pointers, so only the very object chosen as key is left out, not another reward of
    // the same type. With no key reward the comparison is against null, which drops null entries.
    for (const auto& reward : m_offerRewards)
        if (reward != m_keyReward) m_gridRewards.push_back(reward);
    if (m_keyReward) {
        Engine::GameObject* art = m_services.CreateRewardArt ? m_services.CreateRewardArt(m_keyReward) : nullptr;
        m_keyItemContainer->Init(m_keyReward, Rewards::Size::Medium,
                                 Rewards::RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground, art, nullptr,
                                 "", std::nullopt, "");
    }
    if (m_itemGrid) m_itemGrid->CreateItems(m_gridRewards);
}

void OfferScreenView::InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                bool isPendingPurchase, BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                                std::string analyticsOfferOrigin) {
    OfferScreenViewBase::InitOffer(std::move(offer), std::move(product), isPendingPurchase, std::move(buy), entryPoint,
                                   std::move(analyticsOfferOrigin));
    // Follows the base init because the content is made from the offer and product stored there.
    CreateOfferContent();
}

void OfferScreenView::InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                     Shop::IAPScreenEntryPointType entryPoint) {
    OfferScreenViewBase::InitRewardFlow(std::move(offer), std::move(product), entryPoint);
    CreateOfferContent();
    // Must follow CreateOfferContent: the particles are placed at the containers, and the map is
    // keyed by the rewards those containers hold.
    CreateRewardParticles();
}

void OfferScreenView::CreateRewardParticles() {
    // Clears the particles of an earlier init. Counting down keeps the remaining indices valid
    // even if a child leaves the list as soon as it is destroyed.
    if (m_rewardParticleContainer)
        for (int32_t i = m_rewardParticleContainer->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(m_rewardParticleContainer->GetChild(i)->GameObject());
    m_rewardUIMap.clear();
    for (const auto& container : Containers()) {
        if (!container || !container->Reward()) continue;
        Engine::GameObject* particles = nullptr;
        if (m_particleTemplate && m_rewardParticleContainer) {
            particles = Engine::Object::Instantiate(m_particleTemplate.Get(), m_rewardParticleContainer.Get());
            particles->Transform()->SetPosition(container->Transform()->Position());
            // Kept off until OnRewardVisualized turns it on for this reward.
            particles->SetActive(false);
        }
        // Keyed by the reward's address, so a lookup succeeds only with the same object, not with
        // an equal copy. Particles may be null when the template or its parent is unset.
        m_rewardUIMap[container->Reward().get()] = RewardUI{container, particles};
    }
}

void OfferScreenView::ShowNoShopItemsMessage() {
    OfferScreenViewBase::ShowNoShopItemsMessage();
    SetActive(m_gemsView, false);
    SetActive(m_itemGrid, false);
}

// Lights up the container of a reward as it is being given. A reward without a container is
// ignored, and the particles are optional.
void OfferScreenView::OnRewardVisualized(const Rewards::RewardPtr& reward) {
    auto found = m_rewardUIMap.find(reward.get());
    if (found == m_rewardUIMap.end()) return;
    if (found->second.Container) found->second.Container->Give({}, true);
    SetActive(found->second.Particles.Get(), true);
}

// Waits, hands the rewards out, shows the loyalty points and closes the view. The view can go away
// during a wait, so self is tested after the awaits before members are used again.
Runtime::Task<void> OfferScreenView::RunRewardFlow(Runtime::CancellationToken token) {
    Engine::Ref<OfferScreenView> self(this);
    if (!Containers().empty()) {
        co_await Wait(REWARD_START_DELAY, token);
        if (!self) co_return;
        Rewards::RewardList records;
        Rewards::RewardList handout = RewardsToHandOut(m_offerRewards, &records);
        // A delivered record's rewards are new objects: each lights the container at its place.
        const bool free = Template().ProductId().empty();
        // Maps a handed-out reward to the offer reward shown at the same index. If records holds
        // a, b and the offer shows x, y, then visualizing b lights the container of y.
        std::unordered_map<const Rewards::IReward*, Rewards::RewardPtr> shownAs;
        for (size_t i = 0; i < records.size() && i < m_offerRewards.size(); ++i)
            shownAs[records[i].get()] = m_offerRewards[i];
        Rewards::RewardCallbackData callbacks;
        callbacks.OnVisualizeReward = [this, self, shownAs, free](Rewards::RewardPtr reward) {
            if (!self) return;
            // For a free offer records stays empty, because RewardsToHandOut returns the shown
            // rewards themselves, so they are used directly. For a bought one, a reward missing
            // from the map, such as gems added after records was copied, lights nothing.
            if (!free) {
                auto at = shownAs.find(reward.get());
                if (at == shownAs.end()) return;
                reward = at->second;
            }
            OnRewardVisualized(reward);
        };
        // An empty hand-out skips the reward system, but the loyalty step and the closing still
        // follow.
        if (!handout.empty() && m_services.RewardSystem)
            co_await m_services.RewardSystem->GiveRewardsAsync(std::move(handout), RewardSource::FeatureOffer,
                                                               std::move(callbacks), -1, nullptr, true);
        if (!self) co_return;
        // GiveRewardsAsync is not given the token, so a cancellation made while it ran takes
        // effect here, after the rewards were given.
        token.ThrowIfCancellationRequested();
        co_await ShowLoyaltyThenWait(token);
    } else {
        co_await Wait(NO_REWARD_CLOSE_DELAY, token);
        if (!self) co_return;
        // No container shows them, but a bought delivery is the player's all the same: it is
        // handed out unshown rather than left in the ledger for ever.
        Rewards::RewardList handout = RewardsToHandOut(m_offerRewards, nullptr);
        if (!handout.empty() && m_services.RewardSystem)
            co_await m_services.RewardSystem->GiveRewardsAsync(std::move(handout), RewardSource::FeatureOffer, {}, -1,
                                                               nullptr, true);
    }
    if (!self) co_return;
    // Needs both food services; if either is missing, the visual updates are left as they are.
    if (m_services.IsFoodOffer && m_services.SetHatchlingFoodVisualUpdates && m_services.IsFoodOffer(*m_offer))
        m_services.SetHatchlingFoodVisualUpdates(true);
    BackAfterTween();
}

// ---- rule-breaking birds ----

std::string RuleBreakingOffer::DurationText(int32_t durationHours) const {
    // Only exactly 1 takes the singular key; 0 and 24 both take the plural. Without a Format
    // service the bare key is returned, without the number.
    const char* key = durationHours == 1 ? TIME_HOURS_KEY_SINGULAR : TIME_HOURS_KEY;
    return m_services.Format ? m_services.Format(key, durationHours) : std::string(key);
}

// Deals the offer's birds onto the card setters found under this view, in order. It reads the
// offer's rewards, so it must run after the base init has created them.
void RuleBreakingOffer::CreateCards() {
    std::vector<Cards::RuleBreaking::RuleBreakingBirdDisplaySetter*> setters =
        GameObject()->GetComponentsInChildren<Cards::RuleBreaking::RuleBreakingBirdDisplaySetter>(true);
    size_t next = 0;
    for (const auto& reward : OfferRewards()) {
        auto* bird = dynamic_cast<const Cards::RuleBreaking::RuleBreakingBirdReward*>(reward.get());
        if (bird == nullptr) continue;
        // More birds than cards: the extra ones are in the grid only.
        if (next >= setters.size()) break;
        setters[next]->Init(*reward, 0,
                            Rewards::RewardDisplayContext(std::nullopt, false, false, "", RewardSource::FeatureOffer));
        setters[next]->CreateCardWithOfferVisuals(DurationText(bird->DurationHours()),
                                                  m_screenMode == OfferScreenMode::ShowOffer, GetInteractionLayer());
        // Advances only for a bird, so other rewards do not use up a card: with another reward,
        // bird A and bird B, A gets card 0 and B gets card 1. Cards beyond the number of birds are
        // not touched.
        ++next;
    }
}

void RuleBreakingOffer::InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                  bool isPendingPurchase, BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                                  std::string analyticsOfferOrigin) {
    OfferScreenView::InitOffer(std::move(offer), std::move(product), isPendingPurchase, std::move(buy), entryPoint,
                               std::move(analyticsOfferOrigin));
    CreateCards();
}

void RuleBreakingOffer::InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                       Shop::IAPScreenEntryPointType entryPoint) {
    OfferScreenView::InitRewardFlow(std::move(offer), std::move(product), entryPoint);
    CreateCards();
}

void RuleBreakingOffer::TearDown() {
    OfferScreenView::TearDown();
    // Only a view that gave rewards out has something to show on the start screen; closing one
    // that was selling leaves the flock alone.
    if (m_screenMode != OfferScreenMode::GiveRewards || !m_services.StartScreenFlock) return;
    std::shared_ptr<IStartScreenFlock> flock = m_services.StartScreenFlock();
    if (!flock) return;
    // Without the service the list is empty, no bird can match, and the cards are simply
    // recreated.
    const std::vector<std::string> unselected =
        m_services.UnselectedDeckCardIds ? m_services.UnselectedDeckCardIds() : std::vector<std::string>{};
    for (const auto& reward : OfferRewards()) {
        auto* bird = dynamic_cast<const Cards::RuleBreaking::RuleBreakingBirdReward*>(reward.get());
        if (bird != nullptr &&
            std::find(unselected.begin(), unselected.end(), bird->BirdIdentifier()) != unselected.end()) {
            // The first bird of the offer found among the unselected cards opens the deck popup.
            // The return keeps it from opening once per bird and skips RecreateCards.
            flock->ShowDeckPopup();
            return;
        }
    }
    flock->RecreateCards();
}

// ---- no ads ----

void NoAdsOfferLayoutSelector::SelectLayout() {
    if (m_rewardLayout) m_rewardLayout->SetLayout(AllAdsLayout);
}

// Replaces the grid by a single container that shows the first NoAds reward. The whole list stays
// in m_offerRewards, so for a free offer or an offer delivery the other rewards are still handed
// out, though not shown here.
void NoAdsOfferView::CreateOfferContent() {
    m_offerRewards =
        m_services.CreateRewards ? m_services.CreateRewards(*m_offer, m_product.get()) : Rewards::RewardList{};
    auto noAds = std::find_if(m_offerRewards.begin(), m_offerRewards.end(),
                              [](const Rewards::RewardPtr& r) { return r && r->RewardType() == RewardType::NoAds; });
    // An offer without a NoAds reward has nothing to present in this view, so it logs an error and
    // starts closing during the init.
    if (noAds == m_offerRewards.end()) {
        Engine::Debug::LogError("NoAdsOfferView: RewardType.NoAds not found in offer");
        BackAfterTween();
        return;
    }
    if (auto* layout = GameObject()->GetComponentInChildren<NoAdsOfferLayoutSelector>(true)) layout->SelectLayout();
    if (!m_rewardContainer) return;
    Engine::GameObject* art = m_services.CreateRewardArt ? m_services.CreateRewardArt(*noAds) : nullptr;
    m_rewardContainer->Init(*noAds, Rewards::Size::Medium, Rewards::RewardContainerType::Custom, art, nullptr, "",
                            std::nullopt, "");
}

void NoAdsOfferView::InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                               bool isPendingPurchase, BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                               std::string analyticsOfferOrigin) {
    OfferScreenViewBase::InitOffer(std::move(offer), std::move(product), isPendingPurchase, std::move(buy), entryPoint,
                                   std::move(analyticsOfferOrigin));
    CreateOfferContent();
}

void NoAdsOfferView::InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                                    Shop::IAPScreenEntryPointType entryPoint) {
    OfferScreenViewBase::InitRewardFlow(std::move(offer), std::move(product), entryPoint);
    CreateOfferContent();
}

// The same course as the grid view's flow, but without visualize callbacks, as there is no map
// from rewards to containers here.
Runtime::Task<void> NoAdsOfferView::RunRewardFlow(Runtime::CancellationToken token) {
    Engine::Ref<NoAdsOfferView> self(this);
    co_await Wait(REWARD_START_DELAY, token);
    if (!self) co_return;
    Rewards::RewardList handout = RewardsToHandOut(m_offerRewards, nullptr);
    if (!handout.empty() && m_services.RewardSystem)
        co_await m_services.RewardSystem->GiveRewardsAsync(std::move(handout), RewardSource::FeatureOffer, {}, -1,
                                                           nullptr, true);
    if (!self) co_return;
    // As in the grid view's flow, this picks up a cancellation made during the hand-out, before
    // the loyalty popup can open.
    token.ThrowIfCancellationRequested();
    co_await ShowLoyaltyThenWait(token);
    if (!self) co_return;
    BackAfterTween();
}

// ---- factory ----

OfferScreenFactory::OfferScreenFactory(Services services) : m_services(std::move(services)) {
    // The one service checked here; a missing factory function fails at construction rather than
    // when the first offer is opened.
    if (!m_services.MakeView) throw Runtime::ArgumentNullException("makeView");
}

// Returns null when no view could be made, so callers must check the result. An offer without a
// template throws, since the template decides the kind of view.
std::shared_ptr<OfferScreenPresenter> OfferScreenFactory::CreateOfferScreen(
    OfferScreenMode mode, std::shared_ptr<Offer> offer, std::shared_ptr<UI::UIInteractionLayer> layer,
    Shop::IAPScreenEntryPointType entryPoint, std::string analyticsOfferOrigin,
    OfferScreenPresenter::OfferClaimCompleteDelegate claimed) {
    if (!offer || !offer->Template()) throw Runtime::ArgumentNullException("offer");
    const UI::GUIFullscreenPopup::InitContextBase context(std::move(layer), mode == OfferScreenMode::GiveRewards, true);
    OfferScreenViewBase* view = m_services.MakeView(ChooseOfferScreenView(*offer->Template()), context);
    if (view == nullptr) return nullptr;
    // Must come before Start, which fills the view: the init methods already use these services
    // for texts, events and rewards.
    view->SetServices(m_services.Views);
    // The popup stack owns the view; the presenter only borrows it.
    std::shared_ptr<IOfferScreenView> borrowed(std::shared_ptr<IOfferScreenView>{}, view);
    auto presenter = std::make_shared<OfferScreenPresenter>(mode, borrowed, std::move(offer), entryPoint,
                                                            std::move(analyticsOfferOrigin), std::move(claimed),
                                                            m_services.Presenter);
    // Set before Start, so that if the view is torn down from then on, TearDown reaches the
    // presenter and disposes it.
    view->SetPresenter(presenter);
    presenter->Start();
    return presenter;
}

// Registers the view components under their class names, so those strings and the classes must
// stay in step. Screens with several parts register them through functions of their own, called at
// the end.
void RegisterOfferScreenViewSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<OfferScreenView>("OfferScreenView");
    ComponentRegistry::Register<KeyOfferScreenView>("KeyOfferScreenView");
    ComponentRegistry::Register<RuleBreakingOffer>("RuleBreakingOffer");
    ComponentRegistry::Register<NoAdsOfferView>("NoAdsOfferView");
    ComponentRegistry::Register<NoAdsOfferLayoutSelector>("NoAdsOfferLayoutSelector");
    // The UI configuration maps each view to its template.
    (void)UI::TypeRef::Of<OfferScreenView>();
    (void)UI::TypeRef::Of<KeyOfferScreenView>();
    (void)UI::TypeRef::Of<RuleBreakingOffer>();
    (void)UI::TypeRef::Of<NoAdsOfferView>();
    ComponentRegistry::Register<GUIFeatureOfferContent>("GUIFeatureOfferContent");
    ComponentRegistry::Register<GUIFeatureOfferContentReward>("GUIFeatureOfferContentReward");
    RegisterFeatureOfferSceneComponents();
    ComponentRegistry::Register<GUIOfferItemSetup>("GUIOfferItemSetup");
    ComponentRegistry::Register<GUIOfferScreen>("GUIOfferScreen");
    (void)UI::TypeRef::Of<GUIOfferScreen>();
    ComponentRegistry::Register<GUIOfferSetPrizeCompletionScreen>("GUIOfferSetPrizeCompletionScreen");
    RegisterOfferSetScreenSceneComponents();
    RegisterMultiOfferScreenSceneComponents();
    RegisterChainedOffersScreenSceneComponents();
    RegisterOfferPopupSelectionSceneComponents();
}

}  // namespace Brask::Tezra::Offers
