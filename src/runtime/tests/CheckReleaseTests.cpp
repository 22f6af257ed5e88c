// The release form of the checks, which this file alone is built with.
#define TEZRA_CHECKS 0

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "runtime/Check.h"

namespace {

// Called with 0 to 4, this breaks the check for 2, 3 and 4 at one call site, and still returns the
// value.
int Drifting(int value) {
    TEZRA_CHECK(value < 2, "the value drifted");
    return value;
}

TEST(CheckReleaseTests, BrokenInvariantIsWrittenOnceAndTheCodeGoesOn) {
    testing::internal::CaptureStderr();
    int sum = 0;
    for (int value = 0; value < 5; ++value) sum += Drifting(value);
    std::thread worker([] { TEZRA_CHECK_MAIN_THREAD(); });  // compiled out
    worker.join();
    const std::string written = testing::internal::GetCapturedStderr();
    // 0 + 1 + 2 + 3 + 4 = 10 only if the three calls with a broken check returned as well.
    EXPECT_EQ(sum, 10);
    EXPECT_NE(written.find("CheckReleaseTests.cpp:"), std::string::npos) << written;
    EXPECT_NE(written.find(": check failed: value < 2: the value drifted\n"), std::string::npos) << written;
    // The second search starts one past the first match; finding nothing proves one message for
    // three failures.
    EXPECT_EQ(written.find("check failed", written.find("check failed") + 1), std::string::npos) << written;
}

}  // namespace
