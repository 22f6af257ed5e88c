#pragma once
// The single-offer screen's views: full-screen popups that show one offer and, in the reward
// mode, hand its rewards out and close themselves. OfferScreenFactory picks the view by template
// (ChooseOfferScreenView), makes it hidden on the full-screen popup stack and pairs it with its
// presenter.
//
// Grants: a bought product was granted by the purchase delivery, so the reward mode presents the
// ledger's record of it (marked presented); a free offer's gems were added by its claim, so its
// reward mode hands out only the other rewards.
//
// Main thread only. The reward routines end when their view is torn down.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Screens {
class RewardContainer;
}
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::Offers {

class IStartScreenFlock;
class OfferItemGrid;
class OfferGemsView;
class OfferTimeLeftView;
class OfferRemainingPurchasesView;

// What the views use of the game; the factory fills it from the service locator.
struct OfferScreenViewServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    // The record of the bought product's delivery; a bought offer hands out nothing without it.
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> Ledger;
    // The offer's rewards (OfferUtility::CreateOfferRewards over the reward factory).
    std::function<Rewards::RewardList(const Offer& offer, const Store::PaymentProduct* product)> CreateRewards;
    // Rewards of delivered records (the ledger's).
    std::function<Rewards::RewardList(const std::vector<Configuration::RewardDictionary>& records)>
        CreateRewardsFromData;
    std::function<std::string(const std::string& key)> Localize;
    std::function<std::string(const std::string& key, int32_t argument)> Format;
    // A reward's art (size Medium, render queue 0); null leaves the container without art.
    std::function<Engine::GameObject*(const Rewards::RewardPtr& reward)> CreateRewardArt;
    // The loyalty popup; completes when it has closed.
    std::function<Runtime::Task<void>(int32_t pointsGained)> ShowLoyaltyPopup;
    std::function<bool()> LoyaltyPointsDisabled;
    std::function<void(bool enabled)> SetHatchlingFoodVisualUpdates;
    std::function<bool(const Offer& offer)> IsFoodOffer;
    // Waits in real time.
    std::function<Runtime::Task<void>(float seconds, Runtime::CancellationToken token)> Delay;
    // The start screen's flock while it is in the scene, else null.
    std::function<std::shared_ptr<IStartScreenFlock>()> StartScreenFlock;
    // The ids of the cards that are not in the player's deck.
    std::function<std::vector<std::string>()> UnselectedDeckCardIds;
};

class OfferScreenViewBase : public UI::GUIFullscreenPopup, public IOfferScreenView {
public:
    static constexpr const char* DEFAULT_TITLE_KEY = "Template-Offer-Title";
    static constexpr const char* REWARD_FLOW_TITLE_KEY = "Promotion-Package-Title";
    static constexpr const char* NO_SHOP_ITEMS_KEY = "Shop-Screen-No-Items-Message-Android";

    void SetServices(OfferScreenViewServices services) { m_services = std::move(services); }
    void SetPresenter(std::shared_ptr<OfferScreenPresenter> presenter) { m_presenter = std::move(presenter); }
    OfferScreenMode Mode() const { return m_screenMode; }

