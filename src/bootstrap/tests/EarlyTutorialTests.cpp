/*
 * Plays start-up against fakes and checks when the early tutorial is launched, which run it starts
 * and how its waits end. A frame lasts 0.1 s, so the splash wait of 5700 ms is over between frame
 * 56 and frame 58. After it come the launch audio and the fading of the progress bar, and then the
 * initializer completes while the run it started stays pending until the launch-end event. The
 * number of handlers on that event tells whether something still waits for it.
 */
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "bootstrap/tutorial/TutorialLauncher.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Tutorial {
namespace {

using GameStates::LaunchInitializerEndEventArgs;
using StartScreen::LaunchEntryPoint;

class EarlyTutorialTests : public ClientCommonsTests::FrameTest {
protected:
    // The fakes have to be registered before Build for the container to supply them. Both tutorial
    // types are transient, so a Resolve gives a fresh initializer that carries nothing over from
    // an earlier one.
    EarlyTutorialTests() {
        fakes.Register(builder);
        builder.Register<TutorialLauncher>(Runtime::DI::Lifetime::Transient);
        builder.Register<EarlyTutorialCheckInitializer>(Runtime::DI::Lifetime::Transient);
        container = builder.Build();
    }

    size_t HandlersOfLaunchEnd() const { return fakes.events->HandlerCount<LaunchInitializerEndEventArgs>(); }

    // Members are destroyed in reverse order, so the container goes first, while the fakes it
    // draws on still exist.
    TutorialTests::TutorialFakes fakes;
    Runtime::DI::ContainerBuilder builder;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
};

TEST_F(EarlyTutorialTests, RunsAfterLoginAnalyticsAndTheTutorialFunnel) {
    auto declaration = Bootstrap::DeclarationOf(Runtime::TypeOf<EarlyTutorialCheckInitializer>());
    // Comparing whole vectors fixes the order of the three dependencies as well as their presence.
    EXPECT_EQ(declaration.After,
              (std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<Backend::PlayerLoginInitializer>(),
                                                     &Runtime::TypeOf<Analytics::AnalyticsInitializer>(),
                                                     &Runtime::TypeOf<Social::FtueFunnelInitializer>()}));
    EXPECT_EQ(EarlyTutorialCheckInitializer::SplashLogoWaitMilliseconds(), 5700);
}

TEST_F(EarlyTutorialTests, EachConditionAloneSkipsTheEarlyTutorial) {
    struct Case {
        std::string name;
        std::function<void()> apply;
    };
    std::vector<Case> cases{
        {"start-up must complete first", [&] { fakes.launchState->value.CompleteInitializationBeforeTutorial = true; }},
        {"player document made after a loading error",
         [&] { fakes.playerData->data->m_createdAfterLoadingError = true; }},
        {"launch leads to the start screen", [&] { fakes.entryPoints->entryPoint = LaunchEntryPoint::StartScreen; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three conditions are put back at the start of a round. Otherwise the change made by
        // the case before would still block the tutorial, and the current case would prove
        // nothing.
        fakes.launchState->value.CompleteInitializationBeforeTutorial = false;
        fakes.playerData->data->m_createdAfterLoadingError = false;
        fakes.entryPoints->entryPoint = LaunchEntryPoint::Tutorial;
        auto initializer = container->Resolve<EarlyTutorialCheckInitializer>();
        EXPECT_TRUE(initializer->EvaluateEarlyTutorialLaunchAsync()) << "every condition holds before the change";
        // The change comes after a positive answer from the same initializer, so the negative
        // answer below also shows that the conditions are read anew on each call and not kept.
        c.apply();
        EXPECT_FALSE(initializer->EvaluateEarlyTutorialLaunchAsync());
        EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully()) << "finishes at once";
        EXPECT_EQ(HandlersOfLaunchEnd(), 0u) << "nobody listens for the end of the launch";
        // 60 frames are 6.0 s, longer than the 5.7 s splash wait, so a tutorial that was merely
        // delayed would show up here.
        Frames(60);
        EXPECT_TRUE(fakes.audio->flags.empty());
        EXPECT_EQ(fakes.run->started, nullptr);
    }
}

TEST_F(EarlyTutorialTests, TutorialStartsAfterTheSplashLogoAndWaitsForTheEndOfTheLaunch) {
    // A fixed server time lets the run's start time be compared exactly further down.
    fakes.serverTime->SetNow(Runtime::DateTime(2024, 5, 6, 7, 8, 9, Runtime::DateTimeKind::Utc));
    auto initializer = container->Resolve<EarlyTutorialCheckInitializer>();
    auto initialization = initializer->InitializeAsync();

    Frames(56);  // 5.6 s
    EXPECT_TRUE(fakes.audio->flags.empty()) << "the splash logo is still on screen";
    // Now at 5.8 s, just past the 5.7 s wait: the audio is on, but the step itself is not finished
    // yet.
    Frames(2);
    EXPECT_EQ(fakes.audio->flags, std::vector<bool>{true});
    EXPECT_FALSE(initialization.IsCompleted()) << "the progress bar is still fading";
    // At 6.1 s the fade is over too, which lets the initializer complete.
    Frames(3);
    ASSERT_TRUE(initialization.IsCompletedSuccessfully());
    EXPECT_TRUE(fakes.progressBar->fadedOut);
    EXPECT_EQ(fakes.splash->destroyCalls, 1);

    auto started = fakes.run->started;
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->ChapterSettings->Name, "Tutorial");
    EXPECT_EQ(started->LevelDefinition->ID, "Level0");
    EXPECT_EQ(started->TotalLevelNumber, 0);
    EXPECT_EQ(started->RunIndex, 0);
    EXPECT_FALSE(started->UseUniqueTowersPerRoom);
    ASSERT_EQ(started->RandomizationSeeds.size(), 1u);
    EXPECT_EQ(started->RandomizationSeeds[0], Run::RunSeed(4711));
    // One entry means the seed was requested a single time, for the level that is started.
    EXPECT_EQ(fakes.run->seedRequests, (std::vector<std::pair<std::string, int32_t>>{{"Level0", -1}}));
    auto deck = std::dynamic_pointer_cast<const Run::AllBirdsRunDeckProvider>(started->RunDeckProvider);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->Cards(), fakes.playerController->cards);
    EXPECT_EQ(started->Mode, Run::RunMode::Regular);
    EXPECT_FALSE(started->GiveBrandedSpell);
    EXPECT_EQ(started->StartRunTime, fakes.serverTime->Now());
    EXPECT_EQ(started->RunConfig, fakes.run->config);

    EXPECT_EQ(HandlersOfLaunchEnd(), 1u);
    EXPECT_FALSE(fakes.run->pending.IsCompleted()) << "the run waits for the rest of start-up";
    // No frame passes between the event and the checks, so the handler must complete the run's
    // wait directly while the event is being sent.
    fakes.events->Send(LaunchInitializerEndEventArgs{});
    ASSERT_TRUE(fakes.run->pending.IsCompletedSuccessfully());
    EXPECT_TRUE(fakes.run->pending.Result());
    EXPECT_EQ(HandlersOfLaunchEnd(), 0u) << "the tutorial stopped listening";
}

