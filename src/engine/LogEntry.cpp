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
        while (!text.empty()) {
            const size_t at = text.find_first_of("\r\n");
            if (at == std::string_view::npos) {
                line += text;
                break;
            }
            line += text.substr(0, at);
            line += " | ";
            const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
            text.remove_prefix(at + (crlf ? 2 : 1));
        }
    };
    append(message);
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
