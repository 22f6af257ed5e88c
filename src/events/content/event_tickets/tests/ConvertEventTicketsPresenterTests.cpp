/*
 * Tests the presenter alone, against a view, a logger and a reward system that record what they
 * are asked to do. ConvertEventTicketsTestsWorld wires a fresh set for each test and binds the
 * presenter; the test then acts as the player by calling the view's onClose. The fakes finish at
 * once, so results are checked straight after each call.
 */
#include "events/content/event_tickets/ConvertEventTicketsPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/core/analytics/EventTicketAnalyticsLogger.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::EventTickets {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

class ConvertEventTicketsTestsView final : public IConvertEventTicketsView {
public:
    Runtime::Task<void> ShowAsync() override {
        ++shows;
        // Completed at once, which must not end the presenter's show task: that one waits for the
        // close.
        return Runtime::CompletedTask();
    }
    void CreateRewardVisual(const Rewards::RewardPtr& reward) override { visuals.push_back(reward); }
    std::function<void()>& OnClose() override { return onClose; }
    int shows = 0;
    std::vector<Rewards::RewardPtr> visuals;
    std::function<void()> onClose;
};

// All four calls go into one list, so a test can compare the order of popup and context entries.
class ConvertEventTicketsTestsLogger final : public IEventTicketAnalyticsLogger {
public:
    void LogPopupShown() override { calls.push_back("shown"); }
    void LogPopupClosed() override { calls.push_back("closed"); }
    void EnterContext() override { calls.push_back("enter"); }
    void LeaveContext() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

struct ConvertEventTicketsTestsWorld {
    // Members are initialized in declaration order before this body runs. The presenter is
    // declared last because it is built from the others.
    ConvertEventTicketsTestsWorld() { presenter->Bind(); }
    std::shared_ptr<ConvertEventTicketsTestsView> view = std::make_shared<ConvertEventTicketsTestsView>();
    std::shared_ptr<Currency::ScreenTesting::RecordingRewardSystem> system =
        std::make_shared<Currency::ScreenTesting::RecordingRewardSystem>();
    std::shared_ptr<ConvertEventTicketsTestsLogger> logger = std::make_shared<ConvertEventTicketsTestsLogger>();
    Rewards::RewardPtr reward =
        std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, 100, "name", "description", "art");
    std::shared_ptr<ConvertEventTicketsPresenter> presenter =
        std::make_shared<ConvertEventTicketsPresenter>(view, reward, RewardSource::JetpackRun, system, logger);
};

TEST(ConvertEventTicketsPresenter, ShowsTheRewardEndsOnCloseAndHandsItOutInTheConversionContext) {
    ConvertEventTicketsTestsWorld world;
    Runtime::Task<void> shown = world.presenter->ShowAsync();
    // Can be checked without waiting, as ShowAsync has already run up to its wait for the close.
    ASSERT_EQ(world.view->visuals.size(), 1u);
    EXPECT_EQ(world.view->visuals[0], world.reward);
    EXPECT_EQ(world.view->shows, 1);
    EXPECT_FALSE(shown.IsCompleted()) << "open until the player closes it";

    // Put there by Bind; calling an empty function would throw instead of giving a clear failure.
    ASSERT_TRUE(world.view->onClose);
    world.view->onClose();
    world.view->onClose();  // a second close changes nothing
    EXPECT_TRUE(shown.IsCompleted());

    Runtime::Task<void> handed = world.presenter->GiveOutRewardsAsync();
    ASSERT_TRUE(handed.IsCompleted());
    // A faulted task also counts as completed, so Wait is needed to bring out an error of the
    // hand-out.
    handed.Wait();
    ASSERT_EQ(world.system->handouts.size(), 1u);
    EXPECT_EQ(world.system->handouts[0].rewards, Rewards::RewardList{world.reward});
    EXPECT_EQ(world.system->handouts[0].source, RewardSource::JetpackRun);
    EXPECT_EQ(world.system->handouts[0].renderQueue, -1);
    EXPECT_TRUE(world.system->handouts[0].registers);
    // A single closed entry for two closes, and it comes before enter: the popup's log is finished
    // when the hand-out's context begins.
    EXPECT_EQ(world.logger->calls, (std::vector<std::string>{"shown", "closed", "enter", "leave"}));
}

TEST(ConvertEventTicketsPresenter, AFailedHandOutLeavesTheContextAndFailsTheTask) {
    ConvertEventTicketsTestsWorld world;
    world.system->fail = true;
    // No popup is shown first, as the hand-out works without ShowAsync; the log therefore holds
    // the context calls alone.
    Runtime::Task<void> handed = world.presenter->GiveOutRewardsAsync();
    ASSERT_TRUE(handed.IsCompleted());
    EXPECT_TRUE(handed.IsFaulted());
    EXPECT_ANY_THROW(handed.Wait());
    // The leave entry shows that the context was left despite the error; without the catch in
    // GiveOutRewardsAsync the list would stop at enter.
    EXPECT_EQ(world.logger->calls, (std::vector<std::string>{"enter", "leave"}));
}

}  // namespace
}  // namespace Brask::Tezra::Events::EventTickets
