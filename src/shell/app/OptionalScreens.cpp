/*
 * Runs a screen's creation so that missing content costs one log line, while any other failure
 * still reaches the caller.
 */
#include "shell/app/OptionalScreens.h"

#include <algorithm>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/Debug.h"
#include "runtime/text/Format.h"
#include "runtime/Exception.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Shell {

void LogShellWarning(const std::string& line) {
    // Looked up on each call, so a warning made before a logger is registered goes to the engine's
    // log.
    if (auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()) {
        logger->LogWarning(line, {});
    } else {
        Engine::Debug::LogWarning(line);
    }
}

void CreateOptionalScreen(const std::string& owner, const std::string& name, const std::function<void()>& create) {
    try {
        create();
    } catch (const Runtime::Exception& error) {
        // A template that is not mapped, or one whose components this program does not link.
        if (dynamic_cast<const Runtime::KeyNotFoundException*>(&error) == nullptr &&
            dynamic_cast<const Runtime::FormatException*>(&error) == nullptr)
            throw;
        // Shared by all callers until the program ends. Only owner and name form the key, so a
        // later, different error for the same pair is not logged.
        static std::vector<std::string> logged;
        const std::string key = owner + " has no " + name;
        if (std::find(logged.begin(), logged.end(), key) != logged.end()) return;
        logged.push_back(key);
        LogShellWarning(key + ": " + error.Message());
    }
}

}  // namespace Brask::Tezra::Shell
