/*
 * Runs the gem shop factory against recorded services and checks that an opening ends cleanly
 * whatever goes wrong on the way. The services write their steps into an Opening, and its task
 * source stands for the shop being on screen until the test completes it. A case passes when the
 * steps came in the expected order, the callback ran once and both the operation and the routine
 * finished. The last test covers the popup flow and the two calls that create and show the shop
 * without an operation from the caller.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/shop/GemShopFactory.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Shop::IAPScreenEntryPointType;

// What one opening did, in order.
struct Opening {
    std::vector<std::string> steps;
    // The opening waits on this source, so the shop counts as open until a test sets a result or
    // cancels it.
    Runtime::TaskCompletionSource<void> closed;
};

// Builds services whose lambdas hold o by reference, so the Opening must outlive the factory and a
// routine still waiting on it. The flags are copied and stay fixed for the life of the services.
Shop::GemShopFactory::Services Recording(Opening& o, bool blocked, bool fetchThrows, bool openThrows, bool shopOpen) {
    Shop::GemShopFactory::Services s;
    s.TryBlockIap = [&o, blocked] {
        o.steps.push_back(blocked ? "blocked" : "allowed");
        return blocked;
    };
    s.FetchBillingPurchases = [&o, fetchThrows]() -> Runtime::Task<void> {
        o.steps.push_back("fetch");
        // The failure comes back inside the task and not as a throw from the call, so the factory
        // meets it when it awaits the fetch.
        if (fetchThrows) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("offline")));
        return Runtime::CompletedTask();
    };
    s.BundleAmount = [] { return 3; };
    s.IsGemShopOpen = [shopOpen] { return shopOpen; };
    s.Open = [&o, openThrows](IAPScreenEntryPointType, int32_t bundles, bool fullscreen, std::function<void()> onDone,
                              int32_t offset) -> Runtime::Task<void> {
        o.steps.push_back("open " + std::to_string(bundles) + (fullscreen ? " fullscreen" : "") + " offset " +
                          std::to_string(offset));
        if (openThrows) {
            // The opening's own contract: onDone first, then the fault.
            onDone();
            return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("no screen")));
        }
        Runtime::Task<void> closed = o.closed.Task();
        // The task and the callback are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in this temporary lambda, which is gone
        // by the time the shop closes.
        return [](Runtime::Task<void> closed, std::function<void()> onDone) -> Runtime::Task<void> {
            // The fault is kept aside so that onDone runs first and the error is rethrown after
            // it, the same order as in the throwing branch above.
            std::exception_ptr error;
            try {
                co_await closed;
            } catch (...) {
                error = std::current_exception();
            }
            onDone();
            if (error) std::rethrow_exception(error);
        }(std::move(closed), std::move(onDone));
    };
    return s;
}

TEST(GemShopFactoryTest, EveryOpeningCompletesAndCallsOnDoneOnce) {
    struct Case {
        const char* name;
        bool blocked, fetchThrows, openThrows, shopOpen;
        std::vector<std::string> steps;
        // The wait for the close ends canceled (the application going down): no fault to log.
        bool closeCanceled = false;
    };
    const std::vector<Case> cases = {
        {"in-app purchases switched off", true, false, false, false, {"blocked"}},
        {"opened and closed", false, false, false, false, {"allowed", "fetch", "open 3 fullscreen offset 0"}},
        {"over an open gem shop", false, false, false, true, {"allowed", "fetch", "open 3 fullscreen offset 100"}},
        {"the history cannot be fetched",
         false,
         true,
         false,
         false,
         {"allowed", "fetch", "open 3 fullscreen offset 0"}},
        {"the opening throws", false, false, true, false, {"allowed", "fetch", "open 3 fullscreen offset 0"}},
        {"the wait for the close is canceled",
         false,
         false,
         false,
         false,
         {"allowed", "fetch", "open 3 fullscreen offset 0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed fetch or opening is logged, and the opening still ends.
        std::optional<TestSupport::ExpectLoggedErrors> logged;
        // The expectation is set up only for the cases that fail, and lasts to the end of the loop
        // pass, so it covers the whole opening.
        if (c.fetchThrows) logged.emplace("offline");
        if (c.openThrows) logged.emplace("no screen");
        Opening o;
        Shop::GemShopFactory factory(Recording(o, c.blocked, c.fetchThrows, c.openThrows, c.shopOpen));
        auto op = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
        int done = 0;
        Runtime::Task<void> routine =
            factory.CreateGemShop(IAPScreenEntryPointType::MainMenuShopButton, op, [&done] { ++done; });
        // Only a refusal or a failed opening ends within the call. A failed fetch does not: the
        // factory goes on to open the shop, so that case waits for the close like a normal one.
        const bool waitsForClose = !c.blocked && !c.openThrows;
        EXPECT_EQ(routine.IsCompleted(), !waitsForClose);
        EXPECT_EQ(done, waitsForClose ? 0 : 1);
        if (waitsForClose) {
            EXPECT_FALSE(op->HasFinished()) << "the operation lasts while the shop is open";
            if (c.closeCanceled) o.closed.SetCanceled();
            else o.closed.SetResult();
        }
        // The routine succeeds in every case, including the fetch fault, the opening fault and the
        // canceled wait. Callers see the end of the opening, not its error.
        EXPECT_TRUE(routine.IsCompletedSuccessfully());
        EXPECT_TRUE(op->HasFinished());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(o.steps, c.steps);
    }
}

TEST(GemShopFactoryTest, CreateAndShowCompletesWhenTheShopCloses) {
    Opening o;
    auto factory = std::make_shared<Shop::GemShopFactory>(Recording(o, false, false, false, false));
    Shop::GemShopPopupFlow flow(factory, IAPScreenEntryPointType::MainMenuShopButton);
    Runtime::Task<void> shown = flow.Run();
    EXPECT_FALSE(shown.IsCompleted());
    o.closed.SetResult();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());

    // With purchases blocked there is nothing to wait for, so both calls end at once: the callback
    // has run when the first returns, and the task of the second is already complete.
    Opening refused;
    Shop::GemShopFactory blocked(Recording(refused, true, false, false, false));
    int done = 0;
    blocked.CreateAndShowGemShop(IAPScreenEntryPointType::MainMenuShopButton, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(blocked.CreateAndShowGemShopAsync(IAPScreenEntryPointType::GoldenPigEvent).IsCompletedSuccessfully());
}

}  // namespace
