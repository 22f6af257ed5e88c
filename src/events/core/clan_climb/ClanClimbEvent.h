#pragma once
// The clan climb as a live event of the Tower of Fortune: it runs while the clan climb runs,
// names no tower configuration, shows the clan-climb widget in the tower's intro popup and gives
// the floors of a visit as one floors reward on leaving the tower.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "tower_of_fortune/live_events/LiveEvents.h"

namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbProvider;
class ClanClimbWidgetFactory;
class ClanClimbWidgetPresenter;

class ClanClimbEvent final : public RezidEdUrereru::LiveEvents::ILiveEvent,
                             public RezidEdUrereru::LiveEvents::ILiveEventRewardsProvider {
public:
    using Interfaces =
        std::tuple<RezidEdUrereru::LiveEvents::ILiveEvent, RezidEdUrereru::LiveEvents::ILiveEventRewardsProvider>;
    using Dependencies =
        std::tuple<std::shared_ptr<ClanClimbProvider>, std::shared_ptr<Rewards::IRewardFactoryProvider>,
                   std::shared_ptr<ClanClimbWidgetFactory>>;

    // ArgumentNullException for a missing service.
    ClanClimbEvent(std::shared_ptr<ClanClimbProvider> provider,
                   std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                   std::shared_ptr<ClanClimbWidgetFactory> widgetFactory);

    std::string GetDataDrivenToFConfig() override { return {}; }
    bool IsRunningNotInGrace() override;
    bool IsRunning() override;
    // An intro popup without the widget is logged and left as it is.
    void ShowIntroContent(Engine::GameObject& introPopup,
                          std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) override;
    // One floors reward of the floors, also for none.
    Rewards::RewardList GetRewardsOnExit(int32_t floorsClimbed) override;

private:
    std::shared_ptr<ClanClimbProvider> m_provider;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
    std::shared_ptr<ClanClimbWidgetFactory> m_widgetFactory;
    // The widget of the last intro popup, kept while its countdown runs.
    std::shared_ptr<ClanClimbWidgetPresenter> m_introWidget;
};

}  // namespace Brask::Tezra::Events::ClanClimb
