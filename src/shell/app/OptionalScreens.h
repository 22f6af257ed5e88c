#pragma once
// Screens whose content the shipped UI configuration may lack (the player info bar, the shared
// popups): a state enters without them, with one warning per screen and state per launch.
//
// Main thread only.

#include <functional>
#include <string>

namespace Brask::Tezra::Shell {

// Through the game's logger, which filters by kind, when there is one; else the engine's log.
void LogShellWarning(const std::string& line);

// Runs create; a missing template (KeyNotFoundException) or one whose components this program does
// not link (FormatException) is logged once per `owner` and `name` as
// `owner` + " has no " + `name` + ": " + the error's message, and the state goes on without it.
void CreateOptionalScreen(const std::string& owner, const std::string& name, const std::function<void()>& create);

}  // namespace Brask::Tezra::Shell
