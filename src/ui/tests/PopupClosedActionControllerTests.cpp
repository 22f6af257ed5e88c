/*
 * Runs the controller against a fake popup flow, fake conditions and fake actions that write to
 * one shared log, so the log shows the order of calls across them. Each table case builds a
 * configuration, starts the controller and checks that the popup alone has been logged. Completing
 * the flow's task then lets the walk run, and the log and the task's state are compared with the
 * case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/popups/PopupClosedActionController.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using PopupClosedActionControllerTestsLog = std::shared_ptr<std::vector<std::string>>;

struct Flow final : IPopupFlowWrapper {
    Runtime::Task<void> Run() override {
        log->push_back("popup");
        // The task stays pending until the test calls SetResult on closed, which stands for the
        // popup closing.
        return closed.Task();
    }
    PopupClosedActionControllerTestsLog log;
    Runtime::TaskCompletionSource<void> closed;
};

struct Condition final : IPopupClosedActionCondition {
    Condition(PopupClosedActionControllerTestsLog log, std::string name, bool holds)
        : log(std::move(log)), name(std::move(name)), holds(holds) {}
    bool IsSatisfied() override {
        // Logged before the answer is given, so a condition that is false still leaves its "test"
        // line.
        log->push_back("test " + name);
        return holds;
    }
    PopupClosedActionControllerTestsLog log;
    std::string name;
    bool holds;
};

struct Action final : IPopupClosedAction {
    Action(PopupClosedActionControllerTestsLog log, std::string name, bool fails = false)
        : log(std::move(log)), name(std::move(name)), fails(fails) {}
    Runtime::Task<void> Execute() override {
        log->push_back("run " + name);
        // Thrown straight from the call, not carried by a returned task. The "run" line is already
        // written, so the failing case still expects "run a".
        if (fails) throw Runtime::InvalidOperationException(name + " failed");
        return Runtime::CompletedTask();
    }
    PopupClosedActionControllerTestsLog log;
    std::string name;
    bool fails;
};

// The actions wait for the popup to close; a false condition skips its entry, a satisfied one that
// breaks the flow stops the walk, one that does not lets it go on; a failing action faults the task
// and the later entries do not run.
TEST(PopupClosedActionControllerTests, AfterThePopupClosedTheSatisfiedEntriesRunInOrderUntilOneBreaks) {
    struct Entry {
        std::string name;
        bool holds;
        bool breaks;
        bool fails = false;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> log;
        bool faults = false;
    };
    // In "first does not hold", a has its break flag set, yet the walk goes on to b: the flag
    // counts only once the condition holds.
    const std::vector<Case> cases = {
        {"first holds and breaks", {{"a", true, true}, {"b", true, true}}, {"popup", "test a", "run a"}},
        {"first does not hold", {{"a", false, true}, {"b", true, true}}, {"popup", "test a", "test b", "run b"}},
        {"nothing holds", {{"a", false, true}, {"b", false, true}}, {"popup", "test a", "test b"}},
        {"no break goes on", {{"a", true, false}, {"b", true, false}}, {"popup", "test a", "run a", "test b", "run b"}},
        {"a failing action", {{"a", true, false, true}, {"b", true, false}}, {"popup", "test a", "run a"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made just for the failing case and kept to the end of the iteration, so it is still in
        // place when SetResult sets off the failure.
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        if (c.faults) expected.emplace("a failed");
        PopupClosedActionControllerTestsLog log = std::make_shared<std::vector<std::string>>();
        auto flow = std::make_shared<Flow>();
        // Must be set before the controller runs, since Run writes through this pointer.
        flow->log = log;
        PopupClosedActionConfiguration configuration;
        for (const Entry& e : c.entries) {
            configuration.PopupActions.emplace_back(std::make_shared<Condition>(log, e.name, e.holds),
                                                    std::make_shared<Action>(log, e.name, e.fails), e.breaks);
        }
        // The test keeps no pointer to the controller after this statement, so the pending walk
        // must not depend on the caller to keep it alive.
        Runtime::Task<void> done =
            std::make_shared<PopupClosedActionController>(flow, std::move(configuration))->ShowPopupThenRunActions();
        EXPECT_EQ(*log, std::vector<std::string>{"popup"}) << "nothing runs while the popup is open";
        EXPECT_FALSE(done.IsCompleted());
        flow->closed.SetResult();
        // No frames or scheduler are run in between: the rest of the walk has to happen inside
        // SetResult.
        EXPECT_EQ(*log, c.log);
        ASSERT_TRUE(done.IsCompleted());
        EXPECT_EQ(done.IsFaulted(), c.faults);
    }
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
