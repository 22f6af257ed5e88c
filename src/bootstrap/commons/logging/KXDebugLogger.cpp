/*
 * Passes errors and exceptions on to the static KXDebug functions. The other methods end here
 * without calling KXDebug, so giving its versions a body would not make these messages appear.
 */
#include "bootstrap/commons/logging/KXDebugLogger.h"

#include "bootstrap/commons/logging/KXDebug.h"

namespace Brask::Tezra::Commons::Logging {

void KXDebugLogger::Log(std::string_view) {}

void KXDebugLogger::Log(std::string_view, const std::vector<Runtime::FormatArg>&) {}

void KXDebugLogger::LogWarning(std::string_view, const std::vector<Runtime::FormatArg>&) {}

void KXDebugLogger::LogError(std::string_view message) { KXDebug::LogError(message); }

void KXDebugLogger::LogException(const std::exception_ptr& ex) { KXDebug::LogException(ex); }

}  // namespace Brask::Tezra::Commons::Logging
