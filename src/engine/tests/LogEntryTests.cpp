#include "engine/LogEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// An entry is one line: each line break inside the message or the trace (\n, \r or \r\n) is one
// " | ", the breaks at the message's end and at the trace's ends are dropped.
TEST(LogEntryLineTests, EveryBreakInsideIsOneSeparatorAndTheEndsLoseTheirs) {
    struct Row {
        const char* message;
        const char* stackTrace;
        const char* line;
    };
    const Row rows[] = {
        {"[StagebindGameInput]:A Release", "", "[Warning] [StagebindGameInput]:A Release\n"},
        {"a\nb", "", "[Warning] a | b\n"},
        {"a\r\nb", "", "[Warning] a | b\n"},
        {"a\rb", "", "[Warning] a | b\n"},
        {"a\n\rb", "", "[Warning] a |  | b\n"},
        {"a\r\r\nb", "", "[Warning] a |  | b\n"},
        {"a\n\nb\r\n\r\n", "", "[Warning] a |  | b\n"},
        {"\nlead", "", "[Warning]  | lead\n"},
        {"lost", "\r\n\nat one\r\nat two\n", "[Warning] lost | at one | at two\n"},
        {"", "", "[Warning] \n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(LogEntryLine(LogType::Warning, row.message, row.stackTrace), row.line);
    }
}

}  // namespace
}  // namespace Engine
