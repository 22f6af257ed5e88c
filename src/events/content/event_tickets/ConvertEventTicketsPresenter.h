#pragma once
// The conversion popup's presenter: shows the converted reward, ends its show task when the
// player closes the popup, then hands the reward out with the conversion's analytics context.
//
// Main thread only.

#include <functional>
#include <memory>

#include "events/content/event_tickets/ConvertEventTickets.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Events {
class IEventTicketAnalyticsLogger;
}

namespace Brask::Tezra::Events::EventTickets {

class IConvertEventTicketsView {
public:
    virtual ~IConvertEventTicketsView() = default;
    // The popup view's show.
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual void CreateRewardVisual(const Rewards::RewardPtr& reward) = 0;
    // Run by the close button once the popup has tweened out.
    virtual std::function<void()>& OnClose() = 0;
};

class ConvertEventTicketsPresenter final : public IConvertEventTicketsPresenter,
                                           public std::enable_shared_from_this<ConvertEventTicketsPresenter> {
public:
    // `reward` is the mapped conversion reward. Call Bind once the presenter is owned.
    ConvertEventTicketsPresenter(std::shared_ptr<IConvertEventTicketsView> view, Rewards::RewardPtr reward,
                                 GameServer::Common::Models::Rewards::RewardSource rewardSource,
                                 std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                 std::shared_ptr<IEventTicketAnalyticsLogger> logger);
    // Sets the view's close action to this presenter's Close (held weakly).
    void Bind();

    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> GiveOutRewardsAsync() override;
    // Ends the show task (once) and logs the popup's close.
    void Close();

private:
    std::shared_ptr<IConvertEventTicketsView> m_view;
    Rewards::RewardPtr m_reward;
    GameServer::Common::Models::Rewards::RewardSource m_rewardSource;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<IEventTicketAnalyticsLogger> m_logger;
    Runtime::TaskCompletionSource<bool> m_closed;
};

}  // namespace Brask::Tezra::Events::EventTickets
