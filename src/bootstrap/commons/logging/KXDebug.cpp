/*
 * Forwards errors and exceptions to the engine's log and drops all other messages in empty bodies.
 * Callers still pay for building the arguments of a dropped message.
 */
#include "bootstrap/commons/logging/KXDebug.h"

#include <string>

#include "engine/Debug.h"

namespace Brask::Tezra::Commons::Logging {

void KXDebug::Log(std::string_view, KXDebugFilter) {}

void KXDebug::Log(std::string_view) {}

void KXDebug::Log(std::string_view, const std::vector<Runtime::FormatArg>&) {}

void KXDebug::LogYellow(std::string_view) {}

void KXDebug::LogGreen(std::string_view) {}

void KXDebug::LogYellow(std::string_view, const std::vector<Runtime::FormatArg>&) {}

void KXDebug::LogWarning(std::string_view, const std::vector<Runtime::FormatArg>&) {}

void KXDebug::LogError(std::string_view message) {
    std::string line;
    // Room for the message and its newline up front, so appending does not reallocate: "abc" needs
    // 4 characters.
    line.reserve(message.size() + 1);
    line.append(message).push_back('\n');
    Engine::Debug::LogError(line);
}

void KXDebug::LogException(const std::exception_ptr& ex) { Engine::Debug::LogException(ex); }

void KXDebug::LogException(const std::exception& ex) { Engine::Debug::LogException(ex); }

}  // namespace Brask::Tezra::Commons::Logging
