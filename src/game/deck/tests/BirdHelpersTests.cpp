/*
 * Checks the choice of visual template path, the launch of guest bird tutorials, the lookup of the
 * bird back limit and the order of released bird ids. The tutorial tests run the real launcher
 * factory against recording fakes bundled in one fixture, then compare the recorded strings and
 * the state of the interaction lock. No scheduler is involved: a launch runs up to a pending wait
 * inside the call itself, and completing that wait runs the rest before the next assertion.
 */
#include <gtest/gtest.h>

// The asset loader fake goes before any Brask::Tezra::Frameworks declaration.
#include "game/level/tests/LevelTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using Birds::BirdCustomVisualTemplateProvider;
using Birds::BirdVisualTemplateProvider;

// Both providers share one loader, so its request list shows the three lookups in call order. Of
// the two birds asked of the custom provider, just ZoruDevu gets the Custom/ path; DarEzid falls
// back to the path form the plain provider uses.
TEST(BirdHelpersTests, TheCustomProviderLoadsTheCustomTemplateOnlyForItsBirds) {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    BirdCustomVisualTemplateProvider custom(loader);
    BirdVisualTemplateProvider plain(loader);
    custom.Get("ZoruDevu");
    custom.Get("DarEzid");
    plain.Get("ZoruDevu");
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"Custom/ZoruDevu_DefaultVisuals", "DarEzid_DefaultVisuals",
                                                          "ZoruDevu_DefaultVisuals"}));
}

// Records what the launcher shows and samples the interaction lock at that moment. The sample is
// needed because the lock is already lifted again when a test can look.
struct Advisor final : StartScreen::IAdvisoryBirdPresenter {
    void Hide() override {}
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        // Joins key, character, seconds and side into one string; std::to_string prints a float
        // with six decimals, so 0 seconds reads 0.000000.
        shown.push_back(key + "/" + character + "/" + std::to_string(seconds) + "/" +
                        std::to_string(static_cast<int>(side)));
        if (coordinator) lockedWhileShown = coordinator->IsInteractionLocked();
    }
    std::vector<std::string> shown;
    std::shared_ptr<UI::UICoordinator> coordinator;
    bool lockedWhileShown = false;
};

// Both calls go into one list, so a test checks their order as well as their arguments.
struct GuestBirds final : Saga::IGuestBirdController {
    void SetSelectedGuestBird(const std::string& id) override { calls.push_back("select " + id); }
    void StartGuestBirdTutorial(const std::string& id, Code::System::GameState after) override {
        calls.push_back("tutorial " + id + " then " + std::to_string(static_cast<int>(after)));
    }
    std::vector<std::string> calls;
};

// Gives one of three outcomes: a faulted task, a task that stays open until the test completes the
// source, or a finished task. A set fail flag wins over pending.
struct Waits final : Commons::Tick::ITimeAwaiter {
    Runtime::Task<> WaitForSecondsAsync(float seconds) override {
        requested.push_back(seconds);
        // The error travels inside the returned task instead of being thrown by the call, so the
        // launcher meets it when it awaits the wait.
        if (fail) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("wait failed")));
        return pending ? source.Task() : Runtime::CompletedTask();
    }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t) override { return Runtime::CompletedTask(); }
    std::vector<float> requested;
    bool fail = false, pending = false;
    Runtime::TaskCompletionSource<void> source;
};

struct Launch {
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
    std::shared_ptr<GuestBirds> guests = std::make_shared<GuestBirds>();
    std::shared_ptr<Waits> waits = std::make_shared<Waits>();
    // Members are initialised in declaration order, so the factory must stay below the four
    // services it is built from.
    Birds::BirdTutorialLauncherFactory factory{coordinator, advisor, guests, waits, DefaultBirdIds()};
    // Without this link the advisor would skip its sample and lockedWhileShown would stay false.
    Launch() { advisor->coordinator = coordinator; }
};

TEST(BirdHelpersTests, AGuestBirdsTutorialWithNoWaitShowsTheAdvisorAndStartsAtOnce) {
    Launch launch;
    auto task =
        launch.factory.CreateLauncher("LyssaBird")
            ->LaunchBirdTutorial("LyssaBird", Code::System::GameState::Menu, StartScreen::AdvisorSide::Left, 0.0f);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // The character shown is DarEzid, although the tutorial belongs to LyssaBird; the final 1 is
    // the integer value of AdvisorSide::Left.
    EXPECT_EQ(launch.advisor->shown, (std::vector<std::string>{"Extra-Bird-FTUE14/DarEzid/0.000000/1"}));
    EXPECT_TRUE(launch.advisor->lockedWhileShown);
    EXPECT_FALSE(launch.coordinator->IsInteractionLocked());
    // The bird is selected before its tutorial starts, and GameState::Menu is recorded as 2.
    EXPECT_EQ(launch.guests->calls, (std::vector<std::string>{"select LyssaBird", "tutorial LyssaBird then 2"}));
}

