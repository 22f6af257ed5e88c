/*
 * Checks the order in which the window manager calls its plugin, raises window events and handles
 * the children, and what happens when a step waits or fails. The fixture joins a manager to the
 * logging plugin, and tests compare the shared log after each operation. The fakes finish at once,
 * so an operation stays pending only where a test holds a deferral. Failures are read from the
 * returned task, which faults instead of the call throwing.
 */
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ui/tests/UITestSupport.h"
#include "ui/tests/WindowFakes.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using Windows::DeferrableEventArgs;
using Windows::Deferral;
using Windows::IWindow;
using Windows::WindowEvent;

// The member order matters: the plugin takes the log's address and the manager takes the plugin,
// so they are built in that order and destroyed in reverse.
class WindowManagerTests : public ::testing::Test {
protected:
    WindowManagerTests() : plugin(std::make_shared<FakePlugin>(&log)), manager(plugin) {}

    // Result is read right away, which relies on creation finishing within the call, as it does
    // with these fakes.
    FakeWindowView* Create(Windows::WindowManager::PostInitialization callback = {}) {
        auto creation = manager.CreateWindowAsync<FakeWindowView>(std::move(callback));
        EXPECT_TRUE(creation.IsCompletedSuccessfully());
        return creation.Result();
    }

    Log log;
    std::shared_ptr<FakePlugin> plugin;
    Windows::WindowManager manager;
};

TEST_F(WindowManagerTests, CreationRunsItsStepsInOrderAndInitialisesOnlyVisibleChildren) {
    FakeWidget shown("shown", true, &log);
    FakeWidget hidden("hidden", false, &log);
    plugin->prepare = [&](FakeWindowView& window) {
        window.children = {&shown, &hidden};
        log.push_back("prepared");
    };
    FakeWindowView* window = Create([&](IWindow* created) {
        // Subscribing in the callback is in time for Initialized, which is raised after it; the
        // log shows "callback" and then "Initialized".
        dynamic_cast<FakeWindowView*>(created)->LogEvents({WindowEvent::Initialized});
        log.push_back("callback");
    });
    EXPECT_EQ(log,
              (Log{"plugin.create", "prepared", "window.initialize", "callback", "Initialized", "shown.initialize"}));
    EXPECT_TRUE(manager.Manages(window));
}

TEST_F(WindowManagerTests, TheChildrenVisibleBeforeTheFirstStartsAreTheOnesInitialised) {
    FakeWidget first("first", true, &log);
    FakeWidget second("second", true, &log);
    // Hides the second child while the first is being initialised. The second is initialised all
    // the same, so the choice of visible children is made before the first one starts.
    first.AddHandler(Windows::WidgetEvent::Initialized,
                     [&](Windows::IWidget&, DeferrableEventArgs&) { second.SetIsVisible(false); });
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&first, &second}; };
    Create();
    EXPECT_EQ(log, (Log{"plugin.create", "window.initialize", "first.initialize", "second.initialize"}));
}

TEST_F(WindowManagerTests, WithEveryChildInvisibleCreationAndShowTouchNoChild) {
    FakeWidget first("first", false, &log);
    FakeWidget second("second", false, &log);
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&first, &second}; };
    FakeWindowView* window = Create();
    auto show = window->ShowAsync();
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(log, (Log{"plugin.create", "window.initialize", "plugin.show"}));
}

TEST_F(WindowManagerTests, ADeferralTakenInActivatingHoldsThePluginsShowUntilItCompletes) {
    FakeWidget child("child", true, &log);
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&child}; };
    FakeWindowView* window = Create();
    log.clear();
    // Holds the deferral beyond the handler's return; otherwise its last copy would go and the
    // show would continue.
    std::optional<Deferral> deferral;
    window->AddHandler(WindowEvent::Activating,
                       [&](IWindow&, DeferrableEventArgs& args) { deferral = args.GetDeferral(); });
    window->LogEvents({WindowEvent::Activated});

    auto show = manager.ShowAsync(window);
    EXPECT_FALSE(show.IsCompleted());
    // An empty log means that neither the plugin nor the child has been reached while the deferral
    // is open.
    EXPECT_TRUE(log.empty());
    // The rest of the show runs inside this call, so the task can be checked on the next line
    // without waiting.
    deferral->Complete();
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(log, (Log{"plugin.show", "Activated", "child.show"}));
}

