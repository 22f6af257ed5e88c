#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "runtime/Check.h"

namespace {

// The fatal form; a build with checks off runs CheckReleaseTests instead.
#if TEZRA_CHECKS

TEST(CheckTests, BrokenInvariantStopsWithFileLineConditionAndMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int registered = 2;
    EXPECT_DEATH(TEZRA_CHECK(registered == 3, "the registry lost a component"),
                 "CheckTests\\.cpp:[0-9]+: check failed: registered == 3: the registry lost a component");
    TEZRA_CHECK(registered == 2, "a kept invariant does nothing");
}

TEST(CheckTests, MainThreadCheckNamesTheFunctionAndHowToPost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TEZRA_CHECK_MAIN_THREAD();  // the test runs on the main thread
    EXPECT_DEATH(
        {
            std::thread worker([] { TEZRA_CHECK_MAIN_THREAD_FOR("Engine::Thing::Touch"); });
            worker.join();
        },
        "Engine::Thing::Touch is main thread only.*MainThreadDispatcher::Post");
}

#endif

}  // namespace
