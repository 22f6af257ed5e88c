/*
 * Checks what the exception types report about themselves: message, type name, parameter, stack
 * trace and inner exceptions. Most objects are just built and queried; the stack trace test really
 * throws, from a function kept for that purpose.
 */
#include "runtime/Exception.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

TEST(ExceptionTests, KindsKeepMessageNameAndParameter) {
    ArgumentNullException nullArg("datetime");
    EXPECT_EQ(nullArg.ParamName(), "datetime");
    EXPECT_EQ(nullArg.Message(), "Value cannot be null.");
    EXPECT_STREQ(nullArg.TypeName(), "ArgumentNullException");
    EXPECT_NE(nullArg.ToString().find("(Parameter 'datetime')"), std::string::npos);

    ArgumentException arg("id cannot be empty.", "id");
    EXPECT_EQ(arg.Message(), "id cannot be empty.");
    EXPECT_EQ(arg.FullTypeName(), "System.ArgumentException");

    FileNotFoundException notFound("gone");
    // Seen through the base reference, the type name is still that of the object itself.
    const IOException& asIo = notFound;
    EXPECT_STREQ(asIo.TypeName(), "FileNotFoundException");
    EXPECT_EQ(InvalidOperationException().Message(), "Operation is not valid due to the current state of the object.");
}

// Inlining would remove this function's own frame, and the trace test looks for its name.
[[gnu::noinline]] void ExceptionTestsThrowFromANamedFunction() { throw InvalidOperationException("named"); }

TEST(ExceptionTests, TheStackTraceNamesItsFunctionsAndShowsNoRawAddress) {
    try {
        ExceptionTestsThrowFromANamedFunction();
        FAIL() << "no throw";
    } catch (const Exception& error) {
        const std::string trace = error.StackTrace();
        // The name must come with an offset into the function. The trace is streamed into the
        // message so that a failure shows it.
        EXPECT_NE(trace.find("ExceptionTestsThrowFromANamedFunction()+0x"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("[0x"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("runtime_tests("), std::string::npos) << trace;
    }
}

TEST(ExceptionTests, InnerExceptionsTravelAndPrint) {
    auto inner = std::make_exception_ptr(KeyNotFoundException("no key"));
    InvalidOperationException outer("outer", inner);
    EXPECT_EQ(MessageOf(outer.InnerException()), "no key");
    EXPECT_NE(outer.ToString().find("KeyNotFoundException: no key"), std::string::npos);

    AggregateException aggregate({inner, std::make_exception_ptr(TimeoutException())});
    EXPECT_EQ(aggregate.InnerExceptions().size(), 2u);
    // The single inner exception is the first of the list, not the timeout.
    EXPECT_EQ(TypeNameOf(aggregate.InnerException()), "KeyNotFoundException");
    // The aggregate was never thrown, so its trace cannot depend on a throw.
    EXPECT_FALSE(aggregate.StackTrace().empty());
}

}  // namespace
}  // namespace Runtime
