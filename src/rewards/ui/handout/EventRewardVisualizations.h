#pragma once
// The handout visualizations of live-event rewards: feathers that filled a
// bird's feather meter, and the season-pass ticket with its passive rewards.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/ParticleSystemTimeScaleOverride.h"
#include "engine/particles/ParticleSystem.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Rewards::UI {

// Resolves feather rewards that went to a feather meter. Continue shortens
// the meter's count; an unlocked bird plays its unlock and gets its tutorial
// shown after the handout.
class GUIFeatherMeterVisualization final : public GUIRewardVisualization {
public:
    bool CanResolve(const IReward& reward) override;
    // Any value ends the wait for the meter's count.
    void SetFastForward(bool value) override;
    // The meter presenter comes from the widget factory of the service
    // locator, the bird's name key from its bird localisation (the bird id
    // itself without one).
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;

    float m_unlockBirdParticleSystemsDelay = 2.0f;
    float m_birdTutorialAdvisorTime = 1.5f;
    float m_maxBirdTutorialWaitingTime = 1.0f;
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    Engine::Ref<Engine::GameObject> m_meterWidgetView;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_unlockBirdParticleSystems;

protected:
    void OnDestroy() override;

private:
    Engine::Routine PlayParticlesAfterDelay();

    RewardPtr m_reward;
    std::string m_birdId;
    Events::AccumulateFeathersResult m_result;
    std::shared_ptr<Events::IFeatherMeterWidgetPresenter> m_meter;
    // Made per Initialize; set once continue was pressed or the
    // visualization was reinitialised or destroyed.
    std::shared_ptr<bool> m_fastForwardSignal;
};

// The season-pass ticket: the ticket panel, then a panel per passive reward
// the pass grants, one continue each; from the second panel on the timer to
// the season's end replaces the headers.
class SeasonPassTicketHandoutVisualization final : public Engine::Behaviour, public IRewardHandoutVisualization {
public:
    void SetFastForward(bool value) override { m_fastForward = value; }
    // The passive rewards, the season and the time-label presenter come from
    // the service locator.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    Engine::GameObject* gameObject() override { return GameObject(); }
    bool CanResolve(const IReward& reward) override;
    const std::vector<RewardModels::RewardType>& SupportedRewards() const override { return m_supportedRewards; }
    void SetSupportedRewards(std::vector<RewardModels::RewardType> rewards) override {
        m_supportedRewards = std::move(rewards);
    }
    int32_t PanelCount() const { return static_cast<int32_t>(m_panels.size()); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ticketReward", s.ticketReward);
        v("outOfBirdsPassiveReward", s.outOfBirdsPassiveReward);
        v("aimingLinePassiveReward", s.aimingLinePassiveReward);
        v("headerLabel", s.headerLabel);
        v("subHeaderLabel", s.subHeaderLabel);
        v("timeLabel", s.timeLabel);
        v("dustParticles", s.dustParticles);
        v("particleSystemTimeScaleOverrides", s.particleSystemTimeScaleOverrides);
    }

    Engine::Ref<Engine::GameObject> ticketReward;
    Engine::Ref<Engine::GameObject> outOfBirdsPassiveReward;
    Engine::Ref<Engine::GameObject> aimingLinePassiveReward;
    Engine::Ref<Engine::Widgets::Label> headerLabel;
    Engine::Ref<Engine::Widgets::Label> subHeaderLabel;
    Engine::Ref<Tezra::UI::Components::TimeLabelView> timeLabel;
    Engine::Ref<Engine::ParticleSystem> dustParticles;
    std::vector<Engine::Ref<Commons::Stagebind::Particles::ParticleSystemTimeScaleOverride>>
        particleSystemTimeScaleOverrides;

private:
    std::vector<RewardModels::RewardType> m_supportedRewards;
    std::vector<Engine::Ref<Engine::GameObject>> m_panels;
    std::shared_ptr<Tezra::UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    std::optional<Runtime::DateTime> m_seasonEnd;
    int32_t m_counter = 0;
    bool m_fastForward = false;
};

}  // namespace Brask::Tezra::Rewards::UI
