/*
 * Builds platform-specific bundle file names and screens the ids they are built from. Transform
 * does not check its input, so callers run IsPlainBundleId first, as BundledAssetLocator does.
 */
#include "commons/assets/BundleNameTransformer.h"

#include <unordered_map>

#include "engine/Application.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Frameworks::Assets::AssetBundles {

std::string BundleNameTransformer::PlatformSuffix() {
    // Editors have no bundles of their own here: each maps to a device platform.
    static const std::unordered_map<Engine::RuntimePlatform, const char*> suffixes = {
        {Engine::RuntimePlatform::Android, ANDROID_PLATFORM},
        {Engine::RuntimePlatform::IPhonePlayer, IOS_PLATFORM},
        {Engine::RuntimePlatform::OSXEditor, IOS_PLATFORM},
        {Engine::RuntimePlatform::WindowsEditor, ANDROID_PLATFORM},
    };
    auto found = suffixes.find(Engine::Application::Platform());
    return found != suffixes.end() ? found->second : ANDROID_PLATFORM;
}

std::string BundleNameTransformer::Transform(const std::string& bundleName) {
    return Runtime::ToLowerInvariant(bundleName) + "_" + PlatformSuffix() + ".asset";
}

bool BundleNameTransformer::IsPlainBundleId(std::string_view bundleId) {
    // The explicit length 3 keeps the NUL in the search set; a plain C string would end before it.
    if (bundleId.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (bundleId.find("..") != std::string_view::npos) return false;
    // "C:x" is refused, while "ab:x" passes because its colon is not the second character.
    const bool drivePrefix = bundleId.size() >= 2 && bundleId[1] == ':' &&
                             ((bundleId[0] >= 'A' && bundleId[0] <= 'Z') || (bundleId[0] >= 'a' && bundleId[0] <= 'z'));
    return !drivePrefix;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
