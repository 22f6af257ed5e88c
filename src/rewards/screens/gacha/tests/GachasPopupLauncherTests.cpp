/*
 * Drives the popup launcher against two fakes: a controller whose free chest query can be made to
 * throw, and a food check that stays unfinished until the test completes it. Each launch starts
 * one food check, and its operation finishes only after that check does. Holding the checks open
 * lets the tests choose the completion order and look at the operations in between. The fixture
 * clears the UI core, and each test announces the error text it expects before it launches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Gacha::UI {
namespace {

class Controller final : public IGachaShopController {
public:
    bool throws = false;
    bool DailyGachaAvailable() const override { return false; }
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() override { return m_changed; }
    void CheckIfDailyGachaIsAvailable() override {}
    Runtime::TimeSpan GetTimeUntilNextGacha() const override { return {}; }
    void CollectDailyGacha() override {}
    bool HasUnclaimedFreeGacha() const override {
        if (throws) throw std::runtime_error("the free chest time is unreadable");
        return false;
    }
    bool IsRepeatableGachaRewardsEnabled() const override { return false; }
    int32_t GetMaxRepeatableGachaRewardCount() const override { return 0; }
    int32_t GetRemainingRepeatableGachaCount() const override { return 0; }
    void SetRemainingRepeatableGachaCount(int32_t) override {}
    Runtime::Task<void> CacheFoodDropInGacha(GachaType, GachaRewardSource) override { return Runtime::CompletedTask(); }
    Rewards::RewardPtr FoodDrop() const override { return nullptr; }
    void ClearFoodDrop() override {}

private:
    Runtime::Event<> m_changed;
};

class FoodCheck final : public Hatchling::IHatchlingAdapter {
public:
    std::vector<std::pair<bool, bool>> checks;
    std::vector<Runtime::TaskCompletionSource<bool>> pending;
    void ClaimFoodsAsync(std::vector<Runtime::Guid>, std::function<void(bool)>) override {}
    void ClaimFoodAsync(Runtime::Guid, std::function<void(bool)>) override {}
    Runtime::Task<void> CheckDailyFoodAsync(bool showConnectingPopup, bool overrideDateCheck) override {
        checks.emplace_back(showConnectingPopup, overrideDateCheck);
        // Grows in step with `checks`, so pending[i] completes the call whose arguments are in
        // checks[i].
        pending.emplace_back();
        return Wait(pending.back().Task());
    }

private:
    // Turns the bool task into a void one and drops the result. The by-value parameter lives in
    // the coroutine frame, so it stays valid while the wait is suspended.
    static Runtime::Task<void> Wait(Runtime::Task<bool> done) { co_await done; }
};

class GachasPopupLauncherTest : public EngineTests::EngineTest {
protected:
    // Runs after the members below are built but before the test body, so the launcher is
    // constructed first and every Launch sees no UI core.
    GachasPopupLauncherTest() { ::ServiceLocator<Tezra::UI::IUICore>::SetService(nullptr); }

    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<FoodCheck> hatchling = std::make_shared<FoodCheck>();
    // Declared last because it is initialised from the two fakes above.
    GachasPopupLauncher launcher{controller, hatchling};
};

TEST_F(GachasPopupLauncherTest, TheFoodCheckShowsTheConnectingPopupAndEachLaunchFinishesItsOwnOperation) {
    TestSupport::ExpectLoggedErrors noStack("no popup stack");
    auto first = std::make_shared<Tezra::UI::AsyncOperation>();
    auto second = std::make_shared<Tezra::UI::AsyncOperation>();
    launcher.Launch(first, nullptr);
    launcher.Launch(second, nullptr);
    // An ASSERT, since the indexing below is out of range if a launch started no check.
    ASSERT_EQ(hatchling->checks.size(), 2u);
    EXPECT_EQ(hatchling->checks[0], std::make_pair(true, false));
    EXPECT_FALSE(first->HasFinished());
    // Completes the later launch first: finishing pending[1] must leave `first` open, which would
    // fail if the launcher kept one operation for all launches.
    hatchling->pending[1].SetResult(true);
    EXPECT_TRUE(second->HasFinished());
    EXPECT_FALSE(first->HasFinished());
    hatchling->pending[0].SetResult(true);
    EXPECT_TRUE(first->HasFinished());
}

TEST_F(GachasPopupLauncherTest, AFailingLaunchIsLoggedAndFinishesItsCallersOperation) {
    TestSupport::ExpectLoggedErrors failed("the free chest time is unreadable");
    controller->throws = true;
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    launcher.Launch(operation, nullptr);
    hatchling->pending.at(0).SetResult(true);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[GachasPopupLauncher] The gacha shop failed"));
}

}  // namespace
}  // namespace Brask::Tezra::Gacha::UI
