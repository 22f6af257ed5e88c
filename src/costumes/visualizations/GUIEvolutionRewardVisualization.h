#pragma once
// The hand-out step of a hat rising to a higher evolution tier: the card first when the hat comes
// from the costume chest, then the bird enters and its animation's hat switch puts the evolved hat
// on, lights the star of the new tier and shows the flock power that a running evolution event
// gives the set after the evolution. After the player's continue the texts rewind, the evolved hat
// is equipped when it is the bird's best, and a slingshot upgrade that is due is claimed and
// presented on the progression's overlay.
//
// Initialize raises ArgumentException "Reward is not a CostumeEvolutionReward" for another
// reward class; for a running evolution event of the set, a target tier Basic raises
// InvalidOperationException, and any tier other than Upgraded and Final raises
// ArgumentOutOfRangeException (so Basic without such an event does too), before anything changes.
// Services left empty come from the service locator; a missing one leaves its part out. The
// routines hold this component by handle and end when it is destroyed. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "costumes/visualizations/GUIEvolutionStar.h"
#include "costumes/visualizations/HatSwitchAnimationListener.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class IEventController;
}
namespace Brask::Tezra::Rewards::Classes {
class CostumeEvolutionReward;
}
namespace Brask::Tezra::RezidEdUrereru {
class GUIMadnessCard;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
class EvolutionController;
class IReleasedCostumeController;
class PersistentCostumeData;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Flock::Birds {
class BirdLocalizationHelper;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Progression {
class ISlingshotUpgradeOverlayPresenterFactory;
}
namespace Brask::Tezra::HatShop::CostumePurchase {
class PostEvolutionHatAction;
}

namespace Brask::Tezra::Costumes::Visualizations {

class GUIEvolutionRewardVisualization : public ::Brask::Tezra::Rewards::UI::GUIRewardVisualization,
                                        public IHatSwitchListener {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    static Engine::Vector3 CardScale() { return Engine::Vector3(1.8f, 1.8f, 1.0f); }
    static constexpr float kCardSeconds = 0.8f;

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Tezra::Events::IEventController> LiveEvents;
        std::shared_ptr<Tezra::Costumes::CostumeController> CostumeController;
        std::shared_ptr<Tezra::Costumes::EvolutionController> EvolutionController;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Tezra::Costumes::PersistentCostumeData>>
            CostumeData;
        std::shared_ptr<Tezra::Costumes::IReleasedCostumeController> ReleasedCostumes;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Flock::Birds::BirdLocalizationHelper> BirdNames;
        std::shared_ptr<Progression::ISlingshotUpgradeOverlayPresenterFactory> SlingshotOverlays;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    bool FastForward() const noexcept { return m_fastForward; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, ::Brask::Tezra::Rewards::RewardPtr reward,
                    int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    void OnHatSwitch() override;

    float ScoreMultiplier() const noexcept { return m_scoreMultiplier; }
    float BonusScoreMultiplier() const noexcept { return m_bonusScoreMultiplier; }
    UI::VisualBirdFlock* BirdFlock() const { return m_birdFlockInstance.Get(); }
    Engine::Animator* BirdAnimator() const { return m_birdAnimator.Get(); }
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& Card() const { return m_card; }

    Engine::Ref<Engine::Widgets::Label> m_title;
    Engine::Ref<Engine::Widgets::Label> m_subTitle;
    Engine::Ref<Engine::Tweener> m_introTween;
    Engine::Ref<Engine::Tweener> m_titleTweener;
    Engine::Ref<Engine::Tweener> m_subtitleTweener;
    Engine::Ref<Engine::Tweener> m_flockPowerTweener;
    float m_playTitleTweenerStartTime = 0.0f;
    float m_playSubTitleTweenerStartTime = 0.0f;
    float m_playStarAnimationStartTime = 0.0f;
    float m_playFlockPowerAnimationStartTime = 0.0f;
    Engine::Ref<Engine::GameObject> m_birdParent;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlockTemplate;
    Engine::Ref<GUIEvolutionStar> m_firstStar;
    Engine::Ref<GUIEvolutionStar> m_secondStar;
    Engine::Ref<GUIEvolutionStar> m_thirdStar;
    Engine::Ref<Engine::GameObject> m_flockPowerParent;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerText;
    Engine::Ref<Engine::GameObject> m_flockPowerEffects;
    Engine::Ref<Engine::GameObject> m_birdHatSwapEffects;
    Engine::Ref<Engine::GameObject> cardParent;
    Engine::Ref<Engine::ScaleTween> cardTween;
    std::string m_birdAnimationTriggerName = "HatLevel";
    int32_t m_birdRenderDepth = 5100;
    int32_t m_depthBoostReceivingHat = 300;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_title", s.m_title);
        v("m_subTitle", s.m_subTitle);
        v("m_introTween", s.m_introTween);
        v("m_titleTweener", s.m_titleTweener);
        v("m_subtitleTweener", s.m_subtitleTweener);
        v("m_flockPowerTweener", s.m_flockPowerTweener);
        v("m_playTitleTweenerStartTime", s.m_playTitleTweenerStartTime);
        v("m_playSubTitleTweenerStartTime", s.m_playSubTitleTweenerStartTime);
        v("m_playStarAnimationStartTime", s.m_playStarAnimationStartTime);
        v("m_playFlockPowerAnimationStartTime", s.m_playFlockPowerAnimationStartTime);
        v("m_birdParent", s.m_birdParent);
        v("m_birdFlockTemplate", s.m_birdFlockTemplate);
        v("m_firstStar", s.m_firstStar);
        v("m_secondStar", s.m_secondStar);
        v("m_thirdStar", s.m_thirdStar);
        v("m_flockPowerParent", s.m_flockPowerParent);
        v("m_flockPowerText", s.m_flockPowerText);
        v("m_flockPowerEffects", s.m_flockPowerEffects);
        v("m_birdHatSwapEffects", s.m_birdHatSwapEffects);
        v("cardParent", s.cardParent);
        v("cardTween", s.cardTween);
        v("m_birdAnimationTriggerName", s.m_birdAnimationTriggerName);
        v("m_birdRenderDepth", s.m_birdRenderDepth);
        v("m_depthBoostReceivingHat", s.m_depthBoostReceivingHat);
    }

private:
    Services Resolved() const;
    void ReadFlockPower(CostumeEvolutionTier target);
    void SpawnBird();
    Engine::Routine WaitForInput();
    Engine::Routine ClaimSlingshotUpgrade();
    Engine::Routine StarRoutine(int32_t level);
    Engine::Routine FlockPowerRoutine();
    Engine::Routine TweenAfter(Engine::Ref<Engine::Tweener> tween, float seconds);
    std::string BirdName() const;

    Services m_services;
    bool m_fastForward = false;
    std::shared_ptr<::Brask::Tezra::Rewards::Classes::CostumeEvolutionReward> m_evolutionReward;
    ::Brask::Tezra::Rewards::RewardModels::RewardSource m_rewardSource{};
    int32_t m_renderQueue = 0;
    float m_scoreMultiplier = 0.0f;
    float m_bonusScoreMultiplier = 0.0f;
    std::shared_ptr<HatShop::CostumePurchase::PostEvolutionHatAction> m_postEvolutionHatAction;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlockInstance;
    Engine::Ref<Engine::Animator> m_birdAnimator;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> m_card;
};

}  // namespace Brask::Tezra::Costumes::Visualizations
