/*
 * Answers questions about the running device and builds asset bundle names. InitPlatformDetection
 * probes the system features once and stores the result in one process-wide record; until it has
 * run, IsChromeOS and IsGooglePlayGames return false. The SDK level is not stored but read through
 * the bridge on each call.
 */
#include "bootstrap/platform/PlatformHelper.h"

#include <exception>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Bootstrap {

namespace {

struct Detected {
    bool chromeOS = false;
    bool googlePlayGames = false;
};

Detected& Detection() {
    static Detected s_detected;
    return s_detected;
}

// Rethrowing is the way to get at the exception behind the pointer, so handlers that catch
// everything can still log its message.
std::string PlatformHelperDescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

bool PlatformHelper::IsChromeOS() noexcept { return Detection().chromeOS; }

bool PlatformHelper::IsGooglePlayGames() noexcept { return Detection().googlePlayGames; }

std::string PlatformHelper::CreatePropThemeAssetBundleName(const std::string& propThemeName) {
    // Same result as PlatformifyAssetBundleName for "PropBundle_" plus the theme name.
    return "PropBundle_" + propThemeName + "_" + PlatformPostfix + AssetBundleFileExtension;
}

std::string PlatformHelper::PlatformifyAssetBundleName(const std::string& assetName) {
    return assetName + "_" + PlatformPostfix + AssetBundleFileExtension;
}

bool PlatformHelper::AllowedOnRunningPlatform(PlatformAvailability platformAvailability) noexcept {
    return platformAvailability == PlatformAvailability::All || platformAvailability == PlatformAvailability::Android;
}

void PlatformHelper::InitPlatformDetection() {
    Detected detected;
    if (auto bridge = Engine::AndroidBridge::Current()) {
        try {
            detected.googlePlayGames = bridge->HasSystemFeature(GooglePlayGamesFeature);
            detected.chromeOS = bridge->HasSystemFeature(ChromeOSFeature);
        } catch (...) {
            Engine::Debug::LogError("[PlatformHelper] Platform detection failed: " +
                                    PlatformHelperDescribeFailure(std::current_exception()));
            // The first probe may have succeeded before the second threw; clearing both avoids
            // storing half a result.
            detected = Detected{};
        }
    }
    // Also reached without a bridge, in which case both flags become false.
    Detection() = detected;
}

int32_t PlatformHelper::AndroidSDKLevel() {
    auto bridge = Engine::AndroidBridge::Current();
    // Zero stands for both "no bridge" and "could not be read"; only the latter is logged.
    if (!bridge) return 0;
    try {
        return bridge->GetStaticInt("android.os.Build$VERSION", "SDK_INT");
    } catch (...) {
        Engine::Debug::LogError("[PlatformHelper] Cannot read the Android SDK level: " +
                                PlatformHelperDescribeFailure(std::current_exception()));
        return 0;
    }
}

}  // namespace Brask::Tezra::Bootstrap
