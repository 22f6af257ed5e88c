/*
 * Checks how start-up initializers are ordered, run, reported and stopped. Small initializer types
 * carry group and dependency annotations and write their names into a log shared with the fixture,
 * so the log gives the order of execution. The fixture builds a scheduler around fakes for the UI
 * core, popup, logger and clock, and keeps the completion reports. Initializers that fail or hang
 * let a test stop start-up at a chosen point, look at its state, and then close the popup, end the
 * wait or cancel.
 */
#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/reporting/InitializationReport.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/scheduling/InitializationErrorHandler.h"
#include "bootstrap/tests/StartupTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using StartupTests::FakeErrorPopup;
using StartupTests::FakeUICore;
using StartupTests::ManualLocalTime;

// Writes its type name into the shared run log.
class Step : public IAsyncInitializable {
public:
    Step(std::vector<std::string>* runs, std::string name) : m_runs(runs), m_name(std::move(name)) {}
    // The task is already complete on return, so a start-up made of such steps runs to its end
    // inside ScheduleAsync, and the tests need no dispatcher.
    Runtime::Task<void> InitializeAsync() override {
        m_runs->push_back(m_name);
        return Runtime::CompletedTask();
    }

private:
    // Not owned: points to the fixture's `runs`, which has to outlive the step.
    std::vector<std::string>* m_runs;
    std::string m_name;
};

