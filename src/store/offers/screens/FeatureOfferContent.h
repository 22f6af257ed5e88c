#pragma once
// The middle of the older offer screens: the panel that names an offer and shows its reward icons
// (GUIFeatureOfferContent), the same panel handing a bought offer's rewards out
// (GUIFeatureOfferContentReward), and the handout of one product of an offer set
// (GUIFeatureOfferSetContentReward). The icons are only visual: the rewards are handed out
// whatever the layout could place.
//
// Grants: a store product's contents are handed out only against the purchase ledger's record
// of its delivery, the oldest one not yet presented, which is marked presented first. A record of
// the Offer group (recorded without contents) hands out the panel's own rewards and gems; another
// record hands out what it holds, which the delivery granted. Without such a record nothing is
// handed out (logged), so a purchase is never handed out twice. A product that is not sold in the
// store (a free one) hands out its own rewards.
//
// Main thread only. A handout routine runs once, from Init to its done action, and ends with its
// panel's object.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class ParticleSystem;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
class IRewardFactory;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::Screens {
class RewardContainer;
}
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::Offers {

// The first layout with room for every reward; none when no layout is large enough.
std::optional<size_t> ChooseFeatureOfferLayout(const std::vector<size_t>& positionCounts, size_t rewardCount);
// One reward (a food offer counts its food as one more) sideways, more with the header below.
Rewards::RewardContainerType FeatureOfferIconType(const OfferProduct& product, bool isFoodOffer);
// The order a set product hands out its features: the second to the last, then the first.
std::vector<OfferFeature> SetHandoutOrder(const std::vector<OfferFeature>& features);
// A chained offer's handout names its product and whether it was paid; other sources none.
Rewards::RewardSourceInfoPtr SetHandoutSourceInfo(Rewards::RewardModels::RewardSource source,
                                                  const OfferProduct& product, bool isStoreProduct);

// What the panels use of the game.
struct FeatureOfferContentServices {
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    // A single offer's rewards (OfferUtility::CreateOfferRewards).
    std::function<Rewards::RewardList(const OfferBase& offer, const OfferProduct& product)> CreateRewards;
    // A set's reward, owned hats replaced (OfferRewardReplacement::ReplaceOwnedCostumes).
    std::function<Rewards::RewardPtr(const Rewards::RewardPtr& reward, const OfferBase& offer)> ReplaceOwnedCostumes;
    // An icon for a reward; null when none can be made.
    std::function<Engine::GameObject*(const Rewards::RewardPtr& reward, Rewards::RewardContainerType type)> CreateIcon;
    std::function<std::string(const std::string& key)> Localize;
    std::function<std::string(int32_t number)> FormatNumber;
    std::function<bool()> LoyaltyPointsDisabled;
    std::function<bool()> LoyaltyBadgeDisabled;
    std::function<Runtime::Task<void>(int32_t pointsGained)> ShowLoyaltyPopup;
    // The food a product adds, 0 for another product.
    std::function<int32_t(const OfferProduct& product)> FoodAmount;
    std::function<void(bool enabled)> SetHatchlingFoodVisualUpdates;
    // Whether the product is sold in the store; without it a product with an id counts as one.
    std::function<bool(const std::string& productId)> IsStoreProduct;
    // The delivery records a store product's handout is checked against; without it a store
    // product hands out nothing.
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> Ledger;
    // The rewards of a delivered record's contents.
    std::function<Rewards::RewardList(const std::vector<Configuration::RewardDictionary>& records)>
        CreateRewardsFromData;
    std::function<Runtime::Task<void>()> SyncWithCloud;
    // Waits in real time.
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> Delay;
};

// A layout of reward positions shown with its container.
struct FeatureOfferLayout {
    Engine::Ref<Engine::GameObject> Container;
    std::vector<Engine::Ref<Engine::Transform>> Positions;
    // Per position, the particles restarted when its reward is handed out.
    std::vector<std::vector<Engine::Ref<Engine::ParticleSystem>>> ParticleSystems;
};

class FeatureOfferPanelBase : public KXBehaviour {
public:
    void SetServices(FeatureOfferContentServices services) { m_services = std::move(services); }
    std::vector<FeatureOfferLayout> m_layouts;
    // The layout in use; none when no layout is large enough.
    std::optional<size_t> CurrentLayout() const { return m_currentLayout; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Icons() const { return m_icons; }

protected:
    // Places the rewards by the layout rule; the placed icons are remembered in order.
    void PlaceRewards(const Rewards::RewardList& rewards, Rewards::RewardContainerType type);
    Runtime::Task<void> Wait(float seconds);
    bool IsStoreProduct(const std::string& productId) const;
    // What a product hands out, gems first: a store product's by its delivery record (see the
    // header's note; none without one), another product's `own` with its gems.
    std::optional<Rewards::RewardList> CheckedHandout(const std::string& productId, const Rewards::RewardList& own,
                                                      int32_t ownGems, Rewards::RewardModels::RewardSource source);
    std::string Localized(const std::string& key) const;
    void OnDestroy() override;

    FeatureOfferContentServices m_services;
    std::optional<size_t> m_currentLayout;
    std::vector<Engine::Ref<Engine::GameObject>> m_icons;
    Runtime::CancellationTokenSource m_cancellation;
};

class GUIFeatureOfferContent final : public FeatureOfferPanelBase {
public:
    static constexpr const char* DEFAULT_TITLE_KEY = "Template-Offer-Title";
    static constexpr const char* DEFAULT_TEXT_KEY = "Template-Offer-Text";

    void Init(std::shared_ptr<Offer> offer);
    void DisableRewardArtColliders();

    // The layouts are set by the screen that makes the panel.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleLabel", s.m_titleLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
        v("m_loyaltyLabel", s.m_loyaltyLabel);
        v("m_loyaltyContainer", s.m_loyaltyContainer);
        v("m_valueLabel", s.m_valueLabel);
        v("m_valueParent", s.m_valueParent);
        v("m_highlighter", s.m_highlighter);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyLabel;
    Engine::Ref<Engine::GameObject> m_loyaltyContainer;
    Engine::Ref<Engine::Widgets::Label> m_valueLabel;
    Engine::Ref<Engine::GameObject> m_valueParent;
    Engine::Ref<Engine::GameObject> m_highlighter;

private:
    std::shared_ptr<Offer> m_offer;
};

class GUIFeatureOfferContentReward final : public FeatureOfferPanelBase {
public:
    static constexpr float HANDOUT_DELAY = 2.5f;

    void Init(std::shared_ptr<OfferBase> offer, OfferProduct product, int32_t artId, std::function<void()> done);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_artTemplates", s.m_artTemplates);
        v("m_gemsContainer", s.m_gemsContainer);
        v("m_gemPictureContainer", s.m_gemPictureContainer);
        v("m_loyaltyLabel", s.m_loyaltyLabel);
        v("m_loyaltyContainer", s.m_loyaltyContainer);
        v("m_gemsLabel", s.m_gemsLabel);
    }

    std::vector<Engine::Ref<Engine::GameObject>> m_artTemplates;
    Engine::Ref<Engine::Transform> m_gemsContainer;
    Engine::Ref<Engine::GameObject> m_gemPictureContainer;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyLabel;
    Engine::Ref<Engine::GameObject> m_loyaltyContainer;
    Engine::Ref<Engine::Widgets::Label> m_gemsLabel;

private:
    Runtime::Task<void> HandOut(std::function<void()> done);
    void OnRewardVisualized(int32_t index);

    Rewards::RewardList m_rewards;
    std::shared_ptr<OfferBase> m_offer;
    OfferProduct m_product;
};

class GUIFeatureOfferSetContentReward final : public FeatureOfferPanelBase {
public:
    static constexpr float HANDOUT_DELAY = 2.5f;

    // The gems action runs before the handout, the index action for each visualised reward (its
    // index in the handed-out list), the done action at the end.
    void Init(OfferProduct product, std::shared_ptr<OfferSet> offerSet, Rewards::RewardModels::RewardSource source,
              Engine::Transform* slot, std::function<void()> onGems, std::function<void(int32_t)> onRewardVisualized,
              std::function<void()> done);
    // The features in the order they are handed out, gems not among them.
    const std::vector<OfferFeature>& HandoutFeatures() const { return m_features; }

    bool SyncWithCloudAfterRewardHandout = false;

    static Rewards::RewardPtr CreateRewardFromOfferFeature(const OfferFeature& feature,
                                                           Rewards::IRewardFactory& factory,
                                                           Rewards::RewardModels::RewardSource source);

private:
    Runtime::Task<void> HandOut(std::function<void()> onGems, std::function<void(int32_t)> onRewardVisualized,
                                std::function<void()> done);

    OfferProduct m_product;
    std::shared_ptr<OfferSet> m_offerSet;
    Rewards::RewardModels::RewardSource m_source{};
    Engine::Ref<Engine::Transform> m_slot;
    std::vector<OfferFeature> m_features;
};

// A custom offer layout's two labels, set in its template.
class GUICustomOfferLayout final : public KXBehaviour {
public:
    Engine::Widgets::Label* DiscountLabel() const { return m_discountLabel.Get(); }
    Engine::Widgets::Label* LoyaltyPointsLabel() const { return m_loyaltyPointsLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_discountLabel", s.m_discountLabel);
        v("m_loyaltyPointsLabel", s.m_loyaltyPointsLabel);
    }

    Engine::Ref<Engine::Widgets::Label> m_discountLabel;
    Engine::Ref<Engine::Widgets::Label> m_loyaltyPointsLabel;
};

// Names an offer's card frame when it is created: the localised frame text with the localised
// gold ("CardLevel3") or silver ("CardLevel2") level as its argument.
class GUIFrameText final : public KXBehaviour {
public:
    static constexpr const char* FRAME_TEXT_KEY = "Early-Bird-Offer-Popup-Reward7";
    static constexpr const char* GOLD_FRAME_KEY = "CardLevel3";
    static constexpr const char* SILVER_FRAME_KEY = "CardLevel2";

    // Localised through the service locator's localization; the keys stay as they are without one.
    void Awake() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_frameLabel", s.m_frameLabel);
        v("m_isGoldFrame", s.m_isGoldFrame);
    }

    Engine::Ref<Engine::Widgets::Label> m_frameLabel;
    bool m_isGoldFrame = false;
};

void RegisterFeatureOfferSceneComponents();

}  // namespace Brask::Tezra::Offers