    // IOfferScreenView
    Runtime::Task<void> ShowAsync(bool isMultiPopupMode) override;
    using UI::GUIFullscreenPopup::ShowAsync;
    Runtime::Task<void> BackAfterTweenAsync() override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    Runtime::Task<void> WaitUntilClosedAsync() override;
    using UI::GUIFullscreenPopup::GetInteractionLayer;
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() override;
    Engine::GameObject* ViewObject() override { return GameObject(); }
    bool InteractionAllowed() const override { return !BlockAndroidBackButton(); }
    void SetInteractionAllowed(bool allowed) override { SetBlockAndroidBackButton(!allowed); }
    OfferShopItemView* ShopItemView() override;
    void InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product, bool isPendingPurchase,
                   BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                   std::string analyticsOfferOrigin) override;
    void InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                        Shop::IAPScreenEntryPointType entryPoint) override;
    void ShowNoShopItemsMessage() override;
    Runtime::EventSource<>& OnClose() override { return m_onClose; }
    // IOfferDecoration; nothing without the template's pieces.
    void SetCustomBackground(std::shared_ptr<Engine::Texture2D> texture) override;
    void SetDecoration(std::shared_ptr<Engine::Texture2D> decoLeft, std::shared_ptr<Engine::Texture2D> decoRight,
                       bool showAnimatedItems) override;

    void Hide() override;
    void TearDown() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_offerShopItemView", s.m_offerShopItemView);
        v("m_timeLeftView", s.m_timeLeftView);
        v("m_remainingPurchasesView", s.m_remainingPurchasesView);
        v("m_noShopItemsLabel", s.m_noShopItemsLabel);
        v("m_backgroundVignette", s.m_backgroundVignette);
        v("m_backgroundCollider", s.m_backgroundCollider);
        v("m_spritesToColorTint", s.m_spritesToColorTint);
        v("m_outroAnimators", s.m_outroAnimators);
        v("m_paymentServiceActUrlButton", s.m_paymentServiceActUrlButton);
        v("m_decoTextureLeft", s.m_decoTextureLeft);
        v("m_decoTextureRight", s.m_decoTextureRight);
        v("m_decoLeftItemsContainer", s.m_decoLeftItemsContainer);
        v("m_defaultBackground", s.m_defaultBackground);
        v("m_defaultBackgroundPattern", s.m_defaultBackgroundPattern);
        v("m_customBackground", s.m_customBackground);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<OfferShopItemView> m_offerShopItemView;
    Engine::Ref<OfferTimeLeftView> m_timeLeftView;
    Engine::Ref<OfferRemainingPurchasesView> m_remainingPurchasesView;
    Engine::Ref<Engine::Widgets::Label> m_noShopItemsLabel;
    Engine::Ref<Engine::GameObject> m_backgroundVignette;
    Engine::Ref<Engine::GameObject> m_backgroundCollider;
    std::vector<Engine::Ref<Engine::Widgets::Widget>> m_spritesToColorTint;
    std::vector<Engine::Ref<Engine::Animator>> m_outroAnimators;
    // Optional: the Payment-Services-Act link, bound to the view's layer when an offer is shown.
    Engine::Ref<UI::GUI::UrlButton> m_paymentServiceActUrlButton;
    // Optional decoration: the downloaded pictures at the sides, animated items, and a downloaded
    // background in place of the built-in one.
    Engine::Ref<Engine::Widgets::Texture> m_decoTextureLeft;
    Engine::Ref<Engine::Widgets::Texture> m_decoTextureRight;
    Engine::Ref<Engine::GameObject> m_decoLeftItemsContainer;
    Engine::Ref<Engine::GameObject> m_defaultBackground;
    Engine::Ref<Engine::GameObject> m_defaultBackgroundPattern;
    Engine::Ref<Engine::Widgets::Texture> m_customBackground;

protected:
    // The reward mode's routine, started once the view is shown in that mode.
    virtual Runtime::Task<void> RunRewardFlow(Runtime::CancellationToken token) = 0;
    // The rewards to hand out, gems first: the ledger's record of a bought product (marked
    // presented; a record of the Offer group, recorded without contents, hands out the offer's
    // rewards and the product's gems), or a free offer's rewards without its gems, which its claim
    // added. `records` gets the handed-out rewards without the gems.
    Rewards::RewardList RewardsToHandOut(const Rewards::RewardList& offerRewards, Rewards::RewardList* records);
    Runtime::Task<void> Wait(float seconds, Runtime::CancellationToken token);
    // Loyalty popup (points of at least 1, loyalty on), then 1 s.
    Runtime::Task<void> ShowLoyaltyThenWait(Runtime::CancellationToken token);
    std::string Localized(const std::string& key) const;
    const OfferTemplate& Template() const;
    void Tint();

    OfferScreenViewServices m_services;
    std::shared_ptr<Offer> m_offer;
    std::shared_ptr<Store::PaymentProduct> m_product;
    std::shared_ptr<OfferScreenPresenter> m_presenter;
    OfferScreenMode m_screenMode = OfferScreenMode::ShowOffer;
    std::string m_analyticsContext;
    std::string m_analyticsOfferOrigin;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    Runtime::Event<> m_onClose;
    Runtime::CancellationTokenSource m_rewardCancellation;
    bool m_rewardFlowStarted = false;
};

// The reward grid with an optional key reward and gems view.
class OfferScreenView : public OfferScreenViewBase {
public:
    static constexpr float REWARD_START_DELAY = 2.5f;
    static constexpr float NO_REWARD_CLOSE_DELAY = 1.0f;

    Rewards::RewardList OfferRewards() override { return m_offerRewards; }
    void InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product, bool isPendingPurchase,
                   BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                   std::string analyticsOfferOrigin) override;
    void InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                        Shop::IAPScreenEntryPointType entryPoint) override;
    void ShowNoShopItemsMessage() override;

    // The key reward shown apart, null when none.
    const Rewards::RewardPtr& KeyReward() const { return m_keyReward; }
    // The rewards the grid shows.
    const Rewards::RewardList& GridRewards() const { return m_gridRewards; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        OfferScreenViewBase::SceneFields(v, s);
        v("m_gemContainerHeight", s.m_gemContainerHeight);
        v("m_itemGridTransform", s.m_itemGridTransform);
        v("m_keyItemContainer", s.m_keyItemContainer);
        v("m_itemGrid", s.m_itemGrid);
        v("m_gemsView", s.m_gemsView);
        v("m_particleTemplate", s.m_particleTemplate);
        v("m_rewardParticleContainer", s.m_rewardParticleContainer);
    }

    float m_gemContainerHeight = 0.0f;
    Engine::Ref<Engine::Transform> m_itemGridTransform;
    Engine::Ref<Rewards::Screens::RewardContainer> m_keyItemContainer;
    Engine::Ref<OfferItemGrid> m_itemGrid;
    Engine::Ref<OfferGemsView> m_gemsView;
    Engine::Ref<Engine::GameObject> m_particleTemplate;
    Engine::Ref<Engine::Transform> m_rewardParticleContainer;

