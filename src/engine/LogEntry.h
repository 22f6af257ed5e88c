#pragma once
// The one-line form of an engine log entry, shared by every sink that writes the log as text.

#include <string>
#include <string_view>

#include "engine/Debug.h"

namespace Engine {

// "[Type] message", then " | " and the stack trace when there is one, and a line break. Inner
// line breaks become " | " and trailing ones go, so that a reader (or grep) of the log never
// takes the tail of a message for an entry of its own.
std::string LogEntryLine(LogType type, std::string_view message, std::string_view stackTrace);

}  // namespace Engine
