/*
 * Lays out an offer's reward icons on panels and hands out the rewards of a bought or free
 * product. Every panel shares the services, the icon placement, the waits and the handout check of
 * FeatureOfferPanelBase. The plain offer panel only shows contents, while the two reward panels
 * start a handout coroutine at the end of Init. That coroutine asks CheckedHandout what may be
 * given, passes the list to the reward system, shows the loyalty popup, waits a second and calls
 * done. Services must be set before Init, which already uses them. A panel can be destroyed during
 * any wait, so its Ref is tested after each one.
 */
#include "store/offers/screens/FeatureOfferContent.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "store/billing/PurchaseLedger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "player/config/TuningRecords.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "store/offers/OfferRewards.h"

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// Wraps a task whose handle the caller drops, so that a failure reaches the log. Cancellation is
// the normal end of a destroyed panel's wait and passes silently. The parameters are taken by
// value because the coroutine outlives the call that started it.
Runtime::Task<void> Logged(Runtime::Task<void> task, std::string what) {
    try {
        co_await task;
    } catch (const Runtime::OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[FeatureOfferContent] " + what + " failed: " + error.what());
    }
}

// Like Logged, but a failure also calls done, so whoever waits for the handout is released.
// Cancellation does not call it, and neither does a failure after the owner is gone, since done
// belongs to a screen that expects a living panel.
template <class Owner>
Runtime::Task<void> DoneAfterFailure(Runtime::Task<void> task, Engine::Ref<Owner> owner, std::function<void()> done) {
    try {
        co_await task;
    } catch (const Runtime::OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[FeatureOfferContent] the set product's handout failed: ") + error.what());
        if (owner && done) done();
    }
}

// The parent is set first because the local values that follow are relative to it; the reset puts
// the icon exactly on the position whatever transform it was made with.
void Place(Engine::GameObject* icon, Engine::Transform* position) {
    icon->Transform()->SetParent(position);
    icon->Transform()->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
    icon->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    icon->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

}  // namespace

// Takes the first layout with enough positions, not the tightest one, so the layouts have to be
// ordered from small to large for a close fit. With counts 1, 3, 6 and two rewards the result is
// index 1; with seven rewards there is none. Zero rewards match the first layout.
std::optional<size_t> ChooseFeatureOfferLayout(const std::vector<size_t>& positionCounts, size_t rewardCount) {
    for (size_t i = 0; i < positionCounts.size(); ++i)
        if (positionCounts[i] >= rewardCount) return i;
    return std::nullopt;
}

// Counts the configured rewards, with food as one more, rather than the icons actually made. One
// reward without food gives the sideways art; one reward plus food makes two and gives the lower
// header number.
Rewards::RewardContainerType FeatureOfferIconType(const OfferProduct& product, bool isFoodOffer) {
    const size_t count = product.RewardsData.size() + (isFoodOffer ? 1 : 0);
    return count < 2 ? Rewards::RewardContainerType::WithArtSidewaysAndSideNumber
                     : Rewards::RewardContainerType::WithArtAndLowerHeaderNumber;
}

// Moves the first feature to the end and keeps the order of the rest: food, A, B becomes A, B,
// food. The empty case has to return early because begin() + 1 and front() need an element.
std::vector<OfferFeature> SetHandoutOrder(const std::vector<OfferFeature>& features) {
    if (features.empty()) return {};
    std::vector<OfferFeature> ordered(features.begin() + 1, features.end());
    ordered.push_back(features.front());
    return ordered;
}

// Only the chained-offer source carries extra information, namely the product id and whether the
// step was paid or free. Every other source gets null.
Rewards::RewardSourceInfoPtr SetHandoutSourceInfo(RewardSource source, const OfferProduct& product,
                                                  bool isStoreProduct) {
    if (source != RewardSource::ChainOffer) return nullptr;
    return std::make_shared<Rewards::DefaultRewardSource>(source, product.Id, isStoreProduct ? "Paid" : "Free");
}

// ---- shared ----

