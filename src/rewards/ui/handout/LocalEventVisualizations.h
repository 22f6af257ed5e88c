#pragma once
// The handout visualizations of the rewards that start a local live event
// (the black-pearl party and the feather frenzy among them) and of the
// jackpot egg.
//
// As the other members, each is reused for many rewards: Initialize resets
// what the previous reward left; a reward of another class than the one a
// member reads is an InvalidCastException.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ports/events/FeatherFrenzyVisualContent.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class IEventController;
}

namespace Brask::Tezra::Rewards::UI {

// The entry animation and the reward sound, then the wait for continue.
class GUILocalEventVisualization : public GUIRewardVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    bool FastForward() const noexcept { return m_fastForward; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // The entry state's clip is waited for in game time.
    Engine::Routine Visualize() override;

    Engine::Ref<Engine::Animator> m_animator;
    std::string m_animationNameIn = "LocalEventVisualizationIn";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_animationNameIn", s.m_animationNameIn);
    }

protected:
    RewardPtr m_reward;
    bool m_fastForward = false;
};

class GUIBlackPearlEventRewardVisualization final : public GUILocalEventVisualization {};

// The feather-frenzy panel with its multiplier and a countdown to the end of
// the running frenzy (zero once it has ended). Without a running frenzy the
// timer is hidden and a warning logged. Continue hurries the panel 5 times.
class GUIFeatherFrenzyEventRewardVisualization final : public GUILocalEventVisualization {
public:
    struct Services {
        std::shared_ptr<Events::IEventController> EventController;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override;
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    const std::optional<Runtime::DateTime>& EndDate() const noexcept { return m_endDate; }

    Engine::Ref<Engine::Widgets::Label> m_timerMessage;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUILocalEventVisualization::SceneFields(v, s);
        v("m_timerMessage", s.m_timerMessage);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Services m_services;
    Events::IFeatherFrenzyVisualContent* m_content = nullptr;
    std::optional<Runtime::DateTime> m_endDate;
};

// The jackpot egg opens and shows its rewards face up on cards, one per slot
// while both last. Ends when the opening time (real time) has passed or on
// continue, after the egg has gone back to "Idle" and "ResetTreasureEgg".
class GUIJackpotEggRewardVisualization final : public GUIRewardVisualization {
public:
    struct Services {
        std::shared_ptr<RezidEdUrereru::IGUIMadnessCardFactory> Cards;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    const std::vector<std::shared_ptr<RezidEdUrereru::GUIMadnessCard>>& Cards() const noexcept { return m_cards; }

    Engine::Ref<Engine::Animator> m_eggAnimator;
    float m_openAnimationLength = 2.0f;
    std::vector<Engine::Ref<Engine::Transform>> m_rewardCardParents;
    Engine::Ref<Engine::Widgets::Label> m_jackpotLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_eggAnimator", s.m_eggAnimator);
        v("m_openAnimationLength", s.m_openAnimationLength);
        v("m_rewardCardParents", s.m_rewardCardParents);
        v("m_jackpotLabel", s.m_jackpotLabel);
    }

private:
    void DestroyCards();

    Services m_services;
    RewardPtr m_reward;
    std::vector<std::shared_ptr<RezidEdUrereru::GUIMadnessCard>> m_cards;
    float m_waitingTime = 0.0f;
    bool m_fastForward = false;
};

}  // namespace Brask::Tezra::Rewards::UI
