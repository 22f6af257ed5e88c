#pragma once
// The tower-climb reward popup's presenter and its factory. Showing fills the popup with the
// rewards in order and shows it; the task completes with true once the popup has closed, and
// ends cancelled when the popup is destroyed without closing.
//
// Main thread only; a presenter and its popup live for one showing.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/tower_climb/views/reward/IPowerGrindRewardView.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

class PowerGrindRewardPresenter {
public:
    // ArgumentNullException without a view. No art: the service locator's, asked at ShowAsync.
    PowerGrindRewardPresenter(Engine::Ref<IPowerGrindRewardView> view, Rewards::RewardList rewards,
                              std::shared_ptr<IPowerGrindRewardArt> rewardArt = nullptr);

    Runtime::Task<bool> ShowAsync();

private:
    Engine::Ref<IPowerGrindRewardView> m_view;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    Rewards::RewardList m_rewards;
    std::shared_ptr<IPowerGrindRewardArt> m_rewardArt;
};

class PowerGrindRewardPresenterFactory {
public:
    // No stack: one over the UI core's full-screen popup stack, taken at each Create.
    explicit PowerGrindRewardPresenterFactory(std::shared_ptr<::Brask::Tezra::UI::IPopupStack> popupStack = nullptr,
                                              std::shared_ptr<IPowerGrindRewardArt> rewardArt = nullptr);

    // The popup is created and initialised but not shown. InvalidOperationException when it
    // cannot be made.
    std::shared_ptr<PowerGrindRewardPresenter> Create(Rewards::RewardList rewards);

private:
    std::shared_ptr<::Brask::Tezra::UI::IPopupStack> m_popupStack;
    std::shared_ptr<IPowerGrindRewardArt> m_rewardArt;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
