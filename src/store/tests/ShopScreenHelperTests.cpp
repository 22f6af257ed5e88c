/*
 * Runs the shop's internet and payment check against a fake store that logs its steps, then
 * compares the whole list, so a missing, extra or misplaced step fails the test. The check is a
 * coroutine that advances as loop.RunFrames runs, and the fake's waits are counted in yields. The
 * fake's callbacks point back into the store object, so the store has to outlive the helper built
 * from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "store/offers/screens/ShopScreenHelper.h"

namespace Brask::Tezra::Offers {
namespace {

class ShopScreenHelperTestsRunner final : public KXBehaviour {};

// A store whose every step is written down as it happens; each wait lasts a few frames.
struct ShopScreenHelperTestsFakeStore {
    bool internetRequired = true;
    bool reachable = true;
    bool initialized = false;
    bool initializes = true;
    bool consumeFails = false;
    int initializingFrames = 0;
    int restoreFrames = 2;
    std::vector<std::string> steps;

    // Logs the step after its wait, so a routine dropped halfway leaves no line. The text is taken
    // by value because the coroutine outlives the call that made it.
    Engine::Routine Frames(int count, std::string done) {
        for (int i = 0; i < count; ++i) co_yield nullptr;
        steps.push_back(std::move(done));
    }

    ShopScreenHelper::Services Services() {
        ShopScreenHelper::Services services;
        // Logs the opening at once and hands back a closer. The closer's routine needs three
        // yields before it logs, which shows whether the check waited for it.
        services.ShowConnectingPopup = [this]() -> std::function<Engine::Routine()> {
            steps.push_back("popup");
            return [this] { return Frames(3, "popup closed"); };
        };
        services.TrySessionRestore = [this] { return Frames(restoreFrames, "restored"); };
        services.InternetRequired = [this] { return internetRequired; };
        // This lambda is itself a coroutine and reads `this` through its closure after the yield,
        // so the std::function holding it has to live until the routine ends. The shared pointer
        // keeps the result alive for whichever side finishes last.
        services.CheckReachability = [this](bool silent, std::shared_ptr<bool> result) -> Engine::Routine {
            steps.push_back(silent ? "reach silent" : "reach with prompt");
            co_yield nullptr;
            *result = reachable;
        };
        services.PaymentsInitialized = [this] { return initialized; };
        // Each call uses up one count: from 4 it answers true four times, then false. The count
        // goes down per question asked, not per frame, so a second caller would shorten the wait.
        services.PaymentsInitializing = [this] { return initializingFrames > 0 && --initializingFrames >= 0; };
        services.InitializePayments = [this] {
            steps.push_back("initialize");
            initializingFrames = 4;
            // Takes effect at once, while PaymentsInitializing still answers true, so a helper
            // that looked at this flag alone would go on too early.
            initialized = initializes;
        };
        services.ConsumeAnyUnconsumedVouchers = [this](std::function<void()> onDone,
                                                       std::function<void(const std::string&)> onError) {
            steps.push_back("consume");
            if (consumeFails) onError("store busy");
            else onDone();
        };
        services.SayAdvisor = [this](const std::string& key, float seconds) {
            // The seconds are cut to a whole number, so 3 seconds is logged as "3"; std::to_string
            // on the float itself would write 3.000000.
            steps.push_back("advisor " + key + " " + std::to_string(static_cast<int>(seconds)));
        };
        return services;
    }
};

class ShopScreenHelperTest : public EngineTests::EngineTest {
protected:
    ShopScreenHelperTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<ShopScreenHelperTestsRunner>();
};

TEST_F(ShopScreenHelperTest, TheCheckRunsItsStepsInOrderAndAnswersOnlyAfterTheConnectingPopupHasClosed) {
    struct Case {
        const char* name;
        bool silent, internetRequired, reachable, initialized, initializes, consumeFails;
        bool usable;
        std::vector<std::string> steps;
    };
    const std::string noItems = "advisor Shop-Screen-No-Items-Message-Android 3";
    const std::vector<Case> cases = {
        {"silent check, store started here",
         true,
         true,
         true,
         false,
         true,
         false,
         true,
         {"popup", "restored", "reach silent", "initialize", "consume", "popup closed", "answer 1"}},
        {"check with retry prompt",
         false,
         true,
         true,
         true,
         true,
         false,
         true,
         {"popup", "restored", "reach with prompt", "consume", "popup closed", "answer 1"}},
        {"internet not required: no reachability test",
         false,
         false,
         false,
         true,
         true,
         false,
         true,
         {"popup", "restored", "consume", "popup closed", "answer 1"}},
        {"unreachable",
         false,
         true,
         false,
         false,
         true,
         false,
         false,
         {"popup", "restored", "reach with prompt", "popup closed", "answer 0"}},
        {"the store cannot start",
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         {"popup", "restored", "reach silent", "initialize", noItems, "popup closed", "answer 0"}},
        {"a failed voucher consumption still answers true",
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         {"popup", "restored", "consume", "popup closed", "answer 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScreenHelperTestsFakeStore store;
        store.internetRequired = c.internetRequired;
        store.reachable = c.reachable;
        store.initialized = c.initialized;
        store.initializes = c.initializes;
        store.consumeFails = c.consumeFails;
        ShopScreenHelper helper(store.Services());
        int answers = 0;
        runner->StartCoroutine(helper.CheckInternetAndPaymentRoutine(c.silent, [&](bool usable) {
            ++answers;
            store.steps.push_back(std::string("answer ") + (usable ? "1" : "0"));
        }));
        // More frames than the longest row needs: restoring, the reachability test, initialising
        // and closing take 2, 1, 4 and 3 yields. The spare frames would also expose a second
        // answer.
        loop.RunFrames(30, kFrame);
        EXPECT_EQ(store.steps, c.steps);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(store.steps.back(), std::string("answer ") + (c.usable ? "1" : "0"));
    }
}

TEST_F(ShopScreenHelperTest, TheStoreWaitsUntilItHasStoppedInitialising) {
    ShopScreenHelperTestsFakeStore store;
    store.internetRequired = false;
    ShopScreenHelper helper(store.Services());
    // A null callback is accepted; the check then ends with the popup's closing as its last line.
    runner->StartCoroutine(helper.CheckInternetAndPaymentRoutine(true, nullptr));
    // The restore takes two yields, so four frames end inside the initialising wait, although the
    // store's `initialized` flag is already true.
    loop.RunFrames(4, kFrame);
    EXPECT_EQ(store.steps, (std::vector<std::string>{"popup", "restored", "initialize"}))
        << "no consumption while the store is still initialising";
    loop.RunFrames(20, kFrame);
    EXPECT_EQ(store.steps.back(), "popup closed");
}

TEST_F(ShopScreenHelperTest, TheTaskFormAnswersAndAStoppedCheckStillClosesItsConnectingPopup) {
    ShopScreenHelperTestsFakeStore store;
    ShopScreenHelper helper(store.Services());
    Runtime::Task<bool> check = helper.CheckInternetAndPaymentsAsync(true);
    loop.RunFrames(30, kFrame);
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_TRUE(check.Result());

    store.reachable = false;
    // The first check has already initialised the store, so the false answer comes from
    // reachability alone.
    Runtime::Task<bool> refused = helper.CheckInternetAndPaymentsAsync(false);
    loop.RunFrames(30, kFrame);
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_FALSE(refused.Result());

    // Stopped during the session restore, as when its host goes.
    store.steps.clear();
    // Longer than the 11 frames run below, so the check cannot get past the restore before its
    // host goes.
    store.restoreFrames = 20;
    Engine::GameObject* host = Engine::GameObject::Create("Host");
    auto* hostRunner = host->AddComponent<ShopScreenHelperTestsRunner>();
    bool answered = false;
    hostRunner->StartCoroutine(helper.CheckInternetAndPaymentRoutine(true, [&answered](bool) { answered = true; }));
    loop.RunFrames(1, kFrame);
    Engine::Object::Destroy(host);
    loop.RunFrames(10, kFrame);
    // The closer needs three yields, and they are run although the coroutine's host is gone, so
    // closing cannot depend on that host.
    EXPECT_EQ(store.steps, (std::vector<std::string>{"popup", "popup closed"}));
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