protected:
    Runtime::Task<void> RunRewardFlow(Runtime::CancellationToken token) override;
    void OnRewardVisualized(const Rewards::RewardPtr& reward);

private:
    void CreateOfferContent();
    void CreateRewardParticles();
    Rewards::RewardPtr FindKeyReward() const;
    std::vector<Engine::Ref<Rewards::Screens::RewardContainer>> Containers();

    struct RewardUI {
        Engine::Ref<Rewards::Screens::RewardContainer> Container;
        Engine::Ref<Engine::GameObject> Particles;
    };
    Rewards::RewardList m_offerRewards;
    Rewards::RewardList m_gridRewards;
    Rewards::RewardPtr m_keyReward;
    std::unordered_map<const Rewards::IReward*, RewardUI> m_rewardUIMap;
};

// A type of its own so that the popup stack builds it from the template with the key container.
class KeyOfferScreenView final : public OfferScreenView {};

// Rule-breaking bird cards with their durations besides the grid.
class RuleBreakingOffer final : public OfferScreenView {
public:
    static constexpr const char* TIME_HOURS_KEY = "Rulebreaking-Offer-Time-Based-Bird-Time";
    static constexpr const char* TIME_HOURS_KEY_SINGULAR = "Rulebreaking-Offer-Time-Based-Bird-Time-Singular";

    void InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product, bool isPendingPurchase,
                   BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                   std::string analyticsOfferOrigin) override;
    void InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                        Shop::IAPScreenEntryPointType entryPoint) override;
    // The duration text of a card.
    std::string DurationText(int32_t durationHours) const;
    // After a handout the start screen's flock opens the deck popup when a granted bird is not in
    // the deck yet, else it rebuilds its cards.
    void TearDown() override;

private:
    void CreateCards();
};

// The layouts of the no-ads view. The no-ads reward takes every ad away here (there is no rewarded
// ad to keep), so the view shows the all-ads layout.
class NoAdsOfferLayoutSelector final : public KXBehaviour {
public:
    static constexpr const char* AllAdsLayout = "AllAds";
    static constexpr const char* RewardedAdsLayout = "RewardedAds";

    void SelectLayout();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardLayout", s.m_rewardLayout);
    }

    Engine::Ref<UI::Components::LayoutSwitcher> m_rewardLayout;
};

// One container with the no-ads reward.
class NoAdsOfferView final : public OfferScreenViewBase {
public:
    static constexpr float REWARD_START_DELAY = 1.75f;

    Rewards::RewardList OfferRewards() override { return m_offerRewards; }
    void InitOffer(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product, bool isPendingPurchase,
                   BuyDelegate buy, Shop::IAPScreenEntryPointType entryPoint,
                   std::string analyticsOfferOrigin) override;
    void InitRewardFlow(std::shared_ptr<Offer> offer, std::shared_ptr<Store::PaymentProduct> product,
                        Shop::IAPScreenEntryPointType entryPoint) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        OfferScreenViewBase::SceneFields(v, s);
        v("m_rewardContainer", s.m_rewardContainer);
    }

    Engine::Ref<Rewards::Screens::RewardContainer> m_rewardContainer;

protected:
    Runtime::Task<void> RunRewardFlow(Runtime::CancellationToken token) override;

private:
    void CreateOfferContent();

    Rewards::RewardList m_offerRewards;
};

// Builds the view for an offer and its presenter.
class OfferScreenFactory {
public:
    // Makes a hidden view of the kind on the popup stack; null when it cannot be made.
    using ViewMaker =
        std::function<OfferScreenViewBase*(OfferScreenViewKind kind, const UI::GUIFullscreenPopup::InitContextBase&)>;

    struct Services {
        OfferScreenPresenter::Services Presenter;
        OfferScreenViewServices Views;
        ViewMaker MakeView;
    };

    explicit OfferScreenFactory(Services services);

    // Null when no view could be made. The view owns the presenter and is owned by the popup stack.
    std::shared_ptr<OfferScreenPresenter> CreateOfferScreen(OfferScreenMode mode, std::shared_ptr<Offer> offer,
                                                            std::shared_ptr<UI::UIInteractionLayer> layer,
                                                            Shop::IAPScreenEntryPointType entryPoint,
                                                            std::string analyticsOfferOrigin,
                                                            OfferScreenPresenter::OfferClaimCompleteDelegate claimed);

private:
    Services m_services;
};

void RegisterOfferScreenViewSceneComponents();

}  // namespace Brask::Tezra::Offers
