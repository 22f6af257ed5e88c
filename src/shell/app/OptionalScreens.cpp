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
    if (auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()) {
        logger->LogWarning(line, {});
    } else {
        Engine::Debug::LogWarning(line);
    }
}

void CreateOptionalScreen(const std::string& owner, const std::string& name, const std::function<void()>& create) {
    try {
        create();
    } catch (const Runtime::KeyNotFoundException& error) {
        static std::vector<std::string> logged;
        const std::string key = owner + " has no " + name;
        if (std::find(logged.begin(), logged.end(), key) != logged.end()) return;
        logged.push_back(key);
        LogShellWarning(key + ": " + error.Message());
    }
}

}  // namespace Brask::Tezra::Shell
