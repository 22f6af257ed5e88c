#pragma once
// The two hand-out steps for a hat the player owned already.
//
// DuplicateCostumeCoinsRewardVisualization shows hat coins: when the reward names the duplicated
// hat, its card shows the hat, turns to dust, and the coins appear; the hat-coin bar counts up
// beside it. The server's roll answer put the whole roll's coins into the balance already, so each
// step counts from the balance minus the coins still queued after it: with several duplicates the
// last step ends at the real balance.
//
// GUIDuplicateCostumeRewardVisualization shows a duplicate hat that raises the hat's power: the
// card, the dust, then the bird's hat tier and the power bonus. Its waits are points on one
// timeline in unscaled time (each wait adds its length to the total and ends when the time
// waited so far reaches it); a tap (FastForward) ends every remaining wait at once.
//
// Both are shown by the hand-out screen, which calls Initialize, runs Visualize once per frame
// and sets FastForward on each tap. Services left empty come from the service locator; a missing
// one leaves its part out (no card, no bar, no text). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "runtime/tasks/Task.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::Rewards::Classes {
class CostumeReward;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
class IResourceInventoryBarProvider;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::RezidEdUrereru {
class GUIMadnessCard;
class IGUIMadnessCardFactory;
class IDuplicateCostumeBonus;
}  // namespace Brask::Tezra::RezidEdUrereru
namespace Brask::Tezra::Costumes {
class CostumeController;
class DuplicateCostumeCoins;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Flock::Birds {
class BirdLocalizationHelper;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IBirdPowerIconSpriteProvider;
}

namespace Brask::Tezra::CostumeChest {

// The big hat card both steps show: an earlier card under the parent is destroyed, the new one
// is initialised at render queue 5290 without a back colour, scaled to 1.8 x 1.8 x 1, shown
// and turned to its back. Null without a card factory or parent.
std::shared_ptr<RezidEdUrereru::GUIMadnessCard> CreateDuplicateCostumeCard(
    RezidEdUrereru::IGUIMadnessCardFactory* cards, Engine::GameObject* cardParent,
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& earlier);

class DuplicateCostumeCoinsRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr int32_t CardRenderQueue = 5290;

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::Components::IResourceInventoryBarProvider> Bars;
        std::shared_ptr<RezidEdUrereru::IGUIMadnessCardFactory> Cards;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> PlayerResources;
        std::shared_ptr<Rewards::Screens::IRewardArt> RewardArt;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    // A reward of another type leaves the visualization without a reward.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    Engine::GameObject* CoinsContainer() const { return m_container.Get(); }
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& Card() const { return m_card; }

    Engine::Ref<Engine::ScaleTween> cardTween;
    Engine::Ref<Engine::Transform> rewardContentParent;
    Engine::Ref<Engine::GameObject> cardParent;
    Engine::Ref<Engine::Widgets::Label> titleText;
    Engine::Ref<Engine::AlphaTween> titleTween;
    std::vector<Engine::Ref<Engine::ParticleSystem>> smokeEffects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("cardTween", s.cardTween);
        v("rewardContentParent", s.rewardContentParent);
        v("cardParent", s.cardParent);
        v("titleText", s.titleText);
        v("titleTween", s.titleTween);
        v("smokeEffects", s.smokeEffects);
    }

private:
    Services Resolved() const;
    Engine::Routine ChangeSequence();
    Engine::Routine ShowHatCard();
    Engine::Routine Dust();

    Services m_services;
    bool m_fastForward = false;
    std::shared_ptr<Costumes::DuplicateCostumeCoins> m_reward;
    std::string m_resourceId;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> m_bar;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> m_card;
    Engine::Ref<Engine::GameObject> m_container;
    std::optional<Runtime::Task<void>> m_barUpdate;
};

class GUIDuplicateCostumeRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<RezidEdUrereru::IGUIMadnessCardFactory> Cards;
        std::shared_ptr<Costumes::CostumeController> CostumeController;
        std::shared_ptr<Costumes::IEvolutionController> EvolutionController;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Flock::Birds::BirdLocalizationHelper> BirdNames;
        std::shared_ptr<UI::IBirdPowerIconSpriteProvider> PowerIcons;
        std::shared_ptr<RezidEdUrereru::IDuplicateCostumeBonus> DuplicateBonus;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    // A reward that is no costume reward leaves the visualization without a reward.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    // The timeline: the total of the waits started so far and the unscaled time waited so far.
    float AccumulatedDelta() const { return m_accumulatedDelta; }
    float WaitingDelta() const { return m_waitingDelta; }
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& Card() const { return m_card; }

    Engine::Ref<Engine::ScaleTween> m_cardTween;
    Engine::Ref<Engine::AlphaTween> m_titleTween;
    Engine::Ref<Engine::ScaleTween> m_birdFlockTween;
    Engine::Ref<Engine::Tweener> m_collectTweenIn;
    Engine::Ref<Engine::Tweener> m_textTweenIn;
    Engine::Ref<Engine::Tweener> m_textTweenOut;
    Engine::Ref<Engine::AlphaTween> m_hatTierRoot;
    Engine::Ref<Engine::AlphaTween> m_currentHatTierLabelTweenIn;
    Engine::Ref<Engine::ScaleTween> m_bonustHatPowerCardTween;
    Engine::Ref<Engine::Widgets::Label> m_collectLabel;
    Engine::Ref<Engine::Widgets::Label> m_hatPower;
    Engine::Ref<Engine::Widgets::Label> m_bonusHatPowerFlock;
    Engine::Ref<Engine::Widgets::Label> m_bonusHatPowerCard;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::Widgets::Label> m_currentHatTierLabel;
    Engine::Ref<Engine::Widgets::Label> m_hatTier;
    Engine::Ref<Engine::Widgets::Label> m_flockPower;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;
    Engine::Ref<Engine::Animator> m_bonusAnimator;
    Engine::Ref<Engine::GameObject> m_birdsContainer;
    Engine::Ref<Engine::GameObject> m_cardParent;
    Engine::Ref<Engine::GameObject> m_flockParent;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_smokeEffects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardTween", s.m_cardTween);
        v("m_titleTween", s.m_titleTween);
        v("m_birdFlockTween", s.m_birdFlockTween);
        v("m_collectTweenIn", s.m_collectTweenIn);
        v("m_textTweenIn", s.m_textTweenIn);
        v("m_textTweenOut", s.m_textTweenOut);
        v("m_hatTierRoot", s.m_hatTierRoot);
        v("m_currentHatTierLabelTweenIn", s.m_currentHatTierLabelTweenIn);
        v("m_bonustHatPowerCardTween", s.m_bonustHatPowerCardTween);
        v("m_collectLabel", s.m_collectLabel);
        v("m_hatPower", s.m_hatPower);
        v("m_bonusHatPowerFlock", s.m_bonusHatPowerFlock);
        v("m_bonusHatPowerCard", s.m_bonusHatPowerCard);
        v("m_receivedText", s.m_receivedText);
        v("m_currentHatTierLabel", s.m_currentHatTierLabel);
        v("m_hatTier", s.m_hatTier);
        v("m_flockPower", s.m_flockPower);
        v("m_flockpowerSprite", s.m_flockpowerSprite);
        v("m_bonusAnimator", s.m_bonusAnimator);
        v("m_birdsContainer", s.m_birdsContainer);
        v("m_cardParent", s.m_cardParent);
        v("m_flockParent", s.m_flockParent);
        v("m_smokeEffects", s.m_smokeEffects);
    }

private:
    Services Resolved() const;
    // One point on the timeline `seconds` after the previous one.
    Engine::Routine Wait(float seconds);
    Engine::Routine CardSequence();
    Engine::Routine UnlockPart();
    Engine::Routine BonusLabels();
    int32_t DuplicateBonus() const;
    std::string PartMultiplierText(bool withoutBonus) const;

    Services m_services;
    bool m_fastForward = false;
    std::shared_ptr<Rewards::Classes::CostumeReward> m_reward;
    Costumes::CostumePartId m_partId;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> m_card;
    float m_accumulatedDelta = 0.0f;
    float m_waitingDelta = 0.0f;
};

void RegisterDuplicateCostumeRewardVisualizationComponents();

}  // namespace Brask::Tezra::CostumeChest
