/*
 * Turns one popup showing into a single awaitable result. The factory gets a view from the popup
 * stack and hands it to a presenter, whose constructor hooks a close report into the view's
 * OnClose. ShowAsync fills the view, starts it and returns the task that the report settles. The
 * report shares the completion source with the presenter, so the result still arrives if the
 * presenter is released first.
 */
#include "events/tower_climb/views/reward/PowerGrindRewardPresenter.h"

#include <utility>

#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

namespace {

// The close report the popup holds: it completes the presenter's task with true. When the popup
// lets go of it without having closed (the popup was destroyed), the task ends cancelled at the
// next frame, so that nobody resumes inside the popup's teardown.
class PowerGrindRewardCloseReport {
public:
    explicit PowerGrindRewardCloseReport(std::shared_ptr<Runtime::TaskCompletionSource<bool>> completion)
        : m_completion(std::move(completion)) {}
    // Not copyable, because the destructor settles the task: a copy that went away early would
    // cancel a showing still on screen.
    PowerGrindRewardCloseReport(const PowerGrindRewardCloseReport&) = delete;
    PowerGrindRewardCloseReport& operator=(const PowerGrindRewardCloseReport&) = delete;
    ~PowerGrindRewardCloseReport() {
        if (m_completion->Task().IsCompleted()) return;
        // The lambda takes its own share of the completion, since the report is gone by the time
        // it runs.
        Runtime::MainThreadDispatcher::Post([completion = m_completion] { completion->TrySetCanceled(); });
    }

    void Closed() const { m_completion->TrySetResult(true); }

private:
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_completion;
};

}  // namespace

PowerGrindRewardPresenter::PowerGrindRewardPresenter(Engine::Ref<IPowerGrindRewardView> view,
                                                     Rewards::RewardList rewards,
                                                     std::shared_ptr<IPowerGrindRewardArt> rewardArt)
    : m_view(std::move(view)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()),
      m_rewards(std::move(rewards)),
      m_rewardArt(std::move(rewardArt)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    // A std::function must be copyable, so the report sits behind a shared_ptr; its destructor
    // runs only when the last copy of the callback is dropped.
    m_view->SetOnClose(
        [report = std::make_shared<PowerGrindRewardCloseReport>(m_taskCompletionSource)] { report->Closed(); });
}

Runtime::Task<bool> PowerGrindRewardPresenter::ShowAsync() {
    if (!m_rewardArt) m_rewardArt = PowerGrindRewardArt::FromServiceLocator();
    for (const Rewards::RewardPtr& reward : m_rewards) {
        // Empty rewards, and below those for which no container is made, are skipped so that the
        // rest still show.
        if (!reward) continue;
        Rewards::Screens::RewardContainer* container = m_rewardArt->CreateContainer(
            reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndShrinkingSideNumberFurtherAwayThick,
            m_view->RenderQueue());
        if (container != nullptr) m_view->AddReward(container);
    }
    // The show's own task only tells that the popup is up, so it is not awaited; the caller gets
    // the one that ends with the close.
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
    // A null m_rewardArt is passed on as it is, and the presenter looks it up when shown.
    return std::make_shared<PowerGrindRewardPresenter>(Engine::Ref<IPowerGrindRewardView>(view), std::move(rewards),
                                                       m_rewardArt);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
