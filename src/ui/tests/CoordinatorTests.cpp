/*
 * Exercises the interaction layer stack and the operations that make a layer busy. The coordinator
 * tests push and pop named layers, track operations on them, and read the result back through
 * three views: a string of the layers that take a click, the stack's names, and a log of pushes
 * and pops. The operation tests cover listeners, composites, conversion from tasks, and a routine
 * that waits on an operation. A layer stays locked until the operation tracked on it finishes, so
 * the tests hold on to their operations and finish them by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "engine/routines/Routine.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger;

// Writes pushes and pops into one list, so a test can check their order relative to each other:
// pushing A and popping it gives "+A", "-A".
class NotedLayers final : public IInteractionLayerBreadcrumbLogger {
public:
    std::vector<std::string> notes;
    void TrackInteractionLayerPushed(const std::string& layer) override { notes.push_back("+" + layer); }
    void TrackInteractionLayerPopped(const std::string& layer) override { notes.push_back("-" + layer); }
};

class CoordinatorTests : public ::testing::Test {
protected:
    std::shared_ptr<NotedLayers> notes = std::make_shared<NotedLayers>();
    // Built from `notes`, so it must stay declared below it: members are initialised in
    // declaration order.
    UICoordinator coordinator{notes};
    std::shared_ptr<UIInteractionLayer> a = std::make_shared<UIInteractionLayer>("A");
    std::shared_ptr<UIInteractionLayer> b = std::make_shared<UIInteractionLayer>("B");
    std::shared_ptr<UIInteractionLayer> c = std::make_shared<UIInteractionLayer>("C");

    // Names run from the bottom of the stack to the top, so the last entry is the layer that can
    // take clicks.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (UIInteractionLayer* layer : coordinator.Layers()) names.push_back(layer->Name());
        return names;
    }
    // Which of global, A, B, C take a click from `sender`.
    std::string Allowed(const void* sender = nullptr) const {
        // The letters come in the fixed order G, A, B, C whatever the stack order. A layer that
        // was not pushed adds nothing, so "GB" also says that A and C refused.
        std::string allowed;
        if (coordinator.IsInteractionAllowed(coordinator.GlobalLayer.get(), sender)) allowed += "G";
        for (const auto& layer : {a, b, c})
            if (coordinator.IsInteractionAllowed(layer.get(), sender)) allowed += layer->Name();
        return allowed;
    }
};

TEST_F(CoordinatorTests, OnlyTheGlobalAndTheTopLayerTakeClicksWhileNeitherIsBusy) {
    EXPECT_EQ(Allowed(), "G");
    coordinator.PushLayer(a);
    coordinator.PushLayer(b);
    EXPECT_EQ(Allowed(), "GB");

    // Busy below the top blocks nothing; busy on the top or the global layer blocks everything.
    auto onA = std::make_shared<AsyncOperation>();
    // A is busy but lies under B, so the answer must not change.
    coordinator.TrackOperation(*a, onA);
    EXPECT_EQ(Allowed(), "GB");
    auto onB = std::make_shared<AsyncOperation>();
    coordinator.TrackOperation(*b, onB);
    EXPECT_EQ(Allowed(), "");
    // The dump marks a layer by its own operations, not by whether it takes clicks: the global
    // layer has no mark here although it refuses them too.
    EXPECT_EQ(coordinator.ToString(), "UI COORDINATOR\n\nGlobal\n\nA (LOCKED)\nB (LOCKED)\n");
    onB->MarkAsFinished();
    EXPECT_EQ(Allowed(), "GB");
    EXPECT_EQ(coordinator.ToString(), "UI COORDINATOR\n\nGlobal\n\nA (LOCKED)\nB\n");

    auto onGlobal = std::make_shared<AsyncOperation>();
    coordinator.TrackOperation(*coordinator.GlobalLayer, onGlobal);
    EXPECT_EQ(Allowed(), "");
    // A's operation is still running at this point; finishing the global one is enough to bring
    // back "GB".
    onGlobal->MarkAsFinished();
    EXPECT_EQ(Allowed(), "GB");
}

TEST_F(CoordinatorTests, ALockAdmitsOnlyItsSendersAndOnlyWhereTheLayersAllow) {
    coordinator.PushLayer(a);
    int x = 0;
    int y = 0;
    // Senders are compared as addresses, so two local ints serve as distinct identities and their
    // values play no part.
    coordinator.LockInteraction({&x});
    EXPECT_TRUE(coordinator.IsInteractionLocked());
    // The lock narrows what the layers allow and never widens it: x gets through to the global
    // layer and A, but not to B or C, which are not on the stack.
    EXPECT_EQ(Allowed(&x), "GA");
    EXPECT_EQ(Allowed(&y), "");
    // A click without a sender is not on the list, so the lock refuses it as well.
    EXPECT_EQ(Allowed(), "");
    // A lock without senders replaces the earlier list instead of adding to it, so x loses its
    // admission.
    coordinator.LockInteraction();
    EXPECT_EQ(Allowed(&x), "");
    // One reset undoes both locks; they are not counted.
    coordinator.ResetInteractionFilter();
    EXPECT_EQ(Allowed(&y), "GA");
    EXPECT_EQ(Allowed(), "GA");
}

TEST_F(CoordinatorTests, PopLayerTakesWhatIsAboveAndPopLayerOnlyJustTheOne) {
    for (const auto& layer : {a, b, c}) coordinator.PushLayer(layer);
    // C goes first because it lies above B, and the log shows that order: "-C" before "-B".
    coordinator.PopLayer(b.get());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(notes->notes, (std::vector<std::string>{"+A", "+B", "+C", "-C", "-B"}));

    notes->notes.clear();
    auto never = std::make_shared<UIInteractionLayer>("Never");
    // PopLayer with a layer that is not on the stack must leave the stack and the log untouched,
    // rather than popping down to the bottom in search of it.
    coordinator.PopLayer(never.get());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(notes->notes.empty());

    coordinator.PushLayer(b);
    coordinator.PushLayer(c);
    coordinator.PushLayer(b);
    // B was pushed both before and after C, yet one call leaves no B behind and keeps C.
    coordinator.PopLayerOnly(b.get());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C"}));
    coordinator.PopLayerOnly(never.get());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "C"}));
    // Unlike PopLayer, PopLayerOnly logs a pop even for a layer that was not on the stack.
    EXPECT_EQ(notes->notes.back(), "-Never");
}

TEST_F(CoordinatorTests, AnAsyncTrackReleasesItsLayerHoweverTheTaskEnds) {
    coordinator.PushLayer(b);
    int started = 0;
    coordinator.OperationStarted.push_back([&started] { ++started; });

    Runtime::TaskCompletionSource<void> failing;
    // The layer is locked and OperationStarted runs before the call returns, while the task is
    // still pending.
    Runtime::Task<void> tracked = coordinator.TrackOperationAsync(b, failing.Task());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(coordinator.ToString(), "UI COORDINATOR\n\nGlobal\n\nB (LOCKED)\n");
    EXPECT_FALSE(coordinator.IsInteractionAllowed(b.get()));
    // Completion reaches the layer and the returned task inside this call; no loop step comes
    // before the checks.
    failing.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("server said no")));
    EXPECT_TRUE(coordinator.IsInteractionAllowed(b.get()));
    // The caller still gets the original failure through the returned task, so unlocking the layer
    // does not swallow it.
    EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(tracked, "server said no"));

    Runtime::TaskCompletionSource<void> succeeding;
    // The same layer is tracked again to show that the earlier failure left nothing behind that
    // keeps it locked.
    tracked = coordinator.TrackOperationAsync(b, succeeding.Task());
    succeeding.SetResult();
    EXPECT_TRUE(tracked.IsCompletedSuccessfully());
    EXPECT_TRUE(coordinator.IsInteractionAllowed(b.get()));
}

TEST(UIOperationTests, ListenersRunOnceAtTheFinishOrAtOnceAfterIt) {
    AsyncOperation operation;
    std::vector<std::string> calls;
    // A listener may add another one while the listeners run. The new one is called on the spot,
    // which is why "during" lands before "second".
    operation.AddListener([&] {
        calls.push_back("first");
        // Added while the listeners run: the operation has finished already.
        operation.AddListener([&] { calls.push_back("during"); });
    });
    operation.AddListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(operation.KeepWaiting());
    operation.MarkAsFinished();
    // Finishing twice must not run the listeners again; otherwise "first" and "second" would
    // appear twice.
    operation.MarkAsFinished();
    operation.AddListener([&] { calls.push_back("after"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "during", "second", "after"}));
    EXPECT_FALSE(operation.KeepWaiting());
}

TEST(UIOperationTests, ACompositeHasFinishedWhileAllItsPartsHave) {
    CompositeOperation composite;
    // With no parts there is nothing left to wait for, so an empty composite counts as finished.
    EXPECT_TRUE(composite.HasFinished());
    auto part = std::make_shared<AsyncOperation>();
    composite.WaitFor(std::make_shared<FinishedOperation>());
    // One unfinished part holds the composite back even though the other part had finished before
    // it was added.
    composite.WaitFor(part);
    EXPECT_FALSE(composite.HasFinished());
    part->MarkAsFinished();
    EXPECT_TRUE(composite.HasFinished());
}

TEST(UIOperationTests, TasksFinishTheirOperationsAndKeepTheirFailure) {
    Runtime::TaskCompletionSource<void> source;
    auto bound = std::make_shared<AsyncOperation>();
    // Binding fills an operation the caller already has and returns a task that carries the
    // failure on; ToAsyncOperation creates the operation itself. The operation just finishes,
    // whether the task failed or not.
    Runtime::Task<void> passed = BindToAsyncOperation(source.Task(), bound);
    std::shared_ptr<AsyncOperation> converted = ToAsyncOperation(source.Task());
    EXPECT_FALSE(bound->HasFinished());
    EXPECT_FALSE(converted->HasFinished());
    source.SetException(std::make_exception_ptr(Runtime::FormatException("bad answer")));
    EXPECT_TRUE(bound->HasFinished());
    EXPECT_TRUE(converted->HasFinished());
    EXPECT_TRUE(FaultedWith<Runtime::FormatException>(passed, "bad answer"));

    // A task that is already complete gives an operation that has finished by the time it is
    // returned.
    EXPECT_TRUE(ToAsyncOperation(Runtime::CompletedTask())->HasFinished());
}

// Yields an operation from a routine and notes the frame in which it went on. The value -1 stands
// for "not resumed yet".
class OperationWaiter final : public Engine::Behaviour {
public:
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    int32_t resumedAt = -1;
    Engine::Routine Wait() {
        co_yield operation;
        resumedAt = Engine::Time::FrameCount();
    }
};

TEST(UIOperationTests, ARoutineWaitingOnAnOperationResumesTheFrameAfterItFinished) {
    Engine::EngineLoop loop;
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<OperationWaiter>();
    waiter->StartCoroutine(waiter->Wait());
    for (int i = 0; i < 3; ++i) loop.Step(0.02);
    EXPECT_EQ(waiter->resumedAt, -1);
    // Read before the step that resumes the routine. That step moves the frame count on by one,
    // hence the expected `finishedAt + 1`.
    const int32_t finishedAt = Engine::Time::FrameCount();
    waiter->operation->MarkAsFinished();
    loop.Step(0.02);
    EXPECT_EQ(waiter->resumedAt, finishedAt + 1);
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
