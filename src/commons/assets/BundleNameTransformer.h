#pragma once
// Bundle file names: the bundle id in lower case, the platform's suffix and
// ".asset" (StartScreen_Winter becomes startscreen_winter_android.asset on
// Android). Only plain ids make file names: IsPlainBundleId refuses ids that
// could lead elsewhere as a path.

#include <string>
#include <string_view>

namespace Brask::Frameworks::Assets::AssetBundles {

class BundleNameTransformer {
public:
    static constexpr const char* IOS_PLATFORM = "ios";
    static constexpr const char* ANDROID_PLATFORM = "android";
    static constexpr const char* WINDOWS_EDITOR_PLATFORM = "windows";

    static std::string Transform(const std::string& bundleName);
    // The suffix of the platform the application runs on: ios on the iPhone
    // player and the macOS editor, android everywhere else.
    static std::string PlatformSuffix();

    // False for an id holding '/', '\', "..", NUL or a drive prefix ("C:").
    static bool IsPlainBundleId(std::string_view bundleId);
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
