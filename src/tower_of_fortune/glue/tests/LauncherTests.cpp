/*
 * Drives the startup action that opens the tower, the launcher that shows it and the condition of
 * the save-state action, each built from a Services struct filled with fakes or lambdas. The fake
 * controller decides whether the tower is playable; the open action then either has the advisor
 * give the reason or passes an AsyncOperation to the fake launcher. That launcher's task stays
 * open until a test completes it, which keeps "launched" and "finished" apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using StartupActions::OpenRezidEdUrereruStartupAction;

class LauncherTestsFakeController final : public IRezidEdUrereruController {
public:
    bool HasFreeEntryAvailable() override { return true; }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool IsFeaturePlayable() override { return playable; }
    bool IsFeaturePlayable(std::string& reason) override {
        // Written only when the tower is closed. The same text must come back as the advisor's
        // line, which proves that the reason is passed on unchanged.
        if (!playable) reason = "closed for now";
        return playable;
    }
    bool IsFeatureAvailable(std::string&) override { return true; }
    bool playable = true;
};

class FakeLauncher final : public IRezidEdUrereruLauncher {
public:
    Runtime::Task<void> LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        // Kept so that a test can check that the operation is still unfinished after the routine
        // has ended.
        last = operation;
        return done.Task();
    }
    int launches = 0;
    std::shared_ptr<Tezra::UI::AsyncOperation> last;
    Runtime::TaskCompletionSource<void> done;
};

struct Said {
    std::string text;
    float period;
};

struct OpenFixture {
    std::shared_ptr<LauncherTestsFakeController> controller = std::make_shared<LauncherTestsFakeController>();
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::vector<Said> said;

    // The lambda captures this, so the fixture has to outlive the action; the tests declare it
    // first for that reason.
    OpenRezidEdUrereruStartupAction::Services Services() {
        return {controller, launcher, [this](const std::string& text, float period) {
                    said.push_back({text, period});
                }};
    }
};

TEST(OpenRezidEdUrereruStartupActionTests, AppliesOnlyWhenTheStartScreenWasEnteredToOpenTheTower) {
    OpenFixture fixture;
    OpenRezidEdUrereruStartupAction action(fixture.Services());
    // StartupParams has not been set yet, so the condition has to answer false here instead of
    // reading through it.
    EXPECT_FALSE(action.ConditionPassed());
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    for (auto [entry, applies] : {std::pair{StartScreen::StartScreenEntryAction::OpenRezidEdUrereru, true},
                                  std::pair{StartScreen::StartScreenEntryAction::None, false}}) {
        action.StartupParams->StartScreenStateInfo =
            std::make_shared<StartScreen::StartScreenStateInfo>(entry, false, 0, false, Runtime::Guid(), false);
        EXPECT_EQ(action.ConditionPassed(), applies);
    }
}

// A closed tower must not leave its caller waiting: the operation comes back already finished,
// nothing is launched and one line is spoken with a period of 2.
TEST(OpenRezidEdUrereruStartupActionTests, ClosedTowerHasTheAdvisorSayWhyForTwoSecondsAndEnds) {
    OpenFixture fixture;
    fixture.controller->playable = false;
    OpenRezidEdUrereruStartupAction action(fixture.Services());
    std::shared_ptr<Tezra::UI::AsyncOperation> operation = action.OpenToF();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(fixture.launcher->launches, 0);
    ASSERT_EQ(fixture.said.size(), 1u);
    EXPECT_EQ(fixture.said[0].text, "closed for now");
    EXPECT_FLOAT_EQ(fixture.said[0].period, 2.0f);
}

TEST(OpenRezidEdUrereruStartupActionTests, ExecuteWaitsForTheEndOfTheFrameThenLaunchesWithoutWaitingForTheScreen) {
    OpenFixture fixture;
    OpenRezidEdUrereruStartupAction action(fixture.Services());
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    // The first step runs as far as the end-of-frame yield, and the launch count must still be 0
    // there.
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().GetKind(), Engine::YieldInstruction::Kind::EndOfFrame);
    EXPECT_EQ(fixture.launcher->launches, 0);
    // False means that the routine is over. The launch has happened in this step, yet its task is
    // still open, so the routine did not wait for the screen.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(fixture.launcher->launches, 1);
    EXPECT_TRUE(fixture.said.empty());
    ASSERT_TRUE(fixture.launcher->last);
    EXPECT_FALSE(fixture.launcher->last->HasFinished());
    fixture.launcher->done.SetResult();
}

TEST(RezidEdUrereruLauncherTests, AFailedShowFinishesTheOperationAndFaultsTheTask) {
    RezidEdUrereruLauncher::Services services;
    std::vector<std::string> used;
    services.MarkFeatureUsed = [&used](const std::string& feature) { used.push_back(feature); };
    // The cast gives the lambda a pointer return type instead of nullptr_t. Without a popup stack
    // the show fails, which is the case under test.
    services.PopupStack = [] { return static_cast<Tezra::UI::IFullScreenPopupStack*>(nullptr); };
    RezidEdUrereruLauncher launcher(std::move(services));
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    Runtime::Task<void> launching = launcher.LaunchAsync(operation, nullptr);
    // A failure has to reach both sides: the task carries the exception, and the operation
    // finishes so that whoever watches it is released. The feature still counts as used.
    ASSERT_TRUE(launching.IsCompleted());
    EXPECT_TRUE(launching.IsFaulted());
    EXPECT_NE(launching.Exception(), nullptr);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(used, std::vector<std::string>{"RezidEdUrereru"});
}

// With the setting off the condition fails after asking once. With it on but no handler supplied,
// IsSaveStateEnable is true and the condition still fails, so the setting alone is not enough.
TEST(RezidEdUrereruSaveStateActionTests, NeedsTheSettingBeforeTheSavedRunIsLookedAt) {
    using SaveState::StartupActions::RezidEdUrereruSaveStateAction;
    int asked = 0;
    RezidEdUrereruSaveStateAction::Services services;
    services.UseSaveData = [&asked] {
        ++asked;
        return false;
    };
    RezidEdUrereruSaveStateAction off(services);
    EXPECT_FALSE(off.ConditionPassed());
    EXPECT_EQ(asked, 1);
    services.UseSaveData = [] { return true; };
    RezidEdUrereruSaveStateAction noHandler(services);
    EXPECT_TRUE(noHandler.IsSaveStateEnable());
    EXPECT_FALSE(noHandler.ConditionPassed());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
