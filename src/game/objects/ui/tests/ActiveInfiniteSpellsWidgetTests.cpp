#include <gtest/gtest.h>

#include <set>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/ui/ActiveInfiniteSpellsWidget.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/timed/TimedRewards.h"

namespace Brask::Tezra::Level {
namespace {

using Rewards::TimedRewardType;
using Rewards::Timed::InfiniteSpellController;

// Keeps a spell active until its name leaves the set, whatever time span was asked for. The times
// it returns are default values, so the clock never ends a spell here.
struct Timers final : Rewards::Timed::ITimedRewardController {
    std::set<std::string> active;
    void Activate(const TimedRewardType& type, Runtime::TimeSpan) override { active.insert(type.Value()); }
    void ResetTime(const TimedRewardType& type) override { active.erase(type.Value()); }
    bool IsActive(const TimedRewardType& type) override { return active.contains(type.Value()); }
    Runtime::TimeSpan GetTimeLeft(const TimedRewardType&) override { return {}; }
    Runtime::DateTime GetExpirationTime(const TimedRewardType&) override { return {}; }
    void SetRewardTime(const TimedRewardType&, Runtime::DateTime) override {}
};

struct SilentAnalytics final : Analytics::IAnalyticsLogger {
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string&, const Analytics::AnalyticsFields&) override {}
};

// The bare co_return is what makes this a coroutine: it ends without yielding, so a caller waiting
// on it has nothing to wait for.
Engine::Routine Nothing() { co_return; }

// Only the handout state and its end-of-handout tasks matter here.
struct HandoutState final : Rewards::IRewardSystem {
    bool inProgress = false;
    // Nothing in this class runs the tasks, so a test decides when and in which order the end of
    // the handout reaches the widget.
    std::vector<std::function<Runtime::Task<void>()>> endTasks;
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Rewards::RewardModels::RewardSource) override {}
    Engine::Routine EndHandoutFlow(Rewards::RewardModels::RewardSource) override { return Nothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return Nothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Rewards::RewardModels::RewardSource, Rewards::RewardCallbackData,
                                int32_t, Rewards::RewardSourceInfoPtr, bool) override {
        return Nothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Rewards::RewardModels::RewardSource,
                                         Rewards::RewardCallbackData, int32_t, Rewards::RewardSourceInfoPtr,
                                         bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return Nothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return Nothing(); }
    bool IsHandoutFlowInProgress() const override { return inProgress; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()> task) override {
        endTasks.push_back(std::move(task));
    }
    Engine::Routine CreateRepeatableFreeGachaReward() override { return Nothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return Nothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }
};

class ActiveInfiniteSpellsWidgetTest : public ::testing::Test {
protected:
    // Both services go in first and the row stays inactive while the component and its icons are
    // added, so the widget becomes active with m_spells already filled.
    ActiveInfiniteSpellsWidgetTest() {
        ::ServiceLocator<InfiniteSpellController>::SetService(spells);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(rewards);
        Engine::GameObject* row = Engine::GameObject::Create("Row");
        row->SetActive(false);
        widget = row->AddComponent<ActiveInfiniteSpellsWidget>();
        // Blizzard gets index 0 and AquilorCaller index 1; the tests' calls to Icon and ScaleOf
        // rely on this order.
        for (const char* spell : {"Blizzard", "AquilorCaller"}) {
            Engine::GameObject* icon = Engine::GameObject::Create(spell);
            icon->Transform()->SetParent(row->Transform());
            widget->m_spells.push_back(
                {spell, std::string("Icon_") + spell, icon->AddComponent<Engine::Widgets::Sprite>()});
        }
        row->SetActive(true);
    }
    // The locator's entries are static and outlive the fixture, so they are emptied lest the next
    // test find this one's services.
    ~ActiveInfiniteSpellsWidgetTest() override {
        ::ServiceLocator<InfiniteSpellController>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardSystem>::SetService(nullptr);
    }
    // Reads through the bare widget pointer, so it may be called only until the row is destroyed.
    Engine::Widgets::Sprite* Icon(size_t index) { return widget->m_spells[index].UISprite.Get(); }
    float ScaleOf(size_t index) { return Icon(index)->Transform()->LocalScale().x; }