TEST_F(EarlyTutorialTests, RunsWaitEndsWhenTheInitializerGoesBeforeTheLaunchEnds) {
    auto initializer = container->Resolve<EarlyTutorialCheckInitializer>();
    auto initialization = initializer->InitializeAsync();
    // 62 frames are 6.2 s, enough for the splash wait and the fade, so the run has been started
    // and is waiting.
    Frames(62);
    ASSERT_TRUE(initialization.IsCompletedSuccessfully());
    ASSERT_TRUE(fakes.run->pending.IsValid());

    // The launch-end event will not come in this test. The initializer's end must therefore cancel
    // the wait itself, or the run would stay pending for good.
    initializer.reset();
    EXPECT_TRUE(fakes.run->pending.IsCanceled());
    EXPECT_EQ(HandlersOfLaunchEnd(), 0u);
}

// Start-up stops while the splash logo is on screen: disposing the check ends its wait at once,
// cancelled, and it neither starts the launch audio or a run nor listens on.
TEST_F(EarlyTutorialTests, DisposingItDuringTheSplashWaitEndsItCancelledWithoutARun) {
    auto initializer = container->Resolve<EarlyTutorialCheckInitializer>();
    auto initialization = initializer->InitializeAsync();
    // 1.0 s of the 5.7 s has passed, so the disposal falls in the middle of the splash wait.
    Frames(10);
    ASSERT_FALSE(initialization.IsCompleted());
    initializer->Dispose();
    EXPECT_TRUE(initialization.IsCanceled());
    EXPECT_EQ(HandlersOfLaunchEnd(), 0u);
    // This brings the total to 72 frames, or 7.2 s, well past the moment at which the audio and
    // the run would have started.
    Frames(62);
    EXPECT_TRUE(fakes.audio->flags.empty());
    EXPECT_EQ(fakes.run->started, nullptr);
}

TEST_F(EarlyTutorialTests, LevelResourcesWithoutATutorialChapterFaultTheStepWithoutStartingARun) {
    // The chapters are emptied before the initializer is resolved, so it meets the missing chapter
    // whenever it reads the levels.
    fakes.gameData->levels->m_chapters.clear();
    auto initializer = container->Resolve<EarlyTutorialCheckInitializer>();
    auto initialization = initializer->InitializeAsync();
    // By 5.8 s the splash wait is over, and the step has ended as faulted rather than cancelled or
    // still waiting.
    Frames(58);
    ASSERT_TRUE(initialization.IsFaulted());
    (void)initialization.Exception();
    EXPECT_EQ(fakes.run->started, nullptr);
    initializer.reset();
    EXPECT_EQ(HandlersOfLaunchEnd(), 0u) << "the initializer is gone, and its handler with it";
}

}  // namespace
}  // namespace Brask::Tezra::Tutorial
