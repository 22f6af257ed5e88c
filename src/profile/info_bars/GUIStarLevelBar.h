#pragma once
// The star rank bar: the rank number and a meter of the stars collected
// within the rank ("collected/needed"). Stars earned in a run are taken off
// first and given back later, one star event each, counting the meter up and
// opening the rank-up popup for every rank reached on the way; the give-stars
// routine runs on the shared routine runner, so it survives the bar going off.
// The next-reward tag shows only on the map states, when the configuration
// asks for it and no stars are waiting.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "rewards/core/IReward.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/widgets/ParticleHelpers.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Profile::InfoBars {

// One per star given and one per rank gained, for the sounds.
struct GiveStarsEventArgs {};
struct StarsLevelUpEventArgs {};

// The device preference that holds the stars a finished run still has to give.
inline constexpr const char* StarsGainedPreference = "StarsGained";

class GUIStarLevelBar final : public GUIInfoBar, public Profile::IStarLevelBarView {
public:
    using OnStarGainAnimationCompleted = std::function<void(int32_t levelsGained)>;

    struct Services {
        // Total stars required to reach `rank` (0 for rank 0 and below).
        std::function<int32_t(int32_t rank)> starsRequiredForRank;
        std::function<int32_t()> currentRank;
        std::function<int32_t()> totalStars;
        // Shows the rank-up popup for the new rank and answers whether it is still open.
        std::function<std::function<bool()>(int32_t rank)> showRankUpPopup;
        std::function<bool()> showNextStarRankReward;
        // The star flier: emits that many particles at a world position; the bar's own flier
        // when unset.
        std::function<void(int32_t stars, Engine::Vector3 from)> emitStarParticles;
        // The reward of a rank (none when no configuration covers it).
        std::function<Rewards::RewardPtr(int32_t rank)> rewardForRank;
        // Builds the tag's small container of the reward: art only for a gacha, else art with
        // its amount; null when it cannot be built.
        std::function<Engine::GameObject*(const Rewards::RewardPtr& reward, bool gacha)> buildRewardContainer;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    struct Parts {
        Engine::Widgets::Label* starLevelLabel = nullptr;
        Engine::Widgets::Label* starLevelProgressLabel = nullptr;
        Engine::Widgets::ProgressBar* starLevelProgressBar = nullptr;
        Engine::AnimationCurve animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float animationDuration = 0.0f;
    };
    void ConfigureParts(Parts parts);

    using GUIInfoBar::Init;
    void Init(GUIPlayerInfoState state);
    void SetRank(int32_t rank);
    void SetCurrentStars(int32_t stars);
    void ResetStarMeter();
    // Drops the rank by one at most; answers the rank.
    int32_t RemoveStars(int32_t stars) override;
    void AddStars(int32_t starsToAdd, OnStarGainAnimationCompleted onComplete) override;
    void PlayStarGainParticleSystems(int32_t stars, float delay,
                                     std::optional<Engine::Vector3> from = std::nullopt) override;
    void SetState(GUIPlayerInfoState state) noexcept { m_state = state; }
    bool ShouldShowNextReward() const;
    // Shows the reward of rank + 1 in the tag, unless one of the same type and amount is shown.
    void SetNextReward(int32_t rank);
    // The tag's parts (a template sets the fields).
    struct RewardTag {
        UI::Components::LayoutSwitcher* layout = nullptr;
        Engine::GameObject* rewardContainer = nullptr;
        Engine::GameObject* gachaRewardContainer = nullptr;
        Engine::Tweener* tween = nullptr;
        UI::ParticleSystemLerper* starParticleSystem = nullptr;
    };
    void ConfigureRewardTag(const RewardTag& tag);
    const Rewards::RewardPtr& ShownReward() const noexcept { return m_reward; }
    Engine::GameObject* RewardContainer() const { return m_rewardContainer.Get(); }
    Engine::GameObject* GachaRewardContainer() const { return m_gachaRewardContainer.Get(); }

    int32_t CurrentRank() const noexcept { return m_currentRank; }
    int32_t CurrentStars() const noexcept { return m_currentStars; }
    int32_t PreviousLevelStarRequirement() const noexcept { return m_previousLevelStarRequirement; }
    int32_t NextLevelStarRequirement() const noexcept { return m_nextLevelStarRequirement; }
    int32_t StarsNeededForNextRank() const noexcept { return m_starsNeededForNextRank; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v("m_starLevelLabel", s.m_starLevelLabel);
        v("m_starLevelProgressLabel", s.m_starLevelProgressLabel);
        v("m_starLevelProgressBar", s.m_starLevelProgressBar);
        v("m_animationCurve", s.m_animationCurve);
        v("m_animationDuration", s.m_animationDuration);
        v("m_animationTween", s.m_animationTween);
        v("m_starParticleSystem", s.m_starParticleSystem);
        v("m_rewardTagLayout", s.m_rewardTagLayout);
        v("m_rewardContainer", s.m_rewardContainer);
        v("m_gachaRewardContainer", s.m_gachaRewardContainer);
        v("m_rewardTween", s.m_rewardTween);
    }

protected:
    // The next-reward tag comes in after each slide or jump while the bar is shown on the map,
    // and goes as the bar starts to slide out.
    void CompleteAnimation() override;
    void StartAnimation(bool isShown) override;

private:
    static Engine::Routine GiveStars(Engine::Ref<GUIStarLevelBar> self, int32_t starsToAdd,
                                     OnStarGainAnimationCompleted onComplete);
    static Engine::Routine EmitStarParticles(std::function<void(int32_t, Engine::Vector3)> emit, int32_t stars,
                                             float delay, Engine::Vector3 from);
    static Engine::Routine AnimateMeter(Engine::Ref<GUIStarLevelBar> self, int32_t startStars, int32_t endStars);
    int32_t Required(int32_t rank) const;

    Engine::Ref<Engine::Widgets::Label> m_starLevelLabel;
    Engine::Ref<Engine::Widgets::Label> m_starLevelProgressLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> m_starLevelProgressBar;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_animationDuration = 0.0f;
    Engine::Ref<Engine::PlayTween> m_animationTween;
    Engine::Ref<UI::ParticleSystemLerper> m_starParticleSystem;
    Engine::Ref<UI::Components::LayoutSwitcher> m_rewardTagLayout;
    Engine::Ref<Engine::GameObject> m_rewardContainer;
    Engine::Ref<Engine::GameObject> m_gachaRewardContainer;
    Engine::Ref<Engine::Tweener> m_rewardTween;
    Rewards::RewardPtr m_reward;
    int32_t m_currentRank = 0;
    int32_t m_currentStars = 0;
    int32_t m_previousLevelStarRequirement = 0;
    int32_t m_nextLevelStarRequirement = 0;
    int32_t m_starsNeededForNextRank = 0;
    GUIPlayerInfoState m_state = GUIPlayerInfoState::Launch;
    Services m_services;
};

}  // namespace Brask::Tezra::Profile::InfoBars
