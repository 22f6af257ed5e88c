#pragma once
// The badge that marks an available subscription reward: a scene component with the badge and
// one icon per reward kind (gems, rainbow feathers), and the presenter the badge layer's factory
// makes for it over the subscription controller and the gem shop configuration.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "server/model/rewards/RewardType.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Shop {
struct GemShopConfiguration;
}

namespace Brask::Tezra::Shops::Gems::Subscription {

using BadgeRewardType = GameServer::Common::Models::Rewards::RewardType;

class ISubscriptionAvailableBadgeView {
public:
    virtual ~ISubscriptionAvailableBadgeView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The gem icon for HardCurrency, the rainbow-feather icon for RainbowFeathers, neither else.
    virtual void SetRewardType(BadgeRewardType rewardType) = 0;
};

// Objects left unset in the scene are skipped.
class SubscriptionAvailableBadgeView : public KXBehaviour, public ISubscriptionAvailableBadgeView {
public:
    void Show() override;
    void Hide() override;
    void SetRewardType(BadgeRewardType rewardType) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_badge", s.m_badge);
        v("m_gemIcon", s.m_gemIcon);
        v("m_rainbowFeatherIcon", s.m_rainbowFeatherIcon);
    }

    Engine::Ref<Engine::GameObject> m_badge;
    Engine::Ref<Engine::GameObject> m_gemIcon;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherIcon;
};

class SubscriptionAvailableBadgePresenter {
public:
    using GemShopConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>;

    // ArgumentNullException for a null argument. The view is not owned: it outlives the presenter.
    SubscriptionAvailableBadgePresenter(ISubscriptionAvailableBadgeView* view,
                                        std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
                                        std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationDataProvider);

    ISubscriptionAvailableBadgeView& View() const { return *m_view; }

private:
    ISubscriptionAvailableBadgeView* m_view;
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
    std::shared_ptr<GemShopConfigurationProvider> m_gemShopConfigurationDataProvider;
};

// The badge layer's factory of the subscription badge: the subscription controller comes from
// the service locator and the gem shop configuration from the game data provider's.
class SubscriptionAvailableBadgeFactory {
public:
    // InvalidOperationException when the service locator holds no subscription controller or no
    // game data provider.
    SubscriptionAvailableBadgeFactory();
    std::shared_ptr<SubscriptionAvailableBadgePresenter> Create(ISubscriptionAvailableBadgeView* view);

private:
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
    std::shared_ptr<SubscriptionAvailableBadgePresenter::GemShopConfigurationProvider> m_configuration;
};

void RegisterSubscriptionBadgeComponents();

}  // namespace Brask::Tezra::Shops::Gems::Subscription
