#include "events/tower_climb/views/reward/PowerGrindRewardPresenter.h"

#include <utility>

#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

PowerGrindRewardPresenter::PowerGrindRewardPresenter(Engine::Ref<IPowerGrindRewardView> view,
                                                     Rewards::RewardList rewards,
                                                     std::shared_ptr<IPowerGrindRewardArt> rewardArt)
    : m_view(std::move(view)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()),
      m_rewards(std::move(rewards)),
      m_rewardArt(std::move(rewardArt)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    m_view->SetOnClose([completion = m_taskCompletionSource] { completion->TrySetResult(true); });
}

Runtime::Task<bool> PowerGrindRewardPresenter::ShowAsync() {
    if (!m_rewardArt) m_rewardArt = PowerGrindRewardArt::FromServiceLocator();
    for (const Rewards::RewardPtr& reward : m_rewards) {
        if (!reward) continue;
        Rewards::Screens::RewardContainer* container = m_rewardArt->CreateContainer(
            reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndShrinkingSideNumberFurtherAwayThick,
            m_view->RenderQueue());
        if (container != nullptr) m_view->AddReward(container);
    }
    Runtime::Forget(m_view->ShowAsync());
    return m_taskCompletionSource->Task();
}

PowerGrindRewardPresenterFactory::PowerGrindRewardPresenterFactory(
    std::shared_ptr<::Brask::Tezra::UI::IPopupStack> popupStack, std::shared_ptr<IPowerGrindRewardArt> rewardArt)
    : m_popupStack(popupStack ? std::move(popupStack) : std::make_shared<::Brask::Tezra::UI::LazyPopupStackAdapter>()),
      m_rewardArt(std::move(rewardArt)) {}

std::shared_ptr<PowerGrindRewardPresenter> PowerGrindRewardPresenterFactory::Create(Rewards::RewardList rewards) {
    PowerGrindRewardView* view = m_popupStack->CreateAndInit<PowerGrindRewardView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The tower climb's reward popup could not be made.");
    return std::make_shared<PowerGrindRewardPresenter>(Engine::Ref<IPowerGrindRewardView>(view), std::move(rewards),
                                                       m_rewardArt);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