void FeatureOfferPanelBase::PlaceRewards(const Rewards::RewardList& rewards, Rewards::RewardContainerType type) {
    // Only the number of positions counts here; a position that is an empty reference still counts
    // as room, and its reward is skipped further down.
    std::vector<size_t> counts;
    for (const auto& layout : m_layouts) counts.push_back(layout.Positions.size());
    m_currentLayout = ChooseFeatureOfferLayout(counts, rewards.size());
    // Dropped before the early return below, so that no icon of an earlier call stays in the list
    // when no layout fits.
    m_icons.clear();
    // An empty m_currentLayout equals no index, so when nothing fits every container is hidden.
    for (size_t i = 0; i < m_layouts.size(); ++i)
        if (m_layouts[i].Container) m_layouts[i].Container->SetActive(m_currentLayout == i);
    if (!m_currentLayout) return;
    const FeatureOfferLayout& layout = m_layouts[*m_currentLayout];
    for (size_t i = 0; i < rewards.size() && i < layout.Positions.size(); ++i) {
        Engine::GameObject* icon = m_services.CreateIcon ? m_services.CreateIcon(rewards[i], type) : nullptr;
        if (icon == nullptr || !layout.Positions[i]) continue;
        Place(icon, layout.Positions[i].Get());
        m_icons.push_back(icon);
    }
}

// Returns at once when no Delay service is set, so a caller can't rely on time having passed. The
// token ties the wait to the panel: OnDestroy cancels it.
Runtime::Task<void> FeatureOfferPanelBase::Wait(float seconds) {
    if (!m_services.Delay) co_return;
    co_await m_services.Delay(seconds, m_cancellation.Token());
}

