#pragma once
// The art of a bundle card: two reward containers with their particles, the bundle's own gem
// amount and price when its art carries them, and the hand-out after a purchase. What is handed out
// is the purchase ledger's oldest delivery of the product not yet shown (gems first, then its
// rewards), marked shown before the rewards' registration so that their local save carries both;
// without such a delivery nothing is handed out. Showing an item reward hides its container and
// restarts its particles; the gems take no container.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::Shop {

class BundleShopItem : public KXBehaviour {
public:
    static constexpr int32_t HANDOUT_RENDER_QUEUE = 4800;
    static constexpr int32_t REWARD_CONTAINER_RENDER_QUEUE = 0;

    struct Services {
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> PurchaseLedger;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // Draws each item reward into its container; without it the containers stay empty.
        std::shared_ptr<Rewards::Screens::IRewardArt> RewardArt;
    };

    // Shows the product's item rewards in the containers (all else hidden), each drawn as a medium
    // reward container with its amount at the side. ArgumentNullException without a product, layer
    // or reward factory.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Store::PaymentProduct> product,
              Services services);
    // Hands out the ledger's delivery with the layer blocked; `onDone` (may be empty) runs after.
    Runtime::Task<void> PlayRewardEvent(std::function<void()> onDone);
    // Hides container idx and restarts its particles; logs a warning and carries on when the scene
    // lacks them.
    void PreShowPopup(int32_t idx);
    void SetCustomGemLayout();
    void SetRewardsRenderQDepth(int32_t depth);

    // The rewards shown at Init, gems first when the product has any.
    const Rewards::RewardList& Rewards() const noexcept { return m_rewards; }
    bool HasGemsFirst() const noexcept { return m_gemsFirst; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_firstRewardParticles", s.m_firstRewardParticles);
        v("m_secondRewardParticles", s.m_secondRewardParticles);
        v("m_firstRewardParent", s.m_firstRewardParent);
        v("m_secondRewardParent", s.m_secondRewardParent);
        v("m_firstRewardParticleObject", s.m_firstRewardParticleObject);
        v("m_secondRewardParticleObject", s.m_secondRewardParticleObject);
        v("CustomGemLayout", s.CustomGemLayout);
        v("m_amountContainer", s.m_amountContainer);
        v("m_priceLabel", s.m_priceLabel);
        v("m_rewardsPanel", s.m_rewardsPanel);
    }

    std::vector<Engine::Ref<Engine::ParticleSystem>> m_firstRewardParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_secondRewardParticles;
    Engine::Ref<Engine::GameObject> m_firstRewardParent;
    Engine::Ref<Engine::GameObject> m_secondRewardParent;
    Engine::Ref<Engine::GameObject> m_firstRewardParticleObject;
    Engine::Ref<Engine::GameObject> m_secondRewardParticleObject;
    bool CustomGemLayout = false;
    Engine::Ref<Engine::GameObject> m_amountContainer;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<Engine::Widgets::Panel> m_rewardsPanel;

private:
    void ShowReward(const Rewards::RewardPtr& reward, Engine::GameObject& container);
    Rewards::RewardList BuildRewards(int32_t gems, const std::vector<Configuration::RewardDictionary>& data,
                                     bool& gemsFirst) const;

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Store::PaymentProduct> m_product;
    Services m_services;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardContainers;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardParticleObjects;
    std::vector<std::vector<Engine::Ref<Engine::ParticleSystem>>> m_rewardParticleSystems;
    Rewards::RewardList m_rewards;
    bool m_gemsFirst = false;
};

}  // namespace Brask::Tezra::Shop