// Defines a step whose logged name is its type name. The annotations are variadic so that commas
// inside them do not split the macro argument, and so that they can be left out, as for
// Unannotated; `(void)type` then keeps the parameter from counting as unused.
#define STEP_CLASS(Name, ...)                                                \
    class Name final : public Step {                                         \
    public:                                                                  \
        explicit Name(std::vector<std::string>* runs) : Step(runs, #Name) {} \
        static void DescribeType(Runtime::TypeDescription<Name>& type) {     \
            (void)type;                                                      \
            __VA_ARGS__;                                                     \
        }                                                                    \
    }

// Listed in the order in which the groups run.
constexpr auto Early = InitializationGroup::EarlyInitialization;
constexpr auto Auth = InitializationGroup::PlayerAuthentication;
constexpr auto Content = InitializationGroup::ContentDelivery;
constexpr auto Singleton = InitializationGroup::GameSingletonInitialization;
constexpr auto Late = InitializationGroup::LateInitialization;

STEP_CLASS(EarlyA, type.Annotate(InitializeInGroup(Early)));
STEP_CLASS(EarlyB, type.Annotate(InitializeInGroup(Early)));
// Has no group of its own and takes EarlyB's. It is declared before EarlyAfterA so that the
// dependants' order differs from that of their dependencies.
STEP_CLASS(EarlyAfterB, type.Annotate(InitializeAfter<EarlyB>()));
STEP_CLASS(EarlyAfterA, type.Annotate(InitializeAfter<EarlyA>()));
STEP_CLASS(Login, type.Annotate(InitializeInGroup(Auth)));
STEP_CLASS(AfterLogin, type.Annotate(InitializeAfter<Login>()));
STEP_CLASS(Assets, type.Annotate(InitializeInGroup(Content)));
STEP_CLASS(GameSingleton, type.Annotate(InitializeInGroup(Singleton)));
// Has both a group and a dependency in a lower group, for the cases where the two have to be
// reconciled.
STEP_CLASS(LateAfterLogin, type.Annotate(InitializeInGroup(Late)).Annotate(InitializeAfter<Login>()));
STEP_CLASS(LatePlain, type.Annotate(InitializeInGroup(Late)));
STEP_CLASS(Unannotated);
STEP_CLASS(AfterUnannotated, type.Annotate(InitializeAfter<Unannotated>()));
// Depends on EarlyB, which the error cases either leave out or register twice.
STEP_CLASS(AfterUnregistered, type.Annotate(InitializeInGroup(Late)).Annotate(InitializeAfter<EarlyB>()));
class CycleB;
// Written without STEP_CLASS because its annotations name CycleB, which is still incomplete here.
// The body of DescribeType therefore follows the definition of CycleB.
class CycleA final : public Step {
public:
    explicit CycleA(std::vector<std::string>* runs) : Step(runs, "CycleA") {}
    static void DescribeType(Runtime::TypeDescription<CycleA>& type);
};
STEP_CLASS(CycleB, type.Annotate(InitializeAfter<CycleA>()));
void CycleA::DescribeType(Runtime::TypeDescription<CycleA>& type) {
    type.Annotate(InitializeInGroup(Early)).Annotate(InitializeAfter<CycleB>());
}

// Its exception arrives through the awaited task, as with real asynchronous work. It keeps no log,
// so its name never appears in `runs`.
class Failing final : public IAsyncInitializable {
public:
    static void DescribeType(Runtime::TypeDescription<Failing>& type) { type.Annotate(InitializeInGroup(Early)); }
    Runtime::Task<void> InitializeAsync() override { co_await Fail(); }

private:
    static Runtime::Task<void> Fail() {
        throw Runtime::InvalidOperationException("player document unreadable");
        // Never reached, but the keyword makes Fail a coroutine: the exception is stored in the
        // returned task and does not leave the call itself.
        co_return;
    }
};
STEP_CLASS(AfterFailing, type.Annotate(InitializeAfter<Failing>()));

// Waits until told to end.
class Hanging final : public IAsyncInitializable {
public:
    static void DescribeType(Runtime::TypeDescription<Hanging>& type) { type.Annotate(InitializeInGroup(Early)); }
    Runtime::Task<void> InitializeAsync() override { return m_wait.Task(); }
    // The tests look at the start-up task right after this call, so they rely on the waiting code
    // resuming inside SetResult.
    void End() { m_wait.SetResult(); }

private:
    Runtime::TaskCompletionSource<void> m_wait;
};
STEP_CLASS(AfterHanging, type.Annotate(InitializeAfter<Hanging>()));

// Waits until it is disposed, and then ends cancelled (as a start-up unit ends the waits its owner
// no longer wants); counts its disposals in `disposals`.
class HangingUntilDisposed final : public IAsyncInitializable, public Runtime::IDisposable {
public:
    // The counter is shared with the test, which can still read it after the initializer has been
    // destroyed.
    explicit HangingUntilDisposed(std::shared_ptr<int> disposals) : m_disposals(std::move(disposals)) {}
    static void DescribeType(Runtime::TypeDescription<HangingUntilDisposed>& type) {
        type.Annotate(InitializeInGroup(Early));
    }
    Runtime::Task<void> InitializeAsync() override { co_await m_wait.Task(); }
    void Dispose() override {
        ++*m_disposals;
        // Cancelling resumes whoever awaits InitializeAsync. The Try form also accepts a wait that
        // has already ended, so a second Dispose would only raise the count.
        m_wait.TrySetCanceled();
    }

private:
    std::shared_ptr<int> m_disposals;
    Runtime::TaskCompletionSource<void> m_wait;
};
STEP_CLASS(AfterHangingUntilDisposed, type.Annotate(InitializeAfter<HangingUntilDisposed>()));

// Keeps a copy of each report on its way to the base class. Since the scheduler's reporter logs
// here, an empty `reports` shows that start-up was not reported complete.
class CapturingReportLogger final : public InitializationReportLogger {
public:
    CapturingReportLogger()
        : InitializationReportLogger(nullptr, nullptr, nullptr, nullptr,
                                     std::make_shared<FakeConfigurationDataProvider<InitializationConfiguration>>()) {}
    void LogInitializationReport(InitializationReport& report) override {
        // Copied first, because the base class receives the report by non-const reference and
        // could change it.
        reports.push_back(report);
        InitializationReportLogger::LogInitializationReport(report);
    }
    std::vector<InitializationReport> reports;
};

// The message of the one error a faulted task holds.
std::string FaultMessage(const Runtime::Task<void>& task) {
    // The fixed texts for the unexpected cases make a failing comparison readable, where
    // rethrowing a missing exception would end the test without an explanation.
    if (!task.IsFaulted()) return "not faulted";
    try {
        // Rethrown to get at the concrete type. An error other than AggregateException would pass
        // through this helper to the test.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        if (error.InnerExceptions().size() != 1) return "several errors";
        return Runtime::MessageOf(error.InnerExceptions()[0]);
    }
}

// Holds the fakes that the schedulers of one test share. Their contents add up over several
// start-ups in the same test, so loops have to clear `runs` or check what has been collected at
// the end.
class SchedulerTests : public ::testing::Test {
protected:
    template <class T>
    std::shared_ptr<IAsyncInitializable> Make() {
        Runtime::TypeOf<T>();  // as registering it in the container does
        // Steps take the log; Failing and Hanging are default-constructed. HangingUntilDisposed
        // needs a counter and fits neither branch, so its test builds it directly.
        if constexpr (std::is_constructible_v<T, std::vector<std::string>*>) {
            return std::make_shared<T>(&runs);
        } else {
            return std::make_shared<T>();
        }
    }

    // Wires a real error handler and reporter to the fakes. The initializers are moved in, so the
    // fixture keeps no reference that would extend their lives.
    InitializableScheduler Scheduler(std::vector<std::shared_ptr<IAsyncInitializable>> initializables) {
        auto handler = std::make_shared<InitializationErrorHandler>(
            uiCore, popup, logger, std::make_shared<FakeConfigurationDataProvider<BootstrappingConfiguration>>());
        auto reporter = std::make_shared<InitializationReporter>(reportLogger, logger, clock);
        return InitializableScheduler(std::move(initializables), handler, reporter);
    }

    std::vector<std::string> runs;
    std::shared_ptr<FakeUICore> uiCore = std::make_shared<FakeUICore>();
    std::shared_ptr<FakeErrorPopup> popup = std::make_shared<FakeErrorPopup>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ManualLocalTime> clock = std::make_shared<ManualLocalTime>();
    std::shared_ptr<CapturingReportLogger> reportLogger = std::make_shared<CapturingReportLogger>();
};

TEST_F(SchedulerTests, GroupsRunInOrderAndInitializersFreedTogetherFollowTheOrderTheyWereFreedIn) {
    // Registered out of group order on purpose.
    auto scheduler =
        Scheduler({Make<LatePlain>(), Make<LateAfterLogin>(), Make<AfterLogin>(), Make<Login>(), Make<EarlyAfterB>(),
                   Make<EarlyAfterA>(), Make<EarlyA>(), Make<EarlyB>(), Make<GameSingleton>(), Make<Assets>()});
    auto task = scheduler.ScheduleAsync();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // EarlyA and EarlyB are ready from the start. EarlyA finishes first and frees EarlyAfterA,
    // then EarlyB frees EarlyAfterB, although those two were registered the other way round.
    // LatePlain and LateAfterLogin are freed together by GameSingleton and so keep their
    // registration order.
    EXPECT_EQ(runs, (std::vector<std::string>{"EarlyA", "EarlyB", "EarlyAfterA", "EarlyAfterB", "Login", "AfterLogin",
                                              "Assets", "GameSingleton", "LatePlain", "LateAfterLogin"}));
    ASSERT_EQ(reportLogger->reports.size(), 1u);
    // One timing entry for each of the ten initializers.
    EXPECT_EQ(reportLogger->reports[0].TypeInitializationTime.size(), 10u);
    EXPECT_TRUE(logger->Warnings().empty());
}

TEST_F(SchedulerTests, OnlyInitializeAfterInheritsTheGroupOfItsDependency) {
    InitializableMetadataFactory factory;
    auto afterLogin = factory.Create(Make<AfterLogin>());
    // AfterLogin names no group, so this one can only come from Login.
    EXPECT_EQ(afterLogin.Group, Auth);
    EXPECT_EQ(afterLogin.TypeName, "AfterLogin");
    ASSERT_EQ(afterLogin.Dependencies.size(), 1u);
    // Compares addresses, which works because TypeOf gives the same description object for a type
    // each time.
    EXPECT_EQ(afterLogin.Dependencies[0], &Runtime::TypeOf<Login>());
    // The higher of its own group and its dependencies' wins.
    EXPECT_EQ(factory.Create(Make<LateAfterLogin>()).Group, Late);
}

TEST_F(SchedulerTests, LateInitializerWithOnlyALowerDependencyWaitsForTheWholeNextLowerGroup) {
    auto login = Make<Login>();
    auto lateAfterLogin = Make<LateAfterLogin>();
    auto singleton = Make<GameSingleton>();
    auto earlyA = Make<EarlyA>();
    auto afterLogin = Make<AfterLogin>();
    auto scheduler = Scheduler({earlyA, login, afterLogin, lateAfterLogin, singleton});
    InitializableMetadataFactory factory;
    // Entries follow the registration order: 0 earlyA, 1 login, 2 afterLogin, 3 lateAfterLogin, 4
    // singleton. No ContentDelivery member is registered, so the next lower group for the
    // singleton is PlayerAuthentication.
    auto map = scheduler.CalculateDependencyMap(factory);
    ASSERT_EQ(map.size(), 5u);
    // Its own dependency is replaced by the GameSingletonInitialization group.
    EXPECT_EQ(map[3].Dependencies, (std::vector<std::shared_ptr<IAsyncInitializable>>{singleton}));
    // The singleton waits for every member of PlayerAuthentication; an
    // initializer with an edge inside its group keeps just that edge.
    EXPECT_EQ(map[4].Dependencies, (std::vector<std::shared_ptr<IAsyncInitializable>>{login, afterLogin}));
    EXPECT_EQ(map[2].Dependencies, (std::vector<std::shared_ptr<IAsyncInitializable>>{login}));
    // Login has no edge of its own and waits for the whole group below it, here just earlyA.
    EXPECT_EQ(map[1].Dependencies, (std::vector<std::shared_ptr<IAsyncInitializable>>{earlyA}));
    EXPECT_TRUE(map[0].Dependencies.empty());

    ASSERT_TRUE(scheduler.ScheduleAsync().IsCompletedSuccessfully());
    // With its original edge alone, LateAfterLogin could have started right after Login; the
    // replaced edge puts it behind GameSingleton.
    EXPECT_EQ(runs, (std::vector<std::string>{"EarlyA", "Login", "AfterLogin", "GameSingleton", "LateAfterLogin"}));
}

// Each case is a set of initializers that cannot be scheduled, with the exact message expected.
// The sets are built by functions, so the objects of a case are created when its turn comes.
TEST_F(SchedulerTests, ConfigurationErrorsStopStartUpBeforeAnyInitializerRuns) {
    struct Case {
        std::string name;
        std::function<std::vector<std::shared_ptr<IAsyncInitializable>>()> initializables;
        std::string message;
    };
    std::vector<Case> cases{
        {"unregistered dependency",
         [&] {
             // Make returns the interface pointer, so the braces deduce the vector type that Case
             // asks for. EarlyB is missing from the list.
             return std::vector{Make<EarlyA>(), Make<AfterUnregistered>()};
         },
         "Initializer AfterUnregistered could not locate all dependencies attributed with InitializeAfterAttribute"},
        {"dependency registered twice",
         [&] {
             // Two instances of EarlyB make the dependency ambiguous, and that is refused with the
             // same message as a missing one.
             return std::vector{Make<EarlyB>(), Make<EarlyB>(), Make<AfterUnregistered>()};
         },
         "Initializer AfterUnregistered could not locate all dependencies attributed with InitializeAfterAttribute"},
        {"no annotation",
         [&] {
             return std::vector{Make<EarlyA>(), Make<Unannotated>()};
         },
         "Initializer Unannotated does not have an InitializeInGroupAttribute or InitializeAfterAttribute"},
        {"group works out as None",
         [&] {
             // Unannotated is not registered either, yet the message is about the group: working
             // out the group comes before locating the dependencies.
             return std::vector{Make<EarlyA>(), Make<AfterUnannotated>()};
         },
         "Initializer AfterUnannotated could not successfully evaluate initialization group"},
        {"cycle",
         [&] {
             // CycleA leads to CycleB and back again. CycleA's own group annotation does not spare
             // it the evaluation of its dependencies, so the ring is still found.
             return std::vector{Make<EarlyA>(), Make<CycleA>(), Make<CycleB>()};
         },
         "Circular dependency detected while evaluating CycleA group, stack count = 2"},
        {"nothing registered", [] { return std::vector<std::shared_ptr<IAsyncInitializable>>{}; },
         "No initializables to schedule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        auto scheduler = Scheduler(c.initializables());
        auto task = scheduler.ScheduleAsync();
        // The error comes back in the task; ScheduleAsync itself does not throw.
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(FaultMessage(task), c.message);
        // The lists that contain EarlyA, which is valid and has no dependency, show that the whole
        // set is checked before the first initializer starts.
        EXPECT_TRUE(runs.empty());
    }
    EXPECT_TRUE(reportLogger->reports.empty());
}

TEST_F(SchedulerTests, FailingInitializerIsLoggedItsPopupAwaitedAndItsDependantsStillRun) {
    auto scheduler = Scheduler({Make<Failing>(), Make<AfterFailing>(), Make<EarlyA>()});
    // Returns with the popup still open: Failing has ended with its error, and start-up waits for
    // the popup's `closed` task.
    auto task = scheduler.ScheduleAsync();

    EXPECT_EQ(logger->Errors(), (std::vector<std::string>{"[Failing] player document unreadable"}));
    EXPECT_EQ(uiCore->initializeCalls, 1) << "the UI core is brought up for the popup";
    ASSERT_EQ(popup->shown.size(), 1u);
    EXPECT_EQ(popup->shown[0].source, "Failing");
    EXPECT_EQ(popup->shown[0].message, "player document unreadable");
    // EarlyA does not depend on Failing and was ready too, but the open popup holds back the whole
    // start-up.
    EXPECT_TRUE(runs.empty()) << "nothing starts while the popup is open";
    EXPECT_FALSE(task.IsCompleted());

    popup->CloseLast();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // AfterFailing was registered before EarlyA but runs after it: it became ready only when
    // Failing was done, and EarlyA was already in line. A failure counts as done for dependants.
    EXPECT_EQ(runs, (std::vector<std::string>{"EarlyA", "AfterFailing"}));
    ASSERT_EQ(reportLogger->reports.size(), 1u);
    // A failed initializer is timed like the others.
    EXPECT_TRUE(reportLogger->reports[0].TypeInitializationTime.contains("Failing"));
}

TEST_F(SchedulerTests, PopupThatGoesWithoutClosingLetsStartUpGoOn) {
    // Counts as the first Initialize call, so a second one made by the error handler would show up
    // as 2.
    uiCore->Initialize();
    auto scheduler = Scheduler({Make<Failing>(), Make<AfterFailing>()});
    auto task = scheduler.ScheduleAsync();
    ASSERT_EQ(popup->shown.size(), 1u);
    EXPECT_EQ(uiCore->initializeCalls, 1) << "an initialized UI core is left alone";

    // Cancels the popup's task, as when the popup is destroyed without the player closing it.
    popup->shown[0].closed.SetCanceled();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(runs, (std::vector<std::string>{"AfterFailing"}));
    // The first error is Failing's own; the second is logged for the popup that went away.
    EXPECT_EQ(logger->Errors().size(), 2u);
}

TEST_F(SchedulerTests, StoppingEndsStartUpBeforeTheNextInitializerEvenWhenThePopupGoesAfterwards) {
    uiCore->Initialize();
    Runtime::CancellationTokenSource stopping;
    auto scheduler = Scheduler({Make<Failing>(), Make<AfterFailing>(), Make<EarlyA>()});
    auto task = scheduler.ScheduleAsync(stopping.Token());
    ASSERT_EQ(popup->shown.size(), 1u);
    // The application's scope goes while the popup is open; the popup goes with it.
    stopping.Cancel();
    popup->shown[0].closed.SetCanceled();
    // The stop outweighs the vanished popup: the task ends cancelled, and neither EarlyA nor
    // AfterFailing starts.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(runs.empty()) << "nothing starts after";
    EXPECT_TRUE(reportLogger->reports.empty());
}

// The scope goes while an initializer waits: the others are let go at once, and when the wait
// ends later nothing starts and start-up is not reported complete, also when it was the last.
TEST_F(SchedulerTests, StoppingLetsGoOfTheInitializersWhileOneIsAwaitedAndNeverReportsCompletion) {
    for (const bool withDependant : {true, false}) {
        SCOPED_TRACE(withDependant ? "with a dependant" : "the last one");
        Runtime::CancellationTokenSource stopping;
        // Make returns the interface, so the cast is needed to reach End. The test's own reference
        // also keeps the object alive after start-up has let it go.
        auto hanging = std::static_pointer_cast<Hanging>(Make<Hanging>());
        std::vector<std::shared_ptr<IAsyncInitializable>> all{hanging};
        std::shared_ptr<IAsyncInitializable> after = Make<AfterHanging>();
        // Watches the dependant without holding it, so that it expires when the last owner lets
        // go.
        const std::weak_ptr<IAsyncInitializable> watched = after;
        if (withDependant) all.push_back(std::move(after));
        // Does nothing after the move above. In the round without a dependant it drops the only
        // reference, and the expiry check below then holds from the start.
        after.reset();
        auto scheduler = Scheduler(std::move(all));
        auto task = scheduler.ScheduleAsync(stopping.Token());
        stopping.Cancel();
        // `scheduler` and `task` are both still in scope here, so neither of them may keep the
        // initializer.
        EXPECT_TRUE(watched.expired()) << "the waiting start-up still holds the initializers";
        hanging->End();
        // The wait itself ended successfully; the earlier stop is what makes the task cancelled.
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_TRUE(runs.empty());
        EXPECT_TRUE(reportLogger->reports.empty());
    }
}

// The scope goes while an initializer that can be disposed waits: start-up, its owner, disposes it,
// its cancelled wait stops start-up without counting as a failure, and nothing is left holding it.
TEST_F(SchedulerTests, StoppingDisposesTheAwaitedInitializerWhoseCancelledWaitEndsStartUpWithoutAnError) {
    Runtime::CancellationTokenSource stopping;
    auto disposals = std::make_shared<int>(0);
    // Make does this for the other types. Here it has to be done by hand, before the scheduler
    // looks up the annotations.
    Runtime::TypeOf<HangingUntilDisposed>();
    std::shared_ptr<IAsyncInitializable> hanging = std::make_shared<HangingUntilDisposed>(disposals);
    const std::weak_ptr<IAsyncInitializable> watched = hanging;
    // Moves the test's only strong reference into the scheduler, which leaves `watched` to tell
    // when start-up has let go.
    auto scheduler = Scheduler({std::move(hanging), Make<AfterHangingUntilDisposed>()});
    auto task = scheduler.ScheduleAsync(stopping.Token());
    ASSERT_FALSE(task.IsCompleted());
    // Everything checked below happens inside this call: start-up disposes the initializer, its
    // wait is cancelled, and the resumed start-up ends.
    stopping.Cancel();
    // Exactly one disposal, though both the stop and the end of the wait could be an occasion for
    // it.
    EXPECT_EQ(*disposals, 1);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(watched.expired()) << "the stopped start-up's frames still hold the initializer";
    // The message after `<<` is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(logger->Errors().empty()) << logger->Errors().front();
    EXPECT_TRUE(popup->shown.empty()) << "a stop is no failure";
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(reportLogger->reports.empty());
}

TEST_F(SchedulerTests, ErrorOfTheErrorHandlerStopsStartUp) {
    // Makes the popup fail when it is asked to show Failing's error, so the error handler itself
    // ends with an exception.
    popup->failWith = std::make_exception_ptr(Runtime::InvalidOperationException("no popup template"));
    auto scheduler = Scheduler({Make<Failing>(), Make<AfterFailing>()});
    auto task = scheduler.ScheduleAsync();
    ASSERT_TRUE(task.IsFaulted());
    // An initializer's error is survived, but one from the handler ends start-up, and the task
    // carries the handler's error in place of Failing's.
    EXPECT_EQ(FaultMessage(task), "no popup template");
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(reportLogger->reports.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
