/*
 * Checks two small pieces of the subscription shop: the handler that gives out a letter's rewards
 * and then claims them, and the badge view that switches its icons by reward kind. In the first
 * test the reward system leaves its task open, so the test chooses when and how the hand-out ends
 * and can look at the claims in between. The badge is built from a JSON template and inspected
 * directly, without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/content/Templates.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/shop/SubscriptionAvailableBadge.h"
#include "store/shop/SubscriptionCollectHandler.h"

namespace Brask::Tezra::Shops::Gems::Subscription {
namespace {

using Rewards::RewardModels::RewardSource;

Engine::Routine Nothing() { co_return; }

// Each hand-out waits on `handout` until the test ends it.
class PendingRewardSystem final : public Rewards::IRewardSystem {
public:
    struct Handout {
        // The number of rewards is kept, not the rewards themselves, which lets the test below
        // pass a list of two default-made entries.
        size_t rewards;
        RewardSource source;
        int32_t renderQueue;
        bool registers;
    };
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return Nothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return Nothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return Nothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool shouldRegisterRewards) override {
        handouts.push_back({rewards.size(), source, renderQueue, shouldRegisterRewards});
        // A new source for each hand-out, since a source can be finished once. `handout` points at
        // the latest, so a test has to keep its own copy to end an earlier one after another has
        // begun.
        handout = std::make_shared<Runtime::TaskCompletionSource<void>>();
        return handout->Task();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return Nothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return Nothing(); }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return Nothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return Nothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }

    std::vector<Handout> handouts;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> handout;
};

// Answers as an active subscription with a reward waiting, so nothing here gives the handler a
// reason to hold back its claim. Repeated claims of one id are kept as separate entries.
class ClaimRecorder final : public Player::Ports::ISubscriptionController {
public:
    bool IsAnySubscriptionActive() override { return true; }
    bool IsSubscriptionActive(const std::string&) override { return true; }
    void BuySubscription(const std::string&) override {}
    int32_t SubscriptionLengthInDays(const std::string&) override { return 30; }
    bool IsDailyRewardAvailable(const std::string&) override { return true; }
    bool ClaimReward(const std::string& productId) override {
        claimed.push_back(productId);
        return true;
    }
    int32_t DaysLeftOfSubscription(const std::string&) override { return 30; }
    Runtime::DateTime GetNextResetTime() override { return {}; }
    bool ShouldHideSubscription(const std::string&) override { return false; }
    std::vector<std::string> claimed;
};

TEST(SubscriptionCollectHandlerTest, TheClaimFollowsTheFinishedHandoutAndAFailedHandoutClaimsNothing) {
    auto rewards = std::make_shared<PendingRewardSystem>();
    auto subscriptions = std::make_shared<ClaimRecorder>();
    SubscriptionCollectHandler handler(rewards, subscriptions);
    const std::string letter = "com.brask.quon.gemletter.999";

    // Handle runs as far as the open hand-out before it returns, so the record can be checked
    // without a loop.
    Runtime::Task<void> collected = handler.Handle(letter, Rewards::RewardList(2));
    ASSERT_EQ(rewards->handouts.size(), 1u);
    EXPECT_EQ(rewards->handouts[0].rewards, 2u);
    EXPECT_EQ(rewards->handouts[0].source, RewardSource::DailyShopReward);
    EXPECT_EQ(rewards->handouts[0].renderQueue, 4700);
    EXPECT_TRUE(rewards->handouts[0].registers);
    EXPECT_TRUE(subscriptions->claimed.empty()) << "nothing is claimed while the rewards are being handed out";
    // Finishing the source resumes the handler within this call, and the claim is made before
    // SetResult returns.
    rewards->handout->SetResult();
    EXPECT_TRUE(collected.IsCompletedSuccessfully());
    EXPECT_EQ(subscriptions->claimed, std::vector<std::string>{letter});

    // The empty list still has to reach GiveRewardsAsync: that call puts a fresh source in
    // `handout`, and the exception below must go to it, not to the first one, which is finished.
    Runtime::Task<void> failed = handler.Handle(letter, {});
    rewards->handout->SetException(std::make_exception_ptr(std::runtime_error("handout failed")));
    // The failure of the hand-out is passed on to the handler's caller instead of being swallowed.
    EXPECT_TRUE(failed.IsFaulted() && failed.Exception() != nullptr);
    EXPECT_EQ(subscriptions->claimed.size(), 1u) << "the failed handout made no claim";
}

TEST(SubscriptionAvailableBadgeTest, TheBadgeShowsTheIconOfItsRewardKindOnly) {
    Engine::EngineLoop loop;
    // Comes before the template is read, because the template names the view's type by text.
    RegisterSubscriptionBadgeComponents();
    // Each field holds the name of a child object, so the names in "fields" and "children" have to
    // match.
    Engine::GameObject* root = Engine::Templates::InstantiateText(R"({
        "name": "Badge root",
        "components": [{"type": "Shops.Gems.Subscription.SubscriptionAvailableBadgeView", "fields": {
            "m_badge": "Badge", "m_gemIcon": "Gem", "m_rainbowFeatherIcon": "Feather"}}],
        "children": [{"name": "Badge"}, {"name": "Gem"}, {"name": "Feather"}]
    })",
                                                                  "badge");
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<SubscriptionAvailableBadgeView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_badge && view->m_gemIcon && view->m_rainbowFeatherIcon);

    // Hidden first, so that Show has a change to make whatever state the template left.
    view->Hide();
    EXPECT_FALSE(view->m_badge->ActiveSelf());
    view->Show();
    EXPECT_TRUE(view->m_badge->ActiveSelf());

    struct Case {
        BadgeRewardType type;
        bool gem, feather;
    };
    // The order of the rows matters because one view takes them in turn. Row two has to turn the
    // gem off again; row three, with a value that lights neither icon, has to turn the feather
    // off; row four shows that the gem comes back after that.
    const Case cases[] = {{BadgeRewardType::HardCurrency, true, false},
                          {BadgeRewardType::RainbowFeathers, false, true},
                          {static_cast<BadgeRewardType>(5), false, false},
                          {BadgeRewardType::HardCurrency, true, false}};
    for (const Case& c : cases) {
        view->SetRewardType(c.type);
        EXPECT_EQ(view->m_gemIcon->ActiveSelf(), c.gem) << static_cast<int>(c.type);
        EXPECT_EQ(view->m_rainbowFeatherIcon->ActiveSelf(), c.feather) << static_cast<int>(c.type);
    }
    EXPECT_TRUE(view->m_badge->ActiveSelf()) << "the reward kind leaves the badge as it is";
}

}  // namespace
}  // namespace Brask::Tezra::Shops::Gems::Subscription