std::string FeatureOfferPanelBase::Localized(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

// Cancels pending waits before the base class is torn down, which keeps a handout still in its
// delay from going on with a destroyed panel.
void FeatureOfferPanelBase::OnDestroy() {
    m_cancellation.Cancel();
    KXBehaviour::OnDestroy();
}

// ---- the offer's panel ----

void GUIFeatureOfferContent::Init(std::shared_ptr<Offer> offer) {
    // Checked before m_offer is assigned, so a failed Init leaves the earlier offer in place. The
    // template is dereferenced without further tests below.
    if (!offer || !offer->Template()) throw Runtime::ArgumentNullException("offer");
    m_offer = std::move(offer);
    const OfferTemplate& offerTemplate = *m_offer->Template();
    const Rewards::RewardList rewards = m_services.CreateRewards
                                            ? m_services.CreateRewards(*m_offer, offerTemplate.OfferProduct)
                                            : Rewards::RewardList{};
    const bool food = m_services.FoodAmount && m_services.FoodAmount(offerTemplate.OfferProduct) > 0;
    PlaceRewards(rewards, FeatureOfferIconType(offerTemplate.OfferProduct, food));
    const int32_t points = offerTemplate.LoyaltyPoints();
    // Shown only for an offer that has loyalty points and no custom format; an unset override
    // counts as false.
    if (m_highlighter)
        m_highlighter->SetActive(!(offerTemplate.OverrideForCustomFormat.value_or(false) || points == 0));
    const bool loyaltyOff = (m_services.LoyaltyPointsDisabled && m_services.LoyaltyPointsDisabled()) ||
                            (m_services.LoyaltyBadgeDisabled && m_services.LoyaltyBadgeDisabled());
    // Either switch hides the container. It is never turned on here, so otherwise it keeps the
    // state it has in the scene.
    if (m_loyaltyContainer && loyaltyOff) m_loyaltyContainer->SetActive(false);
    if (m_loyaltyLabel && points != 0)
        m_loyaltyLabel->SetText(m_services.FormatNumber ? m_services.FormatNumber(points) : std::to_string(points));
    if (m_titleLabel)
        m_titleLabel->SetText(Localized(offerTemplate.OfferTitleLocalization.empty()
                                            ? std::string(DEFAULT_TITLE_KEY)
                                            : offerTemplate.OfferTitleLocalization));
    if (m_topMessageLabel)
        m_topMessageLabel->SetText(Localized(offerTemplate.OfferTopMessageLocalization.empty()
                                                 ? std::string(DEFAULT_TEXT_KEY)
                                                 : offerTemplate.OfferTopMessageLocalization));
    const int32_t value = offerTemplate.OfferProduct.ValueAmount;
    // A value of 5 shows "x5"; zero or less hides the parent and leaves the label's text as it
    // was.
    if (m_valueParent) m_valueParent->SetActive(value > 0);
    if (m_valueLabel && value > 0) m_valueLabel->SetText("x" + std::to_string(value));
}

void GUIFeatureOfferContent::DisableRewardArtColliders() {
    // Goes through all layouts, not just the one in use.
    for (const auto& layout : m_layouts) {
        if (!layout.Container) continue;
        for (auto* collider : layout.Container->GetComponentsInChildren<Engine::BoxCollider>(true))
            collider->SetEnabled(false);
    }
}

// A product without an id is free and needs no delivery. If no service can answer, an id is taken
// as a store product, so the handout then depends on a recorded delivery instead of being given
// freely.
bool FeatureOfferPanelBase::IsStoreProduct(const std::string& productId) const {
    if (productId.empty()) return false;
    return m_services.IsStoreProduct ? m_services.IsStoreProduct(productId) : true;
}

// Decides what a handout may give. A free product gets its own rewards and gems without touching
// the ledger. A store product needs an unpresented delivery, which is used up by the call. An
// empty optional means there was nothing to present, while an empty list means a valid handout
// without contents. Call it once per handout, since a second call would use up another delivery.
std::optional<Rewards::RewardList> FeatureOfferPanelBase::CheckedHandout(const std::string& productId,
                                                                         const Rewards::RewardList& own,
                                                                         int32_t ownGems, RewardSource source) {
    Rewards::RewardList rewards;
    if (!IsStoreProduct(productId)) {
        rewards = own;
        Rewards::RewardUtility::AddHardCurrencyToRewardList(ownGems, rewards, source);
        return rewards;
    }
    // Without a ledger the result is the same as without a delivery. Past the check below, the
    // ledger is therefore known to exist.
    auto delivery = m_services.Ledger ? m_services.Ledger->OldestUnpresented(productId) : std::nullopt;
    if (!delivery) {
        Engine::Debug::LogWarning("[FeatureOfferContent] No delivery of " + productId +
                                  " is left to present; nothing is handed out");
        return std::nullopt;
    }
    // Gems come from the delivery record by default, so the player sees what was delivered even if
    // the product passed in says otherwise. Only the offer group replaces them with the product's
    // own amount.
    int32_t gems = delivery->Gems;
    if (delivery->DisplayGroup == Configuration::ProductDisplayGroup::Offer) {
        // Recorded without contents: they are the offer's own, handed out here once for this receipt.
        rewards = own;
        gems = ownGems;
    } else if (m_services.CreateRewardsFromData) {
        rewards = m_services.CreateRewardsFromData(delivery->RewardsData);
    }
    Rewards::RewardUtility::AddHardCurrencyToRewardList(gems, rewards, source);
    // Marked before the list is returned, and so before the caller awaits the reward system. Were
    // it marked after the handout, another panel for the same product could pick up the same
    // receipt in the meantime.
    m_services.Ledger->MarkPresented(delivery->ReceiptId);
    return rewards;
}

// ---- a bought offer's panel ----

void GUIFeatureOfferContentReward::Init(std::shared_ptr<OfferBase> offer, OfferProduct product, int32_t artId,
                                        std::function<void()> done) {
    if (!offer || !offer->Template()) throw Runtime::ArgumentNullException("offer");
    m_offer = std::move(offer);
    m_product = std::move(product);
    const bool loyaltyOff = (m_services.LoyaltyPointsDisabled && m_services.LoyaltyPointsDisabled()) ||
                            (m_services.LoyaltyBadgeDisabled && m_services.LoyaltyBadgeDisabled());
    // Set in both directions here; the custom format below may still hide it, so that block has to
    // stay after this line.
    if (m_loyaltyContainer) m_loyaltyContainer->SetActive(m_product.LoyaltyPoints > 0 && !loyaltyOff);
    if (m_gemsLabel) m_gemsLabel->SetText(std::to_string(m_product.PrimaryGemAmount));
    if (m_loyaltyLabel && m_product.LoyaltyPoints > 0)
        m_loyaltyLabel->SetText(m_services.FormatNumber ? m_services.FormatNumber(m_product.LoyaltyPoints)
                                                        : std::to_string(m_product.LoyaltyPoints));
    // An index outside the templates or an empty slot just leaves the gems without art. The sign
    // is tested before the cast, as a negative number would turn into a huge index.
    if (artId >= 0 && static_cast<size_t>(artId) < m_artTemplates.size() && m_artTemplates[artId] && m_gemsContainer) {
        Engine::GameObject* art = Engine::Object::Instantiate(m_artTemplates[artId].Get(), m_gemsContainer.Get());
        Place(art, m_gemsContainer.Get());
    }
    m_rewards = m_services.CreateRewards ? m_services.CreateRewards(*m_offer, m_product) : Rewards::RewardList{};
    const bool food = m_services.FoodAmount && m_services.FoodAmount(m_product) > 0;
    PlaceRewards(m_rewards, FeatureOfferIconType(m_product, food));
    // Hides the positions left over: three rewards in a layout of five hide positions 3 and 4. If
    // no icon was made at all, the whole container goes.
    if (m_currentLayout) {
        FeatureOfferLayout& layout = m_layouts[*m_currentLayout];
        for (size_t i = m_rewards.size(); i < layout.Positions.size(); ++i)
            if (layout.Positions[i]) layout.Positions[i]->GameObject()->SetActive(false);
        if (m_icons.empty() && layout.Container) layout.Container->SetActive(false);
    }
    if (m_offer->Template()->OverrideForCustomFormat.value_or(false)) {
        if (m_loyaltyContainer) m_loyaltyContainer->SetActive(false);
        if (m_gemPictureContainer) m_gemPictureContainer->SetActive(false);
    }
    // Started last because the handout reads m_product, m_rewards and the chosen layout. Nobody
    // awaits the task, so Logged has to catch its exceptions.
    Runtime::Task<void> handout = Logged(HandOut(std::move(done)), "the offer's handout");
    (void)handout;
}

// Plays the give effect for the reward being shown. Gems take the first index but have no icon, so
// a product with gems shifts by one: index 0 becomes -1 and returns, index 1 belongs to icon 0.
// Particle systems are looked up with the same shifted index.
void GUIFeatureOfferContentReward::OnRewardVisualized(int32_t index) {
    if (m_product.PrimaryGemAmount >= 1) --index;
    if (index < 0 || static_cast<size_t>(index) >= m_icons.size() || !m_icons[index]) return;
    if (auto* container = m_icons[index]->GetComponent<Rewards::Screens::RewardContainer>()) container->Give({}, true);
    if (!m_currentLayout) return;
    const FeatureOfferLayout& layout = m_layouts[*m_currentLayout];
    if (static_cast<size_t>(index) >= layout.ParticleSystems.size()) return;
    for (const auto& particles : layout.ParticleSystems[index]) {
        if (!particles) continue;
        // Stopped and cleared first so that the effect starts from the beginning even if it is
        // still running.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}

// The rewards are handed out whether or not the layout had room for their icons.
Runtime::Task<void> GUIFeatureOfferContentReward::HandOut(std::function<void()> done) {
    Engine::Ref<GUIFeatureOfferContentReward> self(this);
    // Done before the delay, so the delivery is already marked when the panel starts waiting.
    // Nothing to present turns into an empty list, which skips the delay, the rewards and the
    // loyalty popup but still reaches done.
    Rewards::RewardList rewards =
        CheckedHandout(m_product.ProductId, m_rewards, m_product.PrimaryGemAmount, RewardSource::FeatureOffer)
            .value_or(Rewards::RewardList{});
    if (!rewards.empty()) {
        co_await Wait(HANDOUT_DELAY);
        if (!self) co_return;
        Rewards::RewardCallbackData callbacks;
        // The reward system may call this after the panel is gone, so the Ref is tested before the
        // member is used.
        callbacks.OnVisualizeRewardIndex = [this, self](int32_t index) {
            if (self) OnRewardVisualized(index);
        };
        if (m_services.RewardSystem)
            co_await m_services.RewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::FeatureOffer,
                                                               std::move(callbacks), -1, nullptr, true);
        if (!self) co_return;
        const bool disabled = m_services.LoyaltyPointsDisabled && m_services.LoyaltyPointsDisabled();
        if (m_product.LoyaltyPoints >= 1 && !disabled && m_services.ShowLoyaltyPopup) {
            // The task is kept so that the label can be set to zero before the popup is awaited;
            // awaiting it directly would leave the old points on the panel until the popup ends.
            Runtime::Task<void> popup = m_services.ShowLoyaltyPopup(m_product.LoyaltyPoints);
            if (m_loyaltyLabel) m_loyaltyLabel->SetText("0");
            co_await popup;
            if (!self) co_return;
        }
    }
    co_await Wait(1.0f);
    if (!self) co_return;
    if (m_services.FoodAmount && m_services.FoodAmount(m_product) > 0 && m_services.SetHatchlingFoodVisualUpdates)
        m_services.SetHatchlingFoodVisualUpdates(true);
    if (done) done();
}

// ---- a set product's handout ----

Rewards::RewardPtr GUIFeatureOfferSetContentReward::CreateRewardFromOfferFeature(const OfferFeature& feature,
                                                                                 Rewards::IRewardFactory& factory,
                                                                                 RewardSource source) {
    return factory.CreateReward(
        Rewards::ToRewardData(OfferFeatureRewardConverter::ConvertToRewardConfiguration(feature)), source);
}

// Prepares a set product's features and starts the handout. onGems is called once the contents are
// settled, onRewardVisualized for each reward shown, and done at the end or after a failure.
void GUIFeatureOfferSetContentReward::Init(OfferProduct product, std::shared_ptr<OfferSet> offerSet,
                                           RewardSource source, Engine::Transform* slot, std::function<void()> onGems,
                                           std::function<void(int32_t)> onRewardVisualized,
                                           std::function<void()> done) {
    if (!offerSet) throw Runtime::ArgumentNullException("offerSet");
    m_product = std::move(product);
    m_offerSet = std::move(offerSet);
    m_slot = slot;
    m_source = source;
    m_features.clear();
    const int32_t food = m_services.FoodAmount ? m_services.FoodAmount(m_product) : 0;
    std::vector<OfferFeature> features;
    // Food goes in front so that SetHandoutOrder moves it to the end. With no food, the product's
    // first feature is the one handed out last.
    if (food > 0) {
        OfferFeature feature;
        feature.FeatureBonus = RewardType::Food;
        feature.Amount = food;
        features.push_back(feature);
    }
    features.insert(features.end(), m_product.FeaturesGranted.begin(), m_product.FeaturesGranted.end());
    m_features = SetHandoutOrder(features);
    // A failed handout still ends the screen's wait, so that its buttons come back.
    auto ran = std::make_shared<bool>(false);
    // Both the handout and the failure wrapper hold a copy, and the shared flag makes them count
    // as one. It is set before done is called, so if done itself throws, the wrapper's call does
    // nothing.
    std::function<void()> doneOnce = [done, ran] {
        if (*ran) return;
        *ran = true;
        if (done) done();
    };
    Runtime::Task<void> handout = DoneAfterFailure(HandOut(std::move(onGems), std::move(onRewardVisualized), doneOnce),
                                                   Engine::Ref<GUIFeatureOfferSetContentReward>(this), doneOnce);
    (void)handout;
}

// Waits first and checks the delivery afterwards, so a panel destroyed during the delay leaves the
// delivery unmarked.
Runtime::Task<void> GUIFeatureOfferSetContentReward::HandOut(std::function<void()> onGems,
                                                             std::function<void(int32_t)> onRewardVisualized,
                                                             std::function<void()> done) {
    Engine::Ref<GUIFeatureOfferSetContentReward> self(this);
    co_await Wait(HANDOUT_DELAY);
    if (!self) co_return;
    Rewards::RewardList rewards;
    if (m_services.RewardFactory) {
        // A feature whose reward can't be made, or is replaced by null, is left out and the others
        // still go on.
        for (const auto& feature : m_features) {
            Rewards::RewardPtr reward = CreateRewardFromOfferFeature(feature, *m_services.RewardFactory, m_source);
            if (reward && m_services.ReplaceOwnedCostumes)
                reward = m_services.ReplaceOwnedCostumes(reward, *m_offerSet);
            if (reward) rewards.push_back(std::move(reward));
        }
    }
    // The list built from the features is only a candidate: a free product or an offer delivery
    // uses it, any other delivery replaces it with its recorded contents.
    rewards = CheckedHandout(m_product.ProductId, rewards, m_product.PrimaryGemAmount, m_source)
                  .value_or(Rewards::RewardList{});
    // Called even when the list is empty, so a listener can't take it as proof that gems were
    // given.
    if (onGems) onGems();
    // A product with an id counts as sold in the store unless told otherwise, as for its handout check.
    const bool isStoreProduct = IsStoreProduct(m_product.ProductId);
    Rewards::RewardCallbackData callbacks;
    callbacks.OnVisualizeRewardIndex = [onRewardVisualized, self](int32_t index) {
        if (self && onRewardVisualized) onRewardVisualized(index);
    };
    // An empty list skips the reward system, but the loyalty step, the wait and done still follow.
    if (m_services.RewardSystem && !rewards.empty())
        co_await m_services.RewardSystem->GiveRewardsAsync(std::move(rewards), m_source, std::move(callbacks), -1,
                                                           SetHandoutSourceInfo(m_source, m_product, isStoreProduct),
                                                           true);
    if (!self) co_return;
    const bool disabled = m_services.LoyaltyPointsDisabled && m_services.LoyaltyPointsDisabled();
    if (m_product.LoyaltyPoints >= 1 && !disabled && m_services.ShowLoyaltyPopup) {
        co_await m_services.ShowLoyaltyPopup(m_product.LoyaltyPoints);
        if (!self) co_return;
    }
    co_await Wait(1.0f);
    if (!self) co_return;
    if (m_services.FoodAmount && m_services.FoodAmount(m_product) > 0 && m_services.SetHatchlingFoodVisualUpdates)
        m_services.SetHatchlingFoodVisualUpdates(true);
    // Synced after the rewards are given and before done, so the screen's wait includes the sync.
    if (SyncWithCloudAfterRewardHandout && m_services.SyncWithCloud) {
        co_await m_services.SyncWithCloud();
        if (!self) co_return;
    }
    if (done) done();
}

// ---- frame text and custom layout ----

void GUIFrameText::Awake() {
    // Without a label there is nothing to fill, so the service isn't looked up. Without a
    // localization service the keys themselves serve as text.
    if (!m_frameLabel) return;
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    auto localize = [&localization](const std::string& key) { return localization ? localization->Get(key) : key; };
    // The frame's level is localized on its own first and then inserted into the localized frame
    // text.
    const std::string level = localize(m_isGoldFrame ? GOLD_FRAME_KEY : SILVER_FRAME_KEY);
    m_frameLabel->SetText(Runtime::Format(localize(FRAME_TEXT_KEY), level));
}

// Registers the custom layout and the frame text only; the offer panels are not registered here.
void RegisterFeatureOfferSceneComponents() {
    Engine::ComponentRegistry::Register<GUICustomOfferLayout>("GUICustomOfferLayout");
    Engine::ComponentRegistry::Register<GUIFrameText>("GUIFrameText");
}

}  // namespace Brask::Tezra::Offers
