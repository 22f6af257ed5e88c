/*
 * Builds the whole entry in one string: the type tag, the message, then what is left of the stack
 * trace, both texts passing through one lambda that flattens their line breaks.
 */
#include "engine/LogEntry.h"

namespace Engine {

std::string LogEntryLine(LogType type, std::string_view message, std::string_view stackTrace) {
    std::string line;
    line.reserve(message.size() + stackTrace.size() + 16);
    line += '[';
    line += LogTypeName(type);
    line += "] ";
    // Each line break inside (\n, \r or \r\n) becomes " | "; the runs between are copied whole.
    auto append = [&line](std::string_view text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
        size_t run = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\n' && c != '\r') continue;
            line.append(text.data() + run, i - run);
            line += " | ";
            // A \r\n pair is one break: in "a\r\nb" the \r at 1 skips the \n, so run becomes 3 and
            // the result is "a | b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            run = i + 1;
        }
        line.append(text.data() + run, text.size() - run);
    };
    append(message);
    // Stripped before the test below, so a trace of nothing but line breaks adds no separator.
    while (!stackTrace.empty() && (stackTrace.front() == '\n' || stackTrace.front() == '\r'))
        stackTrace.remove_prefix(1);
    if (!stackTrace.empty()) {
        line += " | ";
        append(stackTrace);
    }
    line += '\n';
    return line;
}

}  // namespace Engine
