/*
 * Checks how an event delivers raises to its subscribers and how Connection objects control the
 * length of a subscription. Subscribe returns a Connection, and the handler stays subscribed until
 * that object is disconnected, destroyed or assigned over. Most tests log the calls in a vector or
 * counter and compare the log after one or more raises. The harder cases change the subscriptions,
 * throw, raise again or destroy the event while a raise is running, and the last one subscribes
 * from a second thread.
 */
#include "runtime/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Runtime {
namespace {

// An owner that raises, as services do: subscribers only see the source.
class Counter {
public:
    EventSource<int, const std::string&>& Changed() { return m_changed; }
    // Raise runs the handlers before it returns, so the tests can look at their logs directly
    // after Set.
    void Set(int value) { m_changed.Raise(value, "set"); }

private:
    Event<int, const std::string&> m_changed;
};

TEST(EventTests, HandlersRunInSubscriptionOrderUntilTheirConnectionGoes) {
    Counter counter;
    std::vector<std::string> calls;
    Connection first = counter.Changed().Subscribe(
        [&](int v, const std::string& why) { calls.push_back("first " + std::to_string(v) + " " + why); });
    // The optional lets the test destroy this connection at a chosen point, while the third one is
    // ended by an explicit call.
    std::optional<Connection> second =
        counter.Changed().Subscribe([&](int v, const std::string&) { calls.push_back("second " + std::to_string(v)); });
    Connection third =
        counter.Changed().Subscribe([&](int v, const std::string&) { calls.push_back("third " + std::to_string(v)); });

    counter.Set(1);
    second.reset();  // destroyed
    third.Disconnect();
    EXPECT_FALSE(third.Connected());
    EXPECT_TRUE(first.Connected());
    counter.Set(2);

    // Three handlers answer the raise of 1. Only the first is still connected for the raise of 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1 set", "second 1", "third 1", "first 2 set"}));
}

TEST(EventTests, MovedConnectionKeepsTheSubscriptionAndAssignmentDropsTheOldOne) {
    Event<> event;
    int a = 0, b = 0;
    Connection held = event.Subscribe([&] { ++a; });
    // The subscription moves along with the object, so the handler still runs although `held` no
    // longer reports a connection.
    Connection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    event.Raise();
    moved = event.Subscribe([&] { ++b; });  // the handler of `a` goes
    event.Raise();
    // `a` counted the first raise only and `b` the second only, so the assignment ended the old
    // subscription before the second raise.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(event.HasSubscribers());
    moved.Disconnect();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTests, ChangesDuringARaiseFollowTheRules) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first lambda captures them by reference. They are
    // filled in before the first raise, when the lambda reads them.
    Connection self, victim, late;
    self = event.Subscribe([&] {
        calls.push_back("self");
        self.Disconnect();                                         // removes itself while running
        victim.Disconnect();                                       // not yet run: must not run in this raise
        late = event.Subscribe([&] { calls.push_back("late"); });  // first runs next raise
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });
    Connection tail = event.Subscribe([&] { calls.push_back("tail"); });

    event.Raise();
    event.Raise();

    // The first raise logs "self" and "tail", the second "tail" and "late". "victim" never
    // appears, though it was still subscribed when the first raise began.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "tail", "tail", "late"}));
}

TEST(EventTests, NestedRaiseDefersCompactionToTheOutermostRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    Connection third;
    Connection first = event.Subscribe([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        // The depth check ends the recursion: the raise of 0 starts the raise of 1, which starts
        // no other.
        if (depth == 0) event.Raise(1);
    });
    Connection second = event.Subscribe([&](int depth) {
        calls.push_back("second " + std::to_string(depth));
        // Disconnects a handler that neither the inner nor the outer raise has reached yet, while
        // both are still walking the subscriptions.
        if (depth == 1) third.Disconnect();
    });
    third = event.Subscribe([&](int depth) { calls.push_back("third " + std::to_string(depth)); });
    Connection fourth = event.Subscribe([&](int depth) { calls.push_back("fourth " + std::to_string(depth)); });

    event.Raise(0);

    // The inner raise completes before the outer one goes on to "second 0". "third" is missing at
    // both depths, and "fourth 0" shows that the outer walk did not lose its place when "third"
    // went.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1", "second 1", "fourth 1", "second 0", "fourth 0"}));
}

TEST(EventTests, ThrowingHandlerStopsTheRaiseAndLeavesTheEventUsable) {
    Event<> event;
    int after = 0;
    Connection thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    Connection next = event.Subscribe([&] { ++after; });
    // The exception travels out through Raise, and `next`, subscribed after the thrower, is not
    // reached.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
    thrower.Disconnect();  // removed at once: no raise is running any more
    event.Raise();
    EXPECT_EQ(after, 1);
}

TEST(EventTests, OwnerMayBeDestroyedByAHandlerAndConnectionsMayOutliveIt) {
    // Held by pointer so that a handler can destroy the event in the middle of its own raise.
    auto owner = std::make_unique<Event<>>();
    int ran = 0;
    Connection destroyer = owner->Subscribe([&] {
        ++ran;
        // Raise is still on the call stack here. It must finish without relying on the destroyed
        // event, and it still calls the second handler, which brings `ran` to 2.
        owner.reset();
    });
    Connection after = owner->Subscribe([&] { ++ran; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(after.Connected());
    after.Disconnect();  // harmless once the event is gone
}

TEST(EventTests, MovedFromEventIsEmptyAndUsable) {
    Event<> original;
    int moved = 0, fresh = 0;
    Connection kept = original.Subscribe([&] { ++moved; });
    // The subscription of `kept` goes to the target. The source starts again with no handlers, so
    // each raise below reaches exactly one counter.
    Event<> target = std::move(original);
    Connection again = original.Subscribe([&] { ++fresh; });
    target.Raise();
    original.Raise();
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(fresh, 1);
}

TEST(EventTests, SubscribersOnOtherThreadsDoNotCorruptARaise) {
    Event<> event;
    std::atomic<int> runs{0};
    Connection steady = event.Subscribe([&] { ++runs; });
    std::thread churn([&] {
        for (int i = 0; i < 2000; ++i) {
            // The connection dies at the end of each pass, so the thread subscribes and
            // unsubscribes 2000 times while the main thread raises.
            Connection transient = event.Subscribe([] {});
        }
    });
    for (int i = 0; i < 2000; ++i) event.Raise();
    // The thread uses `event` by reference and must end before the event does; a std::thread
    // destroyed while joinable would also terminate the program.
    churn.join();
    // One run per raise: the churn neither skipped nor repeated the steady handler.
    EXPECT_EQ(runs.load(), 2000);
}

}  // namespace
}  // namespace Runtime
