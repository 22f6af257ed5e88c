#pragma once
// The work of the crash handler's start-up unit: reads the cached "CrashFilters.txt" through the
// cloud asset loader and, when it holds a configuration, configures the crash handler with it.
// A missing, empty or unreadable file leaves the handler unconfigured, so nothing is reported.
// Errors are logged as "Failed to load crash filter! (message)" and never thrown. Main thread.

namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class CrashHandler;

class CrashFilterLoader {
public:
    CrashFilterLoader() = delete;
    static constexpr const char* FileName = "CrashFilters.txt";
    static void Load(Platform::ICloudAssetLoader& cloudAssetLoader, CrashHandler& crashHandler);
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
