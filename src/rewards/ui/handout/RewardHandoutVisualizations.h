#pragma once
// How the handout screen shows rewards of some kinds: the visualization
// contract and its common base, the extra-card and infinite-hearts
// visualizations, the confirmation strategy of a card repick and the stars
// of a costume reward's container.
//
// The screen sets SupportedRewards, picks the visualization whose CanResolve
// holds, calls Initialize, runs Visualize to its end and sets FastForward
// each time the player presses continue. Initialize resets the per-reward
// state, so one object shows many rewards.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/StrategyFactory.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/helpers/CancelableWaitForSeconds.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "platform/widgets/CostumeStars.h"
#include "rewards/ports/profile/EnergyBar.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Rewards::UI {

class IRewardHandoutVisualization {
public:
    virtual ~IRewardHandoutVisualization() = default;
    virtual void SetFastForward(bool value) = 0;
    virtual void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) = 0;
    virtual Engine::Routine Visualize() = 0;
    virtual Engine::GameObject* gameObject() = 0;
    virtual bool CanResolve(const IReward& reward) = 0;
    virtual const std::vector<RewardModels::RewardType>& SupportedRewards() const = 0;
    virtual void SetSupportedRewards(std::vector<RewardModels::RewardType> rewards) = 0;
};

// Resolves the rewards whose type is among SupportedRewards.
class GUIRewardVisualization : public ::KXBehaviour, public IRewardHandoutVisualization {
public:
    Engine::GameObject* gameObject() override { return GameObject(); }
    bool CanResolve(const IReward& reward) override;
    const std::vector<RewardModels::RewardType>& SupportedRewards() const override { return m_supportedRewards; }
    void SetSupportedRewards(std::vector<RewardModels::RewardType> rewards) override {
        m_supportedRewards = std::move(rewards);
    }

private:
    std::vector<RewardModels::RewardType> m_supportedRewards;
};

// An extra card: its container and text stay until the player continues.
class GUIExtraCardRewardVisualization final : public GUIRewardVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    // The container comes from the reward art of the service locator.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // Ends after continue: the text fades, the container goes and the popup's
    // close is reported.
    Engine::Routine Visualize() override;
    Engine::GameObject* Container() const { return m_container.Get(); }

    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::AlphaTween> m_textTweenOut;
    Engine::Ref<Engine::AlphaTween> m_textTweenIn;
    Engine::Ref<Engine::Transform> m_rewardContentParent;

private:
    RewardPtr m_reward;
    Engine::Ref<Engine::GameObject> m_container;
    bool m_fastForward = false;
};

// Infinite hearts: the text, then the energy bar slides in, shows the
// infinite look and slides out. Continue skips the waits that remain; the
// waits count real time.
class GUIInfiniteHeartRewardVisualization final : public GUIRewardVisualization {
public:
    void SetFastForward(bool value) override;
    // The energy bar comes from the provider of the service locator.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    float m_showTextTweenDuration = 0.4f;
    float m_energyBarBeforeEntranceDelay = 0.5f;
    float m_energyBarAfterEntranceDelay = 0.5f;
    float m_energyBarBeforeExitDelay = 0.5f;
    float m_energyBarAfterExitDelay = 0.5f;
    float m_hideTextTweenDuration = 0.1f;
    Engine::Ref<Engine::Widgets::Label> m_textLabel;
    Engine::Ref<Engine::Tweener> m_textTween;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_showTextTweenDuration", s.m_showTextTweenDuration);
        v("m_energyBarBeforeEntranceDelay", s.m_energyBarBeforeEntranceDelay);
        v("m_energyBarAfterEntranceDelay", s.m_energyBarAfterEntranceDelay);
        v("m_energyBarBeforeExitDelay", s.m_energyBarBeforeExitDelay);
        v("m_energyBarAfterExitDelay", s.m_energyBarAfterExitDelay);
        v("m_hideTextTweenDuration", s.m_hideTextTweenDuration);
        v("m_textLabel", s.m_textLabel);
        v("m_textTween", s.m_textTween);
    }

private:
    Engine::Routine WaitOrSkip(float seconds);
    Engine::Routine EnergyBarSequence();

    RewardPtr m_reward;
    Profile::IEnergyBar* m_energyBar = nullptr;
    bool m_fastForwarded = false;
    std::shared_ptr<Commons::YieldInstruction::CancelableWaitForSeconds> m_currentWait;
};

// The confirmation of the gems a card repick spends.
class GachaRePickStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "CardBack"; }
    std::string ButtonTextKey() const override { return "Run-Out-Of-Birds-More-Birds-Button-Tip"; }
    std::string DescriptionTextKey() const override { return "Gacha-Card-Pick-Message"; }
};

// Evolution stars on a costume reward's container: the owned tier of a
// costume that can evolve, the target tier of a costume evolution.
class CostumeRewardContainerDisplaySetter final : public Engine::Behaviour,
                                                  public Screens::IRewardContainerDisplaySetter {
public:
    // The evolution controller comes from the service locator.
    void Show(RewardPtr reward) override;

    Engine::Ref<Platform::Widgets::CostumeStars> m_costumeStars;
};

}  // namespace Brask::Tezra::Rewards::UI
