/*
 * Runs one reward step in two stages: Initialize fills the caption and binds a fresh widget, then
 * Visualize plays the count and waits for SetFastForward(true). Initialize must come first, as
 * Visualize only uses the reward and widget it left behind.
 */
#include "events/core/clan_climb/TOFFloorRewardVisualization.h"

#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::ClanClimb::Reward {

void TOFFloorRewardVisualization::Initialize(::Brask::Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                             int32_t) {
    m_fastForward = false;
    // A reward of another type gives null here; caption and count then use 0.
    m_reward = std::dynamic_pointer_cast<::Brask::Tezra::Events::TOFFloorReward>(reward);
    if (textTweenIn) textTweenIn->PlayForward();
    if (receivedText)
        receivedText->SetText(Runtime::Format(Engine::Widgets::Localization::Get(SUB_HEADER_LOCA_KEY, true),
                                              m_reward ? m_reward->Amount() : 0));
    InitializeWidget();
}

void TOFFloorRewardVisualization::InitializeWidget() {
    // Cleared first so that an early return cannot leave the widget of a former reward to be
    // animated.
    m_widget = nullptr;
    std::shared_ptr<ClanClimbWidgetFactory> factory = ::ServiceLocator<ClanClimbWidgetFactory>::Service();
    if (!factory || !widgetView) return;
    m_widget = factory->Create(widgetView.Get());
    m_widget->Initialize();
}

Engine::Routine TOFFloorRewardVisualization::Visualize() {
    co_yield nullptr;
    if (m_widget) co_yield m_widget->Animate(m_reward ? m_reward->Amount() : 0);
    co_yield WaitForTap();
}

Engine::Routine TOFFloorRewardVisualization::WaitForTap() {
    // A true left over from the counting would end the loop at once, so the flag is cleared here,
    // not only in Initialize.
    m_fastForward = false;
    while (!m_fastForward) co_yield nullptr;
}

void RegisterTOFFloorRewardSceneComponents() {
    Engine::ComponentRegistry::Register<TOFFloorRewardVisualization>("Events.TOFFloorRewardVisualization");
    // The step's template holds the clan-climb widget (registering again does nothing).
    RegisterClanClimbWidgetSceneComponents();
}

}  // namespace Brask::Tezra::Events::ClanClimb::Reward
