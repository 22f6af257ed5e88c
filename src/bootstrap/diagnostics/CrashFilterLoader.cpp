/*
 * Reads the cached crash reporting configuration, builds a filter from its patterns and gives both
 * to the crash handler. Without a cached file, or with an empty one, it returns quietly and leaves
 * the handler untouched.
 */
#include "bootstrap/diagnostics/CrashFilterLoader.h"

#include "bootstrap/commons/json/JsonHelper.h"
#include "bootstrap/diagnostics/CrashFilter.h"
#include "bootstrap/diagnostics/CrashHandler.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

void CrashFilterLoader::Load(Platform::ICloudAssetLoader& cloudAssetLoader, CrashHandler& crashHandler) {
    try {
        const auto path = cloudAssetLoader.GetCachedAssetPath(FileName);
        if (!path) return;
        const std::string text = Runtime::File::ReadAllText(*path);
        if (text.empty()) return;
        auto config = Online::Json::JsonHelper::DeserializeObject<Config::CrashReportingConfig>(text);
        // The patterns are copied into the filter, so the config passed on below still holds them.
        auto filter = std::make_shared<CrashFilter>(config.RegexPatterns);
        crashHandler.InitializeConfig(std::move(filter), config);
    } catch (...) {
        // A pattern that does not compile does not end up here: the filter logs it and carries on.
        Engine::Debug::LogError("Failed to load crash filter! (" + Runtime::MessageOf(std::current_exception()) + ")");
    }
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
