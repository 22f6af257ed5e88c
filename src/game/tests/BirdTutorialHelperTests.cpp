// The bird-tutorial leave handler and the swap-bird HUD controller.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/BirdTutorialHelpers.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/screens/HUDAnimator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IUICore.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::GameStates {
namespace {

using Code::System::GameState;

// Gives the leave handler a real event bus and a fake UI whose loading screen stays pending until
// a test settles it. State changes sent on the bus are collected in requests, so a test can tell
// whether the handler asked for one before, after or not at all.
class BirdTutorialLeaveTests : public ::testing::Test {
protected:
    void SetUp() override {
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& e) { requests.push_back(e); });
        info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
        // Creates the pending result behind the loading screen; each test then ends it with a
        // result or an exception.
        ui->loading.emplace();
    }
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<UI::Testing::FakeUICore> ui = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<Run::StartRunInfo> info = std::make_shared<StartEventRunInfo>();
    std::vector<GameStateChangeEventArgs> requests;
};

TEST_F(BirdTutorialLeaveTests, LeavingToTheMapWaitsForTheLoadingScreenAndReturnsFromTheTutorial) {
    BirdTutorialLeaveHandler handler(GameState::Menu, bus, ui);
    // The optional has a value when there is leaving work to wait for, so it is checked before the
    // task is used.
    std::optional<Runtime::Task<void>> leaving = handler.OnLeaveAsync(info);
    ASSERT_TRUE(leaving.has_value());
    ASSERT_EQ(ui->loadingScreens.size(), 1u);
    EXPECT_TRUE(ui->loadingScreens[0].async);
    EXPECT_EQ(ui->loadingScreens[0].chapter, info->ChapterSettings);
    EXPECT_FALSE(ui->loadingScreens[0].isArena);
    // Asking for the menu before the loading screen is up would change the state too early, so
    // nothing may have been sent yet.
    EXPECT_TRUE(requests.empty());
    ui->loading->SetResult();
    // No frames are stepped here: setting the result runs the rest of the leave at once.
    EXPECT_TRUE(leaving->IsCompleted());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameState::Menu);
    auto menu = std::dynamic_pointer_cast<const MenuStateInfo>(requests[0].StateInfo());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ReturnFromBirdTutorial);
    // Apart from the tutorial flag the info must stay neutral, or the menu would treat the return
    // like a finished level.
    EXPECT_EQ(menu->LevelNumber, 0);
    EXPECT_EQ(menu->EntryAction, ChapterScreenEntryAction::None);
    EXPECT_FALSE(menu->CompletedLevel);
    EXPECT_FALSE(menu->SkipCloudSync);
}

TEST_F(BirdTutorialLeaveTests, LeavingToTheStartScreenPassesItsStateInfoEvenNone) {
    BirdTutorialLeaveHandler handler(GameState::StartScreen, bus, ui);
    std::optional<Runtime::Task<void>> leaving = handler.OnLeaveAsync(info);
    ui->loading->SetResult();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameState::StartScreen);
    // No state info was given to the handler, and the request must carry that null on instead of a
    // menu info.
    EXPECT_EQ(requests[0].StateInfo(), nullptr);
}

TEST_F(BirdTutorialLeaveTests, ALoadingScreenErrorEndsTheLeaveWithNoStateChange) {
    BirdTutorialLeaveHandler handler(GameState::Menu, bus, ui);
    std::optional<Runtime::Task<void>> leaving = handler.OnLeaveAsync(info);
    // The error arrives through the awaited task. It ends up stored in the leave's own task rather
    // than thrown at this call.
    ui->loading->SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no loading screen")));
    ASSERT_TRUE(leaving->IsCompleted());
    EXPECT_TRUE(leaving->IsFaulted());
    EXPECT_NE(leaving->Exception(), nullptr);
    EXPECT_TRUE(requests.empty());
}

// Turns each animator call into a text entry, so that one list comparison checks both the calls
// and their order. The second flag of the hide methods is ignored, and a lock is written as its
// number.
struct FakeAnimator final : RunScreens::IHUDAnimator {
    void SetSwapBirdPanelHidden(bool hidden, bool) override { calls.push_back(hidden ? "hide swap" : "show swap"); }
    void SetPauseButtonHidden(bool hidden, bool) override { calls.push_back(hidden ? "hide pause" : "show pause"); }
    void LockAnimation(Lock lock) override { calls.push_back("lock " + std::to_string(static_cast<int>(lock))); }
    std::vector<std::string> calls;
};

TEST(SwapBirdHUDController, OnlyBattleRunsThatEnableTheSwapHaveTheControls) {
    struct Case {
        const char* name;
        bool eventRun;
        EventRunType type;
        std::optional<MetadataValue> swapBirdEnabled;
        bool initializes;
    };
    // Each row but "battle, swap on" breaks one condition: the run is no event, the type is wrong,
    // or the entry is missing, false or not a bool. A string "true" does not count as true.
    const Case cases[] = {
        {"saga", false, EventRunType::Battle, true, false},
        {"battle without the entry", true, EventRunType::Battle, std::nullopt, false},
        {"battle, swap off", true, EventRunType::Battle, false, false},
        {"battle, swap on", true, EventRunType::Battle, true, true},
        {"battle, entry of another kind", true, EventRunType::Battle, std::string("true"), false},
        {"score event, swap on", true, EventRunType::ScoreEvent, true, false},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Run::StartRunInfo> info;
        if (c.eventRun) {
            auto eventInfo = std::make_shared<StartEventRunInfo>();
            eventInfo->EventType = c.type;
            // The entry is left out when the case has none, which keeps "missing" apart from
            // "false".
            if (c.swapBirdEnabled) eventInfo->Metadata[SwapBirdHUDController::SWAP_BIRD_ENABLED] = *c.swapBirdEnabled;
            info = eventInfo;
        } else {
            info = std::make_shared<Run::StartRunInfo>();
        }
        // The null arguments are enough because only the decision is asked for, which rests on the
        // run info.
        SwapBirdHUDController controller(std::make_shared<EventManager>(), nullptr, nullptr, {}, nullptr, info);
        EXPECT_EQ(controller.ShouldInitialize(), c.initializes) << c.name;
        // End must also work on a controller that was never initialized.
        controller.End();
    }
}

TEST(SwapBirdHUDController, HidesAndLocksThePanelAtTheRightMoments) {
    auto bus = std::make_shared<EventManager>();
    auto animator = std::make_shared<FakeAnimator>();
    bool outOfCards = false;
    SwapBirdHUDController controller(
        bus, nullptr, nullptr, [&] { return outOfCards; }, animator, nullptr);
    controller.OnButtonPressed();
    controller.ResetLayout();
    controller.HideAndLockPanelOnSwapPress();
    controller.OnCardPanelStartedTweening();
    // Four calls give five entries, since the swap press both hides the panel and locks it.
    EXPECT_EQ(animator->calls,
              (std::vector<std::string>{"hide pause", "show pause", "hide swap", "lock 8192", "hide swap"}));
    animator->calls.clear();
    controller.RegisterHandlers();
    // With cards left, a shot must not touch the panel. The same event locks it once outOfCards is
    // true, so the question is asked anew at each shot.
    bus->Send(Run::FireSlingshotEventArgs{});
    EXPECT_TRUE(animator->calls.empty());
    outOfCards = true;
    bus->Send(Run::FireSlingshotEventArgs{});
    EXPECT_EQ(animator->calls, std::vector<std::string>{"lock 8192"});
    controller.RemoveHandlers();
    // A count of zero shows that each handler registered above was removed again.
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
