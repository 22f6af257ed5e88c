/*
 * Checks how the unhandled-exception service turns logged exceptions and unobserved task faults
 * into popup requests, and how the popup's presenter links its view to the outside. The service
 * tests set their switches first, then build the service, raise faults and call Tick before they
 * count requests. The fixture installs its own task handler before the service exists, so passedOn
 * counts the faults that the service hands on to it.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "shell/app/UnhandledExceptionService.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::UnhandledException {
namespace {

// Hands out value as it stands at the moment of the call, so the tests write their settings to it
// before Make().
class Switches final : public IUnhandledExceptionServiceConfigurationProvider {
public:
    UnhandledExceptionServiceConfiguration GetConfiguration() override { return value; }
    bool TryGetConfiguration(UnhandledExceptionServiceConfiguration& configuration) override {
        configuration = value;
        return true;
    }
    UnhandledExceptionServiceConfiguration value;
};

// Counts a request whether or not a popup comes of it. With opensPopups false it returns null,
// which plays a request that opens nothing.
class CountingFactory final : public IUnhandledExceptionPopupFactory {
public:
    std::shared_ptr<IUnhandledExceptionPopupPresenter> OpenPopup() override {
        ++requests;
        last = opensPopups ? std::make_shared<IUnhandledExceptionPopupPresenter>() : nullptr;
        return last;
    }
    // The popup of the latest request, or null; a test ends that popup by calling its Exited.
    std::shared_ptr<IUnhandledExceptionPopupPresenter> last;
    int requests = 0;
    bool opensPopups = false;
};

std::exception_ptr Fault(const char* text) { return std::make_exception_ptr(Runtime::InvalidOperationException(text)); }

class UnhandledExceptionServiceTest : public ::testing::Test {
protected:
    UnhandledExceptionServiceTest() {
        Runtime::SetUnobservedTaskExceptionHandler([this](std::exception_ptr) { ++passedOn; });
    }
    // Runs after the service local to the test body is gone. The handler captures this, so it has
    // to be removed before the fixture's memory goes.
    ~UnhandledExceptionServiceTest() override { Runtime::SetUnobservedTaskExceptionHandler(nullptr); }
    std::unique_ptr<UnhandledExceptionService> Make() {
        return std::make_unique<UnhandledExceptionService>(switches, factory);
    }

    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
    int passedOn = 0;
};

TEST_F(UnhandledExceptionServiceTest, WithTheDefaultsNothingIsLoggedAndNoPopupIsAsked) {
    auto service = Make();
    EngineTests::LogCapture log;
    {
        TestSupport::ExpectLoggedErrors expected("logged by the test");
        Engine::Debug::LogException(Runtime::InvalidOperationException("logged by the test"));
    }
    // This fault must add nothing to the log: the count stays at 1 from the LogException above,
    // while passedOn goes from 0 to 1.
    Runtime::Detail::ReportUnobserved(Fault("a task fault"));
    service->Tick();
    EXPECT_EQ(factory->requests, 0);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u) << "only the test's own exception";
    EXPECT_EQ(passedOn, 1) << "the task fault still reaches the handler in place before";
}

TEST_F(UnhandledExceptionServiceTest, ExceptionsFromTwoThreadsBetweenTwoFramesGiveOnePopupRequest) {
    switches->value.IsPopupEnabled = true;
    auto service = Make();
    {
        TestSupport::ExpectLoggedErrors expected;
        std::thread first([] { Engine::Debug::LogException(Runtime::InvalidOperationException("from a thread")); });
        std::thread second([] { Engine::Debug::LogException(Runtime::InvalidOperationException("from a thread")); });
        // Both threads are joined before the first Tick, so both exceptions are sure to fall
        // between the same two frames.
        first.join();
        second.join();
        Engine::Debug::LogError("an error is no exception");
    }
    service->Tick();
    // No popup was opened that could hold a request back, so a total of 1 shows that the first
    // Tick used up both exceptions.
    service->Tick();
    EXPECT_EQ(factory->requests, 1);
}

TEST_F(UnhandledExceptionServiceTest, AnOpenPopupHoldsOffFurtherRequestsUntilItExits) {
    switches->value.IsPopupEnabled = true;
    factory->opensPopups = true;
    auto service = Make();
    TestSupport::ExpectLoggedErrors expected("burst");
    Engine::Debug::LogException(Runtime::InvalidOperationException("burst"));
    service->Tick();
    ASSERT_TRUE(service->IsPopupActive());
    Engine::Debug::LogException(Runtime::InvalidOperationException("burst"));
    service->Tick();
    EXPECT_EQ(factory->requests, 1);
    // The exit takes effect at once: IsPopupActive turns false with no Tick in between.
    factory->last->Exited();
    EXPECT_FALSE(service->IsPopupActive());
    Engine::Debug::LogException(Runtime::InvalidOperationException("burst"));
    service->Tick();
    EXPECT_EQ(factory->requests, 2) << "once closed, the next exception may open one";
}

TEST_F(UnhandledExceptionServiceTest, AnUnobservedTaskFaultIsLoggedOnceAndStillReachesTheTaskLogger) {
    switches->value.ShouldLogExceptionsFromTasks = true;
    switches->value.IsPopupEnabled = true;
    auto service = Make();
    EngineTests::LogCapture log;
    {
        TestSupport::ExpectLoggedErrors expected("a task fault");
        Runtime::Detail::ReportUnobserved(Fault("a task fault"));
    }
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "a task fault"));
    EXPECT_EQ(passedOn, 1);
    service->Tick();
    EXPECT_EQ(factory->requests, 1) << "the logged fault counts like any logged exception";

    // The next fault takes passedOn from 1 to 2 while the log count stays at 1, so a disposed
    // service no longer logs, even with its switch still on.
    service->Dispose();
    Runtime::Detail::ReportUnobserved(Fault("after disposal"));
    EXPECT_EQ(passedOn, 2) << "disposal puts the earlier handler back";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
}

TEST(UnhandledExceptionPresenterTest, TheOkButtonFollowsItsSwitchAndTheViewsExitIsPassedOn) {
    class View final : public IUnhandledExceptionPopupView {
    public:
        void SetOkButtonActive(bool active) override { okShown.push_back(active); }
        std::vector<bool> okShown;
    };
    for (bool enabled : {false, true}) {
        auto switches = std::make_shared<Switches>();
        switches->value.IsPopupBackButtonEnabled = enabled;
        auto view = std::make_shared<View>();
        UnhandledExceptionPopupPresenter presenter(switches, view);
        int exits = 0;
        // Set after the presenter is built, so the presenter has to look at Exited when the view
        // exits, not in its constructor.
        presenter.Exited = [&] { ++exits; };
        view->Exited();
        // The braces make a list of one element, so the presenter must have called
        // SetOkButtonActive exactly once, with the switch's value.
        EXPECT_EQ(view->okShown, std::vector<bool>{enabled});
        EXPECT_EQ(exits, 1);
    }
}

}  // namespace
}  // namespace Brask::Tezra::UnhandledException