TEST_F(WindowManagerTests, AForgottenDeferralCompletesWhenItsLastCopyGoes) {
    FakeWindowView* window = Create();
    std::optional<Deferral> kept;
    window->AddHandler(WindowEvent::Deactivating, [&](IWindow&, DeferrableEventArgs& args) {
        // Two copies exist until the handler returns. The local one going away does not release
        // the hold, because this one remains, so the hide is still pending afterwards.
        kept = args.GetDeferral();
        Deferral copy = *kept;  // a copy shares the one hold
        (void)copy;
    });
    auto hide = manager.HideAsync(window);
    EXPECT_FALSE(hide.IsCompleted());
    // Drops the last copy without calling Complete, and that alone lets the hide finish.
    kept.reset();
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
}

TEST_F(WindowManagerTests, CloseRunsThePluginFirstThenItsEventsAlsoWhenHiddenAndForgetsTheWindow) {
    FakeWindowView* window = Create();
    window->LogEvents({WindowEvent::Closing, WindowEvent::Deactivating, WindowEvent::Deactivated, WindowEvent::Closed});
    // The window is hidden before the close, to show that Deactivating and Deactivated are raised
    // again even for a window that is already hidden.
    EXPECT_TRUE(manager.HideAsync(window).IsCompletedSuccessfully());
    log.clear();

    auto close = window->CloseAsync();
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_EQ(log, (Log{"plugin.close", "Closing", "Deactivating", "Deactivated", "Closed"}));
    EXPECT_FALSE(manager.Manages(window));
    // Like a window never created here.
    FakeWindowView stranger(&log);
    // The closed window's object is still alive, owned by the plugin, so it can be passed in
    // again. The manager treats it like the stranger: the task faults before the plugin is called.
    for (IWindow* target : std::initializer_list<IWindow*>{window, &stranger}) {
        log.clear();
        EXPECT_TRUE(FaultedWith<Runtime::KeyNotFoundException>(manager.ShowAsync(target)));
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(WindowManagerTests, AFailingClosingEventStillForgetsTheClosedWindow) {
    FakeWindowView* window = Create();
    window->AddHandler(WindowEvent::Closing, [](IWindow&, DeferrableEventArgs&) {
        throw Runtime::InvalidOperationException("closing failed");
    });
    window->LogEvents({WindowEvent::Deactivating, WindowEvent::Closed});
    log.clear();
    EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(manager.CloseAsync(window), "closing failed"));
    // The plugin had already closed the window when the handler threw. Deactivating and Closed are
    // then not raised, but the manager drops the window anyway.
    EXPECT_EQ(log, (Log{"plugin.close"}));
    EXPECT_FALSE(manager.Manages(window));
}

// FakeWindowView does not implement this interface, so the window the plugin makes cannot be cast
// to it.
class IOtherWindow : public virtual IWindow {};

TEST_F(WindowManagerTests, AWindowOfAnotherTypeFailsBeforeItIsInitialised) {
    bool called = false;
    auto creation = manager.CreateWindowAsync<IOtherWindow>([&](IWindow*) { called = true; });
    EXPECT_TRUE(FaultedWith<Runtime::InvalidCastException>(creation));
    EXPECT_FALSE(called);
    // The plugin did create a window, but there is no "window.initialize" entry: the cast fails
    // first, so the callback is not run and the window is not managed.
    EXPECT_EQ(log, (Log{"plugin.create"}));
    EXPECT_FALSE(manager.Manages(plugin->windows.at(0).get()));
}

TEST_F(WindowManagerTests, TwoCreationsOfOneTypeGiveTwoWindows) {
    FakeWindowView* first = Create();
    FakeWindowView* second = Create();
    EXPECT_NE(first, second);
    EXPECT_TRUE(manager.Manages(first));
    EXPECT_TRUE(manager.Manages(second));
}

TEST_F(WindowManagerTests, AFailingActivatedHandlerFaultsTheShowAndNoChildIsShown) {
    FakeWidget child("child", true, &log);
    plugin->prepare = [&](FakeWindowView& window) { window.children = {&child}; };
    FakeWindowView* window = Create();
    int laterHandlerCalls = 0;
    window->AddHandler(WindowEvent::Activated,
                       [](IWindow&, DeferrableEventArgs&) { throw Runtime::InvalidOperationException("no"); });
    window->AddHandler(WindowEvent::Activated, [&](IWindow&, DeferrableEventArgs&) { ++laterHandlerCalls; });
    log.clear();
    auto show = manager.ShowAsync(window);
    EXPECT_TRUE(FaultedWith<Runtime::InvalidOperationException>(show, "no"));
    EXPECT_EQ(laterHandlerCalls, 1);  // every handler of the raise still runs
    // The plugin's show comes before Activated and is not undone by the failure; the missing
    // "child.show" shows that the children come after the event.
    EXPECT_EQ(log, (Log{"plugin.show"}));
}

TEST_F(WindowManagerTests, ANullWindowFailsBeforeAnyStep) {
    // The three operations share one signature, so a single loop over member pointers covers them.
    for (auto& operation : {&Windows::WindowManager::ShowAsync, &Windows::WindowManager::HideAsync,
                            &Windows::WindowManager::CloseAsync}) {
        auto result = (manager.*operation)(nullptr);
        EXPECT_TRUE(FaultedWith<Runtime::ArgumentNullException>(result));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowManagerTests, HandlersGoByTokenAndTheListKeepsItsNoOpHandler) {
    FakeWindowView* window = Create();
    int calls = 0;
    // The same callable is added twice, so only the tokens can tell the two entries apart.
    auto counting = [&](IWindow&, DeferrableEventArgs&) { ++calls; };
    auto first = window->AddHandler(WindowEvent::Activating, counting);
    auto second = window->AddHandler(WindowEvent::Activating, counting);
    EXPECT_TRUE(window->RemoveHandler(WindowEvent::Activating, first));
    EXPECT_FALSE(window->RemoveHandler(WindowEvent::Activating, first));
    // A default token matches no entry, so it cannot take out the list's built-in no-op handler
    // either.
    EXPECT_FALSE(window->RemoveHandler(WindowEvent::Activating, {}));
    manager.ShowAsync(window);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window->RemoveHandler(WindowEvent::Activating, second));
    // A fresh list already holds one entry, the no-op handler.
    EXPECT_EQ(Windows::WindowHandlerList().Current()->size(), 1u);
}

TEST(DeferrableHandlerListTests, AddsAndRemovesFromSeveralThreadsLoseNothing) {
    Windows::WidgetHandlerList list;
    constexpr int kPerThread = 500;
    auto work = [&list] {
        for (int i = 0; i < kPerThread; ++i) {
            auto token = list.Add([](Windows::IWidget&, DeferrableEventArgs&) {});
            // Removes the handlers of even i, so of 500 additions each thread keeps 250. Two
            // threads keep 500 together, which equals kPerThread, and the no-op handler makes 501.
            if (i % 2 == 0) list.Remove(token);
        }
    };
    std::thread a(work);
    std::thread b(work);
    // Both threads must have ended before the size is read, or the count could still change.
    a.join();
    b.join();
    EXPECT_EQ(list.Current()->size(), 1u + kPerThread);  // the no-op handler and the half kept by each thread
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
