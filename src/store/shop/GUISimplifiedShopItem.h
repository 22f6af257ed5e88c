#pragma once
// The shop card the bundle strip shows outside the shop: the product's art under its own parent
// and the product's first two rewards (source Bundle) side by side, each as its medium reward art
// with its amount in plain digits. Its render depth goes to the card's panel, and depth + 30
// (depth and starting render queue) to every reward panel.
//
// A product with fewer than two rewards shows what it has and logs an error.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "store/shop/GUIShopItem.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Shop {

class GUISimplifiedShopItem final : public GUIShopItem {
public:
    static constexpr int32_t ADDITIONAL_REWARD_OFFSET = 30;

    // Builds the reward's medium art with its display setters set up (render queue 0, empty
    // context); the service locator's reward art when unset.
    using RewardArtBuilder = std::function<Engine::GameObject*(const Rewards::RewardPtr& reward)>;

    void SpawnItemArt(const Store::PaymentProduct& product) override;
    void SetRenderQDepth(int32_t depth) override;
    void SetRewardArtBuilder(RewardArtBuilder builder) { m_rewardArtBuilder = std::move(builder); }
    const Rewards::RewardList& ShownRewards() const noexcept { return m_shownRewards; }

    Engine::Ref<Engine::Transform> m_bundleItemParent;
    Engine::Ref<Engine::Transform> m_firstRewardArtContainer;
    Engine::Ref<Engine::Widgets::Label> m_firstRewardLabel;
    Engine::Ref<Engine::Transform> m_secondRewardArtContainer;
    Engine::Ref<Engine::Widgets::Label> m_secondRewardLabel;
    Engine::Ref<Engine::Widgets::Panel> m_uiPanel;
    std::vector<Engine::Ref<Engine::Widgets::Panel>> m_rewardsPanels;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIShopItem::SceneFields(v, s);
        v("m_bundleItemParent", s.m_bundleItemParent);
        v("m_firstRewardArtContainer", s.m_firstRewardArtContainer);
        v("m_firstRewardLabel", s.m_firstRewardLabel);
        v("m_secondRewardArtContainer", s.m_secondRewardArtContainer);
        v("m_secondRewardLabel", s.m_secondRewardLabel);
        v("m_uiPanel", s.m_uiPanel);
        v("m_rewardsPanels", s.m_rewardsPanels);
    }

private:
    RewardArtBuilder Builder() const;

    RewardArtBuilder m_rewardArtBuilder;
    Rewards::RewardList m_shownRewards;
    std::vector<Engine::Ref<Engine::GameObject>> m_spawned;
};

}  // namespace Brask::Tezra::Shop
