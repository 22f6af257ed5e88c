/*
 * Runs one conversion from showing the popup to handing out the reward. ShowAsync puts the reward
 * on the view, starts the view's show without awaiting it and then waits on m_closed, which Close
 * completes when the view runs the action set by Bind. GiveOutRewardsAsync is a separate step for
 * the caller, made once the show task has ended.
 */
#include "events/content/event_tickets/ConvertEventTicketsPresenter.h"

#include <exception>
#include <utility>

#include "events/core/analytics/EventTicketAnalyticsLogger.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::EventTickets {

ConvertEventTicketsPresenter::ConvertEventTicketsPresenter(
    std::shared_ptr<IConvertEventTicketsView> view, Rewards::RewardPtr reward,
    GameServer::Common::Models::Rewards::RewardSource rewardSource,
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem, std::shared_ptr<IEventTicketAnalyticsLogger> logger)
    : m_view(std::move(view)),
      m_reward(std::move(reward)),
      m_rewardSource(rewardSource),
      m_rewardSystem(std::move(rewardSystem)),
      m_logger(std::move(logger)) {}

void ConvertEventTicketsPresenter::Bind() {
    // A strong capture would let the view's action keep the presenter alive. weak_from_this is
    // empty until a shared_ptr owns the object, so this cannot move into the constructor.
    std::weak_ptr<ConvertEventTicketsPresenter> weak = weak_from_this();
    m_view->OnClose() = [weak] {
        if (std::shared_ptr<ConvertEventTicketsPresenter> presenter = weak.lock()) presenter->Close();
    };
}

Runtime::Task<void> ConvertEventTicketsPresenter::ShowAsync() {
    // Alive until the popup has closed.
    std::shared_ptr<ConvertEventTicketsPresenter> self = shared_from_this();
    m_view->CreateRewardVisual(m_reward);
    Runtime::Forget(m_view->ShowAsync());
    if (m_logger) m_logger->LogPopupShown();
    co_await self->m_closed.Task();
}

void ConvertEventTicketsPresenter::Close() {
    if (m_closed.Task().IsCompleted()) return;
    // Logged before the show task ends: its waiter goes on to the hand-out at once.
    if (m_logger) m_logger->LogPopupClosed();
    m_closed.TrySetResult(true);
}

Runtime::Task<void> ConvertEventTicketsPresenter::GiveOutRewardsAsync() {
    std::shared_ptr<ConvertEventTicketsPresenter> self = shared_from_this();
    if (m_logger) m_logger->EnterContext();
    std::exception_ptr failure;
    Rewards::RewardList rewards;
    rewards.push_back(m_reward);
    try {
        Runtime::Task<void> handout = m_rewardSystem->GiveRewardsAsync(
            std::move(rewards), m_rewardSource, Rewards::RewardCallbackData{}, -1, nullptr, true);
        co_await handout;
    } catch (...) {
        // Held back so that LeaveContext runs after a failure as well as after a success; the
        // rethrow below then faults this task with the same error.
        failure = std::current_exception();
    }
    if (self->m_logger) self->m_logger->LeaveContext();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Brask::Tezra::Events::EventTickets