TEST(BirdHelpersTests, TheLockHoldsDuringTheWaitAndIsLiftedWhenTheWaitFails) {
    Launch launch;
    launch.waits->pending = true;
    auto waiting =
        launch.factory.CreateLauncher("PinkBird")
            ->LaunchBirdTutorial("PinkBird", Code::System::GameState::Menu, StartScreen::AdvisorSide::Right, 3.0f);
    // The launch is now suspended in the wait: the lock is taken, but no guest bird has been
    // selected yet.
    EXPECT_TRUE(launch.coordinator->IsInteractionLocked());
    EXPECT_TRUE(launch.guests->calls.empty());
    // Completing the source resumes the launch, which runs to its end and releases the lock within
    // this call.
    launch.waits->source.SetResult();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_FALSE(launch.coordinator->IsInteractionLocked());

    launch.waits->pending = false;
    // The same fixture is reused, so the second launch starts from the lock state the first one
    // left and then faults at its wait.
    launch.waits->fail = true;
    auto failed =
        launch.factory.CreateLauncher("PinkBird")
            ->LaunchBirdTutorial("PinkBird", Code::System::GameState::Menu, StartScreen::AdvisorSide::Right, 3.0f);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_NE(failed.Exception(), nullptr);
    EXPECT_FALSE(launch.coordinator->IsInteractionLocked()) << "a failure leaves the UI usable";
}

// A core bird is refused at two points: the factory throws directly, while a launcher obtained for
// a guest bird reports the refusal through a faulted task.
TEST(BirdHelpersTests, ACoreBirdHasNoTutorialLauncherAndTakesNoLock) {
    Launch launch;
    try {
        launch.factory.CreateLauncher("DarEzid");
        FAIL() << "a core bird has no launcher";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), "Tutorial launcher for DarEzid isn't supported yet");
    }
    // The launcher has to be created for a guest bird, since asking for DarEzid here would throw
    // before the launch could be tried.
    auto launcher = launch.factory.CreateLauncher("PinkBird");
    auto task =
        launcher->LaunchBirdTutorial("DarEzid", Code::System::GameState::Menu, StartScreen::AdvisorSide::Right, 0.0f);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(task.Exception(), nullptr) << "not a guest bird";
    // An empty list shows that the bird is checked before the advisor appears.
    EXPECT_TRUE(launch.advisor->shown.empty());
    EXPECT_FALSE(launch.coordinator->IsInteractionLocked());
}

TEST(BirdHelpersTests, TheBirdBackConfigurationFollowsTheOverrideOfTheRunOrItsEvent) {
    Configuration::TweakDataConfiguration tuning;
    // The four limits differ, so the number returned tells which record was chosen. Boss has its
    // own override and gives 3; Streak has none and falls back to the event default 2, while
    // Battle gives 4.
    tuning.DefaultBirdBackConfig.GetBirdBackLimit = 1;
    tuning.DefaultEventRunBirdBackConfig.GetBirdBackLimit = 2;
    tuning.RunTypeBirdBackConfigOverride["Boss"].GetBirdBackLimit = 3;
    tuning.EventRunBirdBackConfigOverride["Battle"].GetBirdBackLimit = 4;
    struct Case {
        Run::RunType run;
        std::optional<Run::EventRunType> event;
        int32_t limit;
    } cases[] = {{Run::RunType::Normal, std::nullopt, 1},
                 {Run::RunType::Boss, std::nullopt, 3},
                 {Run::RunType::Event, Run::EventRunType::Streak, 2},
                 {Run::RunType::Event, Run::EventRunType::Battle, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Birds::BirdBackConfigHelper(c.run, c.event, tuning).Config().GetBirdBackLimit, c.limit)
            << ToString(c.run);
        // The same case is repeated through the constructor that reads run type and event from a
        // run; both ways must agree.
        Run::Testing::FakeRun run;
        run.Type = c.run;
        // Info is filled in for event runs alone, so the Normal and Boss rows also cover a run
        // that was given no event information.
        if (c.event) {
            auto info = std::make_shared<GameStates::StartEventRunInfo>();
            info->EventType = *c.event;
            run.Info = info;
        }
        EXPECT_EQ(Birds::BirdBackConfigHelper(run, tuning).Config().GetBirdBackLimit, c.limit) << "from the run";
    }
}

TEST(BirdHelpersTests, TheReleasedBirdIdsAreCoreThenGuest) {
    // The adapter reduces the typed ids to plain strings, keeping the order core A, B and then
    // guest G.
    Birds::BirdIdentifierConfigurationAdapter ids(
        std::make_shared<FakeBirdIds>(std::vector<std::string>{"A", "B"}, std::vector<std::string>{"G"}));
    EXPECT_EQ(ids.GetAllBirds(), (std::vector<std::string>{"A", "B", "G"}));
    EXPECT_EQ(ids.GetGuestBirds(), (std::vector<std::string>{"G"}));
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
