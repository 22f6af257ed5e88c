#pragma once
// What the client knows of the platform it runs on: the platform word of
// asset-bundle names, and the two environments the Android build also runs
// in (ChromeOS devices and the games service's PC version), detected once at
// start-up through the Android bridge. Off Android (no bridge) both stay
// false.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/platform/PlatformAvailability.h"

namespace Brask::Tezra::Bootstrap {

class PlatformHelper {
public:
    PlatformHelper() = delete;

    static constexpr const char* PlatformPostfix = "Android";
    // The file extension of asset bundles, as the bundle names of the asset
    // framework carry it.
    static constexpr const char* AssetBundleFileExtension = ".asset";
    static constexpr const char* GooglePlayGamesFeature = "com.google.android.play.feature.HPE_EXPERIENCE";
    static constexpr const char* ChromeOSFeature = "org.chromium.arc.device_management";

    static bool IsChromeOS() noexcept;
    static bool IsGooglePlayGames() noexcept;

    // "PropBundle_" + name + "_Android" + the bundle extension.
    static std::string CreatePropThemeAssetBundleName(const std::string& propThemeName);
    // name + "_Android" + the bundle extension.
    static std::string PlatformifyAssetBundleName(const std::string& assetName);
    // True for All and Android.
    static bool AllowedOnRunningPlatform(PlatformAvailability platformAvailability) noexcept;

    // Asks the package manager for the two environments' system features.
    // Without a bridge nothing is asked and both flags are false; a failing
    // bridge is logged as an error and leaves both false.
    static void InitPlatformDetection();
    // Build.VERSION.SDK_INT; 0 without a bridge, and 0 with an error logged
    // when the call fails.
    static int32_t AndroidSDKLevel();
};

}  // namespace Brask::Tezra::Bootstrap
