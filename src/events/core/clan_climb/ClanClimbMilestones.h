#pragma once
// The clan climb popup's milestone bar: one slot per milestone (reached, claimable or claimed,
// each state showing the objects the asset lists for it) over a bar on which every milestone owns
// an equal share, filled linearly between the previous threshold and its own.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::UI::Components {
class AnimatedProgressBar;
}

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

using ClanClimbMilestoneRewardRecord = ::Brask::Tezra::GameServer::Common::Models::Events::ClanClimb::MilestoneReward;

// Available: not claimable (the clan is below the threshold, or the player has not scored).
enum class MilestoneState : int32_t { Available = 0, Claimable = 1, Claimed = 2 };
TEZRA_ENUM(MilestoneState, Available, Claimable, Claimed)

struct MilestoneInfo {
    MilestoneInfo(ClanClimbMilestoneRewardRecord reward, MilestoneState state)
        : Reward(std::move(reward)), State(state) {}
    ClanClimbMilestoneRewardRecord Reward;
    MilestoneState State;
};

// The objects a slot shows in one state.
struct MilestoneRewardStateComponent {
    MilestoneState milestoneState = MilestoneState::Available;
    std::vector<Engine::Ref<Engine::GameObject>> components;

    void SetComponentsActive(bool isActive) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("milestoneState", s.milestoneState);
        v("components", s.components);
    }
};

using MilestoneClaimClicked = std::function<void(int32_t milestoneIndex)>;

// One milestone slot.
class ClanClimbMilestoneReward final : public Engine::Behaviour {
public:
    void Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer, int32_t index,
                    MilestoneClaimClicked claimClicked);
    void Set(const ClanClimbMilestoneRewardRecord& milestoneReward, MilestoneState milestoneState);
    // Throws InvalidOperationException when the asset lists no objects for the state.
    void SetState(MilestoneState milestoneState);
    void SetRewardState(bool hasClaimed);
    const MilestoneRewardStateComponent& GetStateComponents(MilestoneState state) const;
    void DisableAll();
    void OnClaimClicked();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("claimButton", s.claimButton);
        v("amountText", s.amountText);
        v("regularColor", s.regularColor);
        v("claimedColor", s.claimedColor);
        v("rewardContainer", s.rewardContainer);
        v("glowContainer", s.glowContainer);
        v("stateContainers", s.stateContainers);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Brask::Tezra::UI::GUI::Button> claimButton;
    Engine::Ref<Engine::Widgets::Label> amountText;
    Engine::Color regularColor = Engine::Color::White();
    Engine::Color claimedColor = Engine::Color::White();
    Engine::Ref<Engine::Transform> rewardContainer;
    Engine::Ref<Engine::GameObject> glowContainer;
    std::vector<MilestoneRewardStateComponent> stateContainers;

    int32_t m_index = 0;
    MilestoneClaimClicked m_claimClicked;
};

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard {

// The milestone bar with the clan's floors written beside it.
class ClanClimbLeaderboardProgressBar final : public Engine::Behaviour {
public:
    // The number with the device locale's digit grouping.
    void SetLabel(int32_t amount);
    void SetProgress(float amount);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("animatedProgressBar", s.animatedProgressBar);
        v("amountLabel", s.amountLabel);
    }

private:
    Engine::Ref<Brask::Tezra::UI::Components::AnimatedProgressBar> animatedProgressBar;
    Engine::Ref<Engine::Widgets::Label> amountLabel;
};

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

class ClanClimbMilestoneWidget final : public Engine::Behaviour {
public:
    void Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer, MilestoneClaimClicked claimClicked);
    // Milestones beyond the last slot are not shown (logged).
    void SetMilestones(const std::vector<MilestoneInfo>& milestoneInfos);
    void SetFloorsClimbed(int32_t floorsClimbed);
    void SetMilestoneState(int32_t index, MilestoneState state);
    float ConvertToAmount(int32_t floorsClimbed) const { return ConvertToAmount(m_thresholds, floorsClimbed); }
    // 0 for no floors; each threshold owns 1/n of the bar, filled linearly from the previous one.
    static float ConvertToAmount(const std::vector<int32_t>& thresholds, int32_t floorsClimbed);
    // Adds milestone i's share; false once f lies below its threshold (the bar ends there).
    static bool TryAddMilestoneProgress(const std::vector<int32_t>& thresholds, int32_t floorsClimbed, size_t i,
                                        float& amount);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("milestoneRewards", s.milestoneRewards);
        v("progressBar", s.progressBar);
    }

private:
    std::vector<Engine::Ref<ClanClimbMilestoneReward>> milestoneRewards;
    Engine::Ref<Leaderboard::ClanClimbLeaderboardProgressBar> progressBar;
    std::vector<int32_t> m_thresholds;
};

void RegisterClanClimbMilestoneSceneComponents();

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup
