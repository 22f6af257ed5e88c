#pragma once
// The jackpot egg shards on the reward hand-out screen: the bar fills from the shards stored before
// to the threshold once per egg received (the egg's "+n" badge and its collect animation after
// each), then to the shards stored after, and the step waits for the player's tap. A tap during a
// fill completes it at once. The collect animation's events come by name from the animator:
// "OnNextRewardUnlock" shakes the egg, "OnCollectEggAnimationComplete" ends the wait; the wait also
// ends when the step is destroyed, and without an animator it is not waited for (logged).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"

namespace Brask::Tezra::RezidEdUrereru {
class JackpotEggShardsReward;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Reward {

class JackpotEggShardsRewardVisualization final : public Rewards::UI::GUIRewardVisualization {
public:
    static constexpr const char* KEY_DESCRIPTION_SINGULAR = "JackpotScramble-RewardFlowSingular";
    static constexpr const char* KEY_DESCRIPTION_PLURAL = "JackpotScramble-RewardFlow";
    static constexpr const char* COLLECT_EGG_TRIGGER = "CollectEggComplete";

    JackpotEggShardsRewardVisualization();

    void SetFastForward(bool value) override { FastForward = value; }
    // InvalidOperationException "Reward is not of type JackpotEggShardsReward" for another reward.
    // Without a running shards event nothing else happens and the step shows nothing of its own.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, Rewards::RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    // The animation's events.
    void OnNextRewardUnlock();
    void OnCollectEggAnimationComplete();

    // The locale of the service locator when none is set.
    void SetLocale(std::shared_ptr<Frameworks::Localization::ILocale> locale) { m_locale = std::move(locale); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("amountOfEggsLabel", s.amountOfEggsLabel);
        v("amountOfEggsBadge", s.amountOfEggsBadge);
        v("descriptionLabel", s.descriptionLabel);
        v("animator", s.animator);
        v("progressBarFillUpTime", s.progressBarFillUpTime);
        v("eggWidget", s.eggWidget);
        v("progressBar", s.progressBar);
    }

    Engine::Ref<Engine::Widgets::Label> amountOfEggsLabel;
    Engine::Ref<Engine::GameObject> amountOfEggsBadge;
    Engine::Ref<Engine::Widgets::Label> descriptionLabel;
    Engine::Ref<Engine::Animator> animator;
    float progressBarFillUpTime = 1.0f;
    Engine::Ref<UI::JackpotEggShardsEggWidget> eggWidget;
    Engine::Ref<UI::JackpotEggShardsProgressBar> progressBar;
    bool FastForward = false;

protected:
    void OnDestroy() override;

private:
    // One egg animation's wait: ended by the animation's event or the step's destruction.
    struct CollectWait {
        bool Done = false;
    };

    Engine::Routine RunProgressBar(int32_t start, int32_t end);
    Engine::Routine SkipWatcher(int32_t end);
    Engine::Routine HandleCollectJackpotEggAnimation(int32_t numEggs);
    Engine::Routine WaitForTap();

    std::shared_ptr<JackpotEggShardsReward> m_reward;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<CollectWait> m_collectEggAnimationSource;
    bool m_eventRunning = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

void RegisterJackpotEggShardsRewardVisualizationComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Reward
