// The shared debug logger fake's merged views: a check on errors also sees exceptions, and a
// check on warnings also sees errors, in the order they were logged.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeDebugLogger.h"

namespace Brask::Tezra::Commons::Logging::Testing {
namespace {

TEST(FakeDebugLoggerTests, TheMergedViewsKeepEachLevelTheyNameInOrder) {
    FakeDebugLogger logger;
    logger.Log("started");
    logger.LogException(std::make_exception_ptr(std::runtime_error("boom")));
    logger.LogWarning("slow {0}", {Runtime::FormatArg(3)});
    logger.LogError("lost");

    EXPECT_EQ(logger.ErrorsAndExceptions(), (std::vector<std::string>{"boom", "lost"}));
    EXPECT_EQ(logger.WarningsAndErrors(), (std::vector<std::string>{"slow 3", "lost"}));
    EXPECT_TRUE(logger.HasError("boom"));

    FakeDebugLogger onlyException;
    onlyException.LogException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(onlyException.Errors().empty());
    EXPECT_EQ(onlyException.ErrorsAndExceptions().size(), 1u);
    EXPECT_TRUE(onlyException.WarningsAndErrors().empty());
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Logging::Testing
