#pragma once
// One tile of a gameplay event's board: a level tile shows its level number, a reward tile shows
// the reward it gives (a hat on its costume display) until the player's bird reaches it and it is
// claimed. Claimed tiles take the claimed colours.
//
// Main thread only. The tile's services default to the service locator's at Init.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/WidgetTweens.h"
#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Costumes {
class GameplayEventRewardAnimationController;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::Platform {
class IInternetRetryPrompt;
}
namespace Brask::Tezra::Events {
class EventController;
class IGameplayChallengeEventData;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent {

class IGameplayTileRewardProvider;

// The reward display of one tile: the reward's art with its amount, inside an instance of the
// costume display for a hat, straight under the tile's display parent otherwise.
class GameplayEventTileRewardContainer {
public:
    // The art container's kind: WithArt below amount 2, else the shrinking side number.
    static int32_t ContainerTypeFor(int32_t amount);

    // Builds the display; ArgumentNullException for a missing reward or art.
    GameplayEventTileRewardContainer(Rewards::RewardPtr reward, Engine::Transform* displayParent,
                                     Engine::GameObject* costumeTemplate, Engine::GameObject* rewardEffect,
                                     Rewards::Screens::IRewardArt& art);

    bool IsCostume() const { return m_isCostume; }
    // The object moved by the tile's offsets: the costume display for a hat, else the art.
    Engine::GameObject* Display() const { return m_display.Get(); }
    Engine::GameObject* Art() const { return m_art.Get(); }
    void SetVisible(bool visible);
    // Only a costume display has an animation; nothing happens for other rewards.
    void PlayCostumeAnimation();
    // Destroys what the container made.
    void Destroy();

private:
    bool m_isCostume = false;
    Engine::Ref<Engine::GameObject> m_display;
    Engine::Ref<Engine::GameObject> m_art;
    Engine::Ref<Engine::GameObject> m_effect;
    Engine::Ref<Costumes::GameplayEventRewardAnimationController> m_animation;
};

class GUIGameplayEventTile : public KXBehaviour {
public:
    using Configuration = GameServer::Common::Models::Events::GameplayEventConfiguration;
    using TypedGameplayEvent = GameServer::Common::Models::Events::TypedEvent<Configuration>;

    // How often a failed food registration is sent before the reward is handed out without it.
    static constexpr int32_t kMaxFoodRegistrationAttempts = 3;
    static constexpr int32_t kRewardRenderQueue = -1;

    struct Services {
        std::shared_ptr<Events::EventController> EventController;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Rewards::Screens::IRewardArt> RewardArt;
        // Without it a failed food registration is not retried.
        std::shared_ptr<Platform::IInternetRetryPrompt> InternetPrompt;
    };
    // What is left empty takes the service locator's at Init.
    void SetServices(Services services);

    // ArgumentOutOfRangeException for a tile index outside the configuration's tiles;
    // ArgumentNullException without a provider.
    void Init(const TypedGameplayEvent& event, std::shared_ptr<IGameplayTileRewardProvider> provider, int32_t tileIndex,
              int32_t levelNumber);
    void Show();
    // Tweens sprite and level label to their claimed colours.
    void Fade();
    // Hides the reward, registers a food reward with the server, hands the reward out and waits
    // for the handout to end. Nothing for a tile without reward.
    Engine::Routine Claim();

    // The sprite's colour: the configured colour of the tile's kind (reward, level, else white).
    Engine::Color GetTileColorTint(bool isClaimed) const;
    Engine::Color GetLevelTextColor(bool isClaimed) const;

    Engine::Transform* TravellingTransform() const { return m_travellingTransform.Get(); }
    const Rewards::RewardPtr& Reward() const { return m_reward; }
    bool IsClaimed() const { return m_isClaimed; }
    bool HasRewardContainer() const { return m_tileRewardContainer.has_value(); }
    const GameplayEventTileRewardContainer* RewardContainer() const {
        return m_tileRewardContainer ? &*m_tileRewardContainer : nullptr;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_displayTransform", s.m_displayTransform);
        v("m_levelIndicator", s.m_levelIndicator);
        v("m_lootTintColor", s.m_lootTintColor);
        v("m_normalTintColor", s.m_normalTintColor);
        v("m_levelTintColor", s.m_levelTintColor);
        v("m_artSprite", s.m_artSprite);
        v("m_travellingTransform", s.m_travellingTransform);
        v("m_rewardEffect", s.m_rewardEffect);
        v("m_colorTween", s.m_colorTween);
        v("m_levelColorTween", s.m_levelColorTween);
        v("m_rewardAnimationControllerTemplate", s.m_rewardAnimationControllerTemplate);
        v("m_defaultRewardContainerOffset", s.m_defaultRewardContainerOffset);
        v("m_costumeRewardContainerOffset", s.m_costumeRewardContainerOffset);
    }

    Engine::Ref<Engine::Transform> m_displayTransform;
    Engine::Ref<Engine::Widgets::Label> m_levelIndicator;
    Engine::Color m_lootTintColor = Engine::Color::White();
    Engine::Color m_normalTintColor = Engine::Color::White();
    Engine::Color m_levelTintColor = Engine::Color::White();
    Engine::Ref<Engine::Widgets::Sprite> m_artSprite;
    Engine::Ref<Engine::Transform> m_travellingTransform;
    Engine::Ref<Engine::GameObject> m_rewardEffect;
    Engine::Ref<Engine::ColorTween> m_colorTween;
    Engine::Ref<Engine::ColorTween> m_levelColorTween;
    Engine::Ref<Engine::GameObject> m_rewardAnimationControllerTemplate;
    Engine::Vector3 m_defaultRewardContainerOffset;
    Engine::Vector3 m_costumeRewardContainerOffset;

private:
    void CreateRewardContainer();
    bool HasSeenAdventureFtue() const;
    static Engine::Routine RetryAddFood(Engine::Ref<GUIGameplayEventTile> tile);
    static Engine::Routine RunClaim(Engine::Ref<GUIGameplayEventTile> tile);

    Services m_services;
    Rewards::RewardPtr m_reward;
    GameServer::Common::Models::Events::GameplayTileSettings m_tileSetting;
    std::shared_ptr<const Configuration> m_config;
    Runtime::Guid m_eventId;
    std::shared_ptr<Events::IGameplayChallengeEventData> m_gameplayChallengeEventData;
    std::optional<GameplayEventTileRewardContainer> m_tileRewardContainer;
    std::shared_ptr<IGameplayTileRewardProvider> m_gameplayTileRewardProvider;
    bool m_isClaimed = false;
};

}  // namespace Brask::Tezra::Events::GameplayEvent
