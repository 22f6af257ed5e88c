/*
 * Reads and parses a manifest in one blocking step, telling an absent file, answered with false,
 * from malformed JSON, which throws.
 */
#include "commons/assets/BundleManifestLoader.h"

#include "commons/assets/BundleManifest.h"
#include "engine/Debug.h"
#include "runtime/File.h"

namespace Brask::Frameworks::Assets::AssetBundles {

std::pair<bool, std::shared_ptr<BundleManifest>> BundleManifestLoader::TryLoadManifestAsync(
    const std::string& manifestPath) {
    if (!Runtime::File::Exists(manifestPath)) {
        Engine::Debug::LogWarning("Could not find manifest file at path: " + manifestPath);
        return {false, nullptr};
    }
    const std::string text = Runtime::File::ReadAllText(manifestPath);
    // Parsing finishes before anything is returned, so an exception here leaves
    // BundledAssetLocator's previous manifest in place.
    return {true, std::make_shared<BundleManifest>(Runtime::Json::Deserialize<BundleManifest>(text))};
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