    // Declared first, so it exists before the constructor body creates game objects and goes after
    // the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();
    // Built from `timers`, so it has to stay declared below it.
    std::shared_ptr<InfiniteSpellController> spells =
        std::make_shared<InfiniteSpellController>(timers, std::make_shared<SilentAnalytics>());
    std::shared_ptr<HandoutState> rewards = std::make_shared<HandoutState>();
    ActiveInfiniteSpellsWidget* widget = nullptr;
};

TEST_F(ActiveInfiniteSpellsWidgetTest, AnActivatedIconPopsToTheAppearScaleAndBackAndAnExpiredOneGoesWithinASecond) {
    loop.Step(0.016);
    EXPECT_FALSE(Icon(0)->GameObject()->ActiveSelf());

    spells->Activate("test", "Blizzard", 10);
    EXPECT_TRUE(Icon(0)->GameObject()->ActiveSelf());
    EXPECT_EQ(Icon(0)->SpriteName(), "Icon_Blizzard");
    EXPECT_FALSE(Icon(1)->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.0f);
    // The zero-length step runs a frame without adding time. Then 7 steps of 0.025 s make 0.175 s
    // to the peak, and 7 more bring the icon back to scale 1 at 0.35 s.
    loop.Step(0.0);
    for (int i = 0; i < 7; ++i) loop.Step(0.025);
    EXPECT_NEAR(ScaleOf(0), 1.7f, 0.01f) << "the peak at half the appear time";
    for (int i = 0; i < 7; ++i) loop.Step(0.025);
    EXPECT_NEAR(ScaleOf(0), 1.0f, 0.01f);

    // Emptying the set ends the spell without telling the widget, which has to notice by itself;
    // 11 steps of 0.1 s make 1.1 s, just over the second allowed.
    timers->active.clear();
    for (int i = 0; i < 11; ++i) loop.Step(0.1);
    EXPECT_FALSE(Icon(0)->GameObject()->ActiveSelf()) << "expired a second ago";
}

TEST_F(ActiveInfiniteSpellsWidgetTest, ActivationsDuringAHandoutPopInTheirOrderWhenItEndsAndAGoneWidgetDoesNothing) {
    loop.Step(0.016);
    rewards->inProgress = true;
    // The icon at index 1 is activated before the one at index 0, so the test can tell activation
    // order from list order.
    spells->Activate("test", "AquilorCaller", 10);
    spells->Activate("test", "Blizzard", 10);
    ASSERT_EQ(rewards->endTasks.size(), 2u);
    EXPECT_FALSE(Icon(0)->GameObject()->ActiveSelf()) << "nothing shows before the handout ends";
    EXPECT_FALSE(Icon(1)->GameObject()->ActiveSelf());

    rewards->inProgress = false;
    EXPECT_TRUE(rewards->endTasks[0]().IsCompleted());
    EXPECT_TRUE(Icon(1)->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f) << "the first activated pops first";
    // The first task leaves icon 0 at full scale; its own task then sets it to 0 to begin its pop.
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
    EXPECT_TRUE(rewards->endTasks[1]().IsCompleted());
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.0f);

    // The flag is still false, so this activation registers no task; the one after the flag is set
    // adds the third.
    spells->Activate("test", "Blizzard", 10);
    rewards->inProgress = true;
    spells->Activate("test", "Blizzard", 10);
    // The step lets the destruction take effect before the last task runs; that task must still
    // complete with its widget gone.
    Engine::Object::Destroy(widget->GameObject());
    loop.Step(0.016);
    ASSERT_EQ(rewards->endTasks.size(), 3u);
    EXPECT_TRUE(rewards->endTasks[2]().IsCompleted());
}

}  // namespace
}  // namespace Brask::Tezra::Level
